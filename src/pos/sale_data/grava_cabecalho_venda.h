#pragma once

// The writers of a till sale's header (TB_NFVENDA) and of its fiscal document row (TB_NFE for an NFC-e,
// TB_SAT for a CF-e) from the value, in the caller's transaction.

#include <QDate>
#include <QString>

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// Inserts the header under `cabecalho.id` (`nova`), or rewrites the columns the till records of the sale
// already stored under it. The issue date and time are the server's: the header returned is the one given
// with them as stored. A seller 0 is stored as 0; a plan, price table or intermediary of 0 as none (the
// intermediary only when the indicator is "1").
TCabecalhoVendaPdv GravaCabecalhoVenda(platform::db::Transaction &transacao,
                                       const TCabecalhoVendaPdv &cabecalho, bool nova);

// The document row: an NFC-e's with its access key, issue day and environment ("1" production, "2"
// homologation), or a CF-e's, whose key and status the device gives later.
void GravaDocumentoVenda(platform::db::Transaction &transacao, int idNFVenda,
                         const TDocumentoVendaPdv &documento, QDate emissao, const QString &ambiente);

// The header's status ("X" its number voided, "C" cancelled ...) of the sale `idNFVenda`.
void GravaStatusVenda(platform::db::Transaction &transacao, int idNFVenda, const QString &status);

} // namespace tavil::pos
