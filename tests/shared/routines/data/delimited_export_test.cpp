/*
 * Exports a dataset and a query to delimited text files in a temporary folder and compares them
 * byte for byte with stored expected files, so encoding, quoting, number format and line ends all
 * count. The dataset export skips hidden fields, while the query export takes its separator from
 * the caller.
 */
#include "shared/routines/data/delimited_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::dataset::ClientDataSet;

namespace {

// A failed open is recorded as a test failure without stopping the test, since the function still
// has to return a value.
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return f.readAll();
}

QByteArray golden(const char *caso, const char *arquivo)
{
    // GOLDEN_DIR must expand to a string literal, because it is joined to the path pattern at
    // compile time.
    return le(QStringLiteral(GOLDEN_DIR "/%1/%2").arg(QLatin1String(caso), QLatin1String(arquivo)));
}

} // namespace

TEST(DelimitedExport, DataSetVisibleFieldsOnly)
{
    ClientDataSet ds;
    ds.addField(QStringLiteral("A"), platform::ftString, 30).setDisplayLabel(QStringLiteral("Descrição"));
    ds.addField(QStringLiteral("B"), platform::ftInteger).setVisible(false);
    auto &c = ds.addField(QStringLiteral("C"), platform::ftFloat);
    c.setDisplayLabel(QStringLiteral("Valor"));
    c.setDisplayFormat(QStringLiteral("#,##0.00"));
    ds.createDataSet();
    const struct
    {
        const char *a;
        int b;
        double c;
    } linhas[] = {{"Café; pão", 1, 1234.5}, {"Aspas \"duplas\"", 2, 0}, {"", 3, -2.25}};
    // The rows bring the awkward values: a semicolon and quotes inside text, an accent, an empty
    // text, a zero and a negative number.
    for (const auto &l : linhas) {
        ds.append();
        ds.fieldByName(QStringLiteral("A")).setAsString(QString::fromUtf8(l.a));
        ds.fieldByName(QStringLiteral("B")).setAsInteger(l.b);
        ds.fieldByName(QStringLiteral("C")).setAsFloat(l.c);
        ds.post();
    }
    ds.first();

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("exportado.csv"));
    ExportaDataSetCSV(ds, arquivo);
    EXPECT_EQ(le(arquivo), golden("dataset_csv", "expected.csv"));
    EXPECT_EQ(ds.recNo(), 3); // left on the last record
}

TEST(DelimitedExport, QueryEveryFieldWithItsSeparator)
{
    auto &tdb = test::TestDatabase::instance();
    // One row holds a null and the other none, and the semicolon in 'a;b' is ordinary text here
    // because the separator is "|".
    platform::db::Query q(
        tdb.connection(),
        QStringLiteral("select 1 as ID, cast(12.5 as numeric(18,2)) as VALOR, 'a;b' as TXT, "
                       "cast(null as varchar(10)) as NADA, cast('2024-05-10' as date) as DATA "
                       "from RDB$DATABASE "
                       "union all "
                       "select 2, -0.75, 'Ação', 'x', cast('2024-12-31' as date) "
                       "from RDB$DATABASE"));
    q.open();
    q.next(); // the export starts again from the first row

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("exportado.txt"));
    ExportaQueryTexto(q, arquivo, QStringLiteral("|"));
    EXPECT_EQ(le(arquivo), golden("query_text", "expected.txt"));
}

TEST(DelimitedExport, UnwritableFileRaises)
{
    ClientDataSet ds;
    ds.addField(QStringLiteral("A"), platform::ftString, 10);
    ds.createDataSet();
    // The folder does not exist, so the file cannot be created; the error must reach the caller
    // even with no records to write.
    EXPECT_THROW(ExportaDataSetCSV(ds, QStringLiteral("/nonexistent-folder/x.csv")), std::runtime_error);
}
