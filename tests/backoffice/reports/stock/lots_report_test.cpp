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

const QDate kHoje{2024, 3, 10};

// Lots of 1001: A expired yesterday (5), B expires today (2), C on 01/04 (1), D empty (0), E without validity
// (3).
void lotes()
{
    est::CarregaEstoque(conexao());
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE", "TB_EST_LOTE_BX", "TB_LOTE"});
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
    const auto todos = CarregaLotesEstoque(conexao(), true, kHoje, kHoje, false);
    EXPECT_EQ(rel::ValoresCampo(*todos, "NUM_LOTE"), (QStringList{QStringLiteral("E"), QStringLiteral("A"),
                                                                  QStringLiteral("B"), QStringLiteral("C")}))
        << "every lot above zero, whatever the dates";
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
        for (const auto &pagina : r.prepared().pages)
            for (const auto &banda : pagina.bands)
                for (const auto &o : banda.objects)
                    if (o.name == QStringLiteral("MMLotesNUM_LOTE"))
                        cores.insert(o.text, o.style.color);
        ASSERT_EQ(cores.size(), 4);
        EXPECT_EQ(cores.value(QStringLiteral("A")), QColor(Qt::red)) << "expired yesterday";
        EXPECT_EQ(cores.value(QStringLiteral("B")), QColor(Qt::black)) << "expires today";
        EXPECT_EQ(cores.value(QStringLiteral("C")), QColor(Qt::black));
        EXPECT_EQ(cores.value(QStringLiteral("E")), QColor(Qt::black)) << "without validity";
        rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), nome, r);
    }
}

} // namespace
