/*
 * Summarises sales by PIS/COFINS situation in two variants, one grouped by CST and the other, for
 * single-phase sales, by CST and day. The options choose the stored procedure and the shape of the
 * statement, whose rows are read into a table. The layout holds both groups; configuring it binds
 * the rows to one, hides the other and fills the grand totals. The layout has to be built before
 * it is configured, because the second step looks up its bands and texts by name.
 */
#include "backoffice/reports/sales/pis_cofins_summary.h"

#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// These names tie the bands to their data: the layout writes them into its templates, and the
// configuring step binds its tables under the same names.
const QString kNormal = QStringLiteral("frxDBDSResumoVendas");
const QString kMonofasico = QStringLiteral("frxDBDMonofasico");
const QString kPreco = QStringLiteral("#,##0.00");

// Both groups use these columns, so either form of the statement has to return all of these
// fields. The fourth value right-aligns title and value, the fifth is the mask. The widths add up
// to 690.
std::vector<ColunaSecao> Colunas()
{
    return {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 45, true},
            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 170},
            {QStringLiteral("NCM"), QStringLiteral("COD_NCM"), 60},
            {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 75, true, QStringLiteral("#,##0.000")},
            {QStringLiteral("Vendido Por"), QStringLiteral("TOT_VENDA_LIQ"), 85, true, kPreco},
            {QStringLiteral("%PIS"), QStringLiteral("ALIQ_PIS"), 45, true, kPreco},
            {QStringLiteral("Vlr. PIS"), QStringLiteral("TOT_PIS"), 75, true, kPreco},
            {QStringLiteral("%Cofins"), QStringLiteral("ALIQ_COFINS"), 55, true, kPreco},
            {QStringLiteral("Vlr. Cofins"), QStringLiteral("TOT_COFINS"), 80, true, kPreco}};
}

} // namespace

QString SqlResumoPisCofins(const TOpcoesResumoPisCofins &o)
{
    QList<int> ids;
    for (const TNaturezaVenda &n : o.naturezas)
        ids << n.id;
    // The variant and the date basis together pick one of four procedures, all called with the
    // same :DI and :DF.
    const QString procedimento = o.monofasicos
                                     ? (o.porAutorizacao ? QStringLiteral("SP_VENDASPRODPIS_COFINS_DT_AUT")
                                                         : QStringLiteral("SP_VENDAS_PRODUTO_PIS_COFINS_DT"))
                                     : (o.porAutorizacao ? QStringLiteral("SP_VENDAS_PROD_PIS_COFINS_AUT")
                                                         : QStringLiteral("SP_VENDAS_PRODUTO_PIS_COFINS"));
    QString sql = QStringLiteral("select svp.id_identificador, svp.descricao, ");
    // GRUPO joins CST and date into one value, so the single-phase group breaks when either
    // changes. The other variant returns neither DATA nor GRUPO.
    if (o.monofasicos)
        sql += QStringLiteral("svp.data, svp.cst_pis_cofins || ' ' || svp.data as GRUPO, ");
    // The rates are not summed but grouped by: a product sold at two PIS rates gives two lines.
    // The "1 = 1" lets each condition that follows start with "and".
    sql +=
        QStringLiteral(
            "sum(svp.qtd_item) as QTD_ITEM, sum(svp.tot_venda_liq) as TOT_VENDA_LIQ, "
            "sum(coalesce(svp.tot_desco, 0)) as TOT_DESCO, sum(coalesce(svp.tot_acres, 0)) as TOT_ACRES, "
            "coalesce(svp.cst_pis_cofins, '') as CST_PIS_COFINS, svp.aliq_pis, sum(svp.tot_pis) as TOT_PIS, "
            "svp.aliq_cofins, sum(svp.tot_cofins) as TOT_COFINS, svp.cod_ncm from %1(:DI, :DF) svp where 1 = "
            "1")
            .arg(procedimento);
    // With no nature ticked this adds a condition that is never true, so the report comes out
    // empty instead of listing every nature.
    sql += CondicaoNaturezas(QStringLiteral("svp.id_natope"), ids);
    if (o.monofasicos) {
        // The outer parentheses hold the "or" of CST 06 together. Without them "and" would bind
        // first, and CST 06 rows would escape the nature filter above.
        sql += QStringLiteral(" and ((svp.cst_pis_cofins = '04')");
        if (o.cst06)
            sql += QStringLiteral(" or ((svp.cst_pis_cofins = '06') and (svp.nat_receita = '918'))");
        sql += QStringLiteral(")");
    }
    sql += QStringLiteral(" and svp.nf_modelo <> 'GR'");
    // CST, and the day in the single-phase variant, lead the order so that the rows of one group
    // arrive together for the group bands.
    sql += o.monofasicos
               ? QStringLiteral(" group by svp.cst_pis_cofins, svp.data, svp.id_identificador, "
                                "svp.descricao, svp.aliq_pis, svp.aliq_cofins, svp.cod_ncm "
                                "order by svp.cst_pis_cofins, svp.data, svp.id_identificador")
               : QStringLiteral(" group by svp.cst_pis_cofins, svp.id_identificador, svp.descricao, "
                                "svp.aliq_pis, svp.aliq_cofins, svp.cod_ncm "
                                "order by svp.cst_pis_cofins, svp.id_identificador");
    return sql;
}

