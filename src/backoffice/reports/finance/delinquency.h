#pragma once

#include <memory>

#include <QDate>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Inadimplência" without widgets: how much of the receivables due was not received, as 100
// less the received share of the amount due, in four sections (a month-by-year grid, by days overdue, by the
// customer's age band, for a due period as it stood at its end).
//
// The receivables counted are those not of kind "E" without a cancelled write-off ("C"); what a receivable
// received is the sum of its write-offs (amount + discount + renegotiated - additions - interest), so a
// receivable paid in parts counts its value once. A card receivable is one whose coupon's instalment plan or
// sale invoice is paid with form 4.
namespace tavil::backoffice {

// 100 - received x 100 / due, rounded to two places; 0 when nothing was due.
platform::Currency TaxaInadimplencia(platform::Currency devido, platform::Currency recebido);

struct TOpcoesInadimplencia
{
    int anoInicial = 0, anoFinal = 0;
    bool semCartao = false; // "Com cartão de crédito (interno)" ticked: card receivables left out
    QDate inicio, fim;      // the age bands' due period
    QDate dataBaseInicio, dataBaseFim;
    QDate hoje; // the server's date
};

// MES_VENCIMENTO (1-12, 13 the average), ANO_VENCIMENTO, MES ("Janeiro" ... "Dezembro", "Média"),
// INADIMPLENCIA: every month of every year of the span (a month without receivables, the current month and
// every later one 0) and each year's average of its twelve months; by month, then year. Empty when no
// receivable is due in the span.
std::shared_ptr<platform::report::TableReportData>
CarregaInadimplenciaAnual(platform::db::Connection &conexao, const TOpcoesInadimplencia &opcoes);
// TIPO ("1 a 89 dias", "90 a 180 dias", "181 ou mais dias": due 2 to 89, 90 to 180, 181 or more days before
// today), INADIMPLENCIA, VLR_RECEBER, VLR_RECEBIDO; card receivables always left out.
std::shared_ptr<platform::report::TableReportData> CarregaInadimplenciaDias(platform::db::Connection &conexao,
                                                                            const QDate &hoje);
// FAIXA_ETARIA (the eight bands, "Sem Faixa" for an age outside them, no birth date or a company),
// INADIMPLENCIA, VLR_RECEBER, VLR_RECEBIDO for the receivables due in the period; card receivables left out.
std::shared_ptr<platform::report::TableReportData>
CarregaInadimplenciaFaixa(platform::db::Connection &conexao, const QDate &inicio, const QDate &fim,
                          const QDate &hoje);
// One row INADIMPLENCIA, VLR_RECEBER, VLR_RECEBIDO: the receivables due in the period, received by its end.
std::shared_ptr<platform::report::TableReportData>
CarregaInadimplenciaDataBase(platform::db::Connection &conexao, const TOpcoesInadimplencia &opcoes);
// The age band of an age in whole years.
QString FaixaEtaria(int idade);

struct TSecoesInadimplencia
{
    bool porAno = false, porDias = false, porFaixaEtaria = false, porDataBase = false;
};

void MontaRelInadimplencia(platform::report::Report &relatorio);
// Lays the grid out for the span's years and draws each year's average as a bar; sections not asked for
// (or without data) are hidden.
void ConfiguraRelInadimplencia(platform::report::Report &relatorio, const TSecoesInadimplencia &secoes,
                               const TOpcoesInadimplencia &opcoes,
                               const std::shared_ptr<platform::report::TableReportData> &anual,
                               const std::shared_ptr<platform::report::TableReportData> &dias,
                               const std::shared_ptr<platform::report::TableReportData> &faixa,
                               const std::shared_ptr<platform::report::TableReportData> &dataBase);

} // namespace tavil::backoffice
