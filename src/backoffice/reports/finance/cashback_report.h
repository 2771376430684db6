#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Cashback de Clientes" without widgets: one group per customer and kind of cash-back (money
// or points) with its balance, optionally every posting of the history (the expired parts included).
namespace tavil::backoffice {

// ID_CLIENTE, NOME, FATOR, ID_AGRUPREL, DATA, OBSERVACAO, CREDITO and DEBITO (texts in the kind's unit),
// CREDITO_POSITIVO, INFO_VALIDADE, INFO_EXPIROU, INFO_UTILIZADO, INFO_ESTORNADO, ROTULO_SALDO ("Saldo (R$):"
// or "Saldo (Pontos):") and SALDO (the group's balance as text); by name (or by code), kind and newest first;
// only the customers `clientes` lists unless it is empty.
std::shared_ptr<platform::report::TableReportData> CarregaCashbackClientes(platform::db::Connection &conexao,
                                                                           const QList<int> &clientes,
                                                                           bool porCodigo, const QDate &hoje);
void MontaRelCashbackClientes(platform::report::Report &relatorio);
void ConfiguraRelCashbackClientes(platform::report::Report &relatorio,
                                  const std::shared_ptr<platform::report::TableReportData> &dados,
                                  bool detalhado, const QString &filtro);

} // namespace tavil::backoffice