std::shared_ptr<rep::TableReportData> CarregaResumoPisCofins(platform::db::Connection &conexao,
                                                             const TOpcoesResumoPisCofins &o)
{
    const QString sql = SqlResumoPisCofins(o);
    platform::db::Query q(conexao, sql);
    // The text goes along with the query because the binding searches it for the parameter names.
    // The dates are passed as QDate and so are bound as dates, not as text.
    AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
    return LeDadosConsulta(q);
}

void MontaRelResumoPisCofins(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    const QStringList somas{QStringLiteral("QTD_ITEM"), QStringLiteral("TOT_VENDA_LIQ"),
                            QStringLiteral("TOT_PIS"), QStringLiteral("TOT_COFINS")};
    // Band names come from the suffixes "Cst" and "Mono", for example GHCst and MDMono. The
    // configuring step switches visibility by these names, so both places must change together.
    AdicionaGrupoRelatorio(r, {kNormal, QStringLiteral("Cst"), QStringLiteral("CST_PIS_COFINS"),
                               QStringLiteral("CST PIS/Cofins: [%1.CST_PIS_COFINS]").arg(kNormal), Colunas(),
                               somas});
    AdicionaGrupoRelatorio(
        r, {kMonofasico, QStringLiteral("Mono"), QStringLiteral("GRUPO"),
            QStringLiteral("CST PIS/Cofins: [%1.CST_PIS_COFINS]     Data: [%1.DATA]").arg(kMonofasico),
            Colunas(), somas});
    AdicionaTotaisResumo(r, QStringLiteral("SBResumo"),
                         {{QStringLiteral("Total do PIS:"), QStringLiteral("TotalPis")},
                          {QStringLiteral("Total da Cofins:"), QStringLiteral("TotalCofins")},
                          {QStringLiteral("Total de Vendas:"), QStringLiteral("TotalVendas")}});
    // The band exists only after the totals have been added. Each note goes below the current
    // height of the band, so the notes end up under the three totals in the order of these calls.
    rep::Band &resumo = *r.findBand(QStringLiteral("SBResumo"));
    AdicionaNotaRodape(resumo, QStringLiteral("MMObservacao"),
                       QStringLiteral("Observação: Este relatório inclui operações de ECF."));
    AdicionaNotaRodape(
        resumo, QStringLiteral("MMAtencao"),
        QStringLiteral("Atenção: Itens com CST PIS/COFINS diferente de 04, devem possuir alíquota "
                       "de PIS/COFINS maior que zero."));
    AdicionaOperacoesListadas(r);
    // The header band HDOperacoes is created by the call just above, so this line cannot move
    // before it.
    r.findBand(QStringLiteral("HDOperacoes"))->reprintOnNewPage = true;
    r.setVariable(QStringLiteral("bMonofasico"), false);
}

void ConfiguraRelResumoPisCofins(rep::Report &r, const TOpcoesResumoPisCofins &o,
                                 const std::shared_ptr<rep::TableReportData> &linhas)
{
    // the layout not shown reads an empty table with the fields of both
    QStringList campos = linhas->fieldNames();
    for (const QString &c : {QStringLiteral("DATA"), QStringLiteral("GRUPO")})
        if (!campos.contains(c))
            campos << c;
    // A table with field names but no rows lets the hidden group's templates still resolve their
    // fields. DATA and GRUPO are added for the case where the normal result, which lacks them,
    // supplies the names.
    const auto vazio = std::make_shared<rep::TableReportData>(campos);
    r.setDataSet(kNormal, o.monofasicos ? vazio : linhas);
    r.setDataSet(kMonofasico, o.monofasicos ? linhas : vazio);
    for (const char *b : {"GHCst", "MDCst", "GFCst"})
        r.findBand(QLatin1String(b))->visible = !o.monofasicos;
    for (const char *b : {"GHMono", "MDMono", "GFMono"})
        r.findBand(QLatin1String(b))->visible = o.monofasicos;
    // The grand totals are added up from the rows themselves, not from the group sums, so the same
    // loop serves both variants. An empty result leaves them at zero.
    double pis = 0, cofins = 0, vendas = 0;
    for (int i = 0; i < linhas->rowCount(); ++i) {
        pis += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_PIS"))).toDouble();
        cofins += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_COFINS"))).toDouble();
        vendas += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_VENDA_LIQ"))).toDouble();
    }
    r.setVariable(QStringLiteral("TotalPis"), pis);
    r.setVariable(QStringLiteral("TotalCofins"), cofins);
    r.setVariable(QStringLiteral("TotalVendas"), vendas);
    r.setVariable(QStringLiteral("bMonofasico"), o.monofasicos);
    // The note speaks of items with a CST other than 04, so it is shown only with the normal
    // variant.
    r.findText(QStringLiteral("MMAtencao"))->visible = !o.monofasicos;
    r.findText(QStringLiteral("MMTituloRel"))->text =
        o.monofasicos ? QStringLiteral("Resumo das Vendas por PIS/Cofins (Operação Tributável Monofásica)")
                      : QStringLiteral("Resumo das Vendas por PIS/Cofins");
    PublicaOperacoesListadas(r, o.naturezas);
}

} // namespace tavil::backoffice
