#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Balancete - Centro de Custos" without widgets: what each active cost centre spent in a period — its
// shares of purchase invoices less the returned items' share, plus its shares of payables typed by hand —
// by entry date or, only what was paid, by payment date; optionally per chart account tied to the centre.
namespace tavil::backoffice {

struct TOpcoesBalanceteCC
{
    QDate inicial, final;
    bool ocultarSemMovimento = false; // chbxOcultarSemMov: centres at 0 are left out
    bool ordemDescricao = false;      // rbOrdemDesc (otherwise rbOrdemCodigo)
    bool detalhaPlanoConta = false;   // cbDetalha_PlanoConta
    bool porPagamento = false;        // rb_DtPagamento (otherwise rb_DtEmissao)
};

struct TLinhaBalanceteCC
{
    int idCC = 0;
    QString codigo, descricao;
    int idCtaPla = 0; // only when detailing
    QString codCtaPla, descrCtaPla;
    platform::Currency saldo; // signed: returns beyond purchases are negative
};

std::vector<TLinhaBalanceteCC> CarregaBalanceteCC(platform::db::Connection &conexao,
                                                  const TOpcoesBalanceteCC &o);

// cdsBalancete as frxDBDSBalancete: CODIGO, DESCRICAO, SALDO, ID_CC, ID_CTAPLA, COD_CTAPLA, DESCR_CTAPLA and
// SOMA_PC (the total of the row's account group).
std::shared_ptr<platform::report::TableReportData>
DadosBalanceteCC(const std::vector<TLinhaBalanceteCC> &linhas);

void MontaRelBalanceteCC(platform::report::Report &relatorio);
// After the period's configuration: the subtitle "Período de Lançamento|Pagamento analisado, ...", the
// account groups only when detailing, the notice of the chosen date.
void ConfiguraRelBalanceteCC(platform::report::Report &relatorio,
                             const std::vector<TLinhaBalanceteCC> &linhas, const TOpcoesBalanceteCC &o);

} // namespace tavil::backoffice
