/*
 * Builds small report definitions, prepares them and checks the pages that come out: texts,
 * positions, page counts, masks and variables, plus the errors raised for bad templates and bad
 * JSON. A typical body takes a fixture or a local Report with its datasets, pages and bands, calls
 * prepare(), then reads prepared() or its text dump. The parameterized tests compare whole dumps
 * with golden files and with a JSON round trip, while the others pin one rule at a time. Texts are
 * measured during layout, so ensureGui() runs first, in SetUp() or as the first statement of a
 * plain TEST. Several tests prepare one report twice, because a preparation must leave the
 * definition and its variables as it found them.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_error.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_json.h"
#include "platform/report/report_template.h"
#include "report_fixtures.h"

using namespace tavil::platform;
using namespace tavil::platform::report;
using namespace tavil::platform::report::testing;

namespace {

// One parameter of the golden tests. The builder is kept as a function pointer, so each test run
// builds its own report and datasets, after the GUI application exists and not during static
// initialization.
struct GoldenCase
{
    // Serves both as the folder under golden/ and as the suffix of the test name, so it must be
    // unique and hold only letters, digits and underscores, as GoogleTest requires of parameter
    // names.
    const char *folder;
    Fixture (*build)();
};

// A new entry here runs through both LayoutGolden tests. Its golden file is written on the first
// run, which fails for that reason, and is compared from the next run on.
const GoldenCase goldenCases[] = {
    {"master_detail", masterDetailReport},
    {"nested_groups", nestedGroupsReport},
    {"page_totals", pageTotalsReport},
    {"total_pages", totalPagesReport},
    {"hidden_by_callback", hiddenByCallbackReport},
};

// The parameter is a GoldenCase; SetUp() runs before the body calls build(), so the fixture is
// already created with fonts available.
class LayoutGolden : public ::testing::TestWithParam<GoldenCase>
{
protected:
    void SetUp() override { ensureGui(); }
};

TEST_P(LayoutGolden, MatchesTheDump)
{
    // The Fixture stays a local for the whole body because it owns the datasets, which the report
    // needs alive while it prepares.
    Fixture f = GetParam().build();
    // This has to stop the test on failure: expectGolden() writes a missing expected file, and a
    // preparation that did not finish must not become the reference.
    ASSERT_TRUE(f.report->prepare());
    expectGolden(QString::fromLatin1(GetParam().folder), QStringLiteral("layout.txt"),
                 f.report->prepared().dump().toUtf8());
}

// A definition saved to JSON and read back lays out the same pages.
TEST_P(LayoutGolden, SurvivesAJsonRoundTrip)
{
    Fixture f = GetParam().build();
    ASSERT_TRUE(f.report->prepare());
    // Both the dump and the JSON are taken after the preparation, so the comparison at the end
    // also shows that preparing did not leak changes into the saved definition.
    const QString before = f.report->prepared().dump();
    const QByteArray json = reportToJson(*f.report);

    // The second fixture is built for its datasets, which the JSON does not bring along. Its pages
    // and aggregates are cleared so that the layout compared below can only come from the
    // definition read back.
    Fixture g = GetParam().build();
    g.report->pages.clear();
    g.report->aggregates.clear();
    reportFromJson(*g.report, json);
    // Callbacks are code: the callback case puts its own back.
    if (QString::fromLatin1(GetParam().folder) == u"hidden_by_callback") {
        Fixture h = hiddenByCallbackReport();
        g.report->pages.front()->beforePrint = h.report->pages.front()->beforePrint;
        // The callbacks capture the plain Report pointer and look objects up by name when they
        // run. Reading the JSON created new objects, so pointers to the earlier ones would be of
        // no use here; g keeps the report alive until the test ends.
        Report *report = g.report.get();
        g.report->pages.front()->beforePrint = [report](ReportPage &) {
            report->findObject(QStringLiteral("MMCustoTitulo"))->visible = false;
            report->findObject(QStringLiteral("MMCusto"))->visible = false;
        };
        // The price is read for the row being printed, so visibility is decided anew for each
        // line: a price of 9,99 shows the band, while 10,00 hides it because the comparison is
        // strict.
        report->findBand(QStringLiteral("CBPromocao"))->beforePrint = [report](Band &band) {
            band.visible = report->value(QStringLiteral("PRECO")).value<Currency>() < Currency(10);
        };
    }
    ASSERT_TRUE(g.report->prepare());
    // Compared as std::string so that GoogleTest prints a readable difference when the layouts
    // disagree.
    EXPECT_EQ(g.report->prepared().dump().toStdString(), before.toStdString());
    // Writing the definition again must give the same bytes, so member order and number formatting
    // have to be stable, and no member may be lost or added by a read.
    EXPECT_EQ(reportToJson(*g.report), json);
}

// Five cases by two tests give ten runs.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutGolden, ::testing::ValuesIn(goldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase> &info) {
                             // Turns the index in the test name into the folder, as in
                             // Cases/LayoutGolden.MatchesTheDump/page_totals, so a single case can
                             // be picked with a filter.
                             return std::string(info.param.folder);
                         });

// Base for the tests that need no parameter; it holds no state, so what a test shares between its
// steps lives in the body.
class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureGui(); }
};

// The number of pages is known only once all of them are laid out, so a text on page 2 can show
// "2/3" only if the total of a first pass is fed into a second one.
TEST_F(LayoutTest, SecondPassGivesTheTotalPages)
{
    Fixture f = totalPagesReport();
    ASSERT_TRUE(f.report->prepare());
    const PreparedReport &p = f.report->prepared();
    ASSERT_EQ(p.pageCount(), 3);
    // The dump puts texts in double quotes. Searching with the quotes included matches the whole
    // text: "3 de 3" is not found inside a longer "13 de 3".
    const QString dump = p.dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Página 2/3\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"3 de 3\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"17/12/2026 10:30\"")));
}

// The callback hides the cost text during the run, yet the design object must be visible again
// afterwards. Without that restoration, the second run would start from the hidden state and the
// cost could not come back.
TEST_F(LayoutTest, CallbacksChangesAreUndoneAfterThePreparation)
{
    Fixture f = hiddenByCallbackReport();
    ASSERT_TRUE(f.report->prepare());
    EXPECT_TRUE(f.report->findObject(QStringLiteral("MMCusto"))->visible);
    // Set between the two runs, this variable must be taken into account by the second one, whose
    // pages then contain the cost 71,35.
    f.report->setVariable(QStringLiteral("bMostraCusto"), true);
    ASSERT_TRUE(f.report->prepare());
    EXPECT_TRUE(f.report->prepared().dump().contains(QStringLiteral("\"71,35\"")));
}

// The lookup ignores case but returns the object with its name as defined, and an unknown name
// gives a null pointer instead of an error. Callers therefore have to check the result before
// using it.
TEST_F(LayoutTest, ObjectsAreFoundIgnoringCase)
{
    Fixture f = totalPagesReport();
    ReportObject *o = f.report->findObject(QStringLiteral("mmcabnumpagina"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, QStringLiteral("MMCabNumPagina"));
    EXPECT_EQ(f.report->findObject(QStringLiteral("MMNaoExiste")), nullptr);
    EXPECT_NE(f.report->findText(QStringLiteral("MMRODINFO")), nullptr);
}

// A value is put in as it stands: a customer named like a template prints as typed, and texts with
// brackets that are not names stay literal.
TEST_F(LayoutTest, ValuesAreNeverReadAsTemplates)
{
    Report r;
    auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("NOME")});
    // The field value looks like two system templates. If substituted text were scanned again, in
    // this pass or in a later one that knows the page total, the customer's name would turn into
    // page numbers.
    data->addRow({QStringLiteral("[TotalPages#] [Page#]")});
    r.setDataSet(QStringLiteral("CLIENTES"), data);
    ReportPage &page = smallPage(r);
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 18);
    md.dataSet = QStringLiteral("CLIENTES");
    // Four bracket forms in one text: a real field, a name with a space in it, a blank, and a
    // bracket that is never closed. Only the first is replaced; the other three are copied
    // unchanged.
    md.addText(QStringLiteral("MMNome"), 0, 0, 415, 18, QStringLiteral("Cliente: [NOME] [a b] [ ] [x"));
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.prepared().pages[0].bands[0].objects[0].text,
              QStringLiteral("Cliente: [TotalPages#] [Page#] [a b] [ ] [x"));
}

// The value is a QVariant because the formatting depends on the type it holds as well as on the
// mask.
struct MaskCase
{
    QVariant value;
    const char *mask;
    const char *expected;
};

TEST_F(LayoutTest, MasksFormatInTheBrazilianForms)
{
    // A Currency keeps four decimals in its raw integer, so 12345600 is 1234,56. A leading "n" or
    // "d" marks a number or date mask and is dropped: "ddd/mm/yyyy" acts as "dd/mm/yyyy" and gives
    // 03/05/2026, not a day name. After hours, "mm" means minutes, as in 09:05. An empty mask
    // falls back to the form of the type, and a null value prints nothing even under a numeric
    // mask, instead of 0,00.
    const MaskCase cases[] = {
        {QVariant::fromValue(Currency::fromRaw(12345600)), ",##0.00", "1.234,56"},
        {QVariant::fromValue(Currency::fromRaw(12345600)), "n,##0.00", "1.234,56"},
        {QVariant(1234.5), "#,##0.00", "1.234,50"},
        {QVariant(qint64(7)), "000", "007"},
        {QVariant(QDate(2026, 5, 3)), "ddd/mm/yyyy", "03/05/2026"},
        {QVariant(QDate(2026, 5, 3)), "dd/mm/yyyy", "03/05/2026"},
        {QVariant(QTime(9, 5, 0)), "dhh:mm", "09:05"},
        {QVariant(QDateTime(QDate(2026, 5, 3), QTime(9, 5, 0))), "dd/mm/yyyy hh:nn", "03/05/2026 09:05"},
        {QVariant(QDate(2026, 5, 3)), "", "03/05/2026"},
        {QVariant(1.5), "", "1,5"},
        {QVariant(), "#,##0.00", ""},
    };
    for (const MaskCase &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask)).toStdString(), c.expected) << c.mask;
}

// A number formatted again by a mask is shown as the mask shows it, whatever was formatted before it: the
// same value under other masks, the masks under other values, zero and minus zero, the "n" masks.
TEST_F(LayoutTest, ANumberFormattedAgainShowsWhatItsMaskGives)
{
    // The masks differ in decimals, grouping, optional digits and sections; the one with
    // semicolons has separate forms for positive, negative and zero values.
    const char *masks[] = {"#,##0.00", "n#,##0.00", "#,##0.000", "0.00;(0.00);zero", "#,##0.##", "000"};
    // 0.0 and -0.0 compare equal although they are different doubles, so reusing a result by value
    // alone could mix them up. 0.004 and 1e-9 round to zero under some masks, and 21.0 is a whole
    // number that must still get its decimals.
    const double values[] = {0.0, -0.0, 1234.5, -1234.5, 0.004, 21.0, 1e-9, 123456789.125};
    std::vector<std::string> first;
    // The second round formats the same 48 pairs (6 masks by 8 values) after all the others have
    // gone through, so a result remembered under the wrong mask or value would show up as a
    // difference.
    for (int round = 0; round < 2; ++round) {
        std::size_t i = 0;
        for (const char *mask : masks) {
            for (const double value : values) {
                const QString mascara = QString::fromUtf8(mask);
                const std::string text = formatValue(QVariant(value), mascara).toStdString();
                // FormatFloat is called directly as the reference and is given the mask without
                // the "n", a prefix that formatValue strips itself.
                const QString semN = mascara.startsWith(u'n') ? mascara.mid(1) : mascara;
                EXPECT_EQ(text, FormatFloat(semN, value).toStdString()) << mask << ' ' << value;
                if (round == 0)
                    first.push_back(text);
                else
                    EXPECT_EQ(text, first[i]) << mask << ' ' << value;
                // Counts pairs in the loop order, which is the order in which round 0 filled the
                // list; the index is reset for each round, so the same pair meets its earlier
                // text.
                ++i;
            }
        }
    }
    // Literal results back up the comparison with FormatFloat: the same 21 must give three
    // decimals and then two, even when asked for one right after the other.
    EXPECT_EQ(formatValue(QVariant(21.0), QStringLiteral("#,##0.000")).toStdString(), "21,000");
    EXPECT_EQ(formatValue(QVariant(21.0), QStringLiteral("#,##0.00")).toStdString(), "21,00");
}

TEST_F(LayoutTest, AMaskMayBeAVariableHoldingAQuotedMask)
{
    Report r;
    // The variable's content carries its own single quotes, which have to be removed before it is
    // used as a mask; otherwise the mask would be read as literal text.
    r.setVariable(QStringLiteral("MascaraPreco"), QStringLiteral("'#,##0.000'"));
    // Raw 12345678 is 1234,5678. Three decimals round it to 1.234,568 and one decimal to 1.234,6,
    // so the expected texts tell which mask was applied.
    r.setVariable(QStringLiteral("Preco"), QVariant::fromValue(Currency::fromRaw(12345678)));
    ReportPage &page = smallPage(r);
    Band &b = page.addBand(BandKind::ReportTitle, QStringLiteral("RT"), 18);
    b.addText(QStringLiteral("MMPreco"), 0, 0, 415, 18, QStringLiteral("[Preco #MascaraPreco]"));
    // A text's display format may name the variable too; a plain mask stays a mask.
    b.addText(QStringLiteral("MMFormato"), 0, 0, 415, 18, QStringLiteral("[Preco]")).displayFormat =
        QStringLiteral("MascaraPreco");
    b.addText(QStringLiteral("MMFixo"), 0, 0, 415, 18, QStringLiteral("[Preco]")).displayFormat =
        QStringLiteral("#,##0.0");
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.prepared().pages[0].bands[0].objects[0].text, QStringLiteral("1.234,568"));
    EXPECT_EQ(r.prepared().pages[0].bands[0].objects[1].text, QStringLiteral("1.234,568"));
    EXPECT_EQ(r.prepared().pages[0].bands[0].objects[2].text, QStringLiteral("1.234,6"));
}

TEST_F(LayoutTest, AMissingFieldFailsThePreparation)
{
    // A bare name, a missing field of a known dataset, and a dataset that does not exist: all
    // three are reported with the same message, naming the template as it was written.
    const char *templates[] = {"[NOMEX]", "[CLIENTES.NOMEX]", "[OUTRO.NOME]"};
    for (const char *t : templates) {
        Report r;
        auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("NOME")});
        r.setDataSet(QStringLiteral("CLIENTES"), data); // empty: the check does not need rows
        ReportPage &page = smallPage(r);
        Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 18);
        md.dataSet = QStringLiteral("CLIENTES");
        md.addText(QStringLiteral("MMNome"), 0, 0, 415, 18, QString::fromLatin1(t));
        try {
            r.prepare();
            // Records the failure without leaving the loop, so the remaining templates are still
            // tried.
            ADD_FAILURE() << "no error for " << t;
        } catch (const ReportError &e) {
            // Takes off the two brackets to get the name expected in the message:
            // "[CLIENTES.NOMEX]" becomes "CLIENTES.NOMEX".
            const QString name = QString::fromLatin1(t).mid(1).chopped(1);
            EXPECT_EQ(e.message(), QStringLiteral("Campo não encontrado: %1.").arg(name));
        }
        // A preparation that throws must not leave half-made pages that could be shown or exported
        // as if they were complete.
        EXPECT_FALSE(r.isPrepared());
    }
}

// The bad name appears only while the bands are printing, so a check made before the run cannot
// find it. The error must still reach the caller, and the text changed by the callback must be put
// back although the run was cut short.
TEST_F(LayoutTest, ATextSetByACallbackNamingAMissingFieldFails)
{
    Fixture f = totalPagesReport();
    f.report->findBand(QStringLiteral("MDLinhas"))->beforePrint = [&](Band &) {
        f.report->findText(QStringLiteral("MMLinha"))->text = QStringLiteral("[SEM_CAMPO]");
    };
    try {
        f.report->prepare();
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo não encontrado: SEM_CAMPO."));
    }
    // The design text is back.
    EXPECT_EQ(f.report->findText(QStringLiteral("MMLinha"))->text, QStringLiteral("Linha [Line#]"));
}

TEST_F(LayoutTest, MalformedJsonIsRefusedWithItsLineAndColumn)
{
    // Syntax errors give a position counted from 1. On the third line of the first case the "}" is
    // the 14th character; in the second case, column 20 is the closing quote of the "pages" string
    // that arrived where a comma was due. Input that parses but has a wrong meaning gets no
    // position and names the unknown kind or type instead.
    struct Case
    {
        const char *json;
        const char *message;
    } cases[] = {
        {"{\n  \"name\": \"x\",\n  \"pages\": [ }\n}",
         "Definição de relatório inválida na linha 3, coluna 14."},
        {"{\"name\": \"x\" \"pages\": []}", "Definição de relatório inválida na linha 1, coluna 20."},
        {"{\"pages\": [{\"bands\": [{\"kind\": \"Rodape\"}]}]}",
         "Definição de relatório inválida: tipo de banda desconhecido \"Rodape\"."},
        {"{\"pages\": [{\"bands\": [{\"kind\": \"Summary\", \"objects\": [{\"type\": \"script\"}]}]}]}",
         "Definição de relatório inválida: tipo de objeto desconhecido \"script\"."},
        {"[]", "Definição de relatório inválida: objeto esperado."},
    };
    for (const Case &c : cases) {
        // A new fixture for each case, so a definition damaged by one refused input cannot hide or
        // cause a failure in the next.
        Fixture f = totalPagesReport();
        try {
            reportFromJson(*f.report, QByteArray(c.json));
            ADD_FAILURE() << c.json;
        } catch (const ReportError &e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        // The report is left as it was.
        EXPECT_EQ(f.report->pages.size(), 1u);
        // Finding a text of the old definition shows that reading does not empty the report before
        // the new content has been accepted.
        EXPECT_NE(f.report->findObject(QStringLiteral("MMLinha")), nullptr);
    }
}

// A figure beyond what its member holds, or a definition nested deeper than any, is refused with a
// ReportError naming why; a whole figure within range (a fraction dropped) is still read.
TEST_F(LayoutTest, FiguresBeyondTheirRangeAreRefusedByName)
{
    // Wraps one member in an otherwise valid definition, so the refusal can come only from that
    // member. The text version below does the same for members of an object inside a band.
    const auto band = [](const std::string &member) {
        return R"({"pages": [{"bands": [{"kind": "MasterData", )" + member + "}]}]}";
    };
    const auto text = [](const std::string &member) {
        return R"({"pages": [{"bands": [{"kind": "Summary", "objects": [{"type": "text", )" + member +
               "}]}]}]}";
    };
    // Three stages refuse these. 1e999 does not fit a double, so the message cannot name a member.
    // 1e300 fits a double but not the member's integer, and 2147483648 and -2147483649 miss the
    // int range by one; these do name it. The string "3" is a wrong type and gets another message.
    // In the last case one object, the pages list and 50 inner lists make 52 levels, above the
    // limit of 40.
    struct Case
    {
        std::string json;
        const char *message;
    } cases[] = {
        {band(R"("rowCount": 1e999)"), "Definição de relatório inválida: número fora do intervalo aceito."},
        {band(R"("height": -1e999)"), "Definição de relatório inválida: número fora do intervalo aceito."},
        {band(R"("rowCount": 1e300)"),
         "Definição de relatório inválida: valor fora do intervalo em \"rowCount\"."},
        {band(R"("columns": 1e300)"),
         "Definição de relatório inválida: valor fora do intervalo em \"columns\"."},
        {band(R"("columns": 2147483648)"),
         "Definição de relatório inválida: valor fora do intervalo em \"columns\"."},
        {band(R"("rowCount": -2147483649)"),
         "Definição de relatório inválida: valor fora do intervalo em \"rowCount\"."},
        {band(R"("rowCount": 18446744073709551615)"),
         "Definição de relatório inválida: valor fora do intervalo em \"rowCount\"."},
        {band(R"("rowCount": "3")"), "Definição de relatório inválida: valor inválido em \"rowCount\"."},
        {band(R"("fill": 4294967296)"),
         "Definição de relatório inválida: valor fora do intervalo em \"fill\"."},
        {text(R"("rotation": 1e300)"),
         "Definição de relatório inválida: valor fora do intervalo em \"rotation\"."},
        {text(R"("frame": -1e300)"),
         "Definição de relatório inválida: valor fora do intervalo em \"frame\"."},
        {R"({"variables": {"N": 18446744073709551615}, "pages": []})",
         "Definição de relatório inválida: valor de variável fora do intervalo."},
        {R"({"pages": [)" + std::string(50, '[') + std::string(50, ']') + "]}",
         "Definição de relatório inválida: mais de 40 níveis de objetos e listas."},
    };
    for (const Case &c : cases) {
        Fixture f = totalPagesReport();
        try {
            reportFromJson(*f.report, QByteArray::fromStdString(c.json));
            ADD_FAILURE() << c.json;
        } catch (const ReportError &e) {
            EXPECT_EQ(e.message().toStdString(), c.message) << c.json;
        } catch (const std::exception &e) {
            // Another standard exception, such as one thrown by a parser, counts as a failure of
            // this case and shows its text; the loop then goes on.
            ADD_FAILURE() << c.json << ": " << e.what();
        }
        EXPECT_EQ(f.report->pages.size(), 1u);
        EXPECT_NE(f.report->findObject(QStringLiteral("MMLinha")), nullptr);
    }

    Report lido;
    // 2147483647 is the largest int and must be accepted, which pins the limit from the inside.
    // 3.7 is cut to 3, not rounded to 4.
    reportFromJson(lido, QByteArray::fromStdString(band(R"("rowCount": 2147483647, "columns": 3.7)")));
    ASSERT_EQ(lido.pages.size(), 1u);
    ASSERT_EQ(lido.pages[0]->bands.size(), 1u);
    EXPECT_EQ(lido.pages[0]->bands[0]->rowCount, 2147483647);
    EXPECT_EQ(lido.pages[0]->bands[0]->columns, 3);
}

TEST_F(LayoutTest, DefinitionFilesAreSavedAndLoaded)
{
    // The directory and the files in it are removed when this object is destroyed, so nothing is
    // left behind between runs.
    QTemporaryDir dir;
    Fixture f = nestedGroupsReport();
    f.report->name = QStringLiteral("Vendas");
    f.report->setVariable(QStringLiteral("MascaraValor"), QStringLiteral("'###,###,##0.00'"));
    const QString path = dir.filePath(QStringLiteral("vendas.json"));
    saveReport(*f.report, path);
    // Loaded into an empty Report without datasets: reading a definition does not need the data it
    // refers to; only a preparation would.
    Report loaded;
    loadReport(loaded, path);
    EXPECT_EQ(loaded.name, QStringLiteral("Vendas"));
    // Variables are part of the file. The value keeps its quotes, and the name is found in another
    // case than the one it was set with.
    EXPECT_EQ(loaded.variable(QStringLiteral("mascaravalor")).toString(), QStringLiteral("'###,###,##0.00'"));
    ASSERT_NE(loaded.findBand(QStringLiteral("GHCidade")), nullptr);
    EXPECT_TRUE(loaded.findBand(QStringLiteral("GHCidade"))->keepTogether);
    EXPECT_EQ(loaded.findBand(QStringLiteral("GHEstado"))->fill, QColor(204, 204, 204));
    // A file that cannot be found is reported with the same exception type as a malformed
    // definition, so callers can handle both in one place.
    EXPECT_THROW(loadReport(loaded, dir.filePath(QStringLiteral("nao_existe.json"))), ReportError);
}

TEST_F(LayoutTest, ProgressIsReportedAndCancels)
{
    Fixture f = pageTotalsReport();
    int calls = 0;
    PrepareOptions options;
    // Returning true lets the preparation go on. The finished count must stay within the total in
    // each call, or a progress bar built on it would run past its end.
    options.progress = [&](int done, int total) {
        ++calls;
        EXPECT_LE(done, total);
        return true;
    };
    ASSERT_TRUE(f.report->prepare(options));
    EXPECT_GE(calls, 1);
    // Returning false cancels. That is an expected outcome, so prepare() returns false instead of
    // throwing, and the pages of the successful run just before are no longer offered as prepared.
    options.progress = [](int, int) { return false; };
    EXPECT_FALSE(f.report->prepare(options));
    EXPECT_FALSE(f.report->isPrepared());
}

TEST_F(LayoutTest, EndlessPreparationGivesOnePage)
{
    Fixture f = pageTotalsReport();
    PrepareOptions options;
    // The option overrides the paper height for this run: content that otherwise breaks over
    // several sheets goes on one page, which grows beyond the 80 mm of the fixture's paper.
    options.endless = true;
    ASSERT_TRUE(f.report->prepare(options));
    const PreparedReport &p = f.report->prepared();
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_GT(p.pages[0].height, mmToUnits(80));
    // The page footer closes the content, after the summary.
    EXPECT_EQ(p.pages[0].bands.back().name, QStringLiteral("PFRodape"));
}

TEST_F(LayoutTest, ShortRowsOfATablePrintEmptyValues)
{
    Report r;
    auto data = std::make_shared<TableReportData>(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    data->addRow({1, QStringLiteral("um")});
    // This row has one value for two columns. The missing column reads as empty, so the second
    // line prints "2-" and the preparation does not fail.
    data->addRow({2});
    r.setDataSet(QStringLiteral("T"), data);
    ReportPage &page = smallPage(r);
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 18);
    md.dataSet = QStringLiteral("T");
    md.addText(QStringLiteral("MM"), 0, 0, 415, 18, QStringLiteral("[A]-[B]"));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pages[0].bands.size(), 2u);
    EXPECT_EQ(r.prepared().pages[0].bands[1].objects[0].text, QStringLiteral("2-"));
}

// One template "[NOME]" in a master band and in its detail band reads, line after line, the row of the band
// being printed; once a callback names a variable NOME, every text after it shows the variable (as a
// variable comes before a field), and each pass starts again from the fields. The totals keep reading
// their field.
TEST_F(LayoutTest, AFieldNameReadsTheBandBeingPrintedUntilAVariableTakesIt)
{
    Report r;
    auto pedidos = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("V")});
    pedidos->addRow({1, QStringLiteral("ana"), 10});
    pedidos->addRow({2, QStringLiteral("bia"), 20});
    pedidos->addRow({3, QStringLiteral("caio"), 30});
    auto itens = std::make_shared<TableReportData>(QStringList{QStringLiteral("ID"), QStringLiteral("NOME")});
    itens->addRow({1, QStringLiteral("arroz")});
    itens->addRow({1, QStringLiteral("feijão")});
    itens->addRow({2, QStringLiteral("café")});
    itens->addRow({3, QStringLiteral("sal")});
    r.setDataSet(QStringLiteral("PEDIDOS"), pedidos);
    r.setDataSet(QStringLiteral("ITENS"), itens);
    ReportPage &page = smallPage(r);
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PH"), 18);
    // Asking for the total of pages makes the engine run a second pass. That is what exposes a
    // variable surviving from the first pass: "ana" would then already print as "variável".
    ph.addText(QStringLiteral("MMPagina"), 0, 0, 415, 18, QStringLiteral("[Page#]/[TotalPages#]"));
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MD"), 18);
    md.dataSet = QStringLiteral("PEDIDOS");
    md.addText(QStringLiteral("MMNome"), 0, 0, 415, 18, QStringLiteral("[NOME]"));
    // Runs after the master line is printed and before its details. For ID 2, "bia" is already
    // out, so the first text to show the variable is the detail line that would have read "café".
    // The name is set as "Nome" and still takes over [NOME].
    md.afterPrint = [&r](Band &) {
        if (r.value(QStringLiteral("ID")).toInt() == 2)
            r.setVariable(QStringLiteral("Nome"), QStringLiteral("variável"));
    };
    Band &dd = page.addBand(BandKind::DetailData, QStringLiteral("DD"), 18);
    dd.dataSet = QStringLiteral("ITENS");
    dd.master = QStringLiteral("MD");
    // Detail rows print under the master row whose ID equals theirs: two under 1, one under 2 and
    // one under 3.
    dd.masterFields = QStringLiteral("ID");
    dd.detailFields = QStringLiteral("ID");
    dd.addText(QStringLiteral("MMNome"), 20, 0, 395, 18, QStringLiteral("[NOME]"));
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SM"), 18);
    sm.addText(QStringLiteral("MMTotal"), 0, 0, 415, 18, QStringLiteral("[Total]"));
    // The total adds V over the rows of MD, 10 + 20 + 30 = 60, and is not disturbed by the
    // variable that takes over another field's name.
    r.addAggregate(QStringLiteral("Total"), AggregateFunction::Sum, QStringLiteral("[V]"),
                   QStringLiteral("MD"));
    ASSERT_TRUE(r.prepare());
    // Master and detail texts share the name MMNome on purpose, so walking pages, bands and
    // objects collects both in the order they were printed.
    QStringList nomes;
    QString total;
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects) {
                if (o.name == QLatin1String("MMNome"))
                    nomes << o.text;
                if (o.name == QLatin1String("MMTotal"))
                    total = o.text;
            }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ana"), QStringLiteral("arroz"), QStringLiteral("feijão"),
                                  QStringLiteral("bia"), QStringLiteral("variável"),
                                  QStringLiteral("variável"), QStringLiteral("variável")}));
    EXPECT_EQ(total, QStringLiteral("60"));
    EXPECT_FALSE(r.hasVariable(QStringLiteral("NOME")))
        << "the preparation leaves the variables as they were";
}

} // namespace

namespace {

// The inventory's form: a variable grows after each line prints; the column header of each sheet shows
// what the earlier sheets carried, and the summary the whole.
TEST_F(LayoutTest, VariablesSetAfterABandCarryToTheNextSheet)
{
    Fixture f = pageTotalsReport();
    Report &r = *f.report;
    // Starts as a zero Currency, so that the first header prints 0,00 and the callback can add to
    // a value of the right type.
    r.setVariable(QStringLiteral("Transporte"), QVariant::fromValue(Currency()));
    r.findText(QStringLiteral("MMTransporte"))->text =
        QStringLiteral("de transporte.: [Transporte #,##0.00]");
    r.findText(QStringLiteral("MMTotalGeral"))->text = QStringLiteral("Total........: [Transporte #,##0.00]");
    // Adds the amount only after the line is printed. A header printed by a page break therefore
    // shows the sum of the lines already on earlier sheets, not one that includes the line about
    // to be placed.
    r.findBand(QStringLiteral("MDLancamentos"))->afterPrint = [&r](Band &) {
        r.setVariable(QStringLiteral("Transporte"),
                      QVariant::fromValue(r.variable(QStringLiteral("Transporte")).value<Currency>() +
                                          r.value(QStringLiteral("VALOR")).value<Currency>()));
    };
    ASSERT_TRUE(r.prepare());
    const QString dump = r.prepared().dump();
    // The headers carry 0,00, then 819,00, then 3.150,00. The summary prints 3.150,00 as well, so
    // nothing more was added after the last header.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"de transporte.: 0,00\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"de transporte.: 819,00\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"de transporte.: 3.150,00\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Total........: 3.150,00\"")));
    // Prepared again, the variable starts from what it was before.
    EXPECT_EQ(r.variable(QStringLiteral("Transporte")).value<Currency>(), Currency());
    // A second run that began with the leftover 3.150,00 would double the sums; equal dumps show
    // that it begins at zero again.
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.prepared().dump(), dump);
}

} // namespace

// Label sheets: a data band of three columns lays its rows left to right, then down; a row that no longer
// fits starts a new page; the columns survive the JSON form.
TEST(ColumnedDataBand, FlowsLeftToRightThenDown)
{
    ensureGui();
    // Runs the same checks on the definition as built in code and then on the one read back from
    // its JSON form.
    for (bool releitura : {false, true}) {
        Report r;
        ReportPage &p = r.addPage(QStringLiteral("Page1"));
        // The margins leave 90 mm by 80 mm. Three columns of 28 mm with two gaps of 3 mm use
        // exactly those 90 mm, so a rounding error in the width could push the third column out.
        p.paperWidth = 100;
        p.paperHeight = 100;
        p.leftMargin = p.rightMargin = 5;
        p.topMargin = p.bottomMargin = 10;
        Band &b = p.addBand(BandKind::MasterData, QStringLiteral("Etiquetas"), mmToUnits(25));
        b.dataSet = QStringLiteral("D");
        b.columns = 3;
        b.columnWidth = mmToUnits(28);
        b.columnGap = mmToUnits(3);
        b.addText(QStringLiteral("T"), 0, 0, mmToUnits(28), mmToUnits(5), QStringLiteral("[D.N]"));
        auto dados = std::make_shared<TableReportData>(QStringList{QStringLiteral("N")});
        for (int i = 1; i <= 11; ++i)
            dados->addRow({i});
        r.setDataSet(QStringLiteral("D"), dados);
        if (releitura) {
            const QByteArray json = reportToJson(r);
            // Only the pages are replaced; the dataset "D" stays registered in the report, and the
            // band read back finds it by name.
            r.pages.clear();
            reportFromJson(r, json);
            ASSERT_EQ(r.findBand(QStringLiteral("Etiquetas"))->columns, 3);
            EXPECT_DOUBLE_EQ(r.findBand(QStringLiteral("Etiquetas"))->columnGap, mmToUnits(3));
        }
        ASSERT_TRUE(r.prepare());
        const PreparedReport &out = r.prepared();
        // three rows of 25 mm fit in the 80 mm between the margins: 9 labels on the first page, 2 on the next
        ASSERT_EQ(out.pageCount(), 2);
        ASSERT_EQ(out.pages[0].bands.size(), 9u);
        ASSERT_EQ(out.pages[1].bands.size(), 2u);
        for (int i = 0; i < 9; ++i) {
            const PreparedBand &band = out.pages[0].bands[std::size_t(i)];
            // Columns start 28 + 3 = 31 mm apart and rows 25 mm apart. For i = 5 that is column 2
            // of row 1: left 5 + 62 = 67 mm, top 10 + 25 = 35 mm.
            EXPECT_NEAR(band.left, mmToUnits(5 + (i % 3) * 31), 0.01) << i;
            EXPECT_NEAR(band.top, mmToUnits(10 + (i / 3) * 25), 0.01) << i;
            EXPECT_NEAR(band.width, mmToUnits(28), 0.01);
            EXPECT_EQ(band.objects[0].text, QString::number(i + 1));
            // Object rectangles are given in page coordinates, not relative to the band, so a text
            // at 0 within its label starts at the label's own left edge.
            EXPECT_NEAR(band.objects[0].rect.left(), band.left, 0.01);
        }
        // Label 11 is the second one on the second page: column 1 of row 0, hence 36 mm from the
        // left and 10 mm from the top.
        EXPECT_NEAR(out.pages[1].bands[1].left, mmToUnits(5 + 31), 0.01);
        EXPECT_NEAR(out.pages[1].bands[1].top, mmToUnits(10), 0.01);
    }
}

// A text is one line exactly when its shaped width fits the line, whether or not the width was measured.
TEST(WrappedText, OneLineExactlyWhenTheMeasuredWidthFits)
{
    ensureGui();
    TextStyle style;
    style.fontSize = 9;
    TextStyle bold = style;
    bold.bold = true;
    // Chosen so that adding up letter widths could mislead: ligatures, accents, a combining
    // accent, and very wide beside very narrow letters. The last text has no space, so it has to
    // be broken inside the word when it is too wide.
    const QStringList texts{QStringLiteral("Produto número 12345"), QStringLiteral("office fi fl ffi ffl"),
                            QStringLiteral("AÇÚCAR & CAFÉ Nº 7"),   QStringLiteral("WWWW MMMM iiii llll"),
                            QStringLiteral("cafe\u0301 com leite"), QStringLiteral("1.234.567,89")};
    for (const TextStyle &s : {style, bold}) {
        for (const QString &text : texts) {
            const double measured = textWidth(s, text);
            // Goes from clearly too narrow to clearly wide enough in half-percent steps, so a
            // shortcut that estimates the width is tested close to the limit on both sides. The
            // expectation uses the computed width itself, so the rounding of the repeated
            // additions does not matter.
            for (double factor = 0.80; factor <= 1.40; factor += 0.005) {
                const double width = measured * factor;
                SCOPED_TRACE(text.toStdString() + " " + std::to_string(factor));
                EXPECT_EQ(wrapText(s, text, width, true).size() == 1, measured <= width);
            }
        }
    }
}
