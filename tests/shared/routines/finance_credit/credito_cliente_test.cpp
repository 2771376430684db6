/*
 * Exercises the store-credit ledger through TCredCliGravacao, which both writes postings and reads
 * the customer's balance. A posting normally joins the transaction handed to it and lasts only if
 * the caller commits, while NovaTransacao makes it commit alone. Reads need just a connection. The
 * later tests make inserts fail on purpose and check that nothing is left behind, including for a
 * whole customer advance.
 */
#include "shared/routines/finance/credito_cliente.h"

#include "credit_fixture.h"

#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::db::Transaction;
using tavil::test::CreditTest;
using tavil::test::reais;

namespace {

class CreditoCliente : public CreditTest
{
protected:
    // One posting of customer 1 written in a transaction of the test, committed.
    static int posta(const char *credito, const char *debito, int idCtarec = 0, int idNfvenda = 0,
                     int idTroco = 0)
    {
        // The posting joins this transaction, so other readers see it only after the commit below.
        // Amounts are in Brazilian notation, as in "1.300,00".
        Transaction t(conexao());
        TCredCliGravacao g;
        g.transacao = &t;
        g.id_cliente = 1;
        g.vlr_credito = reais(credito);
        g.vlr_debito = reais(debito);
        g.obs = QStringLiteral("teste");
        g.id_ctarec = idCtarec;
        g.id_nfvenda = idNfvenda;
        g.id_nfvenda_troco = idTroco;
        const int id = g.GravaDadosCredCli();
        t.commit();
        return id;
    }
};

TEST_F(CreditoCliente, NewPostingTakesAGeneratorKeyAndASecondCallRewritesThatRow)
{
    Transaction t(conexao());
    TCredCliGravacao g;
    g.transacao = &t;
    g.id_cliente = 1;
    g.vlr_credito = reais("10,00");
    g.obs = QStringLiteral("Troco");
    const int primeiro = g.GravaDadosCredCli();
    EXPECT_GT(primeiro, 0);
    // The save keeps the new key in the object, and that key makes the next call rewrite the row.
    // To write a second posting, use a new object.
    EXPECT_EQ(g.id_cred_cli, primeiro);
    g.vlr_credito = reais("12,50");
    EXPECT_EQ(g.GravaDadosCredCli(), primeiro);
    t.commit();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CRED_CLI")), 1);
    EXPECT_EQ(valor(QStringLiteral("select VLR_CREDITO from TB_CRED_CLI")), QStringLiteral("12.5"));
    // The test never sets a date, so a filled DATA shows that the save supplies it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CRED_CLI where DATA is not null")),
              QStringLiteral("1"));
}

TEST_F(CreditoCliente, ZeroLinksAreStoredAsTheColumnsExpect)
{
    struct Caso
    {
        int ctarec, nfvenda, troco;
        const char *esperado; // ID_CTAREC|ID_NFVENDA_DEVOL|ID_NFVENDA_TROCO
    };
    // A zero link becomes null for the receivable and for the change, but stays 0 for the return.
    // Each of the last three cases sets one link, which would expose values written to the wrong
    // column.
    const Caso casos[] = {
        {0, 0, 0, "<null>|0|<null>"},
        {7, 0, 0, "7|0|<null>"},
        {0, 8, 0, "<null>|8|<null>"},
        {0, 0, 9, "<null>|0|9"},
    };
    for (const Caso &c : casos) {
        const int id = posta("1,00", "0", c.ctarec, c.nfvenda, c.troco);
        const auto coluna = [id](const char *nome) {
            return valor(QStringLiteral("select %1 from TB_CRED_CLI where ID_CRED_CLI = %2")
                             .arg(QLatin1String(nome))
                             .arg(id));
        };
        EXPECT_EQ(coluna("ID_CTAREC") + QLatin1Char('|') + coluna("ID_NFVENDA_DEVOL") + QLatin1Char('|') +
                      coluna("ID_NFVENDA_TROCO"),
                  QString::fromLatin1(c.esperado));
    }
}

TEST_F(CreditoCliente, BalanceReadsZeroWhenNotAboveZero)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> lancamentos;
        const char *saldo;
        const char *texto;
    };
    // The negative case sums to 10 - 25 = -15 and must read as zero, unlike saldoCredito, which
    // returns the view's figure as it is. The positive one is 1300.00 - 65.50 = 1234.50, also
    // checked as formatted text.
    const Caso casos[] = {
        {"sem lançamentos", {}, "0", "0,00"},
        {"negativo", {{"10,00", "0"}, {"0", "25,00"}}, "0", "0,00"},
        {"zerado", {{"10,00", "0"}, {"0", "10,00"}}, "0", "0,00"},
        {"positivo", {{"1.300,00", "0"}, {"0", "65,50"}}, "1.234,50", "1.234,50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an emptied ledger, as all of them post to customer 1 and would
        // otherwise add up. The hook and the connection are renewed by the same pair of calls.
        TearDown();
        SetUp();
        for (const auto &[credito, debito] : c.lancamentos)
            posta(credito, debito);
        TCredCliGravacao leitura;
        leitura.conection = &conexao();
        leitura.id_cliente = 1;
        EXPECT_EQ(leitura.GetSaldoClienteCurr(), reais(c.saldo));
        EXPECT_EQ(leitura.GetSaldoCliente(), QString::fromUtf8(c.texto));
    }
}

