#pragma once

#include <memory>

#include <QDateTime>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Vendas Detalhadas": per document model, one line per day and series with the range of document numbers,
// the taxed, exempt and ST values, total, discount, gross, net and single-phase PIS/COFINS, and under it the
// day's payment forms of that model. Items whose CFOP ends in "929" are left out, and the managerial ("GR")
// documents unless asked for.
namespace tavil::backoffice {

struct TOpcoesVendasDetalhadas
{
    QDateTime inicial, final;
    bool gerenciais = false; // "Considerar Documentos Gerenciais"
};

// The text under a day line when the day has no payment of that model.
QString TextoSemFormasPagamento();
QString SqlVendasDetalhadas(const TOpcoesVendasDetalhadas &o);
QString SqlFormasVendasDetalhadas(const TOpcoesVendasDetalhadas &o);
// The day lines, each with LIQUIDA (the net total again), DOCUMENTOS ("De 1 Até 9") and FORMAS: "DINHEIRO
// 130,00 - CARTAO 20,00" (or the notice when there are none).
std::shared_ptr<platform::report::TableReportData> CarregaVendasDetalhadas(platform::db::Connection &conexao,
                                                                           const TOpcoesVendasDetalhadas &o);

void MontaRelVendasDetalhadas(platform::report::Report &relatorio);
void ConfiguraRelVendasDetalhadas(platform::report::Report &relatorio,
                                  const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
