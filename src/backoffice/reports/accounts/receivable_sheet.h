#pragma once

#include <memory>

#include <QList>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Ficha da Conta à Receber" without widgets: one receivable on a page with the sections ticked.
namespace tavil::backoffice {

// The optional sections, in the order of the form's check list.
QStringList SecoesFichaContaReceber();
// Positions in that list.
inline constexpr int kFichaDadosCliente = 0, kFichaEndereco = 1, kFichaEndCobranca = 2, kFichaDadosBaixa = 3,
                     kFichaPlanoConta = 4, kFichaNotaCupom = 5;

struct TDadosFichaContaReceber
{
    std::shared_ptr<platform::report::TableReportData> conta; // one row; none for a key matching no record
    std::shared_ptr<platform::report::TableReportData> baixa; // the first receipt, or one row of zeros
    std::shared_ptr<platform::report::TableReportData> plano, endereco, cobranca;
    // The sale invoices tied to it (number, series, model, issue date, total) and their items; the
    // fiscal-printer coupons tied to it (COO, date, time, register, total) and their items.
    std::shared_ptr<platform::report::TableReportData> nota, notaItens, cupom, cupomItens;
};

// Reads the receivable `id` and the rows of its sections (every value bound; an unticked section is only
// hidden by the layout).
TDadosFichaContaReceber CarregaFichaContaReceber(platform::db::Connection &conexao, int id);
// True when the receivable was received as type "C" or its sale invoice is cancelled.
bool FichaContaReceberCancelada(const TDadosFichaContaReceber &dados);

void MontaRelFichaContaReceber(platform::report::Report &relatorio);
// The title (" - Cancelada" appended when cancelled), the sections shown as ticked, the flags; "Dados da Nota
// Fiscal/Cupom Fiscal" shows "Dados da Nota Fiscal" and "Dados do Cupom Fiscal" only for what the record has
// (bDadosNF, bDadosCupom).
void ConfiguraRelFichaContaReceber(platform::report::Report &relatorio, const TDadosFichaContaReceber &dados,
                                   const QList<bool> &secoes);

} // namespace tavil::backoffice
