// The back office's start as a store has it: the installed program (bin/tavilstore) started as a whole
// process, from the making of the process (the loader, the libraries, the engine, the splash, the main
// window's creation checks) to the first showing of the user's login window, on a data folder made as the
// set-up makes it (its database with forced writes, as in a store). Three starts: the very first of a new
// data folder (once: the pictures and icons it makes are found by the later ones), a start with the
// start-up parameters stored, and a first start of the database (no parameter rows: every default
// written); and Fiscor to its main window (it has no login). The reference is an empty Qt window's program
// started the same way; the figures are the medians of 7 interleaved rounds, as a ratio to it (aim: at most
// 15 times), with the CPU the process used.
//   QT_QPA_PLATFORM=offscreen taskset -c 3 build-release/bin/bench_backoffice_start

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "backoffice/main/database_setup.h"
#include "inicio_processo.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "razao_referencia.h"

using namespace tavil;

namespace {

QTemporaryDir *s_pasta = nullptr;
QString s_banco;

bench::InicioProcesso inicia(const char *programa, const char *janela)
{
    const std::string pasta = "TAVIL_DIR=" + s_pasta->path().toStdString();
    return bench::IniciaAteJanela(TAVIL_START_PROBE, programa, {}, {pasta}, janela);
}

bench::InicioProcesso iniciaTavilStore()
{
    return inicia(TAVIL_PROGRAM_TAVILSTORE, "FormSenha");
}

// Fiscor has no login of its own: its start ends at the main window's first showing.
bench::InicioProcesso iniciaFiscor()
{
    return inicia(TAVIL_PROGRAM_FISCOR, "FormPrincipal");
}

bench::InicioProcesso iniciaJanelaVazia()
{
    return inicia(TAVIL_PROGRAM_EMPTY_WINDOW, "JanelaVazia");
}

// The database as on its first start: no parameter rows (the engine's file is free again afterwards).
void apagaParametros()
{
    platform::db::Connection c;
    c.params().database = s_banco;
    c.open();
    platform::db::Query(c, QStringLiteral("delete from TB_PARAMETRO")).execute();
    c.close();
}

void anota(const char *nome, const std::vector<double> &parede, const std::vector<double> &cpu,
           const std::vector<double> &razoes, const std::vector<double> &referencia)
{
    char linha[512];
    std::snprintf(linha, sizeof linha,
                  "%s: %.1f ms (CPU %.1f ms) = %.1f × o início da janela vazia (%.1f ms); meta: ≤ 15 ×", nome,
                  bench::Mediana(parede), bench::Mediana(cpu), bench::Mediana(razoes),
                  bench::Mediana(referencia));
    bench::AnotaLinha(linha);
}

void BM_InicioDoProcessoAteOLogin(benchmark::State &state)
{
    constexpr int kRodadas = 7;
    for (auto _ : state) {
        std::vector<double> vazia, vaziaCpu, gravados, gravadosCpu, razaoGravados, primeiro, primeiroCpu,
            razaoPrimeiro, fiscor, fiscorCpu, razaoFiscor;
        for (int i = 0; i < kRodadas; ++i) {
            const bench::InicioProcesso ref = iniciaJanelaVazia();
            const bench::InicioProcesso comParametros = iniciaTavilStore();
            apagaParametros();
            const bench::InicioProcesso semParametros = iniciaTavilStore();
            const bench::InicioProcesso emissor = iniciaFiscor();
            for (const bench::InicioProcesso *p : {&ref, &comParametros, &semParametros, &emissor})
                if (!p->ok) {
                    state.SkipWithError(p->falha.c_str());
                    return;
                }
            vazia.push_back(ref.paredeMs);
            vaziaCpu.push_back(ref.cpuMs);
            gravados.push_back(comParametros.paredeMs);
            gravadosCpu.push_back(comParametros.cpuMs);
            razaoGravados.push_back(comParametros.paredeMs / ref.paredeMs);
            primeiro.push_back(semParametros.paredeMs);
            primeiroCpu.push_back(semParametros.cpuMs);
            razaoPrimeiro.push_back(semParametros.paredeMs / ref.paredeMs);
            fiscor.push_back(emissor.paredeMs);
            fiscorCpu.push_back(emissor.cpuMs);
            razaoFiscor.push_back(emissor.paredeMs / ref.paredeMs);
        }
        anota("TavilStore até o login, parâmetros gravados", gravados, gravadosCpu, razaoGravados, vazia);
        anota("TavilStore até o login, primeiro início do banco", primeiro, primeiroCpu, razaoPrimeiro,
              vazia);
        anota("Fiscor até a janela principal", fiscor, fiscorCpu, razaoFiscor, vazia);
        char linha[256];
        std::snprintf(linha, sizeof linha, "Janela vazia do Qt (referência): %.1f ms (CPU %.1f ms)",
                      bench::Mediana(vazia), bench::Mediana(vaziaCpu));
        bench::AnotaLinha(linha);
        state.SetIterationTime(bench::Mediana(gravados) / 1e3);
        state.counters["vezes_janela_vazia"] = bench::Mediana(razaoGravados);
        state.counters["primeiro_inicio_vezes"] = bench::Mediana(razaoPrimeiro);
    }
}
BENCHMARK(BM_InicioDoProcessoAteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    s_pasta = &pasta;
    const backoffice::DataFolderSetup pronta =
        backoffice::setUpDataFolder(pasta.path(), QStringLiteral(TAVIL_SCRIPT));
    if (!pronta.ok) {
        std::fprintf(stderr, "Preparação da pasta de dados: %s\n", qPrintable(pronta.message));
        return 1;
    }
    s_banco = pronta.databasePath;
    // The very first start of the new data folder, once (the later starts find what it made).
    const bench::InicioProcesso novo = iniciaTavilStore();
    const bench::InicioProcesso referencia = iniciaJanelaVazia();
    if (novo.ok && referencia.ok)
        std::printf(
            "Primeiro início da pasta de dados nova: login em %.1f ms (CPU %.1f ms) = %.1f × a janela "
            "vazia (%.1f ms)\n",
            novo.paredeMs, novo.cpuMs, novo.paredeMs / referencia.paredeMs, referencia.paredeMs);
    else
        std::printf("Primeiro início da pasta de dados nova: %s\n",
                    (novo.ok ? referencia.falha : novo.falha).c_str());
    int saida = 0;
    try {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const platform::db::DbError &e) {
        std::fprintf(stderr, "Erro de banco de dados: %s\n", e.what());
        saida = 1;
    }
    bench::ImprimeRazoes();
    return saida;
}
