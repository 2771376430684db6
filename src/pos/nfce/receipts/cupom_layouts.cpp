/*
 * Builds the NFC-e receipt as one Report with four alternative pages and adapts it to a particular
 * sale. LayoutNFCe creates the pages and declares the variables; once variables and datasets are
 * filled, AjustaBlocosCupom shows or hides bands and writes the consumer text, and MostraSoPagina
 * picks the page to print. The steps find bands and objects by name across the pages, so those
 * names tie the building code to the adjusting code. Positions are given in millimetres and bands
 * follow one another in the order they are added.
 */
#include "pos/nfce/receipts/cupom_layouts.h"

#include <QImage>

#include "fiscal/danfe/desenho_layout.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/impressao.h"

namespace tavil::pos {

using fiscal::d;
using fiscal::Desenho;
using namespace platform::report;

namespace {

// One receipt page: its content width and type sizes.
struct Pagina
{
    // References into the report being built: a Pagina is a short-lived helper, and the page
    // itself belongs to the report.
    Report &r;
    ReportPage &p;
    double W;
    bool reduzido;
    bool estreito; // 58 mm
    double fonte;  // body type
    double fonteMenor;
    int blocos = 0;

    Pagina(Report &rel, const QString &nome, bool reduzidoPagina, bool estreitoPagina)
        : r(rel), p(rel.addPage(nome)), W(estreitoPagina ? kLarguraImpressa58 : kLarguraImpressa80),
          reduzido(reduzidoPagina), estreito(estreitoPagina)
    {
        // The body type comes out at 7 for full 80 mm, 6 for reduced 80 mm or full 58 mm, and 5
        // for reduced 58 mm. The smaller type is one less in each case.
        fonte = reduzido ? 6 : 7;
        if (estreito)
            fonte -= 1;
        fonteMenor = fonte - 1;
        p.topMargin = p.bottomMargin = 0;
        ConfiguraPaginaRolo(p, 0, estreito);
    }

