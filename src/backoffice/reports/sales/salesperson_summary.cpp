/*
 * Builds a sales report grouped by salesperson: SQL totals from stored procedures become in-memory
 * tables, which are then bound to a report layout. MontaResumoVendedor creates the bands and
 * texts, CarregaResumoVendedor runs the queries, and ConfiguraResumoVendedor publishes the tables
 * and variables under the names the layout refers to. When the options restrict the products,
 * PreparaProdutosVendedor has to fill TB_TMP_PRODUTO before the load, because the product query
 * joins that table. Figures needed in a salesperson's footer, the average and the instalment text,
 * are repeated on that salesperson's product rows.
 */
#include "backoffice/reports/sales/salesperson_summary.h"

#include <algorithm>
#include <map>

#include <QLocale>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "backoffice/reports/sales/sales_summary.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// Builds the where clause shared by the product, instalment and ranking queries. It opens with "
// where", so it has to follow any join and precede the group by. `alias` must be the alias the
// query gives its procedure; "svp" also switches on the CONDICIONAL test.
QString condicoes(const TOpcoesResumoVendedor &o, const QString &alias)
{
    QList<int> ids;
    for (const TNaturezaVenda &n : o.naturezas)
        ids << n.id;
    // With no nature ticked, "1 = 2" makes the query return no rows; an empty "in()" would be a
    // syntax error. Natures 3 and 7 with alias svp are meant to give "svp.id_natope in(3,7)".
    QString c = ids.isEmpty() ? QStringLiteral(" where 1 = 2 ")
                              : QStringLiteral(" where %1.id_natope in(%2) ").arg(alias, ListaInteiros(ids));
    if (!o.gerenciais)
        c += QStringLiteral(" and %1.NF_MODELO <> 'GR'").arg(alias);
    // a sale paid with the form "Condicional" is not a sale yet (the instalment procedure leaves it out
    // itself)
    if (alias == QLatin1String("svp"))
        c += QStringLiteral(" and svp.CONDICIONAL = 'N'");
    return c;
}

// Gives the first page by reference, so bands added to it land in the report itself. The report
// must already have a page: front() on an empty container is undefined.
rep::ReportPage &pagina(rep::Report &r)
{
    return *r.pages.front();
}

// Runs one query over the period and returns its rows as a table. The statement must name its
// period parameters :DI and :DF, since those are the names bound here.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesResumoVendedor &o)
{
    Query q(c, sql);
    AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
    return LeDadosConsulta(q);
}

// The salesperson's instalment-plan totals as lines of text ("plan: R$ value") on each of their rows.
std::shared_ptr<rep::TableReportData> comParcelamentos(const rep::TableReportData &resumo,
                                                       const rep::TableReportData &parcelamentos)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The salesperson's id is found by name, but the plan and its value are read as columns 1 and
    // 2, so the instalment query must keep PARCELAMENTO and VLRTOTAL in those places.
    const int idParc = int(parcelamentos.fieldNames().indexOf(QStringLiteral("ID_VENDEDOR")));
    std::map<int, QString> linhas;
    // Lines are appended in row order, so the query's sort by plan decides their order in the
    // text. A plan "30 dias" worth 1234.5 becomes "30 dias: R$ 1.234,50". A null id converts to 0,
    // which gathers sales without a salesperson under one key.
    for (int i = 0; i < parcelamentos.rowCount(); ++i)
        linhas[parcelamentos.value(i, idParc).toInt()] +=
            parcelamentos.value(i, 1).toString().trimmed() + QStringLiteral(": R$ ") +
            br.toString(parcelamentos.value(i, 2).toDouble(), 'f', 2) + QLatin1Char('\n');
    auto r = std::make_shared<rep::TableReportData>(resumo.fieldNames());
    const int id = int(resumo.fieldNames().indexOf(QStringLiteral("ID_VENDEDOR")));
    // The last column is the one replaced, so PARCELAMENTOS_VENDEDOR has to stay at the end of the
    // field list.
    const int texto = int(resumo.fieldNames().size()) - 1;
    for (int i = 0; i < resumo.rowCount(); ++i) {
        QVariantList l;
        for (int c = 0; c < texto; ++c)
            l << resumo.value(i, c);
        // trimmed() drops the final line break. A salesperson without plans gets an empty text,
        // because operator[] creates the missing entry.
        l << linhas[resumo.value(i, id).toInt()].trimmed();
        r->addRow(l);
    }
    return r;
}

} // namespace

