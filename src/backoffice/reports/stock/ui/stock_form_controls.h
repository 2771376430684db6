#pragma once

#include <initializer_list>

#include <QString>

class QDateEdit;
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
// A date picker named `nome` (dd/MM/yyyy, with the calendar) at (x, y), 120 wide.
QDateEdit *SeletorDataRelatorio(QWidget *pai, const QString &nome, int x, int y);

} // namespace tavil::backoffice
