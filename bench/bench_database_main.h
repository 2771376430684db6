#pragma once
// The body of a benchmark program over the test database: the main connection set, the engine's settings
// printed, the data laid down, the runs (the time the data took printed before them), then the database
// dropped. A database error ends the program with the phase it came from and the engine's message (exit 1)
// instead of an uncaught exception.
//
// RodaBenchmarksNoBancoDaLoja runs on a database made as a store's installation makes it (forced writes
// on, the data folder's page cache): the benches of the writes a store waits for. `--paginas_cache=N` on
// its command line writes N as the data folder's [FB] CACHE_PAGINAS first (256 is the engine's own default
// for its mode, the cache the data folders had before they were given one).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::bench {

// What the engine runs the connection's database with, as its monitoring tables tell it.
inline void MostraConfiguracaoMotor(platform::db::Connection &c)
{
    platform::db::Query q(
        c, QStringLiteral("select MON$PAGE_BUFFERS, MON$PAGE_SIZE, MON$FORCED_WRITES from MON$DATABASE"));
    q.open();
    const long long paginas = q.field(0).asInteger();
    const long long tamanho = q.field(1).asInteger();
    std::fprintf(stderr,
                 "Motor: cache de %lld páginas de %lld KB (%lld MB) por conexão, escrita forçada %s\n",
                 paginas, tamanho / 1024, paginas * tamanho / (1024 * 1024),
                 q.field(2).asInteger() ? "ligada" : "desligada");
}

template <typename Aplicacao, typename Prepara>
int RodaBenchmarksNoBanco(int argc, char **argv, Prepara prepara)
{
    Aplicacao app(argc, argv);
    const char *fase = "criação do banco de teste";
    int saida = 0;
    try {
        shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
        MostraConfiguracaoMotor(*shared::ConexaoPrincipal);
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

template <typename Aplicacao, typename Prepara>
int RodaBenchmarksNoBancoDaLoja(int argc, char **argv, Prepara prepara)
{
    test::TestDatabaseOptions opcoes;
    opcoes.forcedWrites = true;
    const char *const chave = "--paginas_cache=";
    int fica = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], chave, std::strlen(chave)) == 0)
            opcoes.cachePages = std::atoi(argv[i] + std::strlen(chave));
        else
            argv[fica++] = argv[i];
    }
    argc = fica;
    argv[argc] = nullptr;
    test::TestDatabase::configure(opcoes);
    return RodaBenchmarksNoBanco<Aplicacao>(argc, argv, prepara);
}

} // namespace tavil::bench