// Replaces the product list that the restricted query joins. The old rows go first, or products of
// an earlier selection would stay in the report. An empty list leaves the table empty, so the join
// then finds nothing. Ids should be distinct, as the join counts a sale once per matching row.
void PreparaProdutosVendedor(platform::db::Connection &conexao, const QList<int> &produtos)
{
    Query apaga(conexao, QStringLiteral("delete from TB_TMP_PRODUTO"));
    apaga.execute();
    Query insere(conexao, QStringLiteral("insert into TB_TMP_PRODUTO (ID_IDENTIFICADOR) values (:ID)"));
    for (int id : produtos) {
        insere.param(QStringLiteral("ID")).setInteger(id);
        insere.execute();
    }
}

// Loads the tables in dependent order: product rows first, then the natures, the instalment plans
// merged into those rows, and the ranking. The option to ignore returns picks another procedure
// for products and ranking, but is passed to the instalment procedure as an 'S' or 'N' argument.
TDadosResumoVendedor CarregaResumoVendedor(platform::db::Connection &conexao, const TOpcoesResumoVendedor &o)
{
    TDadosResumoVendedor d;
    const QString proc = o.ignorarDevolvidos ? QStringLiteral("SP_VENDAS_PROD_VEND_SEM_DEVOL")
                                             : QStringLiteral("SP_VENDAS_PRODUTO_VENDEDOR");
    const QString juncao =
        o.restringeProdutos
            ? QStringLiteral(
                  " inner join tb_tmp_produto on tb_tmp_produto.id_identificador = svp.id_identificador ")
            : QString();
    // The code below reads this result by position: 2 quantity, 3 cost, 4 net sale, 8 salesperson
    // id. "order by 10, 2" is positional too, sorting by salesperson name and then description, so
    // a column added in the middle shifts all of these.
    const auto lido =
        le(conexao,
           QStringLiteral("select svp.id_identificador, max(svp.descricao) as DESCRICAO, "
                          "coalesce(sum(svp.qtd_item), 0) as QTD_ITEM, coalesce(sum(svp.tot_custo), 0) as "
                          "TOT_CUSTO, coalesce(sum(svp.tot_venda_liq), 0) as TOT_VENDA_LIQ, "
                          "coalesce(sum(svp.tot_lucro), 0) as TOT_LUCRO, coalesce(sum(svp.tot_desco), 0) as "
                          "TOT_DESCO, coalesce(sum(svp.tot_acres), 0) as TOT_ACRES, svp.id_vendedor, "
                          "coalesce(svp.vendedor, 'Sem vendedor') as VENDEDOR from %1(:DI, :DF) svp")
                   .arg(proc) +
               juncao + condicoes(o, QStringLiteral("svp")) +
               QStringLiteral(" group by svp.id_vendedor, svp.vendedor, svp.id_identificador "
                              "order by 10, 2"),
           o);
    // each salesperson's average (sold value over quantity) goes on every row of theirs, for the group footer
    std::map<int, std::pair<double, double>> porVendedor;
    // A first pass over all rows is needed because the average must be known before a
    // salesperson's first row is written.
    for (int r = 0; r < lido->rowCount(); ++r) {
        auto &[quantidade, valor] = porVendedor[lido->value(r, 8).toInt()];
        quantidade += lido->value(r, 2).toDouble();
        valor += lido->value(r, 4).toDouble();
    }
    d.resumo = std::make_shared<rep::TableReportData>(
        lido->fieldNames() + QStringList{QStringLiteral("MARGEM"), QStringLiteral("TICKET_VENDEDOR"),
                                         QStringLiteral("PARCELAMENTOS_VENDEDOR")});
    for (int r = 0; r < lido->rowCount(); ++r) {
        QVariantList l;
        for (int c = 0; c < lido->fieldNames().size(); ++c)
            l << lido->value(r, c);
        const auto &[quantidade, valor] = porVendedor[lido->value(r, 8).toInt()];
        // The values follow the order of the three added fields. Net 150 on cost 100 gives a
        // margin of 50. Rows of 2 units for 100 and 3 units for 50 give an average of 150 / 5 = 30
        // on both; a quantity of zero gives 0 instead of a division. The empty text is filled in
        // by comParcelamentos.
        l << MargemResumoVendas(l[4].toDouble(), l[3].toDouble())
          << (quantidade == 0 ? 0.0 : valor / quantidade) << QString();
        d.resumo->addRow(l);
    }
    // Without product rows the other tables stay null and their queries are not run;
    // ConfiguraResumoVendedor puts empty tables in their place.
    if (d.resumo->rowCount() == 0)
        return d;
    d.vazio = false;
    // Sorting works on a copy, leaving the caller's options untouched. QString's < compares
    // character codes, not the language's alphabet, so a name starting with "Ó" comes after one
    // starting with "Z".
    QList<TNaturezaVenda> marcadas = o.naturezas;
    std::stable_sort(marcadas.begin(), marcadas.end(), [](const TNaturezaVenda &a, const TNaturezaVenda &b) {
        return a.descricao < b.descricao;
    });
    d.operacoes = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NATOPE"), QStringLiteral("DESCRICAO")});
    for (const TNaturezaVenda &n : marcadas)
        d.operacoes->addRow({n.id, n.descricao});
    // This query has no product join, so its totals would not match a restricted listing and are
    // loaded only for all products. Change, discount and relieved ICMS are subtracted, the other
    // charges added: total 200, change 10, discount 5 and freight 15 give 200.
    if (!o.restringeProdutos)
        d.parcelamentos = le(
            conexao,
            QStringLiteral(
                "select coalesce(sp.vendedor, 'Sem vendedor') as VENDEDOR, sp.parcelamento as PARCELAMENTO, "
                "coalesce(coalesce(sum(sp.vlr_total), 0) - coalesce(sum(sp.vlr_troco), 0) - "
                "coalesce(sum(sp.vlr_desc), 0) - coalesce(sum(sp.vlr_icm_deso), 0) + "
                "coalesce(sum(sp.vlr_frete), 0) "
                "+ coalesce(sum(sp.vlr_seguro), 0) + coalesce(sum(sp.vlr_ipi), 0) + "
                "coalesce(sum(sp.vlr_despesa), 0) "
                "+ coalesce(sum(sp.vlr_st), 0), 0) as VLRTOTAL, sp.id_vendedor "
                "from SP_VENDAS_PRODUTO_FMAPAGTO_VEND(:DI, :DF, '%1') sp")
                    .arg(o.ignorarDevolvidos ? QStringLiteral("S") : QStringLiteral("N")) +
                condicoes(o, QStringLiteral("sp")) +
                QStringLiteral(" group by sp.id_vendedor, sp.vendedor, sp.parcelamento order by 1, 2"),
            o);
    if (d.parcelamentos)
        d.resumo = comParcelamentos(*d.resumo, *d.parcelamentos);
    // the ranking covers every product sold; a salesperson without quantity averages 0
    d.ranking = le(
        conexao,
        QStringLiteral("select coalesce(svp.vendedor, 'Sem vendedor') as VENDEDOR, "
                       "coalesce(sum(svp.qtd_item), 0) as TOT_QTD_ITEM, coalesce(sum(svp.tot_venda_liq), 0) "
                       "as TOT_VENDA_LIQ, case when coalesce(sum(svp.qtd_item), 0) = 0 then 0 else "
                       "sum(svp.tot_venda_liq) / sum(svp.qtd_item) end as TICKET_MEDIO, svp.id_vendedor "
                       "from %1(:DI, :DF) svp")
                .arg(proc) +
            condicoes(o, QStringLiteral("svp")) +
            QStringLiteral(" group by svp.id_vendedor, svp.vendedor order by 4 desc"),
        o);
    return d;
}

