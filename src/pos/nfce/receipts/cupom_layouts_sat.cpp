/*
 * Builds the CF-e SAT extract and its cancellation receipt, and later adapts a built report to the
 * sale's data. PaginaSat lays out one page as blocks of lines, where a block is a band followed by
 * a chain of child bands; emitenteSat writes the head common to both receipts, and paginaSat and
 * paginaCancelamento add the rest. AjustaBlocosSat then works on the finished report purely by
 * band and object names, so a name changed in a builder must change there too. It reads the
 * report's variables, which therefore have to be set before it runs.
 */
#include "pos/nfce/receipts/cupom_layouts.h"

#include <map>

#include "fiscal/danfe/desenho_layout.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/impressao.h"

namespace tavil::pos {

using fiscal::d;
using fiscal::Desenho;
using namespace platform::report;

namespace {

// One extract page: blocks of lines printed once (on the one row of Totais), in page order.
struct PaginaSat
{
    ReportPage &p;
    double W, fonte;
    bool reduzido, estreito;

    PaginaSat(Report &r, const QString &nome, bool reduzidoPagina, bool estreitoPagina)
        : p(r.addPage(nome)), W(estreitoPagina ? kLarguraImpressa58 : kLarguraImpressa80),
          fonte((reduzidoPagina ? 6 : 7) - (estreitoPagina ? 1 : 0)), reduzido(reduzidoPagina),
          estreito(estreitoPagina)
    {
        p.topMargin = p.bottomMargin = 0;
        ConfiguraPaginaRolo(p, 0, estreito);
    }
    Band &bloco(const QString &nome, const QString &dataSet = QStringLiteral("Totais"))
    {
        // The 0.2 mm height is a placeholder that the first line written to the block replaces.
        // Blocks print in the order they are added to the page.
        Band &b = p.addBand(BandKind::MasterData, nome, mmToUnits(0.2));
        b.dataSet = dataSet;
        b.stretch = true;
        return b;
    }
    // Each line, bar code or QR code after the first of a block goes on a child band of its own, chained
    // below the one before, so that a line that grows pushes the next down.
    Band &proxima(Band &b)
    {
        // A reference into the map, so assigning to it below moves the recorded end of the chain.
        // The first lookup of a block inserts a null entry, which means that nothing has been
        // chained yet.
        Band *&fim = m_fim[&b];
        if (!fim) {
            fim = &b;
            // The first line of an empty block goes on the block itself. A block that already
            // holds objects gets a child straight away.
            if (b.objects.empty())
                return b;
        }
        // Bands are linked by name, so each child takes a number from a counter shared by the
        // whole page. On an extract page the two lines of BExtrato land on BExtrato and
        // BExtrato_1, and the four of BTeste on BTeste, BTeste_2, BTeste_3 and BTeste_4.
        Band &filho =
            p.addBand(BandKind::Child, b.name + QStringLiteral("_%1").arg(++m_filhos), mmToUnits(0.2));
        filho.stretch = true;
        fim->child = filho.name;
        fim = &filho;
        return filho;
    }
    double linha(Band &b, double y, const QString &t, bool negrito = false, HAlign a = HAlign::Left,
                 const QString &nome = {}, double tamanho = 0)
    {
        Band &alvo = proxima(b);
        // y counts only while the line sits on the block's own band; a child band starts its own
        // coordinates at 0. With y = 0.5 the first line makes its band 3.9 mm high and returns
        // 3.9, and the second sits at 0 on a child 3.4 mm high and returns 7.3.
        const double topo = &alvo == &b ? y : 0;
        Desenho de(alvo);
        // A size of 0 stands for the page's own font size.
        de.texto(nome, 0, topo, W, 3.2, t, tamanho > 0 ? tamanho : fonte, negrito, a).stretch = true;
        alvo.height = mmToUnits(topo + 3.4);
        return y + 3.4;
    }
    double rotuloValor(Band &b, double y, const QString &rotulo, const QString &valor, bool negrito = false)
    {
        // Label and value share one band, 70 and 30 percent of the width, so they stay on the same
        // line when the chain above them grows.
        Band &alvo = proxima(b);
        const double topo = &alvo == &b ? y : 0;
        Desenho de(alvo);
        de.texto(QString(), 0, topo, W * 0.7, 3.2, rotulo, fonte, negrito);
        de.texto(QString(), W * 0.7, topo, W * 0.3, 3.2, valor, fonte, negrito, HAlign::Right);
        alvo.height = mmToUnits(topo + 3.4);
        return y + 3.4;
    }
    double codigoBarras(Band &b, double y, const QString &valor)
    {
        Band &alvo = proxima(b);
        Desenho de(alvo);
        // The top is fixed at 0.5 mm and y is ignored for placing, which suits a code that follows
        // other lines and so gets a child band. The 2 mm on either side keep the bars off the
        // edges of the printed width.
        de.codigoBarras(QString(), 2, 0.5, W - 4, 8, valor);
        alvo.height = mmToUnits(9);
        return y + 9;
    }
    double qrCode(Band &b, double y, const QString &valor, const QString &nome)
    {
        // The band is 1 mm higher than the code, with half of it above and half below: 23 mm in
        // the reduced layout, 31 mm otherwise.
        const double lado = reduzido ? 22 : 30;
        Band &alvo = proxima(b);
        Desenho de(alvo);
        de.qrCode(nome, W / 2 - lado / 2, 0.5, lado, lado, valor, 0);
        alvo.height = mmToUnits(lado + 1);
        return y + lado + 1;
    }

