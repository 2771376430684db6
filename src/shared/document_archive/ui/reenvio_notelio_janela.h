#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The document-archive resend as the windows run it (the issued-sales window, Fiscor's main window):
// TReenvioNotelio with the programs' wait popup "Aguarde, enviando XML..." while a cancellation waits for
// its first upload. An error closes the popup and reaches the caller.
void ReenviaParaNotelio(platform::db::Connection &conexao, const QString &modelo, const QString &chave,
                        int idNFVenda);

} // namespace tavil::shared
