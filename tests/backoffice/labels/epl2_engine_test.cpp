// The EPL2 engine and the Argox OS 214 table: the value terms, the quoted fields, the twelve layouts
// against golden files typed by hand from the layout tables, and the checks made before writing.
#include "backoffice/labels/epl2/epl2_engine.h"

#include <gtest/gtest.h>

#include "epl2_checker.h"
#include "epl2_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using platform::Currency;

namespace {

// Prices are given as text with a decimal comma, such as "1234,5", so the cases read like the
// values on the labels.
Currency C(const char *t)
{
    return test::Moeda(t);
}

// Returned by value, so a test can change the counts in its own vector without affecting another
// test. Run whole, it is expected to give 9 labels.
std::vector<TProdutoEtiqueta> Fixture()
{
    return test::FixtureEtiquetas();
}

// LacoDeRegistros keeps references to layouts inside this table across several calls, so the table
// must outlive the call that returns it.
const TTabelaModelo &Argox()
{
    return test::Tabela(QStringLiteral("Argox Modelo OS 214"));
}

// The name is relative to the folder of this printer and includes its own subfolder, as in
// "manual/estoque/1x3.txt".
QByteArray Golden(const QString &nome)
{
    return test::ArquivoGolden(QStringLiteral("argox_os214/") + nome);
}

// Each call gives a separate copy. Tests change one or two options on it and leave the rest at the
// defaults that the golden files were typed for.
TOpcoesImpressao Padrao()
{
    return test::OpcoesPadrao();
}

// Code lines per label in each layout (the checker's label count).
int LinhasCodigo(const QString &layout)
{
    // The whole chain of || is the condition of the ?:. Layout 1x2, for instance, prints the code
    // twice per label, as "7" and again as "7 - 7891000100103", so nine labels give 18 code lines.
    // A new layout that repeats the code must be added here, or its label count comes out doubled.
    return layout == "1x2" || layout == "1x2_2" || layout == "1x3a" || layout == "1x3b" ? 2 : 1;
}

// A second check beside the golden comparison: it tests grammar, form structure and label count
// without knowing the expected bytes. It uses EXPECT, so a failing layout does not stop the loop
// that calls it.
void ConfereComChecker(const QByteArray &bytes, const QString &layout, int esperadas,
                       const QStringList &codigos)
{
    const test::TResultadoEpl2 r = test::ConfereEpl2(bytes, codigos, LinhasCodigo(layout));
    EXPECT_TRUE(r.erros.isEmpty()) << layout.toStdString() << ": " << r.erros.join("; ").toStdString();
    EXPECT_EQ(r.etiquetas, esperadas) << layout.toStdString();
}

// The checker counts a text line as a code line when its data matches one of these, so the list
// has to follow the product codes of the fixture.
const QStringList kCodigos = test::kCodigosFixture;

} // namespace

// Covers how price, interest and number of instalments become the three printed texts: rounding to
// two decimals with halves going up, a dot between thousands and a comma before the cents.
TEST(ValoresEtiqueta, TextosDePrecoEParcelamento)
{
    struct Caso
    {
        // The first three fields are the typed inputs and the last three the expected texts: cash
        // price, total with interest and one instalment.
        const char *preco;
        const char *juro;
        const char *parcelas;
        const char *textoPreco;
        const char *aPrazo;
        const char *parcela;
    };
    // First row: 1234,5 plus 10% is 1357,95, and a third of that is 452,65. In the fifth, 12,50
    // plus 2,5% is 12,8125, printed as 12,81, and a third gives 4,27. The price 2,675 guards the
    // rounding: a binary double holds it slightly low and would give 2,67.
    const Caso casos[] = {
        {"1234,5", "10", "3", "1.234,50", "1.357,95", "452,65"},
        {"2,675", "0", "1", "2,68", "2,68", "2,68"},
        {"0,125", "0", "1", "0,13", "0,13", "0,13"},
        {"30", "10", "3", "30,00", "33,00", "11,00"},
        {"12,50", "2,5", "3", "12,50", "12,81", "4,27"},
        {"1234567,891", "0", "1", "1.234.567,89", "1.234.567,89", "1.234.567,89"},
        {"0", "10", "03", "0,00", "0,00", "0,00"},
    };
    for (const Caso &c : casos) {
        // The initialiser is positional: identifier, reference, description, bar code, sale price,
        // promotional price, number of labels. Reordering the members would silently shift the
        // texts in the cases of this file.
        TProdutoEtiqueta p{"1", "", "", "", C(c.preco), Currency(), 1};
        TOpcoesImpressao o;
        o.juro = c.juro;
        o.parcelas = c.parcelas;
        const TValoresEtiqueta v(p, o, TFonteProdutos::Estoque);
        EXPECT_EQ(v.textoPreco(), QString::fromUtf8(c.textoPreco)) << c.preco;
        EXPECT_EQ(v.textoAPrazo(), QString::fromUtf8(c.aPrazo)) << c.preco;
        EXPECT_EQ(v.textoParcela(), QString::fromUtf8(c.parcela)) << c.preco;
    }
    // The sign stays outside the thousands grouping. A negative amount that rounds to zero loses
    // its sign, and 999.995 carries into a new thousand, so the separator has to be placed after
    // rounding.
    EXPECT_EQ(TextoPrecoEtiqueta(-1234.5L), "-1.234,50");
    EXPECT_EQ(TextoPrecoEtiqueta(-0.001L), "0,00");
    EXPECT_EQ(TextoPrecoEtiqueta(999.995L), "1.000,00");
}