    // A block printed once (on the one row of Totais), in page order.
    Band &bloco(const QString &nome, double altura)
    {
        // Binding to Totais is what makes the block print once, so the filler must give that
        // dataset exactly one row.
        Band &b = p.addBand(BandKind::MasterData, nome, mmToUnits(altura));
        b.dataSet = QStringLiteral("Totais");
        b.stretch = true;
        b.shiftBelow = true;
        return b;
    }
    // Like bloco, but repeated for each row of the named dataset, as items and payments need.
    Band &linhas(const QString &nome, const QString &dataSet, double altura)
    {
        Band &b = p.addBand(BandKind::MasterData, nome, mmToUnits(altura));
        b.dataSet = dataSet;
        b.stretch = true;
        b.shiftBelow = true;
        return b;
    }
    // A line of text across the page.
    TextObject &linha(Band &b, const QString &nome, double y, const QString &t, bool negrito = false,
                      HAlign a = HAlign::Left, double tamanho = 0)
    {
        Desenho de(b);
        // The 3.2 mm height is a starting value, since stretching lets a long text take more
        // lines. A size of 0 selects the page's body type.
        TextObject &o = de.texto(nome, 0, y, W, 3.2, t, tamanho > 0 ? tamanho : fonte, negrito, a);
        o.stretch = true;
        return o;
    }
    // A label on the left and a value on the right of one line.
    void rotuloValor(Band &b, double y, const QString &rotulo, const QString &valor, bool negrito = false)
    {
        // The label takes 58% of the width and the value the other 42%. The value is right-aligned
        // so that amounts line up at the page edge.
        Desenho de(b);
        de.texto(QString(), 0, y, W * 0.58, 3.2, rotulo, fonte, negrito);
        de.texto(QString(), W * 0.58, y, W * 0.42, 3.2, valor, fonte, negrito, HAlign::Right);
    }
};

void emitente(Pagina &pg)
{
    // Full pages print the logo centred in a band of its own, which can be hidden whole. Reduced
    // pages save paper by placing it to the left of the emitter's lines.
    if (!pg.reduzido) {
        Band &h = pg.p.addBand(BandKind::PageHeader, QStringLiteral("HLogo"), mmToUnits(16));
        Desenho de(h);
        PictureObject &logo = de.logo(pg.W / 2 - 15, 0.5, 30, 15);
        logo.name = QStringLiteral("imgLogo");
        // With no data field the picture is not read from a dataset; AplicaLogoCupom supplies the
        // image by looking for this object name.
        logo.dataField.clear();
    }
    Band &t = pg.p.addBand(BandKind::ReportTitle, QStringLiteral("TEmitente"), mmToUnits(20));
    t.stretch = true;
    t.shiftBelow = true;
    Desenho de(t);
    double x = 0;
    if (pg.reduzido) {
        PictureObject &logo = de.logo(0, 0.5, 14, 14);
        logo.name = QStringLiteral("imgLogo");
        logo.dataField.clear();
        // The texts start at 15 mm to clear the 14 mm logo. AjustaBlocosCupom moves them back to 0
        // when no logo is printed.
        x = 15;
    }
    const double w = pg.W - x;
    const HAlign a = pg.reduzido ? HAlign::Left : HAlign::Center;
    de.texto(QStringLiteral("MemoXNome"), x, 0, w, 3.4, d("Emitente.XNome"), pg.fonte, true, a).stretch =
        true;
    de.texto(QStringLiteral("MemoXFant"), x, 3.4, w, 3.4, d("Emitente.XFant"), pg.fonte, true, a).stretch =
        true;
    de.texto(QString(), x, 6.8, w, 3.2,
             QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + QStringLiteral(" - IE: ") + d("Emitente.IE"),
             pg.fonteMenor, false, a)
        .stretch = true;
    de.texto(QString(), x, 10, w, 3.2,
             d("Emitente.XLgr") + QStringLiteral(", ") + d("Emitente.Nro") + QStringLiteral(" - ") +
                 d("Emitente.XBairro") + QStringLiteral(" - ") + d("Emitente.XMun") + QStringLiteral(" - ") +
                 d("Emitente.UF"),
             pg.fonteMenor, false, a)
        .stretch = true;
    de.texto(QString(), x, 13.2, w, 3.2, QStringLiteral("Telefone: ") + d("Emitente.Fone"), pg.fonteMenor,
             false, a)
        .stretch = true;
    Band &titulo = pg.bloco(QStringLiteral("BTitulo"), 7);
    pg.linha(titulo, QStringLiteral("MemoTitulo"), 0.5,
             QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), true,
             HAlign::Center);
    // Present on every page and switched by the bContingencia variable through AjustaBlocosCupom.
    Band &cont = pg.bloco(QStringLiteral("BContingencia"), 7);
    pg.linha(cont, QString(), 0, QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de autorização"), true,
             HAlign::Center);
}

void itens(Pagina &pg)
{
    Band &cab = pg.bloco(QStringLiteral("BCabItens"), 3.6);
    Desenho c(cab);
    const double f = pg.fonteMenor;
    const double W = pg.W;
    c.texto(QString(), 0, 0, W * 0.2, 3.2, QStringLiteral("Código"), f, true);
    c.texto(QString(), W * 0.2, 0, W * 0.8, 3.2, QStringLiteral("Descrição"), f, true);
    Band &cab2 = pg.bloco(QStringLiteral("BCabItens2"), 3.6);
    Desenho c2(cab2);
    // Column edges as fractions of the page width; each column runs from its own edge to the next,
    // so five titles need six values. The values band below repeats these fractions, and both must
    // change together or the figures drift from their titles.
    const double cols[] = {0, 0.22, 0.34, 0.58, 0.76, 1.0};
    const char *titulos[] = {"Qtd.", "Und.", "Vlr.Unit.", "Desc.", "Vlr.Total"};
    for (int i = 0; i < 5; ++i)
        c2.texto(QString(), W * cols[i], 0, W * (cols[i + 1] - cols[i]), 3.2, QString::fromUtf8(titulos[i]),
                 f, true, i == 1 ? HAlign::Left : HAlign::Right);
    Band &it = pg.linhas(QStringLiteral("MDItens"), QStringLiteral("DadosProdutos"), pg.reduzido ? 3 : 6.6);
    Desenho de(it);
    if (pg.reduzido) {
        // The text arrives already padded and broken into 57-character lines by TextoItem. It
        // therefore needs a fixed-width font and no word wrap, or the right-hand amounts would
        // lose their alignment. The narrow page takes the same 57 characters in a smaller type.
        TextObject &t = de.texto(QStringLiteral("MemoTextItem"), 0, 0, W, 3, d("DadosProdutos.textItem"),
                                 pg.estreito ? 3.8 : 5.5);
        t.style.fontName = QStringLiteral("Courier New");
        t.wordWrap = false;
        t.stretch = true;
        return;
    }
    de.texto(QString(), 0, 0, W, 3.2,
             d("DadosProdutos.CProd") + QStringLiteral(" ") + d("DadosProdutos.XProd"), f)
        .stretch = true;
    // The second line lies below the first however tall the description grows.
    it.child = QStringLiteral("CItensValores");
    Band &valores = pg.p.addBand(BandKind::Child, QStringLiteral("CItensValores"), mmToUnits(3.4));
    Desenho v(valores);
    // MascaraQuant, like MascaraUnitario below, is a report variable, so the number of decimals is
    // chosen per receipt. Discount and total are fixed at two decimals.
    v.texto(QStringLiteral("MemoQCom"), 0, 0, W * 0.22, 3.2,
            QStringLiteral("[DadosProdutos.QCom #MascaraQuant]"), f, false, HAlign::Right);
    // The unit starts at 0.24, slightly right of its 0.22 column edge, which keeps it apart from
    // the right-aligned quantity before it.
    v.texto(QString(), W * 0.24, 0, W * 0.1, 3.2, d("DadosProdutos.UCom"), f);
    v.texto(QStringLiteral("MemoVUnCom"), W * 0.34, 0, W * 0.24, 3.2,
            QStringLiteral("[DadosProdutos.VUnCom #MascaraUnitario]"), f, false, HAlign::Right);
    v.texto(QString(), W * 0.58, 0, W * 0.18, 3.2, QStringLiteral("[DadosProdutos.vDesc #,##0.00]"), f, false,
            HAlign::Right);
    v.texto(QString(), W * 0.76, 0, W * 0.24, 3.2, QStringLiteral("[DadosProdutos.VLiquido #,##0.00]"), f,
            false, HAlign::Right);
}

void totais(Pagina &pg)
{
    Band &b = pg.bloco(QStringLiteral("BTotais"), 7);
    pg.rotuloValor(b, 0, QStringLiteral("Qtd. Total de Itens"), d("Totais.NumTotalItens"));
    pg.rotuloValor(b, 3.4, QStringLiteral("Valor Total R$"), QStringLiteral("[Totais.ValorTotal #,##0.00]"));
    // From here on each line has its own band, because AjustaBlocosCupom hides optional lines by
    // band name. Putting two of them in one band would make them appear and vanish together.
    pg.rotuloValor(pg.bloco(QStringLiteral("BDesconto"), 3.4), 0, QStringLiteral("Desconto"),
                   QStringLiteral("[Totais.TotalDesconto #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BAcrescimo"), 3.4), 0, QStringLiteral("Acréscimo"),
                   QStringLiteral("[Totais.Acrescimo #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BDesonerado"), 3.4), 0,
                   pg.estreito ? QStringLiteral("ICMS Desonerado R$")
                               : QStringLiteral("Valor do ICMS Desonerado R$"),
                   QStringLiteral("[Totais.TotalICMSDesonerado #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BAPagar"), 3.6), 0, QStringLiteral("Valor a Pagar R$"),
                   QStringLiteral("[Totais.TotalCupom #,##0.00]"), true);
    pg.rotuloValor(pg.bloco(QStringLiteral("BCabPagamentos"), 3.6), 0, QStringLiteral("FORMA PAGAMENTO"),
                   QStringLiteral("VALOR PAGO R$"), true);
    pg.rotuloValor(pg.linhas(QStringLiteral("MDPagamentos"), QStringLiteral("Pagamento"), 3.4), 0,
                   d("Pagamento.tPag"), QStringLiteral("[Pagamento.vPag #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BTroco"), 3.4), 0, QStringLiteral("Troco"),
                   QStringLiteral("[Totais.Troco #,##0.00]"));
}

