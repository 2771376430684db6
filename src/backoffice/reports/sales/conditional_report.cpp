/*
 * Reports the conditional sales either as one line per sale or as item lines grouped by customer,
 * from a single query whose columns, joins and order follow the options. The builder adds both
 * layouts and gives the variables neutral values; the configuring step then hands the rows to the
 * chosen layout and an empty table to the other, which it hides. The grand total is summed here
 * from the loaded rows and reaches both footers through one variable. The same options must
 * therefore go to the loading and to the configuring step, since the detail flag decides which
 * column is summed.
 */
#include "backoffice/reports/sales/conditional_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// A sale is conditional when one of its payments is of the form "Condicional"; it is listed once, whatever
// the number of such payments.
const char *kPagamentosCondicionais =
    "from tb_nfvenda_fmapagto_nfce pag inner join tb_forma_pagto_nfce fma on "
    "fma.id_fmanfce = pag.id_fmanfce where pag.id_nfvenda = vv.id_nfvenda and "
    "fma.descricao = 'Condicional'";

} // namespace

// The payment clause goes in twice, once to add up the conditional payments and once to test that
// one exists, so the amount and the filter rest on the same payments. It refers to the outer alias
// vv, which the from clause must keep.
QString SqlCondicionais(const TOpcoesCondicionais &o)
{
    // A 'GR' document shows its sale id as the number: id 512 prints as 512 whatever nf_numero
    // holds. The payments are summed in a subselect because a join would multiply the rows:
    // payments of 40 and 60 give one line of 100, not two lines.
    QString sql =
        QStringLiteral(
            "select vv.id_nfvenda, case when vv.nf_modelo = 'GR' then vv.id_nfvenda else "
            "vv.nf_numero end as NF_NUMERO, vv.nf_serie, vv.nf_modelo, vv.dt_emissao, vv.id_cliente, "
            "vv.id_cliente || ' - ' || coalesce(vv.cliente, '') as CLIENTE, vv.status, "
            "(select sum(coalesce(pag.vlr_pagto, 0)) %1) as TOTALNF")
            .arg(QLatin1String(kPagamentosCondicionais));
    // In SQL, joining text with a null gives null, so each missing level is replaced by an empty
    // text: "12 - Camisa - Azul / M" becomes "12 - Camisa - Azul" without nivel2. VLR_ITEM is
    // total less discount plus the three charges: 100 - 10 + 5 gives 95, with 5 shown as
    // ACRESCIMO.
    if (o.detalhado)
        sql += QStringLiteral(
            ", vvi.id_identificador || ' - ' || coalesce(vvi.descricao, '') || case when "
            "vvi.nivel1 is null then '' else ' - ' || vvi.nivel1 end || case when vvi.nivel2 is "
            "null then '' else ' / ' || vvi.nivel2 end as DESCRICAO, vvi.id_identificador, "
            "vvi.qtd_item, vvi.vlr_unit, vvi.vlr_total, coalesce(vvi.vlr_desc, 0) as VLR_DESC, "
            "coalesce(vvi.vlr_frete, 0) + coalesce(vvi.vlr_seguro, 0) + coalesce(vvi.vlr_despesa, 0) "
            "as ACRESCIMO, coalesce(vvi.vlr_total, 0) - coalesce(vvi.vlr_desc, 0) + "
            "coalesce(vvi.vlr_frete, 0) + coalesce(vvi.vlr_seguro, 0) + coalesce(vvi.vlr_despesa, 0) "
            "as VLR_ITEM");
    sql += QStringLiteral(" from v_nfv vv");
    // The inner join leaves a sale without items out of the detailed layout, though the summary
    // still lists it.
    if (o.detalhado)
        sql += QStringLiteral(" inner join v_nfv_item vvi on vvi.id_nfvenda = vv.id_nfvenda");
    sql += QStringLiteral(" where vv.dt_emissao between :DI and :DF and exists (select 1 %1)")
               .arg(QLatin1String(kPagamentosCondicionais));
    // A null status counts as open. Status 'X' appears under neither choice.
    sql += o.canceladas ? QStringLiteral(" and vv.status = 'C'")
                        : QStringLiteral(" and coalesce(vv.status, '') not in ('C', 'X')");
    // The detailed layout breaks its groups on ID_CLIENTE, so the rows of a customer must come
    // together; sorting by date first would split a customer into several groups.
    sql += o.detalhado
               ? QStringLiteral(" order by vv.id_cliente, vv.dt_emissao, vv.id_nfvenda, vvi.id_identificador")
               : QStringLiteral(" order by vv.dt_emissao, vv.id_nfvenda");
    return sql;
}

std::shared_ptr<rep::TableReportData> CarregaCondicionais(platform::db::Connection &conexao,
                                                          const TOpcoesCondicionais &o)
{
    const QString sql = SqlCondicionais(o);
    platform::db::Query q(conexao, sql);
    // Both variants of the query hold the same two parameters, so the binding does not depend on
    // the options.
    AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
    return LeDadosConsulta(q);
}

