#pragma once

#include <functional>

#include <QString>

#include "backoffice/documents/sale/card/dados_tef_nfvenda.h"
#include "platform/core/currency.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::shared::tef {
class TProcessoTEF;
}

namespace tavil::backoffice::sale_card {

// ProcessaPagamentoCartao: one card or PIX payment of a sale invoice taken at the station while it is
// saved. The card chooser ("Pagamento com cartão") offers the station's solutions; "POS" and "Daxo" open the
// POS card dialog ("Venda - POS"), "TEF" runs the TEF client. The transaction is stored in FDadosTEF at the
// payment's index. Without an in-person sale at an integrated terminal nothing is asked.
class TPagamentoCartaoNFVenda
{
public:
    TPagamentoCartaoNFVenda(platform::db::Connection &conexao, QWidget *janela);

    // Set by the invoice window.
    QString sArqIni;                                    // the per-user local settings file
    bool presencial = false;                            // PagamentoPresencial with the presence considered
    bool bFormaPIX_Ativa = false;                       // "Pagamento Instantâneo (PIX)" among the forms
    bool mostraPOSManual = false;                       // diagnostic setting: the typed POS option
    platform::dataset::ClientDataSet *cdsCliente = nullptr; // NOME, EMAIL, CPF_CNPJ of the buyer
    int idNFVenda = 0;                                  // the key the invoice is stored under
    TListaDadosTEF FDadosTEF;

    // How a modal dialog runs (default: exec); tests answer through it.
    std::function<int(QDialog &)> executa;
    // Starts the SiTef client for the chooser (default: none).
    std::function<void()> InicializaSiTef;
    // The TEF client's screen hooks, before it starts.
    std::function<void(shared::tef::TProcessoTEF &)> preparaTEF;

    // True: go on with the save (the transaction stored, or nothing to take); false: the save stops.
    bool ProcessaPagamentoCartao(int n, int total, platform::Currency valor);

    static QString MensagemSemSolucao();

private:
    int Executa(QDialog &dialogo);
    bool PagamentoPOS(const QString &solucao, int n, int total, platform::Currency valor);
    bool PagamentoTEF(const QString &tipoTEF, int n, int total, platform::Currency valor);

    platform::db::Connection &m_conexao;
    QWidget *m_janela;
};

} // namespace tavil::backoffice::sale_card
