/*
 * Reads one purchase invoice into a set of tables and lays them out as a printable sheet.
 * CarregaFichaNFCompra runs first: it fetches the header row, uses its supplier id for the next
 * query, and reads the remaining tables by the invoice id. MontaRelatorioFichaNFCompra then
 * publishes those tables under fixed dataset names and adds the bands whose bracketed expressions
 * refer to the same names. The options rarely change what is built: bands are added in any case,
 * and the ticks and the one-line mode mostly decide which are visible.
 */
#include "backoffice/reports/accounts/purchase_invoice_sheet.h"

#include <vector>

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// Runs a query that takes a single integer parameter and returns its rows as a table. The QVariant
// goes through toInt(), so an invalid or null value is bound as 0 instead of stopping the load.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql, const QString &parametro,
                                         const QVariant &valor)
{
    platform::db::Query q(c, sql);
    q.param(parametro).setInteger(valor.toInt());
    return LeDadosConsulta(q);
}

// Picks a column by name from the first row. An unknown column or a table without rows gives an
// invalid QVariant, so callers can use it on an invoice that was not found.
QVariant campo(const rep::TableReportData &d, const QString &nome)
{
    // indexOf gives -1 for a name the table lacks, and that has to be tested before value() is
    // reached.
    const int c = int(d.fieldNames().indexOf(nome));
    return c < 0 || d.rowCount() == 0 ? QVariant() : d.value(0, c);
}

// Builds a plain field expression for the report: f("Item", "CFOP") gives "[Item.CFOP]". The
// dataset part must be one of the names passed to setDataSet in MontaRelatorioFichaNFCompra.
QString f(const char *ds, const char *nome)
{
    return QStringLiteral("[%1.%2]").arg(QLatin1String(ds), QLatin1String(nome));
}
QString v(const char *ds, const char *nome, const char *mascara = "MascaraMonetarioPadrao")
{
    return QStringLiteral("[%1.%2 #%3]").arg(QLatin1String(ds), QLatin1String(nome), QLatin1String(mascara));
}
// Tied to the "Item" dataset, which is why the one-line band over "ItemResumo" spells out v() with
// MascaraPreco instead of calling this.
QString p(const char *nome) // quantities and prices of the items
{
    return v("Item", nome, "MascaraPreco");
}

} // namespace

// The position of each title is its index in TOpcoesFichaNFCompra::secoes, in the flags array and
// in the marcado(n) calls of the layout. Moving or inserting a title means changing all of those
// together.
QStringList SecoesFichaNFCompra()
{
    return {QStringLiteral("Fornecedor"),
            QStringLiteral("Dados dos Produtos/Serviços"),
            QStringLiteral("Cálculo dos Impostos"),
            QStringLiteral("Transportador/Volumes Transportados"),
            QStringLiteral("Fatura"),
            QStringLiteral("Dados Adicionais")};
}

// Works on the trimmed text of the value, so a padded "1 " still gives "1-Dest/Rem", and a numeric
// 1 does too. Null becomes an empty string, which matches no entry and returns empty.
QString FretePorContaNFCompra(const QVariant &tipoFrete)
{
    const QString t = tipoFrete.isNull() ? QString() : tipoFrete.toString().trimmed();
    static const struct
    {
        const char *tipo, *texto;
    } textos[] = {{"0", "0-Emitente"}, {"1", "1-Dest/Rem"}, {"2", "2-Terceiros"}, {"9", "9-Sem frete"}};
    // The whole text has to match, so "10" or "01" is not taken for "1" and falls through to the
    // empty result.
    for (const auto &x : textos)
        if (t == QLatin1String(x.tipo))
            return QLatin1String(x.texto);
    return {};
}

