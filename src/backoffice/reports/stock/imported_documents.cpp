/*
 * Traces the items of finished sale or service orders to the coupons and invoices that took them
 * over, and prints the result per document or per product. CarregaDocImportados takes the table
 * and column names from origem, writes the SQL of the chosen mode and binds the period.
 * MontaRelDocImportados lays out both tables over one dataset name, with the sale-order captions
 * as defaults. ConfiguraRelDocImportados runs after it, since it finds the cells by the names the
 * layout gave them: it attaches the rows, shows one table and replaces captions and masks.
 */
#include "backoffice/reports/stock/imported_documents.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// Both tables read this one dataset, so the rows attached to it must carry the fields of either
// layout.
const QString kDados = QStringLiteral("frxDBDImportados");

// What differs between the sale orders and the service orders.
struct Origem
{
    QString documento; // "v_pedido_venda pv" or "v_os pv", aliased pv
    QString chave;     // ID_PEDIDO / ID_OS
    // Holds the operator along with the values, because the queries write it straight after
    // pv.id_status.
    QString status;    // the finished statuses
    QString itens;     // the items' table, aliased i, and its key
    QString chaveItem;
    QString desconto;  // the item's discount column
    QString cupom;     // the coupon link table and its item key
    QString nota;      // the invoice link table and its item key
};

// Gives bare table and column names; the query texts add the aliases pv, i, lc and ln. The names
// are spliced into the SQL as text, not bound, so they have to remain constants. The initialisers
// are positional and must follow the field order of Origem.
Origem origem(bool davOS)
{
    // Two statuses count as finished for a service order, against one for a sale order, hence "in"
    // here and "=" below.
    if (davOS)
        return {QStringLiteral("v_os"),          QStringLiteral("id_os"),
                QStringLiteral("in (9, 12)"),    QStringLiteral("tb_os_item"),
                QStringLiteral("id_itemos"),     QStringLiteral("vlr_desconto"),
                QStringLiteral("tb_cupom_os_item"), QStringLiteral("tb_os_nfvenda")};
    return {QStringLiteral("v_pedido_venda"),         QStringLiteral("id_pedido"),
            QStringLiteral("= 9"),                    QStringLiteral("tb_ped_venda_item"),
            QStringLiteral("id_itemped"),             QStringLiteral("vlr_desc"),
            QStringLiteral("tb_cupom_pedvenda_item"), QStringLiteral("tb_ped_venda_nfvenda")};
}

// One part of the per-document union: the orders' items taken over by the documents `juncao` reaches,
// dated `data` in the period.
QString parteDocumento(const Origem &o, bool davOS, const QString &data, const QString &numero,
                       const QString &tipo, const QString &juncao, const QString &condicao,
                       const QString &agrupa)
{
    // A service order is valued by the items that went into the document, net of discount; a sale
    // order by its own total, whatever share of it the document took. An order of 100 split into
    // invoices of 60 and 40 gives rows of 60 and 40 as a service order, but 100 and 100 as a sale
    // order.
    const QString valor =
        davOS ? QStringLiteral("sum(coalesce(i.vlr_total, 0) - coalesce(i.%1, 0))").arg(o.desconto)
              : QStringLiteral("pv.vlr_total");
    // The first arg call fills %1 to %9 in one pass and the second the lowest markers left, %10 to
    // %13, so the arguments must keep that order. The casts give the union parts equal types;
    // varchar(4) is the length of "NFCe". The date is outside the group by, so max reduces it to
    // one value per row, while pv.vlr_total is selected as it stands and must be grouped for sale
    // orders. A null item_cancel counts as not cancelled.
    return QStringLiteral(
               "select cast(%1 as numeric(18,4)) as VLR_TOTAL, cast(max(%2) as date) as DT_SAIDA, pv.%3 as "
               "%4, pv.cliente as CLIENTE, %5 as NUM_DOC, cast('%6' as varchar(4)) as NF_CF from %7 pv join "
               "%8 i on i.%3 = pv.%3 %9 where pv.id_status %10 and coalesce(i.item_cancel, 'N') <> 'S' and "
               "%2 between :DI and :DF %11 group by pv.%3, pv.cliente%12%13 ")
        .arg(valor, data, o.chave, o.chave.toUpper(), numero, tipo, o.documento, o.itens, juncao)
        .arg(o.status, condicao, davOS ? QString() : QStringLiteral(", pv.vlr_total"), agrupa);
}

} // namespace

