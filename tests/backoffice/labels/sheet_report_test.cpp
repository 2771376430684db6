// The product labels of a sheet: the label records, what each label shows, and the sheet printed to PDF
// read back with pdftotext and zbarimg.
#include "backoffice/labels/sheet_report.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pdf_ferramentas.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
namespace danfe = tavil::testes::danfe;

namespace {

// Follows product labels from the list of copies, through the content decided for one label, to a
// printed PDF. EtiquetasFolha expands products into blank and filled positions,
// ConteudoEtiquetaFolha picks bars, texts and prices from the sheet, the source and the options,
// and MontaRelatorioFolha lays the result out as a report. The helpers build labels and margins in
// memory from the built-in sheet table. The PDF tests then read text, word positions and bar codes
// back from the output, so they check what is really on the page.
const TFolhaEtiqueta &Folha(const char *chave)
{
    for (const TFolhaEtiqueta &f : FolhasEtiqueta(TTipoFolha::Produto))
        if (f.chave == QLatin1String(chave))
            return f;
    // An unknown key throws, which fails the test at once instead of letting it go on with some
    // other sheet.
    throw std::logic_error(chave);
}

// The model carries the sheet's built-in margins and sizes, not ones stored in the database, so
// the positions expected in the PDF tests stay fixed whatever another test saves.
TModeloEtiqueta Modelo(const TFolhaEtiqueta &f)
{
    TModeloEtiqueta m;
    m.modelo = f.modelo;
    m.tipo = QStringLiteral("E");
    m.margemSuperior = f.margemSuperior;
    m.margemEsquerda = f.margemEsquerda;
    m.tamanhoCodigo = f.tamanhoCodigo;
    m.tamanhoImpressao = f.tamanhoImpressao;
    m.tamanhoPrazo = f.tamanhoPrazo;
    m.tamanhoPreco = f.tamanhoPreco;
    m.cor = f.cor;
    return m;
}

TEtiquetaFolha Etiqueta(int id, const char *descricao, const char *codigo, double preco,
                        const char *referencia = "")
{
    TEtiquetaFolha e;
    e.identificador = id;
    e.descricao = QString::fromUtf8(descricao);
    e.codBarra = QString::fromLatin1(codigo);
    e.preco = preco;
    e.referencia = QString::fromLatin1(referencia);
    return e;
}

} // namespace

// Halves round to the even number, so 3.5 gives four copies and 2.5 gives two, while -2 gives
// none. The products come out by identifier, not in the order given or by description.
TEST(EtiquetasFolha, BlankPositionsThenEachProductsCopiesByCode)
{
    const std::vector<TProdutoFolha> produtos = {{Etiqueta(50, "B", "", 1), 3.5},
                                                 {Etiqueta(12, "A", "", 1), 2.5},
                                                 {Etiqueta(7, "C", "", 1), -2},
                                                 {Etiqueta(30, "D", "", 1), 1}};
    const std::vector<TEtiquetaFolha> e =
        EtiquetasFolha(produtos, 3, 2, 3); // 30-label sheet, row 2, column 3
    QList<int> ids;
    for (const TEtiquetaFolha &x : e)
        ids << x.identificador;
    // The five leading zeros are the blank positions, (2 - 1) * 3 + 3 - 1, which carry the default
    // identifier.
    EXPECT_EQ(ids, QList<int>({0, 0, 0, 0, 0, 12, 12, 30, 50, 50, 50, 50}));
    // 2 + 1 + 4 copies lack a bar code; the five blanks are not counted.
    EXPECT_EQ(EtiquetasSemCodigoBarras(e), 7);
    EXPECT_EQ(AvisoSemCodigoBarras(2),
              QStringLiteral("2 etiqueta(s) encontrada(s) sem o código de barras "
                             "cadastrado.\r\rVerifique antes de fazer a impressão."));
}

