#pragma once

#include "backoffice/browse/ui/menus_modulo_browse.h"

namespace tavil::backoffice {

// The sale and purchase invoice modules' entries their installed actions do (printing, DANFE, the entry
// and return invoices) and their fixed period filters ("Do dia", "Últimas", "Todas").
class TMenusNotasBrowse : public TMenusModuloBrowse
{
public:
    using TMenusModuloBrowse::TMenusModuloBrowse;
    void Monta() override;
    // A sale of model 55: "Transmitir/Imprimir/Enviar NFe" (not for a cancelled, voided or refused NF-e)
    // and its DANFE, entry and return entries, each return by the employee's full rights on the purchase
    // (module 6) or sale (module 5) invoices; any other model: "Imprimir Nota Fiscal" alone.
    void AoMudarLinha() override;

private:
    QAction *m_imprimir = nullptr, *m_danfe = nullptr, *m_entrada = nullptr, *m_devolucaoVenda = nullptr,
            *m_devolucaoCompra = nullptr;
};

} // namespace tavil::backoffice
