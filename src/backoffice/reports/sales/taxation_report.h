#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// Sales by taxation ("Relatório de Vendas por Tributação"): the tax values of the NF-e, SAT and NFC-e items
// per document, CFOP and ICMS situation (CST, or CSOSN in the Simples Nacional), with totals per situation
// and CFOP and per CFOP.
namespace tavil::backoffice {

struct TOpcoesVendasTributacao
{
    QDate inicial, final;
    QList<int> naturezas;
    QString serie;                // empty: every series
    QString modelo;               // empty: the models 55, 59 and 65
    bool porAutorizacao = false;  // "Filtrar por data de autorização"
    bool simplesNacional = false; // situation by CSOSN
};

struct TDadosVendasTributacao
{
    std::shared_ptr<platform::report::TableReportData> documentos, agrupados, cfops;
};

// The model list: one model alone, or "55/59/65" first and then each model.
QStringList ModelosTributacao(platform::db::Connection &conexao);
// "-" and the series of models 55, 59 and 65, as stored.
QStringList SeriesTributacao(platform::db::Connection &conexao);
QString SqlVendasTributacao(const TOpcoesVendasTributacao &o,
                            int visao); // 0 documents, 1 situation x CFOP, 2 CFOP
TDadosVendasTributacao CarregaVendasTributacao(platform::db::Connection &conexao,
                                               const TOpcoesVendasTributacao &o);

void MontaRelVendasTributacao(platform::report::Report &relatorio);
void ConfiguraRelVendasTributacao(platform::report::Report &relatorio, const TOpcoesVendasTributacao &o,
                                  const TDadosVendasTributacao &dados);

} // namespace tavil::backoffice
