#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The conditional sales ("Condicionais"): sales paid with the payment form "Condicional" (goods handed over
// on approval), open or cancelled, one line per sale with the sum of its conditional payments, or item by
// item ("Detalhado").
namespace tavil::backoffice {

struct TOpcoesCondicionais
{
    QDate inicial, final;
    bool detalhado = false;
    bool canceladas = false; // "Canceladas"; otherwise "Abertas/Pendentes"
};

QString SqlCondicionais(const TOpcoesCondicionais &o);
// The rows of the report (dates bound).
std::shared_ptr<platform::report::TableReportData> CarregaCondicionais(platform::db::Connection &conexao,
                                                                       const TOpcoesCondicionais &o);
void MontaRelCondicionais(platform::report::Report &relatorio);
// Publishes the rows as frxDBDSCond (frxDBDSCondItens item by item), sets bDetalhado and Status (the caption
// of the status chosen) and shows the layout of the options.
void ConfiguraRelCondicionais(platform::report::Report &relatorio, const TOpcoesCondicionais &o,
                              const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