// Follows one product while options are switched on one after another, so the order of the steps
// matters: each group of expectations relies on the options and the reference set above it.
TEST(ValoresEtiqueta, CodigoBarrasDescricaoEPrecoPorFonte)
{
    TProdutoEtiqueta p{"7", "", QString::fromUtf8("Ação *Promo*"), "123", C("10"), C("8"), 1};
    TOpcoesImpressao o;
    o.referencia = true;
    // With the reference option on and no reference in the product, codigo() stays empty while
    // codigoRef() falls back to the identifier "7".
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).codigo(), "");
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).codigoRef(), "7");
    p.referencia = "R1";
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).codigoRef(), "R1");
    // Now the reference moves to the bars, so the text goes back to the identifier even though the
    // product has a reference.
    o.refBarras = true;
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).codigoRef(), "7");
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).barras(), "R1");
    // Accents are dropped and each asterisk becomes a space, which explains the double space: one
    // is the original and the other replaces the asterisk. The trailing space comes from the last
    // one.
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).descricao(), "Acao  Promo ");
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Estoque).descricaoMaiuscula(), "ACAO  PROMO ");
    // The sale price is 10 and the promotional price 8. The option takes effect for the related
    // products, while the purchase invoice keeps the sale price.
    o.promocional = true;
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::Relacionar).textoPreco(), "8,00");
    EXPECT_EQ(TValoresEtiqueta(p, o, TFonteProdutos::NotaCompra).textoPreco(), "10,00");
}

// The number of instalments is used in two ways: printed as typed, "03X", and read as 3 for the
// division, where 1357,95 / 3 gives 452,65.
TEST(ValoresEtiqueta, ParcelasDigitadasComZeroAEsquerda)
{
    TOpcoesImpressao o = Padrao();
    o.prazo = true;
    o.parcelas = "03";
    o.juro = "10";
    const std::vector<TProdutoEtiqueta> um = {{"1", "", "X", "", C("1234,5"), Currency(), 1}};
    const QByteArray f = GeraArquivoEtiquetas(*Argox().layout("1x2"), o, TFonteProdutos::Estoque, um);
    EXPECT_TRUE(f.contains("A010,275,0,2,1,1,N,\"03X de R$ 452,65\"\r\n")) << f.toStdString();
    EXPECT_TRUE(f.contains("A010,255,0,2,1,1,N,\"A Prazo R$ 1.357,95\"\r\n"));
}

// Inside a quoted field a quote gets a backslash before it and a backslash is doubled; other
// punctuation passes unchanged. Without this, the quote in Tenis 10" Azul would end the field
// early.
TEST(CampoEpl2, AspasEBarrasEscapadas)
{
    EXPECT_EQ(EscapaCampoEpl2(QString::fromUtf8("Tenis 10\" Azul")), QString::fromUtf8("Tenis 10\\\" Azul"));
    EXPECT_EQ(EscapaCampoEpl2("a\\b"), "a\\\\b");
    EXPECT_EQ(EscapaCampoEpl2("R$ 1,00 %^&"), "R$ 1,00 %^&");
    const std::vector<TProdutoEtiqueta> um = {
        {"1", "", QString::fromUtf8("Tênis 10\" Azul"), "", C("1"), Currency(), 1}};
    const QByteArray f =
        GeraArquivoEtiquetas(*Argox().layout("33x25"), Padrao(), TFonteProdutos::Estoque, um);
    EXPECT_TRUE(f.contains("A000,045,0,2,1,1,N,\"Tenis 10\\\" Azul\"\r\n")) << f.toStdString();
    // The checker decodes the escapes with its own code, so this shows that the escaped field can
    // be read back as well as that the bytes match.
    EXPECT_TRUE(test::ConfereEpl2(f, {"1"}, 1).erros.isEmpty());
    // a character Windows-1252 lacks becomes "?"
    const std::vector<TProdutoEtiqueta> outro = {
        {"1", "", QString::fromUtf8("Copo ☕ €"), "", C("1"), Currency(), 1}};
    const QByteArray g =
        GeraArquivoEtiquetas(*Argox().layout("33x25"), Padrao(), TFonteProdutos::Estoque, outro);
    // The cup has no Windows-1252 code and becomes one "?", while the euro sign does have one, the
    // byte 80 hex. The file therefore holds single bytes, not UTF-8.
    EXPECT_TRUE(g.contains("\"Copo ? \x80\"")) << g.toStdString();
}

