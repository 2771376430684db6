/*
 * Keeps the installed factory for the sharing server's client and reads that server's address from
 * an ini file. The factory is shared by the whole process, so both accessors take the mutex.
 */
#include "shared/routines/db/sharing_key_service.h"

#include <mutex>

#include <QDir>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared {

namespace {
std::mutex g_mutex;
FabricaServicoChaves g_fabrica;
} // namespace

FabricaServicoChaves setFabricaServicoChaves(FabricaServicoChaves fabrica)
{
    std::lock_guard lock(g_mutex);
    // After the swap the parameter holds the previous factory, which is returned.
    std::swap(g_fabrica, fabrica);
    return fabrica;
}

FabricaServicoChaves fabricaServicoChaves()
{
    std::lock_guard lock(g_mutex);
    // Returns a copy, so callers run the factory without holding the mutex.
    return g_fabrica;
}

EnderecoCentral LeCentralCompartilhamento()
{
    const QString arquivo =
        QDir(platform::programFolder()).filePath(QStringLiteral("CentralCompartilhamento.ini"));
    const QString secao = QStringLiteral("CentralCompartilhamento");
    EnderecoCentral endereco;
    // The struct's own default host serves as the fallback value.
    endereco.host =
        LeValorIni(arquivo, secao, QStringLiteral("Host"), platform::ftString, endereco.host).toString();
    endereco.porta = LeValorIni(arquivo, secao, QStringLiteral("Porta"), platform::ftInteger, 0).toInt();
    return endereco;
}

} // namespace tavil::shared
