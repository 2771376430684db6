/*
 * Builds the daily sales report from two statements over the same period and status conditions:
 * one sums the invoice items per model, series and day, the other sums the payments per day and
 * model. CarregaVendasDetalhadas joins the two in memory through a text key of day and model,
 * since the payments are not split by series. MontaRelVendasDetalhadas lays out the group, its
 * columns and the payment text, and ConfiguraRelVendasDetalhadas attaches the loaded rows under
 * the same data set name. The field names in the SQL aliases, the loaded table and the layout have
 * to agree.
 */
#include "backoffice/reports/sales/detailed_daily_sales.h"

#include <QMap>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The layout's expressions and setDataSet both use this name, so the rows reach the bands only
// while the two match.
const QString kDados = QStringLiteral("frxDBDados");

// Starts with " and" because it is appended to an existing where clause, and needs tb_nfvenda
// under the alias nf. Both statements use it, so the value lines and the payment texts cover the
// same models. A null model also fails the <> test and drops out while the filter is on.
QString FiltroDocumentos(const TOpcoesVendasDetalhadas &o)
{
    return o.gerenciais ? QString() : QStringLiteral(" and nf.nf_modelo <> 'GR'");
}

// Key shared by the payment rows and the day lines, for example "2024-03-05|55". The date loses
// any time part and the model its padding, so values read from two different statements still
// compare equal.
QString Chave(const QVariant &dia, const QVariant &modelo)
{
    return dia.toDate().toString(Qt::ISODate) + QLatin1Char('|') + modelo.toString().trimmed();
}

} // namespace

QString TextoSemFormasPagamento()
{
    return QStringLiteral("Não existem formas de pagamento para essa venda!");
}

// An item goes to ISENTO or to TRIBUTADO, never both; one with null tax codes falls to TRIBUTADO.
// The number range uses the internal id for 'GR' documents and the document number for the others.
// An item of 100 with discount 10 and freight 5 adds 100 to BRUTO and 95 to TOTAL. The CFOP test
// skips the first digit, so 5929 and 6929 are both left out, while the coalesce keeps items
// without a CFOP.
QString SqlVendasDetalhadas(const TOpcoesVendasDetalhadas &o)
{
    // the item value is its gross value (before the discount): "Bruto" adds the items, "Liquida" takes the
    // discount (and the relieved ICMS the sale subtracts) off and adds freight, insurance and expenses
    return QStringLiteral(
               "select nf.nf_modelo as MODELO, nf.nf_serie as SERIE, nf.dt_emissao as DT_EMISSAO, "
               "nf.nf_serie || ' / ' || nf.nf_modelo as SERIE_MODELO, "
               "min(case when nf.nf_modelo = 'GR' then nf.id_nfvenda else nf.nf_numero end) as MINI, "
               "max(case when nf.nf_modelo = 'GR' then nf.id_nfvenda else nf.nf_numero end) as MAXI, "
               "sum(case when vni.cst_icms in ('040', '030') or vni.csosn in ('103', '203') then 0 else "
               "coalesce(vni.vlr_total, 0) + coalesce(vni.vlr_despesa, 0) end) as TRIBUTADO, "
               "sum(case when vni.cst_icms in ('040', '030') or vni.csosn in ('103', '203') then "
               "coalesce(vni.vlr_total, 0) + coalesce(vni.vlr_despesa, 0) else 0 end) as ISENTO, "
               "sum(coalesce(vni.vlr_st, 0)) as SUBTRIB, sum(coalesce(vni.vlr_desc, 0)) as DESCONTO, "
               "sum(coalesce(vni.vlr_total, 0)) as BRUTO, "
               "sum(coalesce(vni.vlr_total, 0) + coalesce(vni.vlr_frete, 0) + coalesce(vni.vlr_seguro, 0) + "
               "coalesce(vni.vlr_despesa, 0) - coalesce(vni.vlr_desc, 0) - case when nf.subtrai_icms_deson = "
               "'S' then coalesce(vni.vlr_icm_deso, 0) else 0 end) as TOTAL, "
               "sum(coalesce(vni.vlr_pis, 0) + coalesce(vni.vlr_cofins, 0)) as MONO "
               "from v_nfv_item vni inner join tb_nfvenda nf on nf.id_nfvenda = vni.id_nfvenda "
               "where nf.dt_emissao between :PRINI and :PRFIM and coalesce(nf.status, '') not in ('C', 'X') "
               "and coalesce(substring(vni.cfop from 2 for 3), '') <> '929'") +
           FiltroDocumentos(o) +
           QStringLiteral(" group by nf.nf_modelo, nf.nf_serie, nf.dt_emissao "
                          "order by nf.nf_modelo, nf.dt_emissao, nf.nf_serie");
}

// The loader reads these columns by position, so their order is part of the contract. The 3 in
// group by and order by is the FORMA column. The payment's own description wins over the one in
// the forms table, and the left join keeps payments with no matching form.
QString SqlFormasVendasDetalhadas(const TOpcoesVendasDetalhadas &o)
{
    return QStringLiteral(
               "select nf.dt_emissao, nf.nf_modelo as MODELO, coalesce(p.desc_formapagamento, "
               "fma.descricao, '') as FORMA, sum(coalesce(p.vlr_pagto, 0)) as VALOR "
               "from v_nfvenda_pagamentos p inner join tb_nfvenda nf on nf.id_nfvenda = p.id_nfvenda "
               "left join tb_forma_pagto_nfce fma on fma.id_fmanfce = p.id_fmanfce "
               "where nf.dt_emissao between :PRINI and :PRFIM and coalesce(nf.status, '') not in "
               "('C', 'X')") +
           FiltroDocumentos(o) +
           QStringLiteral(" group by nf.dt_emissao, nf.nf_modelo, 3 order by nf.dt_emissao, nf.nf_modelo, 3");
}

