/*
 * Gathers sales documents from up to four sources into one list, totals them by document type and
 * payment form, and lays them out as a report. CarregaVendasDFe wraps the union text from
 * SqlUniaoDocumentosDFe in two or three queries, so the list and its totals rest on the same
 * filters. MontaRelVendasDFe creates all the bands up front; ConfiguraRelVendasDFe then attaches
 * the loaded tables and hides what the options leave out. It finds bands and texts by name, so it
 * must run on a report that MontaRelVendasDFe has already built.
 */
#include "backoffice/reports/sales/vendas_dfe.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// These names tie the layout to the data: the bands and expressions refer to them, and
// ConfiguraRelVendasDFe registers the tables under the same names.
const QString kDados = QStringLiteral("frxDBDDados");
const QString kDadosDia = QStringLiteral("frxDBDDadosDia");
const QString kTotalTipo = QStringLiteral("frxDBTotalTipo");
const QString kFormasPagto = QStringLiteral("frxDBDFormasPagto");
const QString kPreco = QStringLiteral("#,##0.00");

// The columns every part of the union gives, in this order.
QString colunas(const QString &cliente, const QString &numero, const QString &data, const QString &documento,
                const QString &valor, const QString &parcelamento, const QString &forma)
{
    // The casts give every part of the union the same types, whatever the source columns are. All
    // seven texts go into one arg call, which replaces them in a single pass, so a percent sign
    // inside an SQL fragment is not taken for a placeholder.
    return QStringLiteral("select cast(%1 as varchar(100)) as cliente, cast(%2 as integer) as numero, "
                          "cast(%3 as date) as dt_emissao, cast(%4 as varchar(20)) as documento, "
                          "cast(%5 as numeric(18,4)) as vlr_total, cast(%6 as varchar(60)) as parcelamento, "
                          "cast(%7 as varchar(60)) as forma_pagto ")
        .arg(cliente, numero, data, documento, valor, parcelamento, forma);
}

// A copy of `d` with the column `nome` added, its value per row given by `valor`.
std::shared_ptr<rep::TableReportData> comColunas(const rep::TableReportData &d, const QStringList &nomes,
                                                 const std::function<QVariantList(int)> &valores)
{
    // The new columns go to the right of the old ones, so field indexes taken from `d` stay valid
    // in the copy. `valores` must return one value per name in `nomes`, in the same order.
    auto t = std::make_shared<rep::TableReportData>(d.fieldNames() + nomes);
    for (int r = 0; r < d.rowCount(); ++r) {
        QVariantList l;
        for (int c = 0; c < d.fieldNames().size(); ++c)
            l << d.value(r, c);
        t->addRow(l + valores(r));
    }
    return t;
}

double soma(const rep::TableReportData &d, const QString &campo)
{
    const int c = d.fieldIndex(campo);
    double s = 0;
    for (int r = 0; r < d.rowCount(); ++r)
        s += d.value(r, c).toDouble();
    return s;
}

std::shared_ptr<rep::TableReportData> abre(platform::db::Connection &conexao, const QString &sql,
                                           const TOpcoesVendasDFe &o)
{
    Query q(conexao, sql);
    // The period is bound by name, so the one pair of dates serves every part of the union that
    // mentions :DI and :DF.
    AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
    return LeDadosConsulta(q);
}

} // namespace

