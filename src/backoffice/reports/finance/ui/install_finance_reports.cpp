/*
 * Enters the finance report forms in the shared report registry, each class under a text key equal
 * to its own class name. The template argument fixes the class at compile time, while the key is
 * the text it is registered under. The function keeps no state of its own and the calls do not use
 * one another's results.
 */
#include "backoffice/reports/finance/ui/install_finance_reports.h"

#include "backoffice/reports/finance/ui/rel_caixa_forms.h"
#include "backoffice/reports/finance/ui/rel_cheque_ficha_form.h"
#include "backoffice/reports/finance/ui/rel_cobrancas_form.h"
#include "backoffice/reports/finance/ui/rel_conta_receb_pag_form.h"
#include "backoffice/reports/finance/ui/rel_contatos_clientes_form.h"
#include "backoffice/reports/finance/ui/rel_convenios_form.h"
#include "backoffice/reports/finance/ui/rel_fechamento_caixa_form.h"
#include "backoffice/reports/finance/ui/rel_credito_forms.h"
#include "backoffice/reports/finance/ui/rel_fluxo_caixa_form.h"
#include "backoffice/reports/finance/ui/rel_gerencial_hoje_form.h"
#include "backoffice/reports/finance/ui/rel_inadimplencia_form.h"
#include "backoffice/reports/finance/ui/rel_razao_cliente_form.h"
#include "backoffice/reports/finance/ui/rel_receber_agrupado_forms.h"
#include "backoffice/reports/finance/ui/rel_recebimento_automatico_form.h"
#include "backoffice/reports/finance/ui/rel_resumo_contas_forms.h"
#include "shared/routines/reports/ui/report_form_registry.h"

namespace tavil::backoffice {

// A new finance report form needs two additions in this file: the header that declares its class
// and a line here with its key.
void InstalaRelatoriosFinanceiros()
{
    // The compiler does not check that key and class agree. After renaming a class the old text
    // would still compile, and a key copied from a neighbouring line would go unnoticed.
    shared::RegistraRelatorio<TformRelResumoContasReceberFast>("TformRelResumoContasReceberFast");
    shared::RegistraRelatorio<TformRelResumoContasPagarFast>("TformRelResumoContasPagarFast");
    shared::RegistraRelatorio<TformRelGerencialHojeFast>("TformRelGerencialHojeFast");
    shared::RegistraRelatorio<TformRelCaixaDiaFast>("TformRelCaixaDiaFast");
    shared::RegistraRelatorio<TformRelBalanceteSaldoFast>("TformRelBalanceteSaldoFast");
    shared::RegistraRelatorio<TformRelFluxoCaixaFast>("TformRelFluxoCaixaFast");
    // Key spellings do not follow one pattern: this one has no "Rel", and the prefixes vary
    // between "Tform", "Tfrm", "Tfm" and "TForm". Copy the class name letter by letter instead of
    // deriving it.
    shared::RegistraRelatorio<TfrmContaRecebPagCont>("TfrmContaRecebPagCont");
    shared::RegistraRelatorio<TfrmRelRecebimentoAutomatico>("TfrmRelRecebimentoAutomatico");
    shared::RegistraRelatorio<TformRelResumoCredAdiantados>("TformRelResumoCredAdiantados");
    shared::RegistraRelatorio<TfmRelCreditoCliente>("TfmRelCreditoCliente");
    shared::RegistraRelatorio<TfrmRelCashbackCli>("TfrmRelCashbackCli");
    shared::RegistraRelatorio<TformRelResumoRenegociacao>("TformRelResumoRenegociacao");
    shared::RegistraRelatorio<TfrmRelContasReceberAgrupadoCliente>("TfrmRelContasReceberAgrupadoCliente");
    shared::RegistraRelatorio<TFormRelContasBaixadas>("TFormRelContasBaixadas");
    shared::RegistraRelatorio<TFormRelRazaoCliente>("TFormRelRazaoCliente");
    shared::RegistraRelatorio<TformRelInadimplenciaFast>("TformRelInadimplenciaFast");
    shared::RegistraRelatorio<TformRelChequeFichaFast>("TformRelChequeFichaFast");
    // The prefix here is "Tfrm", while the lines directly before and after have "Tform".
    shared::RegistraRelatorio<TfrmRelFechamentoCaixaFast>("TfrmRelFechamentoCaixaFast");
    shared::RegistraRelatorio<TformRelCobrancasFast>("TformRelCobrancasFast");
    shared::RegistraRelatorio<TformRelConveniosFast>("TformRelConveniosFast");
    shared::RegistraRelatorio<TformRelContatosClientesFast>("TformRelContatosClientesFast");
}

} // namespace tavil::backoffice