std::shared_ptr<rep::TableReportData> CarregaVendasDetalhadas(platform::db::Connection &conexao,
                                                              const TOpcoesVendasDetalhadas &o)
{
    // Only the date parts are bound; between includes both end days.
    const QMap<QString, QVariant> datas{{QStringLiteral("PRINI"), o.inicial.date()},
                                        {QStringLiteral("PRFIM"), o.final.date()}};
    // Payment texts by day and model, gathered first so that each day line can look its own up.
    // Within a key they keep the statement's order by form, and an amount of 1234.5 is written
    // "1234,50".
    QMap<QString, QStringList> formas;
    {
        const QString sql = SqlFormasVendasDetalhadas(o);
        platform::db::Query q(conexao, sql);
        AtribuiValores(q, sql, datas);
        for (q.open(); !q.eof(); q.next())
            formas[Chave(q.field(0).asVariant(), q.field(1).asVariant())] << QStringLiteral("%1 %2").arg(
                q.field(2).asString().trimmed(),
                QString::number(q.field(3).asDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    const QString sql = SqlVendasDetalhadas(o);
    platform::db::Query q(conexao, sql);
    AtribuiValores(q, sql, datas);
    const auto dias = LeDadosConsulta(q);
    QStringList campos = dias->fieldNames();
    // Rows are filled by position, so these three names must stay in the order in which the loop
    // below appends their values.
    campos << QStringLiteral("LIQUIDA") << QStringLiteral("DOCUMENTOS") << QStringLiteral("FORMAS");
    auto linhas = std::make_shared<rep::TableReportData>(campos);
    const int dia = dias->fieldIndex(QStringLiteral("DT_EMISSAO"));
    const int modelo = dias->fieldIndex(QStringLiteral("MODELO"));
    for (int i = 0; i < dias->rowCount(); ++i) {
        QVariantList l;
        for (int c = 0; c < dias->fieldNames().size(); ++c)
            l << dias->value(i, c);
        l << dias->value(i, dias->fieldIndex(QStringLiteral("TOTAL")));
        l << QStringLiteral("De %1 Até %2")
                 .arg(dias->value(i, dias->fieldIndex(QStringLiteral("MINI"))).toString(),
                      dias->value(i, dias->fieldIndex(QStringLiteral("MAXI"))).toString());
        // A missing key gives an empty list, which becomes the notice. Two series of one model on
        // the same day get the same text, as the key has no series.
        const QStringList f = formas.value(Chave(dias->value(i, dia), dias->value(i, modelo)));
        l << (f.isEmpty() ? TextoSemFormasPagamento() : f.join(QStringLiteral(" - ")));
        linhas->addRow(l);
    }
    return linhas;
}

void MontaRelVendasDetalhadas(rep::Report &r)
{
    // The columns below add up to 80 + 80 + 140 + 8 x 80 = 940 units, to be weighed against the
    // page width when one is added.
    r.pages.front()->landscape = true;
    const QString preco = QStringLiteral("#,##0.00");
    std::vector<ColunaSecao> colunas{{QStringLiteral("Data Emissão"), QStringLiteral("DT_EMISSAO"), 80, false,
                                      QStringLiteral("dd/mm/yyyy")},
                                     {QStringLiteral("Série/Modelo"), QStringLiteral("SERIE_MODELO"), 80},
                                     {QStringLiteral("Documentos"), QStringLiteral("DOCUMENTOS"), 140}};
    // Caption and field of each value column; every field listed here is also totalled.
    const char *valores[][2] = {{"Tributado", "TRIBUTADO"}, {"Isento", "ISENTO"},
                                {"Subs. Trib.", "SUBTRIB"}, {"Total", "TOTAL"},
                                {"Desconto", "DESCONTO"},   {"Bruto", "BRUTO"},
                                {"Liquida", "LIQUIDA"},     {"Prod. Mono.", "MONO"}};
    QStringList somas;
    for (const auto &v : valores) {
        colunas.push_back({QString::fromUtf8(v[0]), QLatin1String(v[1]), 80, true, preco});
        somas << QLatin1String(v[1]);
    }
    // The rows must arrive sorted by MODELO for the groups to hold together, which the statement's
    // order by ensures. The name "Modelo" is also the suffix of the band and total text looked up
    // below.
    AdicionaGrupoRelatorio(r, {kDados, QStringLiteral("Modelo"), QStringLiteral("MODELO"),
                               QStringLiteral("Modelo: [%1.MODELO]").arg(kDados), colunas, somas});
    // the day's payment forms under its line
    rep::Band &linha = *r.findBand(QStringLiteral("MDModelo"));
    rep::TextObject &formas = linha.addText(QStringLiteral("MMModeloFORMAS"), 80, AlturaLinhaRelatorio, 940,
                                            AlturaLinhaRelatorio, QStringLiteral("[%1.FORMAS]").arg(kDados));
    formas.style.fontSize = 7;
    formas.style.italic = true;
    // Text and band both stretch, so a long list of forms can wrap onto further lines.
    formas.wordWrap = true;
    formas.stretch = true;
    linha.stretch = true;
    // Room for the value line and the payment line under it, plus 2 units.
    linha.height = 2 * AlturaLinhaRelatorio + 2;
    r.findText(QStringLiteral("MMTotModelo"))->text = QStringLiteral("TOTAL:");
}

void ConfiguraRelVendasDetalhadas(rep::Report &r, const std::shared_ptr<rep::TableReportData> &linhas)
{
    r.setDataSet(kDados, linhas);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Vendas Detalhadas");
}

} // namespace tavil::backoffice