// Returns only the middle of a statement, from " from (" to the alias `u`. The caller puts its
// select list in front and its own group by and order by behind, which lets one set of filters
// feed the different totals.
QString SqlUniaoDocumentosDFe(const TOpcoesVendasDFe &o)
{
    // Rebuilds a date from text laid out as dd/mm/yyyy: '05/03/2024 10:00' becomes '2024-03-05'.
    // The same expression is shown as the issue date and compared with the period. A sale without
    // a tb_nfe row gives null here and so drops out when filtering by authorization. The other
    // parts of the union keep their own dates either way.
    const QString dataVenda = o.porAutorizacao
                                  ? QStringLiteral("cast(substring(nf.data_hora from 7 for 4) || '-' || "
                                                   "substring(nf.data_hora from 4 for 2) || '-' || "
                                                   "substring(nf.data_hora from 1 for 2) as date)")
                                  : QStringLiteral("tn.dt_emissao");
    QString sql = QStringLiteral(" from (");
    // the sales: one row per payment (one per sale without payments); the sale's total from its items
    sql += colunas(QStringLiteral("tc.nome"),
                   QStringLiteral("iif(tn.nf_modelo = 'GR', tn.id_nfvenda, tn.nf_numero)"), dataVenda,
                   QStringLiteral("case tn.nf_modelo when '55' then 'NFe' when 'GR' then 'Gerencial' "
                                  "when 'NS' then 'NFSe' else 'CFe/CF' end"),
                   QStringLiteral("coalesce(tnfn.vlr_pagto, tnt.tot_nf)"),
                   QStringLiteral("coalesce(tp.descricao, tp1.descricao)"),
                   QStringLiteral("coalesce(tfps.descricao, tfps1.descricao)"));
    // The payment join multiplies a sale on purpose: payments of 60 and 40 give two rows that add
    // up to 100, while a sale without payments gives one row with its total. The tb_nfe join takes
    // just the highest id_registro, as further matches would repeat the amounts. A null status or
    // payment form needs its explicit test, because comparing null would discard the row. A
    // 'Condicional' payment removes its own row, not the other payments of that sale.
    sql +=
        QStringLiteral(
            "from tb_nfvenda tn left join tb_cliente tc on tc.id_cliente = tn.id_cliente "
            "left join tb_parcelamento tp1 on tp1.id_parcela = tn.id_parcela "
            "left join tb_forma_pagto_sis tfps1 on tfps1.id_fmapgto = tn.id_fmapgto "
            "left join v_nfv tnt on tnt.id_nfvenda = tn.id_nfvenda "
            "left join tb_nfvenda_fmapagto_nfce tnfn on tnfn.id_nfvenda = tn.id_nfvenda "
            "left join tb_parcelamento tp on tp.id_parcela = tnfn.id_parcela "
            "left join tb_forma_pagto_sis tfps on tfps.id_fmapgto = tp.id_fmapgto "
            "left join tb_nfe nf on nf.id_nfvenda = tn.id_nfvenda and nf.id_registro = "
            "(select max(n2.id_registro) from tb_nfe n2 where n2.id_nfvenda = tn.id_nfvenda) "
            "left join tb_forma_pagto_nfce forma on forma.id_fmanfce = tnfn.id_fmanfce "
            "where %1 between :DI and :DF and tn.ent_sai = 1 and coalesce(tn.status, '') not in ('X', 'C') "
            "and tn.nf_modelo in ('55', '59', '65', 'NS'%2) "
            "and (forma.descricao is null or forma.descricao <> 'Condicional') ")
            .arg(dataVenda, o.gerencial ? QStringLiteral(", 'GR'") : QString());
    // the fiscal-printer coupons
    sql += QStringLiteral("union all ") +
           colunas(QStringLiteral("tcl.nome"), QStringLiteral("tc.coo"), QStringLiteral("tc.dt_cupom"),
                   QStringLiteral("'CFe/CF'"), QStringLiteral("sum(tc.vlr_total)"),
                   QStringLiteral("tp.descricao"), QStringLiteral("tfps.descricao")) +
           QStringLiteral("from tb_cupom tc left join tb_cliente tcl on tcl.id_cliente = tc.id_cliente "
                          "left join tb_parcelamento tp on tp.id_parcela = tc.id_parcela "
                          "left join tb_forma_pagto_sis tfps on tfps.id_fmapgto = tp.id_fmapgto "
                          "where tc.dt_cupom between :DI and :DF and tc.ind_cancel = 'N' "
                          "group by tc.dt_cupom, tc.coo, tcl.nome, tp.descricao, tfps.descricao ");
    // the transport documents, by their service taker
    sql +=
        QStringLiteral("union all ") +
        colunas(QStringLiteral("tc.nome"), QStringLiteral("tct.ct_numero"), QStringLiteral("tct.dt_emissao"),
                QStringLiteral("'CTe'"), QStringLiteral("sum(tct.vtprest)"), QStringLiteral("tp.descricao"),
                QStringLiteral("tfps.descricao")) +
        QStringLiteral("from tb_cte tct left join tb_cliente tc on tc.id_cliente = tct.id_tomador_servico "
                       "left join tb_parcelamento tp on tp.id_parcela = tct.id_parcela "
                       "left join tb_forma_pagto_sis tfps on tfps.id_fmapgto = tp.id_fmapgto "
                       "where tct.dt_emissao between :DI and :DF and tct.status = '100' "
                       "group by tct.dt_emissao, tct.ct_numero, tc.nome, tp.descricao, tfps.descricao ");
    // the rentals never turned into an NF-e or NFS-e
    if (o.locacoes)
        sql += QStringLiteral("union all ") +
               colunas(QStringLiteral("tc.nome"), QStringLiteral("tl.id_locacao"),
                       QStringLiteral("cast(tl.dt_hr as date)"), QStringLiteral("'Locação'"),
                       QStringLiteral("sum(tli.qtd_item * tli.vlr_venda)"),
                       QStringLiteral("coalesce(tp.descricao, 'Nenhum')"),
                       QStringLiteral("coalesce(tfps.descricao, 'Nenhum')")) +
               QStringLiteral(
                   "from tb_locacao tl left join tb_cliente tc on tc.id_cliente = tl.id_cliente "
                   "inner join tb_locacao_item tli on tli.id_locacao = tl.id_locacao "
                   "left join tb_parcelamento tp on tp.id_parcela = tl.id_parcela "
                   "left join tb_forma_pagto_sis tfps on tfps.id_fmapgto = tl.id_fmapgto "
                   "where cast(tl.dt_hr as date) between :DI and :DF and tl.id_status in (15, 17, 19) "
                   "and ((coalesce(tl.importado_nfe, '') <> 'S') "
                   "and (coalesce(tl.importado_nfse, '') <> 'S')) "
                   "group by cast(tl.dt_hr as date), tl.id_locacao, tc.nome, tp.descricao, "
                   "tfps.descricao ");
    // The parts are joined with "union all" because a plain union would merge identical rows: two
    // payments of 50 on the same sale and plan would count once. A new part must supply its
    // columns through `colunas` to keep their number and order.
    return sql + QStringLiteral(") u ");
}

