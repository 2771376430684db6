/*
 * Produces two reports from purchase invoices: the purchases of a period, listed by invoice or by
 * item, and a summary with one line per product and unit. For each, the options are turned into
 * SQL, the rows are read into in-memory tables, a layout with fixed object names is built, and a
 * configuration step attaches the tables and adjusts visibility and masks. The SQL fragments share
 * the aliases nc for the invoice and vci for its items, so they fit only into statements that
 * define them. Some loaders read columns by position, which ties the select lists to the reading
 * code.
 */
#include "backoffice/reports/stock/purchases_report.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// Both the period filter and the sort order use this column, so the list is ordered by the same
// date it was selected on.
QString colunaData(const TOpcoesRelCompras &o)
{
    return o.porEmissao ? QStringLiteral("nc.dt_emissao") : QStringLiteral("nc.dt_entrada");
}

QList<int> ids(const TOpcoesRelCompras &o)
{
    QList<int> l;
    for (const TNaturezaVenda &n : o.naturezas)
        l << n.id;
    return l;
}

// The period on the date chosen, the invoice's status and the ticked natures.
QString condicoes(const TOpcoesRelCompras &o)
{
    // The coalesce keeps invoices whose status is null; a bare "not in" would evaluate to unknown
    // and drop them. Both ends of the period are included. The text begins with a blank, so it can
    // follow a join directly.
    return QStringLiteral(" where %1 between :DI and :DF and coalesce(nc.status, '') not in ('C', 'X')")
               .arg(colunaData(o)) +
           CondicaoNaturezas(QStringLiteral("nc.id_natope"), ids(o));
}

// Used by the invoice and CFOP statements, so both read the same set of items. The supplier is a
// left join: an invoice without one still counts.
const char *kJuncaoItens =
    " from v_nfc_item vci inner join tb_nfcompra nc on nc.id_nfcompra = vci.id_nfcompra "
    "left join tb_fornecedor f on f.id_fornec = nc.id_fornec ";

// The item's value in the invoice: total − discount − relieved ICMS (when the invoice subtracts it) + IPI +
// freight + insurance + other expenses, and ST with its FCP when asked.
QString valorItem(bool comST)
{
    // Every part is coalesced because a single null would make the whole sum null. A total of 100
    // with a discount of 10, IPI of 5 and freight of 3 gives 98; with an ST of 12 and the flag set
    // it gives 110.
    QString v = QStringLiteral(
        "coalesce(vci.vlr_total, 0) - coalesce(vci.vlr_desc, 0) - case when nc.subtrai_icms_deson = 'S' then "
        "coalesce(vci.vlr_icm_deso, 0) else 0 end + coalesce(vci.vlr_ipi, 0) + coalesce(vci.vlr_frete, 0) + "
        "coalesce(vci.vlr_seguro, 0) + coalesce(vci.vlr_despesa, 0)");
    if (comST)
        v += QStringLiteral(" + coalesce(vci.vlr_st, 0) + coalesce(vci.vlr_fcp_st, 0)");
    return v;
}

// Lets the two option types, which have no common base here, share the same reading function.
struct TPeriodo
{
    QDate inicial, final;
};

// Binds the period by name, so any statement passed in must contain both :DI and :DF.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql, const TPeriodo &p)
{
    platform::db::Query q(c, sql);
    q.param(QStringLiteral("DI")).setDate(p.inicial);
    q.param(QStringLiteral("DF")).setDate(p.final);
    return LeDadosConsulta(q);
}

std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesRelCompras &o)
{
    return le(c, sql, TPeriodo{o.inicial, o.final});
}

// the footers' sums in the program's price mask, as the lines they add up (the report base's variable)
const QString kMascaraPreco = QStringLiteral("MascaraPreco");

} // namespace

// Looks at the invoice lines if they were loaded and otherwise at the items. A missing table
// counts as empty, so an object that was never filled is empty too.
bool TDadosRelCompras::vazio() const
{
    const auto &principal = notas ? notas : itens;
    return !principal || principal->rowCount() == 0 || !cfops || cfops->rowCount() == 0;
}