TEST_F(CreditoCliente, AFailingReadSaysSo)
{
    // A separate connection is closed to force the error, so the one shared by the fixture stays
    // usable.
    auto fechada = tavil::test::TestDatabase::instance().connect();
    fechada->close();
    TCredCliGravacao leitura;
    leitura.conection = fechada.get();
    leitura.id_cliente = 1;
    try {
        leitura.GetSaldoCliente();
        // FAIL records the failure and returns from the test, so the catch below does not hide a
        // read that wrongly succeeds.
        FAIL() << "a leitura deveria falhar";
    } catch (const ECredito &erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Não foi possível consultar o crédito do cliente."));
    }
}

TEST_F(CreditoCliente, AWriteWithoutATransactionIsRefused)
{
    TCredCliGravacao g;
    // A connection is enough for reading but not for writing: without a transaction or
    // NovaTransacao the save throws before any row is written.
    g.conection = &conexao();
    g.id_cliente = 1;
    g.vlr_credito = reais("5,00");
    EXPECT_THROW(g.GravaDadosCredCli(), ECredito);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CRED_CLI")), 0);
}

TEST_F(CreditoCliente, OwnTransactionIsCommittedWhateverTheCallerDoes)
{
    {
        Transaction chamador(conexao());
        TCredCliGravacao g;
        g.NovaTransacao = true;
        g.transacao = &chamador; // ignored: the posting goes alone
        g.conection = &conexao();
        g.id_cliente = 1;
        g.vlr_credito = reais("5,00");
        g.GravaDadosCredCli();
        // Undoing the caller's transaction must not touch the posting. Had the save used it, the
        // balance below would be 0 instead of 5.
        chamador.rollback();
    }
    EXPECT_EQ(saldoCredito(1), reais("5,00"));
}

TEST_F(CreditoCliente, OwnTransactionLeavesNothingWhenTheWriteFails)
{
    // The insert is refused only for credits above 100, which the 500 below exceeds.
    falhaAoInserir(QStringLiteral("TB_CRED_CLI"), QStringLiteral("NEW.VLR_CREDITO > 100"));
    TCredCliGravacao g;
    g.NovaTransacao = true;
    g.conection = &conexao();
    g.id_cliente = 1;
    g.vlr_credito = reais("500,00");
    // An EXPECT lets the test go on after a failure, so the next line still lifts the forced
    // error.
    EXPECT_ANY_THROW(g.GravaDadosCredCli());
    deixaDeFalhar(QStringLiteral("TB_CRED_CLI"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CRED_CLI")), 0);
}

// A customer's advance whose cash movement or receivable is refused leaves nothing, and says why once the
// transaction is rolled back.
TEST_F(CreditoCliente, ARefusedAdvanceSaysWhyOnceRolledBack)
{
    struct Caso
    {
        const char *tabela;
        const char *condicao;
        const char *mensagem;
    };
    // The first condition hits only the advance's own cash movement, by the start of its history
    // text, and lets other movements through. The second refuses every receivable. Each case has
    // its own message, so the text tells which step failed.
    const Caso casos[] = {
        {"TB_MOVDIARIO", "NEW.HISTORICO starting with 'Rec. Adiantamento'",
         "Não foi possível gravar o crédito do cliente."},
        {"TB_CONTA_RECEBER", "1 = 1", "Erro na gravação da tabela de contas a receber."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        hook->clear();
        AdiantamentoCliente a;
        a.idCliente = 1;
        a.cliente = QStringLiteral("CLIENTE");
        a.idConta = 0;
        a.valor = reais("150,00");
        a.obs = QStringLiteral("Adiantamento do pedido 78");
        falhaAoInserir(QLatin1String(c.tabela), QLatin1String(c.condicao));
        // The failure comes back as key 0 and not as an exception, which is how a caller tells it
        // from a saved advance.
        EXPECT_EQ(GravaAdiantamentoCliente(conexao(), a), 0);
        deixaDeFalhar(QLatin1String(c.tabela));
        // All four tables an advance writes to are checked, since rows inserted before the refused
        // one must vanish with it.
        for (const char *tabela : {"TB_CONTA_RECEBER", "TB_CTAREC_BAIXA", "TB_MOVDIARIO", "TB_CRED_CLI"})
            EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0)
                << tabela;
        // Expects no write transaction open when the message appears, so no locks are held while
        // the user reads it.
        EXPECT_EQ(hook->writeTransactionsAt(QString::fromUtf8(c.mensagem)), 0)
            << hook->texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