double ParticipacaoDFe(double valor, double total)
{
    // A zero total gives 0 instead of dividing by zero; otherwise 25 out of 200 gives 12.5,
    // already a percentage.
    return total == 0 ? 0 : valor / total * 100;
}

// The type totals are loaded before the payment forms because they yield totalGeralDoc, the base
// of every percentage here.
TDadosVendasDFe CarregaVendasDFe(platform::db::Connection &conexao, const TOpcoesVendasDFe &o)
{
    TDadosVendasDFe d;
    const QString uniao = SqlUniaoDocumentosDFe(o);
    // Begins with a comma because it is appended to both the select list and the group by, which
    // must name the same columns.
    const QString pagto = o.formasPagto ? QStringLiteral(", parcelamento, forma_pagto ") : QString();
    // With payment forms on, a sale paid 60 on one plan and 40 on another stays as two rows. With
    // them off, it becomes one row of 100, and typed null columns keep the field names that the
    // layout refers to.
    d.dados =
        abre(conexao,
             QStringLiteral("select cliente, numero, dt_emissao, documento, sum(vlr_total) as vlr_total ") +
                 (o.formasPagto ? pagto
                                : QStringLiteral(", cast(null as varchar(60)) as parcelamento, "
                                                 "cast(null as varchar(60)) as forma_pagto ")) +
                 uniao + QStringLiteral("group by cliente, numero, dt_emissao, documento ") + pagto +
                 QStringLiteral("order by documento, numero"),
             o);
    const auto tipos = abre(conexao,
                            QStringLiteral("select documento, sum(vlr_total) as vlr_total ") + uniao +
                                QStringLiteral("group by documento order by documento"),
                            o);
    // The grand total is the sum of the type totals, so the shares per type add up to 100, apart
    // from rounding, unless the total is zero.
    d.totalGeralDoc = soma(*tipos, QStringLiteral("VLR_TOTAL"));
    const int valorTipo = tipos->fieldIndex(QStringLiteral("VLR_TOTAL"));
    // The lambda holds references to `tipos` and `d`, which is fine because comColunas calls it
    // before returning. totalGeralDoc must already be set at this point.
    d.totalTipo = comColunas(*tipos, {QStringLiteral("PARTICIPACAO")}, [&](int r) {
        return QVariantList{ParticipacaoDFe(tipos->value(r, valorTipo).toDouble(), d.totalGeralDoc)};
    });
    // Without payment forms the third query is skipped. A one-row table with the same eight
    // columns takes its place, so the layout's expressions still find their fields while
    // ConfiguraRelVendasDFe hides those bands.
    if (!o.formasPagto) {
        d.formasPagto = std::make_shared<rep::TableReportData>(QStringList{
            QStringLiteral("FORMA_PAGTO"), QStringLiteral("PARCELAMENTO"), QStringLiteral("VLR_TOTAL"),
            QStringLiteral("PARTICIPACAO"), QStringLiteral("FORMA_EXIBE"), QStringLiteral("PARCELA_EXIBE"),
            QStringLiteral("TOTAL_FORMA"), QStringLiteral("PART_FORMA")});
        d.formasPagto->addRow({QVariant(), QVariant(), 0.0, 0.0, QVariant(), QVariant(), 0.0, 0.0});
        return d;
    }
    // The order by matters as much as the grouping: rows of one payment form must be adjacent for
    // the comparison with the row above and for the report's group.
    const auto formas =
        abre(conexao,
             QStringLiteral("select forma_pagto, parcelamento, sum(vlr_total) as vlr_total ") + uniao +
                 QStringLiteral("group by forma_pagto, parcelamento order by forma_pagto, parcelamento"),
             o);
    const int f = formas->fieldIndex(QStringLiteral("FORMA_PAGTO"));
    const int p = formas->fieldIndex(QStringLiteral("PARCELAMENTO"));
    const int v = formas->fieldIndex(QStringLiteral("VLR_TOTAL"));
    // the form's sum on each of its rows (its group footer prints it); form and plan printed only when they
    // differ from the row above
    QMap<QString, double> porForma;
    // A separate pass is needed because even the first row of a form carries the form's full sum.
    // Null and empty forms share one key, as both convert to an empty string.
    for (int r = 0; r < formas->rowCount(); ++r)
        porForma[formas->value(r, f).toString()] += formas->value(r, v).toDouble();
    d.formasPagto = comColunas(
        *formas,
        {QStringLiteral("PARTICIPACAO"), QStringLiteral("FORMA_EXIBE"), QStringLiteral("PARCELA_EXIBE"),
         QStringLiteral("TOTAL_FORMA"), QStringLiteral("PART_FORMA")},
        [&](int r) {
            const QString forma = formas->value(r, f).toString();
            // The first row has no row above it, so the test on r keeps the index from going to
            // -1.
            const bool mesmaForma = r > 0 && formas->value(r - 1, f).toString() == forma;
            // The plan counts as repeated only within the same form, so a new form prints its plan
            // again even when the text matches the row above.
            const bool mesmaParcela =
                mesmaForma && formas->value(r - 1, p).toString() == formas->value(r, p).toString();
            // With a total of 500, rows Cartão/2x of 300 and Cartão/3x of 100 get shares of 60 and
            // 20, and both carry a form total of 400 and a form share of 80. The second row has an
            // empty FORMA_EXIBE, but its FORMA_PAGTO keeps the real value for grouping.
            return QVariantList{ParticipacaoDFe(formas->value(r, v).toDouble(), d.totalGeralDoc),
                                mesmaForma ? QVariant(QString()) : formas->value(r, f),
                                mesmaParcela ? QVariant(QString()) : formas->value(r, p),
                                porForma.value(forma),
                                ParticipacaoDFe(porForma.value(forma), d.totalGeralDoc)};
        });
    return d;
}

