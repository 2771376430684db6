// The back office's start as a store has it: the installed program (bin/tavilstore) started as a whole
// process, from the making of the process (the loader, the libraries, the engine, the splash, the main
// window's creation checks) to the first showing of the user's login window, on a data folder made as the
// set-up makes it (its database with forced writes, as in a store). Three starts: the very first of a new
// data folder (the pictures and icons it makes are found by the later ones; 9 rounds, each on a folder of
// its own made untimed), a start with the start-up parameters stored, and a first start of the database (no
// parameter rows: every default written); and Fiscor to its main window (it has no login). The reference is
// an empty Qt window's program started the same way between the starts of each round (the median of its
// starts is the round's reference); the figures are the medians of 9 interleaved rounds, as a ratio to it
// (aim: at most 12 times for the two first starts, as the daily start; 15 for the others), with the CPU the
// process used.
//   QT_QPA_PLATFORM=offscreen taskset -c 3 build-release/bin/bench_backoffice_start

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backoffice/main/database_setup.h"
#include "inicio_processo.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "razao_referencia.h"

using namespace tavil;

namespace {

std::unique_ptr<QTemporaryDir> s_pasta;
QString s_banco;

bench::InicioProcesso inicia(const char *programa, const char *janela, const QTemporaryDir *pasta = nullptr)
{
    const std::string variavel = "TAVIL_DIR=" + (pasta ? pasta : s_pasta.get())->path().toStdString();
    return bench::IniciaAteJanela(TAVIL_START_PROBE, programa, {}, {variavel}, janela);
}

bench::InicioProcesso iniciaTavilStore(const QTemporaryDir *pasta = nullptr)
{
    return inicia(TAVIL_PROGRAM_TAVILSTORE, "FormSenha", pasta);
}

// Fiscor has no login of its own: its start ends at the main window's first showing.
bench::InicioProcesso iniciaFiscor()
{
    return inicia(TAVIL_PROGRAM_FISCOR, "FormPrincipal");
}

bench::InicioProcesso iniciaJanelaVazia(const QTemporaryDir *pasta = nullptr)
{
    return inicia(TAVIL_PROGRAM_EMPTY_WINDOW, "JanelaVazia", pasta);
}

// The reference of a round: the median of the empty window's starts made between the round's starts (a
// single start of so small a program swings by a tenth of itself from one start to the next).
bench::InicioProcesso referenciaDaRodada(std::initializer_list<const bench::InicioProcesso *> inicios)
{
    std::vector<double> parede, cpu;
    for (const bench::InicioProcesso *p : inicios) {
        if (!p->ok)
            return *p;
        parede.push_back(p->paredeMs);
        cpu.push_back(p->cpuMs);
    }
    bench::InicioProcesso r;
    r.ok = true;
    r.paredeMs = bench::Mediana(parede);
    r.cpuMs = bench::Mediana(cpu);
    return r;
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
           const std::vector<double> &razoes, const std::vector<double> &referencia, int meta = 15)
{
    char linha[512];
    std::snprintf(linha, sizeof linha,
                  "%s: %.1f ms (CPU %.1f ms) = %.1f × o início da janela vazia (%.1f ms); meta: ≤ %d ×", nome,
                  bench::Mediana(parede), bench::Mediana(cpu), bench::Mediana(razoes),
                  bench::Mediana(referencia), meta);
    bench::AnotaLinha(linha);
}

// A copy of the folder `origem` in `destino` (the links as links): a data folder names its database from
// itself, so a copy of a folder the set-up made is a new data folder as the set-up makes it. Each file copied
// is on the disk before the copy ends, as the set-up's own writes are (forced writes): otherwise the first
// write the start forces to the database would wait for the whole copy of its file.
bool gravadoNoDisco(const QString &arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
    const bool feito = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return feito;
}

bool copiaPasta(const QString &origem, const QString &destino)
{
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString alvo = destino + QLatin1Char('/') + QDir(origem).relativeFilePath(f.filePath());
        const bool feito = f.isSymLink() ? QFile::link(f.symLinkTarget(), alvo)
                           : f.isDir()   ? QDir().mkpath(alvo)
                                         : QFile::copy(f.filePath(), alvo) && gravadoNoDisco(alvo);
        if (!feito) {
            std::fprintf(stderr, "Cópia da pasta de dados: %s\n", qPrintable(alvo));
            return false;
        }
    }
    return true;
}

// The very first start of a new data folder, round after round beside the reference, each on a copy made
// untimed of a folder the set-up made; the last copy stays for the other starts (they find what its first
// start made).
bool PrimeirosIniciosDaPasta()
{
    // The folder the set-up made (the engine of this program runs from it, so it lives to the end).
    static QTemporaryDir nova;
    const backoffice::DataFolderSetup pronta =
        backoffice::setUpDataFolder(nova.path(), QStringLiteral(TAVIL_SCRIPT));
    if (!pronta.ok) {
        std::fprintf(stderr, "Preparação da pasta de dados: %s\n", qPrintable(pronta.message));
        return false;
    }
    const QString arquivoBanco = QDir(nova.path()).relativeFilePath(pronta.databasePath);
    constexpr int kRodadas = 9;
    std::vector<double> vazia, primeiro, primeiroCpu, razao;
    for (int i = 0; i < kRodadas; ++i) {
        auto pasta = std::make_unique<QTemporaryDir>();
        if (!copiaPasta(nova.path(), pasta->path()))
            return false;
        const bench::InicioProcesso antes = iniciaJanelaVazia(pasta.get());
        const bench::InicioProcesso novo = iniciaTavilStore(pasta.get());
        const bench::InicioProcesso depois = iniciaJanelaVazia(pasta.get());
        const bench::InicioProcesso ref = referenciaDaRodada({&antes, &depois});
        for (const bench::InicioProcesso *p : {&ref, &novo})
            if (!p->ok) {
                std::printf("Primeiro início da pasta de dados nova: %s\n", p->falha.c_str());
                return false;
            }
        vazia.push_back(ref.paredeMs);
        primeiro.push_back(novo.paredeMs);
        primeiroCpu.push_back(novo.cpuMs);
        razao.push_back(novo.paredeMs / ref.paredeMs);
        s_banco = QDir(pasta->path()).filePath(arquivoBanco);
        s_pasta = std::move(pasta);
    }
    anota("TavilStore até o login, primeiro início da pasta de dados nova", primeiro, primeiroCpu, razao,
          vazia, 12);
    return true;
}

void BM_InicioDoProcessoAteOLogin(benchmark::State &state)
{
    constexpr int kRodadas = 9;
    for (auto _ : state) {
        std::vector<double> vazia, vaziaCpu, gravados, gravadosCpu, razaoGravados, primeiro, primeiroCpu,
            razaoPrimeiro, fiscor, fiscorCpu, razaoFiscor;
        for (int i = 0; i < kRodadas; ++i) {
            const bench::InicioProcesso ref1 = iniciaJanelaVazia();
            const bench::InicioProcesso comParametros = iniciaTavilStore();
            const bench::InicioProcesso ref2 = iniciaJanelaVazia();
            apagaParametros();
            const bench::InicioProcesso semParametros = iniciaTavilStore();
            const bench::InicioProcesso ref3 = iniciaJanelaVazia();
            const bench::InicioProcesso emissor = iniciaFiscor();
            const bench::InicioProcesso ref = referenciaDaRodada({&ref1, &ref2, &ref3});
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
        anota("TavilStore até o login, primeiro início do banco", primeiro, primeiroCpu, razaoPrimeiro, vazia,
              12);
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
    if (!PrimeirosIniciosDaPasta())
        return 1;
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
