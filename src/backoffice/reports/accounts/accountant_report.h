#pragma once

#include <memory>

#include <QDate>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório Movimento (Contabilidade)" without widgets: the one-page summary of a period for the
// accountant with the payables per supplier on its second page, and the open receivables customer by
// customer.
namespace tavil::backoffice {

struct TResumoMovimento
{
    platform::Currency totalPrazo, totalVista, totalRecebido, parcelas, juros, outras;
    platform::Currency american, bndes, redecard, cieloVisa, taxaCartao;
    platform::Currency receber1; // open receivables at the day before the initial date
    platform::Currency receber2; // open receivables at the final date
};

// The summary's sums over the period (every date bound):
//  - sales on credit terms and cash sales: products + freight + insurance + other expenses − discount of the
//    lines of the sale invoices not cancelled, by their payment term (credit terms: instalments above 0, and
//    the sales of operations 1 and 2 under term 1; cash: no instalments and a term other than 1);
//  - receipts, interest and surcharges of the period's receipts (cancellations, reversals and bills left out),
//    the instalments received being the receipts less the cash sales;
//  - the card fees of the chart's card-fee account by the brands named in their history;
//  - the open receivables at a date: issued by then, without a receipt by then and never cancelled, reversed
//    or settled by a bill, each counted once.
TResumoMovimento CalculaResumoMovimento(platform::db::Connection &conexao, const QDate &inicial,
                                        const QDate &final);
platform::Currency SaldoReceberAte(platform::db::Connection &conexao, const QDate &data);

// The payables per supplier (WID_FORNEC, WNOME, WVLR_PAGAR due in the period, WVLR_PAGO paid in it).
std::shared_ptr<platform::report::TableReportData>
CarregaPagarPorFornecedor(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);

void MontaRelResumoMovimento(platform::report::Report &relatorio);
void ConfiguraRelResumoMovimento(platform::report::Report &relatorio, const TResumoMovimento &resumo,
                                 const std::shared_ptr<platform::report::TableReportData> &pagar,
                                 const QDate &inicial, const QDate &final);

// The open receivables at the final date per customer (VLR_CTAREC, NOME, CPF_CNPJ: the CNPJ, else the CPF).
std::shared_ptr<platform::report::TableReportData> CarregaClientesEmAberto(platform::db::Connection &conexao,
                                                                           const QDate &final);
void MontaRelClientesEmAberto(platform::report::Report &relatorio);
void ConfiguraRelClientesEmAberto(platform::report::Report &relatorio,
                                  const std::shared_ptr<platform::report::TableReportData> &clientes,
                                  const QDate &inicial, const QDate &final);

} // namespace tavil::backoffice
