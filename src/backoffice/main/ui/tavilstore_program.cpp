#include "backoffice/main/ui/tavilstore_program.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "backoffice/main/consultas_principal.h"
#include "backoffice/main/criacao_principal.h"
#include "backoffice/main/program_updates.h"
#include "backoffice/main/ui/database_path_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/core/termination_signals.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "platform/db/read_transaction_scope.h"
#include "platform/ui/signal_shutdown.h"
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

// Shows the window and paints it at once: the window system takes a moment to map a new window, and a
// paint asked for before that draws nothing (the splash stayed blank until the checks let events run).
// Only the window system's events run meanwhile, never the user's, and for at most half a second.
void MostraPintada(QWidget &janela)
{
    struct Pintura : QObject
    {
        bool pintada = false;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Paint)
                pintada = true;
            return false;
        }
    } pintura;
    janela.installEventFilter(&pintura);
    janela.show();
    QElapsedTimer espera;
    espera.start();
    while (!pintura.pintada && espera.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!pintura.pintada && janela.windowHandle() && janela.windowHandle()->isExposed())
            janela.repaint();
    }
    janela.removeEventFilter(&pintura);
}

// How long a log-out or a shutdown waits for the program's own closing before ending the process.
constexpr int kPrazoEncerramentoMs = 2500;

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

    // A log-out, a shutdown or Ctrl+C at any window: the program closes as "Sair" does, without asking
    // (the open dialogs cancelled, the main window closed without its questions), and the data module
    // detaches the database on the way out. Installed before the first attachment, in force to the end.
    QObject sinais;
    QPointer<TForm_Principal> principalAberto;
    platform::InstalaSinaisEncerramento(&sinais, [&sinais, &principalAberto](int) {
        platform::EncerraPorSinal(
            &sinais,
            [&principalAberto] {
                if (principalAberto)
                    principalAberto->EncerraSemPerguntar();
                QCoreApplication::quit();
            },
            kPrazoEncerramentoMs);
    });

    platform::db::useDataFolderFirebird(platform::programFolder());
    shared::DefineCaminhosLocais();

    // The data module; without a working database the user is asked for its path.
    shared::TDM dm;
    // The start's reads share one read-only transaction, which writes nothing to the database.
    std::optional<platform::db::ReadTransactionScope> leiturasDoInicio(std::in_place, dm.SQLConnPrincipal);
    if (!abreBanco(dm)) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível conectar-se ao banco de dados.\rInforme o caminho "
                           "do arquivo do banco de dados."),
            platform::MessageKind::Information);
        {
            TFManutencao dialogo(dm, platform::programFolder());
            ganchos.executaModal(dialogo);
        }
        if (!dm.SQLConnPrincipal.isConnected() || platform::EncerrandoPorSinal())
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
    MostraPintada(*apresentacao);

    // The main window and its creation checks.
    TForm_Principal principal(dm);
    principalCriado = &principal;
    principalAberto = &principal;
    try {
        if (ganchos.inicio.processaEventos == nullptr)
            ganchos.inicio.processaEventos = [&apresentacao] {
                apresentacao->repaint();
                QCoreApplication::processEvents();
            };
        if (ganchos.inicio.verificaAtualizacao == nullptr)
            ganchos.inicio.verificaAtualizacao = [&dm] {
                QString cnpj;
                if (const auto emitente = TConsultasPrincipal(dm.SQLConnPrincipal).Emitente())
                    cnpj = emitente->cnpj;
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
    if (platform::EncerrandoPorSinal())
        return encerra(0);
    InstalaFormSenha(dm.SQLConnPrincipal);
    principal.show();
    apresentacao->close();
    leiturasDoInicio.reset(); // the login's window has its own
    if (!principal.FormShow() || platform::EncerrandoPorSinal()) {
        principal.EncerraSemPerguntar();
        return encerra(0);
    }
    if (ganchos.principalMostrado)
        ganchos.principalMostrado(principal);
    if (!ganchos.executaLaco)
        return 0;
    const int resultado = aplicacao.exec();
    shared::AguardaRelatoriosErro(5000);
    return resultado;
}

} // namespace tavil::backoffice
