#pragma once

// A snapshot of every balance the postings move, for tests that compare "before" and "after" or check that
// the stored balances agree with the rows behind them:
//
//     const auto antes = tavil::test::FotografaSaldos(conexao);
//     ... postings, then their undoing ...
//     const auto depois = tavil::test::FotografaSaldos(conexao);
//     EXPECT_EQ(tavil::test::TextoDiferencas(antes, depois), "");       // every balance where it was
//     EXPECT_EQ(depois.plano(5) - antes.plano(5), Currency(50));        // or one that moved by so much
//     EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();
//
// What it holds: every chart account (debits less credits of TB_MOVDIARIO), each bank account's stored
// balances (SD_TALAO, SD_BANCO, SD_REAL) and the sums of its movements, the open receivables of each
// customer and the open payables of each supplier, each customer's store credit (TB_CRED_CLI) and cash-back
// (TB_CASHBACK_CLI), each supplier's credit, the stock of each product and of each lot, and the value of
// the post-dated cheques in each state.

#include <map>
#include <string>

#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::test {

struct SaldoBancario
{
    platform::Currency talao, banco, real; // as stored in TB_BANCO_CTA
    platform::Currency soma;               // every movement (signed VALOR)
    platform::Currency somaCompensada;     // the cleared ones
    platform::Currency somaReal;           // the cleared ones plus the uncleared debits that undo nothing
};

struct SaldosContas
{
    std::map<int, platform::Currency> planos;   // chart account -> debits minus credits of TB_MOVDIARIO
    std::map<int, SaldoBancario> bancos;        // bank account -> stored balances and the sums behind them
    std::map<int, platform::Currency> clientes; // customer -> store credit (V_CRED_CLI: TB_CRED_CLI)
    std::map<int, platform::Currency> fornecedores; // supplier -> credit (V_CRED_FORNEC)
    // customer -> open receivables: each receivable's amount less what its settlements took (VLR_RECEB),
    // renegotiated ones (replaced by their new receivables) left out
    std::map<int, platform::Currency> receber;
    // supplier -> open payables, the same way (VLR_PAGO)
    std::map<int, platform::Currency> pagar;
    std::map<int, platform::Currency> cashback; // customer -> cash-back credits less debits (no expiry)
    std::map<int, platform::Currency> estoque;  // product (ID_IDENTIFICADOR) -> TB_EST_PRODUTO.QTD_ATUAL
    std::map<int, platform::Currency> lotes;    // lot (ID_LOTE) -> TB_LOTE.QTD_ATUAL
    std::map<int, platform::Currency> cheques;  // cheque state -> the cheques' value in it

    // A chart account's balance; 0 when it has no movement.
    platform::Currency plano(int conta) const;

    // The accounts whose stored balances differ from the sums of their movements, one line each.
    QStringList divergencias() const;
    bool bancosConferem() const { return divergencias().isEmpty(); }
};

SaldosContas FotografaSaldos(platform::db::Connection &conexao);

// The snapshot without the banks' real balances (SD_REAL and the rows behind it), for comparing walks whose
// reversals left uncleared credits: the real balance counts an uncleared debit at once and an uncleared
// credit only once the bank clears it. Check bancosConferem() on the full snapshot.
SaldosContas SemSaldoReal(SaldosContas saldos);

// The chart accounts whose balance moved from `antes` to `depois`, with how much (depois - antes).
std::map<int, platform::Currency> DiferencasPlanos(const SaldosContas &antes, const SaldosContas &depois);

// Every balance that moved from `antes` to `depois`, one line each ("conta do plano 12: 0,00 -> 20,00
// (+20,00)", "banco 1 talão: ..."), in the order of the snapshot; empty when nothing moved. An amount
// absent on one side counts as 0.
QStringList DiferencasSaldos(const SaldosContas &antes, const SaldosContas &depois);
// The same lines joined by new lines, for EXPECT_EQ(TextoDiferencas(antes, depois), "").
std::string TextoDiferencas(const SaldosContas &antes, const SaldosContas &depois);

} // namespace tavil::test