// Gives one row per invoice and CFOP: an invoice whose items use two CFOPs appears twice, each row
// with the total of its own items.
QString SqlComprasNotas(const TOpcoesRelCompras &o)
{
    // Taking the CFOP from its second character ignores the leading digit: "1403" becomes "403",
    // which lies in the range, while "1102" becomes "102" and keeps its ICMS. A line whose ST is
    // null or zero keeps its ICMS as well.
    const QString icms = o.semIcmsST
                             ? QStringLiteral("sum(iif((vci.vlr_st > 0) and (substring(vci.cfop from 2 for "
                                              "4) between '401' and '415'), 0, vci.vlr_icms))")
                             : QStringLiteral("sum(vci.vlr_icms)");
    // The arguments are filled in before the pieces are joined, so the %1 of the order clause is
    // separate from the %1 of the select list.
    return QStringLiteral(
               "select nc.id_nfcompra, nc.nf_numero, nc.nf_serie, nc.nf_modelo, nc.dt_entrada, "
               "nc.dt_emissao, nc.nat_operacao, f.nome as fornecedor, vci.cfop, nc.id_natope, nc.status, "
               "sum(%1) as TOTALNF, %2 as TOT_ICMS")
               .arg(valorItem(true), icms) +
           QLatin1String(kJuncaoItens) + condicoes(o) +
           QStringLiteral(
               " group by nc.id_nfcompra, nc.nf_numero, nc.nf_serie, nc.nf_modelo, nc.dt_entrada, "
               "nc.dt_emissao, nc.nat_operacao, f.nome, vci.cfop, nc.id_natope, nc.status order by %1, "
               "nc.id_nfcompra, vci.cfop")
               .arg(colunaData(o));
}

// Gives one row per invoice item. The view supplies the values, and the item table is joined as
// well for its conversion fields.
QString SqlComprasItens(const TOpcoesRelCompras &o)
{
    // Operation 1 divides by the factor and any other multiplies: with a factor of 12, 24 becomes
    // 2, or 2 becomes 24. A factor that is null or zero acts as 1 in both cases, which also avoids
    // a division by zero.
    const QString qtd =
        o.fatorConversao
            ? QStringLiteral("case when i.operacao = 1 and coalesce(i.conversor, 0) <> 0 then "
                             "vci.qtd_item / i.conversor else vci.qtd_item * coalesce(nullif(i.conversor, "
                             "0), 1) end")
            : QStringLiteral("vci.qtd_item");
    // This expression fills both VLR_TOTAL and CUSTO_COMPRA, the latter less the discount: a total
    // of 100 with freight of 5 and a discount of 10 gives 105 and 95 with the option, 100 and 90
    // without it.
    QString total = QStringLiteral("coalesce(vci.vlr_total, 0)");
    if (o.valoresAdicionais)
        total += QStringLiteral(
            " + coalesce(vci.vlr_frete, 0) + coalesce(vci.vlr_seguro, 0) + coalesce(vci.vlr_despesa, "
            "0) + coalesce(vci.vlr_ipi, 0) + coalesce(vci.vlr_st, 0) + coalesce(vci.vlr_fcp_st, 0) - "
            "coalesce(vci.vlr_icm_deso, 0)");
    // Concatenating a null would make the whole description null, so each grid level is tested
    // first. A product with levels Azul and M ends in " - Azul / M".
    return QStringLiteral(
               "select vci.id_estoque, nc.nf_numero, nc.nf_serie, nc.nf_modelo, nc.dt_entrada, "
               "nc.dt_emissao, "
               "nc.nat_operacao, f.nome as fornecedor, vci.id_identificador, vci.descricao || case when "
               "vci.nivel1 is null then '' else ' - ' || vci.nivel1 end || case when vci.nivel2 is null then "
               "'' else ' / ' || vci.nivel2 end as DESC_GRADE, %1 as QTD_ITEM, %2 as VLR_TOTAL, "
               "coalesce(vci.vlr_desc, 0) as VLR_DESC, %2 - coalesce(vci.vlr_desc, 0) as CUSTO_COMPRA, "
               "vci.cfop, "
               "nc.id_natope, nc.status")
               .arg(qtd, total) +
           QStringLiteral(
               " from v_nfc_item vci inner join tb_nfc_item i on i.id_nfcitem = vci.id_nfcitem inner join "
               "tb_nfcompra nc on nc.id_nfcompra = vci.id_nfcompra left join tb_fornecedor f on f.id_fornec "
               "= "
               "nc.id_fornec ") +
           condicoes(o) + QStringLiteral(" order by %1, nc.id_nfcompra, vci.id_nfcitem").arg(colunaData(o));
}

