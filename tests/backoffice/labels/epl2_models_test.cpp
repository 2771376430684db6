// The Argox OS 214 plus and Zebra TLP 2844 tables on the EPL2 engine: every layout over the fixture in
// the three sources, the variants and rows against golden files typed by hand from the layout tables,
// the EPL2 checker on every file, and the options refused before writing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "backoffice/labels/epl2/epl2_engine.h"
#include "epl2_checker.h"
#include "epl2_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using test::Moeda;

namespace {

const QString kArgoxPlus = QStringLiteral("Argox Modelo OS 214 plus");
const QString kZebra = QStringLiteral("Zebra Modelo TLP 2844");
const QString kElgin = QStringLiteral("Elgin Modelo BTP-L42");
const QString kGC420 = QStringLiteral("Zebra Modelo GC420T");

QString PastaModelo(const QString &modelo)
{
    if (modelo == kZebra)
        return QStringLiteral("zebra_tlp2844");
    if (modelo == kElgin)
        return QStringLiteral("elgin_btpl42");
    if (modelo == kGC420)
        return QStringLiteral("zebra_gc420t");
    return QStringLiteral("argox_os214_plus");
}

// Code lines per label (the checker's label count): the layouts with an upper and a lower part print
// the code twice.
int LinhasCodigo(const QString &layout)
{
    return layout == "1x2" || layout == "1x2_2" || layout == "1x3a" || layout == "1x3b" ? 2 : 1;
}

void Confere(const QByteArray &bytes, const QString &layout, int etiquetas, const QStringList &codigos,
             const std::string &onde)
{
    const test::TResultadoEpl2 r = test::ConfereEpl2(bytes, codigos, LinhasCodigo(layout));
    EXPECT_TRUE(r.erros.isEmpty()) << onde << ": " << r.erros.join("; ").toStdString();
    EXPECT_EQ(r.etiquetas, etiquetas) << onde;
}

// Byte equality, shown as text line by line when it fails.
void MesmosBytes(const QByteArray &f, const QString &golden, const std::string &onde)
{
    const QByteArray g = test::ArquivoGolden(golden);
    EXPECT_EQ(f.toStdString(), g.toStdString()) << onde;
}

bool ExisteGolden(const QString &caminho)
{
    return QFileInfo::exists(QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/labels/golden/") + caminho);
}

TProdutoEtiqueta Produto(const char *id, const char *descricao, const char *barra, const char *preco,
                         int quantidade)
{
    return {QString::fromUtf8(id),
            QString(),
            QString::fromUtf8(descricao),
            QString::fromUtf8(barra),
            Moeda(preco),
            Moeda("0"),
            quantidade};
}

} // namespace

TEST(TabelasModelos, LayoutsLegendasEArquivos)
{
    const char *todos[] = {"1x1", "1x1a",  "1x2",  "1x2_2", "1x2a", "1x2ad",
                           "1x3", "33x25", "1x3a", "1x3b",  "1x3c", "1x3d"};
    const TTabelaModelo &argox = test::Tabela(kArgoxPlus);
    const TTabelaModelo &zebra = test::Tabela(kZebra);
    EXPECT_EQ(argox.modelo, kArgoxPlus);
    EXPECT_EQ(zebra.modelo, kZebra);
    ASSERT_EQ(argox.layouts.size(), 12u);
    ASSERT_EQ(zebra.layouts.size(), 10u);
    for (const char *id : todos) {
        ASSERT_NE(argox.layout(id), nullptr) << id;
        EXPECT_EQ(argox.layout(id)->arquivo, QString::fromLatin1(id) + ".txt");
        const bool semZebra = QLatin1String(id) == "1x3a" || QLatin1String(id) == "1x3d";
        EXPECT_EQ(zebra.layout(id) == nullptr, semZebra) << id;
    }
    // the captions the form stores, the same in both tables and in the older model's
    const TTabelaModelo &os214 = test::Tabela(QStringLiteral("Argox Modelo OS 214"));
    for (const TLayoutEtiqueta &l : os214.layouts) {
        EXPECT_EQ(argox.layout(l.id)->legenda, l.legenda) << l.id.toStdString();
        if (zebra.layout(l.id)) {
            EXPECT_EQ(zebra.layout(l.id)->legenda, l.legenda) << l.id.toStdString();
        }
    }
    // the Elgin BTP-L42: eleven layouts, no 1x3d
    const TTabelaModelo &elgin = test::Tabela(kElgin);
    ASSERT_EQ(elgin.layouts.size(), 11u);
    for (const TLayoutEtiqueta &l : os214.layouts) {
        ASSERT_EQ(elgin.layout(l.id) == nullptr, l.id == "1x3d") << l.id.toStdString();
        if (elgin.layout(l.id)) {
            EXPECT_EQ(elgin.layout(l.id)->legenda, l.legenda);
            EXPECT_EQ(elgin.layout(l.id)->arquivo, l.arquivo);
        }
    }
    EXPECT_TRUE(ModelosEtiquetaRegistrados().contains(kElgin));
    // the Zebra GC420T: the TLP 2844's ten layouts
    const TTabelaModelo &gc420 = test::Tabela(kGC420);
    ASSERT_EQ(gc420.layouts.size(), 10u);
    for (const TLayoutEtiqueta &l : zebra.layouts)
        EXPECT_NE(gc420.layout(l.id), nullptr) << l.id.toStdString();
    EXPECT_TRUE(ModelosEtiquetaRegistrados().contains(kArgoxPlus));
    EXPECT_TRUE(ModelosEtiquetaRegistrados().contains(kZebra));
}

// Every layout of both models with the options after a layout click, over the fixture, in the three
// sources: a source whose lines differ has its own golden file, the others give the stock file.
TEST(ArquivosModelos, TodosOsLayoutsNasTresFontes)
{
    const std::pair<const char *, TFonteProdutos> fontes[] = {{"estoque", TFonteProdutos::Estoque},
                                                              {"relacionar", TFonteProdutos::Relacionar},
                                                              {"nota", TFonteProdutos::NotaCompra}};
    for (const QString &modelo : {kArgoxPlus, kZebra, kElgin, kGC420})
        for (const TLayoutEtiqueta &l : test::Tabela(modelo).layouts)
            for (const auto &[pasta, fonte] : fontes) {
                QString nome = QStringLiteral("%1/%2/%3.txt").arg(PastaModelo(modelo), pasta, l.id);
                if (!ExisteGolden(nome))
                    nome = QStringLiteral("%1/estoque/%2.txt").arg(PastaModelo(modelo), l.id);
                const QByteArray f =
                    GeraArquivoEtiquetas(l, test::OpcoesPadrao(), fonte, test::FixtureEtiquetas());
                MesmosBytes(f, nome, nome.toStdString() + " (" + pasta + ")");
                Confere(f, l.id, 9, test::kCodigosFixture, nome.toStdString());
            }
}

struct TCasoVariante
{
    const char *golden; // under the model's folder
    QString modelo;
    const char *layout;
    TFonteProdutos fonte;
    std::function<void(TOpcoesImpressao &)> ajusta;
    std::vector<TProdutoEtiqueta> produtos = {}; // empty: the short fixture
    QStringList codigos = test::kCodigosFixture; // the code lines the checker counts
    int etiquetas = 2;
};

// The variants' products: the first product of the fixture (bar code of 13 digits) and its last one (a
// bar code of 12 digits, no reference), one label each.
std::vector<TProdutoEtiqueta> FixtureCurta()
{
    std::vector<TProdutoEtiqueta> f = test::FixtureEtiquetas();
    f[0].quantidade = 1;
    return {f[0], f[3]};
}

void ConfereVariantes(const std::vector<TCasoVariante> &casos)
{
    for (const TCasoVariante &c : casos) {
        TOpcoesImpressao o = test::OpcoesPadrao();
        if (c.ajusta)
            c.ajusta(o);
        const std::vector<TProdutoEtiqueta> produtos = c.produtos.empty() ? FixtureCurta() : c.produtos;
        const QString nome = PastaModelo(c.modelo) + u'/' + QString::fromLatin1(c.golden);
        const QByteArray f =
            GeraArquivoEtiquetas(*test::Tabela(c.modelo).layout(c.layout), o, c.fonte, produtos);
        MesmosBytes(f, nome, nome.toStdString());
        Confere(f, c.layout, c.etiquetas, c.codigos, nome.toStdString());
    }
}

const auto kParcelado = [](TOpcoesImpressao &o) {
    o.prazo = true;
    o.parcelas = "3";
    o.juro = "2,5";
};

TEST(ArquivosModelos, VariantesArgoxPlus)
{
    const auto presente25 = [](TOpcoesImpressao &o) {
        kParcelado(o);
        o.presente = true;
        o.recuoSuperior = "25";
    };
    const QStringList comReferencia = {"CAM-42", "104"};
    ConfereVariantes({
        {"variantes/1x1_descricao_maior.txt", kArgoxPlus, "1x1", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.descricaoMaior = true; }},
        {"variantes/1x1_parcelado.txt", kArgoxPlus, "1x1", TFonteProdutos::Estoque, kParcelado},
        {"variantes/1x2_presente_recuo25.txt", kArgoxPlus, "1x2", TFonteProdutos::Estoque, presente25},
        {"variantes/1x2_2_presente_recuo25.txt", kArgoxPlus, "1x2_2", TFonteProdutos::Estoque, presente25},
        {"variantes/1x3b_margem7_recuo25.txt", kArgoxPlus, "1x3b", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             o.margem = "7";
             o.recuoSuperior = "25";
         }},
        // the reference as bars: an empty reference still writes its bar-code line, with empty data
        {"variantes/1x3_referencia_barras.txt", kArgoxPlus, "1x3", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.refBarras = true; }},
        // the reference in use (not as bars): the code lines show it; an empty one gives the identifier
        {"variantes/1x2ad_referencia.txt",
         kArgoxPlus,
         "1x2ad",
         TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.referencia = true; },
         {},
         comReferencia},
        // the sources' own lines
        {"variantes/1x2_parcelado_nota.txt", kArgoxPlus, "1x2", TFonteProdutos::NotaCompra, kParcelado},
        // a description of 70 characters: the stock source's left lower block cuts at 67, the right at 64
        {"variantes/1x2_2_parcelado.txt",
         kArgoxPlus,
         "1x2_2",
         TFonteProdutos::Estoque,
         kParcelado,
         {Produto("5", "Vestido Longo Estampado Floral Manga Curta em Viscose Verao Praia Azul",
                  "7890000000017", "100", 2)},
         {"5"}},
        {"variantes/1x2_2_parcelado_referencia_relacionar.txt",
         kArgoxPlus,
         "1x2_2",
         TFonteProdutos::Relacionar,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.referencia = true;
             o.refBarras = true;
         },
         {},
         {"101", "104", "CAM-42"}},
        {"variantes/1x3c_parcelado_presente_nota.txt", kArgoxPlus, "1x3c", TFonteProdutos::NotaCompra,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.presente = true;
         }},
        {"variantes/1x3c_parcelado_presente.txt", kArgoxPlus, "1x3c", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.presente = true;
         }},
        {"variantes/1x3b_referencia_barras_nota.txt", kArgoxPlus, "1x3b", TFonteProdutos::NotaCompra,
         [](TOpcoesImpressao &o) { o.refBarras = true; }},
        {"variantes/1x3a_parcelado.txt", kArgoxPlus, "1x3a", TFonteProdutos::Estoque, kParcelado},
    });
}

