// The sale invoice window's opening of a recorded 500-line invoice from the embedded engine (aim: under 2 s)
// and the recomputation after line 501 is added (aim: under 150 ms).
//   build/bin/bench_sale_window

#include <benchmark/benchmark.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "platform/dataset/field.h"

using namespace tavil;
using namespace tavil::test::nfvenda;

namespace {

constexpr int Linhas = 500;

// Records invoice 50 with its lines once per process. Both benchmarks call it ahead of their timed
// loop, so whichever runs first bears the cost and neither measures it.
void PreparaNota()
{
    static bool pronta = false;
    if (pronta)
        return;
    PreparaLoja();
    NotaGravada();
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query q(c, &t);
    q.setSql(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
        "UNI_MEDIDA, CFOP, VLR_UNIT, VLR_TOTAL, VLR_DESC, CST_ICMS, INCLUIR_FATURA) values (:ID, "
        "50, :N, 600, 2, 'UN', '6102', 10, 20, 0, '000', 'S')"));
    // Numbering starts at 3, after the items left to NotaGravada, and adds 498 rows with ids 1003
    // to 1500. Each has quantity 2 at 10, hence the total of 20.
    for (int n = 3; n <= Linhas; ++n) {
        q.param(QStringLiteral("ID")).setInteger(1000 + n);
        q.param(QStringLiteral("N")).setInteger(n);
        q.execute();
    }
    t.commit();
    // Set only after the commit, so an exception on the way leaves the flag false.
    pronta = true;
}

void BM_AbreNota500Linhas(benchmark::State &state)
{
    PreparaNota();
    auto &c = test::TestDatabase::instance().connection();
    for (auto _ : state) {
        // A new set of data in each pass, so every opening starts without lines from the one
        // before; building it is part of the measured time.
        backoffice::sale::TDadosNFVenda dados;
        dados.estado.Tag = 1;
        backoffice::sale_form::TValorUnitarioAbertura valor(c, false);
        const auto r =
            backoffice::sale_form::AbreNotaGravada(dados, c, 50, false, QDateTime::currentDateTime(), valor);
        // The time covers the tax computation as well as the reading, since the opened invoice is
        // computed here too.
        backoffice::sale::CalculaImpostos(dados, c);
        benchmark::DoNotOptimize(r.aberta);
    }
}
BENCHMARK(BM_AbreNota500Linhas)->Unit(benchmark::kMillisecond);

void BM_Linha501Recalcula(benchmark::State &state)
{
    PreparaNota();
    auto &c = test::TestDatabase::instance().connection();
    // Opened once and kept for all passes, unlike the benchmark above, so the loop measures the
    // added line without the reading from the database.
    backoffice::sale::TDadosNFVenda dados;
    dados.estado.Tag = 1;
    backoffice::sale_form::TValorUnitarioAbertura valor(c, false);
    backoffice::sale_form::AbreNotaGravada(dados, c, 50, false, QDateTime::currentDateTime(), valor);
    // the window computes the opened invoice once before the user adds a line
    backoffice::sale::CalculaImpostos(dados, c);
    for (auto _ : state) {
        backoffice::sale_form::IncluiLinhaNota(dados);
        auto &l = dados.cdsNFV_Item;
        l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(601);
        l.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(601);
        l.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("6102"));
        l.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(platform::Currency(1));
        l.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(platform::Currency(5));
        // The total is written directly, 1 x 5 = 5, alongside the quantity and unit price it
        // agrees with.
        l.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(platform::Currency(5));
        // The new line is posted before the computation, so its values are in the dataset as a
        // finished record.
        l.post();
        backoffice::sale::CalculaImpostos(dados, c);
        // The added line is removed with the clock stopped. Without the removal the invoice would
        // grow by one line per pass, and later passes would compute 502, 503 and more lines
        // instead of 501.
        state.PauseTiming();
        backoffice::sale_form::ExcluiLinhaNota(dados);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Linha501Recalcula)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