TEST(TabelaArgox, DozeLayoutsComSuasLegendas)
{
    const TTabelaModelo &t = Argox();
    EXPECT_EQ(t.modelo, "Argox Modelo OS 214");
    const char *ids[] = {"1x1", "1x1a",  "1x2",  "1x2_2", "1x2a", "1x2ad",
                         "1x3", "33x25", "1x3a", "1x3b",  "1x3c", "1x3d"};
    // ASSERT rather than EXPECT, because the lines below dereference the lookups. With equal
    // counts and each listed id found, a layout added to the table fails here until it is listed.
    ASSERT_EQ(t.layouts.size(), std::size(ids));
    for (const char *id : ids)
        ASSERT_NE(t.layout(id), nullptr) << id;
    EXPECT_EQ(t.layout("1x1")->legenda, QString::fromUtf8("1 coluna (gôndola) 110 x 30 mm"));
    // The lookup by caption needs the full text with its accents; the id found shows which layout
    // the caption leads to.
    EXPECT_EQ(t.layoutPorLegenda(QString::fromUtf8("3 colunas 35 x 60 mm (destacável)"))->id, "1x3b");
    EXPECT_EQ(t.layout("33x25")->arquivo, "33x25.txt");
}

// The twelve layouts with the form's options after a layout click, over the fixture, in the three sources,
// against files typed by hand from the layout tables (manual/estoque). With these options the related
// products and the purchase invoice write the same lines as the stock list except in 1x3 (font 1 in columns
// 2 and 3, 25 characters of description, the price at y 075), typed apart in manual/relacionar_e_nota.
TEST(ArquivoArgox, DozeLayoutsNasTresFontes)
{
    // Three sources times twelve layouts make 36 files, and the source number in the failure
    // message tells apart runs that share a golden file.
    for (const TFonteProdutos fonte :
         {TFonteProdutos::Estoque, TFonteProdutos::Relacionar, TFonteProdutos::NotaCompra})
        for (const TLayoutEtiqueta &l : Argox().layouts) {
            const QByteArray f = GeraArquivoEtiquetas(l, Padrao(), fonte, Fixture());
            // The && is evaluated before the ?:, so the separate file is chosen just for 1x3
            // outside the stock list.
            const QString nome = fonte != TFonteProdutos::Estoque && l.id == "1x3"
                                     ? QStringLiteral("manual/relacionar_e_nota/1x3.txt")
                                     : QStringLiteral("manual/estoque/%1.txt").arg(l.id);
            EXPECT_EQ(f, Golden(nome)) << nome.toStdString() << " fonte " << int(fonte);
            ConfereComChecker(f, l.id, 9, kCodigos);
        }
}

