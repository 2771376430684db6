#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// Sales by fiscal document ("Relatório de Vendas por DFe"): every sale document of a period (NF-e, NFC-e
// and CF-e SAT, NFS-e, fiscal-printer coupons, CT-e, optionally rentals and managerial documents) with its
// customer and value, the totals per document type with each type's share and, optionally, per payment
// form and instalment plan.
namespace tavil::backoffice {

struct TOpcoesVendasDFe
{
    QDate inicial, final;
    bool totalizarDia = false;   // "Totalizar por dia"
    bool locacoes = true;        // "Exibir as locações"
    bool gerencial = false;      // "Considerar Venda Gerencial"
    bool formasPagto = false;    // "Por formas de pagamento e parcelamento"
    bool porAutorizacao = false; // the sales dated by their NF-e record's authorisation
};

struct TDadosVendasDFe
{
    // CLIENTE, NUMERO, DT_EMISSAO, DOCUMENTO, VLR_TOTAL (+ PARCELAMENTO, FORMA_PAGTO with payments)
    std::shared_ptr<platform::report::TableReportData> dados;
    // DOCUMENTO, VLR_TOTAL, PARTICIPACAO
    std::shared_ptr<platform::report::TableReportData> totalTipo;
    // FORMA_PAGTO, PARCELAMENTO, VLR_TOTAL, PARTICIPACAO (one row of nulls without payments)
    std::shared_ptr<platform::report::TableReportData> formasPagto;
    double totalGeralDoc = 0;
};

// The documents of every kind as one row set (" from (...) "), every row kept.
QString SqlUniaoDocumentosDFe(const TOpcoesVendasDFe &o);
// A share of the grand total in per cent; 0 when the grand total is 0.
double ParticipacaoDFe(double valor, double total);
TDadosVendasDFe CarregaVendasDFe(platform::db::Connection &conexao, const TOpcoesVendasDFe &o);

void MontaRelVendasDFe(platform::report::Report &relatorio);
void ConfiguraRelVendasDFe(platform::report::Report &relatorio, const TOpcoesVendasDFe &o,
                           const TDadosVendasDFe &dados);

} // namespace tavil::backoffice
