// The range and monitor worker: its own connection, rows reported in order, "&Cancelar" after the document in
// progress, the monitor's information messages in its log; the monitor's interval.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "issuer/actions/processamento_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::issuer;

namespace {

// Returns the one application object of the process, reusing an existing one. It is made on first
// use and not deleted here, and a platform already chosen in the environment is respected.
QCoreApplication &app()
{
    // Qt keeps references to argc and argv for the application's whole life, so they must be
    // static.
    static int argc = 1;
    static char nome[] = "test_issuer_actions";
    static char *argv[] = {nome, nullptr};
    // A GUI application (offscreen), whichever test of the binary makes it: the range's DANFE is drawn.
    if (!QCoreApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication *a =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
    return *a;
}

// Gives each test five sales, 501 to 505, with numbers 100 to 104, and replaces the real issue
// with autoriza(), so the worker's order, threads and signals are tested without a tax authority.
class ProcessamentoNFe : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    void SetUp() override
    {
        // The event loop in espera() needs an application object.
        app();
        shared::ConexaoPrincipal = &tdb.connection();
        // Sales 501 to 505 of their own (the fixture sale of other tests is number 123).
        executa(QStringLiteral("delete from TB_NFE where ID_NFVENDA > 500"));
        executa(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA > 500"));
        for (int i = 0; i < 5; ++i) {
            executa(QStringLiteral(
                        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) values (%1, "
                        "%2, '1', '55')")
                        .arg(i + 501)
                        .arg(100 + i));
            // The second marker receives SQL text, either a quoted '100' or null, so it has no
            // quotes of its own. Only i = 1, sale 502 with number 101, starts authorised; the
            // other four are pending.
            executa(QStringLiteral(
                        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, TIPO, STATUS, AMBIENTE) values (%1, "
                        "%1, '1', %2, '2')")
                        .arg(i + 501)
                        .arg(i == 1 ? QStringLiteral("'100'") : QStringLiteral("null")));
        }
    }
    void executa(const QString &sql) { platform::db::Query(tdb.connection(), sql).execute(); }
    // Stands for the issue: the row authorised through the worker's own connection.
    static QString autoriza(platform::db::Connection &c, int id)
    {
        // The worker's connection is not the one the tests read with, so the update must be
        // committed before their counts can see it.
        platform::db::Transaction t(c);
        platform::db::Query q(
            c,
            QStringLiteral("update TB_NFE set STATUS = '100', STATUS_DES = 'Autorizado o uso "
                           "da NF-e' where ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        t.commit();
        return QStringLiteral("100 - Autorizado o uso da NF-e");
    }
    // Runs the worker until its end (bounded).
    static bool espera(TProcessamentoNFe &p)
    {
        // Both the slot and the timer use the loop as receiver, so they are dropped when the
        // function returns. The result is false if 30 seconds pass without the Fim signal.
        QEventLoop laco;
        bool fim = false;
        QObject::connect(&p, &TProcessamentoNFe::Fim, &laco, [&] {
            fim = true;
            laco.quit();
        });
        QTimer::singleShot(30000, &laco, &QEventLoop::quit);
        laco.exec();
        return fim;
    }
};

TEST_F(ProcessamentoNFe, FaixaEmOrdemNaConexaoPropriaECancelarAposODocumento)
{
    auto hook = test::RecordingMessageHook::install();
    // Number 105 has no sale, so the range of six numbers finds five rows.
    const QList<TLinhaNFe> linhas = LinhasFaixaNFe(tdb.connection(), 100, 105, QStringLiteral("1"));
    ASSERT_EQ(linhas.size(), 5);
    // Receives the connection's parameters, not the connection, so that the worker opens its own.
    TProcessamentoNFe p(tdb.connection().params(), QStringLiteral("/nao/existe/"), false);
    // Atomic because the Emissor changes it on the worker's thread while the test reads it on the
    // main one.
    std::atomic<int> emitidas{0};
    const Qt::HANDLE principal = QThread::currentThreadId();
    std::atomic<bool> naPrincipal{false};
    p.Emissor = [&](platform::db::Connection &c, int id) {
        // Turns true, and stays true, if any issue runs on the main thread or over the main
        // connection.
        naPrincipal = naPrincipal || QThread::currentThreadId() == principal || &c == &tdb.connection();
        ++emitidas;
        const QString r = autoriza(c, id);
        // "&Cancelar" pressed on the window while the second issued document (102) is in progress
        if (id == 503)
            QMetaObject::invokeMethod(
                &p, [&p] { p.Cancela(); }, Qt::BlockingQueuedConnection);
        // For sale 503 the blocking call has already run Cancela() on the thread of p, so the
        // request is in place before this document ends. That needs the loop of espera() to be
        // running there.
        return r;
    };
    QList<int> concluidas;
    QList<TDesfechoEmissao> desfechos;
    // With p as the receiver, the slots run on its thread, so the lists need no lock.
    QObject::connect(&p, &TProcessamentoNFe::Concluida, &p, [&](int, const TLinhaNFe &l, TDesfechoEmissao d) {
        concluidas << l.numero;
        desfechos << d;
    });
    bool cancelado = false;
    QObject::connect(&p, &TProcessamentoNFe::Fim, &p, [&](int, bool c) { cancelado = c; });
    ASSERT_TRUE(p.Processa(linhas));
    // A second start is refused while the first one is still running.
    EXPECT_FALSE(p.Processa(linhas));
    ASSERT_TRUE(espera(p));
    EXPECT_TRUE(cancelado);
    EXPECT_FALSE(naPrincipal);
    // Row 101 is authorised already: its message, no issue. 100 and 102 issued (102 ended with its answer
    // stored), 103 untouched.
    EXPECT_EQ(concluidas, (QList<int>{100, 101, 102}));
    EXPECT_EQ(desfechos, (QList<TDesfechoEmissao>{TDesfechoEmissao::Emitida, TDesfechoEmissao::Recusada,
                                                  TDesfechoEmissao::Emitida}));
    // Sales 501 and 503 only: 502 was refused before reaching the Emissor, and the cancellation
    // stopped the run before 504.
    EXPECT_EQ(emitidas, 2);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção:\r\rSelecione uma Nota Fiscal não processada!\rNota "
                                         "Fiscal/Série: 101/1")});
    platform::db::Query q(
        tdb.connection(),
        QStringLiteral("select count(*) from TB_NFE where STATUS = '100' and ID_NFVENDA > 500"));
    q.open();
    // The two issued here plus sale 502, authorised since SetUp.
    EXPECT_EQ(q.field(0).asInteger(), 3);
}

TEST_F(ProcessamentoNFe, MonitorSoPendentesSilenciosoEInformacoesNoLog)
{
    auto hook = test::RecordingMessageHook::install();
    TProcessamentoNFe p(tdb.connection().params(), QStringLiteral("/nao/existe/"), true);
    // Sale 502 is passed over without even an Inicio signal, unlike in the range, where it is
    // reported as refused.
    p.SoPendentes = true;
    p.Emissor = [](platform::db::Connection &c, int id) {
        // Stands for a note held by another station: it gives a message and an empty answer and
        // leaves the row as it was.
        if (id == 503) {
            shared::MostraMensagem(QStringLiteral("Esta nota está sendo emitida por outra estação."),
                                   platform::MessageKind::Information);
            return QString();
        }
        return autoriza(c, id);
    };
    QStringList log;
    QList<int> iniciadas;
    QObject::connect(&p, &TProcessamentoNFe::Mensagem, &p, [&](const QString &m) { log << m; });
    QObject::connect(&p, &TProcessamentoNFe::Inicio, &p,
                     [&](int, int, const TLinhaNFe &l) { iniciadas << l.numero; });
    ASSERT_TRUE(p.Processa(LinhasFaixaNFe(tdb.connection(), 100, 105, QStringLiteral("1"))));
    ASSERT_TRUE(espera(p));
    // 102 is in the list because Inicio comes before the Emissor declines it.
    EXPECT_EQ(iniciadas, (QList<int>{100, 102, 103, 104}));
    // In monitor mode the text must arrive through the Mensagem signal and not as a message to the
    // user.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(log, QStringList{QStringLiteral("Esta nota está sendo emitida por outra estação.")});
    // The skipped one is still pending: a later cycle takes it again.
    platform::db::Query q(
        tdb.connection(),
        QStringLiteral("select count(*) from TB_NFE where STATUS is null and ID_NFVENDA > 500"));
    q.open();
    // Four rows were pending and three were authorised, which leaves sale 503.
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

// The interval is given in seconds and returned in milliseconds; "0" and an empty text are both
// raised to 5000, while "10" gives 10000.
TEST(IntervaloMonitor, SegundosComMinimoDeCinco)
{
    EXPECT_EQ(IntervaloMonitorMs(QStringLiteral("0")), 5000);
    EXPECT_EQ(IntervaloMonitorMs(QString()), 5000);
    EXPECT_EQ(IntervaloMonitorMs(QStringLiteral("99")), 99000);
    EXPECT_EQ(IntervaloMonitorMs(QStringLiteral("10")), 10000);
    int n = 0;
    // The whole text has to be a number: a trailing letter or an empty text is refused, while
    // leading zeros are accepted.
    EXPECT_FALSE(LeNumeroFaixa(QStringLiteral("1a"), n));
    EXPECT_FALSE(LeNumeroFaixa(QString(), n));
    EXPECT_TRUE(LeNumeroFaixa(QStringLiteral("000100"), n));
    EXPECT_EQ(n, 100);
}

} // namespace
