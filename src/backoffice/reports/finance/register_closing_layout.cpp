/*
 * Builds the page of the register closing in two steps: one function lays out bands and texts that
 * refer to data only by name, the other later puts the data sets under those names and switches
 * the optional bands on or off. The movement band is the master; kinds, blind values, reasons and
 * totals hang below it as details matched on the sale type and movement number. Handlers stored in
 * the bands read the current movement row while the report prints, so they need the report object
 * itself to stay alive and in place.
 */
#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/finance/register_closing.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/report/report_objects.h"

// The bands of the register closing: per register movement its heading, one line per kind, the values typed
// at a blind closing with the differences (red when not zero, green when zero), the reasons of its supplies
// and bleeds and its three totals; the app sales under their own heading; the totals per kind at the end.
namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// These names tie the field expressions in the bands to the sets handed over in
// ConfiguraRelFechamentoCaixa. The handlers in MontaRelFechamentoCaixa spell out the movement
// set's name as a literal instead of using kDsMov, so a new name has to be entered there as well.
const char *const kDsMov = "frxDBDSMovimentos";
const char *const kDsFech = "frxDBDSFechamento";
const char *const kDsMotivo = "frxDBDSMotivo";
const char *const kDsCego = "frxDBDSRelCego";
const char *const kDsTot = "frxDBDSTot";
const QString kMascara = QStringLiteral("#n###,###,##0.00");
// The value column starts at 330, 10 past the end of the 320 wide caption, and ends at 450.
constexpr double kXValor = 330, kLargValor = 120, kLargRotulo = 320;

// Both key fields are matched: reasons and blind values carry TIPOVENDA 0, so none of their rows
// can fall under an app sale, which has 1. A data set used here must have both columns; the totals
// per kind have neither and therefore get a plain master band.
rep::Band &detalhe(rep::ReportPage &p, const QString &nome, const char *ds, double altura)
{
    rep::Band &b = p.addBand(rep::BandKind::DetailData, nome, altura);
    b.dataSet = QLatin1String(ds);
    b.master = QStringLiteral("MDMovimento");
    b.masterFields = b.detailFields = QStringLiteral("TIPOVENDA;ID_PDV_MOV");
    return b;
}

// The data band is given by name and not by reference, so a heading can be created before the band
// it belongs to, as GHTipoVenda is before MDMovimento.
rep::Band &cabecalhoDe(rep::ReportPage &p, rep::BandKind tipo, const QString &nome, const QString &dados, double altura)
{
    rep::Band &b = p.addBand(tipo, nome, altura);
    b.dataBand = dados;
    return b;
}

// "caption :" right-aligned before its value.
void linhaValor(rep::Band &b, const QString &nome, double y, const QString &rotulo, const QString &valor,
                bool negrito = false)
{
    // The caption object is named "MM" plus the name and the value object gets a further "V":
    // "DifPix" gives MMDifPix and MMDifPixV. The colouring of the differences finds its objects by
    // that pattern, so the two must change together.
    TextoLinhaRelatorio(b, QStringLiteral("MM%1").arg(nome), 0, y, kLargRotulo, rotulo, negrito).hAlign =
        rep::HAlign::Right;
    TextoLinhaRelatorio(b, QStringLiteral("MM%1V").arg(nome), kXValor, y, kLargValor, valor, negrito).hAlign =
        rep::HAlign::Right;
}

} // namespace

