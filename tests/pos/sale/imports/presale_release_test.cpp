// Freeing a table, tab or order on the test database: the question with and without items and with the
// cover hint, the card, the document and the delivery freed together, the card mode touching only the
// card, and a refused write leaving all three as they were.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/sale/imports/presale_release.h"
#include "support/test_database.h"

namespace {

using namespace tavil::pos;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// The helpers and LiberaPreVenda share this one connection, so the checks read through the same
// connection that made the writes.
Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

void Exec(const char *sql)
{
    Query q(conexao(), QString::fromUtf8(sql));
    q.execute();
}

// Gives the first field of the first row as text. A missing row and a null column both come back
// as "<null>", so that answer alone does not prove the row is still there; the tests also read a
// non-null column of the same row.
QString Valor(const char *sql)
{
    Query q(conexao(), QString::fromUtf8(sql));
    q.open();
    return q.eof() || q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
}

TEST(LiberacaoPreVenda, Question)
{
    const TNomesCartao comanda{QStringLiteral("Comanda"), QStringLiteral("a"), QStringLiteral("a")};
    // Both flags on give the text about cancelled items together with the cover hint; both off,
    // below, give the text about having no items and no hint. The first name of the struct appears
    // twice in the question, in the opening sentence and in the closing one.
    EXPECT_EQ(PerguntaLiberacao(comanda, true, true),
              QStringLiteral("Todos os itens dessa Comanda estão cancelados.\r\nPara importar apenas com a taxa "
                             "Couvert configure a opção \"Usar taxa Couvert como item\" no Tavil Brask.\r\n\r\n"
                             "Deseja liberar a Comanda?"));
    EXPECT_EQ(PerguntaLiberacao({QStringLiteral("Mesa"), QStringLiteral("a"), QStringLiteral("a")}, false, false),
              QStringLiteral("Essa Mesa não tem nenhum item.\r\nDeseja liberar a Mesa?"));
}

TEST(LiberacaoPreVenda, DocumentMessages)
{
    // The type letter picks the noun: M gives Mesa and C gives Comanda.
    EXPECT_EQ(MensagemDocumentoFechado(NomesCartao(u'M')), QStringLiteral("Esta Mesa encontra-se fechada."));
    EXPECT_EQ(MensagemDocumentoEncerrado(NomesCartao(u'M')), QStringLiteral("Esta Mesa já foi encerrada."));
    EXPECT_EQ(MensagemDocumentoEncerrado(NomesCartao(u'C')), QStringLiteral("Esta Comanda já foi encerrada."));
    // Here the noun is in lower case, and for P the whole sentence changes gender: "Este pedido"
    // and "importado" instead of "Esta" and "importada".
    EXPECT_EQ(MensagemJaImportado(u'M'), QStringLiteral("Esta mesa já foi importada na nota atual."));
    EXPECT_EQ(MensagemJaImportado(u'C'), QStringLiteral("Esta comanda já foi importada na nota atual."));
    EXPECT_EQ(MensagemJaImportado(u'P'), QStringLiteral("Este pedido já foi importado na nota atual."));
}

class LiberaPreVendaBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two tables that refer to a pre-sale by ID_PREVENDA are emptied before TB_PREVENDA
        // itself.
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PREVENDA_ENTREGA", "TB_PREVENDA_CARTAO", "TB_PREVENDA"});
        // Two documents in use, each with its own card: 50 on card 7, and 51 on card 8 with a
        // delivery in status 1. Whichever one a test frees, the other shows whether the update
        // reached too many rows.
        for (const char *sql :
             {"insert into TB_PREVENDA (ID_PREVENDA, TIPO, STATUS) values (50, 'C', 'U')",
              "insert into TB_PREVENDA (ID_PREVENDA, TIPO, STATUS) values (51, 'P', 'U')",
              "insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA, TIPO, STATUS, HORA_MOVIMENTO) values "
              "(7, 50, 'C', 'U', current_timestamp)",
              "insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA, TIPO, STATUS, HORA_MOVIMENTO) values "
              "(8, 51, 'C', 'U', current_timestamp)",
              "insert into TB_PREVENDA_ENTREGA (ID_ENTREGA, ID_PREVENDA, STATUS) values (1, 51, '1')"})
            Exec(sql);
    }
};

TEST_F(LiberaPreVendaBanco, CardDocumentAndDeliveryFreedTogether)
{
    // With both flags on, card 8 goes from U to L and loses its document and time, document 51
    // goes from U to E and its delivery from 1 to 9.
    LiberaPreVenda(conexao(), 51, true, true);
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 8"), QStringLiteral("L"));
    EXPECT_EQ(Valor("select ID_PREVENDA from TB_PREVENDA_CARTAO where ID_CARTAO = 8"), QStringLiteral("<null>"));
    EXPECT_EQ(Valor("select HORA_MOVIMENTO from TB_PREVENDA_CARTAO where ID_CARTAO = 8"), QStringLiteral("<null>"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA where ID_PREVENDA = 51"), QStringLiteral("E"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_ENTREGA where ID_PREVENDA = 51"), QStringLiteral("9"));
    // the other tab untouched
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 7"), QStringLiteral("U"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA where ID_PREVENDA = 50"), QStringLiteral("U"));
}

TEST_F(LiberaPreVendaBanco, CardModeFreesOnlyTheCard)
{
    // With both flags off only card 7 changes; its document 50 has to stay in U.
    LiberaPreVenda(conexao(), 50, false, false);
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 7"), QStringLiteral("L"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA where ID_PREVENDA = 50"), QStringLiteral("U"));
}

TEST_F(LiberaPreVendaBanco, RefusedWriteLeavesEverythingAsItWas)
{
    // The trigger names the exception, so the exception is created first and dropped last.
    Exec("create exception E_TESTE_ENTREGA 'entrega bloqueada'");
    Exec("create trigger TR_TESTE_ENTREGA for TB_PREVENDA_ENTREGA before update as begin exception "
         "E_TESTE_ENTREGA; end");
    // The trigger makes the database refuse the delivery update. A non-fatal check is used, so the
    // drops below run even if nothing is thrown; otherwise the trigger would stay in the database
    // and block later delivery updates, as emptying tables removes only rows.
    EXPECT_ANY_THROW(LiberaPreVenda(conexao(), 51, true, true));
    Exec("drop trigger TR_TESTE_ENTREGA");
    Exec("drop exception E_TESTE_ENTREGA");
    // Card and document must still show their seeded values, so none of the release may remain
    // once the delivery write fails.
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 8"), QStringLiteral("U"));
    EXPECT_EQ(Valor("select ID_PREVENDA from TB_PREVENDA_CARTAO where ID_CARTAO = 8"), QStringLiteral("51"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA where ID_PREVENDA = 51"), QStringLiteral("U"));
    EXPECT_EQ(Valor("select STATUS from TB_PREVENDA_ENTREGA where ID_PREVENDA = 51"), QStringLiteral("1"));
}

} // namespace