TEST(ArquivosModelos, LinhasArgoxPlus)
{
    const TProdutoEtiqueta a = Produto("7", "Caneta Azul", "7891000100103", "2,50", 5);
    const TProdutoEtiqueta b = Produto("8", "Lapis", "12345678901234567890", "1", 1);
    const QStringList codigos = {"7", "8"};
    ConfereVariantes({
        // count 5 in 1x3: two rows, the second's third column taken by the next product
        {"linhas/1x3_5_e_1.txt", kArgoxPlus, "1x3", TFonteProdutos::Estoque, {}, {a, b}, codigos, 6},
        // as the last product its fifth label ends the file: column 3 empty, the row still closed
        {"linhas/1x3_5.txt", kArgoxPlus, "1x3", TFonteProdutos::Estoque, {}, {a}, codigos, 5},
        // a 20-character bar code cut to 13 in 1x3, written whole in 1x2a
        {"linhas/1x3_codigo_20.txt", kArgoxPlus, "1x3", TFonteProdutos::Estoque, {}, {b}, codigos, 1},
        {"linhas/1x2a_codigo_20.txt", kArgoxPlus, "1x2a", TFonteProdutos::Estoque, {}, {b}, codigos, 1},
    });
    // an empty source: 1x1's four header lines, any other layout an empty file
    const TTabelaModelo &t = test::Tabela(kArgoxPlus);
    EXPECT_EQ(GeraArquivoEtiquetas(*t.layout("1x1"), test::OpcoesPadrao(), TFonteProdutos::Estoque, {}),
              QByteArray("N\r\nQ1,100\r\nq1\r\nR0,0\r\n"));
    for (const char *id : {"1x1a", "1x2ad", "1x3b"})
        EXPECT_EQ(GeraArquivoEtiquetas(*t.layout(id), test::OpcoesPadrao(), TFonteProdutos::Estoque, {}),
                  QByteArray())
            << id;
}