// The options one at a time (instalments, gift, larger description, reference, reference as bars, margin,
// top offset, promotional price) against files typed by hand from the layout tables (manual/<variant>).
TEST(ArquivoArgox, Variantes)
{
    struct Caso
    {
        // Either a folder, completed with the layout name, or a path that contains a slash and
        // names the file itself.
        const char *golden;
        const char *layout;
        TFonteProdutos fonte;
        std::function<void(TOpcoesImpressao &)> ajusta;
    };
    // Shared by the instalment cases and, through a call, by the gift cases, so both use 3
    // instalments at 10%.
    const auto parcelado = [](TOpcoesImpressao &o) {
        o.prazo = true;
        o.parcelas = "3";
        o.juro = "10";
    };
    std::vector<Caso> casos;
    for (const char *l : {"1x1", "1x2", "1x2_2", "1x2ad", "1x3a", "1x3b", "1x3c"})
        casos.push_back({"parcelamento", l, TFonteProdutos::Estoque, parcelado});
    // the purchase invoice writes the stock lines here (the sale price, no promotion asked)
    casos.push_back({"parcelamento/1x3c", "1x3c", TFonteProdutos::NotaCompra, parcelado});
    // The stored lambda holds a reference to parcelado, so it has to run while this test is still
    // in scope, as it does in the loop at the end. The layout names are string literals, so the
    // pointers kept in the cases stay valid after the for loops.
    for (const char *l : {"1x2", "1x2_2"})
        casos.push_back({"presente", l, TFonteProdutos::Estoque, [&](TOpcoesImpressao &o) {
                             parcelado(o);
                             o.presente = true;
                         }});
    casos.push_back({"descricao_maior", "1x1", TFonteProdutos::Estoque,
                     [](TOpcoesImpressao &o) { o.descricaoMaior = true; }});
    for (const char *l : {"1x1", "33x25"}) {
        // Both options are needed: referencia puts the reference in use and refBarras sends it to
        // the bars. The case after this one sets the first alone, and the reference is printed as
        // text.
        casos.push_back({"referencia_barras", l, TFonteProdutos::Estoque, [](TOpcoesImpressao &o) {
                             o.referencia = true;
                             o.refBarras = true;
                         }});
        casos.push_back(
            {"referencia", l, TFonteProdutos::Estoque, [](TOpcoesImpressao &o) { o.referencia = true; }});
    }
    casos.push_back(
        {"referencia", "1x3", TFonteProdutos::Estoque, [](TOpcoesImpressao &o) { o.referencia = true; }});
    for (const char *l : {"1x3", "1x1"})
        casos.push_back({"margem7", l, TFonteProdutos::Estoque, [](TOpcoesImpressao &o) { o.margem = "7"; }});
    casos.push_back(
        {"recuo5", "1x3b", TFonteProdutos::Estoque, [](TOpcoesImpressao &o) { o.recuoSuperior = "5"; }});
    casos.push_back(
        {"promocional", "1x3", TFonteProdutos::Estoque, [](TOpcoesImpressao &o) { o.promocional = true; }});
    // The promotional option is on, yet the golden file is the one used without it: the purchase
    // invoice ignores the promotional price.
    casos.push_back({"relacionar_e_nota/1x3", "1x3", TFonteProdutos::NotaCompra,
                     [](TOpcoesImpressao &o) { o.promocional = true; }});
    for (const Caso &c : casos) {
        // Starts from fresh defaults in each case, so the options of one case cannot leak into the
        // next.
        TOpcoesImpressao o = Padrao();
        c.ajusta(o);
        // "presente" with layout 1x2 becomes "presente/1x2.txt", while "parcelamento/1x3c" already
        // has a slash and just gains ".txt".
        const QString golden =
            QString::fromLatin1(c.golden).contains(u'/')
                ? QStringLiteral("%1.txt").arg(QLatin1String(c.golden))
                : QStringLiteral("%1/%2.txt").arg(QLatin1String(c.golden), QLatin1String(c.layout));
        const QByteArray f = GeraArquivoEtiquetas(*Argox().layout(c.layout), o, c.fonte, Fixture());
        EXPECT_EQ(f, Golden(QStringLiteral("manual/") + golden)) << golden.toStdString();
        // with the reference in use the code lines show references
        ConfereComChecker(f, c.layout, 9,
                          o.referencia && !o.refBarras ? QStringList{"CAM-42", "CAN01", "TEN-77", "104", ""}
                                                       : kCodigos);
    }
}

// Files typed by hand from the layout tables, one product "7", "Caneta Azul", "7891000100103".
TEST(ArquivoArgox, ArquivosDigitadosAMao)
{
    struct Caso
    {
        const char *golden;
        const char *layout;
        // Serves both as the count given to the product and as the number of labels the checker
        // must find.
        int quantidade;
        const char *preco;
        bool prazo;
    };
    const Caso casos[] = {
        {"manual/1x1_2.txt", "1x1", 2, "2,50", false},
        {"manual/1x2ad_4.txt", "1x2ad", 4, "2,50", false},
        {"manual/1x3_4.txt", "1x3", 4, "2,50", false},
        {"manual/1x2_parcelado.txt", "1x2", 1, "30", true},
    };
    for (const Caso &c : casos) {
        const std::vector<TProdutoEtiqueta> um = {
            {"7", "", "Caneta Azul", "7891000100103", C(c.preco), Currency(), c.quantidade}};
        TOpcoesImpressao o = Padrao();
        // The instalment values are set in all the cases, but the first three leave prazo off and
        // must print nothing of them. In the last, 30 plus 10% gives 33,00, or three times 11,00.
        o.prazo = c.prazo;
        o.parcelas = "3";
        o.juro = "10";
        const QByteArray f = GeraArquivoEtiquetas(*Argox().layout(c.layout), o, TFonteProdutos::Estoque, um);
        EXPECT_EQ(f, Golden(c.golden)) << c.golden;
        ConfereComChecker(f, c.layout, c.quantidade, {"7"});
    }
}

// The lines as typed, each ended by CR LF.
static QByteArray Linhas(std::initializer_list<const char *> linhas)
{
    QByteArray b;
    for (const char *l : linhas)
        b += QByteArray(l) + "\r\n";
    return b;
}

