#pragma once

#include <initializer_list>

#include <QString>

class QLabel;
class QRadioButton;
class QWidget;

// Controls the stock report forms share.
namespace tavil::backoffice {

// A radio button named `nome` at (x, y), `largura` wide.
QRadioButton *OpcaoRelatorio(QWidget *pai, const char *nome, const QString &texto, int x, int y,
                             int largura = 200);
// A label at (x, y), `largura` wide.
QLabel *RotuloRelatorio(QWidget *pai, const QString &texto, int x, int y, int largura = 200);
// A box of its own for each choice, so that the radio buttons of one question exclude only each other.
void AgrupaOpcoes(QWidget *dono, std::initializer_list<QRadioButton *> botoes);

} // namespace tavil::backoffice
