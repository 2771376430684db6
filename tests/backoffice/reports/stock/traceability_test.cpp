/*
 * Runs the stock reports on imported documents, composition lots and composition balances against
 * a test database, and checks the rows first and the printed page second. Each test loads its own
 * fixture, calls the report's loading function with dates or flags, and compares chosen fields as
 * text. The same kind of data then goes into a report, whose PDF text is searched for captions and
 * totals and whose pages are compared with a golden dump. The fixture must be loaded before the
 * query, because the loading functions read whatever the tables hold at that moment.
 */
#include "backoffice/reports/stock/composition_traceability.h"
#include "backoffice/reports/stock/imported_documents.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "report_test_support.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
namespace est = tavil::testes::estoque;
namespace rep = tavil::platform::report;

namespace {

using est::conexao;
using est::exec;

// Shared period of the dated tests: the whole of March 2024, with both ends passed as the first
// and last day wanted.
const QDate kInicio{2024, 3, 1}, kFim{2024, 3, 31};
// The masks are written with a point for the decimals, yet the pages show a comma: a total of 196
// under the price mask is expected as 196,00, and 30 under the quantity mask as 30,000.
const QString kQuant = QStringLiteral("#,##0.000"), kPreco = QStringLiteral("#,##0.00");

// Turns each row into one string of the named fields, in the order asked for and not in the data
// set's own order. An empty field still takes its place, so a row whose last field is empty ends
// in a bar, as in 2|KIT B|1|1003|MP-C|3|1020| below.
QStringList linhasTexto(const rep::TableReportData &d, std::initializer_list<const char *> campos)
{
    QStringList l;
    for (int i = 0; i < d.rowCount(); ++i) {
        QStringList v;
        for (const char *c : campos)
            v << d.value(i, d.fieldIndex(QLatin1String(c))).toString();
        l << v.join(u'|');
    }
    return l;
}

// The report of the rows as the form prints it: its PDF (page 1 as PNG) and golden page dump.
QString imprime(const TOpcoesDocImportados &o, const QString &caso)
{
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelDocImportados(r);
    // The rows are queried again here from the same options, so the page shows the tables as they
    // are at this call and not the data set the test already holds.
    ConfiguraRelDocImportados(r, o, CarregaDocImportados(conexao(), o), kQuant, kPreco);
    const QString texto = rel::GeraPdf(r, caso);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), caso, r);
    return texto;
}

TEST(DocImportados, DavPorDocumentoUmaLinhaPorTipoENumeroDaNfceSemNumero)
{
    // Two functions share this name: the one in est fills the tables and takes only the
    // connection, while the report's own also takes the options and returns the rows.
    est::CarregaDocImportados(conexao());
    // After the two dates come the choice of DAV-OS instead of DAV and the choice of listing by
    // item; both are off here.
    TOpcoesDocImportados o{kInicio, kFim, false, false};
    const auto d = CarregaDocImportados(conexao(), o);
    // order 1 into a coupon and an invoice: once per kind; the NFC-e numbered 0 shows its id; the open order
    // and the April coupon are out; the cancelled line changes nothing
    EXPECT_EQ(linhasTexto(*d, {"ID_PEDIDO", "NF_CF", "NUM_DOC", "VLR_TOTAL", "DT_SAIDA", "CLIENTE"}),
              (QStringList{QStringLiteral("1|CF|555|62|2024-03-12|CLIENTE DAV"),
                           QStringLiteral("1|NF|77|62|2024-03-15|CLIENTE DAV"),
                           QStringLiteral("2|NFCe|2|72|2024-03-20|CLIENTE DAV")}));
    const QString texto = imprime(o, QStringLiteral("doc_importados"));
    // The grand total adds the printed rows, so order 1 enters it twice, once per document: 62 +
    // 62 + 72 = 196. The literals hold accented UTF-8 text, hence fromUtf8; a Latin-1 conversion
    // would never match them.
    for (const char *esperado : {"Relatório de DAV's Importados", "Data Importação", "Total R$ (*)",
                                 "Total geral:", "196,00", "(*) Valor Total referente ao DAV importado",
                                 "Relatório considera DAVs importados Finalizados e Fechados"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(esperado)), -1) << esperado;
    // a final date before the initial one selects nothing
    o.inicial = kFim;
    o.final = kInicio;
    EXPECT_EQ(CarregaDocImportados(conexao(), o)->rowCount(), 0);
}