    // The last band of a block's chain.
    Band &fimDe(Band &b)
    {
        // The lookup may insert a null entry for a block that was never written through proxima.
        // That is harmless, since proxima reads null as a chain not yet begun, and the block
        // itself is then its own end.
        Band *fim = m_fim[&b];
        return fim ? *fim : b;
    }

private:
    // From a block's first band to the last band of its chain. The key is the band's address, so
    // lookups must use the reference that bloco or addBand returned.
    std::map<Band *, Band *> m_fim;
    int m_filhos = 0;
};

void emitenteSat(Report &r, PaginaSat &pg, bool cancelamento)
{
    Band &t = pg.p.addBand(BandKind::ReportTitle, QStringLiteral("TEmitente"), mmToUnits(17));
    t.stretch = true;
    Desenho de(t);
    double x = 0;
    // The reduced layout saves paper by putting a 14 mm logo inside the title band, with the text
    // starting 15 mm in and aligned left. The full layout gives the logo a page header of its own
    // and centres the text over the whole width.
    if (pg.reduzido) {
        PictureObject &logo = de.logo(0, 0.5, 14, 14);
        logo.name = cancelamento ? QStringLiteral("imgLogoP3") : QStringLiteral("imgLogo");
        logo.dataField.clear();
        x = 15;
    } else {
        Band &h = pg.p.addBand(BandKind::PageHeader, QStringLiteral("HLogo"), mmToUnits(16));
        PictureObject &logo = Desenho(h).logo(pg.W / 2 - 15, 0.5, 30, 15);
        logo.name = QStringLiteral("imgLogo");
        logo.dataField.clear();
    }
    const double w = pg.W - x;
    const HAlign a = pg.reduzido ? HAlign::Left : HAlign::Center;
    const QString sep = pg.reduzido ? QStringLiteral(" - ") : QStringLiteral("  ");
    de.texto(QString(), x, 0, w, 3.4, d("Emitente.XFant"), pg.fonte, true, a).stretch = true;
    de.texto(QString(), x, 3.4, w, 3.4, d("Emitente.XNome"), pg.fonte, false, a).stretch = true;
    de.texto(QString(), x, 6.8, w, 3.2,
             d("Emitente.XLgr") + QStringLiteral(", ") + d("Emitente.Nro") + QStringLiteral(", ") +
                 d("Emitente.XBairro") + QStringLiteral(", ") + d("Emitente.XMun"),
             pg.fonte - 1, false, a)
        .stretch = true;
    de.texto(QString(), x, 10, w, 3.2,
             QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + sep + QStringLiteral("IE: ") + d("Emitente.IE") +
                 sep + QStringLiteral("IM: ") + d("Emitente.IM"),
             pg.fonte - 1, false, a)
        .stretch = true;
    // The last line ends at 16.6 mm, inside the band's 17 mm. The cancellation leaves it out, but
    // the band keeps its height.
    if (!cancelamento)
        de.texto(QString(), x, 13.4, w, 3.2, QStringLiteral("Telefone: ") + d("Emitente.Fone"), pg.fonte - 1,
                 false, a)
            .stretch = true;
    (void)r;
    Band &ext = pg.bloco(QStringLiteral("BExtrato"));
    // Left empty here; AjustaBlocosSat writes "Extrato" and the number into it.
    double y = pg.linha(ext, 0.5, QString(), true, HAlign::Center, QStringLiteral("MemoExtrato"));
    y = pg.linha(ext, y, QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT"), true, HAlign::Center);
    if (cancelamento)
        pg.linha(ext, y, QStringLiteral("CANCELAMENTO"), true, HAlign::Center);
    Band &teste = pg.bloco(QStringLiteral("BTeste"));
    y = pg.linha(teste, 0, QStringLiteral("=  T E S T E  ="), true, HAlign::Center);
    // The run of arrows is shorter on the narrow roll so that it fits on one line.
    const QString setas(pg.estreito ? 24 : 34, QLatin1Char('>'));
    for (int i = 0; i < 3; ++i)
        y = pg.linha(teste, y, setas, false, HAlign::Center);
}

void paginaSat(Report &r, const QString &nome, bool reduzido, bool estreito)
{
    PaginaSat pg(r, nome, reduzido, estreito);
    emitenteSat(r, pg, false);
    Band &cons = pg.bloco(QStringLiteral("BConsumidorSat"));
    double y = pg.linha(cons, 0.5, QStringLiteral("CPF/CNPJ do Consumidor: ") + d("Consumidor.CNPJCPF"));
    pg.linha(cons, y, QString(), false, HAlign::Left, QStringLiteral("MemoRazaoSocial"));
    // Takes the place of the item list and its totals: AjustaBlocosSat shows this block only when
    // the items are not printed.
    pg.rotuloValor(pg.bloco(QStringLiteral("BTotalCurto")), 0.5, QStringLiteral("TOTAL R$"),
                   QStringLiteral("[Totais.TotalCupom #,##0.00]"), true);
    Band &cab = pg.bloco(QStringLiteral("BCabItens"));
    pg.linha(cab, 0.5,
             pg.reduzido ? QStringLiteral("# COD DESC QTD UN VL UN R$ (VL TR R$)* VL ITEM R$")
                         : QStringLiteral("# COD DESCRIÇÃO QTD UN VL UN R$ (VL TR R$)* VL ITEM R$"),
             true, HAlign::Left, {}, pg.fonte - 1.5);
    Band &it = pg.bloco(QStringLiteral("MDItens"), QStringLiteral("DadosProdutos"));
    if (pg.reduzido) {
        Desenho de(it);
        TextObject &t = de.texto(QStringLiteral("MemoTextItem"), 0, 0, pg.W, 3, d("DadosProdutos.textItem"),
                                 pg.estreito ? 3.8 : 5.5);
        // A fixed-width font without wrapping preserves whatever column spacing textItem brings
        // with it; the type is 3.8 on the narrow roll and 5.5 on the wide one.
        t.style.fontName = QStringLiteral("Courier New");
        t.wordWrap = false;
        t.stretch = true;
        it.height = mmToUnits(3.2);
    } else {
        y = pg.linha(it, 0,
                     d("DadosProdutos.nItem") + QStringLiteral(" ") + d("DadosProdutos.CProd") +
                         QStringLiteral(" ") + d("DadosProdutos.XProd"));
        pg.linha(it, y,
                 QStringLiteral("[DadosProdutos.QCom #,0.000] ") + d("DadosProdutos.UCom") +
                     QStringLiteral(" X [DadosProdutos.VUnCom #,0.00] ([DadosProdutos.VTotTrib #,##0.00]) "
                                    "[DadosProdutos.VProd #,##0.00]"),
                 false, HAlign::Right);
    }
    // The discount line has to follow the item's last band. In the full layout that is the child
    // holding quantity and price; in the reduced one the text was drawn straight on the item band,
    // so fimDe returns that band. The link is just a name, so it can be set before the band
    // exists.
    pg.fimDe(it).child = QStringLiteral("CItemDesconto");
    Band &desc = pg.p.addBand(BandKind::Child, QStringLiteral("CItemDesconto"), mmToUnits(3.4));
    pg.rotuloValor(desc, 0, QStringLiteral("Desconto sobre item"),
                   QStringLiteral("- [DadosProdutos.vDesc #,##0.00]"));
    desc.child = QStringLiteral("CItemAcrescimo");
    Band &acr = pg.p.addBand(BandKind::Child, QStringLiteral("CItemAcrescimo"), mmToUnits(3.4));
    pg.rotuloValor(acr, 0, QStringLiteral("Acréscimo sobre item"),
                   QStringLiteral("+ [DadosProdutos.VDesp #,##0.00]"));
    // Runs for each item printed and sets visible both ways, so a line hidden for an item without
    // discount comes back for the next one that has it. The callback keeps a reference to the
    // report, which lives on the heap and keeps its address when the layout function hands over
    // the unique_ptr.
    desc.beforePrint = [&r](Band &b) {
        b.visible = r.value(QStringLiteral("DadosProdutos.vDesc")).toDouble() != 0;
    };
    acr.beforePrint = [&r](Band &b) {
        b.visible = r.value(QStringLiteral("DadosProdutos.VDesp")).toDouble() != 0;
    };
    Band &tot = pg.bloco(QStringLiteral("BTotaisItens"));
    pg.rotuloValor(tot, 0.5, QStringLiteral("Total bruto de itens"),
                   QStringLiteral("[Totais.TotalItens #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BDesconto")), 0, QStringLiteral("Total de descontos sobre item"),
                   QStringLiteral("- [Totais.TotalDesconto #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BAcrescimo")), 0,
                   QStringLiteral("Total de acréscimos sobre item"),
                   QStringLiteral("+ [Totais.TotalOutrasDespesas #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BTotal")), 0, QStringLiteral("TOTAL"),
                   QStringLiteral("[Totais.TotalCupom #,##0.00]"), true);
    // One line for each row of Pagamento, unlike the blocks around it, which run on Totais.
    pg.rotuloValor(pg.bloco(QStringLiteral("MDPagamentos"), QStringLiteral("Pagamento")), 0,
                   d("Pagamento.tPag"), QStringLiteral("[Pagamento.vPag #,##0.00]"));
    pg.rotuloValor(pg.bloco(QStringLiteral("BTroco")), 0, QStringLiteral("Troco"),
                   QStringLiteral("[Totais.Troco #,##0.00]"));
    pg.linha(pg.bloco(QStringLiteral("BMensagemFiscal")), 0.5, d("Identificacao.MensagemFiscal"));
    Band &obs = pg.bloco(QStringLiteral("BObservacoes"));
    y = pg.linha(obs, 0.5, QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), true);
    pg.linha(obs, y, d("Identificacao.InfCpl"));
    pg.linha(pg.bloco(QStringLiteral("BTributosItem")), 0,
             QStringLiteral("* Valor aproximado dos tributos do item"));
    pg.linha(pg.bloco(QStringLiteral("BEnderecoConsumidor")), 0,
             d("Consumidor.XLgr") + QStringLiteral(", ") + d("Consumidor.Nro") + QStringLiteral(" - ") +
                 d("Consumidor.XBairro") + QStringLiteral(" - ") + d("Consumidor.XMun") +
                 QStringLiteral(" - ") + d("Consumidor.UF"));
    Band &trib = pg.bloco(QStringLiteral("BTributos"));
    y = pg.linha(
        trib, 0.5,
        QStringLiteral("[CalculoImposto.TOT_TRIB_FED #,##0.00] Fed, [CalculoImposto.TOT_TRIB_EST #,##0.00] "
                       "Est e [CalculoImposto.TOT_TRIB_MUN #,##0.00] Mun"));
    y = pg.linha(trib, y,
                 QStringLiteral("Fonte: ") + d("CalculoImposto.FONTE") + QStringLiteral("   ") +
                     d("CalculoImposto.CHAVE"));
    pg.linha(trib, y,
             QStringLiteral("Valor aproximado dos tributos deste cupom R$ [CalculoImposto.VTotTrib #,##0.00] "
                            "(conforme lei fed. 12.741/2012)"));
    Band &sat = pg.bloco(QStringLiteral("BSat"));
    y = pg.linha(sat, 0.5, QStringLiteral("SAT No. ") + d("Identificacao.nserieSAT"), true, HAlign::Center);
    y = pg.linha(sat, y, d("Identificacao.DEmi"), false, HAlign::Center);
    y = pg.linha(sat, y, d("Identificacao.Chave"), false, HAlign::Center, {}, pg.fonte - 1.5);
    // The narrow roll splits the key over two bar codes, whose values are report variables that
    // AjustaBlocosSat fills. The wide roll prints the whole key from the dataset.
    if (pg.estreito) {
        y = pg.codigoBarras(sat, y, QStringLiteral("[ChaveBarCode1]"));
        y = pg.codigoBarras(sat, y, QStringLiteral("[ChaveBarCode2]"));
    } else {
        y = pg.codigoBarras(sat, y, d("Identificacao.ChaveBarCode"));
    }
    y = pg.qrCode(sat, y, d("Processamento.QRCode"), QStringLiteral("imgQRCode"));
    y = pg.linha(
        sat, y,
        QStringLiteral("Consulte o QR Code pelo aplicativo \"De olho na nota\", disponível na AppStore "
                       "(Apple) e PlayStore (Android)"),
        false, HAlign::Center);
    pg.linha(sat, y, d("Processamento.Protocolo"), false, HAlign::Center);
}

