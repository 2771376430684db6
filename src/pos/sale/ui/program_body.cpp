#include "pos/sale/ui/program_body.h"

#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "platform/core/termination_signals.h"
#include "platform/db/firebird_root.h"
#include "platform/device/device.h"
#include "pos/settings/ui/supervisor_prompt.h"
#include "pos/station/com_ports.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/settings/posprinter_libraries.h"
#include "shared/routines/ui/application.h"

namespace tavil::pos {

namespace {

// A log-out, a shutdown or Ctrl+C: the open dialogs are cancelled, the innermost first (the login's
// cancel ends the program as "Sair" does); once none is left the event loop ends, so that the data module
// detaches the database on the way out.
void encerraPorSinal(QPointer<QObject> dono, int tentativas)
{
    if (!dono)
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && tentativas > 0) {
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        QTimer::singleShot(50, dono, [dono, tentativas] { encerraPorSinal(dono, tentativas - 1); });
        return;
    }
    QCoreApplication::exit(0);
}

} // namespace

int ExecutaTavilCfe(shared::TAplicacao &aplicacao, int argc, char **argv, TGanchosCfe ganchos)
{
    if (!ganchos.encerraProcesso)
        ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    QApplication::setApplicationDisplayName(QStringLiteral("TAVIL CFE"));
    TLinhaComando linha = LeLinhaComando(argc, argv);

    QObject sinais;
    platform::InstalaSinaisEncerramento(&sinais, [&sinais](int) { encerraPorSinal(&sinais, 20); });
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
    if (!principal.FormCreate() || encerrado)
        return codigo;
    if (ganchos.principalCriado)
        ganchos.principalCriado(principal);
    InstalaPedidoSenhaSupervisor(dm.SQLConnPrincipal);
    // the Itaú PIX connection's address, production or (in the diagnostic mode) staging, once
    shared::pix::DefineEnderecoConexaoItau(shared::pix::EnderecoConexaoItauConfigurado());
    principal.showFullScreen();
    if (ganchos.principalMostrado)
        QTimer::singleShot(0, &principal, [&] { ganchos.principalMostrado(principal); });
    const int resultado = aplicacao.exec();
    return encerrado ? codigo : resultado;
}

} // namespace tavil::pos