TEST(DocImportados, PorItensCadaItemImportadoUmaVezComCustoELucro)
{
    est::CarregaDocImportados(conexao());
    const TOpcoesDocImportados o{kInicio, kFim, false, true};
    const auto d = CarregaDocImportados(conexao(), o);
    // 1001 went into a coupon and an invoice: its 2 count once; cost is cost × quantity, so cost + profit =
    // the amount sold
    EXPECT_EQ(linhasTexto(*d, {"ID_IDENTIFICADOR", "PROD_SERV", "QTD_ITEM", "PRC_CUSTO", "VLR_TOTAL", "LUCRO"}),
              (QStringList{QStringLiteral("1001|PRODUTO 01|2|22|40|18"),
                           QStringLiteral("1002|PRODUTO 02|1|12|22|10"),
                           QStringLiteral("1004|PRODUTO 04|3|42|72|30")}));
    const QString texto = imprime(o, QStringLiteral("doc_importados_itens"));
    // The two sums come from the three rows above: 40 + 22 + 72 = 134 sold and 18 + 10 + 30 = 58
    // of profit.
    for (const char *esperado : {"Descrição do Item", "Vendido Por", "Lucro(R$)", "Totais:", "134,00", "58,00"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(esperado)), -1) << esperado;
    // The layout by item closes with its own totals line, so the caption of the layout by document
    // must not appear.
    EXPECT_EQ(texto.indexOf(QStringLiteral("Total geral:")), -1);
}