// Sums whole invoices per nature of operation. The rows are grouped by id alone, so the
// description needs an aggregate; CarregaRelCompras replaces it by the registered one anyway.
QString SqlComprasOperacoes(const TOpcoesRelCompras &o)
{
    QString produtos = QStringLiteral("coalesce(vc.tot_produto, 0)");
    if (o.valoresAdicionais)
        produtos += QStringLiteral(
            " + coalesce(vc.tot_frete, 0) + coalesce(vc.tot_seguro, 0) + coalesce(vc.tot_despesa, 0) "
            "+ coalesce(vc.tot_ipi, 0) + coalesce(vc.tot_st, 0) + coalesce(vc.tot_fcp_st, 0) - "
            "coalesce(vc.tot_vlr_icm_deso, 0) - coalesce(vc.tot_desconto, 0)");
    // with the ST option the ICMS of the lines with ST and CFOP x401..x415 is left out, as in the invoice
    // lines
    const QString icms =
        o.semIcmsST
            ? QStringLiteral(
                  "(select sum(iif((x.vlr_st > 0) and (substring(x.cfop from 2 for 4) between '401' "
                  "and '415'), 0, x.vlr_icms)) from v_nfc_item x where x.id_nfcompra = nc.id_nfcompra)")
            : QStringLiteral("vc.tot_icms");
    // CarregaRelCompras reads these columns by position, so adding or moving one here requires
    // changing the indexes there.
    return QStringLiteral(
               "select nc.id_natope, max(nc.nat_operacao) as DESCRICAO, sum(coalesce(%1, 0)) as TOTAL_ICMS, "
               "sum(%2) as TOTAL_PRODUTOS, sum(coalesce(vc.tot_pis, 0)) as TOTAL_PIS, sum((select t.totalnf "
               "from sp_total_nfc(nc.id_nfcompra, 0) t)) as TOTAL_NFS from v_nfc vc inner join tb_nfcompra "
               "nc "
               "on nc.id_nfcompra = vc.id_nfcompra")
               .arg(icms, produtos) +
           condicoes(o) + QStringLiteral(" group by nc.id_natope");
}

// The invoice layout always includes ST, by the same expression as SqlComprasNotas, so the CFOP
// totals add up to the sum of the invoice lines. In the item layout ST enters only with the
// additional values.
QString SqlComprasCFOP(const TOpcoesRelCompras &o)
{
    return QStringLiteral("select vci.cfop, sum(%1) as TOTALNF")
               .arg(valorItem(!o.itemPorItem || o.valoresAdicionais)) +
           QLatin1String(kJuncaoItens) + condicoes(o) +
           QStringLiteral(" group by vci.cfop order by vci.cfop");
}

// Loads either the invoices or the items and leaves the other pointer null; vazio and
// ConfiguraRelCompras rely on that. The totals by CFOP and by operation are read for both layouts.
TDadosRelCompras CarregaRelCompras(platform::db::Connection &c, const TOpcoesRelCompras &o)
{
    TDadosRelCompras d;
    if (o.itemPorItem)
        d.itens = le(c, SqlComprasItens(o), o);
    else
        d.notas = le(c, SqlComprasNotas(o), o);
    d.cfops = le(c, SqlComprasCFOP(o), o);
    // the natures by their registered description, those without purchases with zeros
    const auto lidas = le(c, SqlComprasOperacoes(o), o);
    struct Operacao
    {
        int id;
        QString descricao;
        double icms, produtos, pis, nfs;
    };
    std::vector<Operacao> ops;
    // The ticked natures drive the loop, not the rows read: each gets exactly one line, which
    // keeps its zeros when the query returned nothing for it.
    for (const TNaturezaVenda &n : o.naturezas) {
        Operacao op{n.id, n.descricao, 0, 0, 0, 0};
        // Index 1, the description from the invoices, is skipped in favour of the registered one.
        for (int i = 0; i < lidas->rowCount(); ++i)
            if (lidas->value(i, 0).toInt() == n.id)
                op = {n.id,
                      n.descricao,
                      lidas->value(i, 2).toDouble(),
                      lidas->value(i, 3).toDouble(),
                      lidas->value(i, 4).toDouble(),
                      lidas->value(i, 5).toDouble()};
        ops.push_back(op);
    }
    // Natures with equal descriptions keep the order in which the options list them.
    std::stable_sort(ops.begin(), ops.end(),
                     [](const Operacao &a, const Operacao &b) { return a.descricao < b.descricao; });
    d.operacoes = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_NATOPE"), QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL_ICMS"),
        QStringLiteral("TOTAL_PRODUTOS"), QStringLiteral("TOTAL_PIS"), QStringLiteral("TOTAL_NFS")});
    // The values must follow the order of the field names declared just above.
    for (const Operacao &op : ops)
        d.operacoes->addRow({op.id, op.descricao, op.icms, op.produtos, op.pis, op.nfs});
    return d;
}