void MontaRelCondicionais(rep::Report &r)
{
    const QString preco = QStringLiteral("#,##0.00");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // The first five widths (80 + 50 + 40 + 75 + 373) make 618, which is where the footer below
    // places its amount.
    rep::Band &resumo = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSCond"),
            QStringLiteral("Resumo"),
            QString(),
            {{QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 80, true},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 50},
             {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 40},
             {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 75, false, data},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 373},
             {QStringLiteral("Total"), QStringLiteral("TOTALNF"), 100, true, preco}}});
    AdicionaLinhaRodape(resumo, QStringLiteral("MMTotResumo"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalCondicionais]"), 618, 100}});
    // detailed: one group per customer with their items and their total
    const QString itens = QStringLiteral("frxDBDSCondItens");
    // VLR_ITEM is named again at the end as the column to total per customer. The nine columns
    // before it add up to 608, the offset used by the grand total's footer.
    AdicionaGrupoRelatorio(
        r, {itens,
            QStringLiteral("Detalhado"),
            QStringLiteral("ID_CLIENTE"),
            QStringLiteral("Cliente: [%1.CLIENTE]").arg(itens),
            {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 62, false, data},
             {QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 62, true},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 36},
             {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 32},
             {QStringLiteral("Produto/Serviço"), QStringLiteral("DESCRICAO"), 206},
             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 50, true, QStringLiteral("#,##0.000")},
             {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 60, true, preco},
             {QStringLiteral("Desc."), QStringLiteral("VLR_DESC"), 50, true, preco},
             {QStringLiteral("Acresc."), QStringLiteral("ACRESCIMO"), 50, true, preco},
             {QStringLiteral("Total"), QStringLiteral("VLR_ITEM"), 110, true, preco}},
            {QStringLiteral("VLR_ITEM")}});
    // The group's total line already exists at this point; its caption is replaced to tell it from
    // the grand total that follows.
    r.findText(QStringLiteral("MMTotDetalhado"))->text = QStringLiteral("Totais do Cliente:");
    rep::Band &itensRodape =
        r.pages.front()->addBand(rep::BandKind::Footer, QStringLiteral("FTDetalhado"), 4);
    // Ties the footer to the detail rows, so the grand total closes the item list and not the
    // summary.
    itensRodape.dataBand = QStringLiteral("MDDetalhado");
    AdicionaLinhaRodape(itensRodape, QStringLiteral("MMTotGeralDetalhado"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalCondicionais]"), 608, 110}});
    // Starting values, so that the names used by the layout exist before ConfiguraRelCondicionais
    // replaces them.
    r.setVariable(QStringLiteral("bDetalhado"), false);
    r.setVariable(QStringLiteral("Status"), QString());
    r.setVariable(QStringLiteral("TotalCondicionais"), 0.0);
}

void ConfiguraRelCondicionais(rep::Report &r, const TOpcoesCondicionais &o,
                              const std::shared_ptr<rep::TableReportData> &linhas)
{
    // the layout not shown reads an empty table of its own
    const auto vazio = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"), QStringLiteral("NF_MODELO"),
                    QStringLiteral("DT_EMISSAO"), QStringLiteral("ID_CLIENTE"), QStringLiteral("CLIENTE"),
                    QStringLiteral("TOTALNF"), QStringLiteral("DESCRICAO"), QStringLiteral("QTD_ITEM"),
                    QStringLiteral("VLR_UNIT"), QStringLiteral("VLR_DESC"), QStringLiteral("ACRESCIMO"),
                    QStringLiteral("VLR_ITEM")});
    // Exactly one of the two data sets receives the rows.
    r.setDataSet(QStringLiteral("frxDBDSCond"), o.detalhado ? vazio : linhas);
    r.setDataSet(QStringLiteral("frxDBDSCondItens"), o.detalhado ? linhas : vazio);
    const QString status = o.canceladas ? QStringLiteral("Canceladas") : QStringLiteral("Abertas/Pendentes");
    r.setVariable(QStringLiteral("bDetalhado"), o.detalhado);
    // The variable holds the caption between single quotes, while the title below uses the bare
    // text.
    r.setVariable(QStringLiteral("Status"), QStringLiteral("'%1'").arg(status));
    // TOTALNF repeats on each item line in the detailed rows, so a sale of 100 with two items
    // would count as 200; the item value is summed there instead. The detailed total thus adds
    // item values and the summary total adds payments.
    const int coluna = int(
        linhas->fieldNames().indexOf(o.detalhado ? QStringLiteral("VLR_ITEM") : QStringLiteral("TOTALNF")));
    double total = 0;
    // A null amount converts to 0, and a table without rows leaves the total at 0.
    for (int i = 0; i < linhas->rowCount(); ++i)
        total += linhas->value(i, coluna).toDouble();
    r.setVariable(QStringLiteral("TotalCondicionais"), total);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Condicionais ") + status;
    ExibeTabelaRelatorio(r, QStringLiteral("Resumo"), !o.detalhado);
    ExibeTabelaRelatorio(r, QStringLiteral("Detalhado"), o.detalhado);
    // The customer group's header and footer are switched here, apart from the table itself.
    // Setting them both ways lets the same report be configured again with other options.
    for (const char *banda : {"GHDetalhado", "GFDetalhado"})
        r.findBand(QLatin1String(banda))->visible = o.detalhado;
}

} // namespace tavil::backoffice