// The header must be read before the supplier, since the supplier id comes out of it. The other
// queries depend on the id argument alone. An unknown id raises no special case here: the queries
// simply run and find what they find.
TDadosFichaNFCompra CarregaFichaNFCompra(platform::db::Connection &c, int id)
{
    const QString chave = QStringLiteral("PMIDNFCOMPRA");
    TDadosFichaNFCompra d;
    // The inner select adds up the items that have an ISS row. Two such items of 100 and 50 with
    // ISS of 5 and 2.50 give TOT_SERVICO 150 and TOT_ISS 7.50, and an item without an ISS row adds
    // nothing. The left join and coalesce keep an invoice without services, with zeros. TOT_BC_ISS
    // and TOT_SERVICO are the same sum under two names, as the tax block prints both.
    d.nota = le(c,
                QStringLiteral(
                    "select v.*, fu.NOME as COMPRADOR, (select T.TOTALNF from SP_TOTAL_NFC(v.ID_NFCOMPRA, 0) T) "
                    "as VLR_TOT_NF, coalesce(iss.TOT_ISS, 0) as TOT_ISS, coalesce(iss.TOT_SERVICO, 0) as "
                    "TOT_BC_ISS, coalesce(iss.TOT_SERVICO, 0) as TOT_SERVICO "
                    "from V_NFC v join TB_NFCOMPRA n on n.ID_NFCOMPRA = v.ID_NFCOMPRA "
                    "left join TB_FUNCIONARIO fu on fu.ID_FUNCIONARIO = n.ID_COMPRADOR "
                    "left join (select i.ID_NFCOMPRA, sum(s.VLR_ISS) as TOT_ISS, sum(i.VLR_TOTAL) as "
                    "TOT_SERVICO from TB_NFC_ITEM i join TB_NFC_ITEM_ISS s on s.ID_NFCITEM = i.ID_NFCITEM "
                    "where i.ID_NFCOMPRA = :PMIDNFCOMPRA group by i.ID_NFCOMPRA) iss on iss.ID_NFCOMPRA = "
                    "v.ID_NFCOMPRA where v.ID_NFCOMPRA = :PMIDNFCOMPRA"),
                chave, id);
    // With no header row campo() returns an invalid value and le() binds 0, so this query still
    // runs and needs no branch of its own.
    d.fornecedor = le(c, QStringLiteral("select * from V_FORNECEDORES where ID_FORNEC = :PMIDFORNEC"),
                      QStringLiteral("PMIDFORNEC"), campo(*d.nota, QStringLiteral("ID_FORNEC")));
    // VLR_CUSTO is the line total divided by the quantity: 100 over 4 gives 25. The case returns 0
    // for a null or zero quantity, which would otherwise make the division fail. The ISS table is
    // left joined, so goods without such a row stay in the list with a null RET_IRRF_ITEM.
    d.itens = le(c,
                 QStringLiteral(
                     "select nfi.*, i2.RET_PIS_COF_CSLL as RET_PIS_COF_CSLL_ITEM, s.RET_IRRF as RET_IRRF_ITEM, "
                     "case when coalesce(nfi.QTD_ITEM, 0) = 0 then 0 else nfi.VLR_TOTAL / nfi.QTD_ITEM end as "
                     "VLR_CUSTO from V_NFC_ITEM nfi join TB_NFC_ITEM i2 on i2.ID_NFCITEM = nfi.ID_NFCITEM "
                     "left join TB_NFC_ITEM_ISS s on s.ID_NFCITEM = nfi.ID_NFCITEM "
                     "where nfi.ID_NFCOMPRA = :PMIDNFCOMPRA order by nfi.ID_NFCITEM"),
                 chave, id);
    // ID_NFCITEM is selected although it is not printed: the serial band uses it to find the lines
    // of each item. Ordering by it first keeps the serials of one item together.
    d.seriais = le(c,
                   QStringLiteral("select nfs.ID_NFCITEM, nfs.NUM_SERIAL from V_NFC_ITEM_SERIAL nfs where "
                                  "nfs.ID_NFCOMPRA = :PMIDNFCOMPRA order by nfs.ID_NFCITEM, nfs.NUM_SERIAL"),
                   chave, id);
    // Batches print in a table of their own and not under their item, so each row has to carry the
    // product description. The left joins keep a batch whose item has no matching identifier or
    // stock record; its PROD_SERV is then null.
    d.lotes = le(c,
                 QStringLiteral("select tni.ID_NFCOMPRA, tni.ID_NFCITEM, e.DESCRICAO as PROD_SERV, l.NUM_LOTE, "
                                "il.QTD_ENTRADA, l.DT_VALIDAD, l.ID_LOTE from TB_NFC_ITEM_LOTE il "
                                "join TB_NFC_ITEM tni on tni.ID_NFCITEM = il.ID_NFCITEM "
                                "join TB_LOTE l on l.ID_LOTE = il.ID_LOTE "
                                "left join TB_EST_IDENTIFICADOR ei on ei.ID_IDENTIFICADOR = tni.ID_IDENTIFICADOR "
                                "left join TB_ESTOQUE e on e.ID_ESTOQUE = ei.ID_ESTOQUE "
                                "where tni.ID_NFCOMPRA = :PMIDNFCOMPRA order by tni.ID_NFCITEM"),
                 chave, id);
    // In SQL, joining text with a null gives null, so every part goes through coalesce first;
    // otherwise one empty address field would blank the whole line. The outer trim removes the
    // spaces left at the ends by empty parts.
    d.transportadora = le(
        c,
        QStringLiteral("select t.PLA_VEICULO, t.UF_VEICULO, t.ANTT, fo.NOME, fo.ID_FORNEC, fo.CNPJ, fo.INSC_ESTAD, "
                       "trim(coalesce(fo.END_TIPO, '') || ' ' || coalesce(fo.END_LOGRAD, '') || ' ' || "
                       "coalesce(fo.END_NUMERO, '')) as ENDERECOCOMPLETO, fo.ID_CIDADE, cid.NOME as NOMECIDADE, "
                       "cid.SIGLA_UF, trim(coalesce(cid.NOME, '') || ' - ' || coalesce(cid.SIGLA_UF, '')) as "
                       "CIDADE from TB_NFC_TRANSPORTADOR t join TB_FORNECEDOR fo on fo.ID_FORNEC = t.ID_FORNEC "
                       "left join TB_CIDADE_SIS cid on cid.ID_CIDADE = fo.ID_CIDADE "
                       "where t.ID_NFCOMPRA = :PMIDNFCOMPRA"),
        chave, id);
    // Using "in" returns a payable once even if the link table names it more than once. The id as
    // second sort key fixes the order of instalments that fall due on the same day.
    d.fatura = le(c,
                  QStringLiteral("select TCP.* from TB_CONTA_PAGAR TCP where TCP.ID_CTAPAG in (select n.ID_CTAPAG "
                                 "from TB_NFC_CTAPAG n where n.ID_NFCOMPRA = :PMIDNFCOMPRA) order by "
                                 "TCP.DT_VENCTO, TCP.ID_CTAPAG"),
                  chave, id);
    // Each row becomes one paragraph of the additional data section, in ID_CMPL order.
    d.complemento = le(c,
                       QStringLiteral("select * from V_NFC_CMPL where ID_NFCOMPRA = :PMIDNFCOMPRA order by ID_CMPL"),
                       chave, id);
    return d;
}