TEST(ArquivosModelos, VariantesZebra)
{
    std::vector<TProdutoEtiqueta> tres = FixtureCurta();
    tres[0].quantidade = 2;
    ConfereVariantes({
        {"variantes/1x1_descricao_maior.txt", kZebra, "1x1", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.descricaoMaior = true; }},
        {"variantes/1x1_descricao_maior_relacionar.txt", kZebra, "1x1", TFonteProdutos::Relacionar,
         [](TOpcoesImpressao &o) { o.descricaoMaior = true; }},
        {"variantes/1x1_parcelado.txt", kZebra, "1x1", TFonteProdutos::Estoque, kParcelado},
        {"variantes/1x2_parcelado_presente.txt", kZebra, "1x2", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.presente = true;
         }},
        {"variantes/1x2_2_parcelado_presente.txt", kZebra, "1x2_2", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.presente = true;
         }},
        {"variantes/1x2ad_parcelado.txt", kZebra, "1x2ad", TFonteProdutos::Estoque, kParcelado},
        {"variantes/1x3b_parcelado_recuo25.txt", kZebra, "1x3b", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.recuoSuperior = "25";
         }},
        // three labels, so that column 3 shows the purchase invoice's own y of the term line
        {"variantes/1x3c_parcelado.txt", kZebra, "1x3c", TFonteProdutos::Estoque, kParcelado, tres,
         test::kCodigosFixture, 3},
        {"variantes/1x3c_parcelado_nota.txt", kZebra, "1x3c", TFonteProdutos::NotaCompra, kParcelado, tres,
         test::kCodigosFixture, 3},
        {"variantes/1x3_referencia_barras.txt", kZebra, "1x3", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.refBarras = true; }},
    });
}

