/*
 * Builds the fiscal coupon sales report in one of four layouts chosen by the options. SqlVendasECF
 * gives the detail rows and SqlResumoVendasECF the totals by payment form or ICMS rate;
 * CarregaVendasECF runs them into a pair of tables. MontaRelVendasECF adds the tables of all the
 * layouts to the report, and ConfiguraRelVendasECF then shows those the chosen layout needs and
 * gives the others an empty data set. Monta therefore has to run before Configura, and both must
 * use the same table and data set names.
 */
#include "backoffice/reports/sales/ecf_report.h"

#include <QRegularExpression>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// The first three data sets take the detail rows and the last two the summary; which ones are
// filled depends on the layout.
const QString kItens = QStringLiteral("frxDBDSVendasECF");
const QString kCupons = QStringLiteral("frxDBDSVendasECFCupons");
const QString kAliquotas = QStringLiteral("frxDBDSVendasECFAliquotas");
const QString kFormas = QStringLiteral("frxDBDSFormasPgto");
const QString kTributacao = QStringLiteral("frxDBDTributacao");
// amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
const QString kPreco = QStringLiteral("MascaraPreco");

// Text without a digit, including an empty one, means every register.
bool filtraCaixa(const TOpcoesVendasECF &o)
{
    return o.caixa.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

// The column is a parameter because the register comes from tif in the coupon statements and from
// vcc in the item one. The :CAIXA parameter is in the statement only when the filter is on.
QString condicaoCaixa(const TOpcoesVendasECF &o, const QString &coluna)
{
    return filtraCaixa(o) ? QStringLiteral(" and %1 = cast(:CAIXA as varchar(60))").arg(coluna) : QString();
}

// The coupons of the payment and taxation layouts: not cancelled, dated in the period, with their register
// and their customer's names.
QString cuponsDoPeriodo(const TOpcoesVendasECF &o, const QString &juncao)
{
    // The extra joins go between the fixed ones and the where clause, so they can refer to tcu.
    // Register and names are left joined, so a coupon lacking them still counts, except that a
    // register filter drops coupons without a register.
    return QStringLiteral(" from tb_cupom tcu left join tb_ifs tif on tif.id_ifs = tcu.id_ifs "
                          "left join tb_cupom_nome tcn on tcn.id_cupom = tcu.id_cupom "
                          "left join tb_cliente tc on tc.id_cliente = tcu.id_cliente ") +
           juncao + QStringLiteral(" where tcu.ind_cancel = 'N' and tcu.dt_cupom between :DI and :DF") +
           condicaoCaixa(o, QStringLiteral("tif.caixa"));
}

// The name recorded for the coupon wins over the registered customer's. The expression reads both
// columns, so a grouped statement has to list tcn.nome and tc.nome in its group by.
const char *kCliente = "case when coalesce(tcn.nome, '') <> '' then tcn.nome else tc.nome end as cliente";

// A payment less its reversal; the coupon's change comes off its first payment only (taken off every
// payment it would lower a coupon paid in two forms twice).
const char *kValorPagto =
    "coalesce(tcf.vlr_pagto, 0) - coalesce(tcf.vlr_estorno, 0) - iif(tcf.id_numpag = (select "
    "min(f2.id_numpag) "
    "from tb_cupom_fmapagto f2 where f2.id_cupom = tcu.id_cupom), coalesce(tcu.vlr_troco, 0), 0)";
// The inner join leaves out coupons without a payment row, while the left join keeps a payment
// whose form is not found, with a null description. The aliases tcf and tcu are the ones
// kValorPagto reads.
const char *kJuncaoPagto = "inner join tb_cupom_fmapagto tcf on tcf.id_cupom = tcu.id_cupom "
                           "left join tb_forma_pagto_sis tfps on tfps.id_fmapgto = tcf.id_fmapgto";
// Gives one row per item not cancelled, so amounts must be summed from the items; a coupon-level
// amount would be repeated for each of them.
const char *kJuncaoItens =
    "inner join v_cupom_item vci on vci.id_cupom = tcu.id_cupom and vci.item_cancel = 'N'";

} // namespace

// The argument is the SQL alias of the item view. A total of 100 with discount 10, of which 4 was
// cancelled, and surcharge 2 gives 100 - (10 - 4) + 2 = 96. The result has no outer parentheses,
// so wrap it before multiplying or negating it.
QString ValorLiquidoItemCupom(const QString &a)
{
    return QStringLiteral("%1.vlr_total - (coalesce(%1.vlr_desc, 0) - coalesce(%1.canc_desc, 0)) + "
                          "coalesce(%1.acrescimo, 0)")
        .arg(a);
}

