#pragma once

// A station configured for NFC-e in homologation with a certificate file named: the fiscal check of
// opening a sale passes (nothing reads the file unless a contingency is open). Set after the sale screen
// fixture's set-up, which empties the parameters.

#include "../../../station/station_fixture.h"

namespace tela_venda_teste {

inline void ConfiguraNFCeHomologacao()
{
    estacao_teste::parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    estacao_teste::parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("1"));
    estacao_teste::parametro(QStringLiteral("NFCE-CERT-CAMINHO"), QStringLiteral("/nao/existe/certificado.pfx"));
}

} // namespace tela_venda_teste
