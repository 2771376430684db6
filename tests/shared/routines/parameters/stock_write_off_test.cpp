/*
 * Checks BaixaEstoquePorCFOP, which moves an item's stock according to its CFOP and marks the item
 * with the kind applied. SetUp builds a small fixed database, and the tests then compare the
 * stock, the item's EST_BX and the rows of TB_EST_BX_GR after a call. They cover the rule table
 * first, then the ways of running it: in a transaction of its own or in the caller's, with the
 * negative-stock setting looked up or passed in. Refusals and database errors must leave the stock
 * unchanged.
 */
#include "shared/routines/parameters/stock_write_off.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include "parameters_test_db.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::Currency;

namespace {

// Item 100 of a sale invoice and item 200 of a purchase invoice sell identifier 10 (a goods stock) or 20
// (a stock that never moves); both start with 2 units.
class StockWriteOff : public ::testing::Test
{
protected:
    // Also called by RuleTable before each of its cases, so it must restore the whole starting
    // state by itself, whatever the previous case left.
    void SetUp() override
    {
        paramtest::esvazia({"TB_PARAMETRO", "TB_CFOP_SIS", "TB_ESTOQUE", "TB_EST_IDENTIFICADOR",
                            "TB_EST_PRODUTO", "TB_NFV_ITEM", "TB_NFC_ITEM", "TB_EST_BX_GR"});
        // Each CFOP row stands for one path: EST_BX 'S' moves stock, 'N' does not, and 'A' leaves
        // the choice to EST_BX_AMBOS. The two stocks differ only in number and description, and
        // identifiers 10 and 20 point to one each.
        const char *const linhas[] = {
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5102', 'S', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5949', 'N', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5353', 'S', null, 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5910', 'A', 'S', 'N')",
            "insert into TB_CFOP_SIS (CFOP, EST_BX, EST_BX_AMBOS, DEV_RET) values ('5911', 'A', 'N', 'N')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'MERCADORIAS')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, ' Diferencial de alíquota ')",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (10, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (20, 2)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (10, 2)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (20, 2)",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, EST_BX) "
            "values (100, 1, 10, 1, '5102', null)",
            "insert into TB_NFC_ITEM (ID_NFCITEM, EST_BX) values (200, null)",
        };
        for (const char *sql : linhas)
            paramtest::executa(QString::fromUtf8(sql));
        // This switch is not in the tables, so emptying them does not reset it. Without this line
        // a test that turned it on and stopped early would affect the next one.
        DefineDocumentosGRAtivos(false);
    }

    // Reads the balance outside the test's own transactions. Inside an open one the tests use a
    // Query bound to that transaction instead, to see changes that are not committed yet.
    static Currency estoque(int idIdentificador)
    {
        Currency qtd;
        Currency::tryParse(
            paramtest::valor(
                QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                    .arg(idIdentificador)),
            &qtd);
        return qtd;
    }
};

// One line of the rule table: the arguments of the call, the stored setting, and the state
// expected afterwards.
struct Caso
{
    const char *nome;
    const char *cfop;
    int idIdentificador;
    // Signed: negative takes units out and positive brings them in. From the starting 2, -1 leaves
    // 1 and 4 gives 6.
    int quantidade;
    const char *modulo;
    // The kind given by the item itself. When empty, the CFOP decides; when set, it wins over the
    // CFOP, as "N" does over 5102.
    const char *tipoBaixa;
    const char *estoqueNegativo; // VENDAS_ESTOQUE_NEGATIVO stored, or null for no row
    // No transaction is passed to the call in this table, so the false cases check that the
    // movement still takes effect without one of its own.
    bool transacaoPropria;
    bool aceito;
    int estoqueFinal;
    const char *marca; // EST_BX of the item afterwards (null: untouched)
};

} // namespace

