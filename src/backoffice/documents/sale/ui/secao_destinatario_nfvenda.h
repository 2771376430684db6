#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "platform/dataset/client_dataset.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The recipient section of the sale window ("Destinatário"): the customer's inline search (by code, name,
// phone, CPF/CNPJ or trade name, a supplier's document offered as a new customer), what the customer
// chosen gives the invoice (destination state, IE indicator and contributor label, the CFOP of the
// destination, the seller and price table of its registration, its open receivables in red, its message),
// the buyer's presence and products for the end consumer, and the customer buttons (new, registration,
// history, message) beside the pickup/delivery places' button.
class TSecaoDestinatarioNFVenda : public QObject
{
public:
    TSecaoDestinatarioNFVenda(TFormNFVenda &janela, QWidget *corpo);
    ~TSecaoDestinatarioNFVenda() override;

    // Enter in the search (999: by trade name): the customers found; one that matches is taken.
    void EditClienteKeyPress(int key);
    // The search left: the customer taken (or searched once more, or offered from a supplier), then the
    // destination, IE indicator, price table, "Venda Interna", delivery address and nature follow.
    void PanelClienteExit();
    // Among several customers found, the first whose name begins with `nome` (case aside), else the first
    // found, becomes the recipient when it has a name; false when the search found fewer than two.
    bool EscolheEntreClientesEncontrados(const QString &nome);
    // The invoice's customer searched by its code, the seller and price table of its registration kept.
    void LeClienteDaNota(int idCliente);
    void PesquisaPainelModo(sale_form::TModoPesquisa modo);
    void DefineEstadoDestino();
    void DefineIndicadorIE();
    // The CFOP of the destination from the nature's, the customer's state, the delivery address and
    // "Venda Interna".
    void AjustaCFOPCliente();
    // Whether a customer is read (the current row of the search).
    bool TemCliente() const;
    // The recipient's buttons: a new customer, the invoice's customer's registration ("11100000" in the
    // customers module) and history (any right in receivables).
    void BitBtnNovoClienteClick();
    void btnClienteAlterarClick();
    void btnClienteHistoricoClick();

    QWidget *PanelCliente = nullptr;
    QLineEdit *EditCliente = nullptr, *KvDBEditIE = nullptr;
    platform::ui::DBGrid *DBGridCliente = nullptr;
    QLabel *lblAtacado = nullptr, *lblContribuinte = nullptr;
    QCheckBox *DBCheckBoxProd_Rev = nullptr;
    QComboBox *dbcbxIND_PRES = nullptr;
    QPushButton *bitBtnMarketplace = nullptr, *btnLocalRetiradaEntrega = nullptr,
                *BitBtnNovoCliente = nullptr, *btnClienteAlterar = nullptr, *btnClienteHistorico = nullptr,
                *btnCashback = nullptr, *btnClienteMensagem = nullptr;
    platform::dataset::ClientDataSet cdsCliente;
    // The search mode of the customer panel (also the line-item editor's).
    sale_form::TModoPesquisa modoPesquisa = sale_form::TModoPesquisa::ComecandoCom;
    QMenu *menuModos = nullptr; // the search panel's menu, its search modes first
    QString sIND_IE_DEST;
    // The IE indicator of the customer's company registration (TB_CLI_PJ.IND_IE_DEST).
    QString sIndIEClientePJ;
    // The customer when the panel was entered (a change clears the delivery address).
    int id_cliente = 0;
    // "Procurar pelo Nome Fantasia" of the search's menu.
    bool m_nomeFantasia = false;

protected:
    // Quotes refused, Insert a new customer, Enter searches, another key forgets the chosen code; the
    // search left for another control of the window runs its exit step; entered, it remembers the customer.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;
    std::unique_ptr<platform::dataset::DataSource> dsCliente;
    // A search of the invoice's own customer (its registration's seller and price table are kept).
    bool m_pesquisandoCliente = false;

    // The customer search's text colour: red for a customer with open receivables.
    void PintaCliente(bool emAberto);
    void MostraSituacaoCliente();
};

} // namespace tavil::backoffice::sale
