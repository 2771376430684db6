#include "shared/routines/db/sharing_key_service.h"

#include <mutex>

namespace tavil::shared {

namespace {
std::mutex g_mutex;
FabricaServicoChaves g_fabrica;
} // namespace

FabricaServicoChaves setFabricaServicoChaves(FabricaServicoChaves fabrica)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_fabrica, fabrica);
    return fabrica;
}

FabricaServicoChaves fabricaServicoChaves()
{
    std::lock_guard lock(g_mutex);
    return g_fabrica;
}

} // namespace tavil::shared
