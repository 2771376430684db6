#pragma once

#include <QString>

#include "shared/routines/registrations/intermediaries.h"

// The marketplace intermediaries (TB_INTERMED_MKTPLACE) as the sale invoice sees them; the rules live with
// the registration both programs open (shared/routines/registrations).
namespace tavil::backoffice::sale_form {

using shared::BuscaClienteIntermediador;
using shared::BuscaIntermediador;
using shared::CarregaClienteIntermediador;
using shared::CarregaIntermediador;
using shared::Gravar_Intermediador;
using shared::kTamanhoIdentUsuario;
using shared::RecusaIntermediador;
using shared::RetornarInd_Intermed;

using shared::kRotuloClienteIntermediador;
using shared::kRotuloUsuarioIntermediador;
using shared::RotuloAte;
using shared::SqlCadastroIntermediadores;
using shared::TRecusaIntermediador;
using shared::TRegistroIntermediador;
using shared::ValidaRegistroIntermediador;

} // namespace tavil::backoffice::sale_form
