#pragma once

// The client data module of the sharing central: one REST connection and, on demand, the proxy of the
// central's methods. The programs install it as the key routine's service with InstalaServicoChavesCentral.

#include <memory>

#include <QObject>

#include "shared/sharing_central/server_methods_client.h"

namespace tavil::shared {

class TClientModuleMultiE
{
public:
    // The module as its form makes it: the proxy it creates owns the objects the methods return.
    explicit TClientModuleMultiE(QObject *AOwner = nullptr);
    // The module the programs use, on the central at `_aHost` (port 8080).
    static std::unique_ptr<TClientModuleMultiE> CreateModule(QObject *AOwner, const QString &_aHost);
    ~TClientModuleMultiE();

    TDSRestConnection DSRestConnection1;
    bool InstanceOwner() const { return FInstanceOwner; }
    // Created on first use; the same object afterwards; freed with the module.
    TServerMethodsClient *ServerMethodsClient();

private:
    struct SemDono
    {
    };
    explicit TClientModuleMultiE(SemDono);

    bool FInstanceOwner = false;
    std::unique_ptr<TServerMethodsClient> FServerMethodsClient;
};

// Installs the central's key service in the key routine (each request makes a module on the host of
// CentralCompartilhamento.ini and a proxy on its connection). `porta` replaces 8080 (tests).
void InstalaServicoChavesCentral(int porta = 8080);

} // namespace tavil::shared