std::shared_ptr<rep::TableReportData> CarregaDocImportados(platform::db::Connection &conexao,
                                                           const TOpcoesDocImportados &o)
{
    const Origem org = origem(o.davOS);
    // Leads from an order item through the link table to the coupon item and its coupon. The joins
    // are inner, so an item without a coupon drops out of this part. For sale orders the start
    // reads "join tb_cupom_pedvenda_item lc on lc.id_itemped = i.id_itemped".
    const QString cupons = QStringLiteral(
                               "join %1 lc on lc.%2 = i.%2 join tb_cupom_item tci on tci.id_itemcup = "
                               "lc.id_itemcup join tb_cupom tc on tc.id_cupom = tci.id_cupom")
                               .arg(org.cupom, org.chaveItem);
    // The same path for invoices. It serves both the NF and the NFCe part, which differ by the
    // model condition added after it.
    const QString notas = QStringLiteral(
                              "join %1 ln on ln.%2 = i.%2 join tb_nfv_item tni on tni.id_nfvitem = "
                              "ln.id_nfvitem join tb_nfvenda tn on tn.id_nfvenda = tni.id_nfvenda")
                              .arg(org.nota, org.chaveItem);
    // The per-document text joins down to the documents, as it needs their numbers and dates. The
    // per-product text only tests for them with exists: an item of 5 units linked to a coupon and
    // to an invoice adds 5, not 10. There, 3 units at cost 10 sold for 50 with a discount of 5
    // give PRC_CUSTO 30, VLR_TOTAL 45 and LUCRO 15. The left join on v_estoque keeps items that
    // have no product row, with an empty PROD_SERV.
    QString sql;
    if (!o.porItens) {
        // An invoice whose number is null or zero is shown by its id: nf_numero 0 with id_nfvenda
        // 871 prints 871. The expression reads both columns outside an aggregate, so both are in
        // the group by of the invoice parts.
        const QString numeroNota = QStringLiteral(
            "case when coalesce(tn.nf_numero, 0) = 0 then tn.id_nfvenda else tn.nf_numero end");
        // Coupons, then invoices of other models, then models 65 and 59. A null model becomes ''
        // and lands in the NF part, so no invoice fits both conditions. Each part ends in a space,
        // which "union " relies on. The sort goes by position, 3 for the order's key and 6 for
        // NF_CF, since the key's column name depends on the kind of order.
        sql = parteDocumento(org, o.davOS, QStringLiteral("tc.dt_cupom"), QStringLiteral("tc.coo"),
                             QStringLiteral("CF"), cupons, QString(), QStringLiteral(", tc.coo")) +
              QStringLiteral("union ") +
              parteDocumento(org, o.davOS, QStringLiteral("tn.dt_emissao"), numeroNota, QStringLiteral("NF"),
                             notas, QStringLiteral(" and coalesce(tn.nf_modelo, '') not in ('65', '59') "),
                             QStringLiteral(", tn.id_nfvenda, tn.nf_numero")) +
              QStringLiteral("union ") +
              parteDocumento(org, o.davOS, QStringLiteral("tn.dt_emissao"),
                             o.davOS ? QStringLiteral("tn.nf_numero") : numeroNota, QStringLiteral("NFCe"),
                             notas, QStringLiteral(" and tn.nf_modelo in ('65', '59') "),
                             QStringLiteral(", tn.id_nfvenda, tn.nf_numero")) +
              QStringLiteral("order by 3, 6");
    } else {
        // every item a coupon or an invoice of the period took over, once, summed per product
        sql = QStringLiteral(
                  "select i.id_identificador as ID_IDENTIFICADOR, ve.prod_serv as PROD_SERV, "
                  "sum(coalesce(i.qtd_item, 0)) as QTD_ITEM, sum(coalesce(i.prc_custo, 0) * "
                  "coalesce(i.qtd_item, 0)) as PRC_CUSTO, sum(coalesce(i.vlr_total, 0) - coalesce(i.%4, 0)) "
                  "as VLR_TOTAL, sum(coalesce(i.vlr_total, 0) - coalesce(i.%4, 0)) - "
                  "sum(coalesce(i.prc_custo, 0) * coalesce(i.qtd_item, 0)) as LUCRO from %1 i join %2 pv on "
                  "pv.%3 = i.%3 left join v_estoque ve on ve.id_identificador = i.id_identificador where "
                  "pv.id_status %5 and coalesce(i.item_cancel, 'N') <> 'S' and (exists(select 1 from %6 lc "
                  "join tb_cupom_item tci on tci.id_itemcup = lc.id_itemcup join tb_cupom tc on tc.id_cupom "
                  "= tci.id_cupom where lc.%7 = i.%7 and tc.dt_cupom between :DI and :DF) or exists(select "
                  "1 from %8 ln join tb_nfv_item tni on tni.id_nfvitem = ln.id_nfvitem join tb_nfvenda tn "
                  "on tn.id_nfvenda = tni.id_nfvenda where ln.%7 = i.%7 and tn.dt_emissao between :DI and "
                  ":DF)) group by i.id_identificador, ve.prod_serv order by 2 ")
                  .arg(org.itens, org.documento, org.chave, org.desconto, org.status, org.cupom,
                       org.chaveItem, org.nota);
    }
    platform::db::Query q(conexao, sql);
    // DI and DF are set once each by name, though the text repeats them in every union part or
    // exists test.
    q.param(QStringLiteral("DI")).setDate(o.inicial);
    q.param(QStringLiteral("DF")).setDate(o.final);
    return LeDadosConsulta(q);
}