// Builds the tables of both layouts at once; ConfiguraRelCompras later shows one and hides the
// other. The second string of each table is the stem of the object names used afterwards, such as
// MDCompras or MMComprasTOTALNF, so changing it breaks those lookups.
void MontaRelCompras(rep::Report &r)
{
    const QString p = QStringLiteral("#,##0.00");
    const QString q = QStringLiteral("#,##0.000");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // The columns before Total take 548, so the footer sums at 548 and 638 stand exactly under
    // their columns; the table ends at 718.
    rep::Band &notas = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSCompras"),
            QStringLiteral("Compras"),
            QString(),
            {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 60, true},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 34},
             {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 30},
             {QStringLiteral("Emissão"), QStringLiteral("DT_EMISSAO"), 64, false, data},
             {QStringLiteral("Entrada"), QStringLiteral("DT_ENTRADA"), 64, false, data},
             {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 40},
             {QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"), 256},
             {QStringLiteral("Total"), QStringLiteral("TOTALNF"), 90, true, p},
             {QStringLiteral("ICMS"), QStringLiteral("TOT_ICMS"), 80, true, p}}});
    // The footer refers to this sum by its name in brackets, so the two must be changed together.
    r.addAggregate(QStringLiteral("TotCompras"), rep::AggregateFunction::Sum,
                   QStringLiteral("frxDBDSCompras.TOTALNF"), QStringLiteral("MDCompras"));
    r.addAggregate(QStringLiteral("TotComprasIcms"), rep::AggregateFunction::Sum,
                   QStringLiteral("frxDBDSCompras.TOT_ICMS"), QStringLiteral("MDCompras"));
    AdicionaLinhaRodape(notas, QStringLiteral("MMTotCompras"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotCompras]"), 548, 90, kMascaraPreco},
                         {QStringLiteral("[TotComprasIcms]"), 638, 80, kMascaraPreco}});
    // Here the columns before the cost add up to 618, where the footer places its sum, and the
    // table again ends at 718.
    rep::Band &itens = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSComprasItem"),
            QStringLiteral("ComprasItem"),
            QString(),
            {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 60, true},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 32},
             {QStringLiteral("Mod."), QStringLiteral("NF_MODELO"), 30},
             {QStringLiteral("Emissão"), QStringLiteral("DT_EMISSAO"), 64, false, data},
             {QStringLiteral("Entrada"), QStringLiteral("DT_ENTRADA"), 64, false, data},
             {QStringLiteral("Cód."), QStringLiteral("ID_ESTOQUE"), 45, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESC_GRADE"), 253},
             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 70, true, q},
             {QStringLiteral("Custo Compra"), QStringLiteral("CUSTO_COMPRA"), 100, true, p}}});
    r.addAggregate(QStringLiteral("TotComprasItem"), rep::AggregateFunction::Sum,
                   QStringLiteral("frxDBDSComprasItem.CUSTO_COMPRA"), QStringLiteral("MDComprasItem"));
    AdicionaLinhaRodape(itens, QStringLiteral("MMTotComprasItem"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotComprasItem]"), 618, 100, kMascaraPreco}});
    // The columns are numbered from 0, so Total NFs is MMColOperacoes2 and Total ICMS
    // MMColOperacoes3, the ones the item layout hides.
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSOperacoesImprime"),
            QStringLiteral("Operacoes"),
            QStringLiteral("Operações Listadas"),
            {{QStringLiteral("Natureza Operação"), QStringLiteral("DESCRICAO"), 388},
             {QStringLiteral("Total Prod./Serv."), QStringLiteral("TOTAL_PRODUTOS"), 110, true, p},
             {QStringLiteral("Total NFs"), QStringLiteral("TOTAL_NFS"), 110, true, p},
             {QStringLiteral("Total ICMS"), QStringLiteral("TOTAL_ICMS"), 110, true, p}}});
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDCFOP"),
                                QStringLiteral("CFOP"),
                                QStringLiteral("Total por CFOP dos Itens"),
                                {{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 80},
                                 {QStringLiteral("Total"), QStringLiteral("TOTALNF"), 110, true, p}}});
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Compras");
    // These start as the invoice layout and are overwritten when the report is configured.
    r.setVariable(QStringLiteral("bItemPorItem"), false);
    r.setVariable(QStringLiteral("bCredICMS"), true);
}