void consulta(Pagina &pg)
{
    Band &b = pg.bloco(QStringLiteral("BConsulta"), 10);
    pg.linha(b, QString(), 0.5, QStringLiteral("Consulte pela Chave de Acesso em:"), true, HAlign::Center);
    pg.linha(b, QString(), 3.7, d("Identificacao.Consulta"), false, HAlign::Center, pg.fonteMenor);
    // The key sits in a child band so that it follows the consultation text even when that text
    // stretches over several lines.
    b.child = QStringLiteral("CChave");
    Band &c = pg.p.addBand(BandKind::Child, QStringLiteral("CChave"), mmToUnits(3.6));
    c.stretch = true;
    c.shiftBelow = true;
    pg.linha(c, QStringLiteral("MemoChave"), 0, d("Identificacao.Chave"), false, HAlign::Center,
             pg.fonteMenor);
}

// The lines beside (or under) the QR code of the reduced layouts, and the blocks of the full ones.
void identificacao(Pagina &pg)
{
    const QString ident = QStringLiteral("NFC-e nº: ") + d("Identificacao.NNF") +
                          QStringLiteral(" - Série: ") + d("Identificacao.Serie") + QStringLiteral(" ") +
                          d("Identificacao.DEmi") + QStringLiteral(" - ") + d("Identificacao.Via");
    if (!pg.reduzido) {
        Band &c = pg.bloco(QStringLiteral("BConsumidor"), 7);
        // Left empty here; AjustaBlocosCupom finds the object by this name and writes the
        // consumer's text into it.
        pg.linha(c, QStringLiteral("MemoConsumidor"), 0.5, QString(), false, HAlign::Center);
        pg.linha(pg.bloco(QStringLiteral("BIdentificacao"), 7), QString(), 0.5, ident, true, HAlign::Center);
        pg.linha(pg.bloco(QStringLiteral("BProtocolo"), 3.6), QString(), 0, d("Processamento.Protocolo"),
                 false, HAlign::Center);
        pg.linha(pg.bloco(QStringLiteral("BMensagemFiscal"), 3.6), QString(), 0,
                 d("Identificacao.MensagemFiscal"), true, HAlign::Center);
        Band &q = pg.bloco(QStringLiteral("BQRCode"), 37);
        Desenho de(q);
        de.qrCode(QStringLiteral("imgQRCode"), pg.W / 2 - 17.5, 1, 35, 35, d("Processamento.QRCode"), 0);
        return;
    }
    // Reduced pages gather the consumer, identification, protocol and fiscal message in the band
    // of a 22 mm QR code. The separate bands of the full pages do not exist here, so showing or
    // hiding those bands has no effect on these texts.
    const double lado = 22;
    Band &q = pg.bloco(QStringLiteral("BQRCode"), lado + 1);
    q.stretch = true;
    q.shiftBelow = true;
    Desenho de(q);
    de.qrCode(QStringLiteral("imgQRCode"), pg.estreito ? pg.W / 2 - lado / 2 : 0, 0.5, lado, lado,
              d("Processamento.QRCode"), 0);
    // 80 mm: beside the QR code; 58 mm: under it.
    const double x = pg.estreito ? 0 : lado + 1;
    // On 80 mm the texts start at x = 23 and y = 0.5, to the right of the code; on 58 mm they
    // start at x = 0 and y = 23, below it.
    const double y = pg.estreito ? lado + 1 : 0.5;
    const double w = pg.W - x;
    de.texto(QStringLiteral("MemoConsumidor"), x, y, w, 3.2, QString(), pg.fonteMenor, true).stretch = true;
    de.texto(QString(), x, y + 3.4, w, 3.2, ident, pg.fonteMenor, true).stretch = true;
    de.texto(QStringLiteral("MemoProtocoloQR"), x, y + 6.8, w, 3.2, d("Processamento.Protocolo"),
             pg.fonteMenor)
        .stretch = true;
    de.texto(QString(), x, y + 10.2, w, 3.2, d("Identificacao.MensagemFiscal"), pg.fonteMenor, true).stretch =
        true;
    if (pg.estreito)
        q.height = mmToUnits(lado + 15);
}

