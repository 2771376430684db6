#pragma once
// The body of a benchmark program over the test database: the main connection set, the data laid down,
// the runs (the time the data took printed before them), then the database dropped. A database error ends the
// program with the phase it came from and the engine's message (exit 1) instead of an uncaught exception.

#include <cstdio>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/db/db_error.h"

#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::bench {

template <typename Aplicacao, typename Prepara>
int RodaBenchmarksNoBanco(int argc, char **argv, Prepara prepara)
{
    Aplicacao app(argc, argv);
    const char *fase = "criação do banco de teste";
    int saida = 0;
    try {
        shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
        fase = "preparação dos dados";
        QElapsedTimer relogio;
        relogio.start();
        prepara();
        std::fprintf(stderr, "Dados preparados em %lld ms\n", static_cast<long long>(relogio.elapsed()));
        fase = "medições";
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const platform::db::DbError &e) {
        std::fprintf(stderr, "Erro de banco de dados na fase \"%s\": %s\n", fase, e.what());
        saida = 1;
    }
    shared::ConexaoPrincipal = nullptr;
    try {
        test::TestDatabase::instance().tearDown();
    } catch (const platform::db::DbError &e) {
        std::fprintf(stderr, "Erro de banco de dados ao remover o banco de teste: %s\n", e.what());
        saida = 1;
    }
    return saida;
}

} // namespace tavil::bench
