#pragma once

#include <QDateTime>

#include "pos/documents/paf/first_fiscal_document.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// Func_AtualizaEstoquePrimeiroDocumentoFiscal: with today's E1 row missing, the warning, the E1 and E2 update
// (AtualizaEstoquePAF) under the wait popup's count and the success message; a failure shows its text
// ("[n]" a line break). Never raises; answers false.
bool AtualizaEstoquePrimeiroDocumentoFiscal(platform::db::Connection &conexao, const TEmpresaE1 &empresa,
                                            const QDateTime &agora);

} // namespace tavil::pos
