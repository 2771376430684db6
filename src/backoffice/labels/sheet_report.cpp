/*
 * Builds the report pages that print labels on pre-cut sheets, in three layouts: standard,
 * warranty and freely chosen fields. EtiquetasFolha expands products into one entry per printed
 * position, blank positions first, in the form the standard and warranty builders take. Each
 * builder turns its entries into table rows plus a parallel list used for visibility, has
 * PaginaFolha create the page and band, and places one set of objects there. When a label prints,
 * beforePrint uses column N to find its entry and adjusts those shared objects, so table and list
 * must keep the same order. The closures hold the report by reference, so it must stay at the same
 * address until printing ends.
 */
#include "backoffice/labels/sheet_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <QPainter>

#include "backoffice/labels/label_sources.h"
#include "platform/report/report_barcode.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::backoffice::labels {

namespace rep = platform::report;

namespace {

// Where the objects of a standard label sit (millimetres from the label's top left corner).
struct TLinhaDescricao
{
    double topo;
    int inicio;  // first character (0-based)
    int tamanho; // characters; 0: the whole description
};

// One row of the layout table; tops are millimetres from the top of the label, and a negative
// value switches the object off, so 0 is a real position and not a missing one.
struct TDesenhoFolha
{
    // Must equal TFolhaEtiqueta::chave exactly, since Desenho finds the row by this text.
    const char *chave;
    double barrasEsquerda; // < 0: no bar codes
    double barrasTopo;
    double codigoTopo;
    std::vector<TLinhaDescricao> descricao;
    // Used on models without bar codes too, because the code can also print as plain text.
    double precoTopo;
    double prazoTopo, jurosTopo; // < 0: no instalment lines
    double adicionalTopo;        // < 0: no additional text
    bool adicionalSemPrazo;      // the additional text only on labels without instalment lines
};

// The table is built once, on first use. The order of its rows matters: Desenho falls back to
// index 6, TRINTA, so a row inserted before it changes the fallback.
const std::vector<TDesenhoFolha> &Desenhos()
{
    static const std::vector<TDesenhoFolha> d = {
        {"DEZ_1", 2.0, 7.0, 15.0, {{20.7, 0, 57}, {25.0, 57, 57}}, 29.5, 33.5, 37.7, 44.0, false},
        {"DEZ_2", 2.0, 8.0, 16.0, {{21.7, 0, 57}, {26.0, 57, 57}}, 30.5, 34.5, 38.7, 48.0, false},
        {"QUATORZE", 2.0, 3.0, 11.0, {{16.7, 0, 57}, {21.0, 57, 57}}, 25.5, 29.5, 33.7, 32.6, true},
        {"DEZOITO", 0, 4.0, 12.0, {{17.7, 0, 40}, {22.0, 40, 40}}, 26.5, 30.5, 34.7, 40.8, false},
        {"VINTE", 0, 3.0, 10.7, {{17.7, 0, 0}}, 3.5, 7.5, 11.7, 21.0, false},
        {"VINTEUMA",
         1.0,
         3.0,
         11.0,
         {{16.7, 0, 38}, {20.0, 38, 38}, {23.0, 76, 38}},
         27.5,
         30.5,
         33.7,
         33.5,
         true},
        {"TRINTA", 1.0, 1.0, 8.0, {{12.7, 0, 0}}, 15.5, 18.5, 21.1, 20.3, true},
        {"SESSENTAECINCO", 0, 2.0, 5.0, {{9.7, 0, 28}}, 12.5, 15.5, 17.7, 16.8, true},
        {"SESSENTA", 0, 2.0, 6.0, {{10.7, 0, 0}}, 13.5, -1, -1, -1, false},
        {"OITENTA", -1, 0, 0.0, {{5.7, 0, 0}}, 8.5, -1, -1, -1, false},
        {"CENTOEVINTESEIS", -1, 0, 0.0, {{3.9, 0, 57}}, 7.3, -1, -1, 11.5, false},
    };
    return d;
}

// Linear search by key. It returns a reference into the static table, which stays valid for the
// rest of the program.
const TDesenhoFolha &Desenho(const QString &chave)
{
    for (const TDesenhoFolha &d : Desenhos())
        if (chave == QLatin1String(d.chave))
            return d;
    return Desenhos()[6]; // never: every product model has its drawing
}

bool chave(const TFolhaEtiqueta &f, const char *k)
{
    return f.chave == QLatin1String(k);
}

// Fixed decimals with a decimal comma and no thousands separator; the count is held between 2 and
// 4. For example 1234.5 with 0 decimals gives "1234,50", and with 3 gives "1234,500".
QString valor(double v, int casas)
{
    return QString::number(v, 'f', std::clamp(casas, 2, 4)).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString valorDuasCasas(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reads a typed number with either a comma or a dot as decimal sign: "2,5" and "2.5" both give
// 2.5. Thousands separators are not understood: "1.234,5" becomes "1.234.5", which fails and sets
// ok to false, as does an empty text.
double decimal(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

// The names travel inside the BARRAS column and are turned back into a symbology by
// rep::SimbologiaDoNome when the bars are drawn, so they must be names that function knows.
QString nomeBarras(TBarrasFolha b)
{
    switch (b) {
    case TBarrasFolha::Code39:
        return QStringLiteral("code39");
    case TBarrasFolha::Code128:
        return QStringLiteral("code128");
    case TBarrasFolha::Ean8:
        return QStringLiteral("ean8");
    case TBarrasFolha::Ean13:
        return QStringLiteral("ean13");
    case TBarrasFolha::Nenhuma:
        break;
    }
    return {};
}

} // namespace

// Accepts a colour name in any letter case, a hexadecimal number after "$", or a decimal number.
// An empty text, an unknown name or a negative number gives black.
QColor CorDoNomeEtiqueta(const QString &nome)
{
    // These values are red-green-blue, unlike the numbers parsed below: red is 0xFF0000 here but
    // 255 or "$0000FF" as a stored number.
    static const std::pair<const char *, QRgb> nomes[] = {
        {"clblack", 0x000000},  {"clmaroon", 0x800000},  {"clgreen", 0x008000}, {"clolive", 0x808000},
        {"clnavy", 0x000080},   {"clpurple", 0x800080},  {"clteal", 0x008080},  {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0}, {"clred", 0xFF0000},     {"cllime", 0x00FF00},  {"clyellow", 0xFFFF00},
        {"clblue", 0x0000FF},   {"clfuchsia", 0xFF00FF}, {"claqua", 0x00FFFF},  {"clwhite", 0xFFFFFF}};
    const QString t = nome.trimmed().toLower();
    for (const auto &[n, rgb] : nomes)
        if (t == QLatin1String(n))
            return QColor(rgb);
    bool ok = false;
    // Parsed in 64 bits so that an eight-digit value such as "$FF000000" stays positive; the mask
    // below then keeps only its low 24 bits.
    const qlonglong v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    return ok && v >= 0 ? rep::colorFromInt(int(v & 0xFFFFFF)) : QColor(Qt::black); // stored blue-green-red
}

// Expands each product into as many labels as its rounded quantity and puts the already used
// positions of the first sheet in front. With 3 columns, starting at row 2, column 2, there are 3
// × 1 + 2 − 1 = 4 blank entries before the first real label.
std::vector<TEtiquetaFolha> EtiquetasFolha(const std::vector<TProdutoFolha> &produtos, int colunas, int linha,
                                           int coluna)
{
    std::vector<TEtiquetaFolha> r(std::size_t(EtiquetasEmBranco(colunas, linha, coluna)));
    std::vector<TEtiquetaFolha> reais;
    for (const TProdutoFolha &p : produtos) {
        // A rounded quantity of zero or less adds no label for that product.
        const int n = ArredondaQuantidade(p.quantidade);
        for (int i = 0; i < n; ++i)
            reais.push_back(p.etiqueta);
    }
    // Sorts by idEstoque; entries where it is 0 share that first value and are told apart by
    // identificador. Keys such as (0, 5), (0, 9), (12, 0) sort in that order.
    const auto chave = [](const TEtiquetaFolha &e) {
        return std::pair(e.idEstoque, e.idEstoque == 0 ? e.identificador : 0);
    };
    // The sort must be stable: labels with equal keys, such as several entries of one idEstoque,
    // keep the order of the incoming products.
    std::stable_sort(reais.begin(), reais.end(),
                     [&](const TEtiquetaFolha &a, const TEtiquetaFolha &b) { return chave(a) < chave(b); });
    // The blanks are joined only after sorting, so they stay at the front whatever the keys of the
    // real labels are.
    r.insert(r.end(), reais.begin(), reais.end());
    return r;
}

// Counts labels, not products: one product without a code and with quantity 5 counts 5 times.
// Blank positions, those with identificador 0, are left out.
int EtiquetasSemCodigoBarras(const std::vector<TEtiquetaFolha> &etiquetas)
{
    return int(std::count_if(etiquetas.begin(), etiquetas.end(), [](const TEtiquetaFolha &e) {
        return e.identificador != 0 && e.codBarra.trimmed().isEmpty();
    }));
}

QString AvisoSemCodigoBarras(int quantidade)
{
    return QString::number(quantidade) +
           QStringLiteral(
               " etiqueta(s) encontrada(s) sem o código de barras cadastrado.\r\rVerifique antes de fazer "
               "a impressão.");
}

// Decides everything one label shows, without touching the report. The bar code option comes
// first, then the reference, then the plain identifier; a model without bar codes goes straight on
// to the reference or the identifier. Each path fills either the bar code or the code text, not
// both.
TConteudoEtiquetaFolha ConteudoEtiquetaFolha(const TFolhaEtiqueta &folha, TFonteFolha fonte,
                                             const TOpcoesFolha &o, const TEtiquetaFolha &e)
{
    TConteudoEtiquetaFolha c;
    // An identificador of 0 marks a blank position; the early return leaves all its texts empty.
    if (e.identificador == 0) {
        c.branco = true;
        return c;
    }
    const TDesenhoFolha &d = Desenho(folha.chave);
    const bool semBarras = d.barrasEsquerda < 0;
    const bool pequenas = chave(folha, "SESSENTAECINCO") || chave(folha, "SESSENTA");
    // Size factor for Code 39 values of exactly 18 characters; other lengths print at full size.
    const double escala18 = chave(folha, "VINTE") || chave(folha, "VINTEUMA") ? 0.85 : 0.9;
    const QString id = QString::number(e.identificador);
    const QString codigo = e.codBarra.trimmed();
    if (o.barras && !semBarras) {
        // With the bar code option on, a label without a code shows its identifier, even when the
        // reference option is also on.
        if (codigo.isEmpty()) {
            c.codigo = id;
        } else if (pequenas) {
            // On the two small models the length picks the symbology: 8 characters give EAN-8, 12
            // or 13 give EAN-13, and fewer than 8 give Code 128 unless the labels come from a
            // Nota. A length such as 10 or 14 has no symbology, and the identifier prints as text
            // instead.
            const int n = int(codigo.size());
            c.barras = n < 8    ? (fonte == TFonteFolha::Nota ? TBarrasFolha::Nenhuma : TBarrasFolha::Code128)
                       : n == 8 ? TBarrasFolha::Ean8
                       : n == 12 || n == 13 ? TBarrasFolha::Ean13
                                            : TBarrasFolha::Nenhuma;
            if (c.barras == TBarrasFolha::Nenhuma)
                c.codigo = id;
            else
                c.valorBarras = codigo;
        } else {
            c.barras = TBarrasFolha::Code39;
            c.valorBarras = codigo;
            c.escalaBarras = codigo.size() == 18 ? escala18 : 1;
        }
    } else if (o.referencia) {
        const bool podeBarras =
            !pequenas && !semBarras && !chave(folha, "OITENTA") && !chave(folha, "CENTOEVINTESEIS");
        // The reference becomes bars only where the model has room for Code 39 and the reference
        // is not blank; otherwise it prints as italic text. These bars start at the very left edge
        // of the label.
        if (o.refBarras && podeBarras && !e.referencia.trimmed().isEmpty()) {
            c.barras = TBarrasFolha::Code39;
            c.valorBarras = e.referencia.trimmed();
            c.barrasNaMargem = true;
            c.escalaBarras = c.valorBarras.size() == 18 ? escala18 : 1;
        } else {
            // There is no fallback to the identifier here: an empty reference leaves the code text
            // empty, and the object is then hidden.
            c.codigo = e.referencia;
            c.codigoItalico = true;
        }
    } else {
        c.codigo = id;
    }
    // Adds one entry per description line of the drawing, even when the slice is empty. On DEZ_1
    // the lines hold characters 0 to 56 and 57 to 113, so a 70-character description leaves 13 for
    // the second line and text past 114 is dropped.
    for (const TLinhaDescricao &l : d.descricao)
        c.descricao << (l.tamanho == 0 ? e.descricao : e.descricao.mid(l.inicio, l.tamanho));
    // A price of zero counts as no price, so the label shows no amount at all rather than "R$
    // 0,00".
    if (o.preco && e.preco != 0) {
        const QString prefixo = !chave(folha, "DEZ_2")          ? QStringLiteral("R$ ")
                                : fonte == TFonteFolha::Estoque ? QStringLiteral("À Vista R$ ")
                                                                : QStringLiteral("À vista R$ ");
        c.preco = prefixo + valor(e.preco, o.casasPreco);
    }
    // Independent of the cash price option: the instalment lines can print while the cash price is
    // switched off.
    if (o.prazo && d.prazoTopo >= 0) {
        bool okJ = false, okP = false;
        const double juro = decimal(o.juro, &okJ);
        const int parcelas = o.parcelas.trimmed().toInt(&okP);
        if (okJ && okP && parcelas >= 1 && parcelas <= 99) { // no lines for a count or interest that is none
            // The interest is applied once to the whole price, not per instalment. A price of 100
            // with 10 % in 4 instalments gives a total of 110,00 and "4X de R$ 27,50".
            const double total = e.preco + e.preco * juro / 100;
            c.prazo = QStringLiteral("A Prazo R$ ") + valor(total, o.casasPreco) + QStringLiteral(" em ") +
                      o.parcelas.trimmed() + QStringLiteral("X de R$ ") +
                      valor(total / parcelas, o.casasPreco);
            c.juros = QStringLiteral("Juros de ") + o.juro.trimmed() + QStringLiteral("% na compra a prazo");
        }
    }
    // Must follow the instalment block because it reads c.prazo. On some models the two share the
    // same space: on TRINTA this text starts at 20.3 mm and the interest line at 21.1 mm, so only
    // one of them may print.
    if (d.adicionalTopo >= 0 && !o.textoAdicional.isEmpty()) {
        c.adicional = !d.adicionalSemPrazo || c.prazo.isEmpty();
        c.adicionalNaMargem = d.adicionalSemPrazo;
    }
    return c;
}

// Page and band shared by the three builders. The band repeats once per data row and flows over
// the sheet's columns, so the returned band holds the objects of a single label. Each call adds
// another page to the report.
rep::Band &PaginaFolha(rep::Report &r, const TFolhaEtiqueta &folha, const TModeloEtiqueta &modelo,
                       const QString &dados)
{
    const TGeometriaFolha g = GeometriaFolha(folha, modelo.margemSuperior, modelo.margemEsquerda);
    rep::ReportPage &p = r.addPage(QStringLiteral("PageEtiqueta"));
    p.paperWidth = g.larguraPapel;
    p.paperHeight = g.alturaPapel;
    p.leftMargin = g.margemEsquerda;
    // The right margin shrinks when the columns need its space, but not below 0. With paper 210
    // wide, a left margin of 5, three labels of 66.7 and gaps of 2, only 210 − 5 − 200.1 − 4 = 0.9
    // is left, so a margin of 5 becomes 0.9.
    p.rightMargin = std::max(0.0, std::min(g.margemDireita, g.larguraPapel - g.margemEsquerda -
                                                                g.colunas * g.larguraEtiqueta -
                                                                (g.colunas - 1) * g.espacoColunas));
    p.topMargin = g.margemSuperior;
    p.bottomMargin = g.margemInferior;
    // Each row is 0.01 unit lower than the label pitch, which leaves a little slack for rounding
    // when the rows fill the page height exactly.
    rep::Band &b = p.addBand(rep::BandKind::MasterData, QStringLiteral("MasterDataImpressao"),
                             rep::mmToUnits(g.alturaEtiqueta) - 0.01);
    b.dataSet = dados;
    b.columns = g.colunas;
    b.columnWidth = rep::mmToUnits(g.larguraEtiqueta);
    b.columnGap = rep::mmToUnits(g.espacoColunas);
    return b;
}

// Works in two stages: the content of all labels is computed first, then one set of objects is
// placed and adjusted label by label while printing.
void MontaRelatorioFolha(rep::Report &r, const TFolhaEtiqueta &folha, const TModeloEtiqueta &modelo,
                         TFonteFolha fonte, const TOpcoesFolha &o,
                         const std::vector<TEtiquetaFolha> &etiquetas)
{
    const QString nomeDados = QStringLiteral("frxDBDSImpressao");
    const TDesenhoFolha &d = Desenho(folha.chave);
    // the label's texts travel as values: a value is never read as an expression
    auto dados = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("N"), QStringLiteral("BARRAS"), QStringLiteral("CODIGO"), QStringLiteral("DESC1"),
        QStringLiteral("DESC2"), QStringLiteral("DESC3"), QStringLiteral("PRECO"), QStringLiteral("PRAZO"),
        QStringLiteral("JUROS"), QStringLiteral("OBS")});
    // Kept next to the table, with the same index, for what the table does not carry: visibility,
    // italics, scale and position. Shared ownership keeps it alive inside beforePrint after this
    // function returns.
    auto conteudos = std::make_shared<std::vector<TConteudoEtiquetaFolha>>();
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        const TConteudoEtiquetaFolha c = ConteudoEtiquetaFolha(folha, fonte, o, etiquetas[i]);
        // Gives an empty text for description lines the model does not have, since the table has
        // three columns for every model.
        const auto desc = [&](int k) { return k < c.descricao.size() ? c.descricao.at(k) : QString(); };
        // Symbology and value share one column, as in "code39|ABC123", because the drawing
        // callback receives a single text.
        dados->addRow({qint64(i), nomeBarras(c.barras) + QLatin1Char('|') + c.valorBarras, c.codigo, desc(0),
                       desc(1), desc(2), c.preco, c.prazo, c.juros, o.textoAdicional});
        conteudos->push_back(c);
    }
    r.name = QStringLiteral("Etiquetas");
    r.setDataSet(nomeDados, dados);
    const TGeometriaFolha g = GeometriaFolha(folha, modelo.margemSuperior, modelo.margemEsquerda);
    rep::Band &b = PaginaFolha(r, folha, modelo, nomeDados);
    const double largura = g.larguraEtiqueta;
    const bool vinte = chave(folha, "VINTE");
    // Positions and sizes are in millimetres from the label's corner. Texts do not wrap, and a
    // stored font size of 0 or less becomes 1.
    const auto texto = [&](const char *nome, double esquerda, double topo, double w, double altura,
                           int tamanho) {
        rep::TextObject &t = b.addText(QLatin1String(nome), rep::mmToUnits(esquerda), rep::mmToUnits(topo),
                                       rep::mmToUnits(w), rep::mmToUnits(altura));
        t.wordWrap = false;
        t.style.fontSize = std::max(tamanho, 1);
        return &t;
    };
    const auto campo = [&](const char *nome) {
        return QStringLiteral("[%1.%2]").arg(nomeDados, QLatin1String(nome));
    };
    rep::CustomObject *barras = nullptr;
    if (d.barrasEsquerda >= 0) {
        const double altura = chave(folha, "SESSENTAECINCO") || chave(folha, "SESSENTA") ? 8.0 : 12.0;
        // The bars leave 1 mm free at the right edge and are at most 62 mm wide: a label 38 mm
        // wide with bars from 0 gets 37 mm.
        barras = &b.addCustom(
            QStringLiteral("BarCode1"), rep::mmToUnits(d.barrasEsquerda), rep::mmToUnits(d.barrasTopo),
            rep::mmToUnits(std::min(largura - d.barrasEsquerda - 1, 62.0)), rep::mmToUnits(altura));
        barras->value = campo("BARRAS");
        barras->draw = [](QPainter &painter, const QRectF &rect, const QString &valorBarras) {
            // Splits at the first bar sign only, so a value that itself contains one stays whole.
            // Without a separator or with an unknown symbology nothing is drawn.
            const int corte = int(valorBarras.indexOf(QLatin1Char('|')));
            rep::Simbologia s;
            if (corte < 0 || !rep::SimbologiaDoNome(valorBarras.left(corte), &s))
                return;
            rep::DesenhaCodigoBarras(painter, rect, valorBarras.mid(corte + 1), s, true);
        };
    }
    // May overlap the bars: on DEZ_1 those cover 7 to 19 mm and this text starts at 15 mm. That
    // works because a label fills only one of the two.
    rep::TextObject *codigo = texto("mmCodigo", 1, d.codigoTopo, largura - 2, 4.5, modelo.tamanhoCodigo);
    codigo->text = campo("CODIGO");
    std::vector<rep::TextObject *> descricao;
    // Three names and three table columns set the limit: a drawing with a fourth description line
    // needs all of these lists extended.
    const char *nomesDescricao[] = {"mmDescricao", "mmDescricao2", "mmDescricao3"};
    const char *camposDescricao[] = {"DESC1", "DESC2", "DESC3"};
    for (std::size_t i = 0; i < d.descricao.size(); ++i) {
        descricao.push_back(
            texto(nomesDescricao[i], 1, d.descricao[i].topo, largura - 2, 4.2, modelo.tamanhoImpressao));
        descricao.back()->text = campo(camposDescricao[i]);
    }
    // On VINTE the price and instalment lines form a centred column to the right of the bars, from
    // 53 mm on; the other models use the full width less 1 mm at each side.
    const double precoEsquerda = vinte ? 53.0 : 1, precoLargura = vinte ? 47.1 : largura - 2;
    rep::TextObject *preco =
        texto("mmPreco", precoEsquerda, d.precoTopo, precoLargura, 4.5, modelo.tamanhoPreco);
    preco->text = campo("PRECO");
    preco->style.bold = true;
    preco->style.color = CorDoNomeEtiqueta(modelo.cor);
    if (vinte)
        preco->hAlign = rep::HAlign::Center;
    // Both are created together or both stay null, which is why beforePrint tests only prazo
    // before using juros.
    rep::TextObject *prazo = nullptr, *juros = nullptr;
    if (d.prazoTopo >= 0) {
        prazo = texto("mmPrazo", precoEsquerda, d.prazoTopo, precoLargura, 4.2, modelo.tamanhoPrazo);
        juros = texto("mmJuros", precoEsquerda, d.jurosTopo, precoLargura, 4.2, modelo.tamanhoPrazo);
        prazo->text = campo("PRAZO");
        juros->text = campo("JUROS");
        if (vinte)
            prazo->hAlign = juros->hAlign = rep::HAlign::Center;
    }
    rep::TextObject *adicional = nullptr;
    if (d.adicionalTopo >= 0) {
        adicional = texto("mmObsPadrao", 1, d.adicionalTopo, largura - 2, 4.2, o.tamanhoAdicional);
        adicional->text = campo("OBS");
        adicional->hAlign = o.alinhamentoAdicional == 1   ? rep::HAlign::Right
                            : o.alinhamentoAdicional == 2 ? rep::HAlign::Center
                                                          : rep::HAlign::Left;
        adicional->style.color =
            o.corAdicional.isEmpty() ? QColor(Qt::black) : CorDoNomeEtiqueta(o.corAdicional);
    }
    // The unscaled size, taken once. beforePrint multiplies these values and not the object's
    // current width, otherwise a factor of 0.9 would compound from label to label.
    const double barrasEsquerda = d.barrasEsquerda, larguraBarras = barras ? barras->width : 0,
                 alturaBarras = barras ? barras->height : 0;
    // Runs before each label. The same objects serve all labels, so whatever can vary is set again
    // every time; a value left out here would carry over from the previous label.
    b.beforePrint = [&r, nomeDados, conteudos, barras, codigo, descricao, preco, prazo, juros, adicional,
                     barrasEsquerda, larguraBarras, alturaBarras](rep::Band &) {
        // N is the row's position in etiquetas and so also its index in conteudos.
        const int n = r.value(nomeDados + QStringLiteral(".N")).toInt();
        const TConteudoEtiquetaFolha &c = conteudos->at(std::size_t(n));
        if (barras) {
            barras->visible = !c.branco && c.barras != TBarrasFolha::Nenhuma;
            barras->left = rep::mmToUnits(c.barrasNaMargem ? 0 : barrasEsquerda);
            barras->width = larguraBarras * c.escalaBarras;
            barras->height = alturaBarras * c.escalaBarras;
        }
        codigo->visible = !c.branco && !c.codigo.isEmpty();
        codigo->style.italic = c.codigoItalico;
        for (std::size_t i = 0; i < descricao.size(); ++i)
            descricao[i]->visible = !c.branco && i < std::size_t(c.descricao.size());
        preco->visible = !c.branco && !c.preco.isEmpty();
        if (prazo) {
            prazo->visible = juros->visible = !c.branco && !c.prazo.isEmpty();
        }
        if (adicional) {
            adicional->visible = c.adicional;
            adicional->left = c.adicionalNaMargem ? 0 : rep::mmToUnits(1);
        }
    };
}

