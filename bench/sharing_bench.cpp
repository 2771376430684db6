// The sharing exchange on 10,000 rows: company A exports its shared table to a private redis-server and
// company B imports it into its own database, progress through the sink. Aim: under 20 s in all.
//   build/bin/bench_sharing

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "platform/db/query.h"
#include "platform/redis/redis_client.h"
#include "shared/persistence/sharing/sharing_fixtures.h"
#include "standins/redis_server.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

constexpr int Rows = 10000;
const QString Senha = QStringLiteral("bench-central");

// Adds up the steps reported by both sides: the export and the import share one instance, so
// passos ends as their total. The announced maximum is ignored.
class ContaProgresso : public shared::TCrudProgressObject
{
public:
    qint64 passos = 0;
    void IncrementProgress(int inc) override { passos += inc; }
    void MaxProgress(int, const QString &) override {}
};

// Points at the server that lives on main's stack. parametros dereferences it, so main has to set
// it before the benchmarks run.
test::RedisTestServer *g_servidor = nullptr;

// Both sides must use the same server, password and key B to meet; only the flag differs, false
// for the export and true for the import.
void parametros(shared::TParamsCreateJson &p, bool local)
{
    p.ParamsConexaoRedis().IP = QStringLiteral("127.0.0.1");
    p.ParamsConexaoRedis().Porta = g_servidor->port();
    p.ParamsConexaoRedis().SenhaServer = Senha;
    p.ParamsConexaoRedis().Chaves = {shared::TChave(QStringLiteral("B"), local)};
}

void BM_ExportaEImporta(benchmark::State &state)
{
    auto &a = test::TestDatabase::instance().connection();
    auto &b = test::TestDatabase::second().connection();
    for (auto _ : state) {
        state.PauseTiming();
        test::prepararTbTeste(a);
        test::prepararTbTeste(b);
        // The static's initialiser runs once in the process, so further passes do not issue create
        // index again under the same name.
        static const bool indexados = [&] { // the change logs are looked up by the row's key
            for (auto *c : {&a, &b})
                c->executeImmediate("create index IX_TB_TESTE_LOG_ID on tb_teste_log (ID)");
            return true;
        }();
        (void)indexados;
        // Ids run from 0 to 9,999, each with one log row under the same ID. The third value cycles
        // every 997 rows: row 996 gets 1,245.00 and row 997 is back to 0.
        platform::db::Query q(
            a,
            QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into tb_teste values (:i, 'Cliente número ' || :i, mod(:i, 997) * 1.25, "
                           "current_date, current_timestamp, 0); "
                           "insert into tb_teste_log (ID, NOME, SINC_LOG) values (:i, 'x', 0); "
                           "i = i + 1; end end")
                .arg(Rows));
        q.execute();
        state.ResumeTiming();

        QElapsedTimer relogio;
        relogio.start();
        auto progresso = std::make_shared<ContaProgresso>();
        test::Ttb_teste origem(&a);
        origem.CrudProgressObject = progresso;
        origem.abrir();
        shared::TParamsCreateJson exportar;
        parametros(exportar, false);
        origem.SaveToRedis(exportar);
        // restart() returns the export's time and sets the clock to zero at once, so the elapsed()
        // further down leaves the export out.
        state.counters["exportacao_ms"] = double(relogio.restart());

        test::Ttb_teste destino(&b);
        destino.CrudProgressObject = progresso;
        shared::TParamsCreateJson importar;
        parametros(importar, true);
        destino.LoadRedisFromJson(importar, false);
        state.counters["importacao_ms"] = double(relogio.elapsed());
        state.counters["passos"] = double(progresso->passos);
    }
    platform::db::Query conta(b, QStringLiteral("select count(*) from tb_teste"));
    conta.open();
    state.counters["linhas_em_B"] = double(conta.field(0).asInt64());
}
BENCHMARK(BM_ExportaEImporta)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    test::RedisTestServer servidor(Senha);
    if (!servidor.start())
        return 1;
    g_servidor = &servidor;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both databases are torn down only after the last benchmark, whose queries still use their
    // connections.
    test::TestDatabase::second().tearDown();
    test::TestDatabase::instance().tearDown();
    return 0;
}
