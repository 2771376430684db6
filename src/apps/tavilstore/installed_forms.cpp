#include "installed_forms.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/staff/ui/cadastro_descontos.h"
#include "backoffice/registrations/staff/ui/cadastro_funcionarios.h"
#include "backoffice/registrations/staff/ui/cadastro_usuarios.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "backoffice/sharing/ui/config_central_window.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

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
        }
        auto *janela = new backoffice::TFormBrowse(backoffice::sModuloAtual, contexto, dono);
        janela->setWindowFlags(Qt::Widget);
        janela->FormShow();
        return janela;
    });
    // Tax rules and fiscal settings.
    instala<backoffice::TFormCadNaturezas>("TFormCadNaturezas");
    instala<backoffice::TFormCadTaxas>("TFormCadTaxas");
    instala<backoffice::TFrmBrowseCFOP>("TFrmBrowseCFOP");
    instala<backoffice::TFormParametrizacaoTributos>("TFormParametrizacaoTributos");
    instala<backoffice::TFormCadCodigoBeneficio>("TFormCadCodigoBeneficio");
    instala<backoffice::TFormCadIndicadoresTributacao>("TFormCadIndicadoresTributacao");
    instala<backoffice::TfrmConsultaBlocoX>("TfrmConsultaBlocoX");
    // Users, employees and their discounts.
    instalaComConexao<backoffice::TFormCadastroDeUsuarios>("TFormCadastroDeUsuarios");
    instalaComConexao<backoffice::TFormCadFuncionarios>("TFormCadFuncionarios");
    instalaComConexao<backoffice::TFormCadDescontos>("TFormCadDescontos");
    // Customers: the form and the customer browse's "Novo" and "Alterar".
    backoffice::InstalaCadastroClientes();
    // Multi-company sharing.
    instala<backoffice::TfmConfigCentralCompartilhamento>("TfmConfigCentralCompartilhamento");
}