void MontaRelDocImportados(rep::Report &r)
{
    const QString p = QStringLiteral("#,##0.00");
    const QString q = QStringLiteral("#,##0.000");
    // The widths add up to 718, the same as in the second table. The bracketed title is a report
    // variable, set at the end of this function and again when the report is configured.
    rep::Band &documentos =
        AdicionaTabelaRelatorio(r, {kDados,
                                    QStringLiteral("Importados"),
                                    QString(),
                                    {{QStringLiteral("[TituloDocumento]"), QStringLiteral("ID_DOC"), 70, true},
                                     {QStringLiteral("Data Importação"), QStringLiteral("DT_SAIDA"), 90, false,
                                      QStringLiteral("dd/mm/yyyy")},
                                     {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 298},
                                     {QStringLiteral("Total R$ (*)"), QStringLiteral("VLR_TOTAL"), 100, true, p},
                                     {QStringLiteral("Tipo"), QStringLiteral("NF_CF"), 60},
                                     {QStringLiteral("Nº documento"), QStringLiteral("NUM_DOC"), 100, true}}});
    // The band is found by the table's name with HD in front, and the pointer is used directly, so
    // renaming the table means changing this string and the MD one below.
    r.findBand(QStringLiteral("HDImportados"))->reprintOnNewPage = true;
    r.addAggregate(QStringLiteral("TotImportados"), rep::AggregateFunction::Sum,
                   kDados + QStringLiteral(".VLR_TOTAL"), QStringLiteral("MDImportados"));
    // 458 is where the total column starts: 70 + 90 + 298.
    AdicionaLinhaRodape(documentos, QStringLiteral("MMTotImportados"), QStringLiteral("Total geral:"), 0,
                        {{QStringLiteral("[TotImportados]"), 458, 100}});
    TextoLinhaRelatorio(documentos, QStringLiteral("MMNotaValor"), 0, 24, LarguraRelatorio,
                        QStringLiteral("(*) Valor Total referente ao [TipoImportado]"));
    TextoLinhaRelatorio(documentos, QStringLiteral("MMNotaStatus"), 0, 40, LarguraRelatorio,
                        QStringLiteral("Relatório considera DAVs importados Finalizados e Fechados"));
    // Makes room for the two notes below the total; the second starts at 40, which leaves it 18
    // units.
    documentos.height = 58;
    rep::Band &itens =
        AdicionaTabelaRelatorio(r, {kDados,
                                    QStringLiteral("ImportadosItens"),
                                    QString(),
                                    {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
                                     {QStringLiteral("Descrição do Item"), QStringLiteral("PROD_SERV"), 258},
                                     {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 100, true, q},
                                     {QStringLiteral("Custo"), QStringLiteral("PRC_CUSTO"), 100, true, p},
                                     {QStringLiteral("Vendido Por"), QStringLiteral("VLR_TOTAL"), 100, true, p},
                                     {QStringLiteral("Lucro(R$)"), QStringLiteral("LUCRO"), 100, true, p}}});
    r.findBand(QStringLiteral("HDImportadosItens"))->reprintOnNewPage = true;
    std::vector<ValorRodape> totais;
    // The first summed column starts after code and description, 60 + 258. The four totals then
    // stand at 318, 418, 518 and 618, and the last ends at 718. The fields must keep the column
    // order, because ConfiguraRelDocImportados later picks the cells by position, V0 for the
    // quantity and V1 to V3 for the prices.
    double x = 318;
    for (const char *campo : {"QTD_ITEM", "PRC_CUSTO", "VLR_TOTAL", "LUCRO"}) {
        const QString nome = QStringLiteral("TotItens") + QLatin1String(campo);
        r.addAggregate(nome, rep::AggregateFunction::Sum, kDados + u'.' + QLatin1String(campo),
                       QStringLiteral("MDImportadosItens"));
        totais.push_back({QStringLiteral("[%1]").arg(nome), x, 100});
        x += 100;
    }
    AdicionaLinhaRodape(itens, QStringLiteral("MMTotImportadosItens"), QStringLiteral("Totais: "), 0, totais);
    // MMTituloRel must already exist in the report at this point, as the pointer is used without a
    // test.
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("[TituloImportados]");
    r.setVariable(QStringLiteral("TituloImportados"), QStringLiteral("Relatório de DAV's Importados"));
    r.setVariable(QStringLiteral("TituloDocumento"), QStringLiteral("DAV"));
    r.setVariable(QStringLiteral("TipoImportado"), QStringLiteral("DAV importado"));
    r.setVariable(QStringLiteral("bItens"), false);
    r.setVariable(QStringLiteral("bDAV"), true);
}