// The payment and taxation layouts return from the switch with one row per coupon and form or
// rate; the two item layouts break out of it and share the statement at the end.
QString SqlVendasECF(const TOpcoesVendasECF &o)
{
    switch (o.layout) {
    case TLayoutVendasECF::FormasPagto:
        // Grouping by id_cupom keeps coupons with the same COO apart, and two payments of a coupon
        // in the same form become one row. A coupon paid 50 in cash first and 30 by card, with
        // change 5, gives 45 and 30, which add up to the 75 kept.
        return QStringLiteral(
                   "select tcu.coo, tcu.dt_cupom, tif.caixa, tfps.descricao, sum(%1) as vlr_total, %2")
                   .arg(QLatin1String(kValorPagto), QLatin1String(kCliente)) +
               cuponsDoPeriodo(o, QLatin1String(kJuncaoPagto)) +
               QStringLiteral(
                   " group by tcu.id_cupom, tcu.coo, tcu.dt_cupom, tif.caixa, tfps.descricao, tcn.nome, "
                   "tc.nome order by tcu.dt_cupom, tcu.coo, tfps.descricao");
    case TLayoutVendasECF::Tributacao:
        // Items of 10 and 20 at rate 18 and one of 5 at rate 7 make two rows for the coupon, 30
        // and 5.
        return QStringLiteral(
                   "select tcu.coo, tcu.dt_cupom, tif.caixa, vci.ali_icm, sum(%1) as vlr_total, %2")
                   .arg(ValorLiquidoItemCupom(QStringLiteral("vci")), QLatin1String(kCliente)) +
               cuponsDoPeriodo(o, QLatin1String(kJuncaoItens)) +
               QStringLiteral(
                   " group by tcu.id_cupom, tcu.coo, tcu.dt_cupom, tif.caixa, vci.ali_icm, tcn.nome, "
                   "tc.nome order by tcu.dt_cupom, tcu.coo, vci.ali_icm");
    case TLayoutVendasECF::Itens:
    case TLayoutVendasECF::Cancelados:
        break;
    }
    // The items layout wants both the item and its coupon not cancelled. The cancelled layout
    // tests the item alone, so cancelled items are listed whatever the state of their coupon.
    const bool cancelados = o.layout == TLayoutVendasECF::Cancelados;
    // The date condition on vcc also drops items with no matching coupon row, despite the left
    // join. CUSTO_COMPRA is the line's cost, so 3 units at 4.50 give 13.50, while VLR_UNIT stays a
    // price per unit.
    return QStringLiteral(
               "select vci.id_cupom, vcc.coo, vci.id_itemcup, vcc.caixa, vcc.dt_cupom, vcc.nome_cupom, "
               "vci.id_identif || ' - ' || vci.descricao as descricao, vci.qtd_item, vci.vlr_unit, "
               "vci.prc_custo, "
               "%1 as vlr_total, vci.qtd_item * vci.prc_custo as custo_compra "
               "from v_cupom_item vci left join v_cupom_cpf vcc on vcc.id_cupom = vci.id_cupom "
               "where vcc.dt_cupom between :DI and :DF and vci.item_cancel = '%2'")
               .arg(ValorLiquidoItemCupom(QStringLiteral("vci")),
                    cancelados ? QStringLiteral("S") : QStringLiteral("N")) +
           (cancelados ? QString() : QStringLiteral(" and vcc.ind_cancel = 'N'")) +
           condicaoCaixa(o, QStringLiteral("vcc.caixa")) +
           QStringLiteral(" order by vcc.dt_cupom, vci.id_cupom, vci.descricao");
}

// Uses the same amounts, joins and conditions as the detail statement and only groups more
// coarsely, so the totals agree with the detail rows. A change to one has to be made in the other.
QString SqlResumoVendasECF(const TOpcoesVendasECF &o)
{
    if (o.layout == TLayoutVendasECF::FormasPagto)
        return QStringLiteral("select tfps.descricao, sum(%1) as vlr_total").arg(QLatin1String(kValorPagto)) +
               cuponsDoPeriodo(o, QLatin1String(kJuncaoPagto)) +
               QStringLiteral(" group by tfps.descricao order by tfps.descricao");
    if (o.layout == TLayoutVendasECF::Tributacao)
        return QStringLiteral("select vci.ali_icm, sum(%1) as vlr_total")
                   .arg(ValorLiquidoItemCupom(QStringLiteral("vci"))) +
               cuponsDoPeriodo(o, QLatin1String(kJuncaoItens)) +
               QStringLiteral(" group by vci.ali_icm order by vci.ali_icm");
    // The empty text tells CarregaVendasECF that there is no summary to run.
    return QString();
}

