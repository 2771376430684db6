#pragma once

class QRadioButton;
class QString;
class QWidget;

namespace tavil::shared {
class TformRelPadraoPeriodoFast;
}

namespace tavil::backoffice {

// The filter box's own controls are laid out from its top; this moves them (every direct child of the box but
// the period's labels and pickers) below the period, `altura` pixels down.
void DesceAbaixoDoPeriodo(shared::TformRelPadraoPeriodoFast &form, int altura = 54);

// A radio button of a filter group, named `nome`, at (x, y), `largura` wide.
QRadioButton *RadioFiltro(QWidget *pai, const char *nome, const QString &texto, int x, int y,
                          int largura = 130);

} // namespace tavil::backoffice
