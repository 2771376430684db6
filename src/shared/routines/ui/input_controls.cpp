/*
 * Attaches small behaviours to existing widgets, mostly through event filters that are children of
 * the widget they serve and so are freed with it. RecusaCaracteresDeDocumento and AceitaSoCnpjCpf
 * go through InstalaFiltroTecla, which turns a key press into one character, lets a function
 * change or clear it, and then passes, replaces or swallows the press. The wheel filter works on
 * the whole application while a form is shown. The hint helpers create a label in the control's
 * window and keep it placed by watching both.
 */
#include "shared/routines/ui/input_controls.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QWheelEvent>

#include "shared/routines/controls/input_filters.h"
#include "shared/routines/controls/item_search.h"

namespace tavil::shared {

namespace {

class FiltroTeclaEdit : public QObject
{
public:
    FiltroTeclaEdit(QLineEdit *edit, FiltroTecla filtro)
        : QObject(edit), m_edit(edit), m_filtro(std::move(filtro))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers atalho = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        QChar c;
        if (tecla->key() == Qt::Key_Backspace)
            c = kTeclaBackspace;
        else if (tecla->text().size() == 1 && tecla->text().at(0).isPrint() && !(tecla->modifiers() & atalho))
            c = tecla->text().at(0);
        else
            return false;
        const QChar original = c;
        m_filtro(*m_edit, c);
        if (c.isNull())
            return true;
        if (c == original || c == kTeclaBackspace)
            return false;
        // The original press is swallowed, so the replacement goes in here: when a filter turns
        // "." into ",", insert puts "," over the selection or at the cursor.
        m_edit->insert(QString(c));
        return true;
    }

private:
    QLineEdit *m_edit;
    FiltroTecla m_filtro;
};

// Swallows the key presses for which IgnoraCtrlDelete answers 0.
class FiltroCtrlDelete : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(event);
            if (IgnoraCtrlDelete(tecla->key(), tecla->modifiers()) == 0)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void LimitaTamanhoTexto(QPlainTextEdit *edit, int maximo)
{
    static const char *const kLimite = "tavilLimiteTexto";
    const bool jaLimitado = edit->property(kLimite).isValid();
    edit->setProperty(kLimite, maximo);
    // The handler below reads the limit from the property at each change, so a second call needs
    // only the new value; connecting again would run the trimming twice per change.
    if (jaLimitado)
        return;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const int maximo = edit->property(kLimite).toInt();
        const int tamanho = int(edit->toPlainText().size());
        if (maximo <= 0 || tamanho <= maximo)
            return;
        // With a limit of 10 and 13 characters, excesso is 3: a cursor at 8 removes 5 to 8, the
        // three before it; a cursor at 2 has too few before it, so the end, 10 to 13, goes.
        const int excesso = tamanho - maximo;
        QTextCursor cursor = edit->textCursor();
        const int fim = cursor.position() >= excesso ? cursor.position() : tamanho;
        cursor.setPosition(fim - excesso);
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        {
            const QSignalBlocker bloqueio(edit);
            cursor.removeSelectedText();
        }
        edit->setTextCursor(cursor);
        // Other listeners have not heard of the shortened text because of the blocker, so it is
        // announced here; this handler runs again too and returns at once, as the size now equals
        // the limit.
        Q_EMIT edit->textChanged();
    });
}

void InstalaIgnoraCtrlDelete(QWidget *grade)
{
    grade->installEventFilter(new FiltroCtrlDelete(grade));
}

void InstalaFiltroTecla(QLineEdit *edit, FiltroTecla filtro)
{
    edit->installEventFilter(new FiltroTeclaEdit(edit, std::move(filtro)));
}

void RecusaCaracteresDeDocumento(QLineEdit *edit)
{
    InstalaFiltroTecla(edit, [](const QLineEdit &, QChar &tecla) {
        static const QString recusados = QStringLiteral("\"&<>|¢£§¨ª¬°²³¹º×");
        if (recusados.contains(tecla))
            tecla = QChar();
    });
}

void MascaraSenha(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
}

void AceitaSoCnpjCpf(QLineEdit *edit)
{
    InstalaFiltroTecla(edit, [](const QLineEdit &, QChar &tecla) {
        // Backspace comes through the filter as a character too and has to be let by, or the user
        // could not correct the entry.
        if (tecla != kTeclaBackspace && !tecla.isDigit() && !QStringLiteral("-./").contains(tecla))
            tecla = QChar();
    });
}

void FiltraTeclaValor(const QLineEdit &edit, QChar &tecla, int decimais, bool permiteMenos, bool permiteMais)
{
    // "12345" with "34" selected gives inicio 2 and tamanho 2; without a selection and with the
    // cursor at the end, 5 and 0.
    const bool temSelecao = edit.hasSelectedText();
    const int inicio = temSelecao ? edit.selectionStart() : edit.cursorPosition();
    const int tamanho = temSelecao ? int(edit.selectedText().size()) : 0;
    FiltraTeclaValor(edit.text(), inicio, tamanho, tecla, decimais, permiteMenos, permiteMais);
}

int IndiceItemCombo(const QComboBox *combo, const QString &texto, bool noInicio, bool exato)
{
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    return IndiceItemCombo(itens, texto, noInicio, exato);
}

bool RodaMouseParaSetas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *roda = static_cast<QWheelEvent *>(event);
    const int tecla = roda->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        return true;
    // The queue takes ownership of the event and delivers it after this filter returns; only a
    // press is sent, with no release.
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
    return true;
}

