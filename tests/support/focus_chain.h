#pragma once

// The keyboard's walk through a window: from the control that has the focus, Tab is pressed (as a user
// presses it, through the window's own key handling) until the focus comes back. Every visible, enabled
// control that takes the focus by Tab must be reached, the focus must move at each press and stay inside
// the window, and Shift+Tab must walk the same way back; a field that refuses to be left, saying why (a
// required value), ends the walk there. The faults, "<window>: <what>".
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include "support/recording_message_hook.h"
#include "support/widget_overlaps.h"

namespace tavil::test {

// A control the user reaches with Tab: shown, enabled, taking the focus by Tab, inside the window (the parts
// of a compound control, its line edit or its view, count as the control).
inline bool AlcancavelPorTab(const QWidget *w, const QWidget *janela)
{
    if (!w || w->window() != janela || !w->isVisible() || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // a control whose focus goes to another (a page control's tabs) is reached as that one
    if (w->focusProxy())
        return false;
    // a group of exclusive radio buttons is one stop of the walk (the arrows move between them): see
    // GruposDeOpcoes
    if (const auto *r = qobject_cast<const QRadioButton *>(w); r && r->autoExclusive())
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (ControleComposto(p) && !qobject_cast<const QAbstractButton *>(p))
            return false;
    return true;
}

// The exclusive radio buttons of the window by their parent (one group each), those the user can reach.
inline QList<QList<const QWidget *>> GruposDeOpcoes(const QWidget *janela)
{
    QList<QList<const QWidget *>> grupos;
    QList<const QWidget *> pais;
    for (const QRadioButton *r : janela->findChildren<QRadioButton *>()) {
        if (!r->autoExclusive() || r->window() != janela || !r->isVisible() || !r->isEnabled() ||
            !(r->focusPolicy() & Qt::TabFocus))
            continue;
        const qsizetype i = pais.indexOf(r->parentWidget());
        if (i < 0) {
            pais << r->parentWidget();
            grupos << QList<const QWidget *>{r};
        } else {
            grupos[i] << r;
        }
    }
    return grupos;
}

inline const QWidget *ControleDoFoco(const QWidget *w, const QWidget *janela)
{
    // the line edit of an editable combo box or spin box stands for it
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p && p != janela; p = p->parentWidget())
        if (ControleComposto(p) && !qobject_cast<const QAbstractButton *>(p))
            w = p;
    return w;
}

inline QStringList FaltasCadeiaDeFoco(QWidget *janela)
{
    QStringList faltas;
    const QString nome = NomeWidget(janela);
    QList<const QWidget *> esperados;
    for (const QWidget *w : janela->findChildren<QWidget *>())
        if (AlcancavelPorTab(w, janela))
            esperados << w;
    const QList<QList<const QWidget *>> grupos = GruposDeOpcoes(janela);
    if (esperados.isEmpty() && grupos.isEmpty())
        return faltas;
    if (esperados.isEmpty())
        esperados << grupos.first().first();
    // the keys go to the active window: the one walked is made so first
    if (QApplication::activeWindow() != janela) {
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela, 1000))
            return faltas;
    }
    // what the fields say as they are left (a required field refusing to be left empty)
    auto recusas = RecordingMessageHook::install();
    recusas->defaultAnswer = platform::AnswerNo;
    QWidget *inicio = QApplication::focusWidget();
    if (!inicio || inicio->window() != janela) {
        const_cast<QWidget *>(esperados.first())->setFocus(Qt::TabFocusReason);
        inicio = QApplication::focusWidget();
    }
    if (!inicio || inicio->window() != janela)
        return faltas; // the window takes no focus (not the active one)
    const QWidget *primeiro = ControleDoFoco(inicio, janela);
    QList<const QWidget *> ida{primeiro};
    QSet<const QWidget *> vistos{primeiro};
    for (int passo = 0; passo < 2 * int(esperados.size()) + 2; ++passo) {
        const std::size_t recusasAntes = recusas->entries().size();
        QPointer<QWidget> antes = QApplication::focusWidget();
        if (!antes)
            break;
        QTest::keyClick(antes, Qt::Key_Tab);
        QWidget *agora = QApplication::focusWidget();
        // a date moves from day to month to year before it lets the focus go
        for (int secao = 0; agora == antes && ControleDoFoco(agora, janela) != agora && secao < 8; ++secao)
            if (qobject_cast<const QAbstractSpinBox *>(ControleDoFoco(agora, janela))) {
                QTest::keyClick(agora, Qt::Key_Tab);
                agora = QApplication::focusWidget();
            }
        for (int secao = 0; agora == antes && qobject_cast<QAbstractSpinBox *>(agora) && secao < 8; ++secao) {
            QTest::keyClick(agora, Qt::Key_Tab);
            agora = QApplication::focusWidget();
        }
        // a grid whose cells are typed moves from cell to cell and a memo types the Tab: Ctrl+Tab leaves them
        if (agora == antes && (qobject_cast<QAbstractItemView *>(agora) || qobject_cast<QTextEdit *>(agora) ||
                               qobject_cast<QPlainTextEdit *>(agora))) {
            QTest::keyClick(agora, Qt::Key_Tab, Qt::ControlModifier);
            agora = QApplication::focusWidget();
        }
        if (!agora || agora->window() != janela) {
            faltas << nome + QStringLiteral(": Tab em %1 leva o foco para fora da janela")
                                 .arg(antes ? NomeWidget(antes) : QStringLiteral("?"));
            return faltas;
        }
        if (agora == antes && esperados.size() + grupos.size() <= 1)
            break; // the window's one control
        if (agora == antes && recusas->entries().size() > recusasAntes)
            return faltas; // the field refused to be left, with its message: the walk ends there
        if (agora == antes) {
            faltas << nome + QStringLiteral(": Tab em %1 não sai do lugar").arg(NomeWidget(agora));
            return faltas;
        }
        const QWidget *controle = ControleDoFoco(agora, janela);
        if (controle == primeiro)
            break;
        if (vistos.contains(controle)) {
            faltas << nome +
                          QStringLiteral(": Tab volta a %1 sem passar pelo início").arg(NomeWidget(controle));
            return faltas;
        }
        vistos.insert(controle);
        ida << controle;
    }
    for (const QWidget *w : esperados)
        if (!vistos.contains(ControleDoFoco(w, janela)) && !qobject_cast<const QRadioButton *>(w))
            faltas << nome + QStringLiteral(": %1 nunca é alcançado por Tab").arg(NomeWidget(w));
    for (const QList<const QWidget *> &grupo : grupos) {
        bool alcancado = false;
        for (const QWidget *r : grupo)
            alcancado = alcancado || vistos.contains(r);
        if (!alcancado)
            faltas << nome + QStringLiteral(": as opções de %1 nunca são alcançadas por Tab")
                                 .arg(NomeWidget(grupo.first()->parentWidget()));
    }
    // Shift+Tab: the same controls, the other way round
    for (qsizetype i = ida.size() - 1; i >= 1 && faltas.isEmpty(); --i) {
        QWidget *antes = QApplication::focusWidget();
        QTest::keyClick(antes, Qt::Key_Backtab, Qt::ShiftModifier);
        for (int secao = 0;
             QApplication::focusWidget() == antes && qobject_cast<QAbstractSpinBox *>(antes) && secao < 8;
             ++secao)
            QTest::keyClick(antes, Qt::Key_Backtab, Qt::ShiftModifier);
        // a grid whose cells are typed keeps Shift+Tab for them: Ctrl+Shift+Tab leaves it
        if (QApplication::focusWidget() == antes && qobject_cast<QAbstractItemView *>(antes))
            QTest::keyClick(antes, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        const QWidget *controle = ControleDoFoco(QApplication::focusWidget(), janela);
        if (controle != ida.at(i))
            faltas << nome + QStringLiteral(": Shift+Tab em %1 vai a %2, não a %3")
                                 .arg(NomeWidget(antes),
                                      controle ? NomeWidget(controle) : QStringLiteral("?"),
                                      NomeWidget(ida.at(i)));
    }
    return faltas;
}

} // namespace tavil::test
