#pragma once

#include <memory>

#include <QDate>
#include <QHash>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório Razão Clientes - Contas a Receber" without widgets: per customer the balance before the period,
// then each sale (a debit), each receipt and each uncollectable write-off (credits) of the period in date
// order with the running balance; or the same ledger as a "|"-separated CSV for the accountant.
namespace tavil::backoffice {

// Sales ("0") are the invoices of natures 0 to 2 that were not cancelled or voided, at their total; receipts
// ("1") the write-offs of receivables not of kind "E" other than exchanges ("E"), cancelled ("C") and
// uncollectable ("B") ones, at the amount received; uncollectable write-offs ("2") at the amount written off
// (the receivable's value when the write-off has none), so that the last balance is what the customer still
// owes. `cnpjCpf` (empty: every customer) is compared with the customer's CNPJ, or its CPF when it has no
// CNPJ.
struct TDadosRazaoCliente
{
    // TIPO_DOC, ID_NFVENDA, ID_CLIENTE, NOME, CPF_CNPJ, DOCUMENTO, HISTORICO, NF_NUMERO, DATA, CONTA (a
    // sale's from its receivables' cash postings), VLR_DEBITO, VLR_CREDITO (null when the row has none),
    // SALDO (the running balance), SALDO_ANTERIOR; by name, customer, date and kind.
    std::shared_ptr<platform::report::TableReportData> movimentos;
    QHash<int, platform::Currency> saldosAnteriores; // every movement before the period, whatever the filter
    platform::Currency SaldoAnterior(int idCliente) const { return saldosAnteriores.value(idCliente); }
};

TDadosRazaoCliente CarregaRazaoCliente(platform::db::Connection &conexao, const QDate &inicial,
                                       const QDate &final, const QString &cnpjCpf);
// The account of a sale: the chart-of-accounts entry of the first cash posting of its receivables (empty
// when none).
QString RetornaConta(platform::db::Connection &conexao, int idNFVenda);

// The CSV lines: per customer "Código Cliente:", its id, "CNPJ/Cliente:", its CNPJ or CPF, its name, "S.
// Anterior:" and the previous balance; the column titles; one line per movement (amounts with `mascara`).
QStringList LinhasCsvRazaoCliente(const TDadosRazaoCliente &dados, const QString &mascara);
// "Relatório Razão Clientes " + (with a CNPJ/CPF) " (" + it with "/" as a blank + ") " + the trade name + "
// ("
// + DD-MM-YYYY + " a " + DD-MM-YYYY + ").CSV".
QString NomeCsvRazaoCliente(const QString &cnpjCpf, const QString &nomeFantasia, const QDate &inicial,
                            const QDate &final);

void MontaRelRazaoCliente(platform::report::Report &relatorio);
void ConfiguraRelRazaoCliente(platform::report::Report &relatorio, const TDadosRazaoCliente &dados);

} // namespace tavil::backoffice
