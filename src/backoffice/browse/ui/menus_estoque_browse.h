#pragma once

class QAction;
class QMenu;
class QString;

namespace tavil::backoffice {

class TFormBrowse;

// The stock module's own entries in the browse window: the price readjustment, the mass change and the
// reference generation over the listed products, the inventory, and the stock, purchase, batch and sales
// reports over the listed products or the current one.
class TMenusEstoqueBrowse
{
public:
    explicit TMenusEstoqueBrowse(TFormBrowse &janela);
    // The entries added to the window's "&Editar", "&Arquivo" and "&Relatórios" menus.
    void Monta();
    // "Reajuste / Preço promocional": the readjustment form (installed in the form registry) modally on
    // every product identifier listed, in the list's order, then the list read again.
    void Reajustedepreos1Click();
    // "Replicar alterações": after the supervisor's password, the mass change over the listed products.
    void AlteraoemmassaClick();
    // "Conferência de NCM/NBS - IBPT" over the listed products ("Não há dados a exibir." without any).
    void ConferenciaNCMIBPTClick();

private:
    TFormBrowse &m_janela;
};

} // namespace tavil::backoffice
