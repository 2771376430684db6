#include "backoffice/reports/sales/taxation_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const char *kSomas =
    " sum(vni.vlr_total) as VLR_TOTAL, sum(vni.vlr_frete) as VLR_FRETE, sum(vni.vlr_seguro) as VLR_SEGURO, "
    "sum(vni.vlr_despesa) as VLR_DESPESA, sum(vni.vlr_icms) as VLR_ICMS, sum(vni.vlr_ipi) as VLR_IPI, "
    "sum(vni.vlr_desc) as VLR_DESC, sum(vni.vlr_st) as VLR_ST, sum(coalesce(vni.vlr_fcp_st, 0)) as "
    "VLR_FCP_ST";

struct Valor
{
    const char *titulo, *campo;
};
const Valor kValores[] = {{"ICMS", "VLR_ICMS"},     {"ICMS ST", "VLR_ST"},    {"IPI", "VLR_IPI"},
                          {"Frete", "VLR_FRETE"},   {"Seguro", "VLR_SEGURO"}, {"Desp.", "VLR_DESPESA"},
                          {"FCP ST", "VLR_FCP_ST"}, {"Desc.", "VLR_DESC"},    {"Total produto", "VLR_TOTAL"}};

} // namespace

QStringList SeriesTributacao(platform::db::Connection &conexao)
{
    QStringList series{QStringLiteral("-")};
    platform::db::Query q(conexao, QStringLiteral("select distinct nf_serie from tb_nfvenda_gen_id where "
                                                  "nf_modelo in ('55', '59', '65')"));
    for (q.open(); !q.eof(); q.next())
        series << q.field(0).asString();
    return series;
}

QStringList ModelosTributacao(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select distinct nf_modelo from tb_nfvenda_gen_id where nf_modelo in "
                                    "('55', '59', '65') order by 1"));
    q.open();
    QStringList modelos;
    for (; !q.eof(); q.next())
        modelos << q.field(0).asString().trimmed();
    if (modelos.size() == 1)
        return modelos;
    return QStringList{modelos.join(QLatin1Char('/'))} + modelos;
}

QString SqlVendasTributacao(const TOpcoesVendasTributacao &o, int visao)
{
    const QString situacao = o.simplesNacional ? QStringLiteral("coalesce(vni.csosn, 'Em branco')")
                                               : QStringLiteral("coalesce(vni.cst_icms, 'Em branco')");
    QString sql;
    if (visao == 0)
        sql = QStringLiteral(
                  "select vni.id_nfvenda, tnf.NF_NUMERO, tnf.NF_SERIE, tnf.NF_MODELO, tnf.DT_EMISSAO, "
                  "vni.CFOP, %1 as CSTCSOSN,")
                  .arg(situacao);
    else if (visao == 1)
        sql = QStringLiteral("select vni.CFOP, %1 as CSTCSOSN,").arg(situacao);
    else
        sql = QStringLiteral("select vni.CFOP,");
    sql += QLatin1String(kSomas);
    // only the sale's newest electronic record (several would repeat its items)
    sql += QStringLiteral(" from v_nfv_item vni inner join tb_nfvenda tnf on tnf.id_nfvenda = vni.id_nfvenda "
                          "left join tb_nfe tnfe on tnfe.id_nfvenda = vni.id_nfvenda and tnfe.id_registro = "
                          "(select max(e2.id_registro) from tb_nfe e2 where e2.id_nfvenda = vni.id_nfvenda)");
    sql += QStringLiteral(" where %1 between :DI and :DF and coalesce(tnf.status, '') not in ('X', 'C')")
               .arg(o.porAutorizacao ? QStringLiteral("cast(substring(tnfe.data_hora from 7 for 4) || '-' || "
                                                      "substring(tnfe.data_hora from 4 for 2) || '-' || "
                                                      "substring(tnfe.data_hora from 1 for 2) as date)")
                                     : QStringLiteral("tnf.dt_emissao"));
    sql += CondicaoNaturezas(QStringLiteral("tnf.id_natope"), o.naturezas);
    if (!o.serie.isEmpty())
        sql += QStringLiteral(" and tnf.nf_serie = cast(:SERIE as varchar(60))");
    sql += o.modelo.isEmpty() ? QStringLiteral(" and tnf.nf_modelo in ('55', '59', '65')")
                              : QStringLiteral(" and tnf.nf_modelo = cast(:MODELO as varchar(60))");
    if (visao == 0)
        sql += QStringLiteral(" group by vni.id_nfvenda, tnf.nf_numero, tnf.nf_serie, tnf.nf_modelo, "
                              "tnf.dt_emissao, vni.cfop, %1 order by tnf.dt_emissao, tnf.nf_numero")
                   .arg(situacao);
    else if (visao == 1)
        sql += QStringLiteral(" group by vni.cfop, %1 order by %1, vni.cfop").arg(situacao);
    else
        sql += QStringLiteral(" group by vni.cfop order by vni.cfop");
    return sql;
}

