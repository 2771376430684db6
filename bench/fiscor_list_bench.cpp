// Fiscor's NF-e list over 100,000 NF-e rows: each selection of "Exibir" opening and showing its first
// packet of 50 rows, through the list and through the main window's grid. Aim: under 1 s each.
//   QT_QPA_PLATFORM=offscreen build-release/bin/bench_fiscor_list

#include <benchmark/benchmark.h>

#include <QApplication>

#include "issuer/list/lista_nfe.h"
#include "issuer/ui/form_principal.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// The database is filled once with notes whose status, environment and date follow from the row
// number. The benchmarks then take a selection by its index in kSelecoes and time it in the list
// alone and in the main window, and a last one adds a column condition to a selection. All of them
// work in environment '2' and need shared::ConexaoPrincipal to be set first.
constexpr int Rows = 100000;

void criaNotas()
{
    auto &c = test::TestDatabase::instance().connection();
    // The last digit of the id picks the status: 0 to 3 give '101', '102', null and '204', the
    // other six digits '100'. Ids divisible by 5 get AMBIENTE '1', which leaves 80,000 rows in
    // '2'. Row 14, for instance, is '100' in '2'. The dates spread the rows over 400 days, 250 on
    // each.
    platform::db::Query q(
        c, QStringLiteral(
               "execute block as declare i integer = 1; begin "
               "while (i <= %1) do begin "
               "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
               "values (:i, :i, '1', '55', 'N', dateadd(-mod(:i, 400) day to current_date)); "
               "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) "
               "values (:i, :i, decode(mod(:i, 10), 0, '101', 1, '102', 2, null, 3, '204', '100'), "
               "'Situação', iif(mod(:i, 5) = 0, '1', '2'), '1'); "
               "i = i + 1; end end")
               .arg(Rows));
    q.execute();
    shared::GravaParametro(c, QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), {}, 0, true);
}

// The benchmark argument is an index into this array. DenseRange(0, 6) includes both ends and
// covers these seven entries, so an added entry needs a wider range in both registrations.
const issuer::TSelecaoNFe kSelecoes[] = {issuer::TSelecaoNFe::PendentesDiaAtual,
                                         issuer::TSelecaoNFe::Autorizadas,
                                         issuer::TSelecaoNFe::Canceladas,
                                         issuer::TSelecaoNFe::InutilizadasDenegadas,
                                         issuer::TSelecaoNFe::TodasDoDia,
                                         issuer::TSelecaoNFe::Todas,
                                         issuer::TSelecaoNFe::Ultimas};

void BM_SelecaoLista(benchmark::State &state)
{
    const issuer::TSelecaoNFe s = kSelecoes[state.range(0)];
    // Puts the selection's text in the report, where the argument alone would show just an index.
    state.SetLabel(issuer::TextoSelecao(s).toStdString());
    issuer::TListaNFe lista(*shared::ConexaoPrincipal);
    lista.DefineAmbiente(QStringLiteral("2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(lista.Seleciona(s).size());
}
BENCHMARK(BM_SelecaoLista)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelecaoJanela(benchmark::State &state)
{
    const issuer::TSelecaoNFe s = kSelecoes[state.range(0)];
    state.SetLabel(issuer::TextoSelecao(s).toStdString());
    // Built outside the loop, so the cost of creating the window is not in the figure.
    issuer::TFormPrincipal janela(*shared::ConexaoPrincipal, {}, QStringLiteral("2024.1.50.0"));
    janela.Lista().DefineAmbiente(QStringLiteral("2"));
    for (auto _ : state) {
        janela.Seleciona(s);
        // Handles the events the selection left pending, such as repaints, within the timed pass.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelecaoJanela)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FiltroColuna(benchmark::State &state)
{
    issuer::TListaNFe lista(*shared::ConexaoPrincipal);
    lista.DefineAmbiente(QStringLiteral("2"));
    for (auto _ : state) {
        lista.Seleciona(issuer::TSelecaoNFe::Autorizadas);
        // The number belongs to a single row, which the fill gave status '100' and AMBIENTE '2'.
        // The selection is made anew in each pass, so its time is part of the figure.
        lista.AdicionaCondicaoColuna(QStringLiteral("NF_NUMERO"), QStringLiteral("77777"));
        benchmark::DoNotOptimize(lista.AplicaFiltro().size());
    }
}
BENCHMARK(BM_FiltroColuna)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaNotas);
}