namespace {

// Follows the form's show and hide: the wheel filter is on the application only while the form is open.
class RodaMouseDoForm : public RodaMouseParaSetas
{
public:
    explicit RodaMouseDoForm(QWidget *form) : RodaMouseParaSetas(form), m_form(form)
    {
        form->installEventFilter(this);
        if (form->isVisible())
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            // Taking it off first puts it back as the newest application filter, which Qt calls
            // before the older ones.
            qApp->removeEventFilter(this);
            qApp->installEventFilter(this);
            return false;
        }
        if (watched == m_form && event->type() == QEvent::Hide) {
            qApp->removeEventFilter(this);
            return false;
        }
        return RodaMouseParaSetas::eventFilter(watched, event);
    }

private:
    QWidget *m_form;
};

} // namespace

void RodaMouseParaSetasEnquantoAberto(QWidget *form)
{
    new RodaMouseDoForm(form);
}

namespace {

// The widest a hint goes before it wraps.
constexpr int kLarguraMaximaDica = 360;

// Places the hint under its control, inside the window: it follows the control when the window lays its
// controls out or is resized after the hint was shown (the first layout happens after the show).
class PosicaoDica : public QObject
{
public:
    PosicaoDica(QLabel *dica, QWidget *controle, int horizontal, int vertical)
        : QObject(dica), m_dica(dica), m_controle(controle), m_horizontal(horizontal), m_vertical(vertical)
    {
        controle->installEventFilter(this);
        // The window is watched too, because a resize or layout request there can change the room
        // for the hint while the control itself stays put.
        dica->window()->installEventFilter(this);
    }

    void posiciona()
    {
        if (!m_dica || !m_controle)
            return;
        QWidget *dono = m_dica->parentWidget();
        const QPoint origem = m_controle->mapTo(dono, QPoint(0, 0));
        const int largura = qMax(1, qMin(kLarguraMaximaDica, dono->width()));
        QRect area =
            m_dica->fontMetrics().boundingRect(QRect(0, 0, largura, 0), Qt::TextWordWrap, m_dica->text());
        area.setWidth(area.width() + 6);
        area.setHeight(area.height() + 2);
        // With horizontal 0, a control at 300 in a window 400 wide and a hint of 200 give x 200,
        // so the right edge stays inside; qMax keeps the upper bound from going below 0 when the
        // hint is wider than the window.
        const int x = qBound(0, origem.x() + m_horizontal, qMax(0, dono->width() - area.width()));
        // With the control at y 50, height 24 and vertical 4, the hint starts at 50 - 4 + 24 + 6 =
        // 76.
        area.moveTo(x, origem.y() - m_vertical + m_controle->height() + 6);
        m_dica->setGeometry(area);
        m_dica->raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            posiciona();
            break;
        default:
            break;
        }
        // the tip goes with its control: hidden with it (its window closed or put away), shown again with it
        if (watched == m_controle && m_dica) {
            if (event->type() == QEvent::Hide)
                m_dica->hide();
            else if (event->type() == QEvent::Show)
                m_dica->show();
        }
        switch (event->type()) {
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QLabel> m_dica;
    QPointer<QWidget> m_controle;
    int m_horizontal;
    int m_vertical;
};

} // namespace

QLabel *MostraDicaControle(QWidget *controle, int horizontal, int vertical)
{
    const QString dica = controle->toolTip().section(QLatin1Char('|'), 0, 0);
    // A label inside the control's window (not a window of its own on top of every other one): it goes
    // behind another window with its own.
    QWidget *dono = controle->window();
    auto *janela = new QLabel(dono);
    janela->setObjectName(QStringLiteral("DicaControle"));
    janela->setForegroundRole(QPalette::ToolTipText);
    janela->setBackgroundRole(QPalette::ToolTipBase);
    janela->setAutoFillBackground(true);
    janela->setTextFormat(Qt::PlainText);
    janela->setWordWrap(true);
    janela->setText(dica);
    auto *posicao = new PosicaoDica(janela, controle, horizontal, vertical);
    posicao->posiciona();
    // the control it explains (what the tip is read beside); a tip never outlives it
    janela->setBuddy(controle);
    QObject::connect(controle, &QObject::destroyed, janela, [janela] {
        janela->hide();
        janela->deleteLater();
    });
    // In a window not yet shown the label is marked visible so that it appears with the window; in
    // a shown window it follows the control, and a hidden control keeps it hidden until its Show.
    janela->setVisible(controle->isVisible() || !controle->window()->isVisible());
    return janela;
}

void EscondeDicaControle(QPointer<QLabel> &dica)
{
    if (dica) {
        delete dica.data();
        dica.clear();
    }
    // Runs even when there was no hint. The reference is null by now, so a handler that fires in
    // here and reaches it finds nothing to delete twice.
    QCoreApplication::processEvents();
}

QPoint PosicaoCursorNoForm(const QWidget *form)
{
    const QPoint p = form->mapFromGlobal(QCursor::pos());
    const QSize externo = form->frameGeometry().size();
    // The point is relative to the client area but the limit is the outer size, inclusive: with
    // 410 by 330, (410, 330) is returned and (411, 0) gives (-1, -1).
    if (p.x() < 0 || p.y() < 0 || p.x() > externo.width() || p.y() > externo.height())
        return QPoint(-1, -1);
    return p;
}

} // namespace tavil::shared