TDadosVendasTributacao CarregaVendasTributacao(platform::db::Connection &conexao,
                                               const TOpcoesVendasTributacao &o)
{
    TDadosVendasTributacao d;
    for (int visao = 0; visao < 3; ++visao) {
        const QString sql = SqlVendasTributacao(o, visao);
        Query q(conexao, sql);
        AtribuiValores(q, sql,
                       {{QStringLiteral("DI"), o.inicial},
                        {QStringLiteral("DF"), o.final},
                        {QStringLiteral("SERIE"), o.serie},
                        {QStringLiteral("MODELO"), o.modelo}});
        (visao == 0 ? d.documentos : visao == 1 ? d.agrupados : d.cfops) = LeDadosConsulta(q);
    }
    return d;
}

void MontaRelVendasTributacao(rep::Report &r)
{
    r.pages.front()->landscape = true;
    const QString preco = QStringLiteral("#,##0.00");
    struct Tabela
    {
        const char *dataSet, *nome, *titulo;
        std::vector<ColunaSecao> chave;
    };
    const Tabela tabelas[] = {
        {"frxDBDSVendasTrib",
         "Documentos",
         "",
         {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 60, true},
          {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 35},
          {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 35},
          {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 62, false, QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("[CSTCSOSN]"), QStringLiteral("CSTCSOSN"), 55},
          {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 40}}},
        {"frxDBDSVendasTribAgrup",
         "Agrupados",
         "Total por  [CSTCSOSN] x CFOP",
         {{QStringLiteral("[CSTCSOSN]"), QStringLiteral("CSTCSOSN"), 55},
          {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 232}}},
        {"frxDBDSVendasTribCFOP",
         "Cfops",
         "Total por CFOP dos Itens",
         {{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 287}}},
    };
    for (const Tabela &t : tabelas) {
        std::vector<ColunaSecao> colunas = t.chave;
        for (const Valor &v : kValores)
            colunas.push_back({QString::fromUtf8(v.titulo), QLatin1String(v.campo), 83, true, preco});
        rep::Band &rod = AdicionaTabelaRelatorio(
            r, {QLatin1String(t.dataSet), QLatin1String(t.nome), QString::fromUtf8(t.titulo), colunas});
        r.findBand(QStringLiteral("HD") + QLatin1String(t.nome))->reprintOnNewPage = true;
        std::vector<ValorRodape> totais;
        double x = 287;
        for (const Valor &v : kValores) {
            const QString nome = QStringLiteral("Tot%1%2").arg(QLatin1String(t.nome), QLatin1String(v.campo));
            r.addAggregate(nome, rep::AggregateFunction::Sum,
                           QStringLiteral("%1.%2").arg(QLatin1String(t.dataSet), QLatin1String(v.campo)),
                           QStringLiteral("MD") + QLatin1String(t.nome));
            totais.push_back({QStringLiteral("[%1]").arg(nome), x, 83});
            x += 83;
        }
        AdicionaLinhaRodape(rod, QStringLiteral("MMTot") + QLatin1String(t.nome), QStringLiteral("Totais:"),
                            0, totais);
    }
    r.setVariable(QStringLiteral("CSTCSOSN"), QStringLiteral("CST"));
}

void ConfiguraRelVendasTributacao(rep::Report &r, const TOpcoesVendasTributacao &o,
                                  const TDadosVendasTributacao &d)
{
    r.setDataSet(QStringLiteral("frxDBDSVendasTrib"), d.documentos);
    r.setDataSet(QStringLiteral("frxDBDSVendasTribAgrup"), d.agrupados);
    r.setDataSet(QStringLiteral("frxDBDSVendasTribCFOP"), d.cfops);
    r.setVariable(QStringLiteral("CSTCSOSN"),
                  o.simplesNacional ? QStringLiteral("CSOSN") : QStringLiteral("CST"));
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas por Tributação");
}

} // namespace tavil::backoffice
