/*
 * Registers a factory for each of the two forms under its class name. The factories dereference
 * ConexaoPrincipal when they run, so the main connection must exist by the time a form is opened.
 */
#include "pos/payments/vfpe/ui/install_vfpe.h"

#include "pos/payments/vfpe/ui/form_cad_pos.h"
#include "pos/payments/vfpe/ui/form_pagamentos_vfpe.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::payments {

void InstalaFormulariosVFPe()
{
    shared::RegistraFormulario(QStringLiteral("TformCadPOS"), [](QWidget *dono) -> QWidget * {
        return new TformCadPOS(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmPagamentosVFPe"), [](QWidget *dono) -> QWidget * {
        return new TfrmPagamentosVFPe(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::pos::payments
