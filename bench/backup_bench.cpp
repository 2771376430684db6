// The manual database copy of a database of about 1 GB: gbak's backup and the zip archive in the
// destination. The wait popup ("Por favor, aguarde...") must stay up and be refreshed the whole time
// (counters max_gap_s: the longest stretch without a refresh; oculto_s: time with the popup closed before
// the end) and the copy must end within 2 minutes.
// The big database and the copy's files live in a folder under the current folder (not in /tmp) and are
// removed at the end.
//   cd build && bin/bench_backup

#include <benchmark/benchmark.h>

#include <chrono>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backoffice/main/backup/database_backup.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

constexpr qint64 kTamanho = 1024LL * 1024 * 1024;

// A database file of about 1 GB: rows of 1,000 characters that the engine cannot shorten.
QString bancoGrande(const QString &pasta)
{
    platform::db::ConnectionParams params = test::TestDatabase::instance().params();
    params.database = QDir(pasta).filePath(QStringLiteral("grande.fdb"));
    platform::db::Connection::createDatabase(params);
    platform::db::Connection conexao(params);
    conexao.open();
    conexao.executeImmediate(QStringLiteral("create table BENCH_LINHAS (ID integer not null primary key, "
                                            "TEXTO varchar(1000) character set none)"));
    for (int lote = 0; QFileInfo(params.database).size() < kTamanho; ++lote)
        conexao.executeImmediate(
            QStringLiteral("execute block as declare i integer = 0; begin while (i < 100000) do "
                           "begin insert into BENCH_LINHAS values (%1 * 100000 + :i, "
                           "rpad('', 1000, uuid_to_char(gen_uuid()))); i = i + 1; end end")
                .arg(lote));
    conexao.close();
    return params.database;
}

void BM_CopiaManual1GB(benchmark::State &state)
{
    auto &tdb = test::TestDatabase::instance();
    QTemporaryDir pasta(QDir::current().filePath(QStringLiteral("bench-backup-XXXXXX")));
    platform::setProgramFolder(pasta.path());
    const QString banco = bancoGrande(pasta.path());
    platform::db::Connection &conexao = tdb.connection();
    shared::ConexaoPrincipal = &conexao;
    shared::GravaParametro(conexao, QStringLiteral("BACKUP_PARAM1"),
                           pasta.filePath(QStringLiteral("destino")), QString());
    shared::GravaParametro(conexao, QStringLiteral("BACKUP_NOME1"), QStringLiteral("DATA"), QString());

    backoffice::TAmbienteBackup ambiente;
    ambiente.pastaPrograma = pasta.path();
    ambiente.banco = banco;
    QElapsedTimer relogio;
    qint64 ultimo = -1;
    qint64 maiorIntervalo = 0;
    bool visivel = false;
    bool visivelNoInicio = false;
    qint64 oculto = 0;
    qint64 ocultoDesde = -1;
    ambiente.aguarde = [&](bool mostra) {
        const qint64 agora = relogio.elapsed();
        if (mostra && !visivel && ultimo < 0)
            visivelNoInicio = true;
        if (visivel && ultimo >= 0)
            maiorIntervalo = std::max(maiorIntervalo, agora - ultimo);
        if (!mostra && visivel)
            ocultoDesde = agora;
        if (mostra && !visivel && ocultoDesde >= 0)
            oculto += agora - ocultoDesde;
        visivel = mostra;
        ultimo = agora;
    };
    bool feita = false;
    double segundos = 0;
    for (auto _ : state) {
        relogio.start();
        feita = backoffice::IniciaBackup(conexao, false, 0, ambiente);
        segundos = relogio.elapsed() / 1000.0;
    }
    state.counters["banco_MB"] = double(QFileInfo(banco).size()) / (1024 * 1024);
    state.counters["feita"] = feita ? 1 : 0;
    state.counters["segundos"] = segundos;
    state.counters["aguarde_desde_o_inicio"] = visivelNoInicio ? 1 : 0;
    state.counters["max_gap_s"] = double(maiorIntervalo) / 1000.0;
    // Time without the popup between its first showing and its last closing.
    state.counters["oculto_s"] = double(oculto) / 1000.0;
    if (!feita || segundos > 120 || !visivelNoInicio || oculto > 0)
        state.SkipWithError("the copy failed, took over 2 minutes or did not show the wait popup");
    shared::ConexaoPrincipal = nullptr;
    platform::setProgramFolder(QString());
}
BENCHMARK(BM_CopiaManual1GB)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
