// A save whose database server dies midway: on a private Firebird server, stopped by the save's observer
// after the lines and before the receivables.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "nfvenda_fixture.h"
#include "platform/db/transaction.h"
#include "standins/firebird_server.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

namespace {

using namespace tavil;
using namespace tavil::backoffice::sale_save;
namespace db = tavil::platform::db;

// Passed to the save as its observer, so `Etapa` runs inside `Grava`, while the save's work is
// still uncommitted. Killing the server there, and not between two calls, makes the failure fall
// at a known stage.
class ParaServidor : public IObservadorGravacaoNFVenda
{
public:
    explicit ParaServidor(test::FirebirdTestServer &s) : servidor(s) {}
    // A reference to the server that `banco` owns. It stays good across `kill` and `start`, so one
    // observer serves every save of the test.
    test::FirebirdTestServer &servidor;
    // True only for the first save; left on, the final save would stop the server again at the
    // same stage.
    bool parar = true;
    // Never reset, so it is checked right after the first save, before later saves can add to it.
    int itens = 0;
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFVenda::Item)
            ++itens;
        if (parar && etapa == TEtapaGravacaoNFVenda::Financeiro)
            servidor.kill();
    }
};

// One server database serves the whole suite. The helpers open a connection of their own from
// `parametros()`, so what they read does not hang on the connection that the kill breaks.
class GravacaoServidor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        banco = new test::ServerTestDatabase;
        // On failure `ASSERT_TRUE` returns at once, so no connection is tried on a database that
        // did not come up.
        ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
        db::Connection c(parametros());
        c.open();
        // These rows must outlast `c`, which ends with this function: the test reads and saves
        // through other connections.
        nfvenda_teste::GravaCadastros(c);
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    static db::ConnectionParams parametros() { return banco->params(); }
    // Unlike `nfvenda_teste::valor`, which asks the shared test database, this asks the private
    // server. A new connection for each call sees only what was committed, which is what the
    // rollback checks need.
    static QString valor(const QString &sql)
    {
        db::Connection c(parametros());
        c.open();
        db::Query q(c, sql);
        q.open();
        // No row and a null both give an empty string, so a missing row cannot pass for "0".
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }
    static inline test::ServerTestDatabase *banco = nullptr;
};

// Three acts on the same invoice and connection object: killed midway, server gone before the
// start, then a whole save. The server must be started again before each round of reading.
TEST_F(GravacaoServidor, ServidorParadoNoMeioNaoDeixaNadaEANotaGravaDepois)
{
    auto hook = test::RecordingMessageHook::install();
    db::Connection conexao(parametros());
    conexao.open();
    // The engine's own date goes into the invoice and is compared with ULT_VENDA at the end.
    const QDate hoje =
        QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
    {
        // Lot 1 with 50 in stock and serial 1 available, of product 11.
        db::Connection c(parametros());
        c.open();
        // The lot and the serial point to identifier 11, and that to stock 1, so the parents go in
        // first.
        for (
            const char *sql :
            {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
             "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
             "update or insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, QTD_ATUAL) values (1, 11, 50)",
             "update or insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, STATUS) values (1, 11, 'D')"})
            nfvenda_teste::executa(c, QString::fromLatin1(sql));
    }
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, hoje);
    // The first line carries a lot and a serial.
    d.cdsNFV_Item.first();
    // `PreencheNota` leaves the cursor on the last line; after `first()` this is the number that
    // ties the lot and the serial to the first line.
    const int numItem = d.NumItemAtual();
    d.cdsLoteNFVenda.append();
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
    // The whole quantity of the line, 10, comes from the lot.
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(nfvenda_teste::R("10"));
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(nfvenda_teste::R("10"));
    d.cdsLoteNFVenda.post();
    d.CDSNFV_SERIAL.append();
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(1);
    d.CDSNFV_SERIAL.post();

    ParaServidor obs(banco->server());
    EXPECT_FALSE(TGravacaoNFVenda(d, conexao, ctx, &obs).Grava());
    // All three lines went by before the kill, so there was work to undo.
    EXPECT_EQ(obs.itens, 3);
    // The server is what failed: said so, not the step's own fault nor the driver's text.
    EXPECT_EQ(hook->texts().last(), MensagemServidorInacessivel());
    // The check above would hold for whatever text the function returned; this one pins the words.
    EXPECT_EQ(MensagemServidorInacessivel(),
              QStringLiteral("Não foi possível gravar os dados.\rFalha na conexão com o servidor Firebird."));
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();

    for (const char *t :
         {"TB_NFVENDA", "TB_NFV_ITEM", "TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_IPI", "TB_NFV_ITEM_PIS",
          "TB_NFV_ITEM_COFINS", "TB_NFV_LOTE", "TB_NFV_SERIAL", "TB_CONTA_RECEBER", "TB_NFV_CTAREC",
          "TB_NFVENDA_FMAPAGTO_NFCE", "TB_MOVDIARIO", "TB_CTAREC_MOVTO", "TB_NFE"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))),
                  QStringLiteral("0"))
            << t;
    // The number was not used up: the invoice saved later still gets 123.
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("123"));
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE")), QStringLiteral("50"));
    // "D" is the serial still available and "-" the null last sale. The inner select has no filter
    // and relies on TB_ESTOQUE holding a single row.
    EXPECT_EQ(valor(QStringLiteral("select STATUS || coalesce(cast((select ULT_VENDA from TB_ESTOQUE) as "
                                   "varchar(10)), '-') from TB_EST_SERIAL")),
              QStringLiteral("D-"));

    // A server gone before the press (the checks and the save's first statements): the same answer, no
    // exception.
    obs.parar = false;
    banco->server().kill();
    const int antes = int(hook->texts().size());
    EXPECT_FALSE(FinalizaNFVenda(d, conexao, ctx, &obs).ok);
    EXPECT_FALSE(TGravacaoNFVenda(d, conexao, ctx, &obs).Grava());
    // Exactly two new messages, one for each of the two calls, so neither reports the failure
    // twice.
    EXPECT_EQ(hook->texts().mid(antes), QStringList(2, MensagemServidorInacessivel()));
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();

    // The invoice is still as typed: the next press (on the connection opened again) stores it whole.
    EXPECT_EQ(d.cdsNFV_Item.recordCount(), 3);
    TGravacaoNFVenda g(d, conexao, ctx, &obs);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(g.Numero(), 123);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("124"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_LOTE")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_SERIAL")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO")), QStringLiteral("2"));
    // 50 in the lot less the 10 sold, taken once although the save was tried several times.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE")), QStringLiteral("40"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_EST_SERIAL")), QStringLiteral("V"));
    EXPECT_EQ(valor(QStringLiteral("select ULT_VENDA from TB_ESTOQUE")), hoje.toString(Qt::ISODate));
}

} // namespace