// Uses the first page of the report, so the page has to exist before the call. It loads no data;
// ConfiguraRelFechamentoCaixa relies on the band names given here.
void MontaRelFechamentoCaixa(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    // the app sales' heading (the group of TIPOVENDA 1 only)
    rep::Band &app =
        cabecalhoDe(p, rep::BandKind::GroupHeader, QStringLiteral("GHTipoVenda"), QStringLiteral("MDMovimento"), 44);
    // A new group begins when TIPOVENDA changes, which would also give the register movements this
    // heading; the handler below hides it unless the current row has type 1.
    app.condition = CampoRelatorio(kDsMov, "TIPOVENDA");
    TextoLinhaRelatorio(app, QStringLiteral("MMVendasApp"), 0, 6, LarguraRelatorio, QStringLiteral("Vendas APP NFCe"),
                        true)
        .style.fontSize = 10;
    TextoLinhaRelatorio(app, QStringLiteral("MMNotaApp"), 0, 24, LarguraRelatorio,
                        QString::fromUtf8("Aplicativo NFCe não possui abertura e fechamento de caixa, datas "
                                          "consideradas conforme período definido para relatório."));
    // Visibility is assigned on each call, true or false, so a heading hidden for one group can
    // show again for the next.
    app.beforePrint = [&r](rep::Band &b) {
        b.visible = r.value(QStringLiteral("frxDBDSMovimentos.TIPOVENDA")).toInt() == 1;
    };
    // the register movement's heading
    rep::Band &mov = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDMovimento"), 6 + 4 * AlturaLinhaRelatorio);
    mov.dataSet = QLatin1String(kDsMov);
    mov.keepTogether = true;
    const QString data = QStringLiteral("#ddd/mm/yyyy hh:nn:ss");
    TextoLinhaRelatorio(mov, QStringLiteral("MMMovimento"), 0, 6, LarguraRelatorio,
                        CampoRelatorio(kDsMov, "ID_PDV_MOV") + QStringLiteral(" - Abertura : ") +
                            CampoRelatorio(kDsMov, "DATA_ABERTURA", data) + QStringLiteral(" - Fechamento : ") +
                            CampoRelatorio(kDsMov, "DATA_FECHAMENTO", data),
                        true)
        .frame = rep::FrameTop;
    TextoLinhaRelatorio(mov, QStringLiteral("MMUsuario"), 0, 6 + AlturaLinhaRelatorio, LarguraRelatorio,
                        QString::fromUtf8("  Usuário : ") + CampoRelatorio(kDsMov, "ID_FUNCIONARIO") +
                            QStringLiteral(" - ") + CampoRelatorio(kDsMov, "NOME"));
    TextoLinhaRelatorio(mov, QStringLiteral("MMCaixa"), 0, 6 + 2 * AlturaLinhaRelatorio, LarguraRelatorio,
                        QStringLiteral("  Caixa : ") + CampoRelatorio(kDsMov, "CAIXA"));
    // The column titles go through the same helper as the lines per kind, which keeps them aligned
    // with the amounts printed below.
    linhaValor(mov, QStringLiteral("ColForma"), 6 + 3 * AlturaLinhaRelatorio, QStringLiteral("Forma de pagamento"),
               QStringLiteral("Total"), true);
    // one line per kind
    rep::Band &linhas = detalhe(p, QStringLiteral("MDFechamento"), kDsFech, AlturaLinhaRelatorio);
    linhaValor(linhas, QStringLiteral("Forma"), 0, CampoRelatorio(kDsFech, "DESCRICAO") + QStringLiteral(" :"),
               CampoRelatorio(kDsFech, "VLR_TOTAL", kMascara));
    // the blind closing
    rep::Band &cegoCab = cabecalhoDe(p, rep::BandKind::Header, QStringLiteral("HDCego"), QStringLiteral("MDCego"), 28);
    TextoLinhaRelatorio(cegoCab, QStringLiteral("MMTitCego"), 0, 8, LarguraRelatorio,
                        QStringLiteral("Valores  informados  no  fechamento  de  caixa  as  cegas"), true);
    rep::Band &cego = detalhe(p, QStringLiteral("MDCego"), kDsCego, AlturaLinhaRelatorio);
    linhaValor(cego, QStringLiteral("Especie"), 0, CampoRelatorio(kDsCego, "ESPECIE") + QStringLiteral(" :"),
               CampoRelatorio(kDsCego, "VALOR", kMascara));
    // The footer hangs on the blind values but takes its amounts from the movement row, where the
    // differences are stored as columns, one per kind.
    rep::Band &dif = cabecalhoDe(p, rep::BandKind::Footer, QStringLiteral("FTCego"), QStringLiteral("MDCego"),
                                 6 + 6 * AlturaLinhaRelatorio);
    TextoLinhaRelatorio(dif, QStringLiteral("MMTitDiferenca"), 0, 4, kLargRotulo, QString::fromUtf8("Diferença"), true)
        .hAlign = rep::HAlign::Right;
    const struct
    {
        const char *nome, *rotulo, *campo;
    } difs[] = {{"DifDinheiro", "Dinheiro", "DIF_DINHEIRO"},
                {"DifCheque", "Cheque", "DIF_CHEQUE"},
                {"DifCredito", "Cartão de Crédito", "DIF_CREDITO"},
                {"DifDebito", "Cartão de Débito", "DIF_DEBITO"},
                {"DifPix", "PIX", "DIF_PIX"}};
    // The first difference sits one line below the title. The five of them end at 4 plus six
    // lines, 2 short of the band's height, so a sixth entry in the table needs a taller band.
    double y = 4 + AlturaLinhaRelatorio;
    for (const auto &d : difs) {
        const QString nome = QLatin1String(d.nome);
        // The caption is decoded as UTF-8 because "Cartão de Crédito" has accents that a Latin-1
        // reading would garble; the object and field names are plain ASCII.
        linhaValor(dif, nome, y, QString::fromUtf8(d.rotulo) + QStringLiteral(" :"),
                   CampoRelatorio(kDsMov, d.campo, QStringLiteral("#n#,##0.00")));
        const QString campo = QStringLiteral("frxDBDSMovimentos.") + QLatin1String(d.campo);
        // The field name is captured by value because it ends with this pass of the loop, while
        // the handler runs at printing time. The report is captured by reference.
        static_cast<rep::TextObject *>(dif.findObject(QStringLiteral("MM%1V").arg(nome)))->beforePrint =
            [&r, campo](rep::ReportObject &o) {
                const QVariant v = r.value(campo);
                // A Currency is compared exactly, any other type with a tolerance of half a cent:
                // 0.004 counts as zero and turns green, -0.01 turns red. An empty value converts
                // to 0 and is green too.
                const bool zero = v.metaType() == QMetaType::fromType<platform::Currency>()
                                      ? v.value<platform::Currency>() == platform::Currency()
                                      : qAbs(v.toDouble()) < 0.005;
                // The same text object serves one movement after another, so the colour is set in
                // both cases; setting only red would leave it on for later zero differences.
                static_cast<rep::TextObject &>(o).style.color = zero ? QColor(0, 128, 0) : QColor(Qt::red);
            };
        y += AlturaLinhaRelatorio;
    }
    // the reasons of supplies and bleeds
    rep::Band &motivoCab =
        cabecalhoDe(p, rep::BandKind::Header, QStringLiteral("HDMotivo"), QStringLiteral("MDMotivo"), 28);
    TextoLinhaRelatorio(motivoCab, QStringLiteral("MMTitMotivo"), 0, 8, LarguraRelatorio,
                        QStringLiteral("Motivo Sangria e Suprimento:"), true);
    rep::Band &motivo = detalhe(p, QStringLiteral("MDMotivo"), kDsMotivo, 4 * AlturaLinhaRelatorio + 4);
    motivo.stretch = true;
    const struct
    {
        const char *nome, *rotulo;
        QString valor;
    } blocos[] = {{"MotTipo", "Tipo:", CampoRelatorio(kDsMotivo, "DESCRICAO")},
                  {"MotData", "Data e hora:", CampoRelatorio(kDsMotivo, "DATAEHORA", data)},
                  {"MotValor", "Valor:", CampoRelatorio(kDsMotivo, "VALOR", QStringLiteral("#n0.00"))},
                  {"MotMotivo", "Motivo:", CampoRelatorio(kDsMotivo, "MOTIVO")}};
    // The offset is shared with the differences above and stands at 4 plus six lines by now;
    // without the reset the reasons would start far below the top of their own band.
    y = 0;
    for (const auto &b : blocos) {
        TextoLinhaRelatorio(motivo, QStringLiteral("MM%1").arg(QLatin1String(b.nome)), 20, y, 90,
                            QString::fromUtf8(b.rotulo), true);
        rep::TextObject &v =
            TextoLinhaRelatorio(motivo, QStringLiteral("MM%1V").arg(QLatin1String(b.nome)), 110, y, 600, b.valor);
        // Only the reason itself may wrap and grow. It is the last of the four blocks, so no text
        // lies beneath it to be overlapped, and the band is set to stretch along with it.
        if (QLatin1String(b.nome) == QLatin1String("MotMotivo")) {
            v.wordWrap = true;
            v.stretch = true;
        }
        y += AlturaLinhaRelatorio;
    }
    // the register movement's totals
    rep::Band &tot = detalhe(p, QStringLiteral("MDTotaisMovimento"), kDsMov, 8 + 3 * AlturaLinhaRelatorio);
    tot.master = QStringLiteral("MDMovimento");
    linhaValor(tot, QStringLiteral("TotGaveta"), 6, QStringLiteral("Total na Gaveta :"),
               CampoRelatorio(kDsMov, "TOTAL_GAVETA", QStringLiteral("#n#,##0.00")), true);
    linhaValor(tot, QStringLiteral("TotGeral"), 6 + AlturaLinhaRelatorio, QStringLiteral("Total Geral :"),
               CampoRelatorio(kDsMov, "TOTAL_GERAL", QStringLiteral("#n#,##0.00")), true);
    linhaValor(tot, QStringLiteral("TotEntrada"), 6 + 2 * AlturaLinhaRelatorio,
               QStringLiteral("Total de Entrada no Caixa Geral :"),
               CampoRelatorio(kDsMov, "TOTAL_ENTRADA", QStringLiteral("#n#,##0.00")), true);
    // the totals per kind
    rep::Band &totCab = BandaUnica(p, QStringLiteral("MDTotalizadorCab"), 30);
    TextoLinhaRelatorio(totCab, QStringLiteral("MMTitTotalizador"), 0, 10, LarguraRelatorio,
                        QStringLiteral("Totalizador"), true)
        .frame = rep::FrameBottom;
    rep::Band &totLinhas = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDTotalizador"), AlturaLinhaRelatorio);
    // No master fields are set here, so the band runs through the whole set of totals and not per
    // movement.
    totLinhas.dataSet = QLatin1String(kDsTot);
    linhaValor(totLinhas, QStringLiteral("Totalizador"), 0, CampoRelatorio(kDsTot, "DESCRICAO"),
               CampoRelatorio(kDsTot, "VLR_TOTAL", QStringLiteral("#n0.00")));
}