// Expects the layout of MontaRelCompras and data from CarregaRelCompras loaded with the same
// options; otherwise the table shown may be the one without rows.
void ConfiguraRelCompras(rep::Report &r, const TOpcoesRelCompras &o, const TDadosRelCompras &d,
                         const QString &mascaraQuant, const QString &mascaraPreco)
{
    // These lists give the layout that was not loaded an empty table with the right fields, so the
    // expressions in its bands still have a dataset to refer to. They must name every field the
    // corresponding table uses.
    const QStringList camposNotas{
        QStringLiteral("NF_NUMERO"),  QStringLiteral("NF_SERIE"),   QStringLiteral("NF_MODELO"),
        QStringLiteral("DT_EMISSAO"), QStringLiteral("DT_ENTRADA"), QStringLiteral("CFOP"),
        QStringLiteral("FORNECEDOR"), QStringLiteral("TOTALNF"),    QStringLiteral("TOT_ICMS")};
    const QStringList camposItens{
        QStringLiteral("NF_NUMERO"),  QStringLiteral("NF_SERIE"),   QStringLiteral("NF_MODELO"),
        QStringLiteral("DT_EMISSAO"), QStringLiteral("DT_ENTRADA"), QStringLiteral("ID_ESTOQUE"),
        QStringLiteral("DESC_GRADE"), QStringLiteral("QTD_ITEM"),   QStringLiteral("CUSTO_COMPRA")};
    r.setDataSet(QStringLiteral("frxDBDSCompras"),
                 d.notas ? d.notas : std::make_shared<rep::TableReportData>(camposNotas));
    r.setDataSet(QStringLiteral("frxDBDSComprasItem"),
                 d.itens ? d.itens : std::make_shared<rep::TableReportData>(camposItens));
    r.setDataSet(QStringLiteral("frxDBDSOperacoesImprime"), d.operacoes);
    r.setDataSet(QStringLiteral("frxDBDCFOP"), d.cfops);
    r.setVariable(QStringLiteral("bItemPorItem"), o.itemPorItem);
    r.setVariable(QStringLiteral("bCredICMS"), !o.itemPorItem);
    // The two calls take opposite values, so exactly one of the main tables is visible.
    ExibeTabelaRelatorio(r, QStringLiteral("Compras"), !o.itemPorItem);
    ExibeTabelaRelatorio(r, QStringLiteral("ComprasItem"), o.itemPorItem);
    // the item layout has no invoice totals: "Total NFs" and "Total ICMS" go
    for (const char *nome :
         {"MMColOperacoes2", "MMColOperacoes3", "MMOperacoesTOTAL_NFS", "MMOperacoesTOTAL_ICMS"})
        if (rep::TextObject *t = r.findText(QLatin1String(nome)))
            t->visible = !o.itemPorItem;
    if (rep::TextObject *t = r.findText(QStringLiteral("MMComprasItemQTD_ITEM")))
        t->displayFormat = mascaraQuant;
    // Replaces the default format of every money column by the caller's mask; the sums in the
    // footers use the report's mask variable instead.
    for (const char *nome :
         {"MMComprasTOTALNF", "MMComprasTOT_ICMS", "MMComprasItemCUSTO_COMPRA", "MMOperacoesTOTAL_PRODUTOS",
          "MMOperacoesTOTAL_NFS", "MMOperacoesTOTAL_ICMS", "MMCFOPTOTALNF"})
        if (rep::TextObject *t = r.findText(QLatin1String(nome)))
            t->displayFormat = mascaraPreco;
}

