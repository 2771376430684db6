#include "installed_forms.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/consignment/ui/consignment_window.h"
#include "backoffice/document_actions/ui/install_invoice_actions.h"
#include "backoffice/document_actions/ui/print_invoice_action.h"
#include "backoffice/documents/payments/ui/plan_forms.h"
#include "backoffice/documents/purchase/ui/form_nfcompra.h"
#include "backoffice/documents/purchasing/ui/instala_compras.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/save/envios_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"
#include "backoffice/finance/bank/ui/install_treasury_forms.h"
#include "backoffice/finance/bankfiles/remittance/ui/banco_transmissao_form.h"
#include "backoffice/finance/bankfiles/ui/boleto_wallet_form.h"
#include "backoffice/finance/bankfiles/ui/deposit_identification_actions.h"
#include "backoffice/finance/bankfiles/ui/deposit_invoices_form.h"
#include "backoffice/finance/boleto/billing/ui/impressoes_venda_form.h"
#include "backoffice/finance/cards/ui/install_card_forms.h"
#include "backoffice/finance/payables/ui/form_pagar_contas.h"
#include "backoffice/finance/payables/ui/install_contas_pagar.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/ui/boletos_marcados_acoes.h"
#include "backoffice/finance/receivables/ui/dialogo_cartao_recebimento.h"
#include "backoffice/finance/receivables/ui/exclusao_conta_receber_acoes.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/finance/receivables/ui/install_cobranca.h"
#include "backoffice/finance/receivables/ui/install_contas_forms.h"
#include "backoffice/finance/receivables/ui/messenger_cobranca_forms.h"
#include "backoffice/finance/receivables/ui/recebimento_automatico_acoes.h"
#include "backoffice/finance/receivables/ui/sms_forms.h"
#include "backoffice/invoice_layout/ui/conf_nf_form.h"
#include "backoffice/labels/ui/mailing_label_form.h"
#include "backoffice/labels/ui/roll_label_form.h"
#include "backoffice/labels/ui/sheet_label_form.h"
#include "backoffice/labels/ui/stock_count_window.h"
#include "backoffice/labels/ui/stock_tool_forms.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/main_window_dashboards.h"
#include "backoffice/registrations/browse_actions/ui/install_registration_actions.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/lookups/ui/lookup_forms.h"
#include "backoffice/registrations/optical/ui/optical_forms.h"
#include "backoffice/registrations/prices/ui/price_registration_forms.h"
#include "backoffice/registrations/prices/ui/readjustment_form.h"
#include "backoffice/registrations/products/ui/install_product_form.h"
#include "backoffice/registrations/promotions/ui/promotions_forms.h"
#include "backoffice/registrations/restaurant/questions/ui/question_forms.h"
#include "backoffice/registrations/restaurant/ui/install_restaurant_tab.h"
#include "backoffice/registrations/staff/ui/cadastro_descontos.h"
#include "backoffice/registrations/staff/ui/cadastro_funcionarios.h"
#include "backoffice/registrations/staff/ui/cadastro_usuarios.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "backoffice/reports/registrations/ui/content_declaration_dialog.h"
#include "backoffice/reports/registrations/ui/purchase_xml_dialog.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "backoffice/reports/stock/ui/install_stock_reports.h"
#include "backoffice/reports/user_sql/ui/user_sql_forms.h"
#include "backoffice/settings/ui/parametrizacoes_form.h"
#include "backoffice/sharing/ui/config_central_window.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "issuer/ui/form_inutilizar_nfe.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/pending_documents.h"
#include "shared/routines/finance/ui/cashback_historico_form.h"
#include "shared/routines/finance/ui/credito_cliente_form.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/ui/message_templates_forms.h"
#include "shared/routines/messaging/ui/messenger_forms.h"
#include "shared/routines/messaging/ui/rel_emails_form.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/spc/older_service/interface_servico.h"
#include "shared/spc/ui/consulta_spc_form.h"

