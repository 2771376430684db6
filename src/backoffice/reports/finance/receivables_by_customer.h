#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Contas a Receber - Agrupado por Cliente" without widgets: the receivables a browse lists
// (by their ids), optionally only those issued in a period, grouped by customer with received and
// still-to-receive totals, or one CSV line per customer; and "Relatório de Contas Baixadas", the write-offs
// of kind "B" of receivables and payables in a period.
namespace tavil::backoffice {

struct TPeriodoAgrupado
{
    bool ativo = false; // "Definir período"
    QDate inicial, final;
};

// The invoice number of a receivable: its service-invoice number when there is one; else, for a history
// "Ref. NF 000000305/001/55" of a receivable not of kind "D", the digits from the ninth character up to the
// first "/" as an integer ("305"); else empty.
QString NumeroNotaReceber(const QString &nroNfse, const QString &historico, const QString &tipCtarec);

// ID_CTAREC, DOCUMENTO, NF, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, DT_BAIXA, VLR_RECEBIDO (0 when
// received after the period), RECEBIDO and RECEBER (what the row adds to the received and still-to-receive
// totals), ID_CLIENTE, NOME, CPF_CNPJ (the CNPJ, else the CPF), DESCRICAO (the bearer): the receivables of
// ids `ids` (of the view V_CONTAS_RECEBER), with the period those issued in it and settled in it, after it or
// not at all; by name, customer, issue and settlement.
std::shared_ptr<platform::report::TableReportData> CarregaReceberAgrupado(platform::db::Connection &conexao,
                                                                          const QList<int> &ids,
                                                                          const TPeriodoAgrupado &periodo);
// The CSV lines: the header, one line per customer (code, name, CNPJ/CPF, original, received, to receive;
// amounts with `mascara`) and a last line with the three sums.
QStringList LinhasCsvReceberAgrupado(const platform::report::TableReportData &dados, const QString &mascara);
// "Relatório Contas Receber Agrupado Clientes - " + the trade name + (with the period) " (DD-MM-YYYY a
// DD-MM-YYYY)" + ".CSV".
QString NomeCsvReceberAgrupado(const QString &nomeFantasia, const TPeriodoAgrupado &periodo);
void MontaRelReceberAgrupado(platform::report::Report &relatorio);
// `filtro`: the browse's filter line (with the period " E Data de emissão/recebimento de ... até ...").
void ConfiguraRelReceberAgrupado(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &dados,
                                 const QString &filtro);
QString FiltroReceberAgrupado(const QString &filtrosBrowse, const TPeriodoAgrupado &periodo);

// DT_BAIXA, ID_CONTA, ID_BAIXA, DOCUMENTO, VLR_RECEB, ID_CTAPLA, DESCRICAO, TIPO ("Pagar" or "Receber"): the
// write-offs of kind "B" in the period (a receivable's without an account under 139 "Outras Despesas
// Operacionais", a payable's on account 5 under 150 "Outras Receitas"), by kind and date.
std::shared_ptr<platform::report::TableReportData>
CarregaContasBaixadas(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
void MontaRelContasBaixadas(platform::report::Report &relatorio);
void ConfiguraRelContasBaixadas(platform::report::Report &relatorio,
                                const std::shared_ptr<platform::report::TableReportData> &dados);

} // namespace tavil::backoffice