// Builds both the plain list and the day groups, along with the two summary tables, whatever the
// options; the choice between them is made later through visibility. The report must already have
// a page.
void MontaRelVendasDFe(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    // the list
    rep::Band &rodLista = AdicionaTabelaRelatorio(
        r, {kDados,
            QStringLiteral("Dados"),
            QString(),
            {{QStringLiteral("Documento"), QStringLiteral("NUMERO"), 70, true},
             {QStringLiteral("Modelo"), QStringLiteral("DOCUMENTO"), 70},
             {QStringLiteral("Valor Total"), QStringLiteral("VLR_TOTAL"), 90, true, kPreco},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 200},
             {QStringLiteral("Parcelamento"), QStringLiteral("PARCELAMENTO"), 95},
             {QStringLiteral("Forma Pagto"), QStringLiteral("FORMA_PAGTO"), 95}}});
    r.addAggregate(QStringLiteral("TotDados"), rep::AggregateFunction::Sum,
                   kDados + QStringLiteral(".VLR_TOTAL"), QStringLiteral("MDDados"));
    // The total starts at 140, after the two 70-wide columns, and is 90 wide, so it sits under the
    // value column. Changing those widths means changing this position too.
    AdicionaLinhaRodape(rodLista, QStringLiteral("MMTotDados"), QStringLiteral("Totais"), 0,
                        {{QStringLiteral("[TotDados]"), 140, 90}});
    // the day groups
    rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHDia"), 36);
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDDia"), AlturaLinhaRelatorio);
    rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFDia"), 4);
    // Bands refer to each other by name: both group bands point to the data band, and the header
    // points to its footer.
    md.dataSet = kDadosDia;
    gh.condition = QStringLiteral("[%1.DT_EMISSAO]").arg(kDadosDia);
    gh.dataBand = gf.dataBand = md.name;
    gh.footer = gf.name;
    rep::TextObject &data = gh.addText(QStringLiteral("MMDataDia"), 0, 2, 300, 14,
                                       QStringLiteral("Data Emissão: [%1.DT_EMISSAO]").arg(kDadosDia));
    data.style.bold = true;
    data.style.fontSize = 9;
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    // One table drives both the titles in the group header and the values in the data band, so
    // each pair shares its position, width and alignment.
    const struct
    {
        const char *nome, *titulo, *campo;
        double x, w;
        bool direita;
    } dia[] = {{"Modelo", "Modelo", "DOCUMENTO", 0, 100, false},
               {"Valor", "Valor Total", "VLR_TOTAL", 100, 90, true}};
    for (const auto &c : dia) {
        rep::TextObject &t = gh.addText(QStringLiteral("MMColDia") + QLatin1String(c.nome), c.x, 20, c.w,
                                        AlturaLinhaRelatorio, QLatin1String(c.titulo));
        t.style.bold = true;
        t.style.fontSize = 8;
        t.frame = rep::FrameBottom;
        rep::TextObject &v =
            md.addText(QStringLiteral("MMDia") + QLatin1String(c.campo), c.x, 0, c.w, AlturaLinhaRelatorio,
                       QStringLiteral("[%1.%2]").arg(kDadosDia, QLatin1String(c.campo)));
        v.style.fontSize = 8;
        if (c.direita) {
            t.hAlign = v.hAlign = rep::HAlign::Right;
            v.displayFormat = kPreco;
        }
    }
    // Resets with each GHDia group, so the footer prints the sum of that group and not a running
    // total.
    r.addAggregate(QStringLiteral("TotDia"), rep::AggregateFunction::Sum,
                   kDadosDia + QStringLiteral(".VLR_TOTAL"), md.name, rep::AggregateReset::Group, gh.name);
    AdicionaLinhaRodape(gf, QStringLiteral("MMTotDia"), QStringLiteral("Totais"), 0,
                        {{QStringLiteral("[TotDia]"), 100, 90}});
    // the totals per document type
    rep::Band &rodTipo = AdicionaTabelaRelatorio(
        r, {kTotalTipo,
            QStringLiteral("TotalTipo"),
            QStringLiteral("Total por tipo de documento"),
            {{QStringLiteral("Modelo"), QStringLiteral("DOCUMENTO"), 140},
             {QStringLiteral("Valor Total"), QStringLiteral("VLR_TOTAL"), 90, true, kPreco},
             {QStringLiteral("Participação"), QStringLiteral("PARTICIPACAO"), 90, true, kPreco}}});
    // Replaces the text the table helper generated, to add the percent sign. The object's name
    // joins "MM", the table name and the field, so renaming either one breaks this lookup.
    r.findText(QStringLiteral("MMTotalTipoPARTICIPACAO"))->text =
        QStringLiteral("[%1.PARTICIPACAO] %").arg(kTotalTipo);
    r.addAggregate(QStringLiteral("TotTipo"), rep::AggregateFunction::Sum,
                   kTotalTipo + QStringLiteral(".VLR_TOTAL"), QStringLiteral("MDTotalTipo"));
    AdicionaLinhaRodape(rodTipo, QStringLiteral("MMTotTipo"), QStringLiteral("Totais"), 0,
                        {{QStringLiteral("[TotTipo]"), 140, 90}});
    // Placed in the footer of the type totals; ConfiguraRelVendasDFe shows it only when rentals
    // are included.
    AdicionaNotaRodape(rodTipo, QStringLiteral("MMNotaLocacoes"),
                       QStringLiteral("* Considera apenas locações não importadas."));
    // the totals per payment form and plan
    AdicionaTabelaRelatorio(
        r, {kFormasPagto,
            QStringLiteral("FormasPagto"),
            QStringLiteral("Total por forma de pagamento"),
            {{QStringLiteral("Forma de Pagamento"), QStringLiteral("FORMA_EXIBE"), 160},
             {QStringLiteral("Parcelamento"), QStringLiteral("PARCELA_EXIBE"), 160},
             {QStringLiteral("Valor Total"), QStringLiteral("VLR_TOTAL"), 90, true, kPreco},
             {QStringLiteral("Participação"), QStringLiteral("PARTICIPACAO"), 90, true, kPreco}}});
    r.findText(QStringLiteral("MMFormasPagtoPARTICIPACAO"))->text =
        QStringLiteral("[%1.PARTICIPACAO] %").arg(kFormasPagto);
    // The header has no height because it serves only to open the group; the form's name is
    // printed by the data rows.
    rep::Band &ghForma = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHFormasPagto"), 0);
    rep::Band &gfForma = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFFormasPagto"), 4);
    // Groups by FORMA_PAGTO, not FORMA_EXIBE: the latter is blank on repeated rows, so it would
    // start a new group at the second row of a form.
    ghForma.condition = QStringLiteral("[%1.FORMA_PAGTO]").arg(kFormasPagto);
    ghForma.dataBand = gfForma.dataBand = QStringLiteral("MDFormasPagto");
    ghForma.footer = gfForma.name;
    // Reads the sums already stored in the rows instead of an aggregate; every row of a group
    // holds the same ones, so it does not matter which row is current. The offsets follow the
    // columns: 160 + 160 = 320 for the value, plus 90 = 410 for the share.
    AdicionaLinhaRodape(gfForma, QStringLiteral("MMTotForma"), QStringLiteral("Totais"), 0,
                        {{QStringLiteral("[%1.TOTAL_FORMA]").arg(kFormasPagto), 320, 90},
                         {QStringLiteral("[%1.PART_FORMA] %").arg(kFormasPagto), 410, 90}});
    r.addAggregate(QStringLiteral("TotFormas"), rep::AggregateFunction::Sum,
                   kFormasPagto + QStringLiteral(".VLR_TOTAL"), QStringLiteral("MDFormasPagto"));
    // The FTFormasPagto band comes from the table helper above, so this lookup has to follow that
    // call.
    AdicionaLinhaRodape(*r.findBand(QStringLiteral("FTFormasPagto")), QStringLiteral("MMTotFormas"),
                        QStringLiteral("Total Vendas"), 0, {{QStringLiteral("[TotFormas]"), 320, 90}});
    // Gives the variables starting values, which ConfiguraRelVendasDFe overwrites with the chosen
    // options and the loaded total.
    r.setVariable(QStringLiteral("bTotalDia"), false);
    r.setVariable(QStringLiteral("bLocacoes"), true);
    r.setVariable(QStringLiteral("exibeFormaPagto"), false);
    r.setVariable(QStringLiteral("totalGeralDoc"), 0.0);
}

