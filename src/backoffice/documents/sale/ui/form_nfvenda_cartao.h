#pragma once

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/card/pagamento_cartao_nfvenda.h"

namespace tavil::backoffice::payments {
class TFaturamentoNFVendaWidget;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The sale invoice window's card payments (integrated TEF, in person): the card step and the cancelling
// of the save, the confirmation after its commit, the records rebuilt when a recorded invoice opens and
// the lock of the payment form, plan and presence indicator once a transaction exists.
struct TCartaoJanelaNFVenda
{
    TCartaoJanelaNFVenda(TFormNFVenda &janela, payments::TFaturamentoNFVendaWidget &faturamento);
    ~TCartaoJanelaNFVenda();
    TCartaoJanelaNFVenda(const TCartaoJanelaNFVenda &) = delete;
    TCartaoJanelaNFVenda &operator=(const TCartaoJanelaNFVenda &) = delete;

    // The card payments of the window whose invoice data are `dados` (null: none open).
    static TCartaoJanelaNFVenda *DaNota(const TDadosNFVenda &dados);

    bool Presencial() const;
    // The hooks of one save into `contexto`.
    void InstalaNaGravacao(sale_save::TContextoGravacaoNFVenda &contexto);
    // Confirms (after the commit) or cancels (after a failure) the pending TEF transactions; answers how
    // many were sent to the client (0 when it never answered: they stay for the next start).
    int ConfirmaOuCancela(bool confirmar);
    // A recorded invoice opened: the records of its authorised payments, then the lock.
    void CarregaTransacoesTEF();
    // TravaPagamentosCartao.
    bool TravaPagamentosCartao(bool somenteGravada);

    TFormNFVenda &janela;
    payments::TFaturamentoNFVendaWidget &faturamento;
    sale_card::TPagamentoCartaoNFVenda pagamento;

private:
    bool PassoCartao(int idNFVenda);
    // One payment form: a PIX transaction moves the invoice to the PIX form (with its notice); the plan
    // becomes the transaction's (the POS's choice, or the one its operation and instalments fall in) and
    // the instalments follow it.
    void FormaEPlanoDaTransacao(sale_card::TDadosTEF &dados);
    // Several forms: payment row `linha` takes its transaction (a card's credit or debit kind, or the PIX
    // form with its notice) and its receivables are made again by the transaction's plan (ParcelamentoDoTEF
    // among the form's plans) with its NSU, holder and pre-dated date.
    void PagamentoDaTransacao(int linha, sale_card::TDadosTEF &dados);
};

// TavilStore's start-up: the after-commit parts of the card terminal (the sale is paid in person, the
// pending TEF transactions confirmed) answered by the window saving the invoice, and the resolver that tells
// the settling of pending transactions whether their sale was committed (on the main connection once it is
// open).
void InstalaCartaoNFVenda();

} // namespace tavil::backoffice::sale
