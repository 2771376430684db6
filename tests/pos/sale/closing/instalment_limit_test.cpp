/*
 * Checks whether a purchase in instalments fits a customer's credit limit.
 * VerificaLimiteParcelamento takes the customer, the form of payment, the amount, the
 * several-companies switch and the debts held elsewhere; it reads the limit and the open
 * receivables from the database and answers with a result, the figures and a message. The fixture
 * rebuilds the same two customers and one debt before each test, so the expected sums can be
 * worked out by hand.
 */
#include "closing_fixture.h"

#include "pos/sale/closing/instalment_limit.h"
#include "support/test_database.h"

namespace fechamento_teste {
namespace {

// Customer 801 with a limit of 500,00 and 450,00 open; customer 802 without a limit.
class LimiteParcelamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_CTAREC_BAIXA_MOVTO"), QStringLiteral("TB_CTAREC_MOVTO"),
             QStringLiteral("TB_CTAREC_BAIXA"), QStringLiteral("TB_NFV_CTAREC"), QStringLiteral("TB_CRED_CLI"),
             QStringLiteral("TB_CONTA_RECEBER")});
        // Deleted after the receivables are emptied, so that no debt still names these customers.
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (801, 802)"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (801, 'ANA', 500)"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (802, 'BIA', 0)"));
        // Dates relative to today keep the debt open and not yet due on whatever day the tests
        // run.
        executa(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_EMISSAO, "
                               "DT_VENCTO) values (9801, 801, 450, current_date, current_date + 30)"));
    }
};

TEST_F(LimiteParcelamento, APurchaseAboveWhatIsLeftIsRefusedWithTheFigures)
{
    const TLimiteParcelamento r =
        VerificaLimiteParcelamento(conexao(), 801, QStringLiteral("3"), C(100), false, Currency());
    EXPECT_EQ(r.resultado, TLimiteParcelamento::Ultrapassado);
    // 500 less 450 owed less this purchase of 100 gives -50, and the message shows the amount with
    // its sign.
    EXPECT_EQ(r.mensagem,
              QStringLiteral("O limite de crédito desse cliente foi ultrapassado.\r\rLimite de crédito:          "
                             "(-)  R$ 500,00\rTotal de pendências:    (+) R$ 450,00\rValor dessa compra:     (+) "
                             "R$ 100,00\r                                       --------------\rValor "
                             "ultrapassado:          R$ -50,00\r\rAltere o limite de crédito no sistema de "
                             "retaguarda ou selecione outro cliente para essa operação."));
}

TEST_F(LimiteParcelamento, WhatIsReleasedAndTheOtherCompaniesForm)
{
    const struct
    {
        int cliente;
        const char *forma;
        double valor;
        bool multi;
        // Added to the debts found in the database: 500 - 450 - 20 - 40 = -10, so a purchase of 40
        // that would fit by itself is refused.
        double externas;
        TLimiteParcelamento::Resultado esperado;
    } casos[] = {
        {801, "3", 50, false, 0, TLimiteParcelamento::Liberado},             // exactly what is left
        {801, "3", 40, false, 20, TLimiteParcelamento::Ultrapassado},        // the other companies' debts count
        {801, "3", 100, true, 0, TLimiteParcelamento::AbreLimiteEmpresas},   // MULTI_EMPRESA_LIMITE "S"
        {801, "Pagamento Instantâneo (PIX)", 900, false, 0, TLimiteParcelamento::Liberado},
        {801, "Crédito Loja", 900, false, 0, TLimiteParcelamento::Liberado},
        {801, "4", 900, false, 0, TLimiteParcelamento::Liberado},
        {802, "3", 900, false, 0, TLimiteParcelamento::Liberado},            // no limit registered
        {0, "3", 900, false, 0, TLimiteParcelamento::Liberado},              // no customer
    };
    for (const auto &c : casos) {
        // Names the failing case by customer, form and amount, since all of them share the same
        // two expectations.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.cliente).arg(QString::fromUtf8(c.forma)).arg(c.valor).toStdString());
        const TLimiteParcelamento r = VerificaLimiteParcelamento(conexao(), c.cliente, QString::fromUtf8(c.forma),
                                                                 C(c.valor), c.multi, C(c.externas));
        EXPECT_EQ(r.resultado, c.esperado);
        // A text comes with the refusal alone; opening the companies' form carries none.
        EXPECT_EQ(r.mensagem.isEmpty(), c.esperado != TLimiteParcelamento::Ultrapassado);
    }
}

TEST_F(LimiteParcelamento, DebtsAlreadyAboveTheLimitAreShownAsOwed)
{
    // Raises the debts to 600, already 100 above the limit before the purchase.
    executa(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_EMISSAO, "
                           "DT_VENCTO) values (9802, 801, 150, current_date, current_date + 30)"));
    const TLimiteParcelamento r =
        VerificaLimiteParcelamento(conexao(), 801, QStringLiteral("3"), C(10), false, Currency());
    // The debts are reported in full, not cut at the limit of 500, and the purchase is added to
    // the excess: 500 - 600 - 10 = -110.
    EXPECT_EQ(r.pendencias, C(600));
    EXPECT_EQ(r.ultrapassado, C(-110));
}

} // namespace
} // namespace fechamento_teste