// Small runs whose whole files were typed by hand from the layout tables: cuts of descriptions and bar
// codes, the cash price without "R$", two products on one form, a product with no label after another.
TEST(ArquivoArgox, CasosDasTabelasDigitadosAMao)
{
    // The base product: most of those below are copies of it with one field changed, so a
    // difference in the expected lines comes from that field.
    const TProdutoEtiqueta caneta = {"7", "", "Caneta Azul", "7891000100103", C("2,50"), Currency(), 1};
    struct Caso
    {
        const char *nome;
        const char *layout;
        std::vector<TProdutoEtiqueta> produtos;
        std::function<void(TOpcoesImpressao &)> ajusta;
        QByteArray esperado;
    };
    // It has no bar code, so the expected lines hold no "B" line for it, and the "8 - " line ends
    // after the dash.
    TProdutoEtiqueta lapis = {"8", "", QString::fromUtf8("Lápis Preto"), "", C("1"), Currency(), 1};
    TProdutoEtiqueta codigo14 = caneta;
    // One digit longer than the code of caneta and equal to it in the first 13, so a cut to 13
    // gives exactly the bar code of the base product.
    codigo14.codBarra = "78910001001031";
    TProdutoEtiqueta longa = caneta;
    // Each block is ten characters long and carries its number, so a cut can be read from the
    // text: lines of 30 end after blocks 3 and 6, and a cut at 25 falls inside block 3.
    longa.descricao = "Bloco1----Bloco2----Bloco3----Bloco4----Bloco5----Bloco6----Bloco7----";
    TProdutoEtiqueta trinta = caneta;
    trinta.descricao = "Bloco1----Bloco2----Bloco3----";
    TProdutoEtiqueta vinte = caneta;
    vinte.descricao = "Bloco1----Bloco2----";
    TProdutoEtiqueta semEtiqueta = lapis;
    // A product with no labels must take no position on the form and start no form of its own.
    semEtiqueta.quantidade = 0;
    TProdutoEtiqueta trintaReais = caneta;
    trintaReais.prcVenda = C("30");
    TProdutoEtiqueta referencia = caneta;
    // The reference has 17 characters; cut to 13 for the bars it is "REF-000000000", and printed
    // as text it stays whole.
    referencia.referencia = "REF-0000000000099";
    const auto nada = [](TOpcoesImpressao &) {};
    // Each expected value is the complete file, so an extra or missing line fails too. Most end
    // with an "N" after "P1,1", but 1x2ad does not. In 1x2 the second product repeats the lines of
    // the first with x raised by 320, from 010 to 330.
    const std::vector<Caso> casos = {
        {"1x1a, one label: row 1 only",
         "1x1a",
         {caneta},
         nada,
         Linhas({"N", "Q1,1", "q1", "R0,0", R"(A525,010,0,1,1,1,N,"7")",
                 R"(A525,025,0,1,1,1,N,"Caneta Azul")", R"(A525,040,0,1,1,1,N,"")",
                 R"(A525,055,0,2,1,1,N,"R$ 2,50")", R"(B335,010,0,1,2,3,40,N,"7891000100103")", "P1,1",
                 "N"})},
        {"1x2, two products with one label each: one form",
         "1x2",
         {caneta, lapis},
         nada,
         Linhas({"N",
                 "Q1,100",
                 "q1",
                 "R0,0",
                 R"(A010,060,0,1,1,1,N,"7")",
                 R"(A010,075,0,1,1,1,N,"Caneta Azul")",
                 R"(A010,090,0,1,1,1,N,"")",
                 R"(B010,130,0,1,2,3,80,B,"7891000100103")",
                 R"(A010,105,0,2,1,1,N,"R$ 2,50")",
                 R"(A010,345,0,1,1,1,N,"7 - 7891000100103")",
                 R"(A010,360,0,1,1,1,N,"Caneta Azul")",
                 R"(A010,375,0,1,1,1,N,"")",
                 R"(A010,410,0,2,1,1,N,"R$ 2,50")",
                 R"(A330,060,0,1,1,1,N,"8")",
                 R"(A330,075,0,1,1,1,N,"Lapis Preto")",
                 R"(A330,090,0,1,1,1,N,"")",
                 R"(A330,105,0,2,1,1,N,"R$ 1,00")",
                 R"(A330,345,0,1,1,1,N,"8 - ")",
                 R"(A330,360,0,1,1,1,N,"Lapis Preto")",
                 R"(A330,375,0,1,1,1,N,"")",
                 R"(A330,410,0,2,1,1,N,"R$ 1,00")",
                 "P1,1",
                 "N"})},
        {"1x2ad, 14-character bar code cut to 13",
         "1x2ad",
         {codigo14},
         nada,
         Linhas({"N", "Q1,10", "q1", "R0,0", R"(A000,025,0,2,1,1,N,"7")",
                 R"(A000,045,0,2,1,1,N,"Caneta Azul")", R"(A000,065,0,2,1,1,N,"R$ 2,50")",
                 R"(B000,085,0,1,2,3,50,N,"7891000100103")", "P1,1"})},
        {"1x2a, 14-character bar code whole",
         "1x2a",
         {codigo14},
         nada,
         Linhas({"N", "Q1,1", "q1", "R0,0", R"(A195,010,0,1,1,1,N,"7")",
                 R"(A195,025,0,1,1,1,N,"Caneta Azul")", R"(A195,040,0,1,1,1,N,"")",
                 R"(A195,055,0,2,1,1,N,"R$ 2,50")", R"(B015,010,0,1,2,3,40,N,"78910001001031")", "P1,1",
                 "N"})},
        {"1x2, 70 characters: 1 to 30 and 31 to 60, the rest not printed",
         "1x2",
         {longa},
         nada,
         Linhas({"N", "Q1,100", "q1", "R0,0", R"(A010,060,0,1,1,1,N,"7")",
                 R"(A010,075,0,1,1,1,N,"Bloco1----Bloco2----Bloco3----")",
                 R"(A010,090,0,1,1,1,N,"Bloco4----Bloco5----Bloco6----")",
                 R"(B010,130,0,1,2,3,80,B,"7891000100103")", R"(A010,105,0,2,1,1,N,"R$ 2,50")",
                 R"(A010,345,0,1,1,1,N,"7 - 7891000100103")",
                 R"(A010,360,0,1,1,1,N,"Bloco1----Bloco2----Bloco3----")",
                 R"(A010,375,0,1,1,1,N,"Bloco4----Bloco5----Bloco6----")", R"(A010,410,0,2,1,1,N,"R$ 2,50")",
                 "P1,1", "N"})},
        {"1x1, instalments without the price option: the price without its R$ line",
         "1x1",
         {trintaReais},
         [](TOpcoesImpressao &o) {
             // With prazo on, the cash price is still printed although preco is off, but as the
             // bare "  30,00" with its leading spaces. The interest is echoed as typed, in "Juros
             // de 10%".
             o.preco = false;
             o.prazo = true;
             o.parcelas = "3";
             o.juro = "10";
         },
         Linhas({"N", "Q1,100", "q1", "R0,0", R"(A010,010,0,4,1,1,N,"7 - Caneta Azul")",
                 R"(B010,045,0,1,2,3,60,B,"7891000100103")", R"(A380,070,0,5,1,1,N,"  30,00")",
                 R"(A010,155,0,3,1,1,N,"A Prazo R$ 33,00")",
                 R"(A010,180,0,3,1,1,N,"Juros de 10% na compra a prazo")", "P1,1", "N"})},
        {"1x3c, 30 characters: 1 to 25 and 26 to 30",
         "1x3c",
         {trinta},
         nada,
         Linhas({"N", "Q1,30", "q1", "R0,0", R"(A015,85,0,1,1,1,N,"7")",
                 R"(A015,100,0,1,1,1,N,"Bloco1----Bloco2----Bloco")", R"(A015,115,0,1,1,1,N,"3----")",
                 R"(B015,150,0,1,2,3,100,N,"7891000100103")", R"(A060,310,0,2,1,2,N,"R$ 2,50")", "P1,1",
                 "N"})},
        {"1x3c, 20 characters: the second line empty",
         "1x3c",
         {vinte},
         nada,
         Linhas({"N", "Q1,30", "q1", "R0,0", R"(A015,85,0,1,1,1,N,"7")",
                 R"(A015,100,0,1,1,1,N,"Bloco1----Bloco2----")", R"(A015,115,0,1,1,1,N,"")",
                 R"(B015,150,0,1,2,3,100,N,"7891000100103")", R"(A060,310,0,2,1,2,N,"R$ 2,50")", "P1,1",
                 "N"})},
        {"1x3, counts 1 and 0: one form with one label",
         "1x3",
         {caneta, semEtiqueta},
         nada,
         Linhas({"N", "Q1,90", "q1", "R0,0", R"(A000,020,0,2,1,1,N,"7")",
                 R"(A000,045,0,2,1,1,N,"Caneta Azul")", R"(A000,075,0,2,1,1,N,"R$ 2,50")",
                 R"(B000,95,0,1,2,3,50,N,"7891000100103")", "P1,1", "N"})},
        {"33x25, reference as bars: the identifier shown, 13 characters of the reference",
         "33x25",
         {referencia},
         [](TOpcoesImpressao &o) {
             o.referencia = true;
             o.refBarras = true;
         },
         Linhas({"N", "Q1,90", "q1", "R0,0", R"(A000,020,0,2,1,1,N,"7")",
                 R"(A000,045,0,2,1,1,N,"Caneta Azul")", R"(A000,070,0,2,1,1,N,"R$ 2,50")",
                 R"(B000,95,0,1,2,3,50,N,"REF-000000000")", "P1,1", "N"})},
        {"33x25, reference as text: the whole reference, the bar code of the product",
         "33x25",
         {referencia},
         [](TOpcoesImpressao &o) { o.referencia = true; },
         Linhas({"N", "Q1,90", "q1", "R0,0", R"(A000,020,0,2,1,1,N,"REF-0000000000099")",
                 R"(A000,045,0,2,1,1,N,"Caneta Azul")", R"(A000,070,0,2,1,1,N,"R$ 2,50")",
                 R"(B000,95,0,1,2,3,50,N,"7891000100103")", "P1,1", "N"})},
    };
    for (const Caso &c : casos) {
        TOpcoesImpressao o = Padrao();
        c.ajusta(o);
        // The case name is printed on failure, since several cases share a layout.
        EXPECT_EQ(GeraArquivoEtiquetas(*Argox().layout(c.layout), o, TFonteProdutos::Estoque, c.produtos),
                  c.esperado)
            << c.nome;
    }
}