// Needs the bands from MontaRelFechamentoCaixa, since the results of findBand are used without a
// test. The title text is not created there, so it is changed only if the report has one.
void ConfiguraRelFechamentoCaixa(rep::Report &r, const TDadosFechamentoCaixa &d, bool motivo, bool totalizar)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Fechamento de Caixa");
    r.setVariable(QStringLiteral("bMotivo"), motivo);
    r.setVariable(QStringLiteral("bTotalizar"), totalizar);
    r.setDataSet(QLatin1String(kDsMov), d.movimentos);
    r.setDataSet(QLatin1String(kDsFech), d.fechamento);
    r.setDataSet(QLatin1String(kDsMotivo), d.motivos);
    // the blind values only of the register movements closed blind (every one of them has a row)
    r.setDataSet(QLatin1String(kDsCego), d.cego);
    r.setDataSet(QLatin1String(kDsTot), d.totais);
    // Heading and rows are separate bands and are switched as a pair, otherwise a heading could
    // stand without its rows. The flag is assigned both ways, so a later call with other options
    // brings hidden bands back.
    for (const char *b : {"HDMotivo", "MDMotivo"})
        r.findBand(QLatin1String(b))->visible = motivo;
    for (const char *b : {"MDTotalizadorCab", "MDTotalizador"})
        r.findBand(QLatin1String(b))->visible = totalizar;
}

} // namespace tavil::backoffice
