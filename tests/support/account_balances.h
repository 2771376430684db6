#pragma once

// A snapshot of every money balance the postings move, for tests that compare "before" and "after" or
// check that the stored balances agree with the rows behind them:
//
//     const auto antes = tavil::test::FotografaSaldos(conexao);
//     ... postings ...
//     const auto depois = tavil::test::FotografaSaldos(conexao);
//     EXPECT_EQ(depois.planos.at(5) - antes.planos.at(5), Currency(50));
//     EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();

#include <map>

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
    platform::Currency somaReal;           // the cleared ones plus the uncleared debits
};

struct SaldosContas
{
    std::map<int, platform::Currency> planos;   // chart account -> debits minus credits of TB_MOVDIARIO
    std::map<int, SaldoBancario> bancos;        // bank account -> stored balances and the sums behind them
    std::map<int, platform::Currency> clientes; // V_CRED_CLI
    std::map<int, platform::Currency> fornecedores; // V_CRED_FORNEC
    std::map<int, platform::Currency> receber;      // customer -> open receivables (amount less received)
    std::map<int, platform::Currency> cheques;      // cheque state -> the cheques' value in it

    // A chart account's balance; 0 when it has no movement.
    platform::Currency plano(int conta) const;

    // The accounts whose stored balances differ from the sums of their movements, one line each.
    QStringList divergencias() const;
    bool bancosConferem() const { return divergencias().isEmpty(); }
};

SaldosContas FotografaSaldos(platform::db::Connection &conexao);

// Every balance that moved from `antes` to `depois` (chart accounts, bank movements, customers' and
// suppliers' credit, open receivables, cheques by state), one line each: empty when all are as before.
QStringList DiferencasSaldos(const SaldosContas &antes, const SaldosContas &depois);

// The chart accounts whose balance moved from `antes` to `depois`, with how much (depois - antes).
std::map<int, platform::Currency> DiferencasPlanos(const SaldosContas &antes, const SaldosContas &depois);

} // namespace tavil::test
