// The point of sale's start: a wrong supervisor password checked against RDB$SUP and five role-5 employees
// with the salted digests of the installation (aim: at most 1 s), and the sale screen's start-up up to the
// login window with the maker's data service unreachable (a closed loopback port; aim: at most 1 s). Then
// TavilCfe's start as a store has it: the installed program (bin/tavilcfe) started as a whole process on a
// data folder of its own made by the set-up (bin/tavil-setup: its database, free while the program runs,
// and the scheme pictures), the data service at a closed loopback port, from the making of the process to
// the first showing of the cashier's login window, against an empty Qt window's program started the same
// way: medians of 7 interleaved rounds, as a ratio (aim: at most 15 times), with the CPU the process used.
//   QT_QPA_PLATFORM=offscreen build-release/bin/bench_pos_start

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/scheme_pictures.h"
#include "pos/shift/supervisor_check.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/security/user_passwords.h"
#include "standins/loopback.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"
#include "inicio_processo.h"
#include "razao_referencia.h"

using namespace tavil;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

void preparaSupervisores()
{
    platform::db::Query sup(conexao(), QStringLiteral("update RDB$SUP set PWD = :P"));
    sup.param(QStringLiteral("P")).setString(shared::HashSenhaSupervisor(QStringLiteral("MESTRE")));
    sup.execute();
    for (int i = 1; i <= 5; ++i) {
        const QString nome = QStringLiteral("GERENTE %1").arg(i);
        executa(
            QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, IP) values (%1, '%2', "
                           "'A', 'x')")
                .arg(100 + i)
                .arg(nome));
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (%1, 5)")
                    .arg(100 + i));
        shared::GravaSenhaUsuario(conexao(), 100 + i, nome, QStringLiteral("gerente%1").arg(i));
    }
}