// Covers the loop over the products: where it starts, how labels fill the positions of a form
// across products, and when the progress callback runs.
TEST(ArquivoArgox, LacoDeRegistros)
{
    const TLayoutEtiqueta &x1 = *Argox().layout("1x1");
    const TLayoutEtiqueta &x3 = *Argox().layout("1x3");
    // an empty source: 1x1 keeps its four header lines, the per-form layouts write nothing
    EXPECT_EQ(GeraArquivoEtiquetas(x1, Padrao(), TFonteProdutos::Estoque, {}),
              QByteArray("N\r\nQ1,100\r\nq1\r\nR0,0\r\n"));
    EXPECT_EQ(GeraArquivoEtiquetas(x3, Padrao(), TFonteProdutos::Estoque, {}), QByteArray());
    // the run starts at the browse's current record: the first two products are not printed
    const QByteArray f = GeraArquivoEtiquetas(x3, Padrao(), TFonteProdutos::Estoque, Fixture(), 2);
    // The quotes are part of the search, so a longer number that contains 101 does not match.
    EXPECT_FALSE(f.contains("\"101\""));
    // The first two products account for 3 of the 9 labels, which leaves 6. Layout 1x3 prints the
    // code once per label, hence the 1.
    EXPECT_EQ(test::ConfereEpl2(f, kCodigos, 1).etiquetas, 6);
    // counts 2 and 1 in 1x3: one form, the second product at position 3
    std::vector<TProdutoEtiqueta> dois = {Fixture()[0], Fixture()[3]};
    // Two labels of the first product and one of the second fill the three positions of a form, so
    // the x 570 below shows that the second product carries on where the first stopped instead of
    // opening a new form.
    dois[0].quantidade = 2;
    const QByteArray g = GeraArquivoEtiquetas(x3, Padrao(), TFonteProdutos::Estoque, dois);
    EXPECT_EQ(test::ConfereEpl2(g, kCodigos, 1).formularios, 1);
    EXPECT_TRUE(g.contains("A570,020,0,2,1,1,N,\"104\""));
    // negative counts give no label; the gauge counts the products printed
    std::vector<TProdutoEtiqueta> negativos = Fixture();
    negativos[0].quantidade = -1;
    int concluidos = 0;
    // The 0 starts at the first product, and the callback is the last argument. The product with
    // the negative count must not reach it.
    GeraArquivoEtiquetas(x3, Padrao(), TFonteProdutos::Estoque, negativos, 0, [&] { ++concluidos; });
    EXPECT_EQ(concluidos, 2);
}

