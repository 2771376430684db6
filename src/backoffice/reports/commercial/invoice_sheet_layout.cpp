// The bands of the sale invoice sheet: the full layout on Page1 (the report base's page) and the summary
// layout on Page2.
#include <vector>

#include "backoffice/reports/commercial/invoice_sheet.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/report/report_objects.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// Height given to each text made by texto() and to the serial band, so one serial row takes
// exactly one text line.
constexpr double kLinha = 14;
// Number mask together with the bracket that ends an expression. It can only follow text whose
// bracket is still open, as v() builds it; put after the result of f() it would leave a second
// closing bracket.
const QString kValor = QStringLiteral(" #,##0.00]");

using Par = ParGrade;

// Adds a one-line text to a band and hands back the object itself, so callers can go on to set
// visibleWhen, frame or hAlign on it. The height is fixed at kLinha, so a larger `fonte` does not
// make the box taller.
rep::TextObject &texto(rep::Band &b, const QString &nome, double x, double y, double w, const QString &t,
                       bool negrito = false, double fonte = 8)
{
    rep::TextObject &o = b.addText(nome, x, y, w, kLinha, t);
    o.style.fontSize = fonte;
    o.style.bold = negrito;
    // Without wrapping, a long name or address stays on its own line and does not run into a
    // second one that the fixed height has no room for.
    o.wordWrap = false;
    return o;
}

// Passes its arguments on to AdicionaGrade, adding three columns as the default. The returned band
// is what the callers use to hide a section, to read its height or to link other bands to its
// name.
rep::Band &grade(rep::ReportPage &p, rep::BandKind tipo, const QString &nome, const QString &dataSet,
                 const QString &titulo, const std::vector<Par> &pares, int colunas = 3)
{
    return AdicionaGrade(p, tipo, nome, dataSet, titulo, pares, colunas);
}

// Builds a plain field expression: dataset "NFVenda" and field "CFOP" give "[NFVenda.CFOP]", with
// no mask.
QString f(const QString &ds, const char *campo)
{
    return QStringLiteral("[%1.%2]").arg(ds, QLatin1String(campo));
}
// Builds a money expression in two halves: "[NFVenda.TOT_ICMS" is left open here and kValor adds
// the mask and the bracket, giving "[NFVenda.TOT_ICMS #,##0.00]".
QString v(const QString &ds, const char *campo)
{
    return QStringLiteral("[%1.%2").arg(ds, QLatin1String(campo)) + kValor;
}

// These four names go into the expressions and the bands' dataSet, and must stay equal to the
// names that MontaRelatorioFichaNFVenda passes to setDataSet. Some expressions spell the name out,
// such as "[Item.QTD_ITEM #,##0.000]", so a rename has to reach those too.
const QString N = QStringLiteral("NFVenda");
const QString C = QStringLiteral("Cliente");
const QString I = QStringLiteral("Item");
const QString T = QStringLiteral("Transportadora");

// Shared by both layouts: it replaces the title text on Page1 and is the document line in the page
// header of Page2, so a change here shows in both.
QString linhaDocumento()
{
    return QStringLiteral("Documento Nº ") + f(N, "NF_NUMERO") + QStringLiteral(" Série: ") + f(N, "NF_SERIE") +
           QStringLiteral(" Modelo: ") + f(N, "NF_MODELO");
}

// `mascaraValor` is the name of a mask, not the mask itself: it is placed after "#" in the total's
// expression, so "MascaraValor" yields "[NFVenda.VLR_TOT_NF #MascaraValor]". The two layouts pass
// different names.
std::vector<Par> cabecalhoNota(const QString &mascaraValor)
{
    // Date and time masks carry the prefix "#d": "#ddd/mm/yyyy" is "#d" followed by "dd/mm/yyyy",
    // and "#dhh:mm" is "#d" followed by "hh:mm". Dropping one "d" as a seeming typo would change
    // the mask.
    return {{QStringLiteral("Nat. Operação Principal:"), f(N, "NAT_OPERACAO")},
            {QStringLiteral("CFOP:"), f(N, "CFOP")},
            {QStringLiteral("Vendedor:"), f(N, "VENDEDOR")},
            {QStringLiteral("Valor Total:"), QStringLiteral("[NFVenda.VLR_TOT_NF #%1]").arg(mascaraValor)},
            {QStringLiteral("Data Emissão:"), QStringLiteral("[NFVenda.DT_EMISSAO #ddd/mm/yyyy]")},
            {QStringLiteral("Data Saída:"), QStringLiteral("[NFVenda.DT_SAIDA #ddd/mm/yyyy]")},
            {QStringLiteral("Hora Saída:"), QStringLiteral("[NFVenda.HR_SAIDA #dhh:mm]")},
            {QStringLiteral("Chave NF-e:"), f(N, "ID_NFE")}};
}

