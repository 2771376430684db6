#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The composition reports: the registered compositions ("Relatório de Composições"), optionally with their
// components, and the production orders of a period ("Relatório de Ordens de Composição"), optionally with
// the raw material used per order and its total, and optionally with cost or sale values.
namespace tavil::backoffice {

struct TOpcoesComposicoes
{
    bool intervalo = false; // "Intervalo": numbers `de` to `ate` (bound); a reversed interval selects nothing
    int de = 1, ate = 1;
    bool itemPorItem = false;
};
// Plain: V_EST_COMPOSICAO with S_STATUS ("Ativa"/"Inativa"); item by item: one row per component with the
// composed product, the totals by the quantity (TOT_PRC_MEDIO, TOT_PESO, TOT_PRC_VENDA) and the stock.
std::shared_ptr<platform::report::TableReportData> CarregaComposicoes(platform::db::Connection &conexao,
                                                                      const TOpcoesComposicoes &o);
// "Intervalo (Número da Composição): De n Até m", or empty for every composition.
QString TextoIntervaloComposicoes(const TOpcoesComposicoes &o);
void MontaRelComposicoes(platform::report::Report &relatorio);
void ConfiguraRelComposicoes(platform::report::Report &relatorio, const TOpcoesComposicoes &o,
                             const std::shared_ptr<platform::report::TableReportData> &linhas);

struct TOpcoesOrdensComposicao
{
    QDate inicial, final;
    bool processadas = true; // "Processadas" (GERADO 'S'); otherwise "Não Processadas"
    bool itemPorItem = false;
    int valor = -1; // -1 no values, 0 "Custo de compra", 1 "Preço de venda"
};
struct TOrdensComposicao
{
    std::shared_ptr<platform::report::TableReportData> ordens; // frxDBDSOrdensComposicao
    std::shared_ptr<platform::report::TableReportData> itens;  // frxDBDSOrdensComposicaoItem
    std::shared_ptr<platform::report::TableReportData>
        agrupados; // frxDBDSItensAgrupados (SOMA per raw material)
    // the orders and the raw material they used are both required
    bool vazio() const { return ordens->rowCount() == 0 || itens->rowCount() == 0; }
};
TOrdensComposicao CarregaOrdensComposicao(platform::db::Connection &conexao,
                                          const TOpcoesOrdensComposicao &o);
void MontaRelOrdensComposicao(platform::report::Report &relatorio);
void ConfiguraRelOrdensComposicao(platform::report::Report &relatorio, const TOpcoesOrdensComposicao &o,
                                  const TOrdensComposicao &d, const QString &mascaraQuant,
                                  const QString &mascaraPreco);

} // namespace tavil::backoffice