void paginaCancelamento(Report &r, const QString &nome, bool reduzido, bool estreito)
{
    PaginaSat pg(r, nome, reduzido, estreito);
    emitenteSat(r, pg, true);
    Band &b = pg.bloco(QStringLiteral("BCancelado"));
    double y =
        pg.linha(b, 0.5, QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), true, HAlign::Center);
    y = pg.linha(b, y, QStringLiteral("CPF/CNPJ do Consumidor: ") + d("Consumidor.CNPJCPF"));
    y = pg.rotuloValor(b, y, QStringLiteral("TOTAL R$"), QStringLiteral("[Totais.TotalCupom #,##0.00]"),
                       true);
    y = pg.linha(b, y, QStringLiteral("SAT No. ") + d("Identificacao.nserieSAT"), true, HAlign::Center);
    y = pg.linha(b, y, d("Identificacao.DEmi"), false, HAlign::Center);
    y = pg.linha(b, y, d("Identificacao.Chave"), false, HAlign::Center, {}, pg.fonte - 1.5);
    y = pg.codigoBarras(b, y, d("Identificacao.ChaveBarCode"));
    pg.qrCode(b, y, d("Processamento.QRCode"), QStringLiteral("imgQRCode"));
    // A new block starts a new chain, so y begins again at 0.5. The upper block describes the
    // cancelled receipt, this one the cancellation document, with its own fields and a separate
    // name for its QR code.
    Band &c = pg.bloco(QStringLiteral("BCancelamento"));
    y = pg.linha(c, 0.5, QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), true,
                 HAlign::Center);
    y = pg.linha(c, y, QStringLiteral("SAT No. ") + d("Identificacao.nserieSATCanc"), true, HAlign::Center);
    y = pg.linha(c, y, d("Identificacao.DCanc"), false, HAlign::Center);
    y = pg.linha(c, y, d("Identificacao.ChaveCanc"), true, HAlign::Center, {}, pg.fonte - 1.5);
    y = pg.codigoBarras(c, y, d("Identificacao.ChaveCancBarCode"));
    y = pg.qrCode(c, y, d("Processamento.QRCodeCanc"), QStringLiteral("imgQRCodeCanc"));
    pg.linha(c, y, d("Processamento.Protocolo"), false, HAlign::Center);
}

} // namespace

