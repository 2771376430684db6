// The money of the sales a customer's return gives back: for each returned document (a sale invoice, NFC-e
// or CF-e, or a fiscal coupon) what the customer paid is reversed, kept as store credit or taken back out of
// the till. Every question and the payments dialog come before the save's transaction opens (they read
// committed rows only); every write runs in the save's transaction; the credit receipts are offered after
// the commit.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "backoffice/documents/purchase/save/devolucao_pagamentos_nfcompra.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

namespace tavil::backoffice::purchase_save {

// A document the purchase returns: the run of consecutive items of one sale (or one coupon number).
struct TDocumentoDevolvido
{
    bool cupom = false;
    int idNFVenda = 0, coo = 0, numero = 0; // numero: the sale's NF_NUMERO (the COO for a coupon)
    QString serie, modelo;
    int idCliente = 0, idFmapgto = 0, idIfs = 0, nParcelas = 0;
    QString mf;
    bool total = false;
    // The items' VLR_TOTAL less VLR_DESC (sale documents) or plus VLR_DESPESA (coupons).
    platform::Currency valor;
};

// The returned documents in the items' order (the customer of each: its own, else `idClientePadrao`).
std::vector<TDocumentoDevolvido> DocumentosDevolvidos(purchase::TDadosNFCompra &dados, int idClientePadrao);

// A line of the payments dialog: how the returned document was paid and what of it was received.
struct TPagamentoDevolvido
{
    int numero = 0;
    QString descricao;
    platform::Currency valorPago, valorRecebido;
};
std::vector<TPagamentoDevolvido> PagamentosDocumentoDevolvido(platform::db::Connection &conexao,
                                                              const TDocumentoDevolvido &doc);

// What the payments dialog ("Pagamentos referente a NF devolvida") is shown for and answers.
struct TPedidoPagamentosDevolucao
{
    TDocumentoDevolvido documento;
    int idCliente = 0;
    platform::Currency valorDevolvido; // the purchase's VLR_TOTAL
    bool exigeConfirmacao = false;     // "Continuar" disabled: only the credit closes it
};
inline const QString kConfirmacaoCreditoLoja = QStringLiteral("Crédito Loja");
inline const QString kConfirmacaoContinuar = QStringLiteral("CONTINUAR");
// The dialog shown modally: "Crédito Loja", "CONTINUAR" or empty (closed).
using TApresentaPagamentosDevolucao = std::function<QString(const TPedidoPagamentosDevolucao &)>;

// What was decided for one document before the save.
struct TDevolucaoFinanceira
{
    TDocumentoDevolvido documento;
    enum class TAcao { Nenhuma, EstornaVenda, EstornaCupom, CaixaCupom };
    TAcao acao = TAcao::Nenhuma;
    bool recebido = false; // what was received becomes store credit
    bool credito = false;  // what was paid at sight stays as store credit
    TPagamentosVenda pagamentos;
    // The payments dialog chose the store credit: the purchase's value as credit of the customer.
    bool creditoDialogo = false;
    platform::Currency valorCreditoDialogo;
};

struct TOpcoesDevolucaoFinanceira
{
    QString cfop;          // the purchase's CFOP
    bool consignado = false;
    int iNFDevolvida = 0;  // the sale the window was opened to return
    int idClientePadrao = 0;
    platform::Currency valorNota;
    TApresentaPagamentosDevolucao apresentaPagamentos; // none: "CONTINUAR"
};

// The questions and the payments dialog (once per save, then the closing information unless the credit was
// chosen), for a new purchase only; the cash-back notice.
std::vector<TDevolucaoFinanceira> DecideDevolucoesFinanceiras(purchase::TDadosNFCompra &dados,
                                                              platform::db::Connection &conexao,
                                                              const TOpcoesDevolucaoFinanceira &opcoes);

// The credits written, whose receipts are offered after the commit.
struct TCreditoDevolucao
{
    QString observacao;
    platform::Currency valor;
};

// The reversals, credits and till movements, in the save's transaction; empty when done, else the message
// that fails the save.
QString GravaDevolucoesFinanceiras(platform::db::Transaction &transacao,
                                   const std::vector<TDevolucaoFinanceira> &devolucoes,
                                   std::vector<TCreditoDevolucao> *creditos = nullptr);

// After the commit: "Deseja imprimir o Comprovante de crédito?" for each credit, printed through the
// receipt printer installed, the customer named `cliente`.
void OfereceRecibosCredito(const std::vector<TCreditoDevolucao> &creditos, const QString &cliente);

// "O documento devolvido gerou Cashback. ..." / "Os documentos devolvidos geraram Cashback. ..." when the
// returned sales earned cash-back (empty when not).
QString AvisoCashbackDevolucao(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao);

} // namespace tavil::backoffice::purchase_save
