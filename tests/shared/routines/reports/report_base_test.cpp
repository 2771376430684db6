/*
 * Builds report layouts in memory, prepares them and compares the texts, positions and variables
 * that come out with the expected ones. The BaseReport fixture creates the standard layout with
 * its period line, fixes the clock and fills the options. Its tests then set the company row, call
 * ConfiguraRelatorioPadrao and, after prepare(), look the printed objects up by name through
 * textos, retangulo and impresso. The other tests call the period, date format, contact, feature
 * number and export file functions directly, without a company row.
 */
#include "shared/routines/reports/report_base.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_error.h"
#include "shared/routines/reports/report_functions.h"

using namespace tavil;
using namespace tavil::shared;
using platform::TDateTime;
using platform::report::Report;

namespace {

// Creates the application object on the first call and returns the same one afterwards, since Qt
// allows a single instance per process. argc and argv are static because QGuiApplication keeps
// referring to them for as long as it lives.
QGuiApplication &app()
{
    static int argc = 1;
    static char name[] = "test_shared_routines_reports";
    static char *argv[] = {name, nullptr};
    static auto *a = new QGuiApplication(argc, argv);
    return *a;
}

// The text of every prepared object of the report, by object name (the first one of each name).
QMap<QString, QString> textos(const Report &r)
{
    // QMap::insert overwrites the value of a key it already holds, so the contains() check below
    // is what keeps the first object when a name repeats on a later band or page.
    QMap<QString, QString> out;
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (!out.contains(o.name))
                    out.insert(o.name, o.text);
    return out;
}

// Returns the rectangle of the first prepared object with this name, or a null one when no such
// object was prepared; impresso depends on that null result.
QRectF retangulo(const Report &r, const QString &nome)
{
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.name == nome)
                    return o.rect;
    return {};
}

// True when the object was prepared with some width or height: isNull() holds both for a missing
// object and for one whose width and height are zero.
bool impresso(const Report &r, const QString &nome)
{
    return !retangulo(r, nome).isNull();
}

// The company row as V_EMITENTE gives it.
std::shared_ptr<platform::report::TableReportData> emitente(const QVariant &fantasia, const QVariant &logo)
{
    auto ds = std::make_shared<platform::report::TableReportData>(QStringList{
        "NOME", "NOME_FANTA", "CNPJ", "INSC_ESTAD", "END_TIPO", "END_LOGRAD", "END_COMPLE", "END_NUMERO",
        "END_BAIRRO", "END_CEP", "DDD_COMER", "FONE_COMER", "SITE", "CIDADE", "UF", "LOGO", "SIMPLES"});
    // The values follow the order of the column names above, so a column added or moved there
    // needs the same change here. An invalid QVariant for fantasia or logo plays the part of a
    // database null.
    ds->addRow({"Comercial [Tavares] Ltda", fantasia, "12.345.678/0001-95", "254.123.456", "Rua",
                "das Flores", "Sala 2", "120", "Centro", "89800-000", "49", "3322-1100", "", "Chapecó", "SC",
                logo, "N"});
    return ds;
}

// Encodes a small red picture in memory, giving the bytes a LOGO column would hold. QBuffer writes
// straight into png, so the array is filled once save() returns.
QByteArray logoPng()
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

class BaseReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        CriaRelatorioPadrao(r);
        AdicionaPeriodoRelatorio(r);
        // A fixed clock makes the footer text predictable: 14:05:30 prints as 14:05, without the
        // seconds.
        r.setClock([] { return TDateTime::fromDateTime(QDate(2024, 3, 10), QTime(14, 5, 30)); });
        opcoes.mascaraQuant = ",0.000";
        opcoes.mascaraPreco = ",0.00";
        opcoes.siteFabricante = "www.tavil.com.br";
    }
    Report r;
    // Handed to ConfiguraRelatorioPadrao by each test, which may change a member first, as the one
    // that sets razaoSocial does.
    TOpcoesRelatorio opcoes;
};

} // namespace

