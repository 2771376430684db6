/*
 * Checks how average costs and composition costs are worked out and stored, and how payment form
 * descriptions become codes and short texts. The fixture empties the tables and inserts stock
 * items, identifiers and one composition, but no product row, so a test that needs a quantity and
 * an average calls estoque first. The cost routines write through the Transaction they are given;
 * produto and valor then read the row back, after the commit where a written value is expected.
 * MediaPonderadaCusto and the payment form functions take no transaction and are checked on their
 * results alone.
 */
#include "shared/routines/finance/average_cost.h"

#include "finance_fixture.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/payment_forms.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// Product identifier 1 (stock item 1) and the composition 7 of identifier 3 (stock item 3) made of 2 x
// identifier 1 and 0,5 x identifier 2 (stock item 2).
class AverageCost : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // Rows that name an identifier go before the identifiers, and those before the stock items
        // they name. Emptying first also lets a test call SetUp again in its own body.
        TestDatabase().emptyTables({"TB_EST_COMP_ITEM", "TB_NFC_ITEM", "TB_EST_PRODUTO",
                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_FUNC_AUDITORIA_SIS"});
        // The one number serves as key and as cost, so stock item 1 costs 1 and item 2 costs 2;
        // CompositionCost counts on these values.
        for (int i : {1, 2, 3}) {
            exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, PRC_CUSTO) values (%1, %1)").arg(i));
            exec(QStringLiteral(
                     "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                     .arg(i));
        }
        // The unit costs of the composition rows (4 and 3.333) differ from the stock costs (1 and
        // 2), so the total shows which source was read.
        exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM, "
                            "PRC_CUSTO_UNITARIO) values (7, 1, 2, 4)"));
        exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM, "
                            "PRC_CUSTO_UNITARIO) values (7, 2, 0.5, 3.333)"));
    }

    static tavil::test::TestDatabase &TestDatabase() { return tavil::test::TestDatabase::instance(); }

    // The texts go into the SQL as they are, so a decimal would need a point here, while reais
    // reads a comma as in "3,5".
    static void estoque(const char *quantidade, const char *medio)
    {
        exec(QStringLiteral(
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, PRC_MEDIO) values (1, %1, %2)")
                 .arg(QLatin1String(quantidade), QLatin1String(medio)));
    }
    // Quantity and average come back as one text with four decimals, so a rounding difference
    // shows too; without a product row the result is "<sem linha>".
    static QString produto()
    {
        return valor(QStringLiteral("select QTD_ATUAL || ' ' || PRC_MEDIO from TB_EST_PRODUTO where "
                                    "ID_IDENTIFICADOR = 1"));
    }
};

// The quantity before the exit weighs in the average: 10 at 5 with 4 going out and 10 added at 7
// gives (50 + 70) / 20 = 6, not 100 / 16. Only the exit changes the stored quantity (10 - 4 = 6);
// the added 10 is not put into it. A total of zero, as 5 - 5, stores cost 0, and so does a
// negative result: (-50 + 100) / -5 = -10.
TEST_F(AverageCost, WeightedAverage)
{
    struct Caso
    {
        const char *nome;
        const char *quantidade;
        const char *medio;
        const char *saida;
        const char *custo;
        const char *adicionada;
        QString esperado;
    };
    const Caso casos[] = {
        {"10 a 5 mais 10 a 7", "10", "5", "0", "7", "10", QStringLiteral("10.0000 6.0000")},
        {"sem estoque nem medio", "0", "0", "0", "3", "4", QStringLiteral("0.0000 3.0000")},
        {"nada adicionado sem estoque zera o custo", "0", "8", "0", "3", "0",
         QStringLiteral("0.0000 0.0000")},
        {"saida sem calculo zera o custo", "5", "8", "2", "3", "-5", QStringLiteral("3.0000 0.0000")},
        {"saida com calculo", "10", "5", "4", "7", "10", QStringLiteral("6.0000 6.0000")},
        {"terco", "2", "1", "0", "2", "1", QStringLiteral("2.0000 1.3333")},
        {"negativo vira zero", "-10", "5", "0", "20", "5", QStringLiteral("-10.0000 0.0000")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The product row of the previous case must be gone before estoque inserts the next one.
        SetUp();
        estoque(c.quantidade, c.medio);
        Transaction t(conexao());
        AtualizaEstoqueCustoMedio(t, 1, false, reais(c.saida), reais(c.custo), reais(c.adicionada));
        t.commit();
        EXPECT_EQ(produto(), c.esperado);
        TearDown();
    }
    // The loop ended with TearDown, so the fixture is set up again for the last check and for the
    // framework's own TearDown.
    SetUp();
    // No stock row: nothing to write.
    Transaction t(conexao());
    AtualizaEstoqueCustoMedio(t, 1, false, Currency(), reais("3"), reais("4"));
    EXPECT_EQ(produto(), QStringLiteral("<sem linha>"));
}

// With no stock, the average equals the incoming cost, which puts the value right at the limit:
// 1,000,000,000 is refused and 999,999,999 is stored. The refusal leaves an audit row written
// outside the caller's transaction and shows the user no message.
TEST_F(AverageCost, AnAverageOverTheCeilingIsAuditedNotStored)
{
    estoque("0", "0");
    Transaction t(conexao());
    AtualizaEstoqueCustoMedio(t, 1, false, Currency(), reais("1.000.000.000,00"), reais("1"));
    t.rollback(); // the audit row stays all the same
    EXPECT_EQ(produto(), QStringLiteral("0.0000 0.0000"));
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO || ' ' || ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("Tentativa de gravação do preço médio (1000000000) acima do valor máximo. 2"));
    EXPECT_TRUE(hook->texts().isEmpty());

    Transaction t2(conexao());
    AtualizaEstoqueCustoMedio(t2, 1, false, Currency(), reais("999.999.999,00"), reais("1"));
    t2.commit();
    EXPECT_EQ(produto(), QStringLiteral("0.0000 999999999.0000"));
}

