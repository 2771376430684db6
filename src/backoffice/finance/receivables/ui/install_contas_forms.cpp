/*
 * Registers the receivable entry dialog by class name, then runs six further installers for the
 * receivables windows and browse actions.
 */
#include "backoffice/finance/receivables/ui/install_contas_forms.h"

#include "backoffice/finance/receivables/ui/contas_browse_acoes.h"
#include "backoffice/finance/receivables/ui/form_baixa_conta_receber.h"
#include "backoffice/finance/receivables/ui/form_cad_ctas_receber.h"
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo.h"
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo_cad.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/rel_teste_80_colunas_form.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaFormulariosContas()
{
    // The registry receives a function that builds the dialog, so none is created here. The
    // requesting widget becomes its owner, and the first constructor argument is passed as null.
    shared::RegistraFormulario(QStringLiteral("TFormCadCtasReceber"), [](QWidget *dono) -> QWidget * {
        return new TFormCadCtasReceber(nullptr, dono);
    });
    InstalaAcoesRegistroContas();
    InstalaFormularioEstornoRecebimento();
    InstalaFormularioBaixaContas();
    InstalaFormularioAgrupamento();
    InstalaFormularioListaAgrupamentos();
    InstalaTeste80Colunas();
}

} // namespace tavil::backoffice