// The batch matters only when the options restrict the summary to the listed products; otherwise
// it is ignored and may be empty.
QString SqlResumoCompras(const TOpcoesResumoCompras &o, const QList<int> &lote)
{
    // The result keeps the name TOT_COMPRA with or without the extra costs, so the layout needs no
    // distinction.
    QString custo = QStringLiteral("SUM(TOT_COMPRA)");
    if (o.valoresAdicionais)
        custo += QStringLiteral(
            " + sum(tot_frete) + sum(tot_seguro) + sum(tot_despesa) + sum(tot_ipi) + sum(tot_st) + "
            "sum(tot_fcpst) - sum(tot_icm_deso)");
    // Operation 1 divides by the factor and any other multiplies, as in the item list, and the
    // converted sum is returned with four decimals.
    const QString qtd = o.unidadeConversao
                            ? QStringLiteral("cast(sum(case when UN_OPERACAO = 1 then QTD_ITEM / "
                                             "UN_CONVERSOR else QTD_ITEM * UN_CONVERSOR end) as numeric(18, "
                                             "4))")
                            : QStringLiteral("SUM(QTD_ITEM)");
    // The chosen unit column is used in both the select list and the grouping. A product bought in
    // two purchase units therefore gives two lines, since their quantities cannot be added.
    const QString unidade = o.unidadeConversao ? QStringLiteral("UNIDADE") : QStringLiteral("UN_COMPRA");
    QList<int> ids;
    for (const TNaturezaVenda &n : o.naturezas)
        ids << n.id;
    // The condition that is always true gives the fragments that follow, which begin with "and",
    // something to attach to.
    QString sql = QStringLiteral(
                      "select ID_IDENTIFICADOR, DESCRICAO, %1 as QTD_ITEM, %2 as UNIDADE, %3 as TOT_COMPRA, "
                      "SUM(TOT_DESCO) as TOT_DESCO, SUM(TOT_ACRES) as TOT_ACRES from sp_Compras_produto(:DI, "
                      ":DF) where 1 = 1 ")
                      .arg(qtd, unidade, custo) +
                  CondicaoNaturezas(QStringLiteral("id_natope"), ids);
    if (o.produtosGrid)
        sql += QStringLiteral(" and id_identificador in (%1)").arg(ListaInteiros(lote));
    return sql + QStringLiteral(" group by ID_IDENTIFICADOR, DESCRICAO, %1").arg(unidade);
}

// Runs one statement for everything, or one per batch of listed ids, and merges the rows into a
// single table. The batch counter stays at 0 when the summary is not restricted to listed
// products.
TResumoCompras CarregaResumoCompras(platform::db::Connection &conexao, const TOpcoesResumoCompras &o)
{
    TResumoCompras resumo;
    resumo.linhas = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("QTD_ITEM"), QStringLiteral("UNIDADE"), QStringLiteral("TOT_COMPRA"),
                    QStringLiteral("TOT_DESCO"), QStringLiteral("TOT_ACRES")});
    // Rows are collected here first because the final order can only be made once all batches have
    // been read.
    std::vector<QVariantList> linhas;
    const auto roda = [&](const QList<int> &lote) {
        const auto lidas = le(conexao, SqlResumoCompras(o, lote), TPeriodo{o.inicial, o.final});
        for (int i = 0; i < lidas->rowCount(); ++i) {
            QVariantList l;
            // The seven columns are copied by position, so the select list of SqlResumoCompras and
            // the field names above must keep the same order.
            for (int c = 0; c < 7; ++c)
                l << lidas->value(i, c);
            linhas.push_back(l);
        }
    };
    if (o.produtosGrid) {
        // The options are constant, so a copy is sorted.
        QList<int> ids = o.ids;
        std::sort(ids.begin(), ids.end());
        for (const QList<int> &lote : LotesIdentificadores(ids)) {
            ++resumo.lotes;
            roda(lote);
        }
    } else {
        roda({});
    }
    // Index 1 is the description. Lines of one description, such as a product in two units, keep
    // the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[1].toString() < b[1].toString();
    });
    for (const QVariantList &l : linhas)
        resumo.linhas->addRow(l);
    return resumo;
}