TEST(ArquivosModelos, LinhasZebra)
{
    // 1x3b: a record with count 0 between two others ends the row; the next starts in column 1
    const std::vector<TProdutoEtiqueta> aZb = {Produto("7", "Caneta Azul", "7891000100103", "2,50", 1),
                                               Produto("9", "Borracha", "", "1", 0),
                                               Produto("8", "Lapis", "", "1", 2)};
    ConfereVariantes({
        {"linhas/1x3b_1_0_2.txt", kZebra, "1x3b", TFonteProdutos::Estoque, {}, aZb, {"7", "8", "9"}, 3},
    });
    // a record with count 3 gives three labels and one gauge step; a count of 0 gives no step
    int passos = 0;
    std::vector<TProdutoEtiqueta> tres = {aZb[0], aZb[1]};
    tres[0].quantidade = 3;
    const QByteArray f = GeraArquivoEtiquetas(*test::Tabela(kZebra).layout("1x1a"), test::OpcoesPadrao(),
                                              TFonteProdutos::Estoque, tres, 0, [&] { ++passos; });
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(test::ConfereEpl2(f, {"7"}, 1).etiquetas, 3);
    // an empty source: 1x1 writes its set-up header alone, the others an empty file
    const TTabelaModelo &t = test::Tabela(kZebra);
    EXPECT_EQ(
        GeraArquivoEtiquetas(*t.layout("1x1"), test::OpcoesPadrao(), TFonteProdutos::Estoque, {}),
        QByteArray("I8,A,001\r\n\r\n\r\nQ0001,0\r\nq831\r\nrN\r\nS2\r\nD7\r\nZT\r\nJF\r\nR4,0\r\nf100\r\n"
                   "N\r\nR0,0\r\n"));
    EXPECT_EQ(GeraArquivoEtiquetas(*t.layout("1x2"), test::OpcoesPadrao(), TFonteProdutos::Estoque, {}),
              QByteArray());
}