// Lays out the report without reading data. The lookups by name below depend on objects created by
// the earlier Adiciona calls, with names built on the "Resumo" and "Ranking" keys, so renaming a
// key or moving a call breaks them.
void MontaResumoVendedor(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    // Column widths in each of the three tables add up to 718, for example 268 + 110 + 120 + 120 +
    // 100 in the ranking. Widening one column means narrowing another.
    const QString preco = QStringLiteral("#,##0.00");
    const QString resumo = QStringLiteral("frxDBDSResumoVendas");
    // one group per salesperson: their products, their totals and average, their instalment plans
    AdicionaGrupoRelatorio(
        r,
        {resumo,
         QStringLiteral("Resumo"),
         QStringLiteral("ID_VENDEDOR"),
         QStringLiteral("Vendedor: [%1.VENDEDOR]").arg(resumo),
         {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 55, true},
          {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 228},
          {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 75, true, QStringLiteral("#,##0.000")},
          {QStringLiteral("Custo Compra"), QStringLiteral("TOT_CUSTO"), 85, true, preco},
          {QStringLiteral("Vendido Por"), QStringLiteral("TOT_VENDA_LIQ"), 85, true, preco},
          {QStringLiteral("Lucro Bruto"), QStringLiteral("TOT_LUCRO"), 85, true, preco},
          {QStringLiteral("%"), QStringLiteral("MARGEM"), 105, true, preco}},
         {QStringLiteral("QTD_ITEM"), QStringLiteral("TOT_CUSTO"), QStringLiteral("TOT_VENDA_LIQ"),
          QStringLiteral("TOT_LUCRO")}});
    r.findText(QStringLiteral("MMTotResumoV0"))->displayFormat = preco;
    rep::Band &gf = *r.findBand(QStringLiteral("GFResumo"));
    AdicionaLinhaRodape(gf, QStringLiteral("MMTicketResumo"), QStringLiteral("Tiket médio:"), 1,
                        {{QStringLiteral("[%1.TICKET_VENDEDOR]").arg(resumo), 368, 85, preco}});
    // Taken after the average line has been added, so the instalment block starts 4 units below
    // whatever height the footer has by then.
    const double y = gf.height + 4;
    TextoLinhaRelatorio(gf, QStringLiteral("MMTitParcelamentosVendedor"), 0, y, 400,
                        QStringLiteral("Totais de Produtos por Parcelamento"), true)
        .visibleWhen = QStringLiteral("bResumoParcelamento");
    rep::TextObject &planos =
        TextoLinhaRelatorio(gf, QStringLiteral("MMParcelamentosVendedor"), 0, y + AlturaLinhaRelatorio, 400,
                            QStringLiteral("[%1.PARCELAMENTOS_VENDEDOR]").arg(resumo));
    // The text holds one line per plan, so it has to wrap and grow. The band is set to stretch as
    // well, to make room for it.
    planos.wordWrap = planos.stretch = true;
    planos.visibleWhen = QStringLiteral("bResumoParcelamento");
    gf.stretch = true;
    // Room for the title and one line of plans, plus a margin of 4; longer lists rely on the
    // stretching.
    gf.height = y + 2 * AlturaLinhaRelatorio + 4;
    rep::Band &ft = pagina(r).addBand(rep::BandKind::Footer, QStringLiteral("FTResumo"), 4);
    ft.dataBand = QStringLiteral("MDResumo");
    AdicionaNotaRodape(ft, QStringLiteral("MMNotaECF"),
                       QStringLiteral("Observação: Este relatório inclui operações de ECF."));
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSOperacoesImprime"),
                                QStringLiteral("Operacoes"),
                                QStringLiteral("Operações Listadas"),
                                {{QStringLiteral("Natureza"), QStringLiteral("DESCRICAO"), 718}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDTotalVendedor"),
            QStringLiteral("Ranking"),
            QStringLiteral("Total de vendas por Vendedor"),
            {{QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), 268},
             {QStringLiteral("Quantidade"), QStringLiteral("TOT_QTD_ITEM"), 110, true, preco},
             {QStringLiteral("Total"), QStringLiteral("TOT_VENDA_LIQ"), 120, true, preco},
             {QStringLiteral("Tiket médio"), QStringLiteral("TICKET_MEDIO"), 120, true, preco},
             {QStringLiteral("Ranking"), QStringLiteral("RANKING"), 100, true}}});
    // The loaded ranking has no RANKING field, so the cell prints the row number instead. As the
    // query sorts by its fourth column descending, place 1 is the highest average, not the highest
    // total sold.
    r.findText(QStringLiteral("MMRankingRANKING"))->text = QStringLiteral("[Line#]");
    // Starting values that show the instalment block; ConfiguraResumoVendedor sets both again from
    // the options.
    r.setVariable(QStringLiteral("FOcultaResumoParcelamento"), false);
    r.setVariable(QStringLiteral("bResumoParcelamento"), true);
}

