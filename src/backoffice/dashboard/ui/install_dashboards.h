#pragma once

#include <functional>

#include "backoffice/dashboard/ui/dashboard_context.h"

class QWidget;

namespace tavil::backoffice {

// Installs the dashboards in the form registry: "TfrmDashboard2020" (the HTML dashboard, made only while
// the web engine can start: its maker answers null otherwise) and "TFormDashboard" (the classic one).
// `contexto` gives each new window its context from the owner it is made for (empty: the default).
void InstalaDashboards(std::function<TContextoDashboard(QWidget *dono)> contexto = {});

} // namespace tavil::backoffice
