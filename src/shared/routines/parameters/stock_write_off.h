#pragma once

#include "platform/core/currency.h"

#include <QString>

#include <optional>

#include "platform/db/db_error.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// Why a movement was not accepted, for a caller that must tell a failure from a refusal.
struct TFalhaBaixaEstoque
{
    // A statement failed (the database's error, its codes kept: a lost connection is seen as one).
    std::optional<platform::db::DbError> erroBanco;
    // Refused because the stock would end below zero: the stock the movement found (under the row's lock).
    std::optional<platform::Currency> saldoInsuficiente;
};

// Stock write-off of one document item by its CFOP. The quantity is added to the product's stock with its
// sign (a sale passes a negative quantity). `modulo` is "NFVENDA", "NFCOMPRA" or empty (which item table
// gets the write-off kind stamped); `tipoBaixa` is the item's EST_BX ("S", "N", ...) or empty to take the
// CFOP's kind; `modelo` is the document model ("GR" for managerial coupons).
//
// Stock moves only when the kind is "S", the stock of the identifier is not "COMPLEMENTO DE ICMS" nor
// "DIFERENCIAL DE ALÍQUOTA", and digits 2 to 4 of the CFOP are not 351 to 356. Answers true when the
// movement is accepted. A refused or failed movement changes nothing and answers false: when negative
// stock is not allowed and the stock would end below zero, or when a statement failed (the stock, the
// managerial-coupon row and the item's stamp are all undone). An unknown CFOP (or one that could not be
// read) answers false and moves nothing; an unknown CFOP still stamps the item with the kind passed in.
//
// Transactions: a document save passes its own transaction in `transacao` (with `transacaoPropria`
// false) and commits or rolls back the whole document by the answers; the routine never commits it.
// With `transacaoPropria` (or with no transaction given) the routine works in a read-committed
// transaction of its own, committed only when the movement is accepted.
//
// `permiteEstoqueNegativo`: whether negative stock is allowed, read once per document by the caller with
// PermiteEstoqueNegativo; when not given, the routine reads it itself.
//
// `falha`, when given, receives why the movement was not accepted (a failed statement, or a stock that would
// end below zero) and stays as it was otherwise.
bool BaixaEstoquePorCFOP(platform::db::Connection &conexao, int idIdentificador, const QString &cfop,
                         platform::Currency quantidade, const QString &modulo, int idItem,
                         const QString &tipoBaixa, bool transacaoPropria, const QString &modelo,
                         platform::db::Transaction *transacao = nullptr,
                         std::optional<bool> permiteEstoqueNegativo = std::nullopt,
                         TFalhaBaixaEstoque *falha = nullptr);

// The company-wide VENDAS_ESTOQUE_NEGATIVO (its shared row, else its built-in value "N"): true unless it
// is "N". One read of one key, in `transacao` when given.
bool PermiteEstoqueNegativo(platform::db::Connection &conexao,
                            platform::db::Transaction *transacao = nullptr);

// Records the write-off of a managerial-coupon item in TB_EST_BX_GR (the quantity with its sign reversed),
// only when DocumentosGRAtivos() is set. A failed insert is recorded as an audit row and answers false.
bool RegistraBaixaEstoqueGR(platform::db::Connection &conexao, int idItem, platform::Currency quantidade,
                            int idIdentificador, platform::db::Transaction *transacao = nullptr);

// The write-off kind of a CFOP: "S" when it has no row (or the row could not be read), "N" for EST_BX "N",
// the stored EST_BX_AMBOS for EST_BX "A", else "S". Read in `transacao` when one is given.
QString TipoBaixaEstoqueCFOP(const QString &cfop, platform::db::Connection &conexao,
                             platform::db::Transaction *transacao = nullptr);

// Program-wide flag: managerial-coupon documents exist in the database (set by the check that looks for
// them at start-up; never cleared by it).
bool DocumentosGRAtivos();
void DefineDocumentosGRAtivos(bool ativos);

} // namespace tavil::shared