// Entries of the identifier itself count: 10 at 5 and 10 at 7 give 120 / 20 = 6. The entry at 100
// belongs to identifier 2 and would raise the result if it were included.
TEST_F(AverageCost, RecalculatedByTheDatabase)
{
    estoque("20", "1");
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, QTD_ITEM, PRC_CUSTO) values (1, 1, "
        "10, 5)"));
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, QTD_ITEM, PRC_CUSTO) values (2, 1, "
        "10, 7)"));
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, QTD_ITEM, PRC_CUSTO) values (3, 2, "
        "10, 100)"));
    Transaction t(conexao());
    EXPECT_EQ(RecalculaCustoMedio(t, 1, reais("2")), reais("6"));
    EXPECT_EQ(RecalculaCustoMedio(t, 3, reais("2")), reais("2")); // no entries: the initial cost
    EXPECT_EQ(RecalculaCustoMedio(t, 3, Currency()), Currency());
    // Identifier 0 gives cost 0 even with an initial cost, unlike identifier 3 above, which falls
    // back to it.
    EXPECT_EQ(RecalculaCustoMedio(t, 0, reais("2")), Currency());
    // With true the average comes from the purchase entries and not from the cost and quantity
    // passed; by the weighted formula the zeros here would have left it at 1.
    AtualizaEstoqueCustoMedio(t, 1, true, Currency(), Currency(), Currency());
    t.commit();
    EXPECT_EQ(produto(), QStringLiteral("20.0000 6.0000"));

    // With no entries left the database answers no cost: the average stored becomes 0.
    exec(QStringLiteral("delete from TB_NFC_ITEM where ID_IDENTIFICADOR = 1"));
    Transaction t2(conexao());
    // The exit is still taken off in this mode: 20 - 5 = 15.
    AtualizaEstoqueCustoMedio(t2, 1, true, reais("5"), Currency(), Currency());
    t2.commit();
    EXPECT_EQ(produto(), QStringLiteral("15.0000 0.0000"));
}

// A positive cost is stored as given and a negative one becomes 0; exactly 0 asks for the sum over
// the components, from their stock costs or, with custoDasLinhas, from the composition rows. The
// cases can share one setup because they write to stock item 3, which is not a component.
TEST_F(AverageCost, CompositionCost)
{
    struct Caso
    {
        const char *nome;
        const char *custo;
        bool custoDasLinhas;
        const char *esperado;
    };
    const Caso casos[] = {
        {"informado", "12,5", false, "12,5"},
        {"negativo", "-1", false, "0"},
        {"dos componentes", "0", false, "3"}, // 2 x 1 + 0,5 x 2
        {"das linhas", "0", true, "9,6665"},  // 2 x 4 + 0,5 x 3,333
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Transaction t(conexao());
        EXPECT_EQ(AtualizaCustoComposicao(t, 7, 3, reais(c.custo), c.custoDasLinhas), reais(c.esperado));
        t.commit();
        // The amount is compared inside the SQL, so it is written with toPlainString and not in
        // the comma form of the table.
        EXPECT_EQ(
            contagem(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE = 3 and PRC_CUSTO = %1")
                         .arg(reais(c.esperado).toPlainString())),
            1);
    }
    // A negative cost does not read the components: with them gone it still writes 0.
    exec(QStringLiteral("delete from TB_EST_COMP_ITEM"));
    Transaction t(conexao());
    EXPECT_EQ(AtualizaCustoComposicao(t, 7, 3, reais("-1"), false), Currency());
}

