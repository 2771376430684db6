/*
 * Checks the stock lot reports against a test database: lots on hand, lots that left in sales and
 * lots that came in with purchases. lotes() seeds five lots, saidas() builds sales on top of them,
 * and the purchase test adds its own invoices. Each test checks the rows a loader returns, then
 * builds the layout, attaches a data set, prints to PDF and compares the result with a golden
 * reference. The database is shared, so the helpers reload the stock and empty the tables they
 * fill before inserting.
 */
#include "backoffice/reports/stock/lots_report.h"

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

// Passed to the layouts as today, so that the expired lots and the golden files don't depend on
// the day the test runs.
const QDate kHoje{2024, 3, 10};

// Lots of 1001: A expired yesterday (5), B expires today (2), C on 01/04 (1), D empty (0), E without validity
// (3).
void lotes()
{
    est::CarregaEstoque(conexao());
    // Rows that link documents to lots are emptied along with the lots: the ids 1 to 5 are reused,
    // and an old link would attach to a new lot.
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE", "TB_EST_LOTE_BX", "TB_LOTE"});
    // A and B belong to product 1001, C and D to 1002, E to 1003. D has a validity inside March
    // but nothing left, which tells the quantity rule from the date rule.
    const char *const linhas[] = {"(1, 1001, 'A', '2024-03-09', 5)", "(2, 1001, 'B', '2024-03-10', 2)",
                                  "(3, 1002, 'C', '2024-04-01', 1)", "(4, 1002, 'D', '2024-03-05', 0)",
                                  "(5, 1003, 'E', null, 3)"};
    for (const char *l : linhas)
        exec(QStringLiteral(
                 "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values ") +
             QLatin1String(l));
}

TEST(LotesEstoque, TodosAcimaDeZeroOuDoPeriodoEVencidosEmVermelho)
{
    lotes();
    // The period is the single day 10/03, yet A, C and E are expected too: with this flag on, only
    // the quantity counts, and D drops out. The expected order has the null validity first, then
    // the dates ascending.
    const auto todos = CarregaLotesEstoque(conexao(), true, kHoje, kHoje, false);
    EXPECT_EQ(rel::ValoresCampo(*todos, "NUM_LOTE"), (QStringList{QStringLiteral("E"), QStringLiteral("A"),
                                                                  QStringLiteral("B"), QStringLiteral("C")}))
        << "every lot above zero, whatever the dates";
    // With the flag off the validity must fall in the period: A and B do, C (01/04) is past it and
    // E has no date. D (05/03) is inside but still out for its zero quantity.
    const auto marco = CarregaLotesEstoque(conexao(), false, QDate(2024, 3, 1), QDate(2024, 3, 31), true);
    EXPECT_EQ(rel::ValoresCampo(*marco, "NUM_LOTE"), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    for (bool agrupar : {false, true}) {
        rep::Report r;
        rel::PreparaBase(r, kHoje, kHoje);
        MontaRelLotesEstoque(r, agrupar, kHoje, QStringLiteral("#,##0.000"));
        r.setDataSet(QStringLiteral("frxDBDLotes"),
                     CarregaLotesEstoque(conexao(), true, kHoje, kHoje, agrupar));
        const QString nome = agrupar ? QStringLiteral("lotes_estoque_item") : QStringLiteral("lotes_estoque");
        rel::GeraPdf(r, nome);
        QMap<QString, QColor> cores;
        // Colours are read from the prepared pages, after the layout's rule has been applied to
        // each row. The map is keyed by the lot text, so a lot printed twice would count once.
        for (const auto &pagina : r.prepared().pages)
            for (const auto &banda : pagina.bands)
                for (const auto &o : banda.objects)
                    if (o.name == QStringLiteral("MMLotesNUM_LOTE"))
                        cores.insert(o.text, o.style.color);
        // Stops here if a lot wasn't printed, since value() on a missing key gives an invalid
        // colour and the checks below would mislead.
        ASSERT_EQ(cores.size(), 4);
        EXPECT_EQ(cores.value(QStringLiteral("A")), QColor(Qt::red)) << "expired yesterday";
        // The limit is strict: a validity equal to kHoje stays black, one day earlier is red.
        EXPECT_EQ(cores.value(QStringLiteral("B")), QColor(Qt::black)) << "expires today";
        EXPECT_EQ(cores.value(QStringLiteral("C")), QColor(Qt::black));
        EXPECT_EQ(cores.value(QStringLiteral("E")), QColor(Qt::black)) << "without validity";
        rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), nome, r);
    }
}

} // namespace

