#pragma once

#include "platform/core/currency.h"
#include "shared/routines/parameters/stock_write_off.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// What a CFOP tells about stock, and the stock movement of the items of a sale invoice. The movement of
// one item is BaixaEstoquePorCFOP.
namespace tavil::shared {

// Whether TB_CFOP_SIS has the CFOP. A failed read is reported and answers false.
bool ExisteCFOP(const QString &cfop);
// Whether the CFOP exists and is a return operation (DEV_RET "S"). A failed read is reported and answers
// false.
bool CFOPDevolucaoRetorno(const QString &cfop);
// The same answer; a failed read raises DbError.
bool CfopEhDevolucao(const QString &cfop);
// The same answer read on `conexao` (inside `transacao` when given); a failed read raises DbError.
bool CfopEhDevolucao(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                     const QString &cfop);

// By the digits alone: an entry (1, 2) of a remittance or return kind, an exit (5, 6) of a remittance or
// return kind, an exit of a transfer kind.
bool CFOPEntradaRemessaRetorno(const QString &cfop);
bool CFOPSaidaRemessaRetorno(const QString &cfop);
bool CFOPSaidaTransferencia(const QString &cfop);

// Transport-service CFOPs (digits 2 to 4 from 351 to 356, or 932).
bool CFOPTransporte(const QString &cfop);
// Tax-substitution CFOPs (first digit 1, 2, 5 or 6; digits 2 to 4 from 401 to 415).
bool CFOPSubstituicaoTributaria(const QString &cfop);

// Moves one item's stock through BaixaEstoquePorCFOP and answers whether the movement was accepted.
// Without `transacao` the movement runs in a transaction of its own (committed when accepted); with one it
// runs there and the caller commits. A null connection means ConexaoPrincipal. `permiteEstoqueNegativo`:
// the setting when the caller read it already (once per document); `falha`: why it was not accepted.
bool MovimentaEstoqueItem(int idIdentificador, const QString &cfop, const QString &modulo,
                          const QString &modelo, platform::db::Connection *conexao, const QString &tipoBaixa,
                          int idItem, platform::Currency quantidade,
                          platform::db::Transaction *transacao = nullptr,
                          std::optional<bool> permiteEstoqueNegativo = std::nullopt,
                          TFalhaBaixaEstoque *falha = nullptr);

// An item of a document whose stock was refused because it would end below zero.
struct TEstoqueRecusado
{
    int idIdentificador = 0;
    int idItem = 0;
    platform::Currency saldo; // the stock of the product the document found, before its own items moved it
};

// Moves the stock of every stock item of a sale invoice (`modulo` "NFVENDA" or "NFCOMPRA" says which item
// table gets the write-off kind stamped). With `negativa` each quantity is passed negated (taking stock
// out); with `usaTipoItens` each item's own EST_BX decides, else the CFOP does. An invoice converted from
// managerial coupons moves only with `usaTipoItens`; an invoice whose first item is a CFOP 5949 shipment
// with the benefit tied to an NFC-e receivable moves nothing. Items of a return are converted into the
// stock unit. An invoice without stock items moves the items of the purchase invoice that mirrors it.
//
// Every item moves in one transaction: `transacao` when given (the caller commits it together with the
// document; nothing is committed here), else one of its own, committed at the end. A refused item does
// not stop the others, is left unmoved and unstamped, and is answered: the items whose stock would have
// ended below zero (negative stock not allowed), so that a document save can refuse the whole document.
// `permiteEstoqueNegativo` overrides the setting (a document the authority already accepted moves its
// stock whatever it says). A database error reading the invoice reaches the caller; one writing an item's
// stock (which BaixaEstoquePorCFOP undoes and answers like a refusal) reaches it only with `reportaFalhas`,
// raised as the database's DbError once that item is undone, so the caller can roll the whole call back.
// The items keyed in `itensSemEstoque` (ID_NFVITEM) are left unmoved and unstamped: lines whose stock was
// already taken by the document they came from (a fiscal coupon).
std::vector<TEstoqueRecusado>
MovimentaEstoqueNFVenda(int idNFVenda, bool negativa, bool usaTipoItens, const QString &modulo,
                        platform::db::Connection *conexao = nullptr,
                        platform::db::Transaction *transacao = nullptr, bool reportaFalhas = false,
                        std::optional<bool> permiteEstoqueNegativo = std::nullopt,
                        const std::set<int> &itensSemEstoque = {});

// The lines (ID_NFVITEM) of a sale invoice that came from fiscal coupons: the save keeps a coupon's line as
// one that moves no stock (EST_BX "N") on an invoice linked to its coupons (TB_CUPOM_NFVENDA), because the
// coupon took that stock at the till. Read in `transacao`.
std::set<int> LinhasDeCupomNFVenda(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                   int idNFVenda);

// When the sale invoice was converted from managerial coupons, moves its items' stock by their own kinds
// (not negated, module "NFVENDA", on the connection of `transacao`, else the main connection).
void TrataVendaConvertida(int idNFVenda, platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