// With `municipioUF` the town line takes its value from MUNICIPIO_UF and changes its caption to
// match; the other lines are the same in both layouts.
std::vector<Par> destinatario(bool municipioUF)
{
    // The captions of the second and third pairs are fields as well: ROT_DOC and ROT_IE come from
    // the customer row, so the dataset decides how the document and the registration are titled.
    return {{QStringLiteral("Nome/Razão Social:"), f(C, "NOME")},
            {f(C, "ROT_DOC"), f(C, "DOC")},
            {f(C, "ROT_IE"), f(C, "IE")},
            {QStringLiteral("Endereço:"), f(C, "ENDERECO")},
            {municipioUF ? QStringLiteral("Município-UF:") : QStringLiteral("Município:"),
             municipioUF ? f(C, "MUNICIPIO_UF") : f(C, "MUNICIPIO")},
            {QStringLiteral("CEP:"), f(C, "CEP")},
            {QStringLiteral("Fone:"), f(C, "FONE")}};
}

// For an issuer with `simples` set, the ICMS base and value are replaced by a fixed text; the ST,
// FCP, IPI and remaining totals still come from the invoice row.
std::vector<Par> impostos(const TOpcoesFichaNFVenda &o)
{
    // Literal text, so no mask is applied to it and the decimal comma has to be written here.
    const QString zero = QStringLiteral("0,00");
    return {{QStringLiteral("BC.ICMS:"), o.simples ? zero : v(N, "TOT_BC_ICMS")},
            {QStringLiteral("Vlr.ICMS:"), o.simples ? zero : v(N, "TOT_ICMS")},
            {QStringLiteral("BC.ICMS.ST:"), v(N, "TOT_BC_ST")},
            {QStringLiteral("Vlr.ICMS.ST:"), v(N, "TOT_ST")},
            {QStringLiteral("Vlr.Produtos:"), v(N, "TOT_PRODUTO")},
            {QStringLiteral("BC.ISS:"), v(N, "TOT_BC_ISS")},
            {QStringLiteral("Vlr.ISS:"), v(N, "TOT_ISS")},
            {QStringLiteral("Total PIS:"), v(N, "TOT_PIS")},
            {QStringLiteral("Total COFINS:"), v(N, "TOT_COFINS")},
            {QStringLiteral("Vlr.Serviços:"), v(N, "TOT_SERVICO")},
            {QStringLiteral("Vlr.Frete:"), v(N, "TOT_FRETE")},
            {QStringLiteral("Vlr.Seguro:"), v(N, "TOT_SEGURO")},
            {QStringLiteral("Vlr.Desconto:"), v(N, "TOT_DESCONTO")},
            {QStringLiteral("Outras Desp.:"), v(N, "TOT_DESPESA")},
            {QStringLiteral("Vlr.IPI:"), v(N, "TOT_IPI")},
            {QStringLiteral("Vlr.Deson.:"), v(N, "TOT_VLR_ICM_DESO")},
            {QStringLiteral("Vlr.FCP:"), v(N, "TOT_FCP")},
            {QStringLiteral("Vlr.FCP ST:"), v(N, "TOT_FCP_ST")},
            {QStringLiteral("Vlr.FCP ST RET.:"), v(N, "TOT_FCP_ST_RET")}};
}

