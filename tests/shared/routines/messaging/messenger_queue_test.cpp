#include "shared/routines/messaging/messenger_queue.h"

#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/messenger_standin.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::db::Query;
using tavil::test::ConsumidorMessenger;
using tavil::test::TestDatabase;
using tavil::test::WhatsAppStandIn;

namespace {

class FilaMessenger : public ::testing::Test
{
protected:
    // This is a reference to the one connection the test database hands out, so rows outlive a
    // test until the next SetUp empties them.
    tavil::platform::db::Connection &conexao = TestDatabase::instance().connection();
    QTemporaryDir pasta;

    void SetUp() override
    {
        // Emptying TB_PARAMETRO also removes the configured folder, which the "não está
        // configurado" case depends on. An empty audit table lets a test compare the whole list of
        // audit lines.
        TestDatabase::instance().emptyTables(
            {"TB_MENSAGENS_MESSENGER", "TB_APARELHO_STATUS", "TB_PARAMETRO", "TB_FUNC_AUDITORIA_SIS"});
        // The folder exists on disk from here on, but no parameter names it until a test writes
        // one.
        ASSERT_TRUE(QDir(pasta.path()).mkpath("messenger"));
    }
    void exec(const QString &sql)
    {
        Query q(conexao, sql);
        q.execute();
    }
    QString pastaMessenger() const { return pasta.filePath("messenger"); }
    // Builds n messages to one destination with texts numbered from 1, so lote(3) gives "msg 1",
    // "msg 2" and "msg 3". The empty third member means no file; a test that needs one fills it in
    // afterwards.
    QList<TMensagemFila> lote(int n, const QString &prefixo = "msg ")
    {
        QList<TMensagemFila> l;
        for (int i = 1; i <= n; ++i)
            l.append({"48 99999-0000", prefixo + QString::number(i), QString()});
        return l;
    }
    // The order by ID_MENSAGEM lets a test compare the list by position: index 0 is the first
    // message queued.
    QStringList status()
    {
        QStringList s;
        Query q(conexao, "select STATUS from TB_MENSAGENS_MESSENGER order by ID_MENSAGEM");
        for (q.open(); !q.eof(); q.next())
            s << q.field(0).asString();
        return s;
    }
    int conta(const QString &st) { return int(status().count(st)); }
    // Loads the history with no filter but the dates. The range runs from yesterday to tomorrow,
    // so a run around midnight, or a database clock a little off this machine's, still finds every
    // row just queued.
    QList<TLinhaHistorico> todas()
    {
        const QDate hoje = QDate::currentDate();
        return CarregaHistoricoMensagens(conexao, {hoje.addDays(-1), hoje.addDays(1), {}, {}, {}, {}});
    }
};

TEST_F(FilaMessenger, ABatchIsOneTransactionAndItsFilesLandInTheFolder)
{
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "49 3322-1100", lote(3), 7));
    EXPECT_EQ(status(), (QStringList{"PENDENTE", "PENDENTE", "PENDENTE"}));
    // The three rows share origin and destination, so these checks hold whichever of them comes
    // last in the history.
    const TLinhaHistorico primeira = todas().last();
    EXPECT_EQ(primeira.origem, "+55 (49) 3322-1100");
    // The number went in as "48 99999-0000", with nine digits after the area code, and is stored
    // with eight: the leading 9 is dropped.
    EXPECT_EQ(primeira.destino, "(48) 9999-0000");
    EXPECT_TRUE(primeira.criada.isValid());

    // A file is copied into the folder by its name; a missing folder queues nothing.
    QString erro;
    QFile f(pasta.filePath("boleto.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    QList<TMensagemFila> comArquivo = lote(2);
    // The path passes through the messenger folder and leaves it again, so it resolves to the file
    // just written beside that folder. The copy must be named by the last part alone,
    // "boleto.pdf".
    comArquivo[1].caminhoArquivo = pasta.filePath("messenger/../boleto.pdf");
    // The batch without files above was accepted with no folder configured; one message with a
    // file is enough to refuse this whole batch.
    EXPECT_FALSE(EnfileiraLoteWhatsApp(conexao, "4933221100", comArquivo, 7, &erro));
    EXPECT_TRUE(erro.contains("não está configurado"));
    ASSERT_FALSE(GravaParametro(conexao, kParamMessengerPasta, pastaMessenger(), "Pasta"));
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", comArquivo, 7, &erro));
    // Of the two messages in the batch only the second has a file, so the condition picks a single
    // row. Its stored path must be that of the copy, not the path given by the caller.
    Query q(conexao, "select CAMINHO_ARQUIVO from TB_MENSAGENS_MESSENGER where CAMINHO_ARQUIVO is not null");
    q.open();
    EXPECT_EQ(q.field(0).asString(), QDir(pastaMessenger()).filePath("boleto.pdf"));
    EXPECT_TRUE(QFile::exists(QDir(pastaMessenger()).filePath("boleto.pdf")));

    // A failing insert (the third) queues none of the batch.
    exec("create or alter trigger TB_MENSAGENS_MESSENGER_FALHA for TB_MENSAGENS_MESSENGER before insert as "
         "begin if (new.MENSAGEM = 'msg 3') then exception EX_RANGE_EXISTS; end");
    // Five rows are in the table here, three from the first batch and two from the one with the
    // file. The trigger lets "msg 1" and "msg 2" through and raises on "msg 3", so an unchanged
    // count proves that the first two inserts were rolled back.
    const int antes = int(status().size());
    EXPECT_FALSE(EnfileiraLoteWhatsApp(conexao, "4933221100", lote(4), 7, &erro));
    // The trigger belongs to the schema and emptying tables would not remove it. It is dropped
    // before the remaining checks, and the check above is an EXPECT, so a failure there still
    // reaches this line.
    exec("drop trigger TB_MENSAGENS_MESSENGER_FALHA");
    EXPECT_EQ(status().size(), antes);
    EXPECT_FALSE(erro.isEmpty());
}

// The two rows stand one minute either side of the limit, at 9 and 11 minutes. Their times are
// computed by the database itself, so the clock of the test machine plays no part. The last number
// has no row at all and must count as inactive.
TEST_F(FilaMessenger, TheDeviceCountsAsActiveForTenMinutesOfTheDatabasesClock)
{
    exec("insert into TB_APARELHO_STATUS (NUMERO, DT_ULTIMO_ACESSO) values ('+55 (49) 3322-1100', "
         "dateadd(-9 minute to current_timestamp))");
    exec("insert into TB_APARELHO_STATUS (NUMERO, DT_ULTIMO_ACESSO) values ('+55 (49) 3322-1111', "
         "dateadd(-11 minute to current_timestamp))");
    EXPECT_TRUE(AparelhoAtivo(conexao, "+55 (49) 3322-1100"));
    EXPECT_FALSE(AparelhoAtivo(conexao, "+55 (49) 3322-1111"));
    EXPECT_FALSE(AparelhoAtivo(conexao, "+55 (49) 3322-9999"));
}

TEST_F(FilaMessenger, TheHistoryFiltersWithBoundValues)
{
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", {{"48999990000", "Olá Maria", {}}}, 1));
    // The apostrophe would end a string literal if the text were pasted into the SQL. The last
    // case below searches for the same characters and must find this row.
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221111", {{"48988887777", "oi JOSÉ'; --", {}}}, 1));
    // Moves one row three days back, so that the date range can tell the two messages apart.
    exec("update TB_MENSAGENS_MESSENGER set CREATED_AT = dateadd(-3 day to current_timestamp) where MENSAGEM "
         "= "
         "'Olá Maria'");
    const QDate hoje = QDate::currentDate();
    // The filter members are, in order, first day, last day, status, origin, destination and text.
    // Both days are included: the moved row is found when the range starts on its own day. The
    // cases also show that " 1111 " is trimmed and matches part of the origin, and that "OLÁ"
    // finds "Olá Maria" whatever the case of the letters, accented ones too.
    struct Caso
    {
        TFiltroHistorico filtro;
        int quantidade;
    } casos[] = {
        {{hoje, hoje, {}, {}, {}, {}}, 1},
        {{hoje.addDays(-3), hoje, {}, {}, {}, {}}, 2},
        {{hoje.addDays(-3), hoje, "PENDENTE", {}, {}, {}}, 2},
        {{hoje.addDays(-3), hoje, "ERRO", {}, {}, {}}, 0},
        {{hoje.addDays(-3), hoje, {}, " 1111 ", {}, {}}, 1},
        {{hoje.addDays(-3), hoje, {}, {}, "9999", {}}, 1},
        {{hoje.addDays(-3), hoje, {}, {}, {}, "OLÁ"}, 1},
        {{hoje.addDays(-3), hoje, {}, {}, {}, "'; --"}, 1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CarregaHistoricoMensagens(conexao, c.filtro).size(), c.quantidade)
            << c.filtro.origem.toStdString();
}

TEST_F(FilaMessenger, AStatusChangeSkipsProcessedRowsAndRowsTakenSinceTheLoad)
{
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", lote(3), 1));
    exec("update TB_MENSAGENS_MESSENGER set STATUS = 'PROCESSADO' where MENSAGEM = 'msg 1'");
    exec("update TB_MENSAGENS_MESSENGER set STATUS = 'ERRO' where MENSAGEM = 'msg 2'");
    // The list is loaded while "msg 3" is still PENDENTE. It must come before the next update,
    // since the test is about a list that has gone stale.
    const QList<TLinhaHistorico> listadas = todas();
    // The service takes "msg 3" after the list was loaded.
    exec("update TB_MENSAGENS_MESSENGER set STATUS = 'EM PROCESSAMENTO' where MENSAGEM = 'msg 3'");
    // Of the three listed rows only "msg 2" changes, from ERRO to CANCELADO. "msg 1" is skipped as
    // already processed and "msg 3" because its status is no longer the one in the list, hence 1
    // changed and 2 ignored.
    const TResultadoStatus r = AlteraStatusMensagens(conexao, listadas, kMsgCancelado, 1, "2024.1");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.alteradas, 1);
    EXPECT_EQ(r.ignoradas, 2);
    EXPECT_EQ(status(), (QStringList{"PROCESSADO", "CANCELADO", "EM PROCESSAMENTO"}));

    // Only processed rows: nothing changes, the audit says 0.
    exec("update TB_MENSAGENS_MESSENGER set STATUS = 'PROCESSADO'");
    // Having nothing to change is still a success, and it leaves an audit line with quantity 0.
    const TResultadoStatus nada = AlteraStatusMensagens(conexao, todas(), kMsgPendente, 1, "2024.1");
    EXPECT_TRUE(nada.ok);
    EXPECT_EQ(nada.alteradas, 0);
    Query a(conexao, "select DESCRICAO from TB_FUNC_AUDITORIA_SIS order by ID_AUDITORIA");
    QStringList auditoria;
    for (a.open(); !a.eof(); a.next())
        auditoria << a.field(0).asString();
    EXPECT_EQ(auditoria, (QStringList{"Alterado STATUS das mensagens para CANCELADO. Quantidade: 1",
                                      "Alterado STATUS das mensagens para PENDENTE. Quantidade: 0"}));
}

TEST_F(FilaMessenger, TwoConsumersRacingSendEachMessageOnce)
{
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", lote(100), 1));
    WhatsAppStandIn whatsapp;
    // Each thread gets its own connection, and the fixture's connection stays idle until both have
    // been joined.
    auto c1 = TestDatabase::instance().connect();
    auto c2 = TestDatabase::instance().connect();
    int tomadas1 = 0;
    int tomadas2 = 0;
    // Each thread writes its own counter, and the counters are read after the joins, so they need
    // no lock.
    std::thread t1([&] { tomadas1 = ConsumidorMessenger(*c1, whatsapp.url(), pastaMessenger()).executa(); });
    std::thread t2([&] { tomadas2 = ConsumidorMessenger(*c2, whatsapp.url(), pastaMessenger()).executa(); });
    t1.join();
    t2.join();
    // How the rows are split between the threads is open: 60 and 40 pass as well as 100 and 0. The
    // sum shows that no row was taken twice, the counts per text that none was sent twice or lost.
    EXPECT_EQ(tomadas1 + tomadas2, 100);
    EXPECT_EQ(whatsapp.recebidas().size(), 100);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(whatsapp.vezes("msg " + QString::number(i)), 1) << i;
    EXPECT_EQ(conta("PROCESSADO"), 100);
}

TEST_F(FilaMessenger, ARowTakenByAStoppedConsumerGoesOnlyWhenTheUserRequeuesIt)
{
    ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", lote(5), 1));
    WhatsAppStandIn whatsapp;
    auto c = TestDatabase::instance().connect();
    {
        ConsumidorMessenger parado(*c, whatsapp.url(), pastaMessenger());
        // Returning false from the callback stops the consumer just after it took a row. The row
        // is counted and marked, but its message never goes out.
        parado.aoTomar = [](int) { return false; };
        EXPECT_EQ(parado.executa(), 1);
    }
    EXPECT_EQ(status().first(), "EM PROCESSAMENTO");
    // Four rows are still PENDENTE. The taken one is left alone, as nothing tells a new consumer
    // whether its message was sent.
    EXPECT_EQ(ConsumidorMessenger(*c, whatsapp.url(), pastaMessenger()).executa(), 4);
    EXPECT_EQ(whatsapp.vezes("msg 1"), 0);
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(whatsapp.vezes("msg " + QString::number(i)), 1);
    EXPECT_EQ(ConsumidorMessenger(*c, whatsapp.url(), pastaMessenger()).executa(), 0);
    EXPECT_EQ(whatsapp.vezes("msg 1"), 0);

    // The user re-queues what the history lists as "EM PROCESSAMENTO".
    QList<TLinhaHistorico> presas;
    for (const TLinhaHistorico &l : todas())
        if (l.status == kMsgEmProcessamento)
            presas << l;
    ASSERT_EQ(presas.size(), 1);
    // EM PROCESSAMENTO does not itself block the change: here the row still has the status it was
    // listed with, unlike the row taken after the load in the test above.
    EXPECT_EQ(AlteraStatusMensagens(conexao, presas, kMsgPendente, 1, "b").alteradas, 1);
    EXPECT_EQ(ConsumidorMessenger(*c, whatsapp.url(), pastaMessenger()).executa(), 1);
    EXPECT_EQ(whatsapp.vezes("msg 1"), 1);
    EXPECT_EQ(conta("PROCESSADO"), 5);
}

TEST_F(FilaMessenger, GarbageSilenceOrAFileOutsideTheFolderLeaveTheRowInError)
{
    WhatsAppStandIn whatsapp;
    auto c = TestDatabase::instance().connect();
    struct Caso
    {
        WhatsAppStandIn::Modo modo;
        const char *erro;
    } casos[] = {
        {WhatsAppStandIn::Modo::Lixo, "Resposta inválida do serviço de WhatsApp (HTTP 200): <html>"},
        {WhatsAppStandIn::Modo::Silencio, "Sem resposta do serviço de WhatsApp"},
    };
    for (const Caso &caso : casos) {
        // One row per case, so that status() and todas().first() can refer only to the message of
        // this round.
        TestDatabase::instance().emptyTables({"TB_MENSAGENS_MESSENGER"});
        ASSERT_TRUE(EnfileiraLoteWhatsApp(conexao, "4933221100", lote(1), 1));
        whatsapp.setModo(caso.modo);
        // The result counts rows taken, not messages delivered, so it is 1 although the sending
        // fails.
        EXPECT_EQ(ConsumidorMessenger(*c, whatsapp.url(), pastaMessenger(), 300).executa(), 1);
        whatsapp.setModo(WhatsAppStandIn::Modo::Aceita);
        EXPECT_EQ(status(), QStringList{"ERRO"});
        EXPECT_TRUE(todas().first().erro.startsWith(QString::fromUtf8(caso.erro)))
            << todas().first().erro.toStdString();
    }
    EXPECT_TRUE(whatsapp.recebidas().isEmpty());

    // A row naming a file outside the folder (written by hand) is never sent.
    TestDatabase::instance().emptyTables({"TB_MENSAGENS_MESSENGER"});
    // Inserted directly, since queuing through the function would copy the file and store a path
    // inside the folder. The text of this path begins with the folder's own path, so comparing
    // prefixes would let it pass; it must be resolved first.
    exec("insert into TB_MENSAGENS_MESSENGER (NUMERO_ORIGEM, NUMERO_DESTINO, MENSAGEM, STATUS, "
         "CAMINHO_ARQUIVO) "
         "values ('+55 (49) 3322-1100', '(48) 9999-0000', 'x', 'PENDENTE', '" +
         pastaMessenger() + "/../fora.pdf')");
    // The file really exists, so the error can come only from where it lies, not from a missing
    // file.
    QFile fora(pasta.filePath("fora.pdf"));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();
    EXPECT_EQ(ConsumidorMessenger(*c, whatsapp.url(), pastaMessenger()).executa(), 1);
    EXPECT_EQ(status(), QStringList{"ERRO"});
    EXPECT_TRUE(whatsapp.recebidas().isEmpty());
}

} // namespace