// The label values as the TLP 2844 prints them, on its 1x2 layout with instalments.
TEST(ArquivosModelos, ValoresZebraNumaTabela)
{
    struct Caso
    {
        const char *descricao;
        const char *preco;
        const char *juro;
        const char *parcelas;
        const char *linha; // a line the file holds
    };
    const Caso casos[] = {
        {"Ação *Promo*", "1", "0", "1", "A010,075,0,2,1,1,N,\"Acao  Promo \""},
        {"X", "1234567,891", "0", "1", "A010,110,0,2,1,1,N,\"R$ 1.234.567,89\""},
        {"X", "12,50", "2,5", "3", "A010,275,0,2,1,1,N,\"3X de R$ 4,27\""},
        {"X", "12,50", "2,5", "3", "A010,255,0,2,1,1,N,\"A Prazo R$ 12,81\""},
        {"X", "12,50", "2,5", "03", "A010,275,0,2,1,1,N,\"03X de R$ 4,27\""},
        {"X", "12,50", "2,5", "3", "A010,295,0,2,1,1,N,\"Juros de 2,5%\""},
        {"X", "19,90", "0", "1", "A010,255,0,2,1,1,N,\"A Prazo R$ 19,90\""},
        {"X", "19,90", "0", "1", "A010,275,0,2,1,1,N,\"1X de R$ 19,90\""},
    };
    for (const Caso &c : casos) {
        TOpcoesImpressao o = test::OpcoesPadrao();
        o.prazo = true;
        o.juro = QString::fromUtf8(c.juro);
        o.parcelas = QString::fromUtf8(c.parcelas);
        const std::vector<TProdutoEtiqueta> um = {Produto("1", c.descricao, "", c.preco, 1)};
        const QByteArray f =
            GeraArquivoEtiquetas(*test::Tabela(kZebra).layout("1x2"), o, TFonteProdutos::Estoque, um);
        EXPECT_TRUE(f.contains(QByteArray(c.linha) + "\r\n")) << c.linha << "\n" << f.toStdString();
    }
}

TEST(ArquivosModelos, CoordenadasNegativasRecusadasAntesDeEscrever)
{
    struct Caso
    {
        QString modelo;
        const char *layout;
        const char *margem;
        const char *recuo;
        const char *trecho; // of the message; empty: accepted
    };
    const Caso casos[] = {
        {kArgoxPlus, "1x3b", "400", "0", "Margem para impressão (pixel):\" (400) deixa uma coordenada"},
        {kArgoxPlus, "1x3b", "215", "0", ""}, // 215 − 215 = 0 is the edge
        {kArgoxPlus, "1x3b", "0", "181", "Recuo Superior:\" (181) deixa uma coordenada"},
        {kArgoxPlus, "1x3b", "0", "180", ""},
        {kArgoxPlus, "1x2", "0", "-61", "Recuo Superior:\" (-61)"},
        {kArgoxPlus, "1x3", "400", "-500", ""}, // neither is a computed position there
        {kZebra, "1x3b", "0", "-30", "Recuo Superior:\" (-30) deixa uma coordenada"},
        {kZebra, "1x3b", "0", "-20", ""},
        {kZebra, "1x3b", "400", "0", ""}, // the margin only moves the reference point
        {kElgin, "1x3b", "0", "-30", "Recuo Superior:\" (-30) deixa uma coordenada"},
        {kElgin, "1x3b", "0", "-25", ""},
    };
    for (const Caso &c : casos) {
        TOpcoesImpressao o = test::OpcoesPadrao();
        o.margem = QString::fromLatin1(c.margem);
        o.recuoSuperior = QString::fromLatin1(c.recuo);
        const TLayoutEtiqueta &l = *test::Tabela(c.modelo).layout(c.layout);
        try {
            const QByteArray f =
                GeraArquivoEtiquetas(l, o, TFonteProdutos::Estoque, test::FixtureEtiquetas());
            EXPECT_STREQ(c.trecho, "") << c.layout << " " << c.margem << " " << c.recuo;
            EXPECT_FALSE(f.contains(",-")) << c.layout;
        } catch (const EEtiqueta &e) {
            EXPECT_TRUE(*c.trecho && e.mensagem.contains(QString::fromUtf8(c.trecho)))
                << c.layout << ": " << e.mensagem.toStdString();
        }
    }
}

