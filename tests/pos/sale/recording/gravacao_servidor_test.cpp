// The recording on a private Firebird server: two terminals numbering one series at once, a series row
// another terminal holds, and a server that goes away in the middle of a recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

#include "gravacao_apoio.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/db/database_globals.h"
#include "standins/firebird_server.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;
using pos::EGravacaoVenda;
using pos::TDados_NF;
using pos::TEtapaGravacaoVenda;
using pos::TGravacaoVenda;

namespace {

// One private server serves the whole suite, while the sale tables are emptied before each test.
// Tests open their own connections, as separate terminals would, and check results through valor,
// which looks from yet another connection.
class GravacaoNFCeServidor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        banco = new test::ServerTestDatabase;
        ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        // A test that brings the server down can end early on a failed assertion and leave it
        // stopped; starting it again here keeps the next test independent.
        ASSERT_TRUE(banco->server().isRunning() || banco->server().start());
        db::Connection c(banco->params());
        c.open();
        // The order goes from dependent rows to their parents: item taxes, lots and serials before
        // TB_NFV_ITEM, and TB_NFVENDA last. A table added here needs its place in that order.
        for (const char *t :
             {"TB_CTAREC_MOVTO", "TB_NFV_CTAREC", "TB_CONTA_RECEBER", "TB_PDV_VENDA_DIRETA_MOVDIARIO",
              "TB_MOVDIARIO", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFV_LOTE", "TB_NFV_SERIAL", "TB_NFV_ITEM_ICMS",
              "TB_NFV_ITEM_FCP", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM", "TB_PDV_VENDA",
              "TB_PDV_VENDA_DIRETA", "TB_NFE", "TB_NFVENDA_NOME", "TB_NFVENDA"})
            Executa(c, QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // The tests count on series 1 of model 65 standing at number 1 after this.
        PreparaLoja(c, 1);
    }
    // Opening a fresh connection for each question means it sees what has been committed and not
    // the pending work of a recording. It also makes it usable right after the server has been
    // restarted.
    static QString valor(const QString &sql)
    {
        db::Connection c(banco->params());
        c.open();
        return Valor(c, sql);
    }
    static inline test::ServerTestDatabase *banco = nullptr;
};

// Counts the attempts at a held series row (the recording logs each one).
std::atomic<int> g_tentativas{0};
QtMessageHandler g_anterior = nullptr;
// Matches a fragment of the recording's log text, so rewording that message would leave the count
// at zero. Each message is still passed on to the previous handler, if there was one.
void contaTentativas(QtMsgType tipo, const QMessageLogContext &ctx, const QString &texto)
{
    if (texto.contains(QStringLiteral("em uso por outro terminal (tentativa")))
        ++g_tentativas;
    if (g_anterior)
        g_anterior(tipo, ctx, texto);
}

} // namespace

