// The back office's start: the program body from its call to the user's login window (the data folder's
// engine, the splash, the main window's creation checks and its first showing), on a data folder made as the
// set-up makes it (its database with forced writes, as in a store), with the start-up parameters already
// stored and on a first start (no parameter rows: every default written). Beside it the splash's first paint
// and, as the reference, an empty Qt window created and shown.
//   QT_QPA_PLATFORM=offscreen taskset -c 3 build-release/bin/bench_backoffice_start

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <QTemporaryDir>

#include "backoffice/main/database_setup.h"
#include "backoffice/main/ui/program_body.h"
#include "platform/core/program_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/application.h"
#include "support/recording_message_hook.h"

using namespace tavil;

namespace {

using Relogio = std::chrono::steady_clock;

platform::db::Connection &conexao()
{
    static platform::db::Connection c;
    return c;
}

// Notes when the splash is first painted and when the login window shows; the login is refused at once.
class Marcos : public QObject
{
public:
    std::optional<Relogio::time_point> splash;
    std::optional<Relogio::time_point> login;

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && !splash &&
            alvo->objectName() == QLatin1String("FormApresentacao"))
            splash = Relogio::now();
        if (evento->type() == QEvent::Show && !login && alvo->objectName() == QLatin1String("FormSenha")) {
            login = Relogio::now();
            auto *dialogo = static_cast<QDialog *>(alvo);
            QTimer::singleShot(0, dialogo, [dialogo] { dialogo->reject(); });
        }
        return false;
    }
};

// One start; the login and the splash's paint noted. The body's globals are given back to the bench.
void umInicio(Marcos &marcos, Relogio::time_point &inicio)
{
    qApp->installEventFilter(&marcos);
    backoffice::TGanchosPrograma ganchos;
    ganchos.encerraProcesso = [](int) {};
    ganchos.executaLaco = false;
    ganchos.inicio.verificaAtualizacao = [] { return QString(); };
    inicio = Relogio::now();
    backoffice::ExecutaTavilStore(static_cast<shared::TAplicacao &>(*qApp), ganchos);
    qApp->removeEventFilter(&marcos);
    shared::ConexaoPrincipal = &conexao();
    shared::TransacaoLeitura = nullptr;
}

void BM_InicioAteOLogin(benchmark::State &state)
{
    const bool primeiroInicio = state.range(0) == 1;
    auto hook = test::RecordingMessageHook::install();
    double splash = 0;
    for (auto _ : state) {
        if (primeiroInicio)
            platform::db::Query(conexao(), QStringLiteral("delete from TB_PARAMETRO")).execute();
        Marcos marcos;
        Relogio::time_point inicio;
        umInicio(marcos, inicio);
        if (!marcos.login) {
            const std::string motivo =
                ("o login não foi mostrado: " + hook->texts().join(QStringLiteral(" | "))).toStdString();
            state.SkipWithError(motivo.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*marcos.login - inicio).count());
        if (marcos.splash)
            splash += std::chrono::duration<double, std::milli>(*marcos.splash - inicio).count();
    }
    state.counters["splash_pintado_ms"] = benchmark::Counter(splash / double(state.iterations()));
}
BENCHMARK(BM_InicioAteOLogin)
    ->ArgName("primeiro_inicio")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The reference: an empty Qt window created and shown.
void BM_JanelaVaziaQt(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget janela;
        janela.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_JanelaVaziaQt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    shared::TAplicacao app(argc, argv);
    QTemporaryDir pasta;
    const backoffice::DataFolderSetup pronta =
        backoffice::setUpDataFolder(pasta.path(), QStringLiteral(TAVIL_SCRIPT));
    if (!pronta.ok) {
        std::fprintf(stderr, "Preparação da pasta de dados: %s\n", qPrintable(pronta.message));
        return 1;
    }
    platform::setProgramFolder(pasta.path());
    int saida = 0;
    try {
        conexao().params().database = pronta.databasePath;
        conexao().open();
        shared::ConexaoPrincipal = &conexao();
        // the first start of this database writes its parameters and version: the start measured with
        // them stored follows it. Being the process's first, it also reads the pictures and icons that the
        // later starts find made (a store's program starts once a process): it is printed apart.
        {
            auto hook = test::RecordingMessageHook::install();
            Marcos marcos;
            Relogio::time_point inicio;
            umInicio(marcos, inicio);
            if (marcos.login)
                std::printf(
                    "Primeiro início do processo (banco novo): login em %.1f ms, splash pintado em %.1f ms\n",
                    std::chrono::duration<double, std::milli>(*marcos.login - inicio).count(),
                    marcos.splash ? std::chrono::duration<double, std::milli>(*marcos.splash - inicio).count()
                                  : -1.0);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const platform::db::DbError &e) {
        std::fprintf(stderr, "Erro de banco de dados: %s\n", e.what());
        saida = 1;
    }
    shared::ConexaoPrincipal = nullptr;
    conexao().close();
    return saida;
}
