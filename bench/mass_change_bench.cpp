// "Replicar alterações" of the products browse over 10,000 listed products: every packet of the list read
// and the mass change's working set built, one row per identifier with its current values. Aim: within 10 s.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_mass_change

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

constexpr int Produtos = 10000;

void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

void criaProdutos()
{
    exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (1, 'MERCEARIA')"));
    // One number keys both product and identifier, so 10,000 products give 10,000 identifiers;
    // lpad makes the descriptions sort in numeric order.
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO, CFOP, MARGEM_LB) values "
                        "(:i, 'PRODUTO ' || lpad(:i, 6, '0'), 'A', 1, '5102', 30); "
                        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
                        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM, QTD_ATUAL, CST, MVA) values "
                        "(:i, '09012100', 5, '000', 0); "
                        "i = i + 1; end end")
             .arg(Produtos));
    // Employee 1 is the one contexto() gives as logged in.
    exec(QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 3, '11110000')"));
}

backoffice::ContextoBrowse contexto()
{
    backoffice::ContextoBrowse ctx;
    ctx.conexao = shared::ConexaoPrincipal;
    ctx.iFuncionarioLogado = 1;
    return ctx;
}

// From the click, with the first packet on screen, to the form holding its working set (closed at once).
void BM_ConjuntoDaAlteracaoEmMassa(benchmark::State &state)
{
    std::size_t linhas = 0;
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), [&linhas](QWidget *dono) -> QWidget * {
        auto *form = new backoffice::TFCad_alteracao_em_massa(*shared::ConexaoPrincipal, {}, QString(), dono);
        // The zero timer fires once events are processed again, after the constructor has filled
        // dados, so the form closes itself and trigger() can return.
        QTimer::singleShot(0, form, [form, &linhas] {
            linhas = form->dados.linhas.size();
            form->reject();
        });
        return form;
    });
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    backoffice::TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto());
    // Answers the supervisor request at once, so no prompt holds up the run.
    janela.solicitaSupervisor = [] { return true; };
    // The key must match exactly: value() gives a null pointer for an unknown one.
    QAction *replicar = janela.ItensMenu.value(QStringLiteral("Alteraoemmassa"));
    for (auto _ : state) {
        state.PauseTiming();
        // Filtering again, untimed, makes each turn start from a newly opened list, so reading its
        // remaining packets is timed every time.
        janela.Filtra();
        state.ResumeTiming();
        replicar->trigger();
        state.counters["linhas"] = double(linhas);
    }
    // The registered factory holds a reference to the local linhas, so it is replaced before that
    // variable goes.
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), {});
}
BENCHMARK(BM_ConjuntoDaAlteracaoEmMassa)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Widgets need a QApplication; a QCoreApplication would not do.
    return bench::RodaBenchmarksNoBanco<QApplication>(argc, argv, criaProdutos);
}
