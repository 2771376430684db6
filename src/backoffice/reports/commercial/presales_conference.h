#pragma once

#include <QString>

#include "platform/report/report_definition.h"

// The pre-sales report's 80 mm conference page (Page2, hidden until asked for).
namespace tavil::backoffice {

void MontaConferenciaPreVendas(platform::report::Report &relatorio);
// Shows the conference list of the layout `principal` (only the item-by-item, per-day, open and plain lists
// have one) and makes Page2 the printed page when `conferencia`, else Page1.
void ConfiguraConferenciaPreVendas(platform::report::Report &relatorio, const QString &principal,
                                   bool conferencia, const QString &titulo);

} // namespace tavil::backoffice