// Expects a report that already has a page "Page1", and tables that are set: nota, lotes and
// fatura are dereferenced here, so they may be empty but not null. The references cab, bloco and
// serial are used again after further bands are added, so addBand must leave existing bands where
// they are.
void MontaRelatorioFichaNFCompra(rep::Report &r, const TDadosFichaNFCompra &d, const TOpcoesFichaNFCompra &o)
{
    r.setDataSet(QStringLiteral("NFCompra"), d.nota);
    r.setDataSet(QStringLiteral("Fornecedor"), d.fornecedor);
    r.setDataSet(QStringLiteral("Item"), d.itens);
    // The same table under a second name, so the one-line band has a dataset of its own while the
    // items are read from the database once.
    r.setDataSet(QStringLiteral("ItemResumo"), d.itens);
    r.setDataSet(QStringLiteral("Serial"), d.seriais);
    r.setDataSet(QStringLiteral("Lotes"), d.lotes);
    r.setDataSet(QStringLiteral("Transportadora"), d.transportadora);
    r.setDataSet(QStringLiteral("Fatura"), d.fatura);
    r.setDataSet(QStringLiteral("Compl"), d.complemento);
    // The printed text is derived from the code in TIPO_FRETE, so it goes in as a variable and not
    // as a field; the transport block shows it as [FretePorConta].
    r.setVariable(QStringLiteral("FretePorConta"), FretePorContaNFCompra(campo(*d.nota, QStringLiteral("TIPO_FRETE"))));
    // An index past the end of the list counts as not ticked, so a shorter list hides the later
    // sections instead of reading outside it.
    const auto marcado = [&o](int i) { return i < o.secoes.size() && o.secoes.at(i); };
    // Same order as SecoesFichaNFCompra(): index 3, for instance, is the transport section and
    // sets bTranspVolumes. The loop bound of 6 has to follow the length of this array.
    const char *const flags[] = {"bFornecedor", "bDadosProdServ", "bCalculoImpostos",
                                 "bTranspVolumes", "bFatura", "bDadosAdicionais"};
    for (int i = 0; i < 6; ++i)
        r.setVariable(QLatin1String(flags[i]), marcado(i));
    r.setVariable(QStringLiteral("bSimples"), o.simples);
    r.setVariable(QStringLiteral("bItemResumo"), o.itemResumo);

    // The page is dereferenced directly, so it has to exist, whereas the title text is optional
    // and is filled in only when the report has one.
    rep::ReportPage &pg = *r.findPage(QStringLiteral("Page1"));
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QString::fromUtf8("NF de Compra Nº [NFCompra.NF_NUMERO] Série: [NFCompra.NF_SERIE] Modelo: "
                                    "[NFCompra.NF_MODELO]");
    // The invoice heading belongs to no tick: nothing in this function changes its visibility.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLNota"), QStringLiteral("NFCompra"), QString(),
                  {{QString::fromUtf8("Nat. Operação Principal:"), f("NFCompra", "NAT_OPERACAO")},
                   {QStringLiteral("CFOP:"), f("NFCompra", "CFOP")},
                   {QStringLiteral("Comprador:"), f("NFCompra", "COMPRADOR")},
                   {QStringLiteral("Valor Total da NF:"), v("NFCompra", "VLR_TOT_NF")},
                   {QString::fromUtf8("Data Emissão:"), QStringLiteral("[NFCompra.DT_EMISSAO #ddd/mm/yyyy]")},
                   {QStringLiteral("Data Entrada:"), QStringLiteral("[NFCompra.DT_ENTRADA #ddd/mm/yyyy]")},
                   {QStringLiteral("Hora Entrada:"), QStringLiteral("[NFCompra.HR_ENTRADA #dhh:mm]")},
                   {QStringLiteral("Chave NF-e:"), f("NFCompra", "NFE_ORIGEM")}});
    // AdicionaGrade returns the band it adds, so the tick can be applied at once. An unticked
    // section is still part of the report, only hidden.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLFornecedor"), QStringLiteral("Fornecedor"),
                  QStringLiteral("Fornecedor"),
                  {{QString::fromUtf8("Nome/Razão Social:"), f("Fornecedor", "NOME")},
                   {QStringLiteral("CNPJ:"), f("Fornecedor", "CNPJ")},
                   {QStringLiteral("IE:"), f("Fornecedor", "INSC_ESTAD")},
                   {QString::fromUtf8("Endereço:"),
                    QStringLiteral("[Fornecedor.END_TIPO] [Fornecedor.END_LOGRAD] [Fornecedor.END_NUMERO]")},
                   {QStringLiteral("Bairro:"), f("Fornecedor", "END_BAIRRO")},
                   {QString::fromUtf8("Município:"), QStringLiteral("[Fornecedor.CIDADE] - [Fornecedor.SIGLA_UF]")},
                   {QStringLiteral("CEP:"), f("Fornecedor", "END_CEP")},
                   {QStringLiteral("Fone:"), QStringLiteral("([Fornecedor.DDD_COMER]) [Fornecedor.FONE_COMER]")}})
        .visible = marcado(0);

    // the items: a block per item with its serial lines, then the batches; or one line per item
    rep::Band &cab = pg.addBand(rep::BandKind::Header, QStringLiteral("HDItem"), 20);
    // The item title sits in a header band because both item layouts need it. The data band it
    // belongs to is set in the last line of the function. The bottom frame draws the rule under
    // the title.
    rep::TextObject &tit = cab.addText(QStringLiteral("MMTitItem"), 0, 2, LarguraRelatorio, 14,
                                       QString::fromUtf8("Dados dos Produtos/Serviços"));
    tit.style.bold = true;
    tit.style.fontSize = 10;
    tit.frame = rep::FrameBottom;
    // The full item block. It gets no title of its own, as that would be repeated for every item;
    // HDItem supplies it. The CST / CSOSN pair keeps one label and changes its source: CSOSN for a
    // store of the Simples Nacional, CST_ICMS otherwise.
    rep::Band &bloco = AdicionaGrade(
        pg, rep::BandKind::MasterData, QStringLiteral("MDItem"), QStringLiteral("Item"), QString(),
        {{QStringLiteral("Ident.:"), f("Item", "ID_IDENTIFICADOR")},
         {QString::fromUtf8("Descrição:"), f("Item", "DESCRICAO")},
         {QStringLiteral("CFOP:"), f("Item", "CFOP")},
         {QStringLiteral("UN.:"), f("Item", "UNI_MEDIDA")},
         {QStringLiteral("Quant.:"), p("QTD_ITEM")},
         {QString::fromUtf8("Unitário:"), p("VLR_UNIT")},
         {QStringLiteral("Total:"), p("VLR_TOTAL")},
         {QStringLiteral("BC.ICMS:"), v("Item", "VLR_BC_ICMS")},
         {QString::fromUtf8("Alíq.ICMS:"), v("Item", "ALIQ_ICMS")},
         {QStringLiteral("Vlr.ICMS:"), v("Item", "VLR_ICMS")},
         {QStringLiteral("BC.ICMS ST:"), v("Item", "VLR_BC_ICMS_ST")},
         {QString::fromUtf8("Alíq.ICMS ST:"), v("Item", "ALIQ_ST_DEST")},
         {QStringLiteral("Vlr.ICMS ST:"), v("Item", "VLR_ST")},
         {QStringLiteral("BC.IPI:"), v("Item", "VLR_BC_IPI")},
         {QString::fromUtf8("Alíq.IPI:"), v("Item", "ALIQ_IPI")},
         {QStringLiteral("Vlr.IPI:"), v("Item", "VLR_IPI")},
         {QStringLiteral("BC.PIS:"), v("Item", "VLR_BC_PIS")},
         {QString::fromUtf8("Alíq.PIS:"), v("Item", "ALIQ_PIS")},
         {QStringLiteral("Vlr.PIS:"), v("Item", "VLR_PIS")},
         {QStringLiteral("BC.COFINS:"), v("Item", "VLR_BC_COFINS")},
         {QString::fromUtf8("Alíq.COFINS:"), v("Item", "ALIQ_COFINS")},
         {QStringLiteral("Vlr.COFINS:"), v("Item", "VLR_COFINS")},
         {QStringLiteral("MVA:"), v("Item", "MVA")},
         {QStringLiteral("Desconto:"), v("Item", "VLR_DESC")},
         {QStringLiteral("Frete:"), v("Item", "VLR_FRETE")},
         {QStringLiteral("Seguro:"), v("Item", "VLR_SEGURO")},
         {QStringLiteral("Despesas:"), v("Item", "VLR_DESPESA")},
         {QStringLiteral("Ret.PIS/COF/CSLL:"), v("Item", "RET_PIS_COF_CSLL_ITEM")},
         {QStringLiteral("Ret.IRRF:"), v("Item", "RET_IRRF_ITEM")},
         {QStringLiteral("NCM:"), f("Item", "COD_NCM")},
         {QStringLiteral("CST / CSOSN:"), o.simples ? f("Item", "CSOSN") : f("Item", "CST_ICMS")},
         {QString::fromUtf8("Referência:"), f("Item", "REFERENCIA")},
         {QStringLiteral("Vlr.Custo:"), p("VLR_CUSTO")},
         {QStringLiteral("Vlr.Deson.:"), v("Item", "VLR_ICM_DESO")}});
    // The rule that closes each item is placed from the bottom of the band, so it can be added
    // only after the grid has been laid out: a height of 100 puts it at 98.
    bloco.addLine(QStringLiteral("LNItem"), 0, bloco.height - 2, LarguraRelatorio, 0);
    // One line per serial number under the item it belongs to. The master is the item block and
    // ID_NFCITEM exists in both tables, so both field lists can share the name. Without that link
    // the serials would not be tied to their item.
    rep::Band &serial = pg.addBand(rep::BandKind::DetailData, QStringLiteral("DDSerial"), 14);
    serial.dataSet = QStringLiteral("Serial");
    serial.master = bloco.name;
    serial.masterFields = serial.detailFields = QStringLiteral("ID_NFCITEM");
    // Starts at 20 and is 60 wide, so it ends at 80, where the serial number begins. Wrapping is
    // off to keep the label within the 14 of the band.
    rep::TextObject &rotulo = serial.addText(QStringLiteral("MMRotSerial"), 20, 0, 60, 14, QStringLiteral("Serial:"));
    rotulo.style.bold = true;
    rotulo.style.fontSize = 8;
    rotulo.wordWrap = false;
    serial.addText(QStringLiteral("MMSerial"), 80, 0, 300, 14, QStringLiteral("[Serial.NUM_SERIAL]")).style.fontSize = 8;
    // The name "Lotes" is used three times: as the dataset, here as the section, and in the
    // ExibeSecao call below that shows or hides it. All three have to agree.
    AdicionaSecaoTabela(r, pg,
                        {QStringLiteral("Lotes"),
                         QStringLiteral("Lotes"),
                         {{QStringLiteral("Produto"), QStringLiteral("PROD_SERV"), 300},
                          {QStringLiteral("Lote"), QStringLiteral("NUM_LOTE"), 160},
                          {QStringLiteral("Quantidade"), QStringLiteral("QTD_ENTRADA"), 120, true,
                           QStringLiteral("#,##0.000")},
                          {QStringLiteral("Dt. Validade"), QStringLiteral("DT_VALIDAD"), 120, false,
                           QStringLiteral("dd/mm/yyyy")}}});
    // The short form of the items, over the same rows as MDItem. The final 7 equals the number of
    // fields, which puts them side by side on one line; a field added here needs that number
    // raised as well.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("MDItemResumo"), QStringLiteral("ItemResumo"),
                  QString(),
                  {{QStringLiteral("Ident.:"), f("ItemResumo", "ID_IDENTIFICADOR")},
                   {QString::fromUtf8("Descrição:"), f("ItemResumo", "DESCRICAO")},
                   {QStringLiteral("CFOP:"), f("ItemResumo", "CFOP")},
                   {QStringLiteral("UN.:"), f("ItemResumo", "UNI_MEDIDA")},
                   {QStringLiteral("Quant.:"), v("ItemResumo", "QTD_ITEM", "MascaraPreco")},
                   {QString::fromUtf8("Unitário:"), v("ItemResumo", "VLR_UNIT", "MascaraPreco")},
                   {QStringLiteral("Total:"), v("ItemResumo", "VLR_TOTAL", "MascaraPreco")}},
                  7);
    // From here the two item layouts exclude each other. Section ticked without itemResumo:
    // blocks, serials and batches. Ticked with itemResumo: the one-line band alone. Not ticked:
    // neither, and the title is hidden too.
    const bool produtos = marcado(1);
    cab.visible = produtos;
    bloco.visible = serial.visible = produtos && !o.itemResumo;
    // Batches also need at least one row, so an invoice without any does not print an empty table.
    ExibeSecao(r, QStringLiteral("Lotes"), produtos && !o.itemResumo && d.lotes->rowCount() > 0, false);
    // The reference returned for this band was not kept, so it is looked up by the name given
    // above and dereferenced; renaming one means renaming the other.
    pg.findBand(QStringLiteral("MDItemResumo"))->visible = produtos && o.itemResumo;

    // Literal text that replaces the expressions, so it goes through no mask and has its decimal
    // comma written in.
    const QString zero = QStringLiteral("0,00");
    // For a store of the Simples Nacional only the ICMS base and value print as zero. The ST
    // amounts and the other totals still come from the invoice.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLImpostos"), QStringLiteral("NFCompra"),
                  QString::fromUtf8("Cálculo dos Impostos"),
                  {{QStringLiteral("BC.ICMS:"), o.simples ? zero : v("NFCompra", "TOT_BC_ICMS")},
                   {QStringLiteral("Vlr.ICMS:"), o.simples ? zero : v("NFCompra", "TOT_ICMS")},
                   {QStringLiteral("BC.ICMS.ST:"), v("NFCompra", "TOT_BC_ST")},
                   {QStringLiteral("Vlr.ICMS.ST:"), v("NFCompra", "TOT_ST")},
                   {QStringLiteral("Vlr.Produtos:"), v("NFCompra", "TOT_PRODUTO")},
                   {QStringLiteral("BC.ISS:"), v("NFCompra", "TOT_BC_ISS")},
                   {QStringLiteral("Vlr.ISS:"), v("NFCompra", "TOT_ISS")},
                   {QStringLiteral("Total PIS:"), v("NFCompra", "TOT_PIS")},
                   {QStringLiteral("Total COFINS:"), v("NFCompra", "TOT_COFINS")},
                   {QString::fromUtf8("Vlr.Serviços:"), v("NFCompra", "TOT_SERVICO")},
                   {QStringLiteral("Vlr.Frete:"), v("NFCompra", "TOT_FRETE")},
                   {QStringLiteral("Vlr.Seguro:"), v("NFCompra", "TOT_SEGURO")},
                   {QStringLiteral("Vlr.Desconto:"), v("NFCompra", "TOT_DESCONTO")},
                   {QStringLiteral("Outras Desp.:"), v("NFCompra", "TOT_DESPESA")},
                   {QStringLiteral("Vlr.IPI:"), v("NFCompra", "TOT_IPI")},
                   {QStringLiteral("Vlr.Deson.:"), v("NFCompra", "TOT_VLR_ICM_DESO")}})
        .visible = marcado(2);
    // Bound to no dataset, because its values come from three places: the carrier row, the invoice
    // header for volumes and weights, and the FretePorConta variable.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLTransporte"), QString(),
                  QStringLiteral("Transportador / Volumes Transportados"),
                  {{QString::fromUtf8("Razão Social:"), f("Transportadora", "NOME")},
                   {QStringLiteral("Frete p/ Conta:"), QStringLiteral("[FretePorConta]")},
                   {QString::fromUtf8("Cód. ANTT:"), f("Transportadora", "ANTT")},
                   {QString::fromUtf8("Placa Veíc.:"), f("Transportadora", "PLA_VEICULO")},
                   {QString::fromUtf8("UF Veíc.:"), f("Transportadora", "UF_VEICULO")},
                   {QString::fromUtf8("Endereço:"), f("Transportadora", "ENDERECOCOMPLETO")},
                   {QStringLiteral("CNPJ:"), f("Transportadora", "CNPJ")},
                   {QStringLiteral("IE:"), f("Transportadora", "INSC_ESTAD")},
                   {QString::fromUtf8("Município:"), f("Transportadora", "CIDADE")},
                   {QString::fromUtf8("Numeração:"), f("NFCompra", "NUM_VOLUME")},
                   {QStringLiteral("Qtde.:"), v("NFCompra", "QTD_VOLUME", "MascaraQuant")},
                   {QString::fromUtf8("Espécie:"), f("NFCompra", "ESPECIE")},
                   {QStringLiteral("Marca:"), f("NFCompra", "MARCA")},
                   {QStringLiteral("Peso Bruto:"), QStringLiteral("[NFCompra.PES_BRUTO #,##0.000]")},
                   {QString::fromUtf8("Peso Líquido:"), QStringLiteral("[NFCompra.PES_LIQUIDO #,##0.000]")}})
        .visible = marcado(3);
    // Shows the payment terms kept on the invoice itself and carries the heading "Fatura" for the
    // table that follows.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLFatura"), QStringLiteral("NFCompra"),
                  QStringLiteral("Fatura"), {{QStringLiteral("Parcelamento:"), f("NFCompra", "PARCELAMENTO")}}, 1)
        .visible = marcado(4);
    // Left without a title, since the block above has already printed it.
    AdicionaSecaoTabela(r, pg,
                        {QStringLiteral("Fatura"),
                         QString(),
                         {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 240},
                          {QStringLiteral("Dt. Vencto"), QStringLiteral("DT_VENCTO"), 120, false,
                           QStringLiteral("dd/mm/yyyy")},
                          {QStringLiteral("Valor"), QStringLiteral("VLR_CTAPAG"), 120, true,
                           QStringLiteral("#,##0.00")}}});
    // The table needs both the tick and a linked payable. BLFatura depends on the tick alone, so
    // the payment terms can print without a table below them.
    ExibeSecao(r, QStringLiteral("Fatura"), marcado(4) && d.fatura->rowCount() > 0, false);
    // Repeats for each complement row with an empty label. The title therefore lives in a separate
    // header band, or it would appear above every paragraph.
    AdicionaGrade(pg, rep::BandKind::MasterData, QStringLiteral("BLAdicionais"), QStringLiteral("Compl"),
                  QString(), {{QString(), QStringLiteral("[Compl.DESC_CMPL]")}}, 1)
        .visible = marcado(5);
    rep::Band &cabAdic = pg.addBand(rep::BandKind::Header, QStringLiteral("HDAdicionais"), 20);
    // Ties the title to the paragraphs by band name.
    cabAdic.dataBand = QStringLiteral("BLAdicionais");
    rep::TextObject &ta = cabAdic.addText(QStringLiteral("MMTitAdicionais"), 0, 2, LarguraRelatorio, 14,
                                          QStringLiteral("Dados Adicionais"));
    ta.style.bold = true;
    ta.style.fontSize = 10;
    ta.frame = rep::FrameBottom;
    // Hidden separately from BLAdicionais: the two bands have their own visible flag and must
    // follow the same tick.
    cabAdic.visible = marcado(5);
    // Attaches the item title to the layout that will print. With the section unticked it falls to
    // the full block, which makes no difference as title and blocks are all hidden.
    cab.dataBand = produtos && o.itemResumo ? QStringLiteral("MDItemResumo") : bloco.name;
}

} // namespace tavil::backoffice
