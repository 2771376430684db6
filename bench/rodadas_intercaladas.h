#pragma once
// A figure beside its reference in the same run: rounds that each run the figure and then the reference
// (after an untimed preparation of the round, and an untimed step between the two, when given), the medians
// of their wall times and of the process's CPU times (the embedded engine's threads included), and the figure
// as a ratio to the reference, printed with its goal. The benchmark's own time is the figure's median wall
// time.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "razao_referencia.h"

namespace tavil::bench {

struct Medida
{
    double paredeMs = 0;
    double cpuMs = 0;
};

inline double CpuDoProcessoMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline Medida Mede(const std::function<void()> &trabalho)
{
    QElapsedTimer relogio;
    const double cpu = CpuDoProcessoMs();
    relogio.start();
    trabalho();
    return {double(relogio.nsecsElapsed()) / 1e6, CpuDoProcessoMs() - cpu};
}

struct Comparacao
{
    const char *figura;     // what is measured, as printed
    const char *referencia; // the reference run beside it
    std::string meta;       // the goal, as printed ("razão <= 2")
    int rodadas = 5;
    std::function<void()> prepara; // before each round, untimed (may be empty)
    std::function<void()> mede;
    std::function<void()> entre; // between the figure and the reference, untimed (may be empty)
    std::function<void()> mideReferencia;
};

// Runs the rounds inside the benchmark's one iteration (register it with ->Iterations(1)->UseManualTime())
// and prints the line of the figure: its medians, the reference's, both ratios and the goal.
inline void RodaIntercaladas(benchmark::State &state, const Comparacao &c)
{
    std::vector<double> parede, cpu, paredeRef, cpuRef;
    for (auto _ : state) {
        for (int r = 0; r < c.rodadas; ++r) {
            if (c.prepara)
                c.prepara();
            const Medida f = Mede(c.mede);
            if (c.entre)
                c.entre();
            const Medida ref = Mede(c.mideReferencia);
            parede.push_back(f.paredeMs);
            cpu.push_back(f.cpuMs);
            paredeRef.push_back(ref.paredeMs);
            cpuRef.push_back(ref.cpuMs);
        }
        state.SetIterationTime(Mediana(parede) / 1e3);
    }
    const double p = Mediana(parede), pr = Mediana(paredeRef), k = Mediana(cpu), kr = Mediana(cpuRef);
    state.counters["figura_ms"] = p;
    state.counters["referencia_ms"] = pr;
    state.counters["razao"] = pr > 0 ? p / pr : 0;
    state.counters["razao_cpu"] = kr > 0 ? k / kr : 0;
    std::printf("%s: %.1f ms (CPU %.1f ms) = %.2f× %s %.1f ms (CPU %.1f ms; %.2f× em CPU); meta: %s "
                "(medianas de %d rodadas intercaladas)\n",
                c.figura, p, k, pr > 0 ? p / pr : 0.0, c.referencia, pr, kr, kr > 0 ? k / kr : 0.0,
                c.meta.c_str(), c.rodadas);
    std::fflush(stdout);
}

} // namespace tavil::bench
