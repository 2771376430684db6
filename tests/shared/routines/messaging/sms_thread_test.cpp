/*
 * Runs the background sender of the TB_SMS queue and checks what it leaves in the database for
 * each answer of the sending service. For a queued row the thread checks the phone, marks the row
 * as being sent, calls the sender, writes the outcome and, for most sent messages, adds a contact
 * for the customer. Most tests call Execute() directly, so the run happens in the test's own
 * thread and its results can be read straight after. The others go through the start and stop
 * functions, or break a run halfway to show that no message goes out twice.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <QCoreApplication>

#include "platform/db/query.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "shared/routines/messaging/sms_thread.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// The SMS sender stand-in: answers by the destination number ("default" for any other) and records every
// call.
class DisparadorTeste : public TDisparadorSMS
{
public:
    // The keys are the numbers as the thread passes them on, digits only with "55" in front. A
    // number written as in the table would never match and would get the default answer.
    QHash<QString, QString> respostas;
    QString padrao = QStringLiteral("OK 123");
    struct Chamada
    {
        // The members follow the order of the braces in push_back, not the order of the parameters
        // of DisparaSMS: rota comes last here and fourth there.
        QString remetente, destino, mensagem, cnpj, serial;
        int rota = 0;
    };
    std::vector<Chamada> chamadas;

    QString DisparaSMS(const QString &remetente, const QString &destino, const QString &mensagem, int rota,
                       const QString &cnpj, const QString &serial) override
    {
        // The sender may be called from a sending thread, so recording is guarded. Tests read the
        // calls without the lock, after the run has ended.
        std::lock_guard trava(m_mutex);
        chamadas.push_back({remetente, destino, mensagem, cnpj, serial, rota});
        return respostas.value(destino, padrao);
    }

private:
    std::mutex m_mutex;
};

class SMSThread : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();

    void SetUp() override
    {
        tdb.emptyTables(
            {QStringLiteral("TB_SMS"), QStringLiteral("TB_CLI_CONT_AGENDADO"), QStringLiteral("TB_CLIENTE")});
        // Contacts refer to a customer by foreign key, so these two must exist. Customer 99, used
        // further down, is left out on purpose.
        executa("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA')");
        executa("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'JOSE')");
        disparador = std::make_shared<DisparadorTeste>();
    }

    void executa(const char *sql) { platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute(); }

    // Queues one row with an id chosen by the test, so that it can be found again by that id. The
    // date and time stay null: a valid date later shows that the run recorded a sending. The text
    // contains apostrophes, to check that it reaches the sender and the contact unchanged.
    void fila(int id, int cliente, const QString &telefone, const QString &assunto,
              const QString &status = kSMSAEnviar)
    {
        platform::db::Query q(
            tdb.connection(),
            QStringLiteral("insert into TB_SMS (ID_SMS, ID_CLIENTE, TELEFONE, MENSAGEM, ASSUNTO, STATUS) "
                           "values (:ID, :CLI, :FONE, :MSG, :ASSUNTO, :STATUS)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("CLI")).setInteger(cliente);
        q.param(QStringLiteral("FONE")).setString(telefone);
        q.param(QStringLiteral("MSG")).setString(QStringLiteral("Mensagem %1 com 'aspas'").arg(id));
        q.param(QStringLiteral("ASSUNTO")).setString(assunto);
        q.param(QStringLiteral("STATUS")).setString(status);
        q.execute();
    }

    struct Linha
    {
        QString status;
        QDate data;
        QTime hora;
    };
    // Null dates and times become invalid Qt values, which tests check with isValid(). The row
    // must exist, as nothing here looks for an empty result.
    Linha linha(int id)
    {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select STATUS, DT_SMS, HR_SMS from TB_SMS where ID_SMS = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return {q.field(0).asString(), q.field(1).isNull() ? QDate() : q.field(1).asDate(),
                q.field(2).isNull() ? QTime() : q.field(2).asTime()};
    }
    // The condition is appended to the SQL as it stands; the default "1 = 1" counts all contacts.
    int contatos(const QString &condicao = QStringLiteral("1 = 1"))
    {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select count(*) from TB_CLI_CONT_AGENDADO where ") + condicao);
        q.open();
        return q.field(0).asInteger();
    }

    // Builds a thread object that is not started; the tests call Execute() on it. The clock is
    // fixed at 14:25:37, so stored dates and times can be compared exactly, and the spaces around
    // the sender's name check that it is trimmed.
    std::unique_ptr<TSMSThread> thread()
    {
        auto t = std::make_unique<TSMSThread>(tdb.params(), disparador,
                                              TRemetenteSMS{QStringLiteral("  LOJA TESTE  "),
                                                            QStringLiteral("11.222.333/0001-81"),
                                                            QStringLiteral("SERIAL9"), 2});
        t->relogio = [] { return QDateTime(QDate(2026, 3, 4), QTime(14, 25, 37)); };
        return t;
    }

    std::shared_ptr<DisparadorTeste> disparador;
};

TEST(SMSRegras, OutcomeOfTheSendersAnswerAndThePhonesThatGetAnSMS)
{
    // An answer counts as sent when it begins with "OK" in capitals, so "OK 5521" does and "ok"
    // does not. "-3" is the one answer that keeps the message queued; everything else, the empty
    // answer included, ends it as kSMSSemCelular.
    const struct
    {
        const char *resposta;
        QString resultado;
    } casos[] = {{"OK", kSMSEnviado},    {"OK 5521", kSMSEnviado},         {"-3", kSMSAEnviar},
                 {"-1", kSMSSemCelular}, {"ERRO de rede", kSMSSemCelular}, {"ok", kSMSSemCelular},
                 {"", kSMSSemCelular}};
    for (const auto &c : casos)
        EXPECT_EQ(ResultadoEnvioSMS(QString::fromUtf8(c.resposta)), c.resultado) << c.resposta;
    // The digits are counted, not the characters: this text is 12 characters long but has 8
    // digits. Nine digits are still too few, as the area code is missing; ten and eleven are
    // accepted.
    EXPECT_FALSE(TelefoneAceitaSMS(QStringLiteral("(1) 9876-543")));
    EXPECT_FALSE(TelefoneAceitaSMS(QStringLiteral("987654321")));
    EXPECT_FALSE(TelefoneAceitaSMS(QString()));
    EXPECT_TRUE(TelefoneAceitaSMS(QStringLiteral("(11) 9876-5432")));
    EXPECT_TRUE(TelefoneAceitaSMS(QStringLiteral("11987654321")));
}

TEST_F(SMSThread, OneRunRecordsEveryOutcomeAndTheContactsOfSentMessages)
{
    fila(1, 1, QStringLiteral("987654321"), QStringLiteral("Aniversário"));       // 9 digits
    fila(2, 1, QStringLiteral("(11) 98765-4321"), QStringLiteral("Aniversário")); // sent
    fila(3, 2, QStringLiteral("21 99999-0000"),
         QStringLiteral(" ** Contas a Receber ** "));                                   // sent, no contact
    fila(4, 2, QStringLiteral("31988887777"), QStringLiteral("Promoção"));              // service unreachable
    fila(5, 2, QStringLiteral("41977776666"), QStringLiteral("Promoção"));              // refused
    // This row has the same phone as the refused one. If the run took it by mistake, its status
    // would change and a fifth call would be recorded.
    fila(6, 2, QStringLiteral("41977776666"), QStringLiteral("Promoção"), kSMSEnviado); // not queued
    disparador->respostas.insert(QStringLiteral("5531988887777"), QStringLiteral("-3"));
    // Neither "OK" nor "-3", so this row is closed and will not be tried again.
    disparador->respostas.insert(QStringLiteral("5541977776666"), QStringLiteral("Saldo insuficiente"));

    auto t = thread();
    t->Execute();
    EXPECT_TRUE(t->ultimoErro().isEmpty()) << t->ultimoErro().toStdString();
    EXPECT_FALSE(t->Enviando());

    // The 9-digit phone was never given to the sender; the rest were, with "55" and the digits.
    ASSERT_EQ(disparador->chamadas.size(), 4u);
    // Row 1 was skipped because of its phone, so the first call belongs to row 2.
    EXPECT_EQ(disparador->chamadas[0].destino, QStringLiteral("5511987654321"));
    EXPECT_EQ(disparador->chamadas[0].remetente, QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(disparador->chamadas[0].mensagem, QStringLiteral("Mensagem 2 com 'aspas'"));
    EXPECT_EQ(disparador->chamadas[0].cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(disparador->chamadas[0].serial, QStringLiteral("SERIAL9"));
    EXPECT_EQ(disparador->chamadas[0].rota, 2);

    EXPECT_EQ(linha(1).status, kSMSSemCelular);
    EXPECT_FALSE(linha(1).data.isValid());
    EXPECT_EQ(linha(2).status, kSMSEnviado);
    EXPECT_EQ(linha(2).data, QDate(2026, 3, 4));
    // The seconds are dropped: 14:25:37 is stored as 14:25.
    EXPECT_EQ(linha(2).hora, QTime(14, 25));
    EXPECT_EQ(linha(3).status, kSMSEnviado);
    EXPECT_EQ(linha(4).status, kSMSAEnviar);
    // A row that stays queued gets no date, so a date always belongs to a message that went out in
    // a run.
    EXPECT_FALSE(linha(4).data.isValid());
    EXPECT_EQ(linha(5).status, kSMSSemCelular);
    EXPECT_EQ(linha(6).status, kSMSEnviado);
    EXPECT_FALSE(linha(6).data.isValid());

    // One contact: the sent message that is not a collection notice.
    EXPECT_EQ(contatos(), 1);
    platform::db::Query c(
        tdb.connection(),
        QStringLiteral("select ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, ID_FORMAS, CONTEUDO, "
                       "DT_CONTATO, HR_CONTATO, CONTATO from TB_CLI_CONT_AGENDADO"));
    c.open();
    EXPECT_EQ(c.field(0).asInteger(), 1);
    EXPECT_EQ(c.field(1).asDate(), QDate(2026, 3, 4));
    EXPECT_EQ(c.field(2).asTime(), QTime(14, 25));
    EXPECT_EQ(c.field(3).asString(), QStringLiteral("Aniversário"));
    EXPECT_EQ(c.field(4).asInteger(), kFormaContatoSMS);
    EXPECT_EQ(c.field(5).asString(), QStringLiteral("Mensagem 2 com 'aspas'"));
    EXPECT_EQ(c.field(6).asDate(), QDate(2026, 3, 4));
    EXPECT_EQ(c.field(7).asTime(), QTime(14, 25));
    EXPECT_TRUE(c.field(8).isNull());

    // The next run tries only the message whose service was unreachable.
    disparador->chamadas.clear();
    // With the special answers removed, row 4 gets the default "OK 123" this time.
    disparador->respostas.clear();
    thread()->Execute();
    ASSERT_EQ(disparador->chamadas.size(), 1u);
    EXPECT_EQ(disparador->chamadas[0].destino, QStringLiteral("5531988887777"));
    EXPECT_EQ(linha(4).status, kSMSEnviado);
    // Row 4 was sent and its subject is not the collection notice, so it adds a second contact to
    // the one from the first run.
    EXPECT_EQ(contatos(), 2);
}

TEST_F(SMSThread, UnreachableServiceLeavesEveryRowQueuedAfterOneTryEach)
{
    for (int id = 1; id <= 3; ++id)
        fila(id, 1, QStringLiteral("1198765432%1").arg(id), QStringLiteral("Aviso"));
    // Three calls for three rows mean two things: the run does not stop at the first unreachable
    // answer, and it does not repeat a row within the same run.
    disparador->padrao = QStringLiteral("-3");
    thread()->Execute();
    EXPECT_EQ(disparador->chamadas.size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(linha(id).status, kSMSAEnviar);
    EXPECT_EQ(contatos(), 0);
}

TEST_F(SMSThread, AStopRequestBetweenRowsEndsTheRunWithTheRestUntouched)
{
    for (int id = 1; id <= 4; ++id)
        fila(id, 1, QStringLiteral("1198765432%1").arg(id), QStringLiteral("Aviso"));
    auto t = thread();
    // The callback runs once a row is finished, with its id. Asking for the stop after row 2
    // therefore leaves that row fully recorded, contact included, and the request is seen before
    // row 3 is touched.
    t->aposLinha = [&t](int id) {
        if (id == 2)
            t->Termina();
    };
    t->Execute();
    EXPECT_EQ(disparador->chamadas.size(), 2u);
    EXPECT_EQ(linha(1).status, kSMSEnviado);
    EXPECT_EQ(linha(2).status, kSMSEnviado);
    EXPECT_EQ(linha(3).status, kSMSAEnviar);
    EXPECT_EQ(linha(4).status, kSMSAEnviar);
    EXPECT_FALSE(linha(3).data.isValid());
    EXPECT_EQ(contatos(), 2);
}

TEST_F(SMSThread, AFailedContactInsertEndsTheRunAfterTheSentRowWasRecorded)
{
    // A customer that does not exist: the contact row breaks its foreign key. The message went: its row
    // says so (queued again it would be paid twice); the rest stays queued.
    fila(1, 99, QStringLiteral("11987654321"), QStringLiteral("Aviso"));
    // This row is valid and would be sent, so its unchanged status shows that the error ended the
    // whole run and not just its own row.
    fila(2, 1, QStringLiteral("11987654322"), QStringLiteral("Aviso"));
    auto t = thread();
    t->Execute();
    // Execute() does not let the database error escape; it ends normally and keeps the text in
    // ultimoErro().
    EXPECT_FALSE(t->ultimoErro().isEmpty());
    EXPECT_FALSE(t->Enviando());
    EXPECT_EQ(disparador->chamadas.size(), 1u);
    EXPECT_EQ(linha(1).status, kSMSEnviado);
    EXPECT_EQ(linha(2).status, kSMSAEnviar);
    EXPECT_EQ(contatos(), 0);
}

TEST_F(SMSThread, OnlyOneThreadSendsAtATimeAndItCanBeAskedToStop)
{
    for (int id = 1; id <= 3; ++id)
        fila(id, 1, QStringLiteral("1198765432%1").arg(id), QStringLiteral("Aviso"));
    // The sender holds the first message until the test lets it go.
    struct Bloqueante : TDisparadorSMS
    {
        std::mutex m;
        std::condition_variable cv;
        bool liberado = false;
        int chamadas = 0;
        QString DisparaSMS(const QString &, const QString &, const QString &, int, const QString &,
                           const QString &) override
        {
            // Counting the call under the mutex lets the test see that the message arrived. The
            // wait then gives the mutex back, so the test can take it to set liberado, and the
            // condition guards against waking too early.
            std::unique_lock trava(m);
            ++chamadas;
            cv.wait(trava, [this] { return liberado; });
            return QStringLiteral("OK");
        }
    };
    auto bloqueante = std::make_shared<Bloqueante>();
    // Here a real background thread is started, unlike the tests that call Execute() themselves.
    // The result tells whether a run began.
    ASSERT_TRUE(IniciaEnvioSMS(tdb.params(), bloqueante, TRemetenteSMS{}));
    {
        std::unique_lock trava(bloqueante->m);
        // Wait until the first message reached the sender.
        while (bloqueante->chamadas == 0) {
            // The mutex is released during the pause; otherwise the sender could never enter
            // DisparaSMS and the loop would not end.
            trava.unlock();
            QThread::msleep(5);
            trava.lock();
        }
    }
    EXPECT_TRUE(EnviandoSMS());
    // The second start is refused while the first run is busy, and its sender must stay without
    // calls, which is checked at the end.
    EXPECT_FALSE(IniciaEnvioSMS(tdb.params(), disparador, TRemetenteSMS{}));
    // The stop has to be requested before the first message is let go. In the other order the
    // thread could already be on the second message.
    InterrompeEnvioSMS();
    {
        // Set under the mutex the sender waits with, so the change cannot fall between its check
        // of the condition and its wait and be missed.
        std::lock_guard trava(bloqueante->m);
        bloqueante->liberado = true;
    }
    bloqueante->cv.notify_all();
    // Blocks until the run is over. Only then can the number of calls be read without the lock and
    // the rows be final.
    AguardaEnvioSMS();
    EXPECT_FALSE(EnviandoSMS());
    EXPECT_EQ(bloqueante->chamadas, 1);
    // A stop does not cut off the message in progress: it is answered and recorded, and the rest
    // stays queued.
    EXPECT_EQ(linha(1).status, kSMSEnviado);
    EXPECT_EQ(linha(2).status, kSMSAEnviar);
    EXPECT_TRUE(disparador->chamadas.empty());
    QCoreApplication::processEvents(); // the finished thread frees itself
}

} // namespace

namespace {

// The gateway's sender that ends the run right after the gateway took the message for one number, as a
// program stopped before the outcome was written.
class DisparadorInterrompido : public TDisparadorSMSGateway
{
public:
    DisparadorInterrompido(TConfiguracaoGatewaySMS configuracao, QString destino)
        : TDisparadorSMSGateway(std::move(configuracao)), m_destino(std::move(destino))
    {
    }
    QString DisparaSMS(const QString &remetente, const QString &destino, const QString &mensagem, int rota,
                       const QString &cnpj, const QString &serial) override
    {
        // The real sending comes first and the exception after it. The gateway has the message by
        // then, but the thread never receives the answer.
        const QString r = TDisparadorSMSGateway::DisparaSMS(remetente, destino, mensagem, rota, cnpj, serial);
        if (destino == m_destino)
            throw std::runtime_error("programa encerrado");
        return r;
    }

private:
    QString m_destino;
};

} // namespace

TEST_F(SMSThread, ARunStoppedAfterTheGatewayTookAMessageNeverSendsItAgain)
{
    test::HttpsStandIn gateway;
    ASSERT_TRUE(gateway.isRunning());
    std::mutex m;
    // Counts the messages by number on the gateway's side, which shows a double sending that the
    // table alone would not.
    QHash<QByteArray, int> porNumero;
    gateway.setHandler([&](const test::ReceivedRequest &r) {
        // The opening tag is 16 characters long, so a is the first digit of the number and b - a
        // its length.
        const qsizetype a = r.body.indexOf("<numero_destino>") + 16, b = r.body.indexOf("</numero_destino>");
        // The handler can run outside the test's thread, so the counter is guarded here and again
        // where the test reads it.
        std::lock_guard t(m);
        ++porNumero[r.body.mid(a, b - a)];
        return test::HttpsStandIn::Answer{200, "<resposta><status>OK 1</status></resposta>",
                                          "application/xml"};
    });
    TConfiguracaoGatewaySMS configuracao;
    configuracao.endereco = gateway.baseUrl();
    configuracao.caBundle = gateway.caBundle();
    configuracao.prefixoToken = QStringLiteral("XY");
    for (int id = 1; id <= 4; ++id)
        fila(id, 1, QStringLiteral("1198765432%1").arg(id), QStringLiteral("Aviso"));

    TSMSThread primeira(tdb.params(), std::make_shared<DisparadorInterrompido>(configuracao, "5511987654322"),
                        TRemetenteSMS{QStringLiteral("LOJA"), QStringLiteral("1"), QStringLiteral("S"), 0});
    primeira.Execute();
    EXPECT_EQ(primeira.ultimoErro(), QStringLiteral("programa encerrado"));
    EXPECT_EQ(linha(1).status, kSMSEnviado);
    // The row was marked as being sent before the call, and that mark is what survives the
    // interruption. Were it still kSMSAEnviar, the next run would send and pay for the message
    // again.
    EXPECT_EQ(linha(2).status, kSMSEnviando);
    EXPECT_EQ(linha(3).status, kSMSAEnviar);

    // The second run uses the plain gateway sender, so nothing interrupts it and rows 3 and 4 can
    // go out.
    TSMSThread segunda(tdb.params(), std::make_shared<TDisparadorSMSGateway>(configuracao),
                       TRemetenteSMS{QStringLiteral("LOJA"), QStringLiteral("1"), QStringLiteral("S"), 0});
    segunda.Execute();
    EXPECT_TRUE(segunda.ultimoErro().isEmpty()) << segunda.ultimoErro().toStdString();
    std::lock_guard t(m);
    // The single message for the number ending in 2 comes from the first run, as do those for row
    // 1; the second run adds the numbers of rows 3 and 4.
    EXPECT_EQ(porNumero,
              (QHash<QByteArray, int>{
                  {"5511987654321", 1}, {"5511987654322", 1}, {"5511987654323", 1}, {"5511987654324", 1}}));
    // The row keeps its unfinished status: the second run neither sends it nor guesses its
    // outcome.
    EXPECT_EQ(linha(2).status, kSMSEnviando);
    EXPECT_EQ(linha(4).status, kSMSEnviado);
}
