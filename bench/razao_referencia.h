#pragma once
// A figure against its reference, measured in the same run on the same core: rounds that time the figure
// and then the reference, one after the other (so that a change of the machine's load falls on both), the
// median of each round's ratio taken. The lines gathered (the figure, its reference, the ratio and the
// goal) are printed together when the program's benchmarks have run.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace tavil::bench {

// Milliseconds of CPU the calling thread has used: the clock of work that is the processor's alone.
inline double MsCpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds of wall time: the clock of work that waits (a process starting, a peer answering).
inline double MsParede()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double Mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

// The exponent k of the power law t = c·n^k fitted to the points (n, t) by least squares on their
// logarithms: 1 for linear growth.
inline double ExpoenteAjustado(const std::vector<double> &n, const std::vector<double> &t)
{
    const std::size_t m = std::min(n.size(), t.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const double x = std::log(n[i]), y = std::log(t[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = double(m) * sxx - sx * sx;
    return m < 2 || d == 0 ? 0 : (double(m) * sxy - sx * sy) / d;
}

struct Razao
{
    double figuraMs = 0;     // median of one run of the figure
    double referenciaMs = 0; // median of one run of the reference
    double razao = 0;        // median of the rounds' figure / reference
};

// `rodadas` rounds of `vezes` runs of `figura` then `vezesReferencia` runs of `referencia`, read on
// `relogio`.
template <typename Figura, typename Referencia>
Razao MedeIntercalado(int rodadas, int vezes, int vezesReferencia, Figura &&figura, Referencia &&referencia,
                      double (*relogio)() = MsCpuDaThread)
{
    std::vector<double> f, r, q;
    for (int i = 0; i < rodadas; ++i) {
        double t0 = relogio();
        for (int n = 0; n < vezes; ++n)
            figura();
        const double umaFigura = (relogio() - t0) / vezes;
        t0 = relogio();
        for (int n = 0; n < vezesReferencia; ++n)
            referencia();
        const double umaReferencia = (relogio() - t0) / vezesReferencia;
        f.push_back(umaFigura);
        r.push_back(umaReferencia);
        q.push_back(umaReferencia > 0 ? umaFigura / umaReferencia : 0);
    }
    return {Mediana(f), Mediana(r), Mediana(q)};
}

// The lines by their figure's name, in the order first given (a benchmark run again to settle its number of
// iterations gives its line again: the last one stays).
inline std::vector<std::pair<std::string, std::string>> &LinhasDeRazao()
{
    static std::vector<std::pair<std::string, std::string>> linhas;
    return linhas;
}

inline void GuardaLinha(const std::string &figura, const std::string &linha)
{
    for (auto &[nome, texto] : LinhasDeRazao())
        if (nome == figura) {
            texto = linha;
            return;
        }
    LinhasDeRazao().emplace_back(figura, linha);
}

// "<figura>: <ms> ms = <razão> × <referência> (<ms> ms); meta: <meta>" kept for ImprimeRazoes.
inline void AnotaRazao(const std::string &figura, const Razao &r, const std::string &referencia,
                       const std::string &meta)
{
    char linha[512];
    std::snprintf(linha, sizeof linha, "%s: %.3f ms = %.2f × %s (%.3f ms); meta: %s", figura.c_str(),
                  r.figuraMs, r.razao, referencia.c_str(), r.referenciaMs, meta.c_str());
    GuardaLinha(figura, linha);
}

// A line of its own (a figure whose reference is its own value at the smallest size, a rate), the text
// before its first ':' naming the figure.
inline void AnotaLinha(const std::string &linha)
{
    GuardaLinha(linha.substr(0, linha.find(':')), linha);
}

inline void ImprimeRazoes()
{
    if (LinhasDeRazao().empty())
        return;
    std::printf("\nRazões às referências (medianas de rodadas intercaladas):\n");
    for (const auto &[figura, linha] : LinhasDeRazao())
        std::printf("  %s\n", linha.c_str());
    std::fflush(stdout);
}

// The main of a program of benchmarks that gather ratio lines: the benchmarks, then their lines.
inline int RodaBenchmarksEImprimeRazoes(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ImprimeRazoes();
    return 0;
}

} // namespace tavil::bench
