#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// Fiscal-printer coupon sales ("Relatório de Vendas no ECF"): the items sold, the cancelled items, the
// coupons per payment form with the forms' totals, or the coupons per ICMS rate with the rates' totals.
namespace tavil::backoffice {

enum class TLayoutVendasECF {
    Itens,       // the items sold
    FormasPagto, // "Por formas de pagamento"
    Cancelados,  // "Apenas itens cancelados"
    Tributacao,  // "Por tributação"
};

struct TOpcoesVendasECF
{
    QDate inicial, final;
    QString caixa; // "Número do Caixa:"; filters only when it holds a digit
    TLayoutVendasECF layout = TLayoutVendasECF::Itens;
};

struct TDadosVendasECF
{
    std::shared_ptr<platform::report::TableReportData> vendas; // the items or the coupons
    std::shared_ptr<platform::report::TableReportData> resumo; // per payment form or ICMS rate (else empty)
};

// The net value of a coupon item: total less the discount not cancelled plus the surcharge.
QString ValorLiquidoItemCupom(const QString &alias);
QString SqlVendasECF(const TOpcoesVendasECF &o);
QString SqlResumoVendasECF(const TOpcoesVendasECF &o); // empty for the item layouts
TDadosVendasECF CarregaVendasECF(platform::db::Connection &conexao, const TOpcoesVendasECF &o);

void MontaRelVendasECF(platform::report::Report &relatorio);
void ConfiguraRelVendasECF(platform::report::Report &relatorio, const TOpcoesVendasECF &o,
                           const TDadosVendasECF &dados);

} // namespace tavil::backoffice