TEST_F(GravacaoNFCeServidor, DoisTerminaisNumeram50VendasSemRepetir)
{
    std::mutex m;
    std::vector<int> numeros;
    std::set<QString> chaves;
    std::atomic<int> falhas{0};
    // Each thread opens its own connection, so the two compete for the series row as two tills do.
    // The shared results are touched under the mutex, after Confirma, so only committed sales are
    // counted.
    const auto terminal = [&](int vendas) {
        db::Connection c(banco->params());
        c.open();
        for (int i = 0; i < vendas; ++i) {
            try {
                TGravacaoVenda f(&c);
                // More patience than the 1 used with the row held for good: here the other
                // terminal soon commits and frees it.
                f.TempoEsperaSerie = 10;
                PreencheVenda(f, 2);
                Pagamento(f, 1, "20");
                const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
                f.GravaFormaPagamento(nf.id_NFVenda);
                f.GravaFinanceiro(nf);
                f.Confirma();
                std::lock_guard<std::mutex> l(m);
                numeros.push_back(nf.NF_Numero.toInt());
                // The key is read back from the database by invoice id; being kept in a set, a
                // repeated key would leave fewer than 50.
                chaves.insert(Valor(
                    c, QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(nf.id_NFVenda)));
            } catch (const std::exception &e) {
                // Nothing may escape the thread's function, as an uncaught exception there would
                // end the whole test program. The failure is recorded and the loop goes on with
                // the next sale.
                ++falhas;
                ADD_FAILURE() << e.what();
            }
        }
    };
    std::thread a(terminal, 25);
    std::thread b(terminal, 25);
    // Both threads must have finished before the vectors and sets they fill by reference are read
    // without the lock.
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    // The terminals interleave freely, so the numbers are sorted first. Comparing them with 1 to
    // 50 then catches a repeated number as well as a gap.
    std::sort(numeros.begin(), numeros.end());
    std::vector<int> esperados(50);
    std::iota(esperados.begin(), esperados.end(), 1);
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(chaves.size(), 50u);
    // The row holds the next number to give out: 50 sales from number 1 leave 51.
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("51"));

    // A recording failed on purpose gives its number back to the next sale.
    db::Connection c(banco->params());
    c.open();
    {
        TGravacaoVenda f(&c);
        PreencheVenda(f, 1);
        Pagamento(f, 1, "10");
        EXPECT_EQ(f.GravaNFCe(QStringLiteral("NFCE"), false).NF_Numero, QStringLiteral("51"));
        // Undoing the recording also undoes its step in the series, so the next sale on the same
        // connection is given 51 again and no gap is left.
        f.Desfaz();
    }
    TGravacaoVenda f(&c);
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    EXPECT_EQ(f.GravaNFCe(QStringLiteral("NFCE"), false).NF_Numero, QStringLiteral("51"));
    f.Confirma();
}

TEST_F(GravacaoNFCeServidor, SerieTravadaPor30EsperasRecusaSemGravarNada)
{
    db::Connection outro(banco->params());
    outro.open();
    db::Transaction trava(outro);
    Executa(outro, QStringLiteral("select 1 from RDB$DATABASE")); // the connection works
    {
        // Setting the column to its own value changes no number, but in Firebird the update still
        // holds the row against other writers until its transaction ends.
        db::Query q(
            outro,
            QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA where NF_SERIE = '1' and "
                           "NF_MODELO = '65'"),
            &trava);
        q.execute();
    }
    db::Connection c(banco->params());
    c.open();
    TGravacaoVenda f(&c);
    // The refusal comes after 30 attempts, so a short wait for each keeps the test quick.
    f.TempoEsperaSerie = 1;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    // The count is cleared and the handler installed just before the call, so it covers this
    // recording's attempts alone.
    g_tentativas = 0;
    g_anterior = qInstallMessageHandler(contaTentativas);
    try {
        f.GravaNFCe(QStringLiteral("NFCE"), false);
        ADD_FAILURE() << "gravou com a série travada";
    } catch (const EGravacaoVenda &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Não foi possível reservar o número da venda: a série 1 está em uso por "
                                 "outro terminal.[n]Tente fechar a venda novamente."));
    }
    qInstallMessageHandler(g_anterior);
    EXPECT_EQ(g_tentativas.load(), 30);
    trava.rollback();
    // No Desfaz is called here: the refused recording has to have closed itself. The checks that
    // follow expect no invoice and a series still at 1.
    EXPECT_FALSE(f.GravacaoAberta());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("1"));
}

namespace {
// Ends the server at the step named: a crash in the middle of the recording.
class DerrubaServidor : public pos::IObservadorGravacaoVenda
{
public:
    DerrubaServidor(test::FirebirdTestServer &s, TEtapaGravacaoVenda e) : servidor(s), etapa(e) {}
    test::FirebirdTestServer &servidor;
    TEtapaGravacaoVenda etapa;
    // Cleared before the kill, so the step being announced again, such as for another item, does
    // not bring down a server a second time.
    bool ativo = true;
    // Runs inside the recording, with its transaction still open, so whatever it has written by
    // then is uncommitted when the server dies.
    void Etapa(TEtapaGravacaoVenda e, int) override
    {
        if (ativo && e == etapa) {
            ativo = false;
            servidor.kill();
        }
    }
};
} // namespace

