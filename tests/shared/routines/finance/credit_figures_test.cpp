/*
 * Checks a customer's credit figures against receivables and payments written to the test
 * database. Each test registers customers and titles through the fixture, then calls the routines,
 * which read the rows back by customer key. Unknown customers must come out as zero, and a
 * database failure must also give zero but leave an error report instead of a message to the user.
 */
#include "shared/routines/finance/credit_figures.h"

#include "finance_fixture.h"

#include "shared/routines/hooks/routine_hooks.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

class CreditFigures : public FinanceTest
{
protected:
    // A receivable due on `vencimento`, paid on `pagamento` (none when empty).
    static void titulo(int id, int cliente, const char *valor, const char *vencimento, const char *pagamento)
    {
        // The texts go into the statement as they are, so amounts need a decimal point and dates
        // the year-month-day form.
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_VENCTO) values "
                 "(%1, %2, %3, '%4')")
                 .arg(id)
                 .arg(cliente)
                 .arg(QLatin1String(valor), QLatin1String(vencimento)));
        // The payment takes the receivable's own key and its full amount, so a title made here is
        // either wholly open or wholly paid, with at most one payment.
        if (*pagamento)
            exec(QStringLiteral(
                     "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (%1, "
                     "%1, '%2', %3)")
                     .arg(id)
                     .arg(QLatin1String(pagamento), QLatin1String(valor)));
    }
};

TEST_F(CreditFigures, FiguresOfACustomer)
{
    cliente(1, QStringLiteral("1000"));
    titulo(1, 1, "300", "2024-01-10", "");          // open
    titulo(2, 1, "900", "2024-02-10", "");          // open
    titulo(3, 1, "50", "2024-01-10", "2024-01-20"); // 10 days late
    titulo(4, 1, "50", "2024-01-10", "2024-01-14"); // 4 days late
    titulo(5, 1, "50", "2024-01-10", "2024-01-08"); // early
    titulo(6, 1, "50", "2024-01-10", "2024-01-10"); // on the day
    cliente(2, QStringLiteral("500"));
    // Paid in full on its due date: it neither reduces customer 2's limit nor counts as late.
    titulo(7, 2, "100", "2024-01-10", "2024-01-10");

    EXPECT_EQ(LimiteCreditoAtual(1), reais("-200")); // 1000 - 300 - 900, negative as it comes
    EXPECT_EQ(LimiteDisponivelCliente(1), reais("-200"));
    EXPECT_EQ(LimiteCadastradoCliente(1), reais("1000"));
    EXPECT_EQ(MediaAtrasoPagamentos(1), reais("7")); // (10 + 4) / 2
    // The two averages differ in their divisor: the one above counts just the late payments, this
    // one all four. The title paid two days early enters as 0, not -2, which would have given 12 /
    // 4 = 3.
    EXPECT_EQ(MediaAtrasoCliente(1), reais("3,5"));  // (10 + 4 + 0 + 0) / 4
    EXPECT_TRUE(ClienteEmAberto(1));

    EXPECT_EQ(LimiteCreditoAtual(2), reais("500"));
    // With no late payment there is nothing to divide by, and the average is zero.
    EXPECT_EQ(MediaAtrasoPagamentos(2), Currency());
    EXPECT_FALSE(ClienteEmAberto(2));
}

TEST_F(CreditFigures, NoRowsGiveZero)
{
    EXPECT_EQ(LimiteCreditoAtual(99), Currency());
    EXPECT_EQ(LimiteDisponivelCliente(99), Currency());
    EXPECT_EQ(LimiteCadastradoCliente(99), Currency());
    EXPECT_EQ(MediaAtrasoPagamentos(99), Currency());
    EXPECT_EQ(MediaAtrasoCliente(99), Currency());
    EXPECT_FALSE(ClienteEmAberto(99));
}

TEST_F(CreditFigures, FailingProcedureGivesZeroAndIsReported)
{
    // The limit less a huge negative open amount leaves the numeric range inside the procedure.
    cliente(1, QStringLiteral("900000000000000"));
    // Each amount fits by itself, but the subtraction gives 900000000000000 + 900000000000000,
    // twice as much.
    titulo(1, 1, "-900000000000000", "2024-01-10", "");
    QStringList relatorios;
    auto anterior =
        setEnvioRelatorioErro([&relatorios](const QString &texto, const QString &,
                                            tavil::platform::db::Connection *) { relatorios << texto; });
    const Currency limite = LimiteCreditoAtual(1);
    // The handler writes to a local list, so the previous one is put back before any assertion can
    // leave the test early.
    setEnvioRelatorioErro(anterior);
    EXPECT_EQ(limite, Currency());
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains(QStringLiteral("SP_VER_LIMITE")));
    // The caller sees a plain zero; the failure shows in the report alone.
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace
