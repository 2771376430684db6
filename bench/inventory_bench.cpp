// The inventory register of 100,000 products at a base date ("Padrão": the stock position of every product
// through SP_SINTEGRA_74) written as PDF with the progress reported (goal: under 2 s; TAVIL_BENCH_ESCALA
// scales the products, 1 by default). The procedure's read, the preparation and the PDF are reported apart,
// in rounds that each run the inventory and then the reference, a plain query reading the same products'
// columns, and the procedure alone (its rows counted in the engine); the medians are printed with their
// ratio and the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <QElapsedTimer>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "backoffice/main/index_statistics.h"
#include "backoffice/reports/stock/inventory_report.h"
#include "bench_database_main.h"
#include "platform/db/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"
#include "razao_referencia.h"
#include "shared/routines/text/numbers.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

void Preenche()
{
    const double escala = qEnvironmentVariableIsSet("TAVIL_BENCH_ESCALA")
                              ? qEnvironmentVariable("TAVIL_BENCH_ESCALA").toDouble()
                              : 1.0;
    const int produtos = int(100000 * escala);
    auto &c = test::TestDatabase::instance().connection();
    c.executeImmediate(
        QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, INSC_ESTAD) values (1, "
                       "'LOJA', '12.345.678/0001-95', '123')"));
    // a tenth of the products with a purchase after the base date, so that their position is recomputed
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (1, 1, 'F', "
            "'2024-02-01'); "
            "while (i <= %1) do begin "
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_CUSTO, PRC_VENDA, "
            "ID_TIPOITEM) "
            "values (:i, 'PRODUTO ' || :i, 'UN', 'A', 5 + mod(:i, 50), 9 + mod(:i, 50), 0); "
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, CST, PRC_MEDIO) values (:i, "
            "20 + mod(:i, 7), '61091000', '000', 4); "
            "if (mod(:i, 10) = 0) then insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, "
            "QTD_ITEM, VLR_TOTAL) values (:i, 1, :i, 2, 12); "
            "i = i + 1; end end")
            .arg(produtos));
}

// Arg 0: the index statistics the load left (those of the empty tables); arg 1: counted again after it, as
// the set-up and the update runner leave them, and read on a connection opened after the count (the
// connection of arg 0 keeps the procedure as it was compiled on the old statistics, as a store's would
// until it connects again).
void BM_InventarioPdf(benchmark::State &state)
{
    std::unique_ptr<platform::db::Connection> nova;
    if (state.range(0) == 1) {
        AtualizaEstatisticasIndices(test::TestDatabase::instance().connection());
        nova = test::TestDatabase::instance().connect();
    }
    auto &c = nova ? *nova : test::TestDatabase::instance().connection();
    TOpcoesInventario o;
    o.dataBase = QDate(2023, 12, 31);
    QTemporaryDir pasta;
    int progresso = 0, linhas = 0;
    const auto conta = [&](int, int) {
        ++progresso;
        return true;
    };
    // the figure: what GravaInventarioPdf does after the read, each step timed
    std::vector<double> total, leitura, preparacao, pdf, referencia, procedimento;
    const auto inventario = [&] {
        QElapsedTimer relogio;
        relogio.start();
        const auto dados = CarregaInventario(c, o);
        leitura.push_back(double(relogio.nsecsElapsed()) / 1e6);
        TCabecalhoInventario cabecalho = CabecalhoInventarioEmitente(c);
        cabecalho.numLivro = NumeroLivroInventario(o.numLivro);
        cabecalho.dataAtual = o.dataBase;
        // the masks the inventory window prints with
        cabecalho.mascaraQuant = shared::sFormatoQtde;
        cabecalho.mascaraPreco = shared::sFormatoPreco;
        platform::report::Report r;
        MontaRelInventario(r, o.separacao, cabecalho, dados);
        platform::report::PrepareOptions opcoes;
        opcoes.progress = conta;
        benchmark::DoNotOptimize(r.prepare(opcoes));
        preparacao.push_back(double(relogio.nsecsElapsed()) / 1e6 - leitura.back());
        benchmark::DoNotOptimize(
            platform::report::exportPdf(r.prepared(), pasta.filePath(NomeArquivoInventario(o, true)), conta));
        total.push_back(double(relogio.nsecsElapsed()) / 1e6);
        pdf.push_back(total.back() - leitura.back() - preparacao.back());
        linhas = dados->rowCount();
    };
    // the reference: the products' own columns read by a plain query, as many rows
    const auto consulta = [&] {
        QElapsedTimer relogio;
        relogio.start();
        platform::db::Query q(
            c, QStringLiteral("select E.DESCRICAO, I.ID_IDENTIFICADOR, P.COD_NCM, P.QTD_ATUAL, "
                              "E.UNI_MEDIDA, E.PRC_CUSTO, P.PRC_MEDIO, E.PRC_VENDA, P.CST, T.DESCRICAO "
                              "from TB_EST_IDENTIFICADOR I "
                              "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                              "join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                              "left join TB_EST_TIPO_ITEM_SIS T on T.ID_TIPOITEM = E.ID_TIPOITEM"));
        int lidas = 0;
        for (q.open(); !q.eof(); q.next())
            ++lidas;
        benchmark::DoNotOptimize(lidas);
        referencia.push_back(double(relogio.nsecsElapsed()) / 1e6);
    };
    // where the read's time goes: the procedure's rows counted in the engine, none of them fetched
    const auto soProcedimento = [&] {
        QElapsedTimer relogio;
        relogio.start();
        platform::db::Query q(c, QStringLiteral("select count(*) from SP_SINTEGRA_74(:DATA_BASE)"));
        q.param(QStringLiteral("DATA_BASE")).setDate(o.dataBase);
        q.open();
        benchmark::DoNotOptimize(q.field(0).asInteger());
        procedimento.push_back(double(relogio.nsecsElapsed()) / 1e6);
    };
    constexpr int rodadas = 3;
    for (auto _ : state) {
        for (int i = 0; i < rodadas; ++i) {
            inventario();
            consulta();
            soProcedimento();
        }
        state.SetIterationTime(bench::Mediana(total) / 1e3);
    }
    const double t = bench::Mediana(total), ref = bench::Mediana(referencia);
    state.counters["referencia_ms"] = ref;
    state.counters["produtos"] = linhas;
    state.counters["progresso"] = progresso;
    state.counters["leitura_ms"] = bench::Mediana(leitura); // the procedure's rows read, before the PDF
    state.counters["preparacao_ms"] = bench::Mediana(preparacao);
    state.counters["pdf_ms"] = bench::Mediana(pdf);
    state.counters["procedimento_ms"] = bench::Mediana(procedimento);
    std::printf("Inventário de %d produtos em PDF (estatísticas %s): %.0f ms (leitura %.0f ms, dos quais o "
                "procedimento sozinho %.0f ms; preparação %.0f ms, PDF %.0f ms) = %.2f× a consulta simples "
                "das mesmas colunas (%.0f ms); meta: < 2000 ms (%s; medianas de %d rodadas intercaladas)\n",
                linhas, state.range(0) ? "atualizadas" : "da carga", t, bench::Mediana(leitura),
                bench::Mediana(procedimento), bench::Mediana(preparacao), bench::Mediana(pdf),
                ref > 0 ? t / ref : 0.0, ref, t < 2000 ? "atingida" : "não atingida", rodadas);
    std::fflush(stdout);
}

} // namespace

BENCHMARK(BM_InventarioPdf)
    ->ArgName("estatisticas_atualizadas")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QGuiApplication>(argc, argv, Preenche);
}