TEST_F(GravacaoNFCeServidor, ServidorDerrubadoNaoDeixaNadaEAVendaGravaInteiraDepois)
{
    {
        db::Connection c(banco->params());
        c.open();
        // Written through a connection of its own, which closes with the block, so the order
        // already exists when the recording takes it as imported.
        Executa(c, QStringLiteral(
                       "update or insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ENTREGA) values (40, 1, "
                       "'N') matching (ID_PEDIDO)"));
    }
    db::Connection c(banco->params());
    c.open();
    TGravacaoVenda f(&c);
    PreencheVenda(f, 3);
    // Three items at 10 make 30; less this discount of 10 they leave the 20 paid on the instalment
    // below.
    f.Aberta.cabecalho.desconto = platform::Currency(10);
    Lote(f, 1, 1, platform::Currency(2));
    Serial(f, 1, 2);
    f.Aberta.importados.pedidos.push_back({40, platform::Currency()});
    Pagamento(f, 5, "20", QStringLiteral("A Prazo"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2030, 1, 10),
                                platform::Currency(20), 8, 0, 0);

    // The same form goes through both crashes and then the final recording. Anything a failed try
    // left behind in it would therefore show up in the next one.
    for (TEtapaGravacaoVenda etapa : {TEtapaGravacaoVenda::Itens, TEtapaGravacaoVenda::ContaReceber}) {
        DerrubaServidor obs(banco->server(), etapa);
        f.DefineObservador(&obs);
        // The recording's own error, in words: the server cannot be reached.
        QString erro;
        try {
            const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
            f.GravaFormaPagamento(nf.id_NFVenda);
            f.GravaFinanceiro(nf);
            f.Confirma();
        } catch (const EGravacaoVenda &e) {
            erro = e.mensagem();
        }
        // Whichever of the four calls meets the dead server, the error has to surface as
        // EGravacaoVenda with this text.
        EXPECT_EQ(erro, QStringLiteral("Falha na conexão com o servidor Firebird."));
        // The observer lives only for this turn of the loop, so the form must let go of it before
        // it is destroyed.
        f.DefineObservador(nullptr);
        EXPECT_FALSE(f.GravacaoAberta());
        // The server has to be up before the checks, since valor connects afresh; an assertion
        // stops the test here because nothing after it could work.
        ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
        // SetUp emptied these tables, so a single row would be a leftover of the interrupted
        // recording: its uncommitted work has to vanish with the crash.
        for (const char *t : {"TB_NFVENDA", "TB_NFE", "TB_PDV_VENDA_DIRETA", "TB_NFV_ITEM",
                              "TB_NFV_ITEM_ICMS", "TB_NFV_LOTE", "TB_NFV_SERIAL", "TB_NFVENDA_FMAPAGTO_NFCE",
                              "TB_CONTA_RECEBER", "TB_NFV_CTAREC", "TB_MOVDIARIO", "TB_CTAREC_MOVTO"})
            EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))),
                      QStringLiteral("0"))
                << t;
        EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where ID_LOTE = 1")),
                  QStringLiteral("10"));
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 1")),
                  QStringLiteral("A"));
        EXPECT_EQ(valor(QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = 40")),
                  QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral(
                      "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
                  QStringLiteral("1"));
        // The form still holds the sale as it was rung up.
        EXPECT_EQ(Item(f, 1).lotes.size(), 1u);
        EXPECT_EQ(Item(f, 2).seriais.size(), 1u);
        EXPECT_EQ(f.Aberta.importados.pedidos, (std::vector<pos::TDocumentoImportadoVenda>{{40, {}}}));
        // The header's discount is spread over the items while recording. If a share stayed in the
        // form, the next try would start from items already discounted.
        EXPECT_EQ(Item(f, 1).descontoItem, platform::Currency());
        // The form keeps using this connection object, whose link died with the server, so it is
        // reconnected before the next try.
        c.reconnect();
    }

    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    // Two failed tries used up no number, so the sale gets the first of the series and leaves 2 as
    // the next.
    EXPECT_EQ(nf.NF_Numero, QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("3"));
    // The header's 10 is found again as the sum of the items' shares, with nothing lost to
    // rounding over three items.
    EXPECT_EQ(valor(QStringLiteral("select sum(VLR_DESC) from TB_NFV_ITEM")), QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), QStringLiteral("1"));
    // The lot had 10 and the first item took 2 from it. The two failed tries must not have taken
    // any, or less than 8 would remain.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where ID_LOTE = 1")),
              QStringLiteral("8"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 1")),
              QStringLiteral("V"));
    EXPECT_EQ(valor(QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = 40")),
              QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("2"));
}