// The pairs mix the carrier's row, the invoice's volume fields and the FretePorConta variable, so
// the bands built from them name no dataset of their own. The position of the freight pair
// matters: paginaResumida replaces the value at index 1, and a pair inserted before it would be
// overwritten instead.
std::vector<Par> transporte()
{
    return {{QStringLiteral("Razão Social:"), f(T, "NOME")},
            {QStringLiteral("Frete p/ Conta:"), QStringLiteral("[FretePorConta]")},
            {QStringLiteral("Cód. ANTT:"), f(T, "ANTT")},
            {QStringLiteral("Placa. Veíc.:"), f(T, "PLA_VEICULO")},
            {QStringLiteral("UF Veíc.:"), f(T, "UF_VEICULO")},
            {QStringLiteral("Endereço:"), f(T, "ENDERECO")},
            {QStringLiteral("CNPJ:"), f(T, "CNPJ")},
            {QStringLiteral("IE:"), f(T, "INSC_ESTAD")},
            {QStringLiteral("Município:"), f(T, "CIDADE")},
            {QStringLiteral("Numeração:"), f(N, "NUM_VOLUME")},
            {QStringLiteral("Qtde.:"), f(N, "QTD_VOLUME")},
            {QStringLiteral("Espécie:"), f(N, "ESPECIE")},
            {QStringLiteral("Marca:"), f(N, "MARCA")},
            {QStringLiteral("Peso Bruto:"), QStringLiteral("[NFVenda.PES_BRUTO #,##0.000]")},
            {QStringLiteral("Peso Líquido:"), QStringLiteral("[NFVenda.PES_LIQUIDO #,##0.000]")}};
}

// The serial or batch lines under an item (detail of the item band).
void seriais(rep::ReportPage &p, const QString &nome, const QString &mestre)
{
    // `nome` names the band and also prefixes its texts, which keeps the objects of the two
    // layouts apart: "DDSerialLote" on Page1, "DDResSerialLote" on Page2.
    rep::Band &d = p.addBand(rep::BandKind::DetailData, nome, kLinha);
    d.dataSet = QStringLiteral("Serial");
    d.master = mestre;
    // Both sides of the link use the same field name, so the item rows and the serial rows must
    // each have ID_NFVITEM; it ties a serial or batch to its own item.
    d.masterFields = d.detailFields = QStringLiteral("ID_NFVITEM");
    // Caption and value share one condition throughout this band, so a caption is not left
    // standing beside an empty value. The boxes also join up: this caption starts at 20 and is 40
    // wide, and its value starts at 60.
    texto(d, nome + QStringLiteral("RotSerial"), 20, 0, 40, QStringLiteral("Serial:"), true).visibleWhen =
        QStringLiteral("Serial.TEM_SERIAL");
    texto(d, nome + QStringLiteral("Serial"), 60, 0, 160, QStringLiteral("[Serial.SERIAL]")).visibleWhen =
        QStringLiteral("Serial.TEM_SERIAL");
    texto(d, nome + QStringLiteral("RotLote"), 230, 0, 35, QStringLiteral("Lote:"), true).visibleWhen =
        QStringLiteral("Serial.TEM_LOTE");
    texto(d, nome + QStringLiteral("Lote"), 265, 0, 120, QStringLiteral("[Serial.NUM_LOTE]")).visibleWhen =
        QStringLiteral("Serial.TEM_LOTE");
    texto(d, nome + QStringLiteral("RotQtde"), 390, 0, 40, QStringLiteral("Quant.:"), true).visibleWhen =
        QStringLiteral("Serial.TEM_QTDE");
    texto(d, nome + QStringLiteral("Qtde"), 430, 0, 70, QStringLiteral("[Serial.QTIDADE #,##0.000]"))
        .visibleWhen = QStringLiteral("Serial.TEM_QTDE");
    // The expiry date follows the batch flag, having no flag of its own: a row with a serial but
    // no batch shows neither the caption nor the date.
    texto(d, nome + QStringLiteral("RotValid"), 510, 0, 55, QStringLiteral("Dt. Val.:"), true).visibleWhen =
        QStringLiteral("Serial.TEM_LOTE");
    texto(d, nome + QStringLiteral("Valid"), 565, 0, 80, QStringLiteral("[Serial.DT_VALIDAD #ddd/mm/yyyy]"))
        .visibleWhen = QStringLiteral("Serial.TEM_LOTE");
}