// Each case spoils one option and expects an exception whose message names the field to correct.
TEST(ArquivoArgox, OpcoesRecusadasAntesDeEscrever)
{
    struct Caso
    {
        const char *layout;
        std::function<void(TOpcoesImpressao &)> ajusta;
        // A part of the message, so the rest of the wording can change without breaking the test.
        const char *trecho;
    };
    // The margin and the top offset must be whole numbers, and an empty margin is refused as well.
    // The offset -21 is the first that would put a line of 1x3b above zero, since -20 is accepted
    // at the end of the test.
    const Caso casos[] = {
        {"1x3", [](TOpcoesImpressao &o) { o.margem = "7,5"; }, "Margem para impressão"},
        {"1x3", [](TOpcoesImpressao &o) { o.margem = ""; }, "Margem para impressão"},
        {"1x3b", [](TOpcoesImpressao &o) { o.recuoSuperior = "2,5"; }, "Recuo Superior"},
        {"1x3b", [](TOpcoesImpressao &o) { o.recuoSuperior = "-21"; }, "negativa"},
        {"1x2",
         [](TOpcoesImpressao &o) {
             o.prazo = true;
             o.juro = "abc";
         },
         "% Juro:"},
        {"1x2",
         [](TOpcoesImpressao &o) {
             o.prazo = true;
             o.parcelas = "0";
         },
         "Parcelas:"},
    };
    for (const Caso &c : casos) {
        TOpcoesImpressao o = Padrao();
        c.ajusta(o);
        // EXPECT_THROW would check the type alone; the catch block is needed to read the message.
        // The failure line is reached when nothing is thrown.
        try {
            GeraArquivoEtiquetas(*Argox().layout(c.layout), o, TFonteProdutos::Estoque, Fixture());
            ADD_FAILURE() << c.trecho;
        } catch (const EEtiqueta &e) {
            EXPECT_TRUE(e.mensagem.contains(QString::fromUtf8(c.trecho))) << e.mensagem.toStdString();
        }
    }
    // a top offset that stays non-negative, and a recuo that 1x3 does not read
    TOpcoesImpressao o = Padrao();
    o.recuoSuperior = "-20";
    EXPECT_NO_THROW(GeraArquivoEtiquetas(*Argox().layout("1x3b"), o, TFonteProdutos::Estoque, Fixture()));
    o.recuoSuperior = "abc";
    EXPECT_NO_THROW(GeraArquivoEtiquetas(*Argox().layout("1x3"), o, TFonteProdutos::Estoque, Fixture()));
}