// One fixed layout for any model: the objects reach 37 mm across and 18.7 mm down from the label's
// corner, and only margins, font sizes and colour come from the stored row.
void MontaRelatorioGarantia(rep::Report &r, const TFolhaEtiqueta &folha, const TModeloEtiqueta &modelo,
                            const TOpcoesFolha &o, const std::vector<TEtiquetaFolha> &etiquetas)
{
    const QString nomeDados = QStringLiteral("frxDBGarantia");
    auto dados = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("N"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("PRECO"),
        QStringLiteral("NF_NUMERO"), QStringLiteral("ID_FORNEC"), QStringLiteral("OBS")});
    auto reais = std::make_shared<std::vector<bool>>();
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        const TEtiquetaFolha &e = etiquetas[i];
        const bool real = e.identificador != 0;
        reais->push_back(real);
        // A blank position gets a row like any other, possibly with "0" as its code; it is
        // beforePrint that keeps it off the paper.
        dados->addRow({qint64(i), o.referencia ? e.referencia : QString::number(e.identificador), e.descricao,
                       o.preco && real && e.preco != 0 ? QStringLiteral("R$ ") + valor(e.preco, o.casasPreco)
                                                       : QString(),
                       e.nfNumero, e.idFornecedor ? QString::number(e.idFornecedor) : QString(),
                       o.textoAdicional});
    }
    r.name = QStringLiteral("Etiquetas");
    r.setDataSet(nomeDados, dados);
    rep::Band &b = PaginaFolha(r, folha, modelo, nomeDados);
    const auto campo = [&](const char *nome) {
        return QStringLiteral("[%1.%2]").arg(nomeDados, QLatin1String(nome));
    };
    // Collects every text, captions included. The captions are constants and would otherwise print
    // on blank positions as well.
    std::vector<rep::TextObject *> textos;
    const auto texto = [&](const char *nome, double esquerda, double topo, double largura,
                           const QString &conteudo, double tamanho, bool negrito) {
        rep::TextObject &t = b.addText(QLatin1String(nome), rep::mmToUnits(esquerda), rep::mmToUnits(topo),
                                       rep::mmToUnits(largura), rep::mmToUnits(3.2), conteudo);
        t.wordWrap = false;
        t.style.fontSize = std::max(1.0, tamanho);
        t.style.bold = negrito;
        textos.push_back(&t);
        return &t;
    };
    rep::TextObject *codigo = texto("mmCodigo", 0.5, 0.3, 36.5, campo("CODIGO"), modelo.tamanhoCodigo, false);
    codigo->style.italic = o.referencia;
    texto("mmDescricao", 0.5, 3.3, 36.5, campo("DESCRICAO"), modelo.tamanhoImpressao, false);
    rep::TextObject *preco = texto("mmPreco", 0.5, 6.5, 36.5, campo("PRECO"), modelo.tamanhoPreco, true);
    preco->style.color = CorDoNomeEtiqueta(modelo.cor);
    texto("mmCapNota", 0.5, 9.7, 11.0, QStringLiteral("Nº Nota:"), 6, true);
    texto("mmNota", 11.5, 9.7, 25.5, campo("NF_NUMERO"), 6, false);
    texto("mmCapFornec", 0.5, 12.7, 11.0, QStringLiteral("Fornec:"), 6, true);
    texto("mmFornec", 11.5, 12.7, 25.5, campo("ID_FORNEC"), 6, false);
    rep::TextObject *adicional =
        texto("mmObsPadrao", 0.5, 15.5, 36.5, campo("OBS"), o.tamanhoAdicional, false);
    adicional->vAlign = rep::VAlign::Center;
    adicional->hAlign = o.alinhamentoAdicional == 1   ? rep::HAlign::Right
                        : o.alinhamentoAdicional == 2 ? rep::HAlign::Center
                                                      : rep::HAlign::Left;
    adicional->style.color = o.corAdicional.isEmpty() ? QColor(Qt::black) : CorDoNomeEtiqueta(o.corAdicional);
    b.beforePrint = [&r, nomeDados, reais, textos](rep::Band &) {
        const bool real = reais->at(std::size_t(r.value(nomeDados + QStringLiteral(".N")).toInt()));
        for (rep::TextObject *t : textos)
            t->visible = real; // a blank position prints nothing
    };
}