TEST_F(StockWriteOff, RuleTable)
{
    // Some results are easy to misread. CFOP 5353 has the same settings as 5102, yet its stock
    // stays at 2 while the item is marked "S". The same happens with identifier 20, whose stock
    // does not move. An unknown CFOP is refused, but an item kind of "X" is still written to the
    // item. With no module the stock moves to 1 and no item is marked. The limit is zero: 2 - 2 is
    // accepted, 2 - 3 is not unless the setting is "S".
    const Caso casos[] = {
        {"venda", "5102", 10, -1, "NFVENDA", "", nullptr, true, true, 1, "S"},
        {"venda sem transação própria", "5102", 10, -1, "NFVENDA", "", nullptr, false, true, 1, "S"},
        {"entrada", "5102", 10, 4, "NFCOMPRA", "", nullptr, true, true, 6, "S"},
        {"estoque negativo recusado", "5102", 10, -3, "NFVENDA", "", "N", true, false, 2, nullptr},
        {"estoque negativo recusado sem transação própria", "5102", 10, -3, "NFVENDA", "", "N", false, false,
         2, nullptr},
        {"estoque negativo sem linha do parâmetro", "5102", 10, -3, "NFVENDA", "", nullptr, true, false, 2,
         nullptr},
        {"estoque que chega a zero", "5102", 10, -2, "NFVENDA", "", "N", true, true, 0, "S"},
        {"estoque negativo permitido", "5102", 10, -3, "NFVENDA", "", "S", true, true, -1, "S"},
        {"CFOP que não baixa", "5949", 10, -1, "NFVENDA", "", nullptr, true, true, 2, "N"},
        {"serviço de transporte", "5353", 10, -1, "NFVENDA", "", nullptr, true, true, 2, "S"},
        {"ambos que baixa", "5910", 10, -1, "NFVENDA", "", nullptr, true, true, 1, "S"},
        {"ambos que não baixa", "5911", 10, -1, "NFVENDA", "", nullptr, true, true, 2, "N"},
        {"tipo do item prevalece", "5102", 10, -1, "NFVENDA", "N", nullptr, true, true, 2, "N"},
        {"estoque que não movimenta", "5102", 20, -1, "NFVENDA", "", nullptr, true, true, 2, "S"},
        {"CFOP desconhecido", "9999", 10, -1, "NFVENDA", "X", nullptr, true, false, 2, "X"},
        {"sem módulo", "5102", 10, -1, "", "", nullptr, true, true, 1, nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Google Test runs SetUp once for the whole test, not per table line. Without this call
        // the stock would carry over, and a case expecting 2 - 1 = 1 would start from what the
        // previous one left.
        SetUp();
        // A null here leaves the parameter without a row, which is different from a stored "N",
        // though both must refuse a negative balance.
        if (caso.estoqueNegativo) {
            paramtest::executa(
                QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                               "ID_FUNCIONARIO) values (1, 'VENDAS_ESTOQUE_NEGATIVO', '%1', 0)")
                    .arg(QString::fromUtf8(caso.estoqueNegativo)));
        }
        const QString modulo = QString::fromUtf8(caso.modulo);
        // The module tells which table the item is in: a purchase marks item 200 of TB_NFC_ITEM,
        // the other cases use item 100 of TB_NFV_ITEM.
        const int idItem = modulo == QLatin1String("NFCOMPRA") ? 200 : 100;
        const bool aceito =
            BaixaEstoquePorCFOP(paramtest::conexao(), caso.idIdentificador, QString::fromUtf8(caso.cfop),
                                Currency(caso.quantidade), modulo, idItem, QString::fromUtf8(caso.tipoBaixa),
                                caso.transacaoPropria, QStringLiteral("55"));
        EXPECT_EQ(aceito, caso.aceito);
        EXPECT_EQ(estoque(caso.idIdentificador), Currency(caso.estoqueFinal));
        const QString marca =
            modulo == QLatin1String("NFCOMPRA")
                ? paramtest::valor(QStringLiteral("select EST_BX from TB_NFC_ITEM where ID_NFCITEM = 200"))
                : paramtest::valor(QStringLiteral("select EST_BX from TB_NFV_ITEM where ID_NFVITEM = 100"));
        // An untouched mark is null in the table and reads as empty text, so a null marca is
        // compared as "".
        EXPECT_EQ(marca, QString::fromUtf8(caso.marca ? caso.marca : ""));
        // The model is "55" and the switch is off, so no case may leave a record in TB_EST_BX_GR.
        EXPECT_EQ(paramtest::conta(QStringLiteral("select * from TB_EST_BX_GR")), 0);
    }
}

TEST_F(StockWriteOff, ManagerialCouponsRecordTheirWriteOffWhenInUse)
{
    // With the switch off, even a "GR" document moves the stock (2 to 1) without leaving a record.
    EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                    QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("GR")));
    EXPECT_EQ(paramtest::conta(QStringLiteral("select * from TB_EST_BX_GR")), 0);

    DefineDocumentosGRAtivos(true);
    EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                    QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("GR")));
    // Switched off before the checks, so a failing check cannot leave it on.
    DefineDocumentosGRAtivos(false);
    // Joins the columns into one text, so a single comparison covers the row. The quantity is
    // recorded without its sign: a movement of -1 is stored as 1.
    EXPECT_EQ(paramtest::valor(QStringLiteral("select ID_NFVITEM || '/' || ID_IDENTIFICADOR || '/' || "
                                              "cast(QTD as integer) || '/' || MODELO from TB_EST_BX_GR")),
              QStringLiteral("100/10/1/GR"));
    // Both calls moved the stock, 2 to 1 and then 1 to 0, though only the second was recorded.
    EXPECT_EQ(estoque(10), Currency(0));
}