// The instalments: payment form, document, due date and amount of each receivable.
void fatura(rep::Report &r, rep::ReportPage &p, const QString &nome, const QString &titulo,
            const QString &vencimento)
{
    // `nome` is the section name that ExibeSecao is later given, and MontaRelatorioFichaNFVenda
    // publishes the receivables under the same names, "Fatura" and "RSFatura". The due date
    // caption is the one column title that differs between the layouts.
    AdicionaSecaoTabela(r, p,
                        {nome,
                         titulo,
                         {{QStringLiteral("Parcelamento:"), QStringLiteral("DESCRICAO"), 220},
                          {QStringLiteral("Documento:"), QStringLiteral("DOCUMENTO"), 200},
                          {vencimento, QStringLiteral("DT_VENCTO"), 120, false, QStringLiteral("dd/mm/yyyy")},
                          {QStringLiteral("Valor:"), QStringLiteral("VLR_CTAREC"), 120, true,
                           QStringLiteral("#,##0.00")}}});
}

// Fills the page that the report already has, adding the bands in printing order. Sections are
// built even when unticked and then hidden, so later lookups by band name still find them.
void paginaCompleta(rep::Report &r, const TOpcoesFichaNFVenda &o)
{
    // Page1 must exist before this call, since the result is used without a test; the title text
    // below may be absent and is then skipped.
    rep::ReportPage &p = *r.findPage(QStringLiteral("Page1"));
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = linhaDocumento();
    // An index past the end of the list counts as unticked: with three entries, sections 3, 4 and
    // 5 are hidden and nothing is read out of range. The numbers follow the order of
    // SecoesFichaNFVenda().
    const auto marcado = [&o](int i) { return i < o.secoes.size() && o.secoes[i]; };
    // The invoice heading has no entry in the section list, so it stays visible whatever the user
    // ticks.
    grade(p, rep::BandKind::MasterData, QStringLiteral("BLNota"), N, QString(),
          cabecalhoNota(QStringLiteral("MascaraMonetarioPadrao")));
    // Section 0. The same pattern repeats below: the grid is built first and the tick is then
    // applied to the band it returns.
    grade(p, rep::BandKind::MasterData, QStringLiteral("BLDestinatario"), C, QStringLiteral("Destinatário"),
          destinatario(false))
        .visible = marcado(0);

    // the items: a block per item (with its serials and batches) or a line per item
    rep::Band &cab = p.addBand(rep::BandKind::Header, QStringLiteral("HDItem"), 20);
    // This title is as wide as the report, so its bottom frame draws a rule across the whole page
    // width.
    texto(cab, QStringLiteral("MMTitItem"), 0, 2, LarguraRelatorio, QStringLiteral("Dados dos Produtos/Serviços"),
          true, 10)
        .frame = rep::FrameBottom;
    std::vector<Par> item;
    if (o.itemResumo)
        item = {{QStringLiteral("Ident.:"), f(I, "ID_IDENTIFICADOR")},
                {QStringLiteral("Descrição:"), f(I, "DESCRICAO")},
                {QStringLiteral("CFOP:"), f(I, "CFOP")},
                {QStringLiteral("UN.:"), f(I, "UNI_MEDIDA")},
                {QStringLiteral("Quant.:"), QStringLiteral("[Item.QTD_ITEM #,##0.000]")},
                {QStringLiteral("Unitário:"), QStringLiteral("[Item.VLR_UNIT #,##0.0000]")},
                {QStringLiteral("Total:"), v(I, "VLR_LIQUIDO")}};
    else {
        // The first seven pairs match the short form above; the taxes, the apportioned amounts and
        // the classification codes follow. A field added for both forms has to go into both lists.
        item = {{QStringLiteral("Ident.:"), f(I, "ID_IDENTIFICADOR")},
                {QStringLiteral("Descrição:"), f(I, "DESCRICAO")},
                {QStringLiteral("CFOP:"), f(I, "CFOP")},
                {QStringLiteral("UN.:"), f(I, "UNI_MEDIDA")},
                {QStringLiteral("Quant.:"), QStringLiteral("[Item.QTD_ITEM #,##0.000]")},
                {QStringLiteral("Unitário:"), QStringLiteral("[Item.VLR_UNIT #,##0.0000]")},
                {QStringLiteral("Total:"), v(I, "VLR_LIQUIDO")},
                {QStringLiteral("BC.ICMS:"), v(I, "VLR_BC_ICMS")},
                {QStringLiteral("Alíq.ICMS:"), v(I, "ALIQ_ICMS")},
                {QStringLiteral("Vlr.ICMS:"), v(I, "VLR_ICMS")},
                {QStringLiteral("BC.IPI:"), v(I, "VLR_BC_IPI")},
                {QStringLiteral("Alíq.IPI:"), v(I, "ALIQ_IPI")},
                {QStringLiteral("Vlr.IPI:"), v(I, "VLR_IPI")},
                {QStringLiteral("BC.ICMS ST:"), v(I, "VLR_BC_ICMS_ST")},
                {QStringLiteral("Alíq.ICMS ST:"), v(I, "ALIQ_ST_DEST")},
                {QStringLiteral("Vlr.ICMS ST:"), v(I, "VLR_ST")},
                {QStringLiteral("BC.PIS:"), v(I, "VLR_BC_PIS")},
                {QStringLiteral("Alíq.PIS:"), v(I, "ALIQ_PIS")},
                {QStringLiteral("Vlr.PIS:"), v(I, "VLR_PIS")},
                {QStringLiteral("BC.COFINS:"), v(I, "VLR_BC_COFINS")},
                {QStringLiteral("Alíq.COFINS:"), v(I, "ALIQ_COFINS")},
                {QStringLiteral("Vlr.COFINS:"), v(I, "VLR_COFINS")},
                {QStringLiteral("MVA:"), v(I, "MVA")},
                {QStringLiteral("Desconto:"), v(I, "VLR_DESC")},
                {QStringLiteral("Frete:"), v(I, "VLR_FRETE")},
                {QStringLiteral("Seguro:"), v(I, "VLR_SEGURO")},
                {QStringLiteral("Despesas:"), v(I, "VLR_DESPESA")},
                {QStringLiteral("Ret.PIS/COF/CSLL:"), v(I, "RET_PIS_COF_CSLL_ITEM")},
                {QStringLiteral("Ret.IRRF:"), v(I, "RET_IRRF_ITEM")},
                {QStringLiteral("NCM:"), f(I, "COD_NCM")},
                {o.sn ? QStringLiteral("CSOSN:") : QStringLiteral("CST:"), o.simples ? f(I, "CSOSN") : f(I, "CST_ICMS")},
                {QStringLiteral("Referência:"), f(I, "REFERENCIA")},
                {QStringLiteral("Vlr.Deson.:"), v(I, "VLR_ICM_DESO")},
                {QStringLiteral("Vlr.FCP:"), v(I, "VLR_FCP")},
                {QStringLiteral("Vlr.FCP ST:"), v(I, "VLR_FCP_ST")},
                {QStringLiteral("Vlr.FCP ST Ret.:"), v(I, "VLR_FCP_ST_RET")}};
        // The price table pair is optional and goes in before the observation, which stays last in
        // the block.
        if (o.tabelaPreco)
            item.push_back({QStringLiteral("Tabela de Preços:"), f(I, "DESCR_TAB_PRECO")});
        // The caption is left empty and the label is written into the value, so label and
        // observation form one running text.
        item.push_back({QString(), QStringLiteral("Observação: [Item.OBSERVACAO]")});
    }
    // The short form spreads its seven pairs over four columns, the full block uses three.
    rep::Band &itens = grade(p, rep::BandKind::MasterData, QStringLiteral("MDItem"), I, QString(), item,
                             o.itemResumo ? 4 : 3);
    // The title band is added before the item band but can only be tied to it now that the item
    // band exists and has a name.
    cab.dataBand = itens.name;
    // The separator is placed from the finished height, 2 units above the bottom edge: a block 100
    // high gets its line at 98. It therefore has to come after the grid is built. The short form
    // has no line between items.
    if (!o.itemResumo)
        itens.addLine(QStringLiteral("LNItem"), 0, itens.height - 2, LarguraRelatorio, 0);
    // Linked by the item band's name, so this also needs the item band in place first.
    seriais(p, QStringLiteral("DDSerial"), itens.name);
    cab.visible = itens.visible = marcado(1);
    // The serial band has its own visibility and is hidden explicitly. With section 1 ticked and
    // `itemResumo` set, the items print without their serials; with section 1 unticked, the title,
    // the items and the serials all go.
    if (!marcado(1) || o.itemResumo)
        p.findBand(QStringLiteral("DDSerial"))->visible = false;

    grade(p, rep::BandKind::MasterData, QStringLiteral("BLImpostos"), N, QStringLiteral("Cálculo dos Impostos"),
          impostos(o))
        .visible = marcado(2);
    // No dataset is given because the values come from the carrier, the invoice and a report
    // variable, each named in its own expression.
    grade(p, rep::BandKind::MasterData, QStringLiteral("BLTransporte"), QString(),
          QStringLiteral("Transportador / Volumes Transportados"), transporte())
        .visible = marcado(3);
    fatura(r, p, QStringLiteral("Fatura"), QStringLiteral("Fatura"), QStringLiteral("Dt. Vencto:"));
    // A table section is hidden by name through ExibeSecao, where the grids are hidden through the
    // one band they return.
    ExibeSecao(r, QStringLiteral("Fatura"), marcado(4), false);
    // The complementary text comes from "Compl", which holds DESC_CMPL with any ICMS sharing lines
    // already in it; the shipping place comes from the invoice row.
    grade(p, rep::BandKind::MasterData, QStringLiteral("BLAdicionais"), QString(), QStringLiteral("Dados Adicionais"),
          {{QString(), QStringLiteral("[Compl.DESC_CMPL]")},
           {QStringLiteral("UF de Embarque:"), f(N, "UF_EMBARQ")},
           {QStringLiteral("Local de Embarque:"), f(N, "LOC_EMBARQ")}},
          2)
        .visible = marcado(5);
    // Not tied to a tick: MontaRelatorioFichaNFVenda looks this band up by name afterwards and
    // shows it when there is a justification.
    grade(p, rep::BandKind::MasterData, QStringLiteral("BLCancelamento"), QString(), QString(),
          {{QStringLiteral("Justificativa Cancelamento:"), f(N, "JUSTIFICATIVA")}}, 1);
}

