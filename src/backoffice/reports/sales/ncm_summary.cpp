#include "backoffice/reports/sales/ncm_summary.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const QString kItens = QStringLiteral("frxDBDSNCM");
const QString kNcms = QStringLiteral("frxDBDSGNCM");
const QString kPreco = QStringLiteral("#,##0.00");

} // namespace

QString SqlResumoNCM(const TOpcoesResumoNCM &o, bool porNcm)
{
    // the product's NCM beside each row of the product sales (the coupons' included)
    QString sql = porNcm ? QStringLiteral("select p.cod_ncm as NCM, ")
                         : QStringLiteral("select svp.id_identificador, svp.descricao, ");
    sql += QStringLiteral("sum(svp.qtd_item) as \"QTD_ITEM\", sum(svp.tot_custo) as \"TOT_CUSTO\", "
                          "sum(svp.tot_venda_liq) as \"TOT_VENDA_LIQ\", sum(svp.tot_lucro) as \"TOT_LUCRO\"");
    if (!porNcm)
        sql += QStringLiteral(", p.cod_ncm as NCM");
    sql += QStringLiteral(" from %1(:DI, :DF) svp left join tb_est_produto p on p.id_identificador = "
                          "svp.id_identificador where coalesce(p.cod_ncm, '') <> ''")
               .arg(o.porAutorizacao ? QStringLiteral("SP_VENDAS_PRODUTO_AUTORIZACAO")
                                     : QStringLiteral("SP_VENDAS_PRODUTO"));
    if (!o.gerenciais)
        sql += QStringLiteral(" and svp.nf_modelo <> 'GR'");
    if (!o.porAutorizacao)
        sql += QStringLiteral(" and svp.condicional = 'N'");
    sql += porNcm ? QStringLiteral(" group by p.cod_ncm order by p.cod_ncm")
                  : QStringLiteral(" group by svp.id_identificador, svp.descricao, p.cod_ncm order by "
                                   "svp.descricao, svp.id_identificador");
    return sql;
}

TDadosResumoNCM CarregaResumoNCM(platform::db::Connection &conexao, const TOpcoesResumoNCM &o)
{
    TDadosResumoNCM d;
    for (bool porNcm : {false, true}) {
        const QString sql = SqlResumoNCM(o, porNcm);
        platform::db::Query q(conexao, sql);
        AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
        (porNcm ? d.ncms : d.itens) = LeDadosConsulta(q);
    }
    return d;
}

void MontaRelResumoNCM(rep::Report &r)
{
    const QString quant = QStringLiteral("#,##0.000");
    AdicionaTabelaRelatorio(
        r, {kItens,
            QStringLiteral("Itens"),
            QStringLiteral("Totalizando por itens"),
            {{QStringLiteral("Identificador"), QStringLiteral("ID_IDENTIFICADOR"), 70},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 228},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 70, true, quant},
             {QStringLiteral("Tot. Custo"), QStringLiteral("TOT_CUSTO"), 80, true, kPreco},
             {QStringLiteral("Tot. Venda"), QStringLiteral("TOT_VENDA_LIQ"), 80, true, kPreco},
             {QStringLiteral("Tot. Lucro"), QStringLiteral("TOT_LUCRO"), 80, true, kPreco},
             {QStringLiteral("NCM"), QStringLiteral("NCM"), 110, true}}});
    rep::Band &rod = AdicionaTabelaRelatorio(
        r, {kNcms,
            QStringLiteral("Ncm"),
            QStringLiteral("Totalizando por NCM"),
            {{QStringLiteral("NCM"), QStringLiteral("NCM"), 298},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 70, true, quant},
             {QStringLiteral("Tot. Custo"), QStringLiteral("TOT_CUSTO"), 80, true, kPreco},
             {QStringLiteral("Tot. Venda"), QStringLiteral("TOT_VENDA_LIQ"), 80, true, kPreco},
             {QStringLiteral("Tot. Lucro"), QStringLiteral("TOT_LUCRO"), 80, true, kPreco}}});
    for (const QString &nome : {QStringLiteral("HDItens"), QStringLiteral("HDNcm")})
        r.findBand(nome)->reprintOnNewPage = true;
    std::vector<ValorRodape> totais;
    double x = 298;
    for (const char *campo : {"QTD_ITEM", "TOT_CUSTO", "TOT_VENDA_LIQ", "TOT_LUCRO"}) {
        const QString nome = QStringLiteral("TotNcm") + QLatin1String(campo);
        const double largura = x == 298 ? 70 : 80;
        r.addAggregate(nome, rep::AggregateFunction::Sum,
                       QStringLiteral("%1.%2").arg(kNcms, QLatin1String(campo)), QStringLiteral("MDNcm"));
        totais.push_back({QStringLiteral("[%1]").arg(nome), x, largura});
        x += largura;
    }
    AdicionaLinhaRodape(rod, QStringLiteral("MMTotNcm"), QStringLiteral("Totais:"), 0, totais);
}

void ConfiguraRelResumoNCM(rep::Report &r, const TDadosResumoNCM &d)
{
    r.setDataSet(kItens, d.itens);
    r.setDataSet(kNcms, d.ncms);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo de vendas por NCM");
}

} // namespace tavil::backoffice