TDadosVendasECF CarregaVendasECF(platform::db::Connection &conexao, const TOpcoesVendasECF &o)
{
    // Both statements get the same values, so detail and summary cover the same period and
    // register. The register is trimmed because it is compared as text.
    const auto abre = [&](const QString &sql) {
        Query q(conexao, sql);
        AtribuiValores(q, sql,
                       {{QStringLiteral("DI"), o.inicial},
                        {QStringLiteral("DF"), o.final},
                        {QStringLiteral("CAIXA"), o.caixa.trimmed()}});
        return LeDadosConsulta(q);
    };
    TDadosVendasECF d;
    d.vendas = abre(SqlVendasECF(o));
    const QString resumo = SqlResumoVendasECF(o);
    // The item layouts get a table with the summary's fields and no rows, so resumo is set in
    // every layout.
    d.resumo = resumo.isEmpty()
                   ? std::make_shared<rep::TableReportData>(QStringList{
                         QStringLiteral("DESCRICAO"), QStringLiteral("ALI_ICM"), QStringLiteral("VLR_TOTAL")})
                   : abre(resumo);
    return d;
}

void MontaRelVendasECF(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    // These three columns open the detail tables and take 50 + 40 + 62 = 152 units, which the
    // footer offsets further down count in.
    const ColunaSecao cupom{QStringLiteral("Cupom"), QStringLiteral("COO"), 50, true};
    const ColunaSecao caixa{QStringLiteral("Caixa"), QStringLiteral("CAIXA"), 40};
    const ColunaSecao data{QStringLiteral("Data"), QStringLiteral("DT_CUPOM"), 62, false,
                           QStringLiteral("dd/mm/yyyy")};
    // Adds one sum per field and prints them on a footer line. The name must be the one given to
    // the table, as it forms the band the sums run over: "Itens" with VLR_TOTAL makes
    // TotItensVLR_TOTAL over MDItens. The number paired with each field is its left position.
    const auto totais = [&](rep::Band &rodape, const QString &ds, const QString &nome,
                            const std::vector<std::pair<QString, double>> &campos) {
        std::vector<ValorRodape> valores;
        for (const auto &[campo, x] : campos) {
            const QString total = QStringLiteral("Tot%1%2").arg(nome, campo);
            r.addAggregate(total, rep::AggregateFunction::Sum, QStringLiteral("%1.%2").arg(ds, campo),
                           QStringLiteral("MD") + nome);
            // The widths repeat those of the columns above, 60 for the unit price and 70 for the
            // other amounts, so the totals line up.
            valores.push_back({QStringLiteral("[%1]").arg(total), x,
                               campo == QLatin1String("VLR_UNIT") ? 60.0 : 70.0, kPreco});
        }
        AdicionaLinhaRodape(rodape, QStringLiteral("MMTot") + nome, QStringLiteral("Totais:"), 0, valores);
    };
    rep::Band &itens = AdicionaTabelaRelatorio(
        r, {kItens,
            QStringLiteral("Itens"),
            QString(),
            {cupom,
             caixa,
             {QStringLiteral("Data"), QStringLiteral("DT_CUPOM"), 62, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Cód. - Descrição do Item"), QStringLiteral("DESCRICAO"), 178},
             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 50, true, QStringLiteral("MascaraQuant")},
             {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 60, true, kPreco},
             {QStringLiteral("Vendido Por"), QStringLiteral("VLR_TOTAL"), 70, true, kPreco},
             {QStringLiteral("Custo Compra"), QStringLiteral("CUSTO_COMPRA"), 70, true, kPreco}}});
    // Each offset is the sum of the widths to its left: 50 + 40 + 62 + 178 + 50 = 380, then 440
    // and 510. Changing a column's width means changing these too.
    totais(itens, kItens, QStringLiteral("Itens"),
           {{QStringLiteral("VLR_UNIT"), 380},
            {QStringLiteral("VLR_TOTAL"), 440},
            {QStringLiteral("CUSTO_COMPRA"), 510}});
    rep::Band &cupons =
        AdicionaTabelaRelatorio(r, {kCupons,
                                    QStringLiteral("Cupons"),
                                    QString(),
                                    {cupom,
                                     caixa,
                                     data,
                                     {QStringLiteral("Forma de Pagamento"), QStringLiteral("DESCRICAO"), 150},
                                     {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 70, true, kPreco},
                                     {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 208}}});
    // The value column starts after 152 + 150 = 302. The item, coupon and rate tables each come to
    // 580 units in width.
    totais(cupons, kCupons, QStringLiteral("Cupons"), {{QStringLiteral("VLR_TOTAL"), 302}});
    rep::Band &formas = AdicionaTabelaRelatorio(
        r, {kFormas,
            QStringLiteral("Formas"),
            QStringLiteral("Formas de Pagameto"),
            {{QStringLiteral("Forma"), QStringLiteral("DESCRICAO"), 200},
             {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 70, true, kPreco}}});
    totais(formas, kFormas, QStringLiteral("Formas"), {{QStringLiteral("VLR_TOTAL"), 200}});
    rep::Band &aliquotas = AdicionaTabelaRelatorio(
        r, {kAliquotas,
            QStringLiteral("Aliquotas"),
            QString(),
            {cupom,
             caixa,
             data,
             {QStringLiteral("Alíquota ICMS"), QStringLiteral("ALI_ICM"), 80, true, QStringLiteral("0.00")},
             {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 70, true, kPreco},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 278}}});
    // The value column starts after 152 + 80 = 232.
    totais(aliquotas, kAliquotas, QStringLiteral("Aliquotas"), {{QStringLiteral("VLR_TOTAL"), 232}});
    rep::Band &tributacao = AdicionaTabelaRelatorio(
        r, {kTributacao,
            QStringLiteral("Tributacao"),
            QStringLiteral("Tributação - Alíquota ICMS"),
            {{QStringLiteral("Alíquota"), QStringLiteral("ALI_ICM"), 80, true, QStringLiteral("0.00")},
             {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 70, true, kPreco}}});
    totais(tributacao, kTributacao, QStringLiteral("Tributacao"), {{QStringLiteral("VLR_TOTAL"), 80}});
    // Starting values, so the variables exist before ConfiguraRelVendasECF sets them for the
    // chosen layout.
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bFormaPagto"), false);
    r.setVariable(QStringLiteral("bTributacao"), false);
    r.setVariable(QStringLiteral("bCancelados"), false);
}

