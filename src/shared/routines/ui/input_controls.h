#pragma once

#include <functional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Helpers that forms attach to their controls: key filters on edits, the combo-box item search, the
// wheel-to-arrows filter, hint windows under a control and the mouse position inside a form.
namespace tavil::shared {

// A key filter (see shared/routines/controls/input_filters.h): gets the edit and the character typed
// and leaves it or makes it null to swallow the key.
using FiltroTecla = std::function<void(const QLineEdit &edit, QChar &tecla)>;

// Runs `filtro` on every character typed into the edit (printable characters and backspace; other keys
// and shortcuts pass untouched): a null character swallows the key, another character replaces it.
void InstalaFiltroTecla(QLineEdit *edit, FiltroTecla filtro);

// The text area takes `maximo` characters at most: what is typed or pasted beyond them is dropped (the
// characters just before the cursor, else the end of the text). Called again it changes the limit; a
// limit of 0 lifts it.
void LimitaTamanhoTexto(QPlainTextEdit *edit, int maximo);

// The grid swallows Ctrl+Delete (exactly Ctrl, see IgnoraCtrlDelete) so that it never deletes the current
// record; every other key reaches it.
void InstalaIgnoraCtrlDelete(QWidget *grade);

// Names and address parts refuse the characters the fiscal documents cannot carry:
// " & < > | ¢ £ § ¨ ª ¬ ° ² ³ ¹ º ×.
void RecusaCaracteresDeDocumento(QLineEdit *edit);

// A password edit: what is typed is hidden and each character shows as an asterisk ("*"), whatever the
// style's own mask character.
void MascaraSenha(QLineEdit *edit);

// A CNPJ/CPF edit takes digits and the document's punctuation ("-", ".", "/") only.
void AceitaSoCnpjCpf(QLineEdit *edit);

// FiltraTeclaValor on an edit's text and selection.
void FiltraTeclaValor(const QLineEdit &edit, QChar &tecla, int decimais, bool permiteMenos, bool permiteMais);

// The index of the first item of the combo box matching the text (see controls/item_search.h), or -1.
int IndiceItemCombo(const QComboBox *combo, const QString &texto, bool noInicio, bool exato);

// Turns the mouse wheel into arrow keys while installed on the application (qApp->installEventFilter):
// a wheel turn away from the user becomes an Up-arrow key press for the focused control, towards the
// user a Down-arrow key press. Other events pass untouched.
class RodaMouseParaSetas : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs a RodaMouseParaSetas on the application for as long as `form` is open: from each show of
// the form to its hide (and its destruction).
void RodaMouseParaSetasEnquantoAberto(QWidget *form);

// Shows under the control a hint window (owned by the control) with the control's short hint (its tool
// tip up to the first "|"), moved `horizontal` to the right and `vertical` up; returns the window.
QLabel *MostraDicaControle(QWidget *controle, int horizontal, int vertical);
// Frees the hint window when there is one and clears the reference; then processes pending events.
void EscondeDicaControle(QPointer<QLabel> &dica);

// The mouse position relative to the form's client origin, or (-1, -1) when it lies left of or above the
// form or beyond its outer width or height.
QPoint PosicaoCursorNoForm(const QWidget *form);

} // namespace tavil::shared