void rodape(Pagina &pg, bool espacoTerminal)
{
    Band &t = pg.bloco(QStringLiteral("BTributos"), 7);
    pg.linha(t, QString(), 0,
             QStringLiteral("Trib Aprox R$ [CalculoImposto.TOT_TRIB_FED #,##0.00] Fed, "
                            "R$ [CalculoImposto.TOT_TRIB_EST #,##0.00] Est e "
                            "R$ [CalculoImposto.TOT_TRIB_MUN #,##0.00] Mun"),
             false, HAlign::Center, pg.fonteMenor);
    const QString comFonte = QStringLiteral("Fonte: ") + d("CalculoImposto.FONTE") + QStringLiteral("   ") +
                             d("CalculoImposto.CHAVE");
    TextObject &fonte = pg.linha(t, QString(), 3.4, comFonte, false, HAlign::Center, pg.fonteMenor);
    // a store without the table of tax figures names no source: no "Fonte:" without one
    fonte.beforePrint = [&r = pg.r, comFonte](ReportObject &o) {
        const bool semFonte = r.value(QStringLiteral("CalculoImposto.FONTE")).toString().trimmed().isEmpty();
        static_cast<TextObject &>(o).text = semFonte ? d("CalculoImposto.CHAVE") : comFonte;
    };
    pg.linha(pg.bloco(QStringLiteral("BInfCpl"), 3.6), QString(), 0, d("Identificacao.InfCpl"), false,
             HAlign::Left, pg.fonteMenor);
    // Only Page1 gets this 22 mm of blank paper, and AjustaBlocosCupom shows it only when
    // bImp_DAXO is "S".
    if (espacoTerminal)
        pg.bloco(QStringLiteral("BEspacoFinal"), 22);
}

