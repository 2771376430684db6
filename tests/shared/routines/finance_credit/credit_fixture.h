#pragma once

#include <QString>

#include "finance_fixture.h"

#include "platform/core/currency.h"

namespace tavil::test {

// The finance test database with the credit ledgers, the PIX keys and the sales emptied as well, and the
// accounts of the credit tests: 5 cash, 30 receivables, 22 sales cancelled, 76 customer advances, 28
// supplier advances, 75 payables; bank account 1 on chart entry 40.
class CreditTest : public FinanceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The customer's store-credit balance as the view gives it (may be negative; 0 without postings).
    static platform::Currency saldoCredito(int idCliente);
    // The balance of every chart entry (debits less credits, "plano <id>") and of every bank account (the
    // sum of its signed amounts, "banco <id>").
    static QMap<QString, platform::Currency> saldosContas();
};

} // namespace tavil::test
