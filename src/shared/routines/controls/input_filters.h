#pragma once

#include <QChar>
#include <QString>
#include <Qt>

// Key filters that forms attach to the key presses of their numeric and money boxes. A filter receives
// the character typed and either leaves it or replaces it by the null character, which swallows the key.
// The decimal separator is "," and "." the thousands separator.
namespace tavil::shared {

inline constexpr QChar kSeparadorDecimal = u',';
inline constexpr QChar kTeclaBackspace = QChar(8);

// Leaves the digits, backspace and "."; every other key becomes null.
void FiltraTeclaNumerica(QChar &tecla);

// For the text already in the box, the key, the decimals allowed and the box's maximum length. The whole
// text counts, not the caret: once the decimals are complete no digit can be typed anywhere in the box.
void FiltraTeclaDecimal(const QString &texto, QChar &tecla, int decimais, int tamanhoMaximo);

// For the box's text and selection (start and length), the key, the decimals allowed and whether "-" and
// "+" may be typed. The key is tried on the text that would result (the text before the selection, the
// key, the text after it): too many decimals, a second separator or a sign anywhere but in an empty box
// swallow it.
void FiltraTeclaValor(const QString &texto, int inicioSelecao, int tamanhoSelecao, QChar &tecla, int decimais,
                      bool permiteMenos, bool permiteMais);

// For the key-down events of grids: 0 when the key is Delete and the modifiers are exactly Ctrl (so
// Ctrl+Delete does not delete the current record); otherwise the key unchanged.
int IgnoraCtrlDelete(int tecla, Qt::KeyboardModifiers modificadores);

} // namespace tavil::shared
