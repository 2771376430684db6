// Two stations on a private Firebird server, each with its own connection, identity setting and event
// listener: a contingency one of them opens or closes reaches the other once committed, and a row for one
// station alone leaves the other out.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QTemporaryDir>

#include "platform/db/events.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/station/station_identity.h"
#include "support/server_database.h"

#include "avisos_contingencia.h"

namespace {

using namespace tavil;
using namespace tavil::pos;
namespace db = tavil::platform::db;

using Avisos = test::AvisosContingencia;

// One station: its settings file with its identity, its connection and its listener.
struct Terminal
{
    Terminal(const db::ConnectionParams &params, const QString &pasta, const QByteArray &serial)
        : arquivoIni(pasta + QStringLiteral("/tavilcfe.ini")), conexao(params)
    {
        QFile f(arquivoIni);
        if (f.open(QIODevice::WriteOnly))
            f.write("[ESTACAO]\r\nSERIAL_HD=" + serial + "\r\n");
        f.close();
        identidade = IdentidadeEstacao(arquivoIni, QStringLiteral("/nao-existe"));
        conexao.open();
        ouvinte = TContingencia::OuveEventos(
            params, [this](const QString &nome, int vezes) { avisos.chegou(nome, vezes); });
    }
    int idContingencia() { return TContingencia::IDContingencia(conexao, identidade); }

    QString arquivoIni;
    QString identidade;
    db::Connection conexao;
    Avisos avisos;
    std::unique_ptr<db::EventListener> ouvinte;
};

class ContingenciaEntreTerminais : public test::ServerTestSuite<>
{
protected:
    static db::ConnectionParams parametros() { return banco->params(); }
    void SetUp() override
    {
        ASSERT_TRUE(pastaA.isValid() && pastaB.isValid());
        db::Connection c(parametros());
        c.open();
        c.executeImmediate(QStringLiteral("delete from TB_NFCE_CONTING"));
        a = std::make_unique<Terminal>(parametros(), pastaA.path(), "1001");
        b = std::make_unique<Terminal>(parametros(), pastaB.path(), "1002");
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
    }

    // Opens a row on `t`'s connection in a transaction that is committed or rolled back.
    static int abre(Terminal &t, const QVariant &serial, bool confirma = true)
    {
        db::Transaction tr(t.conexao);
        db::Query q(
            t.conexao,
            QStringLiteral("insert into TB_NFCE_CONTING (DT_HR_ENTRADA, MOTIVO, ID_FUNCIONARIO, SERIAL_HD) "
                           "values (current_timestamp, :MOTIVO, 1, :SERIAL_HD) returning ID_CONTING"),
            &tr);
        q.param(QStringLiteral("MOTIVO"))
            .setString(QStringLiteral("Dificuldades com conexão com o serviço da NFC-e."));
        if (serial.isNull())
            q.param(QStringLiteral("SERIAL_HD")).setNull();
        else
            q.param(QStringLiteral("SERIAL_HD")).setString(serial.toString());
        q.execute();
        const int id = q.field(0).asInteger();
        q.close();
        if (confirma)
            tr.commit();
        else
            tr.rollback();
        return id;
    }
    static void fecha(Terminal &t, int id)
    {
        db::Query q(t.conexao, QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp "
                                              "where ID_CONTING = :ID_CONTING"));
        q.param(QStringLiteral("ID_CONTING")).setInteger(id);
        q.execute();
    }

    QTemporaryDir pastaA, pastaB;
    std::unique_ptr<Terminal> a, b;
};

TEST_F(ContingenciaEntreTerminais, AberturaParaTodasChegaAoOutroEFechamentoTambem)
{
    ASSERT_EQ(a->identidade, "1001");
    ASSERT_EQ(b->identidade, "1002");
    ASSERT_EQ(b->idContingencia(), 0);

    const int id = abre(*a, QVariant());
    ASSERT_TRUE(b->avisos.espera(kEventoContingenciaInicio, 1));
    EXPECT_EQ(b->idContingencia(), id);
    EXPECT_EQ(a->idContingencia(), id);
    ASSERT_TRUE(a->avisos.espera(kEventoContingenciaInicio, 1)); // the station that opened it is told too

    fecha(*a, id);
    ASSERT_TRUE(b->avisos.espera(kEventoContingenciaFim, 1));
    EXPECT_EQ(b->idContingencia(), 0);
    EXPECT_EQ(a->idContingencia(), 0);
    EXPECT_EQ(b->avisos.vezes(kEventoContingenciaInicio), 1);
}

