/*
 * Lists the sales of a period and a set of natures twice: item by item, then as one total per
 * customer. Both queries are put together from the same joins and the same filter, so the two
 * sections cover the same sales. The loader runs them with one date range and returns two tables;
 * the builder lays out one section per table, and the configuring step attaches the tables by data
 * set name and writes the title. The title text is looked up by name and dereferenced at once, so
 * it has to be in the report by then.
 */
#include "backoffice/reports/sales/cfop_customer_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The sections are bound to these names and the tables are published under them, so builder and
// configuring step must keep using the same constants.
const QString kItens = QStringLiteral("frxDBDItens");
const QString kClientes = QStringLiteral("frxDBDClientes");

// the sales of the period and natures, none of whose payments is of the form "Condicional"
QString Condicoes(const TOpcoesVendasCFOPCliente &o)
{
    // Without the coalesce a null status would make the "not in" test null and drop the sale. One
    // "Condicional" payment is enough to leave out the whole sale, even if the rest was paid in
    // another form. Both end dates are included.
    return QStringLiteral(" where coalesce(tn.status, '') not in ('C', 'X')") +
           CondicaoNaturezas(QStringLiteral("tn.id_natope"), o.naturezas) +
           QStringLiteral(" and not exists (select 1 from tb_nfvenda_fmapagto_nfce pag inner join "
                          "tb_forma_pagto_nfce fma on fma.id_fmanfce = pag.id_fmanfce where pag.id_nfvenda = "
                          "tn.id_nfvenda and fma.descricao = 'Condicional')"
                          " and tn.dt_emissao between :DI and :DF");
}

// Gives one row per item, so a sale without items appears in neither section. The aliases tn, tc
// and tni are used by both select lists and by Condicoes.
const char *kJuncoes = " from tb_nfvenda tn inner join tb_cliente tc on tc.id_cliente = tn.id_cliente "
                       "inner join tb_nfv_item tni on tni.id_nfvenda = tn.id_nfvenda";

} // namespace

QString SqlVendasCFOPCliente(const TOpcoesVendasCFOPCliente &o, bool porCliente)
{
    // Each item counts as total less discount plus freight, insurance and expenses: 100 - 10 + 5 +
    // 0 + 2 gives 97. The coalesce on each part keeps one null from turning the whole item into
    // null.
    if (porCliente)
        return QStringLiteral(
                   "select tc.nome as CLIENTE, sum(coalesce(tni.vlr_total, 0) - coalesce(tni.vlr_desc, "
                   "0) + coalesce(tni.vlr_frete, 0) + coalesce(tni.vlr_seguro, 0) + "
                   "coalesce(tni.vlr_despesa, 0)) as TOTAL_VENDAS") +
               QLatin1String(kJuncoes) + Condicoes(o) + QStringLiteral(" group by tc.nome order by tc.nome");
    // TOTAL_NF belongs to the invoice and repeats on its lines: three items of a 300 invoice show
    // 300 three times, so adding up this column would give 900. Ordering by id_nfvenda after the
    // number keeps apart two sales that share a number.
    return QStringLiteral(
               "select tn.nf_numero, tn.nf_serie as SERIE, tn.nf_modelo as MOD, tn.dt_emissao as "
               "DATA, tc.nome as CLIENTE, tni.cfop as CFOP, te.descricao as PRODUTO, tni.qtd_item as "
               "QTD, tni.vlr_unit as VLR_UNIT, tnt.tot_nf as TOTAL_NF") +
           QLatin1String(kJuncoes) +
           QStringLiteral(
               " inner join tb_est_identificador tei on tei.id_identificador = tni.id_identificador "
               "inner join tb_estoque te on te.id_estoque = tei.id_estoque "
               "inner join v_nfv tnt on tnt.id_nfvenda = tn.id_nfvenda") +
           Condicoes(o) + QStringLiteral(" order by tn.nf_numero, tn.id_nfvenda, tni.id_nfvitem");
}

TDadosVendasCFOPCliente CarregaVendasCFOPCliente(platform::db::Connection &conexao,
                                                 const TOpcoesVendasCFOPCliente &o)
{
    TDadosVendasCFOPCliente d;
    // The false pass fills the item table and the true pass the customer table; both SQL texts
    // carry :DI and :DF, so one binding serves them.
    for (bool porCliente : {false, true}) {
        const QString sql = SqlVendasCFOPCliente(o, porCliente);
        platform::db::Query q(conexao, sql);
        AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
        (porCliente ? d.clientes : d.itens) = LeDadosConsulta(q);
    }
    return d;
}

void MontaRelVendasCFOPCliente(rep::Report &r)
{
    const QString preco = QStringLiteral("#,##0.00");
    // The widths add up to 718, the same as the customer table below (618 + 100), so a column made
    // wider needs another made narrower.
    AdicionaTabelaRelatorio(
        r, {kItens,
            QStringLiteral("Itens"),
            QString(),
            {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 62},
             {QStringLiteral("Série"), QStringLiteral("SERIE"), 35},
             {QStringLiteral("Mod."), QStringLiteral("MOD"), 32},
             {QStringLiteral("Data"), QStringLiteral("DATA"), 62, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 130},
             {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 38},
             {QStringLiteral("Produto"), QStringLiteral("PRODUTO"), 139},
             {QStringLiteral("Qtde"), QStringLiteral("QTD"), 70, true, QStringLiteral("#,##0.000")},
             {QStringLiteral("Vlr Unitário"), QStringLiteral("VLR_UNIT"), 75, true, preco},
             {QStringLiteral("Total NF"), QStringLiteral("TOTAL_NF"), 75, true, preco}}});
    // The band name carries the section name "Itens" given above, so renaming the section means
    // changing this lookup too.
    r.findBand(QStringLiteral("HDItens"))->reprintOnNewPage = true;
    rep::Band &rod = AdicionaTabelaRelatorio(
        r, {kClientes,
            QStringLiteral("Clientes"),
            QString(),
            {{QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 618},
             {QStringLiteral("Total NF"), QStringLiteral("TOTAL_VENDAS"), 100, true, preco}}});
    // Sums the rows printed by the customer band; the footer reads the result by the name
    // TotalClientes.
    r.addAggregate(QStringLiteral("TotalClientes"), rep::AggregateFunction::Sum,
                   QStringLiteral("%1.TOTAL_VENDAS").arg(kClientes), QStringLiteral("MDClientes"));
    // Offset 618 and width 100 put the sum right under the "Total NF" column.
    AdicionaLinhaRodape(rod, QStringLiteral("MMTotClientes"), QStringLiteral("Total"), 0,
                        {{QStringLiteral("[TotalClientes]"), 618, 100}});
}

void ConfiguraRelVendasCFOPCliente(rep::Report &r, const TDadosVendasCFOPCliente &d)
{
    r.setDataSet(kItens, d.itens);
    r.setDataSet(kClientes, d.clientes);
    r.findText(QStringLiteral("MMTituloRel"))->text =
        QStringLiteral("Vendas por CFOP e totalizador de clientes");
}

} // namespace tavil::backoffice