namespace {

// Lot A of 1001 sold 2 in coupon (COO 555) on 12/03 and 1 in invoice 77 (series 1) on 15/03; 3 more in a
// cancelled invoice, 4 in a voided one and 5 in a managerial document.
void saidas()
{
    // Must run first: the link rows below point at ID_LOTE 1, which lotes() creates, and it also
    // empties the link tables.
    lotes();
    test::TestDatabase::instance().emptyTables({"TB_CUPOM_ITEM", "TB_CUPOM", "TB_NFV_ITEM", "TB_NFVENDA"});
    exec(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, COO) values (1, '2024-03-12', 555)"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT) "
                        "values (1, 1, 1001, 2, 1)"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM_LOTE (ID_ITEMCUP, ID_LOTE, QTIDADE) values (1, 1, 2)"));
    // The fifth value is the status: F counts, C is cancelled, X is voided. The fourth row is F as
    // well, so only its model GR marks it as managerial.
    const char *const notas[] = {
        "(1, 77, '1', '55', 'F', '2024-03-15')", "(2, 78, '1', '55', 'C', '2024-03-16')",
        "(3, 79, '1', '55', 'X', '2024-03-17')", "(4, null, null, 'GR', 'F', '2024-03-18')"};
    for (const char *n : notas)
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                            "DT_SAIDA) values ") +
             QLatin1String(n));
    // The first arg() fills both %1 marks, so item and invoice share the id i. Item quantities run
    // 1, 4, 5, 6 and lot quantities 1, 3, 4, 5: i = 2 gives the item (2, 2, 1001, 4) and the link
    // (2, 1, 3).
    for (int i = 1; i <= 4; ++i) {
        exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) "
                            "values (%1, %1, 1001, %2)")
                 .arg(i)
                 .arg(i + 2 * (i > 1)));
        exec(QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (%1, 1, %2)")
                 .arg(i)
                 .arg(i == 1 ? 1 : i + 1));
    }
}

