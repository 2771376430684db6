#pragma once

// What a window draws over itself: two visible widgets of one parent whose rectangles intersect while neither
// holds the other (a label under a field, a list grown over the buttons below it), and a window larger than
// the 1366 × 768 screen a store has. The parts of a compound control (a combo box's button, a list's scroll
// bars, a spin box's arrows) are its own business and are not compared, nor a window's corner grip.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace tavil::test {

inline QString NomeWidget(const QWidget *w)
{
    QString nome = w->objectName();
    if (nome.isEmpty()) {
        nome = QString::fromLatin1(w->metaObject()->className());
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
            nome +=
                QStringLiteral("(\"") + QString(b->text()).remove(QLatin1Char('&')) + QStringLiteral("\")");
    }
    return nome;
}

// A control whose children are its own parts.
inline bool ControleComposto(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QProgressBar *>(w);
}

inline void SobreposicoesEm(const QWidget *pai, const QString &janela, QStringList &faltas)
{
    QList<const QWidget *> filhos;
    for (const QObject *o : pai->children())
        if (const auto *w = qobject_cast<const QWidget *>(o);
            w && !w->isWindow() && w->isVisible() && !w->geometry().isEmpty() &&
            !qobject_cast<const QSplitterHandle *>(w) && !qobject_cast<const QSizeGrip *>(w))
            filhos << w;
    for (int i = 0; i < filhos.size(); ++i)
        for (int j = i + 1; j < filhos.size(); ++j) {
            const QRect a = filhos[i]->geometry(), b = filhos[j]->geometry();
            if (a.intersects(b) && !a.contains(b) && !b.contains(a))
                faltas << janela + QStringLiteral(": ") + NomeWidget(filhos[i]) + QStringLiteral(" sobre ") +
                              NomeWidget(filhos[j]);
        }
    for (const QWidget *w : filhos)
        if (const auto *area = qobject_cast<const QScrollArea *>(w)) {
            if (area->widget())
                SobreposicoesEm(area->widget(), janela, faltas);
        } else if (!ControleComposto(w)) {
            SobreposicoesEm(w, janela, faltas);
        }
}

// The faults of a shown window, "<window>: <widget> sobre <widget>" and "<window>: maior que 1366 × 768".
inline QStringList SobreposicoesJanela(const QWidget *janela)
{
    QStringList faltas;
    const QString nome = NomeWidget(janela);
    const QSize tamanho = janela->size();
    if (tamanho.width() > 1366 || tamanho.height() > 768)
        faltas << nome + QStringLiteral(": maior que 1366 × 768 (%1 × %2)")
                             .arg(tamanho.width())
                             .arg(tamanho.height());
    SobreposicoesEm(janela, nome, faltas);
    return faltas;
}

} // namespace tavil::test