TEST_F(BaseReport, TheHeaderShowsTheCompanyAndTheFooterWhenAndWhere)
{
    r.setDataSet(NomeDataSetEmitente, emitente("Tavares Calçados", QVariant()));
    ConfiguraRelatorioPadrao(r, opcoes);
    ConfiguraPeriodoRelatorio(r, QDate(2024, 2, 1), QDate(2024, 2, 29));
    ASSERT_TRUE(r.prepare());
    const auto t = textos(r);
    // The company's own brackets are data, never a template.
    EXPECT_EQ(t["MMCabRazaoSocial"], "Comercial [Tavares] Ltda - Tavares Calçados");
    EXPECT_EQ(t["MMCabCNPJ"], "CNPJ: 12.345.678/0001-95 - Insc. Estadual: 254.123.456");
    EXPECT_EQ(t["MMCabEndereco"], "Rua das Flores - Sala 2, 120 - Centro");
    EXPECT_EQ(t["MMCabCEP"], "89800-000 - Chapecó - SC");
    EXPECT_EQ(t["MMCabFone"], "Fone: (49) 3322-1100");
    EXPECT_EQ(t["MMCabNumPagina"], "Página 1/1");
    EXPECT_EQ(t["MMTituloRel"], "Título do Relatório");
    EXPECT_EQ(t["MMSubtituloRel"], "Período analisado, de 01/02/2024 até 29/02/2024");
    EXPECT_EQ(t["MMRodInfo"],
              "Relatório gerado em 10/03/2024 14:05, através do sistema TAVIL - www.tavil.com.br");
    EXPECT_FALSE(impresso(r, "PLogo"));
    // Prepared rectangles include the page margin: the text stands at 0 inside a margin of 10 mm,
    // so without a logo the company name starts right at the margin.
    EXPECT_DOUBLE_EQ(retangulo(r, "MMCabRazaoSocial").left(), 0 + platform::report::mmToUnits(10));
    // Masks are stored as report variables with single quotes around them, so ,0.000 becomes
    // ',0.000'. The fixture sets only the quantity and price masks; the other two have these
    // values without its help.
    EXPECT_EQ(r.variable("MascaraQuant").toString(), "',0.000'");
    EXPECT_EQ(r.variable("MascaraPreco").toString(), "',0.00'");
    EXPECT_EQ(r.variable("MascaraValor").toString(), "'###,###,##0.00'");
    EXPECT_EQ(r.variable("MascaraMonetarioPadrao").toString(), "',0.00'");
}

TEST_F(BaseReport, WithoutATradeNameTheLineIsTheNameAloneAndTheCallbackMayChooseAnother)
{
    r.setDataSet(NomeDataSetEmitente, emitente(QVariant(), QVariant()));
    ConfiguraRelatorioPadrao(r, opcoes);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(textos(r)["MMCabRazaoSocial"], "Comercial [Tavares] Ltda");

    // The same report is configured a second time, so the new row and texts have to replace those
    // of the first run.
    r.setDataSet(NomeDataSetEmitente, emitente("Tavares Calçados", QVariant()));
    // The callback gets the name and the trade name, and its result becomes the whole line, in
    // place of the usual "name - trade name".
    opcoes.razaoSocial = [](const QString &, const QString &fantasia) { return fantasia; };
    ConfiguraRelatorioPadrao(r, opcoes);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(textos(r)["MMCabRazaoSocial"], "Tavares Calçados");
}

TEST_F(BaseReport, ALogoPrintsAtTheLeftAndTheCompanyTextsFollowIt)
{
    r.setDataSet(NomeDataSetEmitente, emitente("Tavares Calçados", logoPng()));
    ConfiguraRelatorioPadrao(r, opcoes);
    ASSERT_TRUE(r.prepare());
    ASSERT_TRUE(impresso(r, "PLogo"));
    const double margem = platform::report::mmToUnits(10);
    EXPECT_DOUBLE_EQ(retangulo(r, "PLogo").left(), margem);
    // With a logo the company texts start 114 units to the right of the margin, while the title
    // below them stays at the margin.
    for (const char *nome : {"MMCabRazaoSocial", "MMCabCNPJ", "MMCabEndereco", "MMCabCEP"})
        EXPECT_DOUBLE_EQ(retangulo(r, nome).left(), margem + 114) << nome;
    EXPECT_DOUBLE_EQ(retangulo(r, "MMTituloRel").left(), margem);
}

TEST_F(BaseReport, LandscapeKeepsTheDesignPositions)
{
    r.findPage("Page1")->landscape = true;
    // The bounds are set before configuring, so a routine that rearranged the objects for the
    // wider page would show up in the check of rect() below. That check reads the design object,
    // not a prepared one.
    r.findText("MMTituloRel")->setBounds(10, 90, 500, 30);
    r.setDataSet(NomeDataSetEmitente, emitente("Tavares Calçados", QVariant()));
    ConfiguraRelatorioPadrao(r, opcoes);
    EXPECT_EQ(r.findText("MMTituloRel")->rect(), QRectF(10, 90, 500, 30));
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(textos(r)["MMCabRazaoSocial"], "Comercial [Tavares] Ltda - Tavares Calçados");
}

TEST_F(BaseReport, AReportWithoutAHeaderObjectFailsToConfigure)
{
    // Taken by reference, so that erasing MMCabFone removes it from the report itself and not from
    // a copy of the list.
    auto &objetos = r.findBand("PHCabecalho")->objects;
    objetos.erase(
        std::remove_if(objetos.begin(), objetos.end(), [](const auto &o) { return o->name == "MMCabFone"; }),
        objetos.end());
    EXPECT_THROW(ConfiguraRelatorioPadrao(r, opcoes), platform::report::ReportError);
}

