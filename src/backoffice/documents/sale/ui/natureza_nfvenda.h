#pragma once

#include <memory>

#include <QObject>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "platform/dataset/client_dataset.h"

class QAction;
class QCheckBox;
class QMenu;
class QToolButton;
class QEvent;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The nature of the operation of the sale window: its inline search (by description or CFOP, with the
// search-mode menu), the CFOP it gives the invoice, "Venda Interna" (an interstate customer taken as a
// sale inside the state), and what the nature chosen brings: the delivery-address use, no exit date, the
// chart account, the payment form of a nature that does not bill, the lines' CFOP (asked when they had
// another) and its observation into the additional information once.
class TNaturezaNFVenda : public QObject
{
public:
    // The widgets go to the header's grid.
    TNaturezaNFVenda(TFormNFVenda &janela, QWidget *pai, QGridLayout *grade);
    ~TNaturezaNFVenda() override;

    // Enter in the search: the natures found; one that matches the text is applied.
    void EditNatOperacaoKeyPress(int key);
    // The search left: a nature must be chosen; the lines, the CFOP and the observation follow it.
    void PanelNatOperacaoExit();
    // The payment of a nature that does not bill (GFR other than "F"): payment form and plan 1.
    void AplicaPagamentoDaNatureza();
    // Whether a nature is read (the current row of the search).
    bool TemNatureza() const;
    // "Nova Natureza da Operação...": the nature registered is searched and applied.
    void mniNatOperacaoIncluirClick();

    QWidget *PanelNatOperacao = nullptr;
    QLineEdit *EditNatOperacao = nullptr, *EditCFOP = nullptr;
    platform::ui::DBGrid *DBGridNatOperacao = nullptr;
    QCheckBox *cbVendaInterna = nullptr;
    QToolButton *btnNatOperacaoIncluir = nullptr;
    QMenu *ppmNatOperacao = nullptr;
    QAction *mniNatOperacaoIncluir = nullptr;
    platform::dataset::ClientDataSet cdsNat_Operacao;
    sale_form::TModoPesquisa modoNatureza = sale_form::TModoPesquisa::ComecandoCom;
    QMenu *menuModos = nullptr; // the search panel's menu, its search modes first

protected:
    // Quotes refused, Enter searches, another key forgets the chosen code; the search left for another
    // control of the window runs its exit step.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;
    std::unique_ptr<platform::dataset::DataSource> dsNat;

    void AplicaNatureza();
};

} // namespace tavil::backoffice::sale
