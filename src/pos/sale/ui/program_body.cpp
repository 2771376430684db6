#include "pos/sale/ui/program_body.h"

#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "platform/core/termination_signals.h"
#include "platform/db/firebird_root.h"
#include "platform/device/device.h"
#include "platform/ui/signal_shutdown.h"
#include "pos/settings/ui/supervisor_prompt.h"
#include "pos/station/com_ports.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/settings/posprinter_libraries.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/server_wait_dialog.h"

namespace tavil::pos {

namespace {

// How long a log-out or a shutdown waits for the program's own closing before ending the process.
constexpr int kPrazoEncerramentoMs = 2500;

} // namespace

int ExecutaTavilCfe(shared::TAplicacao &aplicacao, int argc, char **argv, TGanchosCfe ganchos)
{
    if (!ganchos.encerraProcesso)
        ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    QApplication::setApplicationDisplayName(QStringLiteral("TAVIL CFE"));
    TLinhaComando linha = LeLinhaComando(argc, argv);

    QObject sinais;
    // A log-out, a shutdown or Ctrl+C: the open dialogs are cancelled, the innermost first (the login's
    // cancel ends the program as "Sair" does); once none is left the event loop ends, so that the data
    // module detaches the database on the way out.
    platform::InstalaSinaisEncerramento(&sinais, [&sinais](int) {
        platform::EncerraPorSinal(
            &sinais, [] { QCoreApplication::exit(0); }, kPrazoEncerramentoMs);
    });
    bool encerrado = false;
    int codigo = 0;
    const auto encerra = [&](int c) {
        encerrado = true;
        codigo = c;
        ganchos.encerraProcesso(c);
    };

    platform::db::useDataFolderFirebird(platform::programFolder());
    // the installation's receipt-printer libraries and the station's COM ports, before any device opens
    shared::DefineBibliotecasImpressoraUSB();
    platform::device::TFscDevice::DefinePortasCOMPadrao(PortasCOMEstacao());
    shared::TDM dm;
    TGanchosPrincipal ganchosPrincipal;
    ganchosPrincipal.encerraProcesso = encerra;
    ganchosPrincipal.assinaArquivoTeste = ganchos.assinaArquivoTeste;
    if (ganchos.preparaGanchosPrincipal)
        ganchos.preparaGanchosPrincipal(dm, ganchosPrincipal);
    TFormPrincipal principal(dm, std::move(linha), ganchosPrincipal);
    if (!principal.FormCreate() || encerrado || platform::EncerrandoPorSinal())
        return codigo;
    if (ganchos.principalCriado)
        ganchos.principalCriado(principal);
    InstalaPedidoSenhaSupervisor(dm.SQLConnPrincipal);
    // A server away for a while: the till shows it and keeps trying, the sale kept.
    shared::InstalaEsperaReconexao();
    // the Itaú PIX connection's address, production or (in the diagnostic mode) staging, once
    shared::pix::DefineEnderecoConexaoItau(shared::pix::EnderecoConexaoItauConfigurado());
    principal.showFullScreen();
    if (ganchos.principalMostrado)
        QTimer::singleShot(0, &principal, [&] { ganchos.principalMostrado(principal); });
    const int resultado = aplicacao.exec();
    return encerrado ? codigo : resultado;
}

} // namespace tavil::pos