TEST(ReportPeriod, TheFinalDateFollowsTheInitialOne)
{
    // Day 1 gives the last day of the same month, as 01/02/2024 gives 29/02/2024. Another day
    // gives the same day of the next month, cut to that month's length: 31/01/2023 gives
    // 28/02/2023, and 20/12/2023 runs over into 20/01/2024.
    const struct
    {
        QDate inicial, final;
    } casos[] = {
        {{2024, 2, 1}, {2024, 2, 29}},   {{2024, 1, 31}, {2024, 2, 29}},  {{2024, 3, 15}, {2024, 4, 15}},
        {{2023, 12, 1}, {2023, 12, 31}}, {{2023, 12, 20}, {2024, 1, 20}}, {{2023, 1, 31}, {2023, 2, 28}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DataFinalPeriodo(c.inicial), c.final) << c.inicial.toString().toStdString();
}

TEST(ReportPeriod, OnlyWholeDaysCount)
{
    const auto em = [](int dia, int hora) {
        return TDateTime::fromDateTime(QDate(2024, 2, dia), QTime(hora, 0));
    };
    // One hour apart but on an earlier day, so refused; the next case ends ten hours before it
    // starts and still passes, because both moments fall on the same day.
    EXPECT_FALSE(PeriodoValido(em(10, 0), em(9, 23)));
    EXPECT_TRUE(PeriodoValido(em(10, 18), em(10, 8)));
    EXPECT_TRUE(PeriodoValido(em(10, 8), em(11, 0)));
    EXPECT_EQ(MensagemPeriodoInvalido(),
              "Período inválido.\rA data final deve ser maior ou igual a inicial.");
}

TEST(ReportDateFormat, NamedTextsTakeTheDayOrMonthFirstFormat)
{
    app();
    Report r;
    auto &banda = r.addPage("Page1").addBand(platform::report::BandKind::ReportTitle, "RT", 40);
    banda.addText("MMData", 0, 0, 200, 20, "[D]");
    banda.addText("MMOutra", 0, 20, 200, 20, "[D]");
    r.setVariable("D", QDate(2024, 2, 29));

    // "mmdata" finds MMData, so names match without regard to case, and a name the report lacks is
    // passed over without an error. True puts the month first.
    DefineFormatoDataRelatorio(r, {"mmdata", "NaoExiste"}, true);
    EXPECT_EQ(r.findText("MMData")->displayFormat, "mm/dd/yyyy");
    EXPECT_TRUE(r.findText("MMOutra")->displayFormat.isEmpty());
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(textos(r)["MMData"], "02/29/2024");

    // A second call overwrites the format MMData got from the first, and the report is prepared
    // again because the prepared texts still hold the old one.
    DefineFormatoDataRelatorio(r, {"MMData", "MMOutra"}, false);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(textos(r)["MMData"], "29/02/2024");
    EXPECT_EQ(textos(r)["MMOutra"], "29/02/2024");
}

TEST(ReportFunctions, ContactKindsFeatureNumbersAndMei)
{
    // A lower-case code counts too, as "w" shows, while an unknown or empty code falls back to
    // Telefone.
    const std::pair<const char *, const char *> contatos[] = {
        {"T", "Telefone"}, {"M", "Telegram"}, {"w", "WhatsApp"}, {"F", "Facebook"}, {"I", "Instagram"},
        {"S", "SMS"},      {"E", "E-Mail"},   {"N", "Nenhum"},   {"X", "Telefone"}, {"", "Telefone"},
    };
    for (const auto &[codigo, nome] : contatos)
        EXPECT_EQ(ContatoStrToText(codigo), nome) << codigo;
    EXPECT_FALSE(IsMEI());
    EXPECT_EQ(RecursoRelatorio("formRelVendasFast"), 38);
    EXPECT_EQ(RecursoRelatorio("FormRelBoletosEmitidos"), 57);
    EXPECT_EQ(RecursoRelatorio("formRelTotDescontoFuncFast"), 65);
    // Feature names, unlike the contact codes, are case-sensitive: the lower-case spelling of a
    // known form gives 0, the same as a form without a number.
    EXPECT_EQ(RecursoRelatorio("formrelvendasfast"), 0);
    EXPECT_EQ(RecursoRelatorio("formRelPadraoFast"), 0);
    EXPECT_EQ(ModuloRelatorios, 39);
}

TEST(ReportOutputs, ChoicesAndFiles)
{
    EXPECT_EQ(TextosTipoVisualizacao(), (QStringList{"Visualização Normal", "Visualização em HTML",
                                                     "Visualização em Excel", "Visualização em Calc"}));
    // The normal view has no export file, and neither has a number outside the four choices.
    EXPECT_TRUE(ArquivoExportacaoRelatorio(tvNormal).isEmpty());
    EXPECT_TRUE(ArquivoExportacaoRelatorio(7).isEmpty());
    EXPECT_TRUE(ArquivoExportacaoRelatorio(tvHTML).endsWith("/tavil_exportado.htm"));
    EXPECT_TRUE(ArquivoExportacaoRelatorio(tvExcel).endsWith("/tavil_exportado.xlsx"));
    EXPECT_TRUE(ArquivoExportacaoRelatorio(tvCalc).endsWith("/tavil_exportado.ods"));
}