// The wait is the work the stored passwords ask for on purpose: each candidate (the supervisor and the five
// managers) is a PBKDF2-SHA256 digest of kIteracoesHashSenha rounds, so that a stolen table cannot be tried
// fast. They run on worker threads at once, so the main thread's CPU time is near nothing and the figure is
// the wall time (one core: the six digests one after the other; several cores: about one digest).
void BM_SenhaSupervisorErrada(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pos::SenhaSupervisorGerenteConfere(conexao(), QStringLiteral("errada")));
    state.counters["digests"] = 6;
    state.counters["rodadas_por_digest"] = shared::kIteracoesHashSenha;
}
BENCHMARK(BM_SenhaSupervisorErrada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

std::vector<double> s_loginMs;

// From the screen's creation to the cashier's login window, the data service's address unreachable; a run
// that ends before the login is reported as an error with the messages shown, never as a figure.
void BM_InicioAteOLogin(benchmark::State &state)
{
    auto hook = test::RecordingMessageHook::install();
    for (auto _ : state) {
        shared::TDM dm;
        dm.SQLConnPrincipal.params() = conexao().params();
        const auto inicio = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point login;
        pos::TGanchosPrincipal ganchos;
        ganchos.encerraProcesso = [](int) {};
        ganchos.executaModal = [&login](QDialog &) {
            login = std::chrono::steady_clock::now();
            return int(QDialog::Rejected);
        };
        dm.SQLConnPrincipal.open();
        {
            pos::TFormPrincipal tela(dm, pos::TLinhaComando{}, ganchos);
            tela.FormCreate();
            if (login == std::chrono::steady_clock::time_point{}) {
                const std::string motivo =
                    ("o login não foi mostrado: " + hook->texts().join(QStringLiteral(" | "))).toStdString();
                state.SkipWithError(motivo.c_str());
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(login - inicio).count());
            s_loginMs.push_back(std::chrono::duration<double, std::milli>(login - inicio).count());
        }
        shared::ConexaoPrincipal = &conexao();
        shared::TransacaoLeitura = nullptr;
    }
}
BENCHMARK(BM_InicioAteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The reference: an empty Qt window created and shown.
void BM_JanelaVaziaQt(benchmark::State &state)
{
    std::vector<double> tempos;
    for (auto _ : state) {
        const double inicio = bench::MsParede();
        QWidget janela;
        janela.show();
        QApplication::processEvents();
        tempos.push_back(bench::MsParede() - inicio);
    }
    if (s_loginMs.empty())
        return;
    const double login = bench::Mediana(s_loginMs);
    const double vazia = bench::Mediana(tempos);
    char linha[256];
    std::snprintf(
        linha, sizeof linha,
        "TavilCfe, da tela ao login (serviço de dados recusado): %.1f ms; meta: ≤ 1000 ms (uma janela "
        "vazia do Qt no mesmo processo: %.2f ms)",
        login, vazia);
    bench::AnotaLinha(linha);
}
BENCHMARK(BM_JanelaVaziaQt)->Unit(benchmark::kMillisecond)->Iterations(3);

// TavilCfe's data folder, made by the set-up program ("" when it failed: the case says why).
QTemporaryDir *s_pastaProcesso = nullptr;
QString s_falhaPastaProcesso;

void preparaPastaProcesso(QTemporaryDir &pasta)
{
    s_pastaProcesso = &pasta;
    QProcess preparo;
    preparo.start(QStringLiteral(TAVIL_PROGRAM_SETUP),
                  {pasta.path(), QStringLiteral("--script"), QStringLiteral(TAVIL_SCRIPT)});
    if (!preparo.waitForFinished(600000) || preparo.exitStatus() != QProcess::NormalExit ||
        preparo.exitCode() != 0) {
        s_falhaPastaProcesso =
            QStringLiteral("tavil-setup: ") + QString::fromUtf8(preparo.readAllStandardError());
        return;
    }
    // the data service's address: a loopback port nothing listens on
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    if (!ini.open(QIODevice::Append)) {
        s_falhaPastaProcesso = QStringLiteral("tavil.ini não pôde ser aberto");
        return;
    }
    ini.write("\r\n[CFE]\r\nDADOS_API=https://127.0.0.1:" + QByteArray::number(test::freeLoopbackPort()) +
              "/api/dados\r\n");
}

bench::InicioProcesso iniciaProcesso(const char *programa, const char *janela)
{
    const std::string pasta = "TAVIL_DIR=" + s_pastaProcesso->path().toStdString();
    const std::string usuario =
        "XDG_DATA_HOME=" + s_pastaProcesso->filePath(QStringLiteral("usuario")).toStdString();
    return bench::IniciaAteJanela(TAVIL_START_PROBE, programa, {}, {pasta, usuario}, janela);
}

void BM_TavilCfeInicioDoProcessoAteOLogin(benchmark::State &state)
{
    if (!s_falhaPastaProcesso.isEmpty()) {
        state.SkipWithError(s_falhaPastaProcesso.toStdString().c_str());
        return;
    }
    // the very first start of the new folder, once (what it writes is found by the later ones)
    const bench::InicioProcesso primeiro = iniciaProcesso(TAVIL_PROGRAM_TAVILCFE, "FormSenhaEntrada");
    if (!primeiro.ok) {
        state.SkipWithError(primeiro.falha.c_str());
        return;
    }
    constexpr int kRodadas = 7;
    for (auto _ : state) {
        std::vector<double> vazia, vaziaCpu, cfe, cfeCpu, razoes;
        for (int i = 0; i < kRodadas; ++i) {
            const bench::InicioProcesso ref = iniciaProcesso(TAVIL_PROGRAM_EMPTY_WINDOW, "JanelaVazia");
            const bench::InicioProcesso caixa = iniciaProcesso(TAVIL_PROGRAM_TAVILCFE, "FormSenhaEntrada");
            for (const bench::InicioProcesso *p : {&ref, &caixa})
                if (!p->ok) {
                    state.SkipWithError(p->falha.c_str());
                    return;
                }
            vazia.push_back(ref.paredeMs);
            vaziaCpu.push_back(ref.cpuMs);
            cfe.push_back(caixa.paredeMs);
            cfeCpu.push_back(caixa.cpuMs);
            razoes.push_back(caixa.paredeMs / ref.paredeMs);
        }
        char linha[512];
        std::snprintf(
            linha, sizeof linha,
            "TavilCfe até o login, processo inteiro (serviço de dados recusado): %.1f ms (CPU %.1f ms) "
            "= %.1f × o início da janela vazia (%.1f ms, CPU %.1f ms); meta: ≤ 15 ×",
            bench::Mediana(cfe), bench::Mediana(cfeCpu), bench::Mediana(razoes), bench::Mediana(vazia),
            bench::Mediana(vaziaCpu));
        bench::AnotaLinha(linha);
        state.SetIterationTime(bench::Mediana(cfe) / 1e3);
        state.counters["vezes_janela_vazia"] = bench::Mediana(razoes);
    }
}
BENCHMARK(BM_TavilCfeInicioDoProcessoAteOLogin)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir pastaProcesso;
    QTemporaryDir pasta;
    const int saida = bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, [&] {
        // the data service's address: a loopback port nothing listens on (refused at once, nothing leaves
        // the machine)
        QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[CFE]\r\nDADOS_API=https://127.0.0.1:" + QByteArray::number(test::freeLoopbackPort()) +
                      "/api/dados\r\n");
        ini.close();
        platform::setProgramFolder(pasta.path());
        // the scheme pictures the set-up writes into the installation's folder (without them the screen
        // ends before the login)
        pos::GravaFundosEsquema(pasta.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(pasta.filePath(QStringLiteral("usuario"))));
        preparaSupervisores();
        preparaPastaProcesso(pastaProcesso);
    });
    bench::ImprimeRazoes();
    return saida;
}
