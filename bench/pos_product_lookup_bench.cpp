// The point of sale's product look-up on 100,000 products: the exact look-ups (code, bar code, scale
// label, exact description, reference) and the like searches (a description's start that 14,000
// products share, a piece of a bar code). Aims: exact look-ups in 10 ms, like searches in 300 ms.
//   build/bin/bench_pos_product_lookup

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/db/query.h"
#include "pos/sale/product_lookup.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

constexpr int Produtos = 100000;

// Products 1..100000 named from a few words ("FEIJÃO TIPO 54321"), bar code "789" + ten digits,
// reference "REF" + number; every hundredth sold by KG with a scale bar code "2" + five digits + "0"; then
// the index statistics refreshed.
void semeia()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query q(
        c, QStringLiteral(
               "execute block as declare i integer = 1; declare d varchar(60); declare kg integer; begin "
               "while (i <= %1) do begin "
               "d = decode(mod(i, 7), 0, 'ARROZ', 1, 'FEIJÃO', 2, 'CAFÉ', 3, 'AÇÚCAR', 4, 'CAMISA', 5, "
               "'PARAFUSO', 'SABÃO') || ' ' || decode(mod(i / 7, 5), 0, 'TIPO', 1, 'EXTRA', 2, 'ESPECIAL', "
               "3, 'COMUM', 'PREMIUM') || ' ' || i; "
               "kg = iif(mod(i, 100) = 0, 1, 0); "
               "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA, ID_TIPOITEM) "
               "values (:i, :d, 'A', iif(:kg = 1, 'KG', 'UN'), 0); "
               "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
               "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, REFERENCIA, STATUS) "
               "values (:i, iif(:kg = 1, '2' || lpad(:i, 5, '0') || '0', '789' || lpad(:i, 10, '0')), "
               "'REF' || :i, 'A'); "
               "i = i + 1; end end")
               .arg(Produtos));
    q.execute();
    // the index statistics of a working database (here they date from the empty tables)
    platform::db::Query estatisticas(
        c, QStringLiteral(
               "execute block as declare n varchar(63); begin "
               "for select trim(rdb$index_name) from rdb$indices where rdb$relation_name in "
               "('TB_ESTOQUE', 'TB_EST_IDENTIFICADOR', 'TB_EST_PRODUTO', 'TB_EST_SERVICO') into :n do "
               "execute statement 'set statistics index \"' || n || '\"'; end"));
    estatisticas.execute();
}

void Pesquisa(benchmark::State &state, const char *modo, const QString &texto)
{
    pos::TPesquisaProdutoPdv tela(*shared::ConexaoPrincipal);
    tela.tiposItemOcultos = {1, 2};
    bool achou = false;
    for (auto _ : state) {
        achou = pos::MontaPesquisaProduto(tela, QStringLiteral("edtCodigo"), QLatin1String(modo), texto)
                    .has_value();
        benchmark::DoNotOptimize(achou);
    }
    state.counters["achou"] = achou;
    state.counters["linhas"] = tela.produtos.size();
}

} // namespace

BENCHMARK_CAPTURE(Pesquisa, codigo, "", QStringLiteral("54321"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, codigo_barras, "", QStringLiteral("7890000054321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, etiqueta_balanca, "", QStringLiteral("2543000012509"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, descricao_exata, "DESCRICAO", QStringLiteral("feijão tipo 54321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, referencia, "REFERENCIA", QStringLiteral("ref54321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, descricao_comecando, "", QStringLiteral("arroz"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, parte_codigo_barras, "DESCRICAO", QStringLiteral("0054321"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pesquisa, nada_encontrado, "", QStringLiteral("xyz123"))->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, semeia);
}