// Builds the summary on a page of its own. The section ticks are not consulted here: the layout is
// fixed, and the options that reach it are the issuer's tax flags.
void paginaResumida(rep::Report &r, const TOpcoesFichaNFVenda &o)
{
    rep::ReportPage &p = r.addPage(QStringLiteral("Page2"));
    const rep::ReportPage &p1 = *r.findPage(QStringLiteral("Page1"));
    // The margins are copied from Page1 so both layouts have the same printing area; the fixed
    // positions and column widths below rely on that.
    p.leftMargin = p1.leftMargin;
    p.rightMargin = p1.rightMargin;
    p.topMargin = p1.topMargin;
    p.bottomMargin = p1.bottomMargin;
    // The issuer's dataset is not among those MontaRelatorioFichaNFVenda publishes, so the report
    // has to hold it already, as it does the name line "[LinhaRazaoSocialEmitente]".
    const QString e = QString::fromLatin1(shared::NomeDataSetEmitente);
    // The lowest line of the header starts at 46 and is 14 high, ending at 60; the band's 76
    // leaves 16 units free before the first section.
    rep::Band &cab = p.addBand(rep::BandKind::PageHeader, QStringLiteral("PHResumo"), 76);
    texto(cab, QStringLiteral("MMResRazao"), 0, 0, 500, QStringLiteral("[LinhaRazaoSocialEmitente]"), true, 10);
    texto(cab, QStringLiteral("MMResCNPJ"), 0, 16, 500,
          QStringLiteral("CNPJ: [%1.CNPJ] - Insc. Estadual: [%1.INSC_ESTAD]").arg(e));
    texto(cab, QStringLiteral("MMResEndereco"), 0, 30, 500,
          QStringLiteral("[%1.END_TIPO] [%1.END_LOGRAD], [%1.END_NUMERO] - [%1.END_BAIRRO] - [%1.CIDADE] - [%1.UF]")
              .arg(e));
    texto(cab, QStringLiteral("MMResPagina"), 560, 0, 158, QStringLiteral("Página [Page#]/[TotalPages#]"))
        .hAlign = rep::HAlign::Right;
    texto(cab, QStringLiteral("MMResDocumento"), 0, 46, 500, linhaDocumento(), true, 10);
    // Right-aligned to the same edge as the page number: 460 + 258 and 560 + 158 both end at 718.
    rep::TextObject &aviso = texto(cab, QStringLiteral("MMResNaoFiscal"), 460, 46, 258,
                                   QStringLiteral("NÃO É DOCUMENTO FISCAL"), true, 10);
    aviso.hAlign = rep::HAlign::Right;
    aviso.frame = rep::FrameBottom;

    grade(p, rep::BandKind::MasterData, QStringLiteral("RSNota"), N, QString(),
          cabecalhoNota(QStringLiteral("MascaraValor")));
    grade(p, rep::BandKind::MasterData, QStringLiteral("RSDestinatario"), C,
          QStringLiteral("DESTINATÁRIO/REMETENTE"), destinatario(true));
    std::vector<Par> t = transporte();
    // Index 1 is the freight pair of transporte(). The summary has its own variable because its
    // text is worked out separately from the one in the options.
    t[1].valor = QStringLiteral("[FretePorContaResumo]");
    grade(p, rep::BandKind::MasterData, QStringLiteral("RSTransporte"), QString(),
          QStringLiteral("TRANSPORTADORA / VOLUMES TRANSPORTADOS"), t);
    grade(p, rep::BandKind::MasterData, QStringLiteral("RSImpostos"), N, QStringLiteral("CÁLCULO DOS IMPOSTOS"),
          impostos(o));
    // The same receivables as on Page1, under a second section name so that the two tables do not
    // share band names.
    fatura(r, p, QStringLiteral("RSFatura"), QStringLiteral("FATURA / DUPLICATA"), QStringLiteral("Dt. Vencimento:"));
    ExibeSecao(r, QStringLiteral("RSFatura"), true, false);
    const QString cst = o.sn ? QStringLiteral("CSOSN") : QStringLiteral("CST");
    // The column widths add up to 718, the right edge used in the page header, so widening one
    // column means narrowing another. The total here is VLR_TOTAL, with the discount in its own
    // column, while Page1 shows VLR_LIQUIDO.
    SecaoTabela produtos{QStringLiteral("RSItem"),
                         QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"),
                         {{QStringLiteral("Cód. Prod."), QStringLiteral("ID_IDENTIFICADOR"), 42},
                          {QStringLiteral("Descrição dos Produtos"), QStringLiteral("DESCRICAO"), 150},
                          {QStringLiteral("NCM/SH"), QStringLiteral("COD_NCM"), 46},
                          {QStringLiteral("CST / ") + cst, o.sn ? QStringLiteral("CSOSN") : QStringLiteral("CST_ICMS"), 36},
                          {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 30},
                          {QStringLiteral("Med."), QStringLiteral("UNI_MEDIDA"), 26},
                          {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 48, true, QStringLiteral("#,##0.000")},
                          {QStringLiteral("Vlr. Unitário"), QStringLiteral("VLR_UNIT"), 50, true, QStringLiteral("#,##0.0000")},
                          {QStringLiteral("Vlr. Total"), QStringLiteral("VLR_TOTAL"), 50, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("Vlr. Desconto"), QStringLiteral("VLR_DESC"), 46, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("BC Icms"), QStringLiteral("VLR_BC_ICMS"), 46, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("Vlr. Icms"), QStringLiteral("VLR_ICMS"), 42, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("Vlr. IPI"), QStringLiteral("VLR_IPI"), 38, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("ALIQ. % ICMS"), QStringLiteral("ALIQ_ICMS"), 34, true, QStringLiteral("#,##0.00")},
                          {QStringLiteral("ALIQ. % IPI"), QStringLiteral("ALIQ_IPI"), 34, true, QStringLiteral("#,##0.00")}}};
    // The returned band is the row band; its name links the serials, the footer and the item count
    // below.
    rep::Band &linhas = AdicionaSecaoTabela(r, p, produtos);
    ExibeSecao(r, QStringLiteral("RSItem"), true, false);
    // The serials hang under the item rows here regardless of `itemResumo`, which affects Page1.
    seriais(p, QStringLiteral("DDResSerial"), linhas.name);
    rep::Band &rod = p.addBand(rep::BandKind::Footer, QStringLiteral("FTResItens"), 18);
    rod.dataBand = linhas.name;
    // Counts rows of the item band, not serials: three items with five serials between them give
    // 3. The footer text reads the result by this name, so both must change together.
    r.addAggregate(QStringLiteral("TotalItensResumo"), rep::AggregateFunction::Count,
                   QStringLiteral("RSItem.ID_NFVITEM"), linhas.name);
    texto(rod, QStringLiteral("MMResTotalItens"), 0, 2, 300,
          QStringLiteral("Total de itens lançados: [TotalItensResumo]"), true);
    grade(p, rep::BandKind::MasterData, QStringLiteral("RSAdicionais"), QString(), QStringLiteral("DADOS ADICIONAIS"),
          {{QString(), QStringLiteral("[Compl.DESC_CMPL]")}});
    // Shown or hidden afterwards together with its counterpart on Page1.
    grade(p, rep::BandKind::MasterData, QStringLiteral("RSCancelamento"), QString(), QString(),
          {{QStringLiteral("Justificativa Cancelamento:"), f(N, "JUSTIFICATIVA")}}, 1);
}

} // namespace