void ConfiguraRelVendasECF(rep::Report &r, const TOpcoesVendasECF &o, const TDadosVendasECF &d)
{
    const bool formas = o.layout == TLayoutVendasECF::FormasPagto;
    const bool tributacao = o.layout == TLayoutVendasECF::Tributacao;
    const bool cancelados = o.layout == TLayoutVendasECF::Cancelados;
    // Covers the cancelled layout too, which prints in the same table with other rows.
    const bool itens = !formas && !tributacao;
    // the hidden layouts read no row (every field any of them prints)
    const auto vazio = [&](const std::shared_ptr<rep::TableReportData> &t, bool usado) {
        // A single field list serves all five tables, so a column added to any of them needs its
        // field here as well.
        return usado
                   ? t
                   : std::make_shared<rep::TableReportData>(QStringList{
                         QStringLiteral("COO"), QStringLiteral("CAIXA"), QStringLiteral("DT_CUPOM"),
                         QStringLiteral("DESCRICAO"), QStringLiteral("QTD_ITEM"), QStringLiteral("VLR_UNIT"),
                         QStringLiteral("VLR_TOTAL"), QStringLiteral("CUSTO_COMPRA"),
                         QStringLiteral("CLIENTE"), QStringLiteral("ALI_ICM")});
    };
    // The detail rows go to one table only, because their fields change with the layout: the
    // payment rows, for instance, have no QTD_ITEM for the items table to print.
    r.setDataSet(kItens, vazio(d.vendas, itens));
    r.setDataSet(kCupons, vazio(d.vendas, formas));
    r.setDataSet(kAliquotas, vazio(d.vendas, tributacao));
    r.setDataSet(kFormas, vazio(d.resumo, formas));
    r.setDataSet(kTributacao, vazio(d.resumo, tributacao));
    // Shown and hidden by the names given in MontaRelVendasECF. The payment and taxation layouts
    // show two tables each, detail and summary, and the item layouts one.
    ExibeTabelaRelatorio(r, QStringLiteral("Itens"), itens);
    ExibeTabelaRelatorio(r, QStringLiteral("Cupons"), formas);
    ExibeTabelaRelatorio(r, QStringLiteral("Formas"), formas);
    ExibeTabelaRelatorio(r, QStringLiteral("Aliquotas"), tributacao);
    ExibeTabelaRelatorio(r, QStringLiteral("Tributacao"), tributacao);
    r.setVariable(QStringLiteral("bFormaPagto"), formas);
    r.setVariable(QStringLiteral("bTributacao"), tributacao);
    r.setVariable(QStringLiteral("bCancelados"), cancelados);
    // The plain items layout leaves the filter text empty.
    r.setVariable(QStringLiteral("Filtro"), formas       ? QStringLiteral("Por forma de pagamento")
                                            : tributacao ? QStringLiteral("Por tributação")
                                            : cancelados ? QStringLiteral("Cancelados")
                                                         : QString());
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas no ECF");
}

} // namespace tavil::backoffice
