/*
 * Loads a query's rows into a client dataset through a provider that lives only during the call.
 * Success and failure both detach it, since the dataset would otherwise keep a pointer to a
 * destroyed local.
 */
#include "shared/routines/data/dataset_query.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

void ReabreDataSetConsulta(platform::db::Connection &conexao, platform::dataset::ClientDataSet &destino,
                           platform::db::Query &consulta)
{
    platform::dataset::Provider provedor(conexao);
    destino.close();
    destino.setProvider(&provedor);
    try {
        provedor.fetchFrom(destino, consulta);
    } catch (...) {
        destino.setProvider(nullptr);
        throw;
    }
    provedor.endFetch();
    destino.setProvider(nullptr);
}

} // namespace tavil::shared