// Turns a database value into label text. Prices, quantities and weight get two decimals, so 3
// becomes "3,00" and a null PRC_VENDA "0,00"; other fields keep their own text. The parameter
// hides the function valor inside this body.
QString TextoPersonalizado(const QString &campo, const QVariant &valor)
{
    static const QStringList precos = {QStringLiteral("PRC_VENDA"), QStringLiteral("CUSTO_MEDIO"),
                                       QStringLiteral("PRC_ATACADO"), QStringLiteral("PRC_PROMOCIONAL")};
    static const QStringList quantidades = {QStringLiteral("QTD_ATUAL"), QStringLiteral("QTD_MINIMA"),
                                            QStringLiteral("PESO")};
    const QString c = campo.toUpper();
    if (precos.contains(c) || quantidades.contains(c)) {
        bool ok = false;
        const double v = valor.isValid() && !valor.isNull() ? valor.toString().toDouble(&ok) : 0;
        // A zero or missing PRC_ATACADO or PRC_PROMOCIONAL yields exactly "0", the mark by which
        // MontaRelatorioPersonalizado hides the line, so both places must change together. Text
        // that is not a number falls through and is returned unchanged.
        if (ok || !valor.isValid() || valor.isNull() || valor.toString().isEmpty())
            return (c == QLatin1String("PRC_ATACADO") || c == QLatin1String("PRC_PROMOCIONAL")) && v == 0
                       ? QStringLiteral("0")
                       : valorDuasCasas(v);
    }
    return valor.toString();
}

