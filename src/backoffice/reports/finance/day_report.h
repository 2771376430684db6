#pragma once

#include <array>
#include <memory>

#include <QDate>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The management report of the day ("Relatório Gerencial de Hoje") without widgets: the cash in the till
// account (money and the cheques in hand) and, as chosen, the day's receivables, cheques, payables, scheduled
// contacts and the customers' and employees' birthdays.
namespace tavil::backoffice {

// The items of the check list, in its order.
enum class ItemGerencial { ContasReceber, ChequesPre, ContasPagar, ContatosAgendados, CliAniver, FuncAniver };
inline constexpr int kItensGerencial = 6;
// "Contas à Receber", "Cheques Pré-Datados", ...
const std::array<const char *, kItensGerencial> &TextosItensGerencial();

struct TOpcoesGerencialHoje
{
    int contaCaixa = 0; // the till's daily-movement account
    QDate hoje;         // the server's date
    std::array<bool, kItensGerencial> itens{true, true, true, true, true, true};
};

struct TDadosGerencialHoje
{
    platform::Currency saldoCaixa, cheques; // the account's balance up to today (debit side positive)
    // frxDBDSDisponivel (SALDO, TIPOSALDO, DINHEIROCHEQUE) and one dataset per item (empty when unchecked)
    std::shared_ptr<platform::report::TableReportData> disponivel;
    std::array<std::shared_ptr<platform::report::TableReportData>, kItensGerencial> itens;
};

TDadosGerencialHoje CarregaGerencialHoje(platform::db::Connection &conexao, const TOpcoesGerencialHoje &o);

void MontaRelGerencialHoje(platform::report::Report &relatorio);
void ConfiguraRelGerencialHoje(platform::report::Report &relatorio, const TOpcoesGerencialHoje &o,
                               const TDadosGerencialHoje &d);

} // namespace tavil::backoffice
