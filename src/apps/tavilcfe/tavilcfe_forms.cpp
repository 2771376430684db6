#include "apps/tavilcfe/tavilcfe_forms.h"

#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/ui/dialogo_cartao_recebimento.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/payments/card_machines/ui/install_card_machines.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"
#include "pos/payments/pix/ui/install_pix.h"
#include "pos/payments/vfpe/ui/install_vfpe.h"
#include "pos/payments/wallets/ui/install_wallets.h"
#include "pos/sale/ui/closing/exchange_voucher_reprint.h"
#include "pos/sat/ui/tsat_config.h"
#include "shared/payments/acquirer/ui/config_stone_frame.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/payments/tef/ui/tef_config_form.h"
#include "shared/routines/finance/ui/cashback_historico_form.h"
#include "shared/routines/finance/ui/credito_cliente_form.h"
#include "shared/routines/finance/ui/credito_ganchos_ui.h"
#include "shared/routines/finance/ui/finance_prompts_ui.h"
#include "shared/routines/messaging/ui/envio_email_smtp_form.h"
#include "shared/routines/registrations/ui/intermediary_registration.h"
#include "shared/routines/system/program_values.h"
#include "shared/spc/older_service/interface_servico.h"
#include "shared/spc/ui/consulta_spc_form.h"

using namespace tavil;

void InstalaFormulariosTavilCfe()
{
    shared::InstalaEnvioMensagens();
    // the receipts' printing on the station's queue and their PDF copies
    fiscal::InstalaSaidaDANFEEstacao();
    shared::RegistraJanelaCreditoCliente();
    shared::RegistraJanelaHistoricoCashback();
    shared::tef::InstalaFormulariosTEF();
    shared::acquirer::InstalaConfigStone();
    shared::pos::InstalaConfigDaxo();
    pos::sat::InstalaConfiguracaoSat();
    pos::pix::InstalaFormulariosPix();
    pos::shipay::InstalaFormulariosShiPay();
    pos::troco::InstalaFormulariosTrocoSimples();
    // the settings' card machine account (TEF page) and the payment validator's windows (SAT page)
    pos::zoop::InstalaAdministracaoZoop();
    pos::payments::InstalaFormulariosVFPe();
    // the issued sales' "Imprimir Comprovante Troca"
    pos::fechamento::InstalaReimpressaoComprovanteTroca();
    // the settings' contingency page sends what was issued in contingency through the issued sales
    pos::TFormVendasEmitidas::InstalaEnvioContingenciaDasConfiguracoes();
    shared::spc::InstalaConsultaSPC([] { return int(shared::CodigoFuncionarioLogado); });
    shared::spc::RegistraConsultaSpcscService();
    // F11: the receiving form (its point-of-sale mode) and its posting.
    backoffice::InstalaFormularioReceberContas();
    backoffice::contas::InstalaPostagemRecebimento();
    // a partial receipt of an account past due asks its complement's due date
    shared::InstalaGanchosFinanceiro();
    // a cancelled sale that gives a customer's store credit back offers its credit receipts for printing
    shared::InstalaGanchosCredito();
    // its card receipts (the card terminal's operation, brand and authorisation) and post-dated cheques
    backoffice::contas::InstalaDialogoCartaoRecebimento();
    backoffice::InstalaDialogoChequeRecebimento();
    // The customer dialog's "Novo cadastro" and "Alterar cadastro" (the registration form) and the
    // instalments' per-company limit (TFormLimiteCredito): the back office's customer forms.
    backoffice::InstalaCadastroClientes();
    // The closing's "Intermediador/Marketplace": its "Novo/Alterar cadastro" opens the intermediaries'
    // register.
    shared::InstalaCadastroIntermediador();
}
