// The guide printer: the record it makes of a returned guide, the layouts it prepares, the errors it
// raises and its outputs.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre_venda/fsc_gnre_guia_fr.h"
#include "fiscal/gnre_venda/layout_guia_gnre.h"
#include "platform/dataset/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "venda_gnre_fixture.h"

namespace tavil::testes::gnre_venda {
namespace {

using namespace fiscal::gnre;
using platform::Currency;
using platform::report::PreparedReport;

// A guide in the raw form the portal gives: documents as bare digits, a telephone and an origin
// number with leading zeros, and dates both with and without slashes. The tests change single
// fields of it to reach one rule at a time.
TGNRERetorno guiaRetornada(const QString &identificador = QStringLiteral("123"))
{
    TGNRERetorno g;
    g.UFFavorecida = QStringLiteral("MG");
    g.CodReceita = 100102;
    // Here 2 means a CNPJ and 1 a CPF, the reverse of the types in the guide that is sent.
    g.TipoDocEmitente = 2;
    g.DocEmitente = QStringLiteral("11222333000181");
    g.RazaoSocialEmitente = QStringLiteral("EMPRESA DE TESTE LTDA");
    g.TipoDocDestinatario = 1;
    g.DocDestinatario = QStringLiteral("52998224725");
    g.TelefoneEmitente = QStringLiteral("001133334444");
    g.NumDocOrigem = QStringLiteral("000123");
    g.DataVencimento = QStringLiteral("28/12/2026");
    // Written without slashes, unlike the due date above, so both date forms pass through the
    // record's conversion.
    g.DataLimitePagamento = QStringLiteral("30122026");
    g.PeriodoReferencia = QStringLiteral("0");
    g.MesAnoReferencia = QStringLiteral("122026");
    g.Parcela = 1;
    g.ValorPrincipal = Currency::fromDouble(1234.56);
    g.valorGNRE = Currency::fromDouble(1234.56);
    g.RepresentacaoNumerica = QStringLiteral("858200000120345600000000000000000000000000000012");
    g.CodigoBarras = QStringLiteral("85820000012345600000000000000000000000000001");
    g.NumeroControle = QStringLiteral("1234567890123456");
    g.IdentificadorGuia = identificador;
    return g;
}

// The members are destroyed in reverse order: the printer goes first, then the component it is
// linked to, and the temporary folder last, after whatever wrote into it.
class GuiaFR : public ::testing::Test
{
public:
    void SetUp() override
    {
        GarantaGui();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an
        // invalid folder.
        ASSERT_TRUE(dir.isValid());
        // The link is held at both ends: clearing it from the printer also empties the component's
        // GNREGuia, which the errors test checks.
        impressora.SetFscGNRE(&gnre);
        impressora.FastFile = QLatin1String(kLayoutGuiaGNRE);
        impressora.SetPathPDF(dir.filePath(QStringLiteral("pdf")));
    }

    // Reads the dataset's current record, so the values are those of the latest carrega.
    QVariant valor(const char *campo)
    {
        return impressora.dmGuia().cdsGuia().fieldByName(QLatin1String(campo)).value();
    }

    // Only the address of g is handed over, so the guide must live at least until CarregaDados has
    // returned. The callers use named locals and not temporaries.
    void carrega(const TGNRERetorno &g)
    {
        impressora.dmGuia().GNRE = &g;
        impressora.dmGuia().CarregaDados();
    }

