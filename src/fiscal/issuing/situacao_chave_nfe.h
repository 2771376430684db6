#pragma once

#include <QString>

#include "fiscal/dfe/entrada_xml.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// The authority's status query of any NF-e key (a supplier's too), in the environment asked, with the
// store's NF-e settings and certificate: its status, reason and the digest of the authorisation protocol it
// holds. No answer (no certificate configured, no connection, a failure of the exchange) is told in
// `Falha`; nothing is written.
TSituacaoAutoridade ConsultaSituacaoChaveNFe(platform::db::Connection &conexao, const QString &chave,
                                             bool producao);

// What the purchase's intake checks of a supplier's NF-e for this store: the authorisation, the store's
// environment (NFE-AMBIENTE) and, online, the status query above (not made for a store with no NF-e
// certificate, neither a file, NFE-CERT-CAMINHO, nor a token, NFE-NUMSERIE).
TConferenciaAutorizacao ConferenciaAutorizacaoLoja(platform::db::Connection &conexao);

} // namespace tavil::fiscal
