#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The store credit and renegotiation reports without widgets: the credits made by returned sale invoices
// in a period, the store credit of customers (one balance each, optionally every posting) and the
// renegotiations of receivables or payables of a period.
namespace tavil::backoffice {

inline const QString kSemRegistrosPeriodo = QStringLiteral("Não encontramos registros para este período.");

// NF_NUMERO, OBS, NOME, DATA, VLR_DEBITO, VLR_CREDITO: the credits of a returned invoice (ID_NFVENDA_DEVOL
// above 0) dated in the period, by date.
std::shared_ptr<platform::report::TableReportData>
CarregaDevolucoesCredito(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
void MontaRelDevolucoesCredito(platform::report::Report &relatorio);
void ConfiguraRelDevolucoesCredito(platform::report::Report &relatorio,
                                   const std::shared_ptr<platform::report::TableReportData> &dados);

// ID_CLIENTE, NOME, OBS, DATA, VLR_CREDITO, VLR_DEBITO, SALDO (the customer's credits less debits on each of
// its rows), by name and newest first; only the customers `clientes` lists unless it is empty.
std::shared_ptr<platform::report::TableReportData> CarregaCreditoClientes(platform::db::Connection &conexao,
                                                                          const QList<int> &clientes);
void MontaRelCreditoClientes(platform::report::Report &relatorio);
// `detalhado`: the postings under each customer; `filtro`: the browse's filter line (empty: none).
void ConfiguraRelCreditoClientes(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &dados,
                                 bool detalhado, const QString &filtro);

// ID_RENEGOCIACAO, DATA_HORA, NOME, NOME_FUNCIONARIO, DOCUMENTO, HISTORICO, STATUS ("Atual" for an account
// the renegotiation made, "Baixa" for one it closed), VLR_CTAREC, VLR_RECEB (one row per write-off of the
// account): receivables (of customer `idCliente` when above 0) or payables, renegotiated in the period.
std::shared_ptr<platform::report::TableReportData> CarregaRenegociacoes(platform::db::Connection &conexao,
                                                                        const QDate &inicial,
                                                                        const QDate &final, bool pagar,
                                                                        int idCliente);
void MontaRelRenegociacoes(platform::report::Report &relatorio);
void ConfiguraRelRenegociacoes(platform::report::Report &relatorio,
                               const std::shared_ptr<platform::report::TableReportData> &dados, bool pagar);

// Shows or hides the column titles and the rows of a group made by AdicionaGrupoRelatorio; without them the
// group is its heading line alone.
// A group made by AdicionaGrupoRelatorio without sums: its footer is a gap without the totals line.
void SemTotaisGrupo(platform::report::Report &relatorio, const QString &nome);
void ExibeDetalhesGrupo(platform::report::Report &relatorio, const QString &nome, bool exibir);

} // namespace tavil::backoffice