// Code 19 stands for two descriptions, so AbreviaFormaPagamento needs the description as well to
// answer "Cashback " instead of "Créd. Vir. ". "Crédito Loja" has a code but an empty short text,
// and gets its abbreviation from that function alone. The trailing space is part of the texts.
TEST(PaymentForms, CodesAndShortTexts)
{
    struct Caso
    {
        const char *descricao;
        const char *codigo;
        const char *curta;
        const char *abreviada; // AbreviaFormaPagamento with the description
    };
    const Caso casos[] = {
        {"Depósito Bancário", "16", "Dp. banc ", "Dp. banc "},
        {"Pagamento Instantâneo (PIX)", "17", "PIX ", "PIX "},
        {"Transf. bancária, Carteira Digital", "18", "Tf./cart. D ", "Tf./cart. D "},
        {"Fidelidade, Créd. Virtual", "19", "Créd. Vir. ", "Créd. Vir. "},
        {"Crédito Loja", "05", "", "Créd. Loja "},
        {"Cashback", "19", "Créd. Vir. ", "Cashback "},
        {"Dinheiro", "", "", ""},
        {"", "", "", ""},
    };
    ClientDataSet formas;
    formas.addField(QStringLiteral("DESCRICAO"), tavil::platform::ftString, 60);
    formas.createDataSet();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString descricao = QString::fromUtf8(c.descricao);
        // The appended record becomes the current one, and the two functions that take the dataset
        // read the description from there.
        formas.append();
        formas.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
        formas.post();
        EXPECT_EQ(DescricaoFormaPagamentoNFCe(formas, QStringLiteral("DESCRICAO")),
                  QString::fromUtf8(c.codigo));
        EXPECT_EQ(DescricaoCurtaFormaPagamento(formas, QStringLiteral("DESCRICAO")),
                  QString::fromUtf8(c.curta));
        EXPECT_EQ(AbreviaFormaPagamento(QString::fromUtf8(c.codigo), descricao),
                  QString::fromUtf8(c.abreviada));
    }
}

} // namespace

// The third argument is the total value of the goods coming in, not a unit price: (10 x 5 + 70) /
// (10 + 10) = 6. The result is rounded to the given places, so 2 / 3 gives 0.6667 or 0.67. A total
// quantity of zero gives no value, which a caller can tell apart from the 0 that replaces a
// negative average.
TEST_F(AverageCost, TheWeightedAverageOfStockAndGoodsComingIn)
{
    struct Caso
    {
        const char *nome;
        const char *quantidade;
        const char *custo;
        const char *valor;
        const char *entrada;
        int casas;
        std::optional<Currency> esperado;
    };
    const Caso casos[] = {
        {"10 a 5 mais 70 por 10", "10", "5", "70", "10", 2, reais("6")},
        {"sem estoque: o valor da entrada", "0", "9", "15", "3", 4, reais("5")},
        {"quatro casas", "2", "1", "1", "1", 4, reais("1,0000")},
        {"terco a quatro casas", "1", "1", "1", "2", 4, reais("0,6667")},
        {"terco a duas casas", "1", "1", "1", "2", 2, reais("0,67")},
        {"negativo vira zero", "1", "1", "-5", "1", 2, Currency()},
        {"quantidade total zero", "0", "5", "10", "0", 2, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(MediaPonderadaCusto(reais(c.quantidade), reais(c.custo), reais(c.valor), reais(c.entrada),
                                      c.casas),
                  c.esperado);
    }
}

// The first call takes 1 off the quantity (4 - 1 = 3) and stores average and purchase date. The
// second is over the ceiling and returns false, so the average and the date of the first remain,
// and the audit row carries the build text from autor.
TEST_F(AverageCost, StoringTheAverageWithTheLastPurchaseAndTheAuditAuthor)
{
    estoque("4", "2");
    Transaction t(conexao());
    EXPECT_TRUE(GravaCustoMedio(t, 1, reais("3,5"), reais("1"), QDate(2026, 12, 30)));
    const AutorCustoMedio autor{QStringLiteral("9.9.9"), 0};
    EXPECT_FALSE(GravaCustoMedio(t, 1, reais("1.000.000.001,00"), Currency(), QDate(2026, 12, 31), &autor));
    t.commit();
    EXPECT_EQ(produto(), QStringLiteral("3.0000 3.5000"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select cast(ULT_COMPRA as varchar(10)) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1")),
              QStringLiteral("2026-12-30"));
    EXPECT_EQ(valor(QStringLiteral("select BUILD || ' ' || ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("9.9.9 2"));
}
