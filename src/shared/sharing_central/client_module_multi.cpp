/*
 * Ties a REST connection to the proxy that calls the central through it, and plugs that pair into
 * the key routine. InstalaServicoChavesCentral registers a factory; for each host it is given, the
 * factory builds a service with its own module and proxy. The proxy keeps only a pointer to the
 * connection, so the module has to outlive it.
 */
#include "shared/sharing_central/client_module_multi.h"

#include "shared/routines/db/sharing_key_service.h"

namespace tavil::shared {

// Differs from the private constructor only in FInstanceOwner, which ServerMethodsClient passes on
// to the proxy.
TClientModuleMultiE::TClientModuleMultiE(QObject *AOwner) : FInstanceOwner(true)
{
    Q_UNUSED(AOwner)
}

TClientModuleMultiE::TClientModuleMultiE(SemDono) {}

std::unique_ptr<TClientModuleMultiE> TClientModuleMultiE::CreateModule(QObject *AOwner, const QString &_aHost)
{
    Q_UNUSED(AOwner)
    std::unique_ptr<TClientModuleMultiE> modulo(new TClientModuleMultiE(SemDono{}));
    modulo->DSRestConnection1.Host = _aHost;
    return modulo;
}

TClientModuleMultiE::~TClientModuleMultiE() = default;

TServerMethodsClient *TClientModuleMultiE::ServerMethodsClient()
{
    if (!FServerMethodsClient)
        FServerMethodsClient = std::make_unique<TServerMethodsClient>(&DSRestConnection1, FInstanceOwner);
    return FServerMethodsClient.get();
}

namespace {

// One request of the key routine: a module on the configured host and a proxy of its own on the module's
// connection, both freed with the service.
class ServicoChavesCentral : public ServicoChavesCompartilhamento
{
public:
    ServicoChavesCentral(const QString &host, int porta)
        : m_modulo(TClientModuleMultiE::CreateModule(nullptr, host))
    {
        m_modulo->DSRestConnection1.Port = porta;
        // The proxy reads the connection at each call, and the member order below frees it before
        // the module that holds that connection.
        m_proxy = std::make_unique<TServerMethodsClient>(&m_modulo->DSRestConnection1);
    }
    int gen_id_SM(const QString &gerador) override { return m_proxy->gen_id_SM(gerador); }

private:
    std::unique_ptr<TClientModuleMultiE> m_modulo;
    std::unique_ptr<TServerMethodsClient> m_proxy;
};

} // namespace

void InstalaServicoChavesCentral(int porta)
{
    // The port is captured by value because the factory outlives this call.
    setFabricaServicoChaves([porta](const QString &host) -> std::unique_ptr<ServicoChavesCompartilhamento> {
        return std::make_unique<ServicoChavesCentral>(host, porta);
    });
}

} // namespace tavil::shared