using namespace tavil;

namespace {

template <typename Form> void instala(const char *classe)
{
    shared::RegistraFormulario(QString::fromLatin1(classe), [](QWidget *dono) { return new Form(dono); });
}

// A form built on the main connection.
template <typename Form> void instalaComConexao(const char *classe)
{
    shared::RegistraFormulario(QString::fromLatin1(classe),
                               [](QWidget *dono) { return new Form(*shared::ConexaoPrincipal, dono); });
}

} // namespace

void InstalaFormulariosTavilStore()
{
    // The module browse window, for the module in sModuloAtual, in the main window's module area.
    shared::RegistraFormulario(QStringLiteral("TFormBrowse"), [](QWidget *dono) -> QWidget * {
        backoffice::ContextoBrowse contexto;
        contexto.conexao = shared::ConexaoPrincipal;
        contexto.iFuncionarioLogado = backoffice::iFuncionarioLogado;
        if (auto *principal = qobject_cast<backoffice::TForm_Principal *>(dono ? dono->window() : nullptr)) {
            contexto.iContaIntegracaoCAIXA = principal->Parametros.iContaIntegracaoCAIXA;
            contexto.iCarenciaCobranca = principal->Parametros.iCarenciaCobranca;
            contexto.sBancoEmUso = principal->sBancoEmUso;
            contexto.iContaEmUso = principal->iContaEmUso;
            QPointer<backoffice::TForm_Principal> janelaPrincipal(principal);
            contexto.dataServidorLida = [janelaPrincipal](const QDate &data) {
                if (janelaPrincipal)
                    janelaPrincipal->dDataeHoraDoServidor = platform::TDateTime::fromDate(data);
            };
            // the bank movements' account in use is the main window's, for the windows it opens next
            contexto.contaEmUsoAlterada = [janelaPrincipal](int conta, const QString &banco) {
                if (janelaPrincipal) {
                    janelaPrincipal->iContaEmUso = conta;
                    janelaPrincipal->sBancoEmUso = banco;
                }
            };
            // another module's window (a bank account's movements) takes this one's place in the module
            // area as the main menu's modules do, once the item that asked has returned (the window
            // asking, with its menu, goes)
            contexto.abreModulo = [janelaPrincipal](const QString &modulo) {
                if (!janelaPrincipal)
                    return;
                QMetaObject::invokeMethod(
                    janelaPrincipal.data(),
                    [janelaPrincipal, modulo] {
                        if (janelaPrincipal)
                            janelaPrincipal->DefineFormBrowse(modulo);
                    },
                    Qt::QueuedConnection);
            };
            contexto.encerraServidorDashboard = [janelaPrincipal] {
                if (janelaPrincipal)
                    janelaPrincipal->EncerraServidorDashboard();
            };
            contexto.escolheOBoleto = [janelaPrincipal](const QString &legenda, int carteira,
                                                        platform::dataset::ClientDataSet *receber) {
                if (janelaPrincipal)
                    janelaPrincipal->EscolheOBoleto(legenda, carteira, receber);
            };
            contexto.escolheConfBoleto = [janelaPrincipal](const QString &legenda, int carteira, int conta) {
                if (janelaPrincipal)
                    janelaPrincipal->EscolheConfBoleto(legenda, carteira, conta);
            };
        }
        auto *janela = new backoffice::TFormBrowse(backoffice::sModuloAtual, contexto, dono);
        janela->setWindowFlags(Qt::Widget);
        janela->FormShow();
        return janela;
    });
    // Opening the sales browse window reminds of the NF-e still pending, once a day.
    backoffice::RegistraManipuladorBrowse(
        QStringLiteral("AvisaDocumentosPendentes"),
        [](backoffice::TFormBrowse &) { shared::AvisaDocumentosPendentes(QStringLiteral("55")); });
    // The dashboards of the main window's module area.
    backoffice::InstalaDashboardsJanelaPrincipal();
    // The roll labels of the stock browse ("Etiquetas") and the sale-invoice browse ("Customizadas").
    backoffice::labels::InstalaEtiquetasBobina();
    // The stock browse's internal bar codes and price-check terminal file.
    backoffice::labels::InstalaFerramentasEstoque();
    // The stock count and gift list of the stock browse.
    backoffice::labels::InstalaConferenciaEstoque();
    // The listed products on pre-cut label sheets.
    backoffice::labels::InstalaEtiquetasPagina();
    // The customer browse's mailing labels.
    backoffice::labels::InstalaEtiquetasMalaDireta();
    // Sale questions (the product registration opens the list as a picker).
    instala<backoffice::TFBrowsePerguntas>("TFBrowsePerguntas");
    // The sale invoice window and the sale browse's "Nova" and "Alterar".
    backoffice::sale::InstalaNotaFiscalVenda();
    // The purchase invoice window and the purchase browse's "Nova".
    backoffice::purchase_form::InstalaNotaFiscalCompra();
    // The invoice modules' alter gates, cancel and void, and the DANFE (after the invoice forms).
    backoffice::document_actions::InstalaAcoesNotasFiscais();
    // "&Imprimir Nota Fiscal" of the sale browse, and the printing on the pre-printed form after a sale's
    // save.
    backoffice::document_actions::InstalaImpressaoNotaFiscal();
    backoffice::document_actions::InstalaImpressaoAposGravacao();
    // Purchase orders and quotations (the main menu's items and the settings' order statuses).
    backoffice::purchasing::InstalaFormulariosCompras();
    // The NF-e dialog after the save of an invoice of an NF-e series.
    backoffice::sale_save::InstalaDialogoNFe();
    // Its e-mail, WhatsApp link and messenger options (the NF-e senders).
    backoffice::sale_save::InstalaEnviosNFe();
    // The product form from the product browse ("Novo", "Alterar", "Gerar referência").
    backoffice::InstalaCadastroEstoque();
    // The product form's "Restaurante" tab (while the restaurant module is on).
    backoffice::InstalaAbaRestaurante();
    // Tax rules and fiscal settings.
    instala<backoffice::TFormCadNaturezas>("TFormCadNaturezas");
    instala<backoffice::TFormCadTaxas>("TFormCadTaxas");
    instala<backoffice::TFrmBrowseCFOP>("TFrmBrowseCFOP");
    instala<backoffice::TFormParametrizacaoTributos>("TFormParametrizacaoTributos");
    instala<backoffice::TFormCadCodigoBeneficio>("TFormCadCodigoBeneficio");
    instala<backoffice::TFormCadIndicadoresTributacao>("TFormCadIndicadoresTributacao");
    instala<backoffice::TfrmConsultaBlocoX>("TfrmConsultaBlocoX");
    // The settings' "Devolução automática" (natures and series of the automatic returns).
    instala<backoffice::TFormDevolucaoAutomatica>("TFormDevolucaoAutomatica");
    // Users, employees and their discounts.
    instalaComConexao<backoffice::TFormCadastroDeUsuarios>("TFormCadastroDeUsuarios");
    instalaComConexao<backoffice::TFormCadFuncionarios>("TFormCadFuncionarios");
    instalaComConexao<backoffice::TFormCadDescontos>("TFormCadDescontos");
    // Customers: the form and the customer browse's "Novo" and "Alterar".
    backoffice::InstalaCadastroClientes();
    // The settings' "Enviar e-mail de testes" goes by the configured channel.
    backoffice::InstalaEnvioEmailTeste([](const QString &para, const QString &assunto, const QString &corpo,
                                          const QStringList &anexos) {
        shared::TEmail(*shared::ConexaoPrincipal, shared::TEmailData{para, {}, assunto, corpo, anexos}, -1);
    });
    backoffice::InstalaCadastroFornecedores();
    backoffice::InstalaAcoesCadastrosBrowse();
    backoffice::InstalaFerramentasTributarias();
    backoffice::InstalaCadastrosAuxiliares();
    // Treasury: the chart of accounts, bank accounts and bearers.
    backoffice::InstalaFormulariosTesouraria();
    // The bank accounts' and movements' browse actions (the movement's reversal, the account's delete).
    backoffice::InstalaAcoesBrowseBancos();
    // The SMS queue's history.
    backoffice::InstalaJanelasSMS();
    // The receivables and payables typed by hand.
    backoffice::InstalaFormulariosContas();
    backoffice::InstalaFormulariosContasPagar();
    // The receiving form and the post-dated cheques' windows, with their browse actions.
    backoffice::InstalaFormularioReceberContas();
    backoffice::InstalaFormularioPagarContas();
    backoffice::contas::InstalaPostagemRecebimento();
    // The receivables' automatic receiving (at the opening once a day, and from its menu).
    backoffice::InstalaRecebimentoAutomatico();
    // "Reenviar boleto" and "Não enviar boleto" of the marked receivables.
    backoffice::InstalaAcoesBoletosMarcados();
    // "Excluir" of the receivables browse.
    backoffice::InstalaExclusaoContaReceber();
    // The card data of a receipt settled on a stand-alone card terminal ("Recebimento - POS").
    backoffice::contas::InstalaDialogoCartaoRecebimento();
    backoffice::InstalaFormulariosCheques();
    // The sent-e-mail report.
    shared::InstalaRelatorioEmails();
    // The message templates, the WhatsApp messages' history and the receivables' WhatsApp actions.
    shared::InstalaModelosMensagem();
    shared::InstalaHistoricoMensagens();
    backoffice::InstalaJanelasMessenger();
    // The collection desk, the customer history, the e-mail notice, the indicators and the letters.
    backoffice::InstalaCobranca();
    // The store's own SQL reports and the data export (menu "Integrações").
    backoffice::InstalaRelatoriosUsuario();
    // The bank statement window (OFX import) and the identified deposit's invoices.
    backoffice::InstalaFormulariosExtrato();
    // "Depósito Identificado" of the daily movement.
    backoffice::InstalaDepositoIdentificado();
    // The boleto wallets of the bank accounts and the Itaú connection.
    backoffice::InstalaFormulariosCarteiras();
    // The remittance files of the boleto wallets.
    backoffice::InstalaFormulariosRemessa();
    // The billing documents after a sale: the dialog, the booklet, the trade bill and the promissory note.
    backoffice::InstalaFormulariosCobranca();
    // Cards: the administrators, the card sales report and the card fees of the movement report.
    backoffice::InstalaFormulariosCartoes();
    backoffice::InstalaFormulariosOtica();
    // Price tables, cash-back programmes and the promotions of the promotions service.
    instala<backoffice::TFormCadTabelaPreco>("TFormCadTabelaPreco");
    instala<backoffice::TFCashback>("TFCashback");
    instalaComConexao<backoffice::TFrmBrowsePromocoes>("TFrmBrowsePromocoes");
    // The readjustment of the stock browse: saved under the logged-in employee with the company's CNPJ.
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Reajuste"), [](QWidget *dono) -> QWidget * {
        auto *form = new backoffice::TFormEstoque_Reajuste(dono);
        form->contexto.idFuncionario = shared::CodigoFuncionarioLogado;
        form->contexto.build = shared::VersaoBuildAtual();
        form->contexto.cnpjEmitente = shared::ApenasNumeros(shared::CnpjEmitente(shared::ConexaoPrincipal));
        return form;
    });
    // Instalment plans and the activation of the payment forms.
    // The plan list is freed when it closes.
    shared::RegistraFormulario(QStringLiteral("TFormBrowseParcelamento"), [](QWidget *dono) -> QWidget * {
        auto *lista = new backoffice::payments::TFormBrowseParcelamento(*shared::ConexaoPrincipal, dono);
        lista->setAttribute(Qt::WA_DeleteOnClose);
        return lista;
    });
    instalaComConexao<backoffice::payments::TFativaFormaPagamento>("TFativaFormaPagamento");
    // The consignment control ("Consignado").
    backoffice::InstalaConsignado();
    // The dot-matrix invoice layout of the pre-printed forms ("Nota Fiscal").
    backoffice::InstalaLayoutNotaFiscal();
    // The number-voiding window of the NF-e services: the sale browse's "Cancelar" of a never-authorised NF-e
    // opens it on the invoice's number, series and model.
    shared::RegistraFormulario(QStringLiteral("TFormInutilizar"), [](QWidget *dono) -> QWidget * {
        return new issuer::TFormInutilizar(*shared::ConexaoPrincipal, issuer::TLinhaNFe{}, dono);
    });
    // The purchase browse's "Salvar XMLs".
    shared::RegistraFormulario(QStringLiteral("TfrmBaixaXmlCompra"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TfrmBaixaXmlCompra(dono, shared::ConexaoPrincipal);
    });
    // The sale browse's "Declaração de Conteúdo" for its current sale.
    backoffice::RegistraManipuladorBrowse(
        QStringLiteral("DeclaracaodeConteudo1Click"), [](backoffice::TFormBrowse &janela) {
            const int id = janela.cdsModulo.isEmpty()
                               ? 0
                               : janela.cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
            backoffice::AbreDeclaracaoConteudo(*shared::ConexaoPrincipal, id, &janela);
        });
    // The customer and supplier record reports ("Histórico" of their forms).
    shared::RegistraFormulario(QStringLiteral("TformRelClienteFichaFast"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TformRelClienteFichaFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelFornecedorFichaFast"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TformRelFornecedorFichaFast(dono, shared::ConexaoPrincipal);
    });
    // The products' item movement and record sheet ("Movimentação do Item" / "Ficha do Estoque").
    shared::RegistraFormulario(QStringLiteral("TformRelMovItemFast"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TformRelMovItemFast(dono, shared::ConexaoPrincipal);
    });
    // The sales reports (the sale browse's "Vendas (Notas Fiscais)").
    backoffice::InstalaRelatoriosVendas();
    backoffice::InstalaRelatoriosComerciais();
    // The purchase and stock reports (the product browse's "Inventário").
    backoffice::InstalaRelatoriosEstoque();
    // The receivables, customer and cash reports (dashboards, F10, "&Financeiro" > "Relatórios").
    backoffice::InstalaRelatoriosFinanceiros();
    backoffice::InstalaRelatoriosContabeis();
    // Multi-company sharing.
    instala<backoffice::TfmConfigCentralCompartilhamento>("TfmConfigCentralCompartilhamento");
    // The POS-terminal frame of the settings' "TEF" page.
    shared::pos::InstalaConfigDaxo();
    // The credit-bureau query of the customer form's "SPC".
    shared::spc::InstalaConsultaSPC([] { return int(backoffice::iFuncionarioLogado); });
    // The bureau's older query service: its interface and types, registered once.
    shared::spc::RegistraConsultaSpcscService();
    // The customer's store credit and cash-back (the customer form's "Inserir Crédito" and "Histórico",
    // the sale invoice's cash-back payment).
    shared::RegistraJanelaCreditoCliente();
    shared::RegistraJanelaHistoricoCashback();
}

void LigaJanelaPrincipal(backoffice::TForm_Principal &principal)
{
    // The expiry check before the sale invoices reads the certificate the NF-e component is configured with.
    principal.LeValidadeCertificadoNFe = [] {
        return fiscal::ValidadeCertificadoNFe(*shared::ConexaoPrincipal);
    };
}
