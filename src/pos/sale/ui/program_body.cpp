#include "pos/sale/ui/program_body.h"

#include <cstdlib>

#include <QApplication>

#include "platform/core/program_folder.h"
#include "platform/db/firebird_root.h"
#include "pos/sale/startup_checks.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/application.h"

namespace tavil::pos {

int ExecutaTavilCfe(shared::TAplicacao &aplicacao, TGanchosCfe ganchos)
{
    Q_UNUSED(aplicacao);
    if (!ganchos.encerraProcesso)
        ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    const auto encerra = [&ganchos](int codigo) {
        ganchos.encerraProcesso(codigo);
        return codigo;
    };
    QApplication::setApplicationDisplayName(QStringLiteral("TAVIL CFE"));

    platform::db::useDataFolderFirebird(platform::programFolder());
    shared::DefineCaminhosLocais();

    // The data module; a database that does not open ends the program inside the connect routine.
    shared::TDM dm;
    shared::ConectaBancoPrincipal(dm);
    if (!dm.SQLConnPrincipal.isConnected())
        return encerra(0);

    TEmitente::Carregar(&dm.SQLConnPrincipal);
    QString mensagem;
    if (ImpressorasFiscaisImpedemNFCe(dm.SQLConnPrincipal, TEmitente::UF, &mensagem)) {
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        return encerra(0);
    }
    if (VerificaVersaoCFe(dm.SQLConnPrincipal, shared::VersaoBuildAtual(), &mensagem) ==
        ResultadoVersao::Desatualizada) {
        shared::MostraMensagem(mensagem, platform::MessageKind::Warning);
        return encerra(0);
    }

    // The cashier login and the sale screen are not part of this version: nobody reaches a sale.
    shared::MostraMensagem(
        QStringLiteral("O acesso do operador de caixa ainda não está disponível nesta versão."),
        platform::MessageKind::Information);
    return encerra(0);
}

} // namespace tavil::pos