TEST(TabelaModelo, TabelasInvalidasRecusadas)
{
    // A valid table except for the word LINHA, which each case replaces with a line of its own. It
    // has two positions, which is what makes a list of one prefix wrong below.
    const QByteArray base =
        R"({"formato": 1, "modelo": "M", "layouts": [{"id": "a", "legenda": "A", "arquivo": "a.txt",
        "inicio": [], "cabecalho": ["N"], "posicoes": 2, "fim": ["P1,1"], "linhas": [LINHA]}]})";
    // replace() changes the array in place, so it works on a copy and base stays ready for the
    // next case.
    const auto com = [&](const char *linha) { return QByteArray(base).replace("LINHA", linha); };
    // Loads a good line first: if the surrounding table were itself refused, the expected
    // exceptions below would prove nothing about the lines.
    EXPECT_NO_THROW(
        CarregaTabelaModelo(com(R"({"em": ["A0,0,0,1,1,1,N,", "A9,0,0,1,1,1,N,"], "dado": "{codigo}"})")));
    const char *ruins[] = {
        R"({"em": ["A0,0,0,1,1,1,N,"], "dado": "{codigo}"})", // one prefix for two positions
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{preço}"})",    // unknown value
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{codigo}", "quando": "preco &"})", // bad condition
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{codigo}", "quando": "caro"})",    // unknown name
        R"({"em": "X0,0,0,1,1,1,N,", "dado": "{codigo}"})",                      // not an A or B line
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{codigo}", "cor": 1})",            // unknown key
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{codigo", "quando": "preco"})",    // unclosed brace
        R"({"em": "A0,{topo*2},0,1,1,1,N,", "dado": "{codigo}"})",               // bad offset term
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "{descricao:5-2}"})",               // bad range
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "x", "fontes": {"loja": {}}})",     // unknown source
        R"({"em": "A0,0,0,1,1,1,N,", "dado": "x", "quando": ["preco"]})", // one condition, two positions
        R"({"em": "A{5-margem*2},0,0,1,1,1,N,", "dado": "x"})",           // bad margin term
    };
    for (const char *r : ruins)
        EXPECT_THROW(CarregaTabelaModelo(com(r)), EEtiqueta) << r;
    // This text is not complete JSON, and it must end in the same exception type as a table with a
    // wrong value.
    EXPECT_THROW(CarregaTabelaModelo("{"), EEtiqueta);
    // a plain command line may hold a condition on the options, never on the product
    const auto cabecalho = [&](const char *c) {
        // The fragment must match the text of base exactly, spaces included; otherwise nothing is
        // replaced and the case would load the ordinary header.
        return QByteArray(base)
            .replace("\"cabecalho\": [\"N\"]", c)
            .replace("LINHA", "{\"em\": \"A0,\", \"dado\": \"x\"}");
    };
    // A header entry may be a plain string, an object with text and condition, or an empty string.
    EXPECT_NO_THROW(
        CarregaTabelaModelo(cabecalho(R"("cabecalho": ["N", {"texto": "Q1,1", "quando": "prazo"}, ""])")));
    // temBarras depends on the product, whereas header lines belong to the whole form, so this
    // condition is refused there.
    EXPECT_THROW(CarregaTabelaModelo(cabecalho(R"("cabecalho": [{"texto": "N", "quando": "temBarras"}])")),
                 EEtiqueta);
    // The object form needs the key "texto"; the same text under "linha" is refused.
    EXPECT_THROW(CarregaTabelaModelo(cabecalho(R"("cabecalho": [{"linha": "N"}])")), EEtiqueta);
    EXPECT_THROW(CarregaTabelaModelo(QByteArray(base)
                                         .replace("\"posicoes\"", "\"notaComPromocional\": 1, \"posicoes\"")
                                         .replace("LINHA", "{\"em\": \"A0,\", \"dado\": \"x\"}")),
                 EEtiqueta);
    // The file name may not step out to a parent folder.
    EXPECT_THROW(CarregaTabelaModelo(QByteArray(base)
                                         .replace("a.txt", "../a.txt")
                                         .replace("LINHA", "{\"em\": \"A0,\", \"dado\": \"x\"}")),
                 EEtiqueta);
    // Asking for a model without a table gives a null pointer rather than an exception, so a
    // caller has to test the result before using it.
    EXPECT_EQ(TabelaModelo(QStringLiteral("Modelo sem tabela")), nullptr);
}