    QTemporaryDir dir;
    TFscGNRE gnre;
    TFscGNREGuiaFR impressora;
};

TEST_F(GuiaFR, RecordOfAReturnedGuide)
{
    const TGNRERetorno g = guiaRetornada();
    carrega(g);
    auto &cds = impressora.dmGuia().cdsGuia();
    EXPECT_EQ(cds.recordCount(), 1);
    // The number of fields in the record is fixed here, so adding or removing one has to be
    // matched in this test.
    EXPECT_EQ(cds.fieldCount(), 38);
    // The mask follows the document: 14 digits become 11.222.333/0001-81 and 11 digits become
    // 529.982.247-25.
    EXPECT_EQ(valor("DocEmitente").toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(valor("DocDestinatario").toString(), QStringLiteral("529.982.247-25"));
    // Leading zeros are dropped: 001133334444 becomes 1133334444 and, below, 000123 becomes 123.
    EXPECT_EQ(valor("TelefoneEmitente").toString(), QStringLiteral("1133334444"));
    EXPECT_EQ(valor("NumDocOrigem").toString(), QStringLiteral("123"));
    EXPECT_EQ(valor("DataVencimento").toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(valor("DataLimitePagamento").toDate(), QDate(2026, 12, 30));
    // The period and the six digits of month and year are joined: "0" gives "Mensal" and 122026
    // gives 12/2026.
    EXPECT_EQ(valor("PerMesAnoRef").toString(), QStringLiteral("Mensal-12/2026"));
    EXPECT_EQ(valor("Parcela").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(valor("ValorGNRE").toDouble(), 1234.56);
}

TEST_F(GuiaFR, RulesOfTheRecord)
{
    TGNRERetorno g = guiaRetornada();
    // A date of zeros counts as no date, and the record falls back to the due date, 28/12/2026.
    g.DataLimitePagamento = QStringLiteral("00000000");
    // With type 0 the kind is taken from the document itself: these 11 digits make it type 1 and
    // give it the CPF mask.
    g.TipoDocEmitente = 0;
    g.DocEmitente = QStringLiteral("52998224725");
    g.PeriodoReferencia = QStringLiteral("1");
    g.MesAnoReferencia = QStringLiteral("032024");
    carrega(g);
    EXPECT_EQ(valor("DataLimitePagamento").toDate(), QDate(2026, 12, 28)) << "the due date";
    EXPECT_EQ(valor("TipoDocEmitente").toInt(), 1);
    EXPECT_EQ(valor("DocEmitente").toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(valor("PerMesAnoRef").toString(), QStringLiteral("1a Quinzena-03/2024"));

    struct Caso
    {
        const char *periodo;
        const char *texto;
    };
    // An empty period leaves out both the name and the hyphen. An unknown one such as "9" has no
    // name but keeps the hyphen, giving "-12/2026".
    const Caso periodos[] = {
        {"", "12/2026"}, {"3", "1o Decêndio-12/2026"}, {"5", "3o Decêndio-12/2026"}, {"9", "-12/2026"}};
    for (const Caso &c : periodos) {
        // The guide is reset before each case, so a period or date changed earlier cannot leak
        // into the next expectation.
        g = guiaRetornada();
        g.PeriodoReferencia = QString::fromUtf8(c.periodo);
        carrega(g);
        EXPECT_EQ(valor("PerMesAnoRef").toString(), QString::fromUtf8(c.texto)) << c.periodo;
    }
    g = guiaRetornada();
    g.TipoDocEmitente = 3;
    // Type 3 gets no mask, only its leading zeros removed: 000110042490114 becomes 110042490114.
    g.DocEmitente = QStringLiteral("000110042490114");
    carrega(g);
    EXPECT_EQ(valor("DocEmitente").toString(), QStringLiteral("110042490114"));
}

TEST_F(GuiaFR, ThreeReturnedGuidesPrintAsOneReport)
{
    for (const char *id : {"101", "102", "103"})
        gnre.GuiasRetorno().Add().GNRE = guiaRetornada(QLatin1String(id));
    // No guide is passed, so the printer takes those of the linked component, one page for each.
    const PreparedReport *r = impressora.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pageCount(), 3);
    impressora.ImprimirGuiaPDF();
    EXPECT_EQ(impressora.ArquivoPDF, dir.filePath(QStringLiteral("pdf/103-guia.pdf")))
        << "named after the last guide loaded";
    EXPECT_TRUE(QFile::exists(impressora.ArquivoPDF));
    {
        // the document information: title and creator in the PDF's own dictionary, the author, subject and
        // keywords in its metadata stream
        impressora.Sistema = QStringLiteral("Tavil Store");
        // The second export goes to the same name, so the file read below is the one made after
        // Sistema was set.
        impressora.ImprimirGuiaPDF();
        QProcess info;
        // With -meta, pdfinfo prints the metadata stream; the plain call further down prints the
        // dictionary. That is why the program runs twice on the same file.
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), impressora.ArquivoPDF});
        // Also false when the program cannot be started, so a machine without pdfinfo fails here
        // and not at a text comparison.
        ASSERT_TRUE(info.waitForFinished(60000));
        const QString xmp = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(xmp.contains(
            QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Tavil Store</rdf:li></rdf:Seq></dc:creator>")))
            << xmp.toStdString();
        EXPECT_TRUE(
            xmp.contains(QStringLiteral("<pdf:Keywords>Guia Nacional de Recolhimento de Tributos Estaduais - "
                                        "GNRE</pdf:Keywords>")));
        EXPECT_TRUE(xmp.contains(QStringLiteral("<pdf:Producer>Tavil Store</pdf:Producer>")));
        QProcess dicionario;
        dicionario.start(QStringLiteral("pdfinfo"), {impressora.ArquivoPDF});
        ASSERT_TRUE(dicionario.waitForFinished(60000));
        const QString campos = QString::fromUtf8(dicionario.readAllStandardOutput());
        // A pattern and not a fixed text, because pdfinfo pads its labels with a varying number of
        // spaces.
        EXPECT_TRUE(campos.contains(QRegularExpression(
            QStringLiteral("Title: +Guia Nacional de Recolhimento de Tributos Estaduais - GNRE"))))
            << campos.toStdString();
        EXPECT_TRUE(campos.contains(QRegularExpression(QStringLiteral("Creator: +Tavil Store"))));
    }

    impressora.TamanhoPapel = fiscal::TfscTamanhoPapel::tpA4_2vias;
    // The pointer is fetched again after each change of paper size, since the report has to be
    // prepared with another layout.
    r = impressora.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pageCount(), 3) << "both copies of a guide share its sheet";
    // The one-copy layout also gives three pages, so the page count alone would not show that the
    // second copy was printed. An object named for it does.
    EXPECT_TRUE(r->dump().contains(QLatin1String("memVia2"))) << r->dump().left(400).toStdString();

    impressora.TamanhoPapel = fiscal::TfscTamanhoPapel::tpA5;
    r = impressora.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pageCount(), 3);
    // 210 mm is the long side of A5; as the width of the page it proves the orientation. Half a
    // unit is allowed for rounding.
    EXPECT_NEAR(r->pages.front().width, platform::report::mmToUnits(210), 0.5) << "A5 landscape";
}

TEST_F(GuiaFR, PdfNameTakesOnlyTheIdentifiersDigits)
{
    // The slashes and dots would lead out of the PDF folder if they were used in the name. Only 4,
    // 5 and 6 are kept, and the file stays inside it.
    gnre.GuiasRetorno().Add().GNRE = guiaRetornada(QStringLiteral("../../x4/5 6"));
    impressora.ImprimirGuiaPDF();
    EXPECT_EQ(impressora.ArquivoPDF, dir.filePath(QStringLiteral("pdf/456-guia.pdf")));
    EXPECT_TRUE(QFile::exists(impressora.ArquivoPDF));
}

TEST_F(GuiaFR, PrintingGoesToThePrinterNamedOrTheDefault)
{
    // What one print request carried, copied at the moment of the call, so the report itself need
    // not outlive it.
    struct Chamada
    {
        QString impressora;
        int copias;
        int paginas;
    };
    std::vector<Chamada> chamadas;
    // The print function is set on the class and not on this printer, so it stays in force for
    // other printers until it is replaced.
    TFscGNREGuiaFR::DefineImpressao(
        [&chamadas](const PreparedReport &r, const QString &nome, int copias, bool) {
            chamadas.push_back({nome, copias, r.pageCount()});
        });
    impressora.MostrarPreview = false;
    const TGNRERetorno g = guiaRetornada();
    // The guide is passed directly, and the linked component's list is empty, so the single page
    // can only come from the argument.
    impressora.ImprimirGuia(&g);
    impressora.Impressora = QStringLiteral("fila-guias");
    impressora.NumCopias = 2;
    impressora.ImprimirGuia(&g);
    // Reset before the fatal check below. The function holds a reference to chamadas, which would
    // dangle if a failed check ended the test with it still installed.
    TFscGNREGuiaFR::DefineImpressao({});
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].impressora, QString()) << "empty: the default printer stays";
    EXPECT_EQ(chamadas[0].copias, 1);
    EXPECT_EQ(chamadas[0].paginas, 1);
    EXPECT_EQ(chamadas[1].impressora, QStringLiteral("fila-guias"));
    EXPECT_EQ(chamadas[1].copias, 2);
}