// Binds loaded data to a report that already contains the text MMTituloRel, since the lookup
// result is used without a null check. The dataset names must match those given to the layout.
void ConfiguraResumoVendedor(rep::Report &r, const TOpcoesResumoVendedor &o, const TDadosResumoVendedor &d)
{
    const auto publica = [&](const QString &nome, const std::shared_ptr<rep::TableReportData> &dados,
                             const QStringList &campos) {
        // A null table is replaced by one with no rows but the listed columns, so the fields the
        // bands print still exist.
        r.setDataSet(nome, dados ? dados : std::make_shared<rep::TableReportData>(campos));
    };
    publica(QStringLiteral("frxDBDSResumoVendas"), d.resumo, {});
    publica(QStringLiteral("frxDBDSOperacoesImprime"), d.operacoes, {QStringLiteral("DESCRICAO")});
    publica(QStringLiteral("frxDBDTotalVendedor"), d.ranking,
            {QStringLiteral("VENDEDOR"), QStringLiteral("TOT_QTD_ITEM"), QStringLiteral("TOT_VENDA_LIQ"),
             QStringLiteral("TICKET_MEDIO")});
    r.setVariable(QStringLiteral("Filtro"), o.filtro);
    r.setVariable(QStringLiteral("FOcultaResumoParcelamento"), o.restringeProdutos);
    // The opposite of the variable above. It controls the instalment title and text in the
    // salesperson footer, hiding them when products are restricted and no plans were loaded.
    r.setVariable(QStringLiteral("bResumoParcelamento"), !o.restringeProdutos);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo das Vendas por Vendedor");
}

} // namespace tavil::backoffice