TEST(ArquivosModelos, VariantesElgin)
{
    std::vector<TProdutoEtiqueta> tres = FixtureCurta();
    tres[0].quantidade = 2;
    ConfereVariantes({
        {"variantes/1x1_descricao_maior_parcelado.txt", kElgin, "1x1", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.descricaoMaior = true;
         }},
        // instalments and the price both ticked: the lower block's price at 215 and its three lines, the
        // upper block's four font-1 lines and not its font-2 price at 070
        {"variantes/1x2_parcelado.txt", kElgin, "1x2", TFonteProdutos::Estoque, kParcelado},
        // a gift: no price in the lower block, the upper one keeps its prices
        {"variantes/1x2_parcelado_presente.txt", kElgin, "1x2", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) {
             kParcelado(o);
             o.presente = true;
         }},
        // the reference as bars: an empty reference still writes its bar-code line
        {"variantes/1x2_referencia_barras.txt", kElgin, "1x2", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.refBarras = true; }},
        {"variantes/1x3b_recuo25.txt", kElgin, "1x3b", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.recuoSuperior = "25"; }},
        {"variantes/1x3a_parcelado.txt", kElgin, "1x3a", TFonteProdutos::Estoque, kParcelado},
        {"variantes/1x3c_parcelado.txt", kElgin, "1x3c", TFonteProdutos::Estoque, kParcelado, tres,
         test::kCodigosFixture, 3},
        {"variantes/1x3c_parcelado_nota.txt", kElgin, "1x3c", TFonteProdutos::NotaCompra, kParcelado, tres,
         test::kCodigosFixture, 3},
    });
}

// The codes of each printed form, read from its code lines (data equal to a product's code).
std::vector<QStringList> CodigosPorFormulario(const QByteArray &arquivo, const QStringList &codigos,
                                              const QByteArray &yCodigo)
{
    std::vector<QStringList> formularios(1);
    for (const QByteArray &l : arquivo.split('\n')) {
        const QByteArray linha = l.trimmed();
        if (linha == "P1,1") {
            formularios.emplace_back();
            continue;
        }
        const qsizetype aspas = linha.indexOf('"');
        if (!linha.startsWith('A') || aspas < 0 || linha.mid(4, yCodigo.size() + 1) != "," + yCodigo)
            continue;
        const QString dado = QString::fromLatin1(linha.mid(aspas + 1, linha.size() - aspas - 2));
        if (codigos.contains(dado))
            formularios.back() << dado;
    }
    formularios.pop_back(); // after the last "P1,1"
    return formularios;
}