// The same options object runs through the whole test and is changed step by step, so the order of
// the blocks matters: each expectation depends on the options set above it.
TEST(ConteudoEtiquetaFolha, PerLabelRules)
{
    TOpcoesFolha o;
    struct Caso
    {
        const char *chave;
        TFonteFolha fonte;
        const char *codigo;
        TBarrasFolha barras;
        const char *texto; // the code text shown
    };
    // The symbology depends on the sheet, the source and the code's length. Six characters become
    // Code 128 on the 65-label sheet from stock, Code 39 on the 30-label sheet, and no bars from
    // an invoice. Where no bars are drawn, the product's identifier 77 is shown as text instead;
    // where they are, the text stays empty.
    const Caso casos[] = {
        {"SESSENTAECINCO", TFonteFolha::Estoque, "123456", TBarrasFolha::Code128, ""},
        {"SESSENTAECINCO", TFonteFolha::Nota, "123456", TBarrasFolha::Nenhuma, "77"},
        {"SESSENTAECINCO", TFonteFolha::Relacionar, "7891234567895", TBarrasFolha::Ean13, ""},
        {"SESSENTAECINCO", TFonteFolha::Nota, "7891234567895", TBarrasFolha::Ean13, ""},
        {"SESSENTAECINCO", TFonteFolha::Estoque, "78912345678951", TBarrasFolha::Nenhuma, "77"},
        {"SESSENTA", TFonteFolha::Estoque, "78912346", TBarrasFolha::Ean8, ""},
        {"TRINTA", TFonteFolha::Estoque, "123456", TBarrasFolha::Code39, ""},
        {"TRINTA", TFonteFolha::Estoque, "", TBarrasFolha::Nenhuma, "77"},
        {"OITENTA", TFonteFolha::Estoque, "7891234567895", TBarrasFolha::Nenhuma, "77"},
    };
    for (const Caso &c : casos) {
        const TConteudoEtiquetaFolha r =
            ConteudoEtiquetaFolha(Folha(c.chave), c.fonte, o, Etiqueta(77, "CAFE", c.codigo, 12.5));
        EXPECT_EQ(r.barras, c.barras) << c.chave << " " << c.codigo;
        EXPECT_EQ(r.codigo, QString::fromLatin1(c.texto)) << c.chave << " " << c.codigo;
    }
    // 18 characters: 0.9 of the size, 0.85 on the 20-label sheet
    EXPECT_DOUBLE_EQ(ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o,
                                           Etiqueta(1, "X", "123456789012345678", 1))
                         .escalaBarras,
                     0.9);
    EXPECT_DOUBLE_EQ(ConteudoEtiquetaFolha(Folha("VINTE"), TFonteFolha::Estoque, o,
                                           Etiqueta(1, "X", "123456789012345678", 1))
                         .escalaBarras,
                     0.85);
    // a description of 120 characters: 1-57 and 58-114 on the 10-label sheet, 1-28 on the 65-label one
    const QString longa = QString(60, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
    TEtiquetaFolha e = Etiqueta(1, "", "", 100);
    e.descricao = longa;
    // The change from a to b after 60 characters shows where the cut falls: the second line holds
    // three a's and 54 b's, and the last six b's are dropped.
    EXPECT_EQ(ConteudoEtiquetaFolha(Folha("DEZ_1"), TFonteFolha::Estoque, o, e).descricao,
              QStringList({longa.mid(0, 57), longa.mid(57, 57)}));
    EXPECT_EQ(ConteudoEtiquetaFolha(Folha("SESSENTAECINCO"), TFonteFolha::Estoque, o, e).descricao,
              QStringList({longa.left(28)}));
    // price and instalments
    o.prazo = true;
    o.juro = QStringLiteral("10");
    o.parcelas = QStringLiteral("3");
    o.textoAdicional = QStringLiteral("Trocas em 7 dias");
    TConteudoEtiquetaFolha r = ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o, e);
    EXPECT_EQ(r.preco, QStringLiteral("R$ 100,00"));
    EXPECT_EQ(r.prazo, QStringLiteral("A Prazo R$ 110,00 em 3X de R$ 36,67"));
    EXPECT_EQ(r.juros, QStringLiteral("Juros de 10% na compra a prazo"));
    EXPECT_FALSE(r.adicional); // on the 30-label sheet only without instalments
    // The 10-label sheet keeps the additional text beside the instalment lines, so the rule for
    // showing it belongs to the sheet.
    EXPECT_TRUE(ConteudoEtiquetaFolha(Folha("DEZ_1"), TFonteFolha::Estoque, o, e).adicional);
    EXPECT_EQ(ConteudoEtiquetaFolha(Folha("DEZ_2"), TFonteFolha::Estoque, o, e).preco,
              QStringLiteral("À Vista R$ 100,00"));
    // The source changes the wording too: the label from an invoice has a small v in the cash
    // price.
    EXPECT_EQ(ConteudoEtiquetaFolha(Folha("DEZ_2"), TFonteFolha::Nota, o, e).preco,
              QStringLiteral("À vista R$ 100,00"));
    o.parcelas = QStringLiteral("0"); // no count: no instalment lines
    r = ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o, e);
    EXPECT_TRUE(r.prazo.isEmpty());
    EXPECT_TRUE(r.adicional);
    // the reference in italics, or as bars at the left edge
    o = TOpcoesFolha();
    o.barras = false;
    o.referencia = true;
    r = ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o, Etiqueta(1, "X", "789", 1, "REF-1"));
    // With the product's bars off, the reference takes the place of both the code 789 and the
    // identifier.
    EXPECT_EQ(r.codigo, QStringLiteral("REF-1"));
    EXPECT_TRUE(r.codigoItalico);
    o.refBarras = true;
    // The reference prints as bars although the option for the product's own bars is still off.
    r = ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o, Etiqueta(1, "X", "789", 1, "12345"));
    EXPECT_EQ(r.barras, TBarrasFolha::Code39);
    EXPECT_TRUE(r.barrasNaMargem);
    // a blank position shows nothing
    EXPECT_TRUE(ConteudoEtiquetaFolha(Folha("TRINTA"), TFonteFolha::Estoque, o, TEtiquetaFolha()).branco);
}