namespace {
// Waits until a statement of another connection naming `texto` waits for a row lock.
bool esperaTravaDe(test::ServerTestDatabase &banco, const QString &texto)
{
    db::Connection c(banco.params());
    c.open();
    // Up to 300 looks with pauses of 20 ms, so at least 6 seconds go by before it gives up and
    // returns false.
    for (int i = 0; i < 300; ++i) {
        // Firebird freezes its monitoring tables at the first read in a transaction, so each look
        // needs a new one; reusing it would show the same picture again.
        db::Transaction t(c, db::TransactionOptions::readOnlyCommitted());
        // State 1 is a running statement, which one blocked on a row remains. The own connection
        // is excluded because this query carries the searched text itself and would be counted.
        db::Query q(c,
                    QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                   "MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing '%1'")
                        .arg(texto),
                    &t);
        q.open();
        if (q.field(0).asInteger() > 0)
            return true;
        q.close();
        t.commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
} // namespace

// The back office saves an invoice of a product on the day a till records that product's first sale: the
// invoice's save dates the product's last sale and holds its row; the till's recording waits for it and
// records the sale.
TEST_F(GravacaoNFCeServidor, PrimeiraVendaDoDiaComNotaDaRetaguardaDoMesmoProdutoGrava)
{
    db::Connection retaguarda(banco->params());
    retaguarda.open();
    db::Connection caixa(banco->params());
    caixa.open();
    // The product never sold before.
    Executa(retaguarda, QStringLiteral("update TB_ESTOQUE set ULT_VENDA = null where ID_ESTOQUE = 1"));
    // Each round moves one day ahead, so the product's last sale is older again and the dated
    // update has a row to change: in round 1, 2 March is compared with the 1 March left by round
    // 0.
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        const QDate dia = QDate(2030, 3, 1).addDays(rodada);
        db::Transaction nota(retaguarda);
        {
            db::Query q(retaguarda,
                        QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :D where ID_ESTOQUE = :E and "
                                       "(ULT_VENDA is null or ULT_VENDA < :D)"),
                        &nota);
            q.param(QStringLiteral("D")).setDate(dia);
            q.param(QStringLiteral("E")).setInteger(1);
            q.execute();
            // Without a changed row there would be no lock for the till to wait on, and the round
            // would prove nothing.
            ASSERT_EQ(q.rowsAffected(), 1);
        }
        QString erro;
        int id = 0;
        // The recording blocks until the invoice commits, so it needs a thread of its own while
        // this one does the committing. The text and id it sets by reference are read after the
        // join.
        std::thread venda([&] {
            try {
                TGravacaoVenda f(&caixa);
                // Long enough to outlast the time this test takes to notice the wait and commit
                // the invoice.
                f.TempoEsperaSerie = 30;
                // The recording's clock is set to the invoice's day, so both want to write the
                // same last-sale date to the same product row.
                f.DefineRelogio([&](db::Transaction &) { return QDateTime(dia, QTime(10, 0, 0)); });
                PreencheVenda(f, 1);
                Pagamento(f, 1, "10");
                const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
                f.GravaFormaPagamento(nf.id_NFVenda);
                f.GravaFinanceiro(nf);
                f.Confirma();
                id = nf.id_NFVenda;
            } catch (const EGravacaoVenda &e) {
                erro = e.mensagem();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        // An EXPECT and not an ASSERT, so a failure still reaches the commit and the join. Leaving
        // early would destroy a thread still running, which ends the program.
        EXPECT_TRUE(esperaTravaDe(*banco, QStringLiteral("ULT_VENDA")));
        nota.commit();
        venda.join();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_NE(id, 0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(id)),
                  QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral(
                      "select cast(ULT_VENDA as varchar(10)) from TB_ESTOQUE where ID_ESTOQUE = 1")),
                  dia.toString(Qt::ISODate));
    }
    // TB_ESTOQUE is not among the tables SetUp empties, so the product's date is cleared here for
    // the tests that follow.
    Executa(retaguarda, QStringLiteral("update TB_ESTOQUE set ULT_VENDA = null where ID_ESTOQUE = 1"));
}