// The Elgin rows as one table: how the counts fill the forms, across products and after a count of 0.
TEST(ArquivosModelos, LinhasElginNumaTabela)
{
    struct Caso
    {
        const char *layout;
        QByteArray yCodigo; // the y of the code line that names a label
        std::vector<int> quantidades;
        std::vector<QStringList> formularios;
    };
    const std::vector<Caso> casos = {
        {"1x2", "165", {3, 1}, {{"7", "7"}, {"7", "8"}}},
        {"1x2", "165", {5}, {{"7", "7"}, {"7", "7"}, {"7"}}},
        {"1x2", "165", {1, 0, 1}, {{"7"}, {"9"}}},
        {"1x2", "165", {3, 0, 2}, {{"7", "7"}, {"7"}, {"9", "9"}}},
        {"1x3", "028", {4, 2}, {{"7", "7", "7"}, {"7", "8", "8"}}},
        {"1x3a", "400", {2, 0, 1}, {{"7", "7"}, {"9"}}},
        {"1x3a", "400", {0, 0}, {}},
    };
    const std::vector<TProdutoEtiqueta> base = {Produto("7", "Caneta Azul", "7891000100103", "2,50", 1),
                                                Produto("8", "Borracha", "", "1", 1),
                                                Produto("9", "Lapis", "", "1", 1)};
    for (const Caso &c : casos) {
        std::vector<TProdutoEtiqueta> produtos;
        for (std::size_t i = 0; i < c.quantidades.size(); ++i) {
            produtos.push_back(base[i]);
            produtos.back().quantidade = c.quantidades[i];
        }
        const QByteArray f = GeraArquivoEtiquetas(*test::Tabela(kElgin).layout(c.layout),
                                                  test::OpcoesPadrao(), TFonteProdutos::Estoque, produtos);
        EXPECT_EQ(CodigosPorFormulario(f, {"7", "8", "9"}, c.yCodigo), c.formularios) << c.layout;
        if (c.formularios.empty()) {
            EXPECT_TRUE(f.isEmpty()); // an empty run leaves the file empty (it is still sent)
        } else {
            // between two forms: "P1,1", "N" and the next form's own "N"
            EXPECT_EQ(f.count("P1,1\r\nN\r\nN\r\n"), qsizetype(c.formularios.size() - 1)) << c.layout;
            EXPECT_TRUE(test::ConfereEpl2(f, {"7", "8", "9"}, 0).erros.isEmpty()) << c.layout;
        }
    }
    // a description of 80 characters in 1x2: characters 1 to 25, then 26 to 75; nothing after the 75th
    const QString longa =
        QStringLiteral("%1%2%3").arg(QString(25, u'a'), QString(50, u'b'), QString(5, u'c'));
    std::vector<TProdutoEtiqueta> um = {Produto("7", "", "", "1", 1)};
    um[0].descricao = longa;
    const QByteArray f = GeraArquivoEtiquetas(*test::Tabela(kElgin).layout("1x2"), test::OpcoesPadrao(),
                                              TFonteProdutos::Estoque, um);
    EXPECT_TRUE(f.contains("A010,180,0,2,1,1,N,\"" + QByteArray(25, 'a') + "\"\r\n"));
    EXPECT_TRUE(f.contains("A010,197,0,2,1,1,N,\"" + QByteArray(50, 'b') + "\"\r\n"));
    EXPECT_FALSE(f.contains("c"));
}

