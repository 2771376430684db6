#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

class QWidget;

namespace tavil::backoffice {

// "Visualizar": the record sheet of the module's current row; and the products' "Movimentação do Item".
class TFichasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    // "Movimentação do Item" in the products' "&Relatórios".
    void Monta() override;
    // The current row's record sheet, modal ("Não há dados a exibir." on an empty list).
    void Visualiza();
    // The current product's movements, with the first listed products offered ("Considerar filtros
    // ativos").
    void MovimentacaoItem();

private:
    void preparaMovimentacaoItem(QWidget &form);
    static constexpr int kListados = 100;
};

} // namespace tavil::backoffice
