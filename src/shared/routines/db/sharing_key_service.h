#pragma once

#include <functional>
#include <memory>

#include <QString>

// The sharing server's key service, reached by the key routine of a secondary company that takes its keys
// from the server. The client of that service lives with the multi-company layer, which installs a
// factory here; until one is installed every request fails with a clear error.
namespace tavil::shared {

class ServicoChavesCompartilhamento
{
public:
    virtual ~ServicoChavesCompartilhamento() = default;
    // The server's next key of the generator; throws on failure (any exception).
    virtual int gen_id_SM(const QString &gerador) = 0;
};

// Creates a client for the server at `host` (CentralCompartilhamento.ini, [CentralCompartilhamento] Host).
using FabricaServicoChaves =
    std::function<std::unique_ptr<ServicoChavesCompartilhamento>(const QString &host)>;

// The sharing central's address: "CentralCompartilhamento.ini" in the program's folder, section
// [CentralCompartilhamento], keys Host (default "127.0.0.1") and Porta (the Redis store's port, default 0).
// No part of the system writes the file.
struct EnderecoCentral
{
    QString host = QStringLiteral("127.0.0.1");
    int porta = 0;
};
EnderecoCentral LeCentralCompartilhamento();

// Installs the factory and returns the previous one (empty: none).
FabricaServicoChaves setFabricaServicoChaves(FabricaServicoChaves fabrica);
FabricaServicoChaves fabricaServicoChaves();

} // namespace tavil::shared