TEST(LotesSaida, CupomEmodeloECFENotaSemCanceladasNemGerencial)
{
    saidas();
    TOpcoesLotesSaida o{{1001, 1002}, false, QDate(2024, 3, 1), QDate(2024, 3, 31), false};
    TLotesSaida s = CarregaLotesSaida(conexao(), o);
    // The coupon of 12/03 comes before the invoice of 15/03. The coupon row was stored without a
    // model or series, so the loader reports ECF and an empty series, and puts the COO in
    // NF_NUMERO.
    EXPECT_EQ(rel::ValoresCampo(*s.linhas, "MODELO"),
              (QStringList{QStringLiteral("ECF"), QStringLiteral("55")}));
    EXPECT_EQ(rel::ValoresCampo(*s.linhas, "SERIE"), (QStringList{QString(), QStringLiteral("1")}));
    EXPECT_EQ(rel::ValoresCampo(*s.linhas, "NF_NUMERO"),
              (QStringList{QStringLiteral("555"), QStringLiteral("77")}));
    EXPECT_TRUE(s.tipoNormal);
    // the managerial document with the box; by validity (A expired on 09/03) both still come
    o.gerencial = true;
    // Coupon, invoice 77 and the managerial document; the cancelled and voided ones stay out even
    // with the box on.
    EXPECT_EQ(CarregaLotesSaida(conexao(), o).linhas->rowCount(), 3);
    o.gerencial = false;
    o.porValidade = true;
    // This period holds A's validity but none of the sale dates, so two rows show that the dates
    // are now compared with the lot.
    o.inicial = o.final = QDate(2024, 3, 9);
    EXPECT_EQ(CarregaLotesSaida(conexao(), o).linhas->rowCount(), 2);
    // 3,200 listed ids: three statements of each kind
    QList<int> muitos;
    for (int i = 0; i < 3200; ++i)
        muitos << 5000 + i;
    o.ids = muitos;
    // Here lotes counts batches of ids, not stock lots.
    EXPECT_EQ(CarregaLotesSaida(conexao(), o).lotes, 3);
    // Back to product 1001 and the sale dates, because the steps above left ids and a period that
    // wouldn't load the rows to print.
    o = {{1001}, false, QDate(2024, 3, 1), QDate(2024, 3, 31), false};
    s = CarregaLotesSaida(conexao(), o);
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelLotesSaida(r, kHoje, QStringLiteral("Cor"), QStringLiteral("Marca"), QStringLiteral("#,##0.000"));
    r.setDataSet(QStringLiteral("frxDBDSLotes"), s.linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("lotes_saida"));
    EXPECT_NE(texto.indexOf(QStringLiteral("ECF")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lotes_saida"), r);
}

} // namespace

namespace {

TEST(LotesEntrada, CompradosSemCanceladasPorEntradaOuValidade)
{
    lotes();
    test::TestDatabase::instance().emptyTables({"TB_NFC_ITEM", "TB_NFCOMPRA", "TB_FORNECEDOR"});
    exec(QStringLiteral(
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (7, 'DISTRIBUIDORA SUL LTDA', 'A')"));
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                        "DT_ENTRADA, ID_FORNEC) "
                        "values (1, 501, '1', '55', 'F', '2024-03-02', 7)"));
    exec(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                        "DT_ENTRADA, ID_FORNEC) "
                        "values (2, 502, '1', '55', 'C', '2024-03-03', 7)"));
    // Both purchases bring 5 units of lot 1 on a date inside March, so the status C of the second
    // is what leaves a single row below.
    for (int i = 1; i <= 2; ++i) {
        exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM) "
                            "values (%1, %1, 1001, 5)")
                 .arg(i));
        exec(QStringLiteral(
                 "insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE, QTD_ENTRADA) values (%1, 1, 5)")
                 .arg(i));
    }
    TOpcoesLotesSaida o{{1001}, false, QDate(2024, 3, 1), QDate(2024, 3, 31), false};
    const TLotesSaida e = CarregaLotesEntrada(conexao(), o);
    ASSERT_EQ(e.linhas->rowCount(), 1) << "the cancelled invoice is left out";
    EXPECT_EQ(rel::ValoresCampo(*e.linhas, "NOME"), QStringList{QStringLiteral("DISTRIBUIDORA SUL LTDA")});
    o.porValidade = true;
    o.inicial = o.final = QDate(2024, 3, 9);
    EXPECT_EQ(CarregaLotesEntrada(conexao(), o).linhas->rowCount(), 1);
    rep::Report r;
    // The dates are written out because o now holds 09/03 only, while e was loaded earlier for the
    // whole of March.
    rel::PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Entries share the builder and the data set name of the exits report; the last argument
    // switches to the entries title and the supplier.
    MontaRelLotesSaida(r, kHoje, QStringLiteral("Cor"), QStringLiteral("Marca"), QStringLiteral("#,##0.000"),
                       true);
    r.setDataSet(QStringLiteral("frxDBDSLotes"), e.linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("lotes_entrada"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Relatório de Lotes - Entradas")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Fornecedor")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lotes_entrada"), r);
}

} // namespace