// Publishes the data, builds both pages and then settles what is visible. `d.nota` must point to a
// dataset, though it may have no rows, and the report must already have Page1. The visibility
// steps come last because they look up bands and a page that the two builders create.
void MontaRelatorioFichaNFVenda(rep::Report &r, const TDadosFichaNFVenda &d, const TOpcoesFichaNFVenda &o)
{
    r.setDataSet(QStringLiteral("NFVenda"), d.nota);
    r.setDataSet(QStringLiteral("Cliente"), d.cliente);
    r.setDataSet(QStringLiteral("Item"), d.itens);
    r.setDataSet(QStringLiteral("Serial"), d.seriais);
    r.setDataSet(QStringLiteral("Transportadora"), d.transportadora);
    r.setDataSet(QStringLiteral("Fatura"), d.fatura);
    // The receivables and the items are published a second time under the section names of Page2;
    // both names refer to the same loaded data, so nothing is read again.
    r.setDataSet(QStringLiteral("RSFatura"), d.fatura);
    r.setDataSet(QStringLiteral("RSItem"), d.itens);
    r.setDataSet(QStringLiteral("Compl"), d.complemento);
    r.setVariable(QStringLiteral("FretePorConta"), o.fretePorConta);
    // A missing field gives -1. In that case, or when the invoice has no row, an empty QVariant is
    // passed on and row 0 is not read.
    const int c = d.nota->fieldNames().indexOf(QStringLiteral("TIPO_FRETE"));
    // The summary's freight text is worked out for layout "4.00" whatever version the issuer uses,
    // while the full layout prints the text supplied in the options.
    r.setVariable(QStringLiteral("FretePorContaResumo"),
                  TextoFretePorConta(c < 0 || d.nota->rowCount() == 0 ? QVariant() : d.nota->value(0, c),
                                     QStringLiteral("4.00")));
    paginaCompleta(r, o);
    paginaResumida(r, o);
    // The invoice counts as cancelled when its justification has visible text: a field holding
    // just spaces is trimmed to empty and the band stays hidden. The missing field and the empty
    // dataset are tested first, so the value is read only when it exists.
    const int j = d.nota->fieldNames().indexOf(QStringLiteral("JUSTIFICATIVA"));
    const bool cancelada =
        j >= 0 && d.nota->rowCount() > 0 && !d.nota->value(0, j).toString().trimmed().isEmpty();
    r.findBand(QStringLiteral("BLCancelamento"))->visible = cancelada;
    r.findBand(QStringLiteral("RSCancelamento"))->visible = cancelada;
    // Both pages exist at this point; the two opposite conditions leave exactly one of them
    // visible.
    r.findPage(QStringLiteral("Page1"))->visible = !o.resumida;
    r.findPage(QStringLiteral("Page2"))->visible = o.resumida;
}

} // namespace tavil::backoffice