// Prints up to five chosen fields per label, one below the other, each with its own bold and
// colour setting. The entries of linhas, blank ones included, must already be in printing order.
void MontaRelatorioPersonalizado(rep::Report &r, const TFolhaEtiqueta &folha, const TModeloEtiqueta &modelo,
                                 const TOpcoesPersonalizar &o, const std::vector<TLinhaPersonalizada> &linhas)
{
    struct Topos
    {
        const char *chave;
        // Only the first quantas entries count; the zeros after them are filler and not positions.
        double linhas[5];
        int quantas;
        double altura;
        double fonte;
        double adicional; // < 0: none
    };
    static const Topos topos[] = {
        {"DEZ_1", {4.4, 10.2, 16.0, 21.9, 27.9}, 5, 5.0, 9, 43.5},
        {"DEZ_2", {4.8, 10.6, 16.4, 22.3, 28.2}, 5, 5.0, 9, 47.3},
        {"QUATORZE", {1.0, 6.5, 12.1, 17.7, 23.1}, 5, 5.0, 9, 31.7},
        {"DEZOITO", {3.7, 9.4, 15.2, 21.1, 27.1}, 5, 5.0, 9, 40.0},
        {"VINTE", {0.1, 4.1, 8.1, 12.2, 16.2}, 5, 3.8, 8, 20.2},
        {"VINTEUMA", {1.3, 6.8, 12.3, 18.0, 23.6}, 5, 5.0, 9, 32.1},
        {"TRINTA", {0.1, 4.1, 8.1, 12.1, 16.1}, 5, 3.8, 8, 20.2},
        {"SESSENTAECINCO", {1.3, 6.0, 10.7, 0, 0}, 3, 4.5, 9, 15.9},
        {"SESSENTA", {1.0, 5.7, 10.2, 0, 0}, 3, 4.5, 9, -1},
        {"OITENTA", {0.2, 4.4, 8.4, 0, 0}, 3, 4.0, 9, -1},
        {"CENTOEVINTESEIS", {1.0, 5.2, 9.2, 0, 0}, 3, 4.5, 9, -1},
    };
    // An unknown key uses the TRINTA positions, so that row must stay at index 6 of the table.
    const Topos *t = &topos[6];
    for (const Topos &x : topos)
        if (folha.chave == QLatin1String(x.chave))
            t = &x;
    const QString nomeDados = QStringLiteral("frxDBDSPersonalizar");
    QStringList nomes = {QStringLiteral("N")};
    // All five columns exist for every model, even where the sheet has room for only three; the
    // extra fields then have no object and do not print.
    for (int i = 0; i < 5; ++i)
        nomes << QStringLiteral("CAMPO%1").arg(i + 1);
    nomes << QStringLiteral("OBS");
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    // One set of flags per label: 0 to 4 for the fields and 5 for the additional text.
    auto mostrar = std::make_shared<std::vector<std::array<bool, 6>>>();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        QVariantList linha = {qint64(i)};
        std::array<bool, 6> m{};
        const QStringList &tx = linhas[i].textos;
        const bool real = !linhas[i].emBranco;
        for (int k = 0; k < 5; ++k) {
            // Both lists may be shorter than five: a missing field name hides the line, and a
            // missing text is stored as empty.
            const QString campo = k < o.campos.size() ? o.campos.at(k).toUpper() : QString();
            const QString v = k < tx.size() ? tx.at(k) : QString();
            linha << v;
            // A line shows only on a real label with a chosen field, except a wholesale or
            // promotional price of "0". The text "0,00" does not match and still prints.
            m[std::size_t(k)] =
                real && !campo.isEmpty() &&
                !((campo == QLatin1String("PRC_ATACADO") || campo == QLatin1String("PRC_PROMOCIONAL")) &&
                  v == QLatin1String("0"));
        }
        m[5] = real;
        linha << o.folha.textoAdicional;
        dados->addRow(linha);
        mostrar->push_back(m);
    }
    r.name = QStringLiteral("Etiquetas");
    r.setDataSet(nomeDados, dados);
    rep::Band &b = PaginaFolha(r, folha, modelo, nomeDados);
    // Keeps 1 mm free at each side of the label.
    const double largura = folha.larguraEtiqueta - 2;
    std::vector<rep::TextObject *> objetos;
    for (int k = 0; k < t->quantas; ++k) {
        rep::TextObject &x =
            b.addText(QStringLiteral("mmCampo%1").arg(k + 1), rep::mmToUnits(1), rep::mmToUnits(t->linhas[k]),
                      rep::mmToUnits(largura), rep::mmToUnits(t->altura),
                      QStringLiteral("[%1.CAMPO%2]").arg(nomeDados).arg(k + 1));
        x.wordWrap = false;
        x.style.fontSize = t->fonte;
        // negrito and colorido are indexed by line, so they need at least as many entries as the
        // model has lines.
        x.style.bold = o.negrito[k];
        x.style.color = o.colorido[k] ? CorDoNomeEtiqueta(o.cor) : QColor(Qt::black);
        objetos.push_back(&x);
    }
    rep::TextObject *adicional = nullptr;
    if (t->adicional >= 0) {
        adicional = &b.addText(QStringLiteral("mmObsPersonalizar"), rep::mmToUnits(1),
                               rep::mmToUnits(t->adicional), rep::mmToUnits(largura), rep::mmToUnits(3.8),
                               QStringLiteral("[%1.OBS]").arg(nomeDados));
        adicional->wordWrap = false;
        adicional->style.fontSize = o.folha.tamanhoAdicional;
        adicional->hAlign = o.folha.alinhamentoAdicional == 1   ? rep::HAlign::Right
                            : o.folha.alinhamentoAdicional == 2 ? rep::HAlign::Center
                                                                : rep::HAlign::Left;
        adicional->style.color =
            o.folha.corAdicional.isEmpty() ? QColor(Qt::black) : CorDoNomeEtiqueta(o.folha.corAdicional);
    }
    // Raw object pointers are captured here, so the band's objects must live as long as the
    // callback; the flags themselves are shared and kept alive by it.
    b.beforePrint = [&r, nomeDados, mostrar, objetos, adicional](rep::Band &) {
        const auto &m = mostrar->at(std::size_t(r.value(nomeDados + QStringLiteral(".N")).toInt()));
        // There are at most five objects, so this loop stays clear of flag 5, which belongs to the
        // additional text.
        for (std::size_t k = 0; k < objetos.size(); ++k)
            objetos[k]->visible = m[k];
        if (adicional)
            adicional->visible = m[5];
    };
}

} // namespace tavil::backoffice::labels
