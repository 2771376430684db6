#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::fiscal {

// The running program's integrity text, which the NF-e generation appends to the NF-e's complementary
// information; kept while the program runs (empty until RDB$SUP.CHAVE was found filled).
QString TextoIntegridadeNFe();
// Reads RDB$SUP.CHAVE on `conexao`: when filled, the integrity text becomes "MD5: " + the key in capitals
// (an empty key leaves it as it was). Answers the text.
QString AtualizaTextoIntegridadeNFe(platform::db::Connection &conexao,
                                    platform::db::Transaction *transacao = nullptr);

} // namespace tavil::fiscal
