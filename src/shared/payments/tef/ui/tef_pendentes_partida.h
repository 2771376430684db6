#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::tef {

// The start-up of both programs (the point of sale's sale screen, the sale invoice's opening): settles the
// card transactions a previous run left in "tef.kv" through the TEF form, asking the committed payment rows
// on `conexao` whether each transaction's sale was recorded (VendaTEFGravada) — recorded: CNF; not
// recorded: NCN or CNC; unknown: the file's "TEFOK" line decides. `arqIni` is the station file naming the
// exchange folders; `imprimeVinculado` false leaves the bound receipts unprinted (the sale invoice). Nothing
// happens without "tef.kv". Answers false when the program must end: the client is not running while a
// transaction is pending (the message was shown and "tef.kv" kept for the next start). `gravadas` (may be
// null) receives the NSUs of the transactions whose sale was recorded, which the settling confirmed.
bool VerificaTransacoesTEFPendentes(platform::db::Connection &conexao, const QString &arqIni,
                                    bool imprimeVinculado = true, QStringList *gravadas = nullptr);

} // namespace tavil::shared::tef
