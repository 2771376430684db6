#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The start-up checks of the point of sale that can end the program before the cashier logs in.
namespace tavil::pos {

enum class ResultadoVersao { Gravada, Igual, Desatualizada };

// The version guard on RDB$SUP.CFE (the newest point-of-sale version that ran on this database): an empty or
// older value is replaced by `versaoAtual` (bound), an equal one is left, a newer one answers Desatualizada
// and fills `mensagem` with the text the user sees before the program ends.
ResultadoVersao VerificaVersaoCFe(platform::db::Connection &conexao, const QString &versaoAtual,
                                  QString *mensagem = nullptr);

// The Santa Catarina rule: a company of SC may not issue NFC-e while a fiscal printer of TB_IFS is active,
// unless parameter TTDKvECFNFCE is "S". True, with the message the user sees before the program ends, when
// the program may not go on.
bool ImpressorasFiscaisImpedemNFCe(platform::db::Connection &conexao, const QString &uf,
                                   QString *mensagem = nullptr);

// Reads the database's one-row system table (RDB$SUP) in a read-only transaction; a database error
// rises (the database cannot start a sale).
void LeTabelaSistema(platform::db::Connection &conexao);

} // namespace tavil::pos