namespace {

// Writes the page count through paginas without a check, so the pointer must be valid. The file is
// named after the sheet key, so a second call with the same key and folder replaces the first PDF.
QString Pdf(const char *chave, const std::vector<TEtiquetaFolha> &etiquetas, TFonteFolha fonte,
            const QString &pasta, int *paginas)
{
    const TFolhaEtiqueta &f = Folha(chave);
    platform::report::Report r;
    MontaRelatorioFolha(r, f, Modelo(f), fonte, TOpcoesFolha(), etiquetas);
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value. The page count is read only after prepare.
    EXPECT_TRUE(r.prepare());
    *paginas = r.prepared().pageCount();
    const QString pdf = QDir(pasta).filePath(QLatin1String(chave) + QStringLiteral(".pdf"));
    EXPECT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
    return pdf;
}

} // namespace

TEST(FolhaPdf, ThirtyLabelSheetFromPositionFour)
{
    danfe::GaranteAplicacao();
    QTemporaryDir pasta;
    // Default labels act as the empty slots. Three of them fill row 1 of this three-column sheet,
    // so the two products land in columns 1 and 2 of row 2.
    std::vector<TEtiquetaFolha> e(3); // position 4: three empty slots
    e.push_back(Etiqueta(11, "CAFE 500G", "CAFE123", 12.5));
    e.push_back(Etiqueta(12, "ACUCAR 1KG", "", 4.99));
    int paginas = 0;
    const QString pdf = Pdf("TRINTA", e, TFonteFolha::Estoque, pasta.path(), &paginas);
    EXPECT_EQ(paginas, 1);
    const QString texto = danfe::Compacta(danfe::TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAFE 500G"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 12,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 4,99"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12"))); // the code text of the product without a bar code
    // the first label sits in row 2, column 1: below the row of three empty slots
    const std::vector<danfe::PalavraPdf> palavras = danfe::PalavrasPdf(pdf, 1);
    // -1 marks a word not found yet, and a word that never turns up then fails the position checks
    // below.
    double topoCafe = -1, topoAcucar = -1, esquerdaAcucar = -1;
    for (const auto &p : palavras) {
        // Only the first CAFE counts, so a later occurrence cannot move the measured position.
        if (p.texto == QLatin1String("CAFE") && topoCafe < 0)
            topoCafe = p.caixa.top();
        if (p.texto == QLatin1String("ACUCAR")) {
            topoAcucar = p.caixa.top();
            esquerdaAcucar = p.caixa.left();
        }
    }
    // PDF positions are in points, 72 to the inch. With a top margin of 13 mm and rows of 25.4 mm,
    // row 2 runs from 38.4 to 63.8 mm, about 109 to 181 points.
    const double mm = 72 / 25.4;
    EXPECT_GT(topoCafe, (13 + 25.4) * mm); // below the first row
    EXPECT_LT(topoCafe, (13 + 2 * 25.4) * mm);
    EXPECT_NEAR(topoAcucar, topoCafe, 2); // the next label: same row, second column
    // Column 2 starts after the left margin, one label width and one gap: 5 + 67 + 3 = 75 mm.
    EXPECT_GT(esquerdaAcucar, (5 + 67 + 3) * mm);
    // The image goes to the shared image folder, not the temporary one, which is deleted when the
    // test ends.
    const QString png = QDir(danfe::PastaImagens()).filePath(QStringLiteral("etiquetas_TRINTA.png"));
    ASSERT_TRUE(danfe::PaginaPng(pdf, 1, png));
    EXPECT_TRUE(danfe::CodigosLidos(png).contains(QStringLiteral("CODE-39:CAFE123")))
        << danfe::CodigosLidos(png).join(u' ').toStdString();
}

TEST(FolhaPdf, SixtyFiveLabelSheetCodesByLength)
{
    danfe::GaranteAplicacao();
    QTemporaryDir pasta;
    const std::vector<TEtiquetaFolha> e = {Etiqueta(21, "CANETA", "123456", 2.5),
                                           Etiqueta(22, "LAPIS", "7891234567895", 1.25)};
    int paginas = 0;
    const QString pdf = Pdf("SESSENTAECINCO", e, TFonteFolha::Estoque, pasta.path(), &paginas);
    const QString png = QDir(danfe::PastaImagens()).filePath(QStringLiteral("etiquetas_SESSENTAECINCO.png"));
    ASSERT_TRUE(danfe::PaginaPng(pdf, 1, png, 600));
    const QStringList lidos = danfe::CodigosLidos(png);
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:123456"))) << lidos.join(u' ').toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("EAN-13:7891234567895"))) << lidos.join(u' ').toStdString();
    // from a purchase invoice the six characters print as the product code
    const QString nota = Pdf("SESSENTAECINCO", {e[0]}, TFonteFolha::Nota, pasta.path(), &paginas);
    EXPECT_TRUE(danfe::Compacta(danfe::TextoPdf(nota)).contains(QStringLiteral("21")));
    const QString pngNota = QDir(pasta.path()).filePath(QStringLiteral("nota.png"));
    ASSERT_TRUE(danfe::PaginaPng(nota, 1, pngNota, 600));
    // No symbol at all may be found, since the only label on the page has a six-character code and
    // comes from an invoice.
    EXPECT_TRUE(danfe::CodigosLidos(pngNota).isEmpty());
}

TEST(FolhaPdf, TheHundredAndTwentySixLabelSheetKeepsItsEighteenRows)
{
    danfe::GaranteAplicacao();
    QTemporaryDir pasta;
    std::vector<TEtiquetaFolha> e;
    // Identifiers start at 1, as 0 is what a blank position carries. With 7 * 18 = 126 places, the
    // last label opens the second page.
    for (int i = 1; i <= 127; ++i)
        e.push_back(Etiqueta(i, "ITEM", "", 1));
    int paginas = 0;
    Pdf("CENTOEVINTESEIS", e, TFonteFolha::Estoque, pasta.path(), &paginas);
    EXPECT_EQ(paginas, 2); // 126 on the first sheet
}

// The field name selects the formatting. A number given as text with a decimal point also gets the
// comma, null and zero both give a bare 0 without decimals, and a description passes through
// unchanged, brackets included.
TEST(TextoPersonalizado, PricesAndQuantitiesWithTwoDecimals)
{
    EXPECT_EQ(TextoPersonalizado(QStringLiteral("PRC_VENDA"), 12.5), QStringLiteral("12,50"));
    EXPECT_EQ(TextoPersonalizado(QStringLiteral("QTD_ATUAL"), QStringLiteral("3.25")),
              QStringLiteral("3,25"));
    EXPECT_EQ(TextoPersonalizado(QStringLiteral("PRC_PROMOCIONAL"), QVariant()), QStringLiteral("0"));
    EXPECT_EQ(TextoPersonalizado(QStringLiteral("PRC_ATACADO"), 0), QStringLiteral("0"));
    EXPECT_EQ(TextoPersonalizado(QStringLiteral("DESCRICAO"), QStringLiteral("CAFE [X]")),
              QStringLiteral("CAFE [X]"));
}