// The operations list added here is filled by PublicaOperacoesListadas in the configuration step,
// so the two calls belong together.
void MontaRelResumoCompras(rep::Report &r)
{
    const QString p = QStringLiteral("#,##0.00");
    const QString ds = QStringLiteral("frxDBDSResumoCompras");
    AdicionaLinhaFiltro(r);
    // The first two columns take 428 and the quantity 100, which gives the 428 and 528 at which
    // the footer places its sums.
    rep::Band &rodape = AdicionaTabelaRelatorio(
        r, {ds,
            QStringLiteral("ResumoCompras"),
            QString(),
            {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 70, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 358},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 100, true, p},
             {QStringLiteral("Custo Compra"), QStringLiteral("TOT_COMPRA"), 120, true, p},
             {QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 70}}});
    // Surcharges and discounts have no column of their own and appear only as sums in the footer.
    // Each sum's name is TotResumo plus the field, and the footer lines below refer to it in that
    // form.
    for (const char *campo : {"QTD_ITEM", "TOT_COMPRA", "TOT_ACRES", "TOT_DESCO"})
        r.addAggregate(QStringLiteral("TotResumo%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       ds + QStringLiteral(".") + QLatin1String(campo), QStringLiteral("MDResumoCompras"));
    AdicionaLinhaRodape(rodape, QStringLiteral("MMTotResumoCompras"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotResumoQTD_ITEM]"), 428, 100, kMascaraPreco},
                         {QStringLiteral("[TotResumoTOT_COMPRA]"), 528, 120, kMascaraPreco}});
    // The number after the label is the footer line, counting from 0, so these totals stand below
    // one another under the cost column.
    AdicionaLinhaRodape(rodape, QStringLiteral("MMTotAcrescimos"), QStringLiteral("Total Acréscimos:"), 1,
                        {{QStringLiteral("[TotResumoTOT_ACRES]"), 528, 120, kMascaraPreco}});
    AdicionaLinhaRodape(rodape, QStringLiteral("MMTotDescontos"), QStringLiteral("Total Descontos:"), 2,
                        {{QStringLiteral("[TotResumoTOT_DESCO]"), 528, 120, kMascaraPreco}});
    AdicionaLinhaRodape(rodape, QStringLiteral("MMTotCusto"), QStringLiteral("Total Custo:"), 3,
                        {{QStringLiteral("[TotResumoTOT_COMPRA]"), 528, 120, kMascaraPreco}});
    AdicionaOperacoesListadas(r);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo das Compras");
    r.setVariable(QStringLiteral("bProdutosGrid"), false);
}

// Needs the layout of MontaRelResumoCompras, since the objects looked up at the end are used
// without a null check.
void ConfiguraRelResumoCompras(rep::Report &r, const TOpcoesResumoCompras &o, const TResumoCompras &resumo,
                               const QString &filtro, const QString &mascaraPreco)
{
    r.setDataSet(QStringLiteral("frxDBDSResumoCompras"), resumo.linhas);
    PublicaOperacoesListadas(r, o.naturezas);
    r.setVariable(QStringLiteral("bProdutosGrid"), o.produtosGrid);
    // The filter text describes the listed products, so it is emptied when the summary covers all
    // of them, even if the caller passed one.
    r.setVariable(QStringLiteral("Filtro"), o.produtosGrid ? filtro : QString());
    // The quantity takes the price mask too, in line with its sum in the footer.
    for (const char *nome : {"MMResumoComprasQTD_ITEM", "MMResumoComprasTOT_COMPRA"})
        r.findText(QLatin1String(nome))->displayFormat = mascaraPreco;
}

} // namespace tavil::backoffice
