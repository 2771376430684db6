#include "issuer/ui/programa_fiscor.h"

#include <QPointer>

#include "issuer/main/inicio_fiscor.h"
#include "issuer/ui/form_eventos_nfe.h"
#include "issuer/ui/form_principal.h"
#include "platform/core/program_folder.h"
#include "platform/core/termination_signals.h"
#include "platform/db/firebird_root.h"
#include "platform/ui/signal_shutdown.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"

namespace tavil::issuer {

namespace {

// How long a log-out or a shutdown waits for the program's own closing before ending the process.
constexpr int kPrazoEncerramentoMs = 2500;

} // namespace

int ExecutaEventoManifesto(platform::db::Connection &conexao, const QString &chave, const QString &versao)
{
    if (!VerificaBancoEVersao(conexao, versao))
        return 0;
    return AbreEventoManifesto(conexao, chave);
}

int AbreEventoManifesto(platform::db::Connection &conexao, const QString &chave)
{
    // Another program's window cannot be embedded here: the events window is Fiscor's own top-level window
    // with its fixed caption, and its closing ends the program (0; any failure another code).
    try {
        TFormEventosNfe janela(conexao, TLinhaNFe{},
                               shared::LeParametro(conexao, QStringLiteral("NFE-AMBIENTE")), 3, true, chave);
        janela.exec();
        return 0;
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(QStringLiteral("EventoManifesto"), e);
        return 1;
    }
}

int ExecutaFiscor(shared::TAplicacao &aplicacao, const QStringList &argumentos)
{
    QApplication::setApplicationName(QString());
    // A log-out, a shutdown or Ctrl+C at any window: the open dialogs are cancelled and the main window
    // closes as its own exit does; installed before the first attachment, in force to the end.
    QObject sinais;
    QPointer<QWidget> principalAberto;
    platform::InstalaSinaisEncerramento(&sinais, [&sinais, &principalAberto](int) {
        platform::EncerraPorSinal(
            &sinais,
            [&principalAberto] {
                if (principalAberto)
                    principalAberto->close();
                QCoreApplication::quit();
            },
            kPrazoEncerramentoMs);
    });
    platform::db::useDataFolderFirebird(platform::programFolder());
    shared::TDM dm;
    shared::ConectaBancoPrincipal(dm);
    aplicacao.DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(sender, erro);
    });
    GravaParametrosIniciais(dm.SQLConnPrincipal);
    if (shared::ExecutaProgramaExterno(shared::ExecutavelPrograma(), true))
        return 0;
    shared::DefineCaminhosLocais();
    const TArgumentosFiscor lidos = LeArgumentosFiscor(argumentos);
    if (lidos.eventoManifesto) {
        // the main window's start-up (guards, environment, certificate, list), never shown: then the events
        // window alone, whose closing ends the program
        TFormPrincipal principal(dm.SQLConnPrincipal, lidos, shared::VersaoProgramaEmbutida());
        principal.FormShow();
        return principal.CodigoSaida();
    }
    if (platform::EncerrandoPorSinal())
        return 0;
    TFormPrincipal principal(dm.SQLConnPrincipal, lidos, shared::VersaoProgramaEmbutida());
    principalAberto = &principal;
    principal.show();
    if (platform::EncerrandoPorSinal())
        return 0;
    return aplicacao.exec();
}

} // namespace tavil::issuer
