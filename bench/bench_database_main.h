#pragma once
// The body of a benchmark program over the test database: the main connection set, the data laid down,
// the runs, then the database dropped.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::bench {

template <typename Aplicacao, typename Prepara>
int RodaBenchmarksNoBanco(int argc, char **argv, Prepara prepara)
{
    Aplicacao app(argc, argv);
    shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared::ConexaoPrincipal = nullptr;
    test::TestDatabase::instance().tearDown();
    return 0;
}

} // namespace tavil::bench