TEST_F(StockWriteOff, InTheCallersTransactionNothingStaysWhenItRollsBack)
{
    {
        // The block has no commit. Leaving it destroys the transaction, which rolls back both the
        // new balance and the item's mark, and the checks have to come after that.
        tavil::platform::db::Transaction transacao(paramtest::conexao());
        EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                        QStringLiteral("NFVENDA"), 100, QString(), false,
                                        QStringLiteral("55"), &transacao));
    }
    EXPECT_EQ(estoque(10), Currency(2));
    EXPECT_EQ(paramtest::valor(QStringLiteral("select EST_BX from TB_NFV_ITEM where ID_NFVITEM = 100")),
              QString());
}

// In the caller's transaction the write-off starts no transaction of its own, its CFOP's kind read with the
// CFOP (EST_BX "A": the kind is its EST_BX_AMBOS).
TEST_F(StockWriteOff, InTheCallersTransactionItStartsNoTransactionOfItsOwn)
{
    // MON$NEXT_TRANSACTION is the number Firebird will give to the next transaction, so the
    // difference between two readings tells how many were started. If the first reads 50, the
    // caller's takes 50, the second reading takes 51 and sees 52: a difference of 2. A further
    // transaction inside the write-off would make it 3. Nothing else may be using the database
    // meanwhile.
    const auto proxima = [] {
        return paramtest::valor(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
    };
    for (const char *cfop : {"5910", "5911"}) {
        SCOPED_TRACE(cfop);
        const qint64 antes = proxima();
        tavil::platform::db::Transaction transacao(paramtest::conexao());
        const bool baixa = QLatin1String(cfop) == QLatin1String("5910");
        // The final true is the negative-stock setting, handed over ready so the call has no need
        // to look it up.
        EXPECT_EQ(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QString::fromLatin1(cfop), Currency(-1),
                                      QStringLiteral("NFVENDA"), 100, QString(), false, QStringLiteral("55"),
                                      &transacao, true),
                  true);
        // Bound to the caller's transaction, because the mark and the balance are not committed
        // and would not be visible from outside.
        tavil::platform::db::Query item(
            paramtest::conexao(),
            QStringLiteral("select I.EST_BX, P.QTD_ATUAL from TB_NFV_ITEM I join TB_EST_PRODUTO P on "
                           "P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR where I.ID_NFVITEM = 100"),
            &transacao);
        item.open();
        EXPECT_EQ(item.field(0).asString(), baixa ? QStringLiteral("S") : QStringLiteral("N"));
        // 5910 moves the stock (2 - 1 = 1) and 5911 leaves it at 2, since their EST_BX_AMBOS are S
        // and N.
        EXPECT_EQ(item.field(1).asCurrency(), Currency(baixa ? 1 : 2));
        item.close();
        // Undoes the movement so the second CFOP also starts from 2 units and an unmarked item; it
        // must come before the second reading of the counter, which is taken with no write
        // pending.
        transacao.rollback();
        // the caller's and this count's own
        EXPECT_EQ(proxima() - antes, 2);
    }
}

// An item that already holds the kind its write-off gives keeps its row as it was (no new version of it).
TEST_F(StockWriteOff, AnItemThatHoldsItsKindIsLeftAsItIs)
{
    paramtest::executa(QStringLiteral("update TB_NFV_ITEM set EST_BX = 'S' where ID_NFVITEM = 100"));
    // RDB$RECORD_VERSION holds the number of the transaction that wrote the current version of the
    // row. An update changes it even when the values stay the same, so comparing EST_BX alone
    // would not reveal a needless write.
    const QString versao =
        QStringLiteral("select RDB$RECORD_VERSION from TB_NFV_ITEM where ID_NFVITEM = 100");
    // Read after the preparing update and before the write-off, so that only the write-off could
    // change it.
    const QString antes = paramtest::valor(versao);
    tavil::platform::db::Transaction transacao(paramtest::conexao());
    EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                    QStringLiteral("NFVENDA"), 100, QString(), false, QStringLiteral("55"),
                                    &transacao, true));
    // Read through the same transaction and before the commit; from outside, a new version would
    // still be hidden and the check would pass for the wrong reason.
    tavil::platform::db::Query q(paramtest::conexao(), versao, &transacao);
    q.open();
    EXPECT_EQ(q.field(0).asString(), antes);
    q.close();
    // The commit makes the new balance visible to estoque, which reads outside this transaction.
    // The stock must move even though the item's row was left alone.
    transacao.commit();
    EXPECT_EQ(estoque(10), Currency(1));
    EXPECT_EQ(paramtest::valor(QStringLiteral("select EST_BX from TB_NFV_ITEM where ID_NFVITEM = 100")),
              QStringLiteral("S"));
}