TEST(ArquivosModelos, VariantesGC420T)
{
    std::vector<TProdutoEtiqueta> tres = FixtureCurta();
    tres[0].quantidade = 2;
    ConfereVariantes({
        // 1x1 of the purchase invoice follows the promotional-price rule of the other sources
        {"variantes/1x1_promocional_nota.txt", kGC420, "1x1", TFonteProdutos::NotaCompra,
         [](TOpcoesImpressao &o) { o.promocional = true; }},
        {"variantes/1x2_parcelado.txt", kGC420, "1x2", TFonteProdutos::Estoque, kParcelado},
        {"variantes/1x2_2_recuo25.txt", kGC420, "1x2_2", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.recuoSuperior = "25"; }},
        {"variantes/1x3b_recuo25.txt", kGC420, "1x3b", TFonteProdutos::Estoque,
         [](TOpcoesImpressao &o) { o.recuoSuperior = "25"; }},
        // the gift hides the large price of column 2 only, in the purchase invoice
        {"variantes/1x3c_presente_nota.txt", kGC420, "1x3c", TFonteProdutos::NotaCompra,
         [](TOpcoesImpressao &o) { o.presente = true; }, tres, test::kCodigosFixture, 3},
    });
    const TTabelaModelo &t = test::Tabela(kGC420);
    // the set-up block opens every label of 1x1 and no other layout's file
    std::vector<TProdutoEtiqueta> dois = {FixtureCurta()[0]};
    dois[0].quantidade = 2;
    const QByteArray x1 =
        GeraArquivoEtiquetas(*t.layout("1x1"), test::OpcoesPadrao(), TFonteProdutos::Estoque, dois);
    EXPECT_EQ(x1.count("I8,A,001\r\n\r\n\r\nQ0001,0\r\nq831\r\nrN\r\nS2\r\nD7\r\nZT\r\nJF\r\nR4,"
                       "0\r\nf100\r\nN\r\nR0,0\r\n"),
              2);
    EXPECT_TRUE(x1.startsWith("I8,A,001\r\n"));
    EXPECT_TRUE(x1.endsWith("X0,239,1,0,240\r\nP1,1\r\n"));
    for (const TLayoutEtiqueta &l : t.layouts)
        if (l.id != "1x1")
            EXPECT_FALSE(GeraArquivoEtiquetas(l, test::OpcoesPadrao(), TFonteProdutos::Estoque,
                                              test::FixtureEtiquetas())
                             .contains("I8,A,001"))
                << l.id.toStdString();
    // the promotional price in the purchase invoice: 1x1 prints it, 1x1a the sale price
    TOpcoesImpressao promo = test::OpcoesPadrao();
    promo.promocional = true;
    EXPECT_TRUE(GeraArquivoEtiquetas(*t.layout("1x1a"), promo, TFonteProdutos::NotaCompra, FixtureCurta())
                    .contains("\"R$ 1.234,50\""));
    // 1x2ad and 33x25 cut the bar code to 13
    const std::vector<TProdutoEtiqueta> longo = {Produto("8", "Lapis", "12345678901234567890", "1", 1)};
    for (const char *id : {"1x2ad", "33x25"}) {
        const QByteArray f =
            GeraArquivoEtiquetas(*t.layout(id), test::OpcoesPadrao(), TFonteProdutos::Estoque, longo);
        EXPECT_TRUE(f.contains(",N,\"1234567890123\"\r\n")) << id;
        EXPECT_FALSE(f.contains("12345678901234")) << id;
    }
    // a top offset of -30 is refused in 1x3b and 1x2_2 (EPL2 takes no negative position); 1x3b's first
    // main line stands at the offset itself
    for (const char *id : {"1x3b", "1x2_2"}) {
        TOpcoesImpressao o = test::OpcoesPadrao();
        o.recuoSuperior = "-30";
        EXPECT_THROW(GeraArquivoEtiquetas(*t.layout(id), o, TFonteProdutos::Estoque, FixtureCurta()),
                     EEtiqueta)
            << id;
    }
    TOpcoesImpressao menos1 = test::OpcoesPadrao();
    menos1.recuoSuperior = "-1";
    EXPECT_THROW(GeraArquivoEtiquetas(*t.layout("1x3b"), menos1, TFonteProdutos::Estoque, FixtureCurta()),
                 EEtiqueta);
    EXPECT_NO_THROW(
        GeraArquivoEtiquetas(*t.layout("1x2_2"), menos1, TFonteProdutos::Estoque, FixtureCurta()));
}

// A row of three 1x3c labels with instalments writes its "A Prazo" line at one height in every column and
// every source (the purchase invoice once wrote its third column 5 dots lower, into the line below).
TEST(ModelosEpl2, AlturaDoAPrazoIgualNasTresColunasDe1x3c)
{
    TOpcoesImpressao o = test::OpcoesPadrao();
    o.prazo = true;
    o.parcelas = "3";
    o.juro = "10";
    std::vector<TProdutoEtiqueta> tres = test::FixtureEtiquetas();
    for (TProdutoEtiqueta &p : tres)
        p.quantidade = 1;
    tres.erase(tres.begin() + 1); // three products, one label each: one full row
    for (const QString &modelo :
         {QStringLiteral("Argox Modelo OS 214"), kArgoxPlus, kZebra, kElgin, kGC420}) {
        const TLayoutEtiqueta *l = test::Tabela(modelo).layout("1x3c");
        if (!l)
            continue;
        for (const TFonteProdutos fonte :
             {TFonteProdutos::Estoque, TFonteProdutos::Relacionar, TFonteProdutos::NotaCompra}) {
            const QByteArray f = GeraArquivoEtiquetas(*l, o, fonte, tres);
            QSet<QByteArray> alturas;
            int linhas = 0;
            for (const QByteArray &linha : f.split('\n'))
                if (linha.contains(",\"A Prazo R$ ")) {
                    alturas.insert(linha.split(',').value(1));
                    ++linhas;
                }
            const std::string onde = modelo.toStdString() + " fonte " + std::to_string(int(fonte));
            EXPECT_EQ(linhas, 3) << onde;
            EXPECT_EQ(alturas.size(), 1) << onde << ": " << f.toStdString();
        }
    }
}
