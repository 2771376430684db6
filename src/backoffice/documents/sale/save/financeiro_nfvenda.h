#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The financial side of a sale invoice's save: what an earlier save posted is taken back (payment rows and
// their card data, receivables with their receipts, daily and bank movements, store-credit rows) and the
// invoice's payments are posted again (payment rows, receivables, receipts of what is paid at once, the
// pair of daily movements of the sale, the down payment, store credit and cash-back). Everything runs in
// the save's transaction; any failure is thrown as a TFalhaGravacao and rolls the whole invoice back.
namespace tavil::backoffice::sale_save {

// A failed step of the save: its message (shown before the rollback), its kind and the database's text.
struct TFalhaGravacao
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Error;
    QString erroBanco;
    bool conexaoPerdida = false;
};

// What the postings know of the invoice.
struct TNotaFinanceiro
{
    int id = 0;
    int numero = 0;
    QString serie, modelo;
    int idCliente = 0;
    int idVendedor = 0;
    int idCtaplaOrigem = 0;
    QDate emissao;
    bool nova = true;
};

// "000000123/001/55".
QString TextoNumeroNota(int numero, const QString &serie, const QString &modelo);
// The chart account a recorded invoice's sale was posted on: its last daily movement "C" whose history holds
// "Venda NF " and the invoice's number text; 0 when none (read in a read-only transaction of its own).
int PlanoContasDaVenda(platform::db::Connection &conexao, int numero, const QString &serie,
                       const QString &modelo);
// "N55001000000123": the start of the INV_REFERENCIA of every receivable of the invoice.
QString CodigoDocumentoNota(int numero, const QString &serie, const QString &modelo);

// The "Cashback" payments among `formas` (the description exactly).
platform::Currency TotalCashbackFormas(const shared::TFormasPag_Cash &formas);
// The "Cashback" payments of cdsPagamentos (any case) when the payment is the multiple one, else 0.
platform::Currency TotalCashbackPagamentos(const TDadosNFVenda &dados,
                                           const TContextoGravacaoNFVenda &contexto);

// Posts the difference between the cash-back paid before and now for the invoice's customer in its
// programme (a debit when more is used, a credit when less) with its remark and notice.
void AjustaCashbackAlteracao(platform::db::Transaction &transacao, const TNotaFinanceiro &nota,
                             platform::Currency anterior, platform::Currency atual);
// The store-credit debit of an invoice paid with the customer's credit, linked to the receivable.
void LancaDebitoCreditoCliente(platform::db::Transaction &transacao, const TNotaFinanceiro &nota,
                               int idCtaRec, platform::Currency valor);
// The card row of a payment, and its cash withdrawal when above 0.
void GravaBandeiraPagamento(platform::db::Transaction &transacao, int idNumPag, int formaEnvio,
                            const QString &posSerial, const QString &numAut, int idAdministradora,
                            int idBandeira);
void GravaSaquePagamento(platform::db::Transaction &transacao, int idNumPag, platform::Currency valor);

// What the billing of an invoice holds (payment form and plan, the instalment grid, the payments of
// several forms and their receivables `receberTotal`), one text per row. A recorded invoice's billing
// changed since it was opened when the two pictures differ (then its postings are made again).
QStringList RetratoFinanceiroNFVenda(const TDadosNFVenda &dados,
                                     const platform::dataset::ClientDataSet *receberTotal);

// The payments and receivables of the invoice (single form or several forms), in `transacao`.
void GravaFinanceiroNFVenda(TDadosNFVenda &dados, platform::db::Transaction &transacao,
                            const TContextoGravacaoNFVenda &contexto, const TNotaFinanceiro &nota);

// The receivables of the services a products-only import of a DAV or service-order DAV left out (the
// window's cImportacaoDiferencaServicos), in `transacao`, after the documents' links: not linked to the
// invoice, kind "D", "S" + the document in six digits as their document.
void GravaServicosImportadosNFVenda(TDadosNFVenda &dados, platform::db::Transaction &transacao,
                                    const TContextoGravacaoNFVenda &contexto, const TNotaFinanceiro &nota);

} // namespace tavil::backoffice::sale_save