TEST_F(GuiaFR, ErrorsOfTheLayoutAndTheLink)
{
    // Turns an export into its error text, with an empty string for success. Only the printer's
    // own exception is caught; any other reaches the test framework and fails the test.
    const auto mensagem = [this](const TGNRERetorno *g) {
        try {
            impressora.ImprimirGuiaPDF(g);
        } catch (const EFscGNREGuiaFR &e) {
            return e.mensagem();
        }
        return QString();
    };
    // A name of blanks counts as no name. The export raises the error, while PreparedReport
    // reports the same condition by returning null.
    impressora.FastFile = QStringLiteral("  ");
    EXPECT_EQ(mensagem(nullptr), QStringLiteral("Caminho do arquivo de impressão do Guia não assinalado."));
    EXPECT_EQ(impressora.PreparedReport(), nullptr);
    const QString outro = dir.filePath(QStringLiteral("OUTRA_GUIA.fr3"));
    impressora.FastFile = outro;
    EXPECT_EQ(mensagem(nullptr),
              QStringLiteral("Caminho do arquivo de impressão da Guia \"%1\" inválido.").arg(outro));
    // Neither the folder nor the file exists here. The layout is recognised by its file name,
    // without regard to case.
    impressora.FastFile = dir.filePath(QStringLiteral("qualquer/pasta/gnre_guia.FR3"));
    gnre.GuiasRetorno().Add().GNRE = guiaRetornada();
    EXPECT_EQ(mensagem(nullptr), QString()) << "the built-in layout, whatever the folder";
    // Removing the link leaves the layout valid, so the next error can only be the missing
    // component. A guide passed directly still prints without one.
    impressora.SetFscGNRE(nullptr);
    EXPECT_EQ(gnre.GNREGuia(), nullptr);
    EXPECT_EQ(mensagem(nullptr), QStringLiteral("Propriedade FscGNRE não assinalada."));
    const TGNRERetorno g = guiaRetornada();
    EXPECT_EQ(mensagem(&g), QString()) << "one guide needs no component";
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("pdf"))).entryList(QDir::Files).size() == 1)
        << "without a component nothing more is exported";
}

