/*
 * Checks supplier credits by calling the finance routines and then reading the tables back with
 * SQL. An advance is one operation with several results: a credit row, a payable, its settlement
 * and a cash or bank movement, which must agree with each other or be absent together. A reversal
 * starts from the id the advance returned and posts a debit, guarded by a confirmation and a
 * password. Questions and messages pass through the fixture's hook, so a test queues its answers
 * before the call and compares the texts after it.
 */
#include "shared/routines/finance/credito_fornecedor.h"

#include "credit_fixture.h"

#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente.h"

using namespace tavil::shared;
using tavil::platform::AnswerNo;
using tavil::platform::AnswerYes;
using tavil::platform::Currency;
using tavil::platform::db::Transaction;
using tavil::test::CreditTest;
using tavil::test::reais;

namespace {

class CreditoFornecedor : public CreditTest
{
protected:
    void SetUp() override
    {
        CreditTest::SetUp();
        fornecedor(1);
        exec(QStringLiteral(
            "update TB_FORNECEDOR set NOME = 'Distribuidora de Materiais de Construção Boa Vista "
            "Ltda' where ID_FORNEC = 1"));
    }
    // A conta of 0 means no bank account, so the advance is paid from the cash; a pre of 0 means
    // no preset amount, so valor serves for the payable and the credit alike.
    static AdiantamentoFornecedor adiantamento(const char *valor, int conta = 0, const char *pre = "0")
    {
        AdiantamentoFornecedor a;
        a.idFornecedor = 1;
        // Same text as the row written in SetUp. Its 55 characters follow 45 others in the cash
        // history, giving 100, so the cut to 60 is really reached.
        a.fornecedor = QStringLiteral("Distribuidora de Materiais de Construção Boa Vista Ltda");
        a.idConta = conta;
        a.valor = reais(valor);
        a.valorPre = reais(pre);
        a.obs = QStringLiteral("Adiantamento do pedido 77");
        return a;
    }
    static Currency saldo() { return TCredFornecGravacao::SaldoFornec(1, conexao()); }
    // A debit posting without payable.
    static int debita(const char *valor)
    {
        // The writer borrows the transaction through a pointer, so t is declared before d and
        // outlives it. The posting is not committed until the commit below.
        Transaction t(conexao());
        TCredFornecGravacao d;
        d.transacao = &t;
        d.id_fornec = 1;
        d.vlr_debito = reais(valor);
        d.obs = QStringLiteral("Compra");
        const int id = d.GravaDadosCredFornec();
        t.commit();
        return id;
    }
    // The reversal takes its password check as a callback. This one agrees at once, which leaves
    // the result to the other checks and the queued answer.
    static bool senhaAceita() { return true; }
};

TEST_F(CreditoFornecedor, TheWriterNeedsATransactionAndKeepsItsKey)
{
    // transacao stays unset here, and the writer must throw instead of posting without a
    // transaction.
    TCredFornecGravacao sem;
    sem.id_fornec = 1;
    sem.vlr_credito = reais("5");
    EXPECT_THROW(sem.GravaDadosCredFornec(), ECredito);

    Transaction t(conexao());
    TCredFornecGravacao g;
    g.transacao = &t;
    g.id_fornec = 1;
    g.vlr_credito = reais("5");
    const int id = g.GravaDadosCredFornec();
    // After the first call the object holds the key of its row, so the second call updates that
    // row. A second insert would return another id and make the balance 12,00 instead of 7,00.
    g.vlr_credito = reais("7");
    EXPECT_EQ(g.GravaDadosCredFornec(), id);
    t.commit();
    // The coalesce is needed because concatenating a null would turn the whole text into null.
    EXPECT_EQ(
        valor(QStringLiteral("select VLR_CREDITO || '|' || coalesce(ID_CTAPAG, 'null') from TB_CRED_FORNEC")),
        QStringLiteral("7.0000|null"));
    EXPECT_EQ(TCredFornecGravacao::GetSaldoFornec(1, conexao()), QStringLiteral("7,00"));
    // A debit of 10 against a credit of 7 leaves -3, which the balance text gives as 0,00.
    debita("10");
    EXPECT_EQ(TCredFornecGravacao::GetSaldoFornec(1, conexao()), QStringLiteral("0,00"));
}

TEST_F(CreditoFornecedor, AnAdvanceNeedsAnAmountAndAnObservation)
{
    AdiantamentoFornecedor a = adiantamento("0");
    EXPECT_EQ(ValidaAdiantamentoFornecedor(a), QStringLiteral("Informe um valor de crédito."));
    a = adiantamento("10");
    // An observation made of spaces alone counts as missing.
    a.obs = QStringLiteral("   ");
    EXPECT_EQ(ValidaAdiantamentoFornecedor(a),
              QStringLiteral("Informe uma observação para o lançamento do crédito."));
    EXPECT_EQ(ValidaAdiantamentoFornecedor(adiantamento("10")), QString());
}

TEST_F(CreditoFornecedor, AnAdvanceWithoutBankAccountIsPaidFromTheCash)
{
    const int credito = GravaAdiantamentoFornecedor(conexao(), adiantamento("150"));
    ASSERT_GT(credito, 0);
    // The credit id is padded to nine digits here but to six in the document: credit 12 gives
    // "000000012/0/AC" and "C000012-01".
    const QString numero =
        QString::number(credito).rightJustified(9, QLatin1Char('0')) + QStringLiteral("/0/AC");
    EXPECT_EQ(saldo(), reais("150"));
    EXPECT_EQ(valor(QStringLiteral("select DOCUMENTO || '|' || HISTORICO || '|' || VLR_CTAPAG || '|' || "
                                   "ID_CTAPLA_ORIGEM || '|' || ID_PORTADOR from TB_CONTA_PAGAR")),
              QStringLiteral("C%1-01|Ref. Crédito adiantamento %2|150.0000|28|1")
                  .arg(credito, 6, 10, QLatin1Char('0'))
                  .arg(numero));
    EXPECT_EQ(
        valor(QStringLiteral("select TIP_PAGTO || '|' || VLR_PAGO || '|' || ID_CTAPLA from TB_CTAPAG_BAIXA")),
        QStringLiteral("T|150.0000|5"));
    const QString historico =
        valor(QStringLiteral("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 5 and "
                             "TIP_MOVTO = 'C'"));
    // The prefix, the number and the dash take 45 characters, so the first 15 of the supplier's
    // name survive: "Distribuidora d".
    EXPECT_EQ(historico, (QStringLiteral("Pagto Adiantamento de crédito ") + numero +
                          QStringLiteral("-Distribuidora de Materiais de Construção Boa Vista Ltda"))
                             .left(60));
    EXPECT_LE(historico.size(), 60);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    // The credit carries the key of its payable, unlike a row posted directly through the writer,
    // where it stays null.
    EXPECT_EQ(valor(QStringLiteral("select ID_CTAPAG from TB_CRED_FORNEC")),
              valor(QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR")));
}

TEST_F(CreditoFornecedor, AnAdvanceFromABankAccountLeavesTheBank)
{
    ASSERT_GT(GravaAdiantamentoFornecedor(conexao(), adiantamento("80", 1)), 0);
    // Money leaving the bank is stored as a negative value with type D, while the matching daily
    // movement below is a positive C on chart entry 40.
    EXPECT_EQ(valor(QStringLiteral(
                  "select VALOR || '|' || TIP_MOVTO || '|' || TIPO_LACTO || '|' || ID_CTA_DEST from "
                  "TB_BANCO_CTA_MOVTO")),
              QStringLiteral("-80.0000|D|P|28"));
    EXPECT_EQ(valor(QStringLiteral("select TIP_MOVTO || VLR_MOVTO from TB_MOVDIARIO where ID_CTAPLA = 40 and "
                                   "HISTORICO starting with 'Pagto Adiantamento'")),
              QStringLiteral("C80.0000"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5")), 0);
    EXPECT_EQ(valor(QStringLiteral("select ID_CONTA from TB_CONTA_PAGAR")), QStringLiteral("1"));
}

TEST_F(CreditoFornecedor, APresetAmountGoesToThePayableTheTypedOneToTheCredit)
{
    ASSERT_GT(GravaAdiantamentoFornecedor(conexao(), adiantamento("90", 0, "100")), 0);
    // Read alone, the amount arrives as "100"; concatenated inside SQL it keeps four decimals, as
    // in "150.0000" above. The expected text has to follow the form of the query.
    EXPECT_EQ(valor(QStringLiteral("select VLR_CTAPAG from TB_CONTA_PAGAR")), QStringLiteral("100"));
    EXPECT_EQ(valor(QStringLiteral("select VLR_PAGO from TB_CTAPAG_BAIXA")), QStringLiteral("100"));
    EXPECT_EQ(saldo(), reais("90"));
}

// A refused cash movement or payable leaves nothing, and says why once the transaction is rolled back.
TEST_F(CreditoFornecedor, ARefusedPaymentLeavesNothing)
{
    struct Caso
    {
        const char *tabela;
        const char *condicao;
        const char *mensagem;
    };
    // The first condition refuses just the payment's movement, by its history; the second refuses
    // any insert into the payables.
    const Caso casos[] = {
        {"TB_MOVDIARIO", "NEW.HISTORICO starting with 'Pagto Adiantamento'",
         "Não foi possível gravar o crédito com o fornecedor."},
        {"TB_CONTA_PAGAR", "1 = 1", "Erro na gravação da tabela de contas a pagar."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        hook->clear();
        falhaAoInserir(QLatin1String(c.tabela), QLatin1String(c.condicao));
        EXPECT_EQ(GravaAdiantamentoFornecedor(conexao(), adiantamento("150")), 0);
        // The refusal is lifted before the next case, which has to fail at its own table and give
        // its own message.
        deixaDeFalhar(QLatin1String(c.tabela));
        for (const char *tabela : {"TB_CONTA_PAGAR", "TB_CTAPAG_BAIXA", "TB_MOVDIARIO", "TB_CRED_FORNEC"})
            EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0)
                << tabela;
        // Looks at the moment the message was shown: no write transaction may still be open then,
        // so the user's pause holds no locks.
        EXPECT_EQ(hook->writeTransactionsAt(QString::fromUtf8(c.mensagem)), 0)
            << hook->texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CreditoFornecedor, ReversalRefusals)
{
    const int credito = GravaAdiantamentoFornecedor(conexao(), adiantamento("100"));
    const int debito = debita("30");
    struct Caso
    {
        const char *nome;
        int id;
        const char *mensagem;
    };
    // The credit of 100 less the debit of 30 leaves 70, too little to take 100 back. The unknown
    // id gets the same message as the debit.
    const Caso casos[] = {
        {"débito", debito, "É permitido estornar apenas Créditos cadastrados manualmente!"},
        {"inexistente", 999, "É permitido estornar apenas Créditos cadastrados manualmente!"},
        {"maior que o saldo", credito, "O valor a ser estornado é maior do que o saldo disponível!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        hook->clear();
        EXPECT_FALSE(EstornaCreditoFornecedor(conexao(), c.id, senhaAceita));
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // Without the debit the balance is 100 again, so the same credit can now be reversed.
    exec(QStringLiteral("delete from TB_CRED_FORNEC where ID_CRED_FORNEC = %1").arg(debito));
    hook->clear();
    hook->answers = {AnswerYes};
    ASSERT_TRUE(EstornaCreditoFornecedor(conexao(), credito, senhaAceita))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Tem certeza que deseja estornar o crédito \"Adiantamento do pedido 77\"?")});
    EXPECT_EQ(saldo(), Currency());
    // The reversal adds a debit of 100 and keeps the original credit row.
    EXPECT_EQ(valor(QStringLiteral("select OBS from TB_CRED_FORNEC where VLR_DEBITO = 100")),
              QStringLiteral("Estorno de crédito \"Adiantamento do pedido 77\""));
    hook->clear();
    // The balance is now 0, also less than 100, yet the message is the one for a repeated
    // reversal: that check comes before the balance check.
    EXPECT_FALSE(EstornaCreditoFornecedor(conexao(), credito, senhaAceita));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Crédito já estornado!")});
}

TEST_F(CreditoFornecedor, ANoOrARefusedPasswordWritesNothing)
{
    const int credito = GravaAdiantamentoFornecedor(conexao(), adiantamento("100"));
    const int movimentos = contagem(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    hook->answers = {AnswerNo};
    int senhas = 0;
    // The comma expression counts the call and then returns the answer. After a No the password
    // must not be asked for at all, so the count stays 0.
    EXPECT_FALSE(EstornaCreditoFornecedor(conexao(), credito, [&] { return ++senhas, true; }));
    EXPECT_EQ(senhas, 0);
    hook->answers = {AnswerYes};
    EXPECT_FALSE(EstornaCreditoFornecedor(conexao(), credito, [&] { return ++senhas, false; }));
    EXPECT_EQ(senhas, 1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CRED_FORNEC")), 1);
    // Joins the types of all settlements; a lone "T" shows that the refused reversal neither added
    // nor changed one.
    EXPECT_EQ(valor(QStringLiteral("select list(TIP_PAGTO) from TB_CTAPAG_BAIXA")), QStringLiteral("T"));
    EXPECT_EQ(saldo(), reais("100"));
}

} // namespace
