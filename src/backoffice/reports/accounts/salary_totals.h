#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Salário/Descontos" without widgets: per active employee the salary, the extra amount, the
// discounts of a period and what remains.
namespace tavil::backoffice {

inline const QString kNenhumDesconto = QStringLiteral("Nenhum desconto no período");

// frxDBDSFunc (cdsFunc): ID_FUNCIONARIO, CPF, NOME, SALARIO, EXTRA, DATA, HISTORICO, VALOR and RESTANTE
// (salary + extra − the employee's discounts, on each of its rows), by name. Entries of type "E" are not
// discounts; an employee without discounts has one row with kNenhumDesconto and 0. `funcionario` 0: every
// active employee.
std::shared_ptr<platform::report::TableReportData> CarregaTotDescontoFunc(platform::db::Connection &conexao,
                                                                          const QDate &inicial,
                                                                          const QDate &final,
                                                                          int funcionario);

void MontaRelTotDescontoFunc(platform::report::Report &relatorio);
// MesAno = "De <initial> até <final>", printed as the subtitle (after the period's configuration).
void ConfiguraRelTotDescontoFunc(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &func,
                                 const QDate &inicial, const QDate &final);

} // namespace tavil::backoffice