// FastFile also takes the definition itself in place of a name. The three QR objects share the
// same corner, so for each guide either the picture shows or the shape and text do, never both.
// This layout has no further QR objects, and preparing it must cope with their absence.
TEST_F(GuiaFR, DefinitionTextWithTheFirstQrTriple)
{
    // A definition given as text: a data band with the first QR triple only.
    impressora.FastFile = QStringLiteral(R"({"name": "Guia em texto", "pages": [{"name": "Page1", "bands": [
        {"kind": "MasterData", "name": "MD", "height": 120, "dataSet": "Guia", "objects": [
          {"type": "picture", "name": "imgQrCodePIX", "left": 0, "top": 0, "width": 100, "height": 100},
          {"type": "shape", "name": "shpSemQRCodePIX", "left": 0, "top": 0, "width": 100, "height": 100},
          {"type": "text", "name": "memSemQrCodePIX", "left": 0, "top": 0, "width": 100, "height": 20,
           "text": "Sem PIX"},
          {"type": "text", "name": "memId", "left": 110, "top": 0, "width": 100, "height": 20,
           "text": "[IdentificadorGuia]"}]}]}]})");
    TGNRERetorno comPix = guiaRetornada(QStringLiteral("201"));
    // The payload is the only thing that sets the two guides apart in this respect: 201 has one,
    // 202 has none.
    comPix.qrcodePayload = QStringLiteral("00020101021226880014br.gov.bcb.pix");
    gnre.GuiasRetorno().Add().GNRE = comPix;
    gnre.GuiasRetorno().Add().GNRE = guiaRetornada(QStringLiteral("202"));
    const PreparedReport *r = impressora.PreparedReport();
    ASSERT_NE(r, nullptr);
    std::vector<QStringList> nomes;
    for (const auto &pagina : r->pages)
        for (const auto &banda : pagina.bands) {
            // Names are collected per band, so entry 0 is guide 201 and entry 1 guide 202 on
            // whichever page each band landed.
            QStringList n;
            for (const auto &o : banda.objects)
                n << o.name;
            nomes.push_back(n);
        }
    ASSERT_EQ(nomes.size(), 2u) << r->dump().toStdString();
    EXPECT_TRUE(nomes[0].contains(QStringLiteral("imgQrCodePIX")));
    EXPECT_FALSE(nomes[0].contains(QStringLiteral("shpSemQRCodePIX")));
    EXPECT_FALSE(nomes[0].contains(QStringLiteral("memSemQrCodePIX")));
    EXPECT_FALSE(nomes[1].contains(QStringLiteral("imgQrCodePIX")));
    EXPECT_TRUE(nomes[1].contains(QStringLiteral("shpSemQRCodePIX")));
    EXPECT_TRUE(nomes[1].contains(QStringLiteral("memSemQrCodePIX")));
}