void ConfiguraRelDocImportados(rep::Report &r, const TOpcoesDocImportados &o,
                               const std::shared_ptr<rep::TableReportData> &linhas, const QString &mascaraQuant,
                               const QString &mascaraPreco)
{
    // the fields of both layouts (those of the other mode empty), the order's key as ID_DOC whichever kind
    // of order the rows are of
    const QStringList campos{QStringLiteral("ID_DOC"),      QStringLiteral("DT_SAIDA"),
                             QStringLiteral("CLIENTE"),     QStringLiteral("VLR_TOTAL"),
                             QStringLiteral("NF_CF"),       QStringLiteral("NUM_DOC"),
                             QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("PROD_SERV"),
                             QStringLiteral("QTD_ITEM"),    QStringLiteral("PRC_CUSTO"),
                             QStringLiteral("LUCRO")};
    // A new table is filled instead of passing the loaded rows on, because those carry the fields
    // of one mode only and name the key ID_OS or ID_PEDIDO.
    auto dados = std::make_shared<rep::TableReportData>(campos);
    // For each field of campos, its column in the loaded rows, or a negative index when the query
    // did not return it. With service orders per document, ID_DOC points at ID_OS and QTD_ITEM is
    // negative, so its cells stay empty.
    std::vector<int> origem;
    for (const QString &c : campos)
        origem.push_back(c == QLatin1String("ID_DOC")
                             ? linhas->fieldIndex(o.davOS ? QStringLiteral("ID_OS") : QStringLiteral("ID_PEDIDO"))
                             : linhas->fieldIndex(c));
    for (int i = 0; i < linhas->rowCount(); ++i) {
        QVariantList l;
        for (int c : origem)
            l << (c < 0 ? QVariant() : linhas->value(i, c));
        dados->addRow(l);
    }
    r.setDataSet(kDados, dados);
    // The two calls get opposite flags, so exactly one table is asked to show.
    ExibeTabelaRelatorio(r, QStringLiteral("Importados"), !o.porItens);
    ExibeTabelaRelatorio(r, QStringLiteral("ImportadosItens"), o.porItens);
    r.setVariable(QStringLiteral("bItens"), o.porItens);
    // True for sale orders, the reverse of the option, in line with the default set by the layout.
    r.setVariable(QStringLiteral("bDAV"), !o.davOS);
    r.setVariable(QStringLiteral("TituloImportados"), o.davOS ? QStringLiteral("Relatório de DAV-OS Importados")
                                                              : QStringLiteral("Relatório de DAV's Importados"));
    r.setVariable(QStringLiteral("TituloDocumento"), o.davOS ? QStringLiteral("DAV-OS") : QStringLiteral("DAV"));
    r.setVariable(QStringLiteral("TipoImportado"),
                  o.davOS ? QStringLiteral("DAV-OS importado") : QStringLiteral("DAV importado"));
    // Data cells are named MM, table and field; total cells take the name of the total row plus V
    // and their position. These masks replace the fixed ones of the layout, and a name that is not
    // found is skipped.
    for (const char *nome : {"MMImportadosVLR_TOTAL", "MMImportadosItensPRC_CUSTO", "MMImportadosItensVLR_TOTAL",
                             "MMImportadosItensLUCRO", "MMTotImportadosV0", "MMTotImportadosItensV1",
                             "MMTotImportadosItensV2", "MMTotImportadosItensV3"})
        if (rep::TextObject *t = r.findText(QLatin1String(nome)))
            t->displayFormat = mascaraPreco;
    for (const char *nome : {"MMImportadosItensQTD_ITEM", "MMTotImportadosItensV0"})
        if (rep::TextObject *t = r.findText(QLatin1String(nome)))
            t->displayFormat = mascaraQuant;
}

} // namespace tavil::backoffice
