#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

// The sales summary ("Resumo das Vendas") without widgets: per sold product the quantity, cost, net sale
// and gross profit of a period over all products or the products a browse window lists, with the totals
// per instalment plan, per payment means and per product group.
namespace tavil::backoffice {

struct TOpcoesResumoVendas
{
    QDate inicial, final;
    QList<TNaturezaVenda> naturezas; // the ticked natures (listed under "Operações Listadas")
    bool totalGrupo = false;         // "Totalizar por Grupo de Produtos"
    bool ignorarDevolvidos = false;  // "Ignorar itens devolvidos"
    bool porAutorizacao = false;     // "Filtrar por data de autorização"
    bool gerenciais = false;         // the managerial documents too
    bool produtosGrid = false;       // only the products of the browse (`produtos`)
    QList<int> produtos;
    QString filtro; // the browse's filter text, printed under the title in products mode
};

struct TDadosResumoVendas
{
    std::shared_ptr<platform::report::TableReportData> resumo, grupos, parcelamentos, meios, operacoes;
    int comandos = 0; // statements of the product query run (one per 1,500 products in products mode)
    double quantidade = 0, custo = 0, liquido = 0, lucro = 0, descontos = 0, acrescimos = 0;
    double ticketMedio = 0; // net / quantity (0 without quantity)
    bool vazio = true;
};

// The period a requested `sPeriodo` opens on: "D" today, "M" the month of today, else the last 30 days.
QPair<QDate, QDate> PeriodoResumoVendas(const QString &sPeriodo, const QDate &hoje);
// The product-sales procedure of the options.
QString ProcedimentoResumoVendas(const TOpcoesResumoVendas &o);
// The margin printed beside a product or group: (net - cost) x 100 / cost when both are above 0, else 0.
double MargemResumoVendas(double liquido, double custo);

TDadosResumoVendas CarregaResumoVendas(platform::db::Connection &conexao, const TOpcoesResumoVendas &o);

void MontaResumoVendas(platform::report::Report &relatorio);
// Publishes the datasets and variables (bProdutosGrid, Filtro, bGrupos and the totals) and shows the bands.
void ConfiguraResumoVendas(platform::report::Report &relatorio, const TOpcoesResumoVendas &o,
                           const TDadosResumoVendas &dados);

// The remembered "Filtrar por data de autorização" box of a report: key `chave` of section "FILTRO" of
// PastaLocal + "Data_Filtro.INI" (false when missing).
bool LeFiltroDataAutorizacao(const QString &chave);
void GravaFiltroDataAutorizacao(const QString &chave, bool marcado);
// The options a dashboard's summary keeps per employee in DashBoard_Filtros.Ini (PastaLocal): section
// `secao` (the form's name), key `chave` (a control's name or a nature's text) + "_" + the employee's id.
bool LeOpcaoDashboard(const QString &secao, const QString &chave, int funcionario, bool padrao);
void GravaOpcaoDashboard(const QString &secao, const QString &chave, int funcionario, bool valor);

} // namespace tavil::backoffice
