#pragma once

#include <QString>

#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Whether a recorded sale invoice may still be changed in the sale invoice window: not an entry invoice,
// not an NFC-e nor a CF-e SAT, not one brought by the data conversion, not cancelled, printed or voided,
// and not an NF-e the authority has settled (authorised, cancelled, voided or denied). The window asks
// before it opens the invoice; the save asks again inside its transaction with the invoice's row locked,
// so a status another station gave it in the meantime is seen.
namespace tavil::backoffice::sale {

struct TRecusaAlteracaoNFVenda
{
    bool recusada = false;
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// The NF-e statuses the authority has settled: "100", "101", "102", "110", "301", "302".
bool StatusNFeDefinitivo(const QString &status);

// The first reason, in the order of the checks, why invoice `idNFVenda` may not be changed. With
// `transacao` the reads run in it; with `travar` the invoice's row and its NF-e rows are read with the
// write lock (the caller's transaction keeps it until it ends). A missing invoice answers
// "Nota fiscal não encontrada.".
TRecusaAlteracaoNFVenda ConfereAlteracaoNFVenda(platform::db::Connection &conexao, int idNFVenda,
                                                platform::db::Transaction *transacao = nullptr,
                                                bool travar = false);

} // namespace tavil::backoffice::sale
