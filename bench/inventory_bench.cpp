// The inventory register of 100,000 products at a base date ("Padrão": the stock position of every product
// through SP_SINTEGRA_74) written as PDF with the progress reported (aim: under 20 s;
// TAVIL_BENCH_ESCALA scales the products, 1 by default).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "backoffice/main/index_statistics.h"
#include "backoffice/reports/stock/inventory_report.h"
#include "bench_database_main.h"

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
// the set-up and the update runner leave them.
void BM_InventarioPdf(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    if (state.range(0) == 1)
        AtualizaEstatisticasIndices(c);
    TOpcoesInventario o;
    o.dataBase = QDate(2023, 12, 31);
    QTemporaryDir pasta;
    int progresso = 0, linhas = 0;
    qint64 leitura = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const auto dados = CarregaInventario(c, o);
        leitura = relogio.elapsed();
        TCabecalhoInventario cabecalho = CabecalhoInventarioEmitente(c);
        cabecalho.numLivro = NumeroLivroInventario(o.numLivro);
        cabecalho.dataAtual = o.dataBase;
        const QString arquivo = GravaInventarioPdf(o, cabecalho, dados, pasta.path(), [&](int, int) {
            ++progresso;
            return true;
        });
        benchmark::DoNotOptimize(arquivo);
        linhas = dados->rowCount();
    }
    state.counters["produtos"] = linhas;
    state.counters["progresso"] = progresso;
    state.counters["leitura_ms"] = double(leitura); // the procedure's rows read, before the PDF
}

} // namespace

BENCHMARK(BM_InventarioPdf)
    ->ArgName("estatisticas_atualizadas")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QGuiApplication>(argc, argv, Preenche);
}
