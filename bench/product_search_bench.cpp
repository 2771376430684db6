// The product search on 100,000 products (a tenth of them grid products with two levels): choosing by
// stock code, bar code or reference, the first page of "Começando com" (a word that starts 15,700
// descriptions, and a phrase) and "Contendo" with two words, for the search frame and the incremental
// search. Aims: a code chosen in 10 ms, the first page of
// "Começando com" in 50 ms, "Contendo" with two words in 300 ms; the figure lines (interleaved rounds) give
// "Contendo" with two words beside the engine's pass over every description, goal 50 ms.
//   build/bin/bench_product_search

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/registrations/products/product_search.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"
#include "rodadas_intercaladas.h"

using namespace tavil;
using backoffice::TModoPesquisa;
using backoffice::TPesqProdutoConsulta;
using backoffice::TPesquisaPadrao;
using backoffice::TTipoBusca_Descr;

namespace {

constexpr int Produtos = 100000;

// Products 1..100000 named from a few words; every tenth is a grid product with two identifiers.
void semeia()
{
    auto &c = test::TestDatabase::instance().connection();
    c.executeImmediate("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')");
    c.executeImmediate("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'P')");
    c.executeImmediate("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (2, 'G')");
    platform::db::Query q(
        c, QStringLiteral(
               "execute block as declare i integer = 1; declare d varchar(60); declare g integer; begin "
               "while (i <= %1) do begin "
               "d = decode(mod(i, 7), 0, 'ARROZ', 1, 'FEIJÃO', 2, 'CAFÉ', 3, 'AÇÚCAR', 4, 'CAMISA', 5, "
               "'PARAFUSO', "
               "'SABÃO') || ' ' || decode(mod(i / 7, 5), 0, 'TIPO', 1, 'EXTRA', 2, 'ESPECIAL', 3, 'COMUM', "
               "'PREMIUM') "
               "|| ' ' || i; "
               "g = iif(mod(i, 10) = 0, 1, 0); "
               "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, GRADE_SERIE) "
               "values (:i, :d, 'A', 10, iif(:g = 1, 'G', 'N')); "
               "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i * 2, :i); "
               "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, REFERENCIA, STATUS, ID_NIVEL1, "
               "ID_NIVEL2) "
               "values (:i * 2, '789' || lpad(:i, 10, '0'), 'REF' || :i, 'A', iif(:g = 1, 1, null), "
               "iif(:g = 1, 1, null)); "
               "if (g = 1) then begin "
               "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i * 2 + 1, :i); "
               "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, STATUS, ID_NIVEL1, ID_NIVEL2) "
               "values (:i * 2 + 1, 'A', 1, 2); end "
               "i = i + 1; end end")
               .arg(Produtos));
    q.execute();
}

platform::db::Connection &conexao()
{
    return *shared::ConexaoPrincipal;
}

void Frame(benchmark::State &state, TModoPesquisa modo, const QString &texto)
{
    TPesquisaPadrao pesq(conexao());
    pesq.modo = modo;
    for (auto _ : state) {
        pesq.pesquisa(texto);
        benchmark::DoNotOptimize(pesq.escolhaAutomatica(texto));
    }
    state.counters["linhas"] = pesq.cdsEstoque().recordCount();
}

void Pesq(benchmark::State &state, TTipoBusca_Descr tipo, const QString &texto)
{
    TPesqProdutoConsulta pesq(conexao());
    pesq.TipoBusca_Descr = tipo;
    for (auto _ : state) {
        pesq.pesquisa(texto);
        benchmark::DoNotOptimize(pesq.escolhe(texto));
    }
    state.counters["linhas"] = pesq.DataSet().recordCount();
}

} // namespace

BENCHMARK_CAPTURE(Frame, codigo, TModoPesquisa::ComecandoCom, QStringLiteral("54321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, codigo_barras, TModoPesquisa::ComecandoCom, QStringLiteral("7890000054321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, referencia, TModoPesquisa::ComecandoCom, QStringLiteral("REF54321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, comecando_com, TModoPesquisa::ComecandoCom, QStringLiteral("cafe"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, comecando_com_frase, TModoPesquisa::ComecandoCom, QStringLiteral("cafe extra 10"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, contendo_duas_palavras, TModoPesquisa::Contendo, QStringLiteral("especial  5432"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesq, identificador, TTipoBusca_Descr::bdescr_Contendo, QStringLiteral("108642"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesq, codigo_barras, TTipoBusca_Descr::bdescr_Contendo, QStringLiteral("7890000054321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesq, comecando_com, TTipoBusca_Descr::bdescr_Comecando, QStringLiteral("cafe"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesq, comecando_com_frase, TTipoBusca_Descr::bdescr_Comecando,
                  QStringLiteral("cafe extra 10"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesq, contendo_duas_palavras, TTipoBusca_Descr::bdescr_Contendo,
                  QStringLiteral("especial 5432"))
    ->Unit(benchmark::kMillisecond);

namespace {

// The figure: "Contendo" with two words beside the engine's own pass over every stock description looking
// for one of them, round after round (goal: 50 ms at 100,000 products).
void ContendoSobreVarredura(benchmark::State &state, bool frame)
{
    TPesquisaPadrao pesq(conexao());
    pesq.modo = TModoPesquisa::Contendo;
    TPesqProdutoConsulta consulta(conexao());
    consulta.TipoBusca_Descr = TTipoBusca_Descr::bdescr_Contendo;
    bench::Comparacao comp;
    comp.figura = frame ? "\"Contendo\" com duas palavras (quadro de pesquisa)"
                        : "\"Contendo\" com duas palavras (pesquisa incremental)";
    comp.referencia = "a varredura das descrições pelo motor com uma palavra";
    comp.meta = "até 50 ms com 100.000 produtos";
    comp.mede = [&] {
        if (frame) {
            pesq.pesquisa(QStringLiteral("especial  5432"));
            benchmark::DoNotOptimize(pesq.escolhaAutomatica(QStringLiteral("especial  5432")));
        } else {
            consulta.pesquisa(QStringLiteral("especial 5432"));
            benchmark::DoNotOptimize(consulta.escolhe(QStringLiteral("especial 5432")));
        }
    };
    comp.mideReferencia = [&] {
        platform::db::Query q(conexao(), QStringLiteral("select count(*) from TB_ESTOQUE where "
                                                        "position('5432' in DESC_PESQUISA) > 0"));
        q.open();
        benchmark::DoNotOptimize(q.field(0).asInteger());
    };
    comp.rodadas = 9;
    bench::RodaIntercaladas(state, comp);
}

} // namespace

BENCHMARK_CAPTURE(ContendoSobreVarredura, quadro, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(ContendoSobreVarredura, incremental, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, semeia);
}