// A document save: one transaction, the setting read once, every item through it. The refused line
// changes nothing and the caller rolls the whole document back.
TEST_F(StockWriteOff, ARefusedSaleLeavesTheStockAsItWas)
{
    paramtest::executa(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                      "ID_FUNCIONARIO) values (1, 'VENDAS_ESTOQUE_NEGATIVO', 'N', 0)"));
    // A second item on the same invoice and the same identifier, so both lines draw on the same 2
    // units.
    paramtest::executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, "
                                      "QTD_ITEM, CFOP, EST_BX) values (101, 1, 10, 5, '5102', null)"));
    // Turned on so that an accepted line also writes a record, giving the refused line one more
    // thing that it must not leave behind.
    DefineDocumentosGRAtivos(true);
    {
        tavil::platform::db::Transaction documento(paramtest::conexao());
        // Read inside the document's transaction and then passed to both calls, so one document
        // cannot be judged by two different values of the setting.
        const bool permite = PermiteEstoqueNegativo(paramtest::conexao(), &documento);
        EXPECT_FALSE(permite);
        EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                        QStringLiteral("NFVENDA"), 100, QString(), false,
                                        QStringLiteral("GR"), &documento, permite));
        // The first line has already taken one unit in this transaction, so 1 - 5 = -4 and the
        // line is refused.
        EXPECT_FALSE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-5),
                                         QStringLiteral("NFVENDA"), 101, QString(), false,
                                         QStringLiteral("GR"), &documento, permite));
        // Inside the document: the first line moved, the refused one left no trace.
        tavil::platform::db::Query dentro(
            paramtest::conexao(),
            QStringLiteral("select P.QTD_ATUAL, (select count(*) from TB_EST_BX_GR), "
                           "(select EST_BX from TB_NFV_ITEM where ID_NFVITEM = 101) "
                           "from TB_EST_PRODUTO P where P.ID_IDENTIFICADOR = 10"),
            &documento);
        dentro.open();
        // Still 1, the result of the accepted line alone. The refusal does not roll back the
        // caller's transaction; that is left to the caller.
        EXPECT_EQ(dentro.field(0).asCurrency(), Currency(1));
        // One record, from item 100; the refused item 101 adds none.
        EXPECT_EQ(dentro.field(1).asInteger(), 1);
        EXPECT_TRUE(dentro.field(2).isNull());
        dentro.close();
        documento.rollback(); // the sale is refused as a whole
    }
    DefineDocumentosGRAtivos(false);
    // The rollback also takes back the accepted line, so the balance is 2 again and its record is
    // gone.
    EXPECT_EQ(estoque(10), Currency(2));
    EXPECT_EQ(paramtest::conta(QStringLiteral("select * from TB_EST_BX_GR")), 0);

    // In a transaction of its own a refused movement commits nothing either.
    EXPECT_FALSE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-3),
                                     QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("55")));
    EXPECT_EQ(estoque(10), Currency(2));
    EXPECT_EQ(paramtest::valor(QStringLiteral("select EST_BX from TB_NFV_ITEM where ID_NFVITEM = 100")),
              QString());
}