TEST_F(ContingenciaEntreTerminais, AberturaDesfeitaNaoAvisaNinguem)
{
    abre(*a, QVariant(), false);
    EXPECT_EQ(b->idContingencia(), 0);
    // A committed entry and exit afterwards: their events arrive, the rolled-back one never did.
    const int id = abre(*a, QVariant());
    fecha(*a, id);
    ASSERT_TRUE(b->avisos.espera(kEventoContingenciaFim, 1));
    ASSERT_TRUE(a->avisos.espera(kEventoContingenciaFim, 1));
    EXPECT_EQ(b->avisos.vezes(kEventoContingenciaInicio), 1);
    EXPECT_EQ(a->avisos.vezes(kEventoContingenciaInicio), 1);
}

TEST_F(ContingenciaEntreTerminais, LinhaSoDeUmTerminalDeixaOOutroDeFora)
{
    const int id = abre(*a, a->identidade);
    ASSERT_TRUE(b->avisos.espera(kEventoContingenciaInicio, 1)); // told, re-reads, and is not in it
    EXPECT_EQ(b->idContingencia(), 0);
    EXPECT_EQ(a->idContingencia(), id);

    // An all-stations row later: B is in it, A keeps its own.
    const int todas = abre(*b, QVariant());
    ASSERT_TRUE(a->avisos.espera(kEventoContingenciaInicio, 2));
    EXPECT_EQ(b->idContingencia(), todas);
    EXPECT_EQ(a->idContingencia(), id);
}

// Entries posted while a station's receiver is still busy with the first one come to it in one call that
// carries their count: a receiver counting posts misses none.
TEST_F(ContingenciaEntreTerminais, EntradasSeguidasChegamComAContagem)
{
    std::mutex mutex;
    std::condition_variable cv;
    bool ocupado = false;
    bool libera = false;
    Avisos avisos;
    auto ouvinte = TContingencia::OuveEventos(parametros(), [&](const QString &nome, int vezes) {
        {
            std::unique_lock lock(mutex);
            if (!ocupado) {
                ocupado = true;
                cv.notify_all();
                // Bounded, so a broken listener fails the test rather than hanging it.
                cv.wait_for(lock, std::chrono::seconds(60), [&] { return libera; });
            }
        }
        avisos.chegou(nome, vezes);
    });

    const int primeira = abre(*a, a->identidade);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(60), [&] { return ocupado; }));
    }
    fecha(*a, primeira);
    abre(*b, b->identidade);
    abre(*a, QVariant());
    // The other stations heard all three (whatever the calls), so every post is committed and sent.
    ASSERT_TRUE(b->avisos.espera(kEventoContingenciaInicio, 3));
    {
        std::lock_guard lock(mutex);
        libera = true;
        cv.notify_all();
    }
    ASSERT_TRUE(avisos.espera(kEventoContingenciaInicio, 3));
    ASSERT_TRUE(avisos.espera(kEventoContingenciaFim, 1));
    std::lock_guard lock(avisos.mutex);
    EXPECT_EQ(avisos.contagem.value(QLatin1String(kEventoContingenciaInicio)), 3);
    EXPECT_EQ(avisos.contagem.value(QLatin1String(kEventoContingenciaFim)), 1);
    // The first call, then the rest together: fewer calls than posts.
    EXPECT_LT(avisos.chamadas, 4);
}

} // namespace

// A server killed under the listeners: each one keeps trying while it is away (one let go meanwhile goes at
// once), says it listens again once the server is back, and hears the other station's next entry.
TEST_F(ContingenciaEntreTerminais, OuvinteVoltaAOuvirDepoisDaQuedaDoServidor)
{
    db::EventListener::setRetryPause(std::chrono::milliseconds(50));
    std::mutex m;
    std::condition_variable cv;
    int reouviu = 0;
    Avisos avisos;
    auto ouvinte = TContingencia::OuveEventos(
        parametros(), [&](const QString &nome, int vezes) { avisos.chegou(nome, vezes); },
        [&] {
            std::lock_guard l(m);
            ++reouviu;
            cv.notify_all();
        });
    a.reset();
    banco->server().kill();
    // Away for many pauses; the station's own listener is let go meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    b.reset();
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    {
        std::unique_lock l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(30), [&] { return reouviu > 0; }));
    }
    EXPECT_EQ(reouviu, 1);
    b = std::make_unique<Terminal>(parametros(), pastaB.path(), "1002");
    abre(*b, QVariant());
    EXPECT_TRUE(avisos.espera(kEventoContingenciaInicio, 1));
    EXPECT_EQ(avisos.vezes(kEventoContingenciaInicio), 1);
    ouvinte.reset();
    db::EventListener::setRetryPause(std::chrono::milliseconds(5000));
}
