#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tavil::backoffice {

// Enter in an edit, a combo or a check box of the window moves the focus to the next control (as Tab); on a
// button it presses the button; memos keep their line breaks.
void AvancaComEnter(QWidget *janela);

// A button of the window, named, added to the row.
QPushButton *NovoBotao(QWidget *janela, QBoxLayout *linha, const char *nome, const QString &texto);

} // namespace tavil::backoffice