std::unique_ptr<Report> LayoutSat()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("frxSat");
    // An invalid QVariant reads as false through toBool, so a flag left unset makes
    // AjustaBlocosSat hide the logo, the test banner or the items.
    for (const char *v :
         {"bLogo", "bContingencia", "bImprimeItens", "bImpressaoReduzida", "MascaraQuant", "MascaraPreco",
          "MascaraUnitario", "bImp_DAXO", "bTeste", "ChaveBarCode1", "ChaveBarCode2"})
        r->setVariable(QString::fromLatin1(v), QVariant());
    paginaSat(*r, QStringLiteral("Page1"), false, false);
    paginaSat(*r, QStringLiteral("Page2"), true, false);
    paginaSat(*r, QStringLiteral("Page3"), false, true);
    paginaSat(*r, QStringLiteral("Page4"), true, true);
    return r;
}

std::unique_ptr<Report> LayoutSatCancelamento()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("frxSatCancelamento");
    for (const char *v : {"bLogo", "bTeste"})
        r->setVariable(QString::fromLatin1(v), QVariant());
    // Page2 is the narrow page here and Page3 the reduced one, whereas LayoutSat has them the
    // other way round, so a page name chosen for one report does not fit the other.
    paginaCancelamento(*r, QStringLiteral("Page1"), false, false);
    paginaCancelamento(*r, QStringLiteral("Page2"), false, true);
    paginaCancelamento(*r, QStringLiteral("Page3"), true, false);
    return r;
}

} // namespace tavil::pos

