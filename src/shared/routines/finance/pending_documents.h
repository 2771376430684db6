#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The daily reminder of electronic fiscal documents still without a final answer from the tax authority.
namespace tavil::shared {

// At most once a day (the server's day, kept in the shared parameter NFCE_NOTAS_PENDENTES for model "65",
// NFV_NOTAS_PENDENTES for any other, which means NF-e): when some NF-e (or NFC-e) of the sales is pending
// (a TB_NFE status other than 100, 101, 102, 110, 135, 155, 301, 302 and 303, series other than 99), the
// first ten of the last 180 days are listed in one information message and today is stored. Without any
// pending document nothing is stored, so the next opening asks again; with pending documents older than
// 180 days only, today is stored and nothing is shown. On the main connection or `conexao`.
void AvisaDocumentosPendentes(const QString &modelo, platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