void paginaNFCe(Report &r, const QString &nome, bool reduzido, bool estreito)
{
    // The order of these calls is the order of the blocks on paper, because each one appends its
    // bands to the page.
    Pagina pg(r, nome, reduzido, estreito);
    emitente(pg);
    itens(pg);
    totais(pg);
    consulta(pg);
    identificacao(pg);
    rodape(pg, nome == QLatin1String("Page1"));
}

double valor(const fiscal::TDanfeDataSet &d, const char *campo)
{
    // An empty dataset counts as zero, so the optional lines that depend on it stay hidden instead
    // of reading a row that is not there.
    return d.Vazio() ? 0 : d.Get(QString::fromLatin1(campo)).toDouble();
}

QString textoDe(const fiscal::TDanfeDataSet &d, const char *campo)
{
    return d.Vazio() ? QString() : d.Get(QString::fromLatin1(campo)).toString();
}

void mostra(Report &r, const char *banda, bool visivel)
{
    MostraBanda(r, QString::fromLatin1(banda), visivel);
}

} // namespace

std::unique_ptr<Report> LayoutNFCe()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("frxNFCe");
    // Declared with invalid values, which read as false. Until the caller sets them,
    // AjustaBlocosCupom hides the logo, the contingency notice and the items.
    for (const char *v : {"bLogo", "bContingencia", "bImprimeItens", "bImpressaoReduzida", "MascaraQuant",
                          "MascaraPreco", "MascaraUnitario", "bImp_DAXO"})
        r->setVariable(QString::fromLatin1(v), QVariant());
    // Page1 is full 80 mm, Page2 reduced 80 mm, Page3 full 58 mm and Page4 reduced 58 mm.
    // AjustaBlocosCupom tests these names again to choose the consumer text, so a renamed page
    // must be changed there too.
    paginaNFCe(*r, QStringLiteral("Page1"), false, false);
    paginaNFCe(*r, QStringLiteral("Page2"), true, false);
    paginaNFCe(*r, QStringLiteral("Page3"), false, true);
    paginaNFCe(*r, QStringLiteral("Page4"), true, true);
    return r;
}

