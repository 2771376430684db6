/*
 * Runs a SQL query against the test database, hands the still open query to a report as its data
 * set and checks the prepared bands. Rows go from the query through the data set into the master
 * band's text, while an aggregate sums one column for the summary band. The fixed clock and
 * literal rows keep the result the same on every run.
 */
#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "report_fixtures.h"
#include "support/test_database.h"

using namespace tavil::platform;
using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

// A query's rows, NUMERIC as exact amounts, printed with a master band and summed.
TEST(ReportQuery, ReadsTheRowsOfAnOpenQuery)
{
    ensureGui();
    db::Connection &conn = tavil::test::TestDatabase::instance().connection();
    db::Query query(conn);
    // The first select sets the column types of the union, so it casts its values, even the null
    // date; the second only needs literals that fit.
    query.setSql(QStringLiteral(
        "select cast('Arroz' as varchar(20)) as DESCRICAO, cast(1234.56 as numeric(18,2)) as VALOR, "
        "cast(null as date) as DATA from RDB$DATABASE "
        "union all select 'Feijão', 0.10, date '2026-12-17' from RDB$DATABASE"));
    query.open();
    Report r;
    r.setClock(fixedNow);
    r.setDataSet(QStringLiteral("SQLItens"), std::make_shared<QueryReportData>(query));
    ReportPage &page = smallPage(r);
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 18);
    md.dataSet = QStringLiteral("SQLItens");
    md.addText(QStringLiteral("MM"), 0, 0, 415, 18,
               QStringLiteral("[DESCRICAO];[VALOR #,##0.00];[DATA #dd/mm/yyyy]"));
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SM"), 18);
    sm.addText(QStringLiteral("MMTotal"), 0, 0, 415, 18, QStringLiteral("[Total]"));
    r.addAggregate(QStringLiteral("Total"), AggregateFunction::Sum, QStringLiteral("SQLItens.VALOR"),
                   QStringLiteral("MD"));
    // Prepared twice: the rows were read once and stay.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(r.prepare());
        const PreparedPage &p = r.prepared().pages.at(0);
        ASSERT_EQ(p.bands.size(), 3u);
        EXPECT_EQ(p.bands[0].objects[0].text, QStringLiteral("Arroz;1.234,56;"));
        EXPECT_EQ(p.bands[1].objects[0].text, QStringLiteral("Feijão;0,10;17/12/2026"));
        // 1234.56 + 0.10 = 1234.66, compared as a raw count of ten-thousandths: 12346600. If the
        // second pass kept the first one's sum, it would show twice that.
        EXPECT_EQ(p.bands[2].objects[0].value.value<Currency>(), Currency::fromRaw(12346600));
    }
}

} // namespace
