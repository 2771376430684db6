#include "backoffice/main/ui/program_body.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "backoffice/main/program_updates.h"
#include "backoffice/main/startup_checks.h"
#include "backoffice/main/ui/database_path_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/core/termination_signals.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "shared/routines/db/connection_setup.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/errors/error_report.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/presentation_form.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

// Opens the main connection without messages: a database that does not open leads to the path dialog.
bool abreBanco(shared::TDM &dm)
{
    shared::DefineGlobaisBanco(dm);
    return shared::ConfiguraConexaoBanco(dm.SQLConnPrincipal, QStringLiteral("SYSDBA"),
                                         shared::LeConfiguracaoSistema().senhaAdministradorPadrao, QString(),
                                         QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false);
}

// A log-out, a shutdown or Ctrl+C: the program closes as "Sair" does. The open dialogs are cancelled first,
// the innermost first (an editing dialog's own closing asks or rolls back what it holds); once none is
// left the main window closes (its closing asks what it must) and the message loop ends, so that the data
// module detaches the database on the way out.
void encerraPorSinal(QPointer<TForm_Principal> principal, int tentativas)
{
    if (!principal)
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && tentativas > 0) {
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        // the dialog's own loop ends once this returns: the next step runs after it
        QTimer::singleShot(50, principal,
                           [principal, tentativas] { encerraPorSinal(principal, tentativas - 1); });
        return;
    }
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela != principal && janela->isVisible() && !qobject_cast<QDialog *>(janela))
            janela->close();
    if (principal->close())
        QCoreApplication::quit();
}

} // namespace

int ExecutaTavilStore(shared::TAplicacao &aplicacao, TGanchosPrograma ganchos)
{
    if (!ganchos.encerraProcesso)
        ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    if (!ganchos.executaModal)
        ganchos.executaModal = [](QDialog &dialogo) { return dialogo.exec(); };
    if (!ganchos.inicio.encerraProcesso)
        ganchos.inicio.encerraProcesso = ganchos.encerraProcesso;
    const auto encerra = [&ganchos](int codigo) {
        ganchos.encerraProcesso(codigo);
        return codigo;
    };

    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kTituloAplicacao));
    platform::db::useDataFolderFirebird(platform::programFolder());
    shared::DefineCaminhosLocais();

    // The data module; without a working database the user is asked for its path.
    shared::TDM dm;
    if (!abreBanco(dm)) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível conectar-se ao banco de dados.\rInforme o caminho "
                           "do arquivo do banco de dados."),
            platform::MessageKind::Information);
        {
            TFManutencao dialogo(dm, platform::programFolder());
            ganchos.executaModal(dialogo);
        }
        if (!dm.SQLConnPrincipal.isConnected())
            return encerra(0);
    }

    // The splash (owned by the body, alive until the program ends) opens the database when still closed.
    auto apresentacao = std::make_unique<shared::TFormApresentacao>(dm);
    TForm_Principal *principalCriado = nullptr;
    apresentacao->PrincipalExiste = [&principalCriado] { return principalCriado != nullptr; };
    apresentacao->AbreCaminhoBanco = [&dm, &ganchos, &principalCriado] {
        if (!ModoDiagnostico())
            return;
        TFManutencao dialogo(dm, platform::programFolder());
        if (principalCriado)
            dialogo.AoTrocarBanco = [&principalCriado](const QString &database) {
                principalCriado->setWindowTitle(database);
                principalCriado->LeParametros();
            };
        ganchos.executaModal(dialogo);
    };
    apresentacao->show();
    apresentacao->repaint();

    // The main window and its creation checks.
    TForm_Principal principal(dm);
    principalCriado = &principal;
    try {
        if (ganchos.inicio.processaEventos == nullptr)
            ganchos.inicio.processaEventos = [&apresentacao] {
                apresentacao->repaint();
                QCoreApplication::processEvents();
            };
        if (ganchos.inicio.verificaAtualizacao == nullptr)
            ganchos.inicio.verificaAtualizacao = [&dm] {
                QString cnpj;
                platform::db::Query q(dm.SQLConnPrincipal,
                                      QStringLiteral("select first 1 CNPJ from V_EMITENTE"));
                q.open();
                if (!q.eof())
                    cnpj = q.field(0).asString();
                return ConsultaAtualizacao(EnderecoServicoAtualizacao(), cnpj).value_or(QString());
            };
        if (ganchos.inicio.aguarde == nullptr)
            ganchos.inicio.aguarde = [](bool mostra, const QString &texto) {
                shared::uFuncoesKv::MostraAguarde(0, texto, false, !mostra);
            };
        // A check that ends the process has already called encerraProcesso.
        if (!principal.FormCreate(QCoreApplication::arguments().mid(1), ganchos.inicio) &&
            principal.Estado.encerrado)
            return principal.Estado.codigoSaida;
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(principal.objectName(), erro);
    }
    if (ganchos.apagaSenhaArgumentos)
        ganchos.apagaSenhaArgumentos();
    if (ganchos.principalCriado)
        ganchos.principalCriado(principal);

    // The first showing: the login and the company record; a refused login ends the program.
    InstalaFormSenha(dm.SQLConnPrincipal);
    principal.show();
    apresentacao->close();
    if (!principal.FormShow())
        return encerra(0);
    if (ganchos.principalMostrado)
        ganchos.principalMostrado(principal);
    if (!ganchos.executaLaco)
        return 0;
    QPointer<TForm_Principal> janela(&principal);
    platform::InstalaSinaisEncerramento(&principal, [janela](int) { encerraPorSinal(janela, 20); });
    const int resultado = aplicacao.exec();
    shared::AguardaRelatoriosErro(5000);
    return resultado;
}

} // namespace tavil::backoffice