void MostraBanda(Report &r, const QString &banda, bool visivel)
{
    for (const auto &p : r.pages) {
        // A page without the band is skipped, which lets callers name bands that exist only in
        // some layouts.
        if (Band *b = p->findBand(banda))
            b->visible = visivel;
    }
}

void TextoObjeto(Report &r, const QString &objeto, const QString &texto)
{
    for (const auto &p : r.pages) {
        for (const auto &b : p->bands) {
            // The kind is checked before the cast because a picture or another object could carry
            // the same name.
            if (ReportObject *o = b->findObject(objeto); o && o->kind() == ObjectKind::Text)
                static_cast<TextObject *>(o)->text = texto;
        }
    }
}

void MostraSoPagina(Report &r, const QString &pagina)
{
    // A name that matches no page leaves every page hidden.
    for (const auto &p : r.pages)
        p->visible = p->name == pagina;
}

// Pulls the texts that reach the right edge inwards by decimosMm tenths of a millimetre, so 25
// means 2.5 mm. Emitter lines that AjustaBlocosCupom widens for a missing logo can only be caught
// here if that call came first.
void AjustaLarguraTextos(Report &r, const QString &pagina, int decimosMm, bool arial)
{
    ReportPage *p = r.findPage(pagina);
    if (!p)
        return;
    const double largura = mmToUnits(p->paperWidth - p->leftMargin - p->rightMargin);
    const double ajuste = mmToUnits(decimosMm / 10.0);
    constexpr double kFolga = 0.01; // the layouts' widths are sums of millimetres
    for (const auto &b : p->bands) {
        for (const auto &o : b->objects) {
            if (o->kind() != ObjectKind::Text)
                continue;
            auto &t = static_cast<TextObject &>(*o);
            if (arial)
                t.style.fontName = QStringLiteral("Arial");
            // A text across the whole page is narrowed and keeps its left edge. It then no longer
            // reaches the right edge, so a positive adjustment larger than the tolerance does not
            // also shift it below.
            if (t.width >= largura - kFolga)
                t.width -= ajuste;
            // A narrower right-aligned text, such as the value of a label line, keeps its width
            // and moves left as a whole.
            if (t.hAlign == HAlign::Right && t.left + t.width >= largura - kFolga)
                t.left -= ajuste;
        }
    }
}

