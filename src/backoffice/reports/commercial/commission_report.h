#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/reports/commercial/commission_statements.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The commission report ("Relatório de Comissões") without widgets: the value rule of a row, the loading of
// the commission and cancelled-totals datasets salesperson by salesperson, the formula text, the stored base
// options and the report's bands.
namespace tavil::backoffice {

// One row of a commission statement, as the value rule reads it (a column the statement lacks reads 0).
struct TFonteComissao
{
    platform::Currency valor, frete, freteEmitente, seguro, despesa, impostos;
    platform::Currency percCondicional; // fraction 0..1 paid in "Condicional", rounded to four places
    platform::Currency porComissao;
    platform::Currency recebidoPeriodo, receber, recebido;
};

struct TValorComissao
{
    platform::Currency valor, comissao, porComissao;
    bool condicional = false; // part of it was paid in "Condicional"
};

// The value rule: the item value plus the ticked base parts, less the "Condicional" share, the commission at
// the item's (base "Comissões") or the typed percentage (base "Vendas"), then with receipt kind 1 the share
// received in the period and with 2 the share still open. A division by a total of 0 gives 0.
TValorComissao CalculaComissao(const TOpcoesComissao &o, int recebimento, const TFonteComissao &s);
// True when the row's "Condicional" fraction covers the whole document (the row is left out).
bool DocumentoTodoCondicional(const TFonteComissao &s);

// "Valor do Item, -Descontos, +Frete (todos), ..." (lblFormula and the report's summary).
QString MontaFormula(const TOpcoesComissao &o);
// The stored base options ("Opções: ;FRT;;SEG;...") and their reading: an empty text keeps `o` as it is.
QString TextoOpcoesBase(const TOpcoesComissao &o);
void LeOpcoesBase(const QString &texto, TOpcoesComissao &o);
inline constexpr const char *ChaveOpcoesComissao = "REL_COMISSAO_OPCOES";

struct TVendedorComissao
{
    int id = 0;
    QString nome;
};
// The salespeople (V_FUNC_VENDEDOR) in name order.
QList<TVendedorComissao> VendedoresComissao(platform::db::Connection &conexao);

struct TDadosComissao
{
    std::shared_ptr<platform::report::TableReportData> comissao;   // frxDBSComissao
    std::shared_ptr<platform::report::TableReportData> cancelados; // frxDBDCancelados
    bool temCondicional = false;
    bool tipoNormal = false; // managerial documents exist and a document of another kind was listed
    bool vazio() const { return comissao->rowCount() == 0 && cancelados->rowCount() == 0; }
};
// Runs the statement of the options for each salesperson (PreencheComissoes) and, with "Totalizar documentos
// cancelados", the cancelled totals (TotalizaCancelados). A database error rises to the caller.
TDadosComissao CarregaComissoes(platform::db::Connection &conexao, const TOpcoesComissao &o,
                                const QDate &inicial, const QDate &final,
                                const QList<TVendedorComissao> &vendedores, bool gerenciais);

// The line under the period naming the accounts: "Contas Recebidas", "Contas Não Recebidas" or "Todas as
// Contas (Por Data de Emissão)" after the variables bContasRecebidas and bContasNaoRecebidas.
void AdicionaLinhaContas(platform::report::Report &relatorio);

// The bands (document and item layouts, cancelled block, summary notes) on a report made by
// CriaRelatorioPadrao + AdicionaPeriodoRelatorio; then the datasets and variables of one run.
void MontaRelatorioComissoes(platform::report::Report &relatorio);
void ConfiguraRelatorioComissoes(platform::report::Report &relatorio, const TOpcoesComissao &o,
                                 const TDadosComissao &dados, bool gerenciais);

} // namespace tavil::backoffice