// A refused movement and a failed statement both answer false: the refusal tells the stock it found, the
// failure the database's error.
TEST_F(StockWriteOff, AFailedWriteIsToldApartFromARefusal)
{
    paramtest::executa(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                      "ID_FUNCIONARIO) values (1, 'VENDAS_ESTOQUE_NEGATIVO', 'N', 0)"));
    // Receives the reason for a false answer in two optional fields, the balance found and the
    // database error. The return value alone does not tell them apart.
    TFalhaBaixaEstoque recusa;
    EXPECT_FALSE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-3),
                                     QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("55"),
                                     nullptr, std::nullopt, &recusa));
    // The streamed message is evaluated only when the check fails, that is, when erroBanco holds a
    // value, so reading through it there is valid.
    EXPECT_FALSE(recusa.erroBanco) << recusa.erroBanco->message().toStdString();
    // An ASSERT because the next line reads the value; going on without one would be undefined
    // behaviour.
    ASSERT_TRUE(recusa.saldoInsuficiente);
    // The balance found before the movement, 2, and not the -1 it would have led to.
    EXPECT_EQ(*recusa.saldoInsuficiente, Currency(2));

    // An unknown CFOP moves nothing and is no shortage.
    TFalhaBaixaEstoque desconhecido;
    EXPECT_FALSE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5999"), Currency(-3),
                                     QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("55"),
                                     nullptr, std::nullopt, &desconhecido));
    // Both fields stay empty: false with no reason given is how an unknown CFOP appears to the
    // caller.
    EXPECT_FALSE(desconhecido.saldoInsuficiente);
    EXPECT_FALSE(desconhecido.erroBanco);

    paramtest::executa(QStringLiteral("create or alter exception E_TESTE_BAIXA 'falha forcada'"));
    // Makes each update of TB_EST_PRODUTO fail inside the database, so the call meets a real error
    // where the quantity itself (2 - 1) would be accepted.
    paramtest::executa(QStringLiteral("create or alter trigger TB_EST_PRODUTO_TESTE for TB_EST_PRODUTO "
                                      "before update as begin exception E_TESTE_BAIXA; end"));
    TFalhaBaixaEstoque falha;
    const bool aceito = BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-1),
                                            QStringLiteral("NFVENDA"), 100, QString(), true,
                                            QStringLiteral("55"), nullptr, std::nullopt, &falha);
    // Dropped before the checks, because a failing ASSERT leaves the test at once and the trigger
    // would then break later tests. The trigger goes first, since Firebird does not drop an
    // exception that a trigger still uses.
    paramtest::executa(QStringLiteral("drop trigger TB_EST_PRODUTO_TESTE"));
    paramtest::executa(QStringLiteral("drop exception E_TESTE_BAIXA"));
    EXPECT_FALSE(aceito);
    ASSERT_TRUE(falha.erroBanco);
    EXPECT_TRUE(falha.erroBanco->contains(QStringLiteral("falha forcada")))
        << falha.erroBanco->message().toStdString();
    EXPECT_FALSE(falha.saldoInsuficiente);
    // Reads 2 as before, so the failed write left nothing half done.
    EXPECT_EQ(estoque(10), Currency(2));
}

TEST_F(StockWriteOff, TheNegativeStockSettingIsTheSharedRowReadOncePerDocument)
{
    // An employee's own row does not decide for the company.
    paramtest::executa(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                      "ID_FUNCIONARIO) values (1, 'VENDAS_ESTOQUE_NEGATIVO', 'S', 3)"));
    // The only row belongs to employee 3, so the answer is the same as with no row: negative stock
    // is not allowed.
    EXPECT_FALSE(PermiteEstoqueNegativo(paramtest::conexao()));
    paramtest::executa(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                      "ID_FUNCIONARIO) values (2, 'VENDAS_ESTOQUE_NEGATIVO', 'S', 0)"));
    EXPECT_TRUE(PermiteEstoqueNegativo(paramtest::conexao()));

    // The value the document read is the one applied to its lines: the table is not read again.
    paramtest::executa(QStringLiteral("update TB_PARAMETRO set CONTEUDO = 'N' where ID_PARAMETRO = 2"));
    // The table now says 'N', but the value passed in is true and it decides: 2 - 3 = -1 is
    // accepted.
    EXPECT_TRUE(BaixaEstoquePorCFOP(paramtest::conexao(), 10, QStringLiteral("5102"), Currency(-3),
                                    QStringLiteral("NFVENDA"), 100, QString(), true, QStringLiteral("55"),
                                    nullptr, true));
    EXPECT_EQ(estoque(10), Currency(-1));
}

// Checks the lookup of a CFOP's kind by itself, without moving stock: S and N are returned as
// stored, and A gives way to EST_BX_AMBOS, which is N for 5911.
TEST_F(StockWriteOff, KindOfACfop)
{
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("5102"), paramtest::conexao()), QStringLiteral("S"));
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("5949"), paramtest::conexao()), QStringLiteral("N"));
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("5911"), paramtest::conexao()), QStringLiteral("N"));
    // A CFOP without a row answers "S" here, while BaixaEstoquePorCFOP refuses an unknown CFOP.
    // The "S" is therefore no proof that the CFOP exists.
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("0000"), paramtest::conexao()), QStringLiteral("S"));
    paramtest::executa(QStringLiteral("update TB_CFOP_SIS set EST_BX_AMBOS = null where CFOP = '5911'"));
    // With EST_BX 'A' and no EST_BX_AMBOS there is nothing to decide by, and the result is empty,
    // neither "S" nor "N".
    EXPECT_EQ(TipoBaixaEstoqueCFOP(QStringLiteral("5911"), paramtest::conexao()), QString());
}