// Call this after the report variables are set and the datasets filled, since both are read at
// once to decide what prints. With a discount of 5.00 and no surcharge, BDesconto and BAPagar are
// shown and BAcrescimo is hidden.
void AjustaBlocosCupom(Report &r, const TDadosCupom &dados)
{
    const fiscal::TDanfeDataSet &tot = *dados.Totais;
    const bool itens = r.variable(QStringLiteral("bImprimeItens")).toBool();
    const bool contingencia = r.variable(QStringLiteral("bContingencia")).toBool();
    const bool logo = r.variable(QStringLiteral("bLogo")).toBool();
    const bool desconto = valor(tot, "TotalDesconto") > 0;
    // Insurance, freight and other expenses each count as a surcharge; one of them above zero is
    // enough to show the line.
    const bool acrescimo = valor(tot, "TotalSeguro") > 0 || valor(tot, "TotalFrete") > 0 ||
                           valor(tot, "TotalOutrasDespesas") > 0;
    mostra(r, "HLogo", logo);
    for (const auto &p : r.pages) {
        for (const auto &b : p->bands) {
            if (ReportObject *o = b->findObject(QStringLiteral("imgLogo")))
                o->visible = logo;
        }
        // Without a logo the emitter's lines of the reduced pages take the logo's place.
        if (Band *e = p->findBand(QStringLiteral("TEmitente")); e && !logo) {
            for (const auto &o : e->objects) {
                // Width grows by exactly what left gives up, so the right edge stays in place. A
                // repeated call changes nothing more, but a later call with a logo does not move
                // the texts back.
                if (o->kind() == ObjectKind::Text && o->left > 0) {
                    o->width += o->left;
                    o->left = 0;
                }
            }
        }
    }
    mostra(r, "BContingencia", contingencia);
    mostra(r, "BCabItens", itens);
    mostra(r, "BCabItens2", itens);
    mostra(r, "MDItens", itens);
    mostra(r, "BDesconto", desconto);
    mostra(r, "BAcrescimo", acrescimo);
    mostra(r, "BDesonerado", valor(tot, "TotalICMSDesonerado") > 0);
    mostra(r, "BAPagar", desconto || acrescimo);
    mostra(r, "BTroco", valor(tot, "Troco") > 0);
    const QString protocolo = textoDe(*dados.Processamento, "Protocolo");
    mostra(r, "BProtocolo", !protocolo.isEmpty());
    mostra(r, "BMensagemFiscal", !textoDe(*dados.Identificacao, "MensagemFiscal").isEmpty());
    mostra(r, "BInfCpl", !textoDe(*dados.Identificacao, "InfCpl").isEmpty());
    mostra(r, "BEspacoFinal", r.variable(QStringLiteral("bImp_DAXO")).toString() == QLatin1String("S"));
    for (const auto &p : r.pages) {
        for (const auto &b : p->bands) {
            // The reduced pages hide the protocol by the contingency flag, while BProtocolo on the
            // full pages goes by whether there is any text.
            if (ReportObject *o = b->findObject(QStringLiteral("MemoProtocoloQR")))
                o->visible = !contingencia;
        }
    }
    const QString bloco = textoDe(*dados.Consumidor, "Consumidor");
    for (const auto &p : r.pages) {
        const bool reduzido = p->name == QLatin1String("Page2") || p->name == QLatin1String("Page4");
        const bool estreito = p->name == QLatin1String("Page3") || p->name == QLatin1String("Page4");
        QString texto;
        // The text depends on the page: only Page1 puts the heading on its own line, while the
        // other three join heading and data with a dash to save height.
        if (bloco.isEmpty())
            texto = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        else if (reduzido || estreito)
            texto = QStringLiteral("CONSUMIDOR - ") + bloco;
        else
            texto = QStringLiteral("CONSUMIDOR\n") + bloco;
        for (const auto &b : p->bands) {
            if (ReportObject *o = b->findObject(QStringLiteral("MemoConsumidor"));
                o && o->kind() == ObjectKind::Text)
                static_cast<TextObject *>(o)->text = texto;
        }
    }
}

void AplicaLogoCupom(Report &r, const QImage &logo)
{
    for (const auto &p : r.pages) {
        for (const auto &b : p->bands) {
            for (const auto &o : b->objects) {
                // Matching by prefix and ignoring case covers each page's logo object. Only the
                // image is set here; whether it shows is decided by bLogo in AjustaBlocosCupom.
                if (o->kind() == ObjectKind::Picture &&
                    o->name.startsWith(QLatin1String("imgLogo"), Qt::CaseInsensitive)) {
                    auto &pic = static_cast<PictureObject &>(*o);
                    pic.image = logo;
                }
            }
        }
    }
}

} // namespace tavil::pos
