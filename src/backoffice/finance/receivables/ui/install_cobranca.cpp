/*
 * Runs the installers of five receivables windows and reports one after another, so that a caller
 * needs a single call; each installer does its own registration and no state is kept here.
 */
#include "backoffice/finance/receivables/ui/install_cobranca.h"

#include "backoffice/finance/receivables/ui/cobranca_aviso_form.h"
#include "backoffice/finance/receivables/ui/gerenciamento_cobranca_form.h"
#include "backoffice/finance/receivables/ui/historico_cliente_form.h"
#include "backoffice/finance/receivables/ui/mala_direta_forms.h"
#include "backoffice/finance/receivables/ui/rel_cobranca_indicadores.h"

namespace tavil::backoffice {

void InstalaCobranca()
{
    InstalaGerenciamentoCobranca();
    InstalaHistoricoCliente();
    InstalaAvisoCobrancaEmail();
    InstalaRelCobrancaIndicadores();
    InstalaMalaDireta();
}

} // namespace tavil::backoffice
