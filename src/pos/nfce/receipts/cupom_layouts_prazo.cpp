/*
 * Builds the instalment-sale voucher and the printer test slip as report trees, each with an 80 mm
 * page "Page1" and a 58 mm page "Page2". Both page builders start from paginaRolo, pick the
 * printed width and font size for the roll, and then add bands from top to bottom. Linhas writes
 * the text lines of a band and keeps the band's height in step with its running y; anything drawn
 * beside it, such as columns or a QR code, has to set the height itself. Texts and pictures that
 * are filled in later are found by their object names.
 */
#include "pos/nfce/receipts/cupom_layouts.h"

#include "fiscal/danfe/desenho_layout.h"
#include "pos/nfce/receipts/impressao.h"

namespace tavil::pos {

using fiscal::d;
using fiscal::Desenho;
using namespace platform::report;

namespace {

ReportPage &paginaRolo(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    return p;
}

// A band of consecutive lines (each may grow), printed once on the one row of `dataSet`.
struct Linhas
{
    Band &b;
    // W and y are in millimetres. y is the top of the next line; it starts at 0 because callers
    // initialise only the three members before it.
    double W, fonte, y = 0;
    TextObject &linha(const QString &t, bool negrito = false, HAlign a = HAlign::Left,
                      const QString &nome = {})
    {
        Desenho de(b);
        TextObject &o = de.texto(nome, 0, y, W, 3.2, t, fonte, negrito, a);
        o.stretch = true;
        // The box is 3.2 mm high and the step 3.4 mm, which leaves 0.2 mm between lines. The
        // band's height is rewritten on every call, so after three lines y and the band both stand
        // at 10.2 mm.
        y += 3.4;
        b.height = mmToUnits(y);
        return o;
    }
};

Band &bloco(ReportPage &p, const QString &nome, const QString &dataSet)
{
    // The height is only a start for one line; Linhas overwrites it. The dataset decides how often
    // the band prints, so a block meant to appear once needs a dataset with one row.
    Band &b = p.addBand(BandKind::MasterData, nome, mmToUnits(3.4));
    b.dataSet = dataSet;
    b.stretch = true;
    b.shiftBelow = true;
    return b;
}

void paginaPrazo(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = paginaRolo(r, nome, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 6 : 7;
    Linhas cab{bloco(p, QStringLiteral("BPrazoCabecalho"), QStringLiteral("Totais")), W, f};
    cab.linha(d("Emitente.XNome"), true, HAlign::Center);
    cab.linha(QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + QStringLiteral(" - IE: ") + d("Emitente.IE"),
              false, HAlign::Center);
    cab.linha(d("Emitente.XLgr") + QStringLiteral(", ") + d("Emitente.Nro") + QStringLiteral(" - ") +
                  d("Emitente.XBairro") + QStringLiteral(" - ") + d("Emitente.XMun") + QStringLiteral(" - ") +
                  d("Emitente.UF"),
              false, HAlign::Center);
    cab.linha(QStringLiteral("Comprovante de Venda a Prazo - Parcelamento"), true, HAlign::Center);
    const bool curto = estreito;
    // Picks the short label on the 58 mm roll, where the dotted leader would take the room of the
    // value. The labels hold accented letters, hence fromUtf8.
    auto rotulo = [curto](const char *longo, const char *breve) {
        return QString::fromUtf8(curto ? breve : longo);
    };
    cab.linha(rotulo("Cliente...................: ", "Cliente: ") + d("Consumidor.ID_Cliente") +
              QStringLiteral(" - ") + d("Consumidor.XNome"));
    cab.linha(rotulo("CPF/CNPJ...........: ", "CPF/CNPJ: ") + d("Consumidor.CNPJCPF"));
    // The header band steps through Totais, not frxDBDSPrazo, so the number, series and purchase
    // date come from the row that dataset stands on when the header prints.
    cab.linha(rotulo("Nº NFCe/Série.....: ", "Nº NFCe/Série: ") + d("frxDBDSPrazo.NumNF") +
              QStringLiteral(" / ") + d("frxDBDSPrazo.Serie"));
    cab.linha(rotulo("Data da Compra..: ", "Data da Compra: ") + d("frxDBDSPrazo.DataCompra"));
    cab.linha(rotulo("Valor da Compra..: R$ ", "Valor da Compra: R$ ") +
              QStringLiteral("[Totais.TotalCupom #,##0.00]"));
    cab.linha(rotulo("Valor Parcelado....: R$ ", "Valor Parcelado: R$ ") +
              QStringLiteral("[frxDBDSPrazo.ValorTotalPrazo #,##0.00]"));
    // Created without text, but under a name, so that TextoObjeto can fill it; its 3.4 mm stay
    // reserved in the band either way.
    cab.linha(QString(), false, HAlign::Left, QStringLiteral("MemoSaldo"));
    cab.linha(QStringLiteral("Dados da(s) Parcela(s)"), true, HAlign::Center);
    Desenho c(cab.b);
    // Five edges, as fractions of W, bound four columns of 15, 35, 25 and 25 percent. The titles
    // and the instalment rows both use them, so changing an edge here keeps the two aligned.
    const double cols[] = {0, 0.15, 0.5, 0.75, 1.0};
    const char *titulos[] = {"Número", "Documento", "Vencimento", "Valor"};
    for (int i = 0; i < 4; ++i)
        c.texto(QString(), W * cols[i], cab.y, W * (cols[i + 1] - cols[i]), 3.2,
                QString::fromUtf8(titulos[i]), f, true, i == 3 ? HAlign::Right : HAlign::Left);
    // Drawing through Desenho does not advance cab.y, so the title row's 3.4 mm are added by hand;
    // otherwise the band would end where the titles begin.
    cab.b.height = mmToUnits(cab.y + 3.4);
    // Prints once for each instalment row of frxDBDSPrazo. Its texts do not stretch, so a row
    // keeps its single-line height.
    Band &parc = p.addBand(BandKind::MasterData, QStringLiteral("MDParcelas"), mmToUnits(3.4));
    parc.dataSet = QStringLiteral("frxDBDSPrazo");
    Desenho pd(parc);
    const char *campos[] = {"[frxDBDSPrazo.Numero]", "[frxDBDSPrazo.Documento]", "[frxDBDSPrazo.Vencimento]",
                            "[frxDBDSPrazo.Valor #,##0.00]"};
    for (int i = 0; i < 4; ++i)
        pd.texto(QString(), W * cols[i], 0, W * (cols[i + 1] - cols[i]), 3.2, QString::fromLatin1(campos[i]),
                 f, false, i == 3 ? HAlign::Right : HAlign::Left);
    Linhas fim{bloco(p, QStringLiteral("BPrazoRodape"), QStringLiteral("Totais")), W, f};
    fim.linha(
        QStringLiteral("* Caso solicitado apresente este comprovante no caixa ao efetuar os pagamentos."));
    Linhas div{bloco(p, QStringLiteral("BConfissaoDivida"), QStringLiteral("Totais")), W, f};
    div.linha(QStringLiteral("Confissão da Dívida"), true, HAlign::Center);
    div.linha(QString(), false, HAlign::Left, QStringLiteral("MemoConfissao"));
    // Leaves 6 mm of blank paper for the signature above the rule. The next linha call carries the
    // gap into the band's height.
    div.y += 6;
    div.linha(QStringLiteral("_______________________________________"), false, HAlign::Center);
    div.linha(QStringLiteral("Assinatura"), false, HAlign::Center);
}

void paginaTeste(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = paginaRolo(r, nome, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 6 : 7;
    Band &h = p.addBand(BandKind::PageHeader, QStringLiteral("HLogo"), mmToUnits(16));
    PictureObject &logo = Desenho(h).logo(W / 2 - 15, 0.5, 30, 15);
    logo.name = QStringLiteral("imgLogo");
    // The picture is bound to no dataset field; AplicaLogoCupom finds it by the name set just
    // above.
    logo.dataField.clear();
    Linhas l{bloco(p, QStringLiteral("BTeste"), QStringLiteral("Emitente")), W, f};
    l.linha(d("Emitente.XNome"), true, HAlign::Center);
    l.linha(d("Emitente.XFant"), true, HAlign::Center);
    l.linha(QStringLiteral("CNPJ: ") + d("Emitente.CNPJ") + QStringLiteral(" - IE: ") + d("Emitente.IE"),
            false, HAlign::Center);
    l.linha(d("Emitente.XLgr") + QStringLiteral(", ") + d("Emitente.Nro") + QStringLiteral(" - ") +
                d("Emitente.XBairro") + QStringLiteral(" - ") + d("Emitente.XMun") + QStringLiteral(" - ") +
                d("Emitente.UF"),
            false, HAlign::Center);
    l.linha(QStringLiteral("Telefone: ") + d("Emitente.Fone"), false, HAlign::Center);
    // From here to the end of the lines the content is fixed sample text, so the slip needs only
    // the Emitente dataset and the QR code variable.
    for (const char *t :
         {"DANFE NFC-e - Documento Auxiliar ", "da Nota Fiscal Eletrônica de Consumidor Final",
          "Não permite aproveitamento de crédito do ICMS"})
        l.linha(QString::fromUtf8(t), true, HAlign::Center);
    l.linha(QStringLiteral("Código Descrição Qtd. Und. Vlr.Unit. Vlr.Total"), true);
    l.linha(QStringLiteral("000001 PRODUTO TESTE 1 UN 0.000,00 0.000,00"));
    l.linha(QStringLiteral("000002 PRODUTO TESTE 1 UN 0.000,00 0.000,00"));
    for (const char *t : {"Qtd. Total de Itens 2", "Valor Total R$ 0.000,00", "Dinheiro 0.000,00",
                          "Trib Aprox 0,00 Fed, 0,00 Est e 0,00 Mun", "Fonte: IBPT",
                          "Emitido por Tavil Store - Morvane Software e Sistemas"})
        l.linha(QString::fromUtf8(t));
    for (const char *t :
         {"EMITIDA PARA TESTES DE IMPRESSÃO - SEM VALOR FISCAL", "Número: 000.000.000 - Série: 00",
          "Emissão dd/mm/aaaa hh:mm:ss - Via Consumidor",
          "Consulte pela chave de acesso em:", "www.nfce.fazenda.sp.gov.br/consulta", "CHAVE DE ACESSO",
          "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000", "CNPJ/CPF/ID Estrangeiro: 000.000.000-00",
          "NF-E EMITIDA PARA TESTES DE IMPRESSAO - ", "SEM VALOR FISCAL - RUA TESTE PARA IMPRESSÃO, 000",
          "TESTE - TESTE - TS", "Protocolo de Autorização: 000000000000000"})
        l.linha(QString::fromUtf8(t), false, HAlign::Center);
    Desenho q(l.b);
    // A 35 mm square centred by starting 17.5 mm left of the middle. It begins 1 mm below the last
    // line, and the height of y + 37 leaves another 1 mm under it.
    q.qrCode(QStringLiteral("imgQRCode"), W / 2 - 17.5, l.y + 1, 35, 35, QStringLiteral("[QRCodeTeste]"), 0);
    l.b.height = mmToUnits(l.y + 37);
}

} // namespace

std::unique_ptr<Report> LayoutPrazo()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Comprovante de Venda a Prazo");
    r->setVariable(QStringLiteral("sDivida"), QString());
    r->setVariable(QStringLiteral("sSaldo"), QString());
    paginaPrazo(*r, QStringLiteral("Page1"), false);
    paginaPrazo(*r, QStringLiteral("Page2"), true);
    return r;
}

std::unique_ptr<Report> LayoutNFCeTeste()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("NFCe - Teste de Impressão");
    // Both pages take the QR code's content from this variable, so it needs its value before the
    // report is prepared.
    r->setVariable(QStringLiteral("QRCodeTeste"), QString());
    paginaTeste(*r, QStringLiteral("Page1"), false);
    paginaTeste(*r, QStringLiteral("Page2"), true);
    return r;
}

} // namespace tavil::pos
