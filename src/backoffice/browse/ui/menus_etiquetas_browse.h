#pragma once

#include <QString>

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The label menus of the browse windows: the stock module's roll labels, sheets and stock tools, the
// customer module's mailing labels and the sale-invoice module's address labels.
class TMenusEtiquetasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;

private:
    // "Etiquetas" > "Página": the sheet-label form over the listed products and the texts of the first five
    // shown columns (its customised labels).
    void abreEtiquetasPagina();
    // "Etiquetas": the roll-label form over the listed products (its mode: "Bobina", "CustomizadaProduto",
    // "CustomizadaEnderecamento" with the current invoice).
    void abreEtiquetas(const QString &modo);
    // The EPL2 address labels of the selected invoice's volumes (model "1" or "2"), without a form.
    void imprimeEtiquetaEnderecamento(const QString &modelo);
    // The current row's sale invoice (0: none).
    int notaAtual() const;
};

} // namespace tavil::backoffice