namespace tavil::pos {

using namespace platform::report;

namespace {

QString campo(const fiscal::TDanfeDataSet &d, const char *nome)
{
    return d.Vazio() ? QString() : d.Get(QString::fromLatin1(nome)).toString();
}

} // namespace

void AjustaBlocosSat(Report &r, const TDadosCupom &dados)
{
    const bool itens = r.variable(QStringLiteral("bImprimeItens")).toBool();
    const bool teste = r.variable(QStringLiteral("bTeste")).toBool();
    const bool logo = r.variable(QStringLiteral("bLogo")).toBool();
    MostraBanda(r, QStringLiteral("HLogo"), logo);
    MostraBanda(r, QStringLiteral("BTeste"), teste);
    MostraBanda(r, QStringLiteral("BTotalCurto"), !itens);
    for (const char *b : {"BCabItens", "MDItens", "BTotaisItens", "BTotal", "MDPagamentos", "BTributosItem"})
        MostraBanda(r, QString::fromLatin1(b), itens);
    // Totais, Identificacao and Consumidor are dereferenced without a check, so the caller must
    // have created all three, even if they hold no rows.
    const fiscal::TDanfeDataSet &t = *dados.Totais;
    MostraBanda(r, QStringLiteral("BDesconto"), itens && campo(t, "TotalDesconto").toDouble() != 0);
    MostraBanda(r, QStringLiteral("BAcrescimo"), itens && campo(t, "TotalOutrasDespesas").toDouble() != 0);
    // Change is shown only when positive, while discounts and surcharges appear for any amount
    // other than zero.
    MostraBanda(r, QStringLiteral("BTroco"), itens && campo(t, "Troco").toDouble() > 0);
    MostraBanda(r, QStringLiteral("BMensagemFiscal"),
                !campo(*dados.Identificacao, "MensagemFiscal").isEmpty());
    const QString nome = campo(*dados.Consumidor, "XNome").trimmed();
    // The address needs both a name and a street; blanks alone count as missing.
    MostraBanda(r, QStringLiteral("BEnderecoConsumidor"),
                !nome.isEmpty() && !campo(*dados.Consumidor, "XLgr").trimmed().isEmpty());
    // An empty text is written too, so a name left by an earlier call on the same report does not
    // remain.
    TextoObjeto(r, QStringLiteral("MemoRazaoSocial"),
                nome.isEmpty() ? QString() : QStringLiteral("Razão Social/Nome: ") + nome);
    TextoObjeto(r, QStringLiteral("MemoExtrato"),
                QStringLiteral("Extrato ") +
                    (teste ? QStringLiteral("000000") : campo(*dados.Identificacao, "NNF")));
    const QString chave = campo(*dados.Identificacao, "ChaveBarCode");
    // The first 22 characters go to one bar code and the rest to the other, so a 44-digit key
    // gives two halves of 22. With 22 characters or fewer the second variable is empty.
    r.setVariable(QStringLiteral("ChaveBarCode1"), chave.left(22));
    r.setVariable(QStringLiteral("ChaveBarCode2"), chave.mid(22));
    // Hiding HLogo is not enough, because the reduced pages carry the logo inside the title band.
    // Matching the start of the name also takes in imgLogoP3 of the reduced cancellation page.
    for (const auto &p : r.pages) {
        for (const auto &b : p->bands) {
            for (const auto &o : b->objects) {
                if (o->kind() == ObjectKind::Picture &&
                    o->name.startsWith(QLatin1String("imgLogo"), Qt::CaseInsensitive))
                    o->visible = logo;
            }
        }
    }
}

} // namespace tavil::pos
