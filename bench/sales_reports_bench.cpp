// The sales report in the item layout over 50,000 documents and 200,000 items, loaded and laid out, and
// the sales summary over the same 200,000 items (TAVIL_BENCH_ESCALA scales them, 1 by default).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "backoffice/reports/sales/sales_report.h"
#include "backoffice/reports/sales/sales_summary.h"
#include "bench_database_main.h"
#include "platform/report/prepared_report.h"
#include "shared/routines/reports/report_base.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// The period is the whole of 2024, a leap year of 366 days, and it has to match the dates Preenche
// gives the documents: a day outside it would put them out of the range asked for.
const QDate kInicio{2024, 1, 1};
const QDate kFim{2024, 12, 31};

void Preenche()
{
    const double escala = qEnvironmentVariableIsSet("TAVIL_BENCH_ESCALA")
                              ? qEnvironmentVariable("TAVIL_BENCH_ESCALA").toDouble()
                              : 1.0;
    const int documentos = int(50000 * escala);
    auto &c = test::TestDatabase::instance().connection();
    // ten products, two natures, one customer; four items per document over the year
    c.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 1; begin "
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (1, 'VENDA', '5102', 'A'); "
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (2, 'VENDA FORA', '6102', "
        "'A'); "
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (1, 'CLIENTE', 0); "
        "while (i <= 10) do begin "
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_CUSTO) values (:i, 'PRODUTO ' || :i, "
        "'A', "
        "5); insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM) values (:i, '61091000'); i = i + 1; end "
        "end"));
    // One block runs the whole loop in the engine, which spares a round trip for each row.
    // Document i takes item numbers i * 4 to i * 4 + 3, so document 1 has 4 to 7 and document 2
    // has 8 to 11, and none repeat. Mod 366 keeps every issue date in 2024: i = 365 falls on 31
    // December and i = 366 is back on 1 January. Odd documents take nature 2 and even ones nature
    // 1, both of which Naturezas lists.
    c.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 1; declare j integer; begin while (i <= %1) do begin "
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
            "ENT_SAI, "
            "ID_NATOPE, DT_EMISSAO, ID_FMAPGTO, ID_VENDEDOR, SUBTRAI_ICMS_DESON) values (:i, :i, '1', '55', "
            "1, "
            "'F', 1, 1 + mod(:i, 2), dateadd(mod(:i, 366) day to date '2024-01-01'), 1, 1, 'N'); j = 0; "
            "while (j < 4) do begin "
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, VLR_UNIT, "
            "VLR_TOTAL, VLR_DESC, CST_ICMS, INCLUIR_FATURA) values (:i * 4 + :j, :i, 1 + mod(:i + :j, 10), "
            "1, "
            "'5102', 10, 10, 0, '000', 'S'); j = j + 1; end i = i + 1; end end")
            .arg(documentos));
}

// The base design with a company and the period, as a form configures it.
void Base(platform::report::Report &r)
{
    shared::CriaRelatorioPadrao(r);
    shared::AdicionaPeriodoRelatorio(r);
    MontaRelVendas(r);
    const QStringList campos{"NOME",       "NOME_FANTA", "CNPJ",       "INSC_ESTAD", "END_TIPO", "END_LOGRAD",
                             "END_NUMERO", "END_COMPLE", "END_BAIRRO", "END_CEP",    "CIDADE",   "UF",
                             "DDD_COMER",  "FONE_COMER", "LOGO",       "SITE",       "SIMPLES"};
    auto emitente = std::make_shared<platform::report::TableReportData>(campos);
    QVariantList linha(campos.size());
    // Only NOME gets a value; the row is sized from campos, so the other columns exist and stay
    // null.
    linha[0] = QStringLiteral("LOJA");
    emitente->addRow(linha);
    r.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente), emitente);
    shared::ConfiguraRelatorioPadrao(r, {});
    shared::ConfiguraPeriodoRelatorio(r, kInicio, kFim);
}

QList<TNaturezaVenda> Naturezas()
{
    // Ids, descriptions and CFOPs repeat the two rows Preenche inserts, so that the options cover
    // the documents of either nature.
    return {{1, QStringLiteral("VENDA"), QStringLiteral("5102")},
            {2, QStringLiteral("VENDA FORA"), QStringLiteral("6102")}};
}

void BM_RelVendasItens(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    TOpcoesRelVendas o;
    o.inicial = kInicio;
    o.final = kFim;
    o.layout = TLayoutRelVendas::ItemPorItem;
    o.naturezas = Naturezas();
    int paginas = 0;
    for (auto _ : state) {
        // Each pass builds its own report, so the time covers the design, the loading from the
        // database and the layout together.
        platform::report::Report r;
        Base(r);
        const TDadosRelVendas d = CarregaRelVendas(c, o);
        ConfiguraRelVendas(r, o, d);
        r.prepare();
        // The count is read after prepare(), which lays the report out; the counter keeps that of
        // the last pass.
        paginas = r.prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}

void BM_ResumoVendas(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    TOpcoesResumoVendas o;
    o.inicial = kInicio;
    o.final = kFim;
    o.naturezas = Naturezas();
    o.totalGrupo = true;
    double liquido = 0;
    for (auto _ : state) {
        const TDadosResumoVendas d = CarregaResumoVendas(c, o);
        liquido = d.liquido;
    }
    state.counters["liquido"] = liquido;
}

} // namespace

BENCHMARK(BM_RelVendasItens)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ResumoVendas)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QGuiApplication>(argc, argv, Preenche);
}