TEST(GuiaGNRELayout, TypeableLineInBlocks)
{
    // The 48 digits are cut into four groups of 12, and a hyphen sets the twelfth apart:
    // 858200000120 becomes 85820000012-0. A line of another length, such as 8582, comes back
    // unchanged.
    EXPECT_EQ(FormataLinhaDigitavel(QStringLiteral("858200000120345600000000000000000000000000000012")),
              QStringLiteral("85820000012-0 34560000000-0 00000000000-0 00000000001-2"));
    EXPECT_EQ(FormataLinhaDigitavel(QStringLiteral("8582")), QStringLiteral("8582"));
}

TEST(GuiaGNREBase, BasePrinterPrintsNothingAndKeepsItsPdfFolder)
{
    TFscGNREGuiaClass base;
    // The base class has no output of its own, so both calls must raise an error and not end
    // silently as if something had been printed.
    EXPECT_THROW(base.ImprimirGuia(), EFscGNREException);
    EXPECT_THROW(base.ImprimirGuiaPDF(), EFscGNREException);
    QTemporaryDir dir;
    // The blanks around the path are removed and a closing slash is added, so a file name can be
    // appended to PathPDF directly.
    base.SetPathPDF(QStringLiteral("  ") + dir.filePath(QStringLiteral("a/b")) + QStringLiteral(" "));
    EXPECT_EQ(base.PathPDF(), dir.filePath(QStringLiteral("a/b/")));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("a/b"))).exists()) << "created with its parents";
}

} // namespace
} // namespace tavil::testes::gnre_venda