void ConfiguraRelVendasDFe(rep::Report &r, const TOpcoesVendasDFe &o, const TDadosVendasDFe &d)
{
    // The plain list and the day groups use the same table under two names, so they show the same
    // rows without another query.
    r.setDataSet(kDados, d.dados);
    r.setDataSet(kDadosDia, d.dados);
    r.setDataSet(kTotalTipo, d.totalTipo);
    r.setDataSet(kFormasPagto, d.formasPagto);
    r.setVariable(QStringLiteral("bTotalDia"), o.totalizarDia);
    r.setVariable(QStringLiteral("bLocacoes"), o.locacoes);
    r.setVariable(QStringLiteral("exibeFormaPagto"), o.formasPagto);
    r.setVariable(QStringLiteral("totalGeralDoc"), d.totalGeralDoc);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas por DFe");
    // The list and the day groups exclude each other: exactly one is shown, depending on
    // totalizarDia.
    ExibeTabelaRelatorio(r, QStringLiteral("Dados"), !o.totalizarDia);
    for (const char *b : {"GHDia", "MDDia", "GFDia"})
        r.findBand(QLatin1String(b))->visible = o.totalizarDia;
    // The titles are numbered from zero in column order, so 4 and 5 are Parcelamento and Forma
    // Pagto. Inserting a column before them in the list would make these names hide the wrong
    // titles.
    for (const QString &t : {QStringLiteral("MMColDados4"), QStringLiteral("MMColDados5"),
                             QStringLiteral("MMDadosPARCELAMENTO"), QStringLiteral("MMDadosFORMA_PAGTO")})
        r.findText(t)->visible = o.formasPagto;
    ExibeTabelaRelatorio(r, QStringLiteral("FormasPagto"), o.formasPagto);
    // These two bands were added to the page separately from the table, so they are switched here
    // alongside it.
    for (const char *b : {"GHFormasPagto", "GFFormasPagto"})
        r.findBand(QLatin1String(b))->visible = o.formasPagto;
    r.findText(QStringLiteral("MMNotaLocacoes"))->visible = o.locacoes;
}

} // namespace tavil::backoffice
