#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda_cartao.h"
#include "backoffice/main/ui/tavilstore_program.h"
#include "backoffice/registrations/products/cancelled_document_locations.h"
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "fiscal/gnre_venda/ui/preview_guia_gnre.h"
#include "fiscal/issuing/ui/dialogos_nfe.h"
#include "fiscal/issuing/ui/frm_status.h"
#include "installed_forms.h"
#include "platform/ui/dialog_message_hook.h"
#include "platform/web/web_engine.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/finance/ui/credito_ganchos_ui.h"
#include "shared/routines/finance/ui/finance_prompts_ui.h"
#include "shared/routines/messaging/ui/envio_email_smtp_form.h"
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"
#include "shared/routines/taxes/ui/tax_prompts_ui.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/ui_hooks.h"
#include "shared/sharing_central/client_module_multi.h"

using namespace tavil;

int main(int argc, char **argv)
{
    // What the embedded web engine (notice window, HTML dashboard) needs before the application exists.
    platform::PreparaMotorWeb();
    shared::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavilStore"));
    platform::installDialogMessageHook();
    shared::InstalaGanchosInterface();
    shared::InstalaGanchosTributos();
    shared::InstalaGanchosFinanceiro();
    shared::InstalaGanchosCredito();
    shared::InstalaEnvioMensagens();
    shared::InstalaServicoChavesCentral();
    shared::InstalaRegistroUsoRecurso();
    backoffice::InstalaLocaisCancelamento();
    // The sale invoice's card terminal: confirmation after the commit and the resolver of pending ones.
    backoffice::sale::InstalaCartaoNFVenda();
    fiscal::InstalaSaidaDANFEEstacao();
    // every PDF drawn (DANFE, receipts, boletos, reports) shown in the program's own viewer
    shared::InstalaJanelaVisualizadorPdf();
    fiscal::gnre::InstalaPreviewGuiaGNRE();
    fiscal::InstalaStatusNFe();
    fiscal::InstalaDialogosNFe();
    InstalaFormulariosTavilStore();
    backoffice::TGanchosPrograma ganchos;
    // The second argument is the password of the command-line login: blanked once read.
    ganchos.apagaSenhaArgumentos = [argc, argv] {
        if (argc > 2)
            for (char *c = argv[2]; *c; ++c)
                *c = ' ';
    };
    ganchos.principalCriado = [](backoffice::TForm_Principal &principal) { LigaJanelaPrincipal(principal); };
    // After the login: the card transactions a previous run left pending (the integrated card terminal).
    ganchos.principalMostrado = [](backoffice::TForm_Principal &) {
        if (shared::ConexaoPrincipal)
            backoffice::sale::VerificaTEFPendenteNFVenda(*shared::ConexaoPrincipal);
    };
    return backoffice::ExecutaTavilStore(app, std::move(ganchos));
}