TEST(DocImportados, DavOsPorDocumentoEPorItens)
{
    est::CarregaDocImportados(conexao());
    TOpcoesDocImportados o{kInicio, kFim, true, false};
    // the value is the taken-over items' total less their discounts; status 3 is out
    EXPECT_EQ(linhasTexto(*CarregaDocImportados(conexao(), o), {"ID_OS", "NF_CF", "NUM_DOC", "VLR_TOTAL"}),
              (QStringList{QStringLiteral("7|CF|600|79"), QStringLiteral("8|NF|91|28")}));
    const QString texto = imprime(o, QStringLiteral("doc_importados_os"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Relatório de DAV-OS Importados")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("DAV-OS importado")), -1);
    // Only the grouping changes, so both views must agree on the money: 79 + 28 = 107 by document
    // and 25 + 54 + 28 = 107 by item.
    o.porItens = true;
    EXPECT_EQ(linhasTexto(*CarregaDocImportados(conexao(), o), {"ID_IDENTIFICADOR", "QTD_ITEM", "PRC_CUSTO",
                                                                "VLR_TOTAL", "LUCRO"}),
              (QStringList{QStringLiteral("1006|1|16|25|9"), QStringLiteral("1007|2|34|54|20"),
                           QStringLiteral("1008|1|18|28|10")}));
}

} // namespace

namespace {

TEST(LotesComposicao, PorOrdemUmaLinhaPorBaixaComOLoteProduzido)
{
    est::CarregaLotesComposicao(conexao());
    const auto d = CarregaComposicaoLotes(conexao(), kInicio, kFim, true);
    // QTD_PRODUZIDO belongs to the order and repeats on each of its write-offs, as the 2 of order
    // 1 does, so it can't be added up over the rows. Order 2 produced without a lot and ends in an
    // empty field.
    EXPECT_EQ(linhasTexto(*d, {"NUM_ORDEM", "DESCRICAO", "QTD_PRODUZIDO", "ID_IDENTIFICADOR", "NUM_LOTE", "QTD",
                               "ID_IDENTIFICADOR_PRODUZIDO", "NUM_LOTE_PRODUZIDO"}),
              (QStringList{QStringLiteral("1|KIT A|2|1001|MP-A|4|1010|PA-1"),
                           QStringLiteral("1|KIT A|2|1002|MP-B|2|1010|PA-1"),
                           QStringLiteral("2|KIT B|1|1003|MP-C|3|1020|"),
                           QStringLiteral("4|KIT A|1|1001|MP-A|1|1010|PA-1")}));
    // only the write-offs of the period
    EXPECT_EQ(CarregaComposicaoLotes(conexao(), QDate(2024, 3, 6), QDate(2024, 3, 6), true)->rowCount(), 1);
    rep::Report r;
    rel::PreparaBase(r, kInicio, kFim);
    MontaRelComposicaoLotes(r, true, kPreco);
    // The layout finds its rows through this data set name, so the binding has to come before the
    // PDF is made.
    r.setDataSet(QStringLiteral("frxDBLotes"), d);
    const QString texto = rel::GeraPdf(r, QStringLiteral("lotes_composicao"));
    for (const char *esperado : {"Relatório de Lotes Composição", "Nº Ordem: 1", "Qtd Produzida: 2,00",
                                 "Nº Lote: PA-1", "Número Lote"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(esperado)), -1) << esperado;
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lotes_composicao"), r);
}

TEST(LotesComposicao, PorProdutoProduzidoSomaOsLotesDeCadaDia)
{
    est::CarregaLotesComposicao(conexao());
    // the two orders making lot PA-1 of 1010 on different days stay apart; within a day they add up
    exec(QStringLiteral("update TB_EST_COMP_ITEM_USADO set DT_BAIXA = '2024-03-05' where ID_ITEMCOMP = 5"));
    const auto d = CarregaComposicaoLotes(conexao(), kInicio, kFim, false);
    EXPECT_EQ(linhasTexto(*d, {"NUM_ORDEM", "ID_IDENTIFICADOR_PRODUZIDO", "NUM_LOTE_PRODUZIDO", "ID_IDENTIFICADOR",
                               "NUM_LOTE", "QTD", "QTD_PRODUZIDO"}),
              (QStringList{QStringLiteral("0|1010|PA-1|1001|MP-A|5|3"),
                           QStringLiteral("0|1010|PA-1|1002|MP-B|2|2"),
                           QStringLiteral("0|1020||1003|MP-C|3|1")}));
    rep::Report r;
    rel::PreparaBase(r, kInicio, kFim);
    MontaRelComposicaoLotes(r, false, kPreco);
    r.setDataSet(QStringLiteral("frxDBLotes"), d);
    const QString texto = rel::GeraPdf(r, QStringLiteral("lotes_composicao_produto"));
    EXPECT_EQ(texto.indexOf(QStringLiteral("Ordem:")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Código: 1020")), -1) << "a product without a lot has its own group";
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lotes_composicao_produto"), r);
    // nothing written off in the period
    EXPECT_EQ(CarregaComposicaoLotes(conexao(), QDate(2024, 2, 1), QDate(2024, 2, 28), false)->rowCount(), 0);
}

} // namespace

namespace {

TEST(ComposicaoSaldos, QtdDesmontarPeloPercentualEComSaldoOcultaOsZerados)
{
    est::CarregaComposicaoPercentual(conexao());
    const auto todos = CarregaComposicaoSaldos(conexao(), true, false);
    // The quantity to dismantle is the item's percentage of the kit's stock: 40% of 30 is 12, and
    // with the 4 in stock the total is 16. For 1061, 60% of 30 gives 18 on top of nothing.
    EXPECT_EQ(linhasTexto(*todos, {"ID_COMPOSICAO", "ID_IDENTIFICADOR", "PERC_ITEM", "QTD_ATUAL", "QTD_DESMONTAR",
                                   "QTD_TOTAL", "QTD_ATUAL_COMP"}),
              (QStringList{QStringLiteral("3|1004|40|4|12|16|30"), QStringLiteral("3|1061|60|0|18|18|30")}))
        << "by code; only the percentage composition";
    EXPECT_EQ(linhasTexto(*CarregaComposicaoSaldos(conexao(), false, false), {"ID_IDENTIFICADOR"}),
              (QStringList{QStringLiteral("1004"), QStringLiteral("1061")}));
    // The balance that counts is the item's current stock, not the total after dismantling: 1061
    // would reach 18 but has 0 now, so it drops out.
    const auto comSaldo = CarregaComposicaoSaldos(conexao(), false, true);
    EXPECT_EQ(linhasTexto(*comSaldo, {"ID_IDENTIFICADOR"}), QStringList{QStringLiteral("1004")});
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelComposicaoSaldos(r, kQuant);
    r.setDataSet(QStringLiteral("frxDBDSSaldos"), todos);
    const QString texto = rel::GeraPdf(r, QStringLiteral("composicao_saldos"));
    // Quantities follow the mask passed in, with three decimals, while the percentage prints with
    // four.
    for (const char *esperado : {"Composição % - Saldos de Produtos", "Composição: 3 - KIT PERCENTUAL",
                                 "Qtd Atual: 30,000", "Atual + Desmontar", "40,0000%", "16,000"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(esperado)), -1) << esperado;
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("composicao_saldos"), r);
}

} // namespace
