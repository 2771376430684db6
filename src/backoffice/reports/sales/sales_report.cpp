/*
 * Produces the sales report in two halves, the data and the printed page. CarregaRelVendas
 * composes SQL from the pieces made by fragmentos, reads either documents or item lines, and adds
 * the subtotals that the options ask for. MontaRelVendas lays out the bands of both layouts, and
 * ConfiguraRelVendas then attaches the loaded tables, sets the variables and shows what the chosen
 * layout needs. Configura has to run after Monta, because it looks up text objects by name and
 * writes to them. The halves meet only in dataset, column and variable names, so a renamed SQL
 * alias must be changed in both.
 */
#include "backoffice/reports/sales/sales_report.h"

#include <algorithm>

#include <QSet>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// The conditions every statement of the report shares, for the document alias `a`.
struct Fragmentos
{
    // Stays empty when the period is taken from the document's own date, so the statements can
    // append it without testing the option.
    QString juncoes;
    // SQL expression of the date, used for the period test and for the DT_EMISSAO column alike, so
    // the date printed is the date that was tested.
    QString data;
    // Begins with " and", so it can only follow an open where clause; the statements supply one
    // with "where 1 = 1".
    QString condicoes;
};

// The alias must name a source with the document's own columns (id_nfvenda, status, nf_modelo,
// nf_serie, id_natope); the statements here use tn or vv. A statement that uses data or condicoes
// must also include juncoes, since with porAutorizacao both refer to tne, which exists only
// through that join.
Fragmentos fragmentos(const TOpcoesRelVendas &o, const QString &a)
{
    Fragmentos f;
    f.data = o.porAutorizacao ? QStringLiteral("tne.emissao") : a + QStringLiteral(".dt_emissao");
    // A document can have several rows in tb_nfe, so the subselect keeps the one with the highest
    // id_registro. Joining all of them would repeat the document's lines and inflate every sum
    // built on top.
    if (o.porAutorizacao)
        f.juncoes =
            QStringLiteral(" left join tb_nfe tne on tne.id_nfvenda = %1.id_nfvenda and tne.id_registro = "
                           "(select max(e2.id_registro) from tb_nfe e2 where e2.id_nfvenda = %1.id_nfvenda) ")
                .arg(a);
    // Both ends of the period are included. With porAutorizacao a document that found no tb_nfe
    // row has a null date, which fails the comparison, so the left join does not bring such
    // documents into the report.
    f.condicoes = QStringLiteral(" and %1 between :DI and :DF").arg(f.data);
    // Only model 65 is held to the status of its electronic record; documents of other models, or
    // with no model, pass whatever tne.status holds. The coalesce matters because a null model
    // compared with '65' would give unknown and drop the row.
    if (o.porAutorizacao)
        f.condicoes +=
            QStringLiteral(" and (coalesce(%1.nf_modelo, '') <> '65' or tne.status = '100')").arg(a);
    // A null status counts as an ordinary sale. Without the coalesce, "null not in (...)" would be
    // unknown and the document would vanish from the report.
    f.condicoes += QStringLiteral(" and coalesce(%1.status, '') not in ('C', 'X')").arg(a);
    // a sale paid (even in part) with the payment form "Condicional" is not a sale yet
    f.condicoes += QStringLiteral(" and not exists (select 1 from tb_nfvenda_fmapagto_nfce pag "
                                  "join tb_forma_pagto_nfce fpc on fpc.id_fmanfce = pag.id_fmanfce "
                                  "where pag.id_nfvenda = %1.id_nfvenda and fpc.descricao = 'Condicional')")
                       .arg(a);
    // Only the ids of the ticked natures reach the SQL; their descriptions are used later, when
    // CarregaRelVendas adds the rows of zeros.
    QList<int> ids;
    for (const TNaturezaVenda &n : o.naturezas)
        ids << n.id;
    f.condicoes += CondicaoNaturezas(a + QStringLiteral(".id_natope"), ids);
    // Only "-" switches the filter off. An empty text still adds the condition and then asks for
    // documents whose series is an empty string. The cast gives the parameter its own length of 60
    // instead of leaving its type to be taken from the column.
    if (o.serie.trimmed() != QLatin1String("-"))
        f.condicoes += QStringLiteral(" and %1.nf_serie = cast(:SERIE as varchar(60))").arg(a);
    if (o.modelo.trimmed() != QLatin1String("-"))
        f.condicoes += QStringLiteral(" and %1.nf_modelo = cast(:MODELO as varchar(60))").arg(a);
    // Managerial documents are left out unless asked for; the coalesce keeps documents that have
    // no model at all.
    if (!o.gerenciais)
        f.condicoes += QStringLiteral(" and coalesce(%1.nf_modelo, '') <> 'GR'").arg(a);
    return f;
}

// Documents of model 'GR' show their internal id instead of nf_numero, so the printed number
// column mixes two numberings. Sorting still goes by the raw nf_numero, not by this expression.
QString numero(const QString &a)
{
    return QStringLiteral("case when %1.nf_modelo = 'GR' then %1.id_nfvenda else %1.nf_numero end").arg(a);
}

// The relieved ICMS of an item counts only for documents that subtract it.
const char *kDesonerado =
    "case when tn.subtrai_icms_deson = 'S' then coalesce(vvi.vlr_icm_deso, 0) else 0 end";

// The item's value in the group, CFOP and CST totals.
QString valorItemTotais()
{
    // Worked case: total 100, discount 8, relieved ICMS 2 (subtracted by the document), freight
    // 10, insurance 0, expenses 5, ST 6 and IPI 4 give 100 - 8 - 2 + 10 + 0 + 5 + 6 + 4 = 115. If
    // the item's CST is '060', the substring from position 2 is '60' and the ST is left out,
    // giving 109. VLR_VENDIDO in SqlVendasItens has neither ST nor IPI and gives 105 for the same
    // item, so these subtotals need not add up to the report's general total.
    return QStringLiteral(
               "coalesce(vvi.vlr_total, 0) - coalesce(vvi.vlr_desc, 0) - %1 + coalesce(vvi.vlr_frete, 0) "
               "+ coalesce(vvi.vlr_seguro, 0) + coalesce(vvi.vlr_despesa, 0) + case when "
               "(substring(vvi.cst_icms from 2 for 3) = '60' or vvi.csosn = '500') then 0 else "
               "coalesce(vvi.vlr_st, 0) end + coalesce(vvi.vlr_ipi, 0)")
        .arg(QLatin1String(kDesonerado));
}

QString deItens(const Fragmentos &f)
{
    // Fixes the aliases vvi for the item and tn for the document, which valorItemTotais,
    // kDesonerado and the callers' column lists rely on. The join text comes last because it
    // refers to tn.
    return QStringLiteral(
               " from v_nfv_item vvi inner join tb_nfvenda tn on tn.id_nfvenda = vvi.id_nfvenda ") +
           f.juncoes;
}

// The item lines read only the item and its product: the item view's other joins (taxes, services,
// export, levels) would be walked for every line of the period and give nothing the lines print. The
// customer (and the electronic record) are joined to the document before its items, once per document.
QString deLinhasItens(const Fragmentos &f)
{
    // The inner select lists exactly the columns that vvi offers here, so a new item column in
    // SqlVendasItens has to be added to it first. valorItemTotais cannot be used on this source,
    // because cst_icms, csosn, vlr_st and vlr_ipi are not in the list. The left joins inside keep
    // an item whose product is not found, with an empty product code and description.
    return QStringLiteral(" from tb_nfvenda tn left join tb_cliente cli on cli.id_cliente = tn.id_cliente ") +
           f.juncoes +
           QStringLiteral(
               " inner join (select i.id_nfvitem, i.id_nfvenda, i.id_identificador, e.id_estoque, e.descricao, "
               "i.referencia, i.qtd_item, i.vlr_total, i.vlr_desc, i.cfop, i.vlr_frete, i.vlr_seguro, "
               "i.vlr_despesa, i.vlr_icm_deso from tb_nfv_item i left join tb_est_identificador ei on "
               "ei.id_identificador = i.id_identificador left join tb_estoque e on e.id_estoque = "
               "ei.id_estoque) vvi on vvi.id_nfvenda = tn.id_nfvenda ");
}

// Supplies all four values whatever the options, although :SERIE and :MODELO appear in the text
// only when their filter is on. The trimming matches the test in fragmentos, so " 1 " filters by
// "1" and " - " still means no filter.
QMap<QString, QVariant> valores(const TOpcoesRelVendas &o)
{
    return {{QStringLiteral("DI"), o.inicial},
            {QStringLiteral("DF"), o.final},
            {QStringLiteral("SERIE"), o.serie.trimmed()},
            {QStringLiteral("MODELO"), o.modelo.trimmed()}};
}

// Every statement of this report runs through here, so a new parameter needs an entry in valores
// and nowhere else.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesRelVendas &o)
{
    Query q(c, sql);
    AtribuiValores(q, sql, valores(o));
    return LeDadosConsulta(q);
}

// The column name must be spelled exactly as the result reports it, because the search in the name
// list is case-sensitive and yields -1 for an unknown name. A null cell converts to 0 and so adds
// nothing.
double soma(const rep::TableReportData &d, const QString &campo)
{
    const int i = int(d.fieldNames().indexOf(campo));
    double s = 0;
    for (int r = 0; r < d.rowCount(); ++r)
        s += d.value(r, i).toDouble();
    return s;
}

// Gives one row per code, where coluna is an SQL expression and descricao a fixed text repeated on
// every row. Both are pasted into the statement unescaped, so they must be constants from the
// code, never typed input. The inner join on tb_forma_pagto_sis limits the totals to documents
// whose id_fmapgto is found there.
QString totaisPorCodigo(const TOpcoesRelVendas &o, const QString &coluna, const QString &descricao)
{
    const Fragmentos f = fragmentos(o, QStringLiteral("tn"));
    // Without grouping by date the column is still selected, as a typed null, so the result has
    // the same columns in both cases and the dataset behind the CFOP and CST tables keeps its
    // shape.
    const QString data = o.agruparData ? f.data : QStringLiteral("cast(null as date)");
    QString sql =
        QStringLiteral(
            "select %1 as CODIGO, '%2' as DESCRICAO, sum(coalesce(vvi.vlr_icms, 0)) as TOTAL_ICMS, "
            "sum(coalesce(vvi.vlr_total, 0) - coalesce(vvi.vlr_desc, 0)) as TOTAL_PRODUTOS, "
            "sum(coalesce(vvi.vlr_pis, 0)) as TOTAL_PIS, sum(coalesce(vvi.vlr_cofins, 0)) as TOTAL_COFINS, "
            "sum(%3) as TOTAL_NFS, %4 as DT_EMISSAO")
            .arg(coluna, descricao, valorItemTotais(), data) +
        deItens(f) +
        QStringLiteral(" inner join tb_forma_pagto_sis tfps on tn.id_fmapgto = tfps.id_fmapgto where 1 = 1") +
        f.condicoes + QStringLiteral(" group by 1, 2");
    // The select list now holds a real date, so that same expression must join the grouping. Rows
    // come out by date first and by code within each date; otherwise only by code.
    if (o.agruparData)
        sql += QStringLiteral(", ") + f.data + QStringLiteral(" order by ") + f.data + QStringLiteral(", 1");
    else
        sql += QStringLiteral(" order by 1");
    return sql;
}

} // namespace

QString SqlVendasDocumentos(const TOpcoesRelVendas &o)
{
    // Here vv is the document view v_nfv, while SqlTotaisNaturezas uses the same alias for the
    // table tb_nfvenda; fragmentos serves both because it only needs the document's columns.
    const Fragmentos f = fragmentos(o, QStringLiteral("vv"));
    // "order by 5" refers to DT_EMISSAO by its position in the select list, so a column inserted
    // before it changes the sorting. The id comes last to give documents with the same date and
    // number a fixed order. TOTALNF is asked from SP_TOTAL_NFV once per document, and a null
    // answer counts as 0.
    return QStringLiteral(
               "select vv.id_nfvenda, %1 as NF_NUMERO, vv.nf_serie, vv.nf_modelo, %2 as DT_EMISSAO, "
               "vv.nat_operacao, vv.cliente, coalesce(vv.tot_icms, 0) as TOT_ICMS, vv.tot_ipi, "
               "vv.tot_produto, coalesce(vv.tot_pis, 0) as TOT_PIS, coalesce(vv.tot_cofins, 0) as "
               "TOT_COFINS, "
               "coalesce(vv.tot_pis, 0) + coalesce(vv.tot_cofins, 0) as TOT_PIS_COFINS, vv.cfop, "
               "vv.id_natope, vv.status, "
               "coalesce((select TOTALNF from SP_TOTAL_NFV(vv.id_nfvenda)), 0) as TOTALNF from v_nfv vv ")
               .arg(numero(QStringLiteral("vv")), f.data) +
           f.juncoes + QStringLiteral(" where 1 = 1") + f.condicoes +
           QStringLiteral(" order by 5, vv.nf_numero, vv.id_nfvenda");
}

QString SqlVendasItens(const TOpcoesRelVendas &o)
{
    const Fragmentos f = fragmentos(o, QStringLiteral("tn"));
    // The placeholder %3 is used twice, once as the printed relieved ICMS and once as a deduction
    // in VLR_VENDIDO, so the two cannot drift apart. Worked case: total 100, freight 10, expenses
    // 5, discount 8 and relieved ICMS 2 give (100 + 10 + 0 + 5) - (8 + 2) = 105. As in the
    // document statement, "order by 5" means the date column.
    return QStringLiteral(
               "select vvi.id_estoque, %1 as NF_NUMERO, tn.nf_serie, tn.nf_modelo, %2 as DT_EMISSAO, "
               "tn.id_nfvenda, tn.nat_operacao, cli.nome as CLIENTE, vvi.id_identificador, vvi.referencia, "
               "vvi.descricao as DESC_GRADE, vvi.qtd_item, vvi.vlr_total, vvi.vlr_desc, vvi.cfop, "
               "tn.id_natope, "
               "tn.status, vvi.vlr_frete, vvi.vlr_seguro, vvi.vlr_despesa, %3 as VLR_ICM_DESO, "
               "(coalesce(vvi.vlr_total, 0) + coalesce(vvi.vlr_frete, 0) + coalesce(vvi.vlr_seguro, 0) "
               "+ coalesce(vvi.vlr_despesa, 0)) - (coalesce(vvi.vlr_desc, 0) + %3) as VLR_VENDIDO")
               .arg(numero(QStringLiteral("tn")), f.data, QLatin1String(kDesonerado)) +
           deLinhasItens(f) + QStringLiteral(" where 1 = 1") +
           f.condicoes +
           QStringLiteral(" order by 5, tn.nf_numero, tn.nf_modelo, vvi.descricao, vvi.id_nfvitem");
}

QString SqlTotaisNaturezas(const TOpcoesRelVendas &o)
{
    // Items are summed per document in the subselect t before the join. Joining them directly
    // would repeat each document once per item and count its SP_TOTAL_NFV result that many times.
    // The left join keeps a document without items, which adds zeros to the item sums but still
    // adds its total to TOTAL_NFS. No order is given, since CarregaRelVendas sorts after adding
    // rows.
    const Fragmentos f = fragmentos(o, QStringLiteral("vv"));
    // the documents' item sums as the document view gives them, without its other joins: the lines' taxes
    // from the sale lines' view, which reads them where the sale's save writes them (the lines' tax rows)
    return QStringLiteral("select vv.id_natope, vv.nat_operacao as DESCRICAO, sum(coalesce(t.tot_icms, 0)) "
                          "as TOTAL_ICMS, "
                          "sum(coalesce(t.tot_itens, 0) - coalesce(t.tot_desconto, 0)) as TOTAL_PRODUTOS, "
                          "sum(coalesce(t.tot_pis, 0)) as TOTAL_PIS, "
                          "sum(coalesce(t.tot_cofins, 0)) as TOTAL_COFINS, "
                          "sum(coalesce((select TOTALNF from SP_TOTAL_NFV(vv.id_nfvenda)), 0)) as TOTAL_NFS "
                          "from tb_nfvenda vv left join (select i.id_nfvenda, sum(i.vlr_icms) as tot_icms, "
                          "sum(i.vlr_total) as tot_itens, sum(i.vlr_desc) as tot_desconto, sum(i.vlr_pis) as "
                          "tot_pis, sum(i.vlr_cofins) as tot_cofins from v_nfv_item i group by "
                          "i.id_nfvenda) t on t.id_nfvenda = vv.id_nfvenda ") +
           f.juncoes + QStringLiteral(" where 1 = 1") + f.condicoes +
           QStringLiteral(" group by vv.id_natope, vv.nat_operacao");
}

TDadosRelVendas CarregaRelVendas(platform::db::Connection &conexao, const TOpcoesRelVendas &o)
{
    TDadosRelVendas d;
    // Exactly one of vendas and itens is filled; the other stays null and ConfiguraRelVendas
    // replaces it by an empty table. In the document layout qtdVendas keeps its 0, as the row
    // count serves as the number of sales.
    if (!o.itemPorItem()) {
        d.vendas = le(conexao, SqlVendasDocumentos(o), o);
        if (d.vendas->rowCount() == 0)
            return d;
        d.totalGeral = soma(*d.vendas, QStringLiteral("TOTALNF"));
        // The row count cannot be 0 here because of the return above, so the division is defined.
        d.ticketMedio = d.totalGeral / d.vendas->rowCount();
    } else {
        d.itens = le(conexao, SqlVendasItens(o), o);
        if (d.itens->rowCount() == 0)
            return d;
        // Built with the alias tn, so it fits only statements based on deItens; the group totals
        // below use it.
        const Fragmentos f = fragmentos(o, QStringLiteral("tn"));
        // the documents the lines come from (the ticket average divides by them)
        const int coluna = d.itens->fieldIndex(QStringLiteral("ID_NFVENDA"));
        // A set, because a document appears once per item line. Lines of documents 7, 7 and 9
        // worth 50, 30 and 40 give 2 sales, a total of 120 and a ticket average of 60; dividing by
        // the three lines would give 40.
        QSet<int> documentos;
        for (int r = 0; r < d.itens->rowCount(); ++r)
            documentos.insert(d.itens->value(r, coluna).toInt());
        d.qtdVendas = int(documentos.size());
        d.totalGeral = soma(*d.itens, QStringLiteral("VLR_VENDIDO"));
        d.ticketMedio = d.totalGeral / (d.qtdVendas == 0 ? 1 : d.qtdVendas);
        // Group, CFOP and CST totals each cost one more statement over the same period and
        // conditions, so they run only when ticked. Those left out stay null and their tables are
        // hidden later.
        if (o.totalGrupo)
            d.grupos = le(
                conexao,
                QStringLiteral("select est.id_grupo, coalesce(gru.descricao, 'Sem Grupo') as DESCRICAO, "
                               "sum(coalesce(vvi.vlr_total, 0) - coalesce(vvi.vlr_desc, 0)) as TOT_PRODUTO, "
                               "sum(%1) as TOT_NFS")
                        .arg(valorItemTotais()) +
                    deItens(f) +
                    QStringLiteral(" inner join tb_estoque est on est.id_estoque = vvi.id_estoque "
                                   "left join tb_est_grupo gru on gru.id_grupo = est.id_grupo where 1 = 1") +
                    f.condicoes + QStringLiteral(" group by gru.descricao, est.id_grupo order by 2"),
                o);
        if (o.totalCfop)
            d.cfop =
                le(conexao, totaisPorCodigo(o, QStringLiteral("vvi.cfop"), QStringLiteral("Total CFOP")), o);
        // The CSOSN option only swaps the grouped column; both variants are published through the
        // same dataset and table. Items with a null code are gathered under 'Em branco' instead of
        // a blank row.
        if (o.totalCst)
            d.cst = le(conexao,
                       totaisPorCodigo(o,
                                       o.csosn ? QStringLiteral("coalesce(vvi.csosn, 'Em branco')")
                                               : QStringLiteral("coalesce(vvi.cst_icms, 'Em branco')"),
                                       QStringLiteral("Total")),
                       o);
    }
    d.vazio = false;
    // the natures' totals, and a line of zeros for every ticked nature without sales
    const auto lidas = le(conexao, SqlTotaisNaturezas(o), o);
    QList<QVariantList> linhas;
    // Ids the statement returned. A nature can come back on several rows, because the statement
    // groups by the text stored in the document as well as by the id.
    QList<int> presentes;
    for (int r = 0; r < lidas->rowCount(); ++r) {
        QVariantList l;
        // Copies the seven columns in the order SqlTotaisNaturezas selects them: id, description,
        // ICMS, products, PIS, COFINS, total. The positions used below (0, 1, 2, 4 and 5) depend
        // on that order.
        for (int c = 0; c < 7; ++c)
            l << lidas->value(r, c);
        presentes << l[0].toInt();
        linhas << l;
    }
    // The row of zeros must have the same seven values as a row that was read, so the tax column
    // added further down fits both kinds.
    for (const TNaturezaVenda &n : o.naturezas)
        if (!presentes.contains(n.id))
            linhas << QVariantList{n.id, n.descricao.left(40), 0.0, 0.0, 0.0, 0.0, 0.0};
    // Sorting happens after the rows of zeros are added, so they fall among the others by name.
    // QString compares by character code, so an accented capital sorts after "Z"; equal names keep
    // the order in which they were gathered.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[1].toString() < b[1].toString();
    });
    d.operacoes = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NATOPE"), QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL_ICMS"),
                    QStringLiteral("TOTAL_PRODUTOS"), QStringLiteral("TOTAL_PIS"),
                    QStringLiteral("TOTAL_COFINS"), QStringLiteral("TOTAL_NFS"), QStringLiteral("IMPOSTO")});
    // Each row is taken by copy because the eighth value, IMPOSTO, is appended to it. With PIS
    // 1.65 and COFINS 7.60 the PIS/COFINS layout gets 9.25; the other two layouts get TOTAL_ICMS.
    for (QVariantList l : linhas) {
        l << (o.layout == TLayoutRelVendas::PisCofins ? l[4].toDouble() + l[5].toDouble() : l[2].toDouble());
        d.operacoes->addRow(l);
    }
    return d;
}

// Builds the tables of both layouts, whatever will be chosen, since the options are not known
// here. The tables are 718 wide, and a footer amount carries its left edge and width by hand, so
// both must follow the columns above it.
void MontaRelVendas(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    // amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
    const QString preco = QStringLiteral("MascaraPreco");
    // one line per document
    TabelaRelatorio docs{
        QStringLiteral("frxDBDSVendas"),
        QStringLiteral("Vendas"),
        QString(),
        {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 70, true},
         {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 40},
         {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 35},
         {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 70, false, QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 45},
         {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 258},
         {QStringLiteral("Total Nota"), QStringLiteral("TOTALNF"), 100, true, preco},
         {QStringLiteral("ICMS"), QStringLiteral("TOT_ICMS"), 100, true, preco}}};
    // In the document table the first six columns take 70 + 40 + 35 + 70 + 45 + 258 = 518, which
    // is where the total column, and so its footer amount, begins; the tax column follows at 618.
    // ConfiguraRelVendas addresses the tax heading as MMColVendas7, its position counted from 0,
    // so moving a column means changing that name as well.
    rep::Band &fd = AdicionaTabelaRelatorio(r, docs);
    AdicionaLinhaRodape(fd, QStringLiteral("MMTotVendas"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalGeral]"), 518, 100, preco},
                         {QStringLiteral("[TotalImposto]"), 618, 100, preco}});
    AdicionaLinhaRodape(fd, QStringLiteral("MMTicketVendas"), QStringLiteral("* Ticket Médio do Período:"), 1,
                        {{QStringLiteral("[TicketMedio]"), 518, 100, preco}});
    AdicionaNotaRodape(fd, QStringLiteral("MMNotaVendas"),
                       QStringLiteral("* O Ticket Médio do Período refere-se ao valor total dividido pela "
                                      "quantidade de vendas."));
    // one line per item
    TabelaRelatorio itens{
        QStringLiteral("frxDBDSVendasItem"),
        QStringLiteral("Itens"),
        QString(),
        {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 70, true},
         {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 40},
         {QStringLiteral("Mod."), QStringLiteral("NF_MODELO"), 35},
         {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 70, false, QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("Cód."), QStringLiteral("ID_ESTOQUE"), 50, true},
         {QStringLiteral("Descrição"), QStringLiteral("DESC_GRADE"), 273},
         {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 80, true, QStringLiteral("MascaraQuant")},
         {QStringLiteral("Vendido Por"), QStringLiteral("VLR_VENDIDO"), 100, true, preco}}};
    // In the item table the columns before the sold value add up to 618, hence the left edge of
    // both footer amounts. There is no tax column here, so the footer has no tax total either.
    rep::Band &fi = AdicionaTabelaRelatorio(r, itens);
    AdicionaLinhaRodape(fi, QStringLiteral("MMTotItens"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalGeral]"), 618, 100, preco}});
    AdicionaLinhaRodape(fi, QStringLiteral("MMTicketItens"), QStringLiteral("* Ticket Médio do Período:"), 1,
                        {{QStringLiteral("[TicketMedio]"), 618, 100, preco}});
    AdicionaNotaRodape(fi, QStringLiteral("MMNotaItens"),
                       QStringLiteral("* O Ticket Médio do Período refere-se ao valor total dividido pela "
                                      "quantidade de vendas."));
    // totals
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSOperacoesImprime"),
            QStringLiteral("Operacoes"),
            QStringLiteral("Total por natureza das Notas"),
            {{QStringLiteral("Natureza Operação"), QStringLiteral("DESCRICAO"), 318},
             {QStringLiteral("ICMS"), QStringLiteral("IMPOSTO"), 130, true, preco},
             {QStringLiteral("Total NFs"), QStringLiteral("TOTAL_NFS"), 135, true, preco},
             {QStringLiteral("Total Prod./Serv."), QStringLiteral("TOTAL_PRODUTOS"), 135, true, preco}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSGrupos"),
            QStringLiteral("Grupos"),
            QStringLiteral("Total por Grupo de Produtos/Serviços"),
            {{QStringLiteral("Grupo"), QStringLiteral("DESCRICAO"), 518},
             {QStringLiteral("Total Prod./Serv."), QStringLiteral("TOT_NFS"), 200, true, preco}}});
    // The date column is always built; ConfiguraRelVendas hides its heading and its cell, here and
    // in the CST table, when the totals are not split by date. The other columns keep their place.
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSCFOP"),
            QStringLiteral("CFOP"),
            QStringLiteral("Total por CFOP dos Itens"),
            {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 90, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("CFOP"), QStringLiteral("CODIGO"), 90},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 338},
             {QStringLiteral("Total NFs"), QStringLiteral("TOTAL_NFS"), 200, true, preco}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBCST"),
            QStringLiteral("CST"),
            QStringLiteral("Total por CST dos Itens"),
            {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 90, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("CST"), QStringLiteral("CODIGO"), 90},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 338},
             {QStringLiteral("Total NFs"), QStringLiteral("TOTAL_NFS"), 200, true, preco}}});
    AdicionaNotaGerencial(r);
    // Gives each name a neutral value so that expressions such as [TotalGeral] resolve before any
    // data is loaded; ConfiguraRelVendas sets every one of them again.
    for (const char *v : {"bICMS", "bPisCofins", "bItemPorItem", "bGrupos", "bCFOP", "bCST", "bRef",
                          "bExibirSomenteTot", "bData", "bCSOSN", "bGerencial", "QtdVendas"})
        r.setVariable(QLatin1String(v), false);
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("TotalGeral"), 0.0);
    r.setVariable(QStringLiteral("TotalImposto"), 0.0);
    r.setVariable(QStringLiteral("TicketMedio"), 0.0);
}

// Expects a report already built by MontaRelVendas, since the text objects and bands it looks up
// are used at once. It also works with data from an empty search: null tables become empty ones
// and the totals keep their zeros.
void ConfiguraRelVendas(rep::Report &r, const TOpcoesRelVendas &o, const TDadosRelVendas &d)
{
    const bool item = o.itemPorItem();
    const auto vazio = [](const QStringList &campos) {
        return std::make_shared<rep::TableReportData>(campos);
    };
    // A table that was not loaded is replaced by one without rows but with the columns the bands
    // print, so the fields named there still exist in the dataset.
    const auto publica = [&](const QString &nome, const std::shared_ptr<rep::TableReportData> &dados,
                             const QStringList &campos) {
        r.setDataSet(nome, dados ? dados : vazio(campos));
    };
    publica(QStringLiteral("frxDBDSVendas"), d.vendas,
            {QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"), QStringLiteral("NF_MODELO"),
             QStringLiteral("DT_EMISSAO"), QStringLiteral("CFOP"), QStringLiteral("CLIENTE"),
             QStringLiteral("TOTALNF"), QStringLiteral("TOT_ICMS"), QStringLiteral("TOT_PIS_COFINS")});
    publica(QStringLiteral("frxDBDSVendasItem"), d.itens,
            {QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"), QStringLiteral("NF_MODELO"),
             QStringLiteral("DT_EMISSAO"), QStringLiteral("ID_ESTOQUE"), QStringLiteral("REFERENCIA"),
             QStringLiteral("DESC_GRADE"), QStringLiteral("QTD_ITEM"), QStringLiteral("VLR_VENDIDO")});
    publica(QStringLiteral("frxDBDSOperacoesImprime"), d.operacoes,
            {QStringLiteral("DESCRICAO"), QStringLiteral("IMPOSTO"), QStringLiteral("TOTAL_NFS"),
             QStringLiteral("TOTAL_PRODUTOS")});
    publica(QStringLiteral("frxDBDSGrupos"), d.grupos,
            {QStringLiteral("DESCRICAO"), QStringLiteral("TOT_NFS")});
    const QStringList codigos{QStringLiteral("DT_EMISSAO"), QStringLiteral("CODIGO"),
                              QStringLiteral("DESCRICAO"), QStringLiteral("TOTAL_NFS")};
    publica(QStringLiteral("frxDBDSCFOP"), d.cfop, codigos);
    publica(QStringLiteral("frxDBCST"), d.cst, codigos);

    r.setVariable(QStringLiteral("bICMS"), o.layout == TLayoutRelVendas::ICMS);
    r.setVariable(QStringLiteral("bPisCofins"), o.layout == TLayoutRelVendas::PisCofins);
    r.setVariable(QStringLiteral("bItemPorItem"), item);
    // Subtotal options can stay ticked while a document layout is chosen; combining them with the
    // item test keeps them without effect there, as in CarregaRelVendas.
    r.setVariable(QStringLiteral("bGrupos"), item && o.totalGrupo);
    r.setVariable(QStringLiteral("bCFOP"), item && o.totalCfop);
    r.setVariable(QStringLiteral("bCST"), item && o.totalCst);
    r.setVariable(QStringLiteral("bRef"), item && o.imprimeReferencia);
    r.setVariable(QStringLiteral("bExibirSomenteTot"), item && o.somenteTotais);
    r.setVariable(QStringLiteral("bData"), o.agruparData);
    r.setVariable(QStringLiteral("bCSOSN"), o.totalCst && o.csosn);
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bGerencial"), o.gerenciais);
    r.setVariable(QStringLiteral("QtdVendas"), d.qtdVendas);
    r.setVariable(QStringLiteral("TotalGeral"), d.totalGeral);
    r.setVariable(QStringLiteral("TicketMedio"), d.ticketMedio);
    // Only the document layout has a tax total, because vendas is null in the item layout and the
    // amount then stays 0.
    double imposto = 0;
    if (d.vendas)
        imposto = soma(*d.vendas, o.layout == TLayoutRelVendas::PisCofins ? QStringLiteral("TOT_PIS_COFINS")
                                                                          : QStringLiteral("TOT_ICMS"));
    r.setVariable(QStringLiteral("TotalImposto"), imposto);

    // the document layout's tax column
    const bool pis = o.layout == TLayoutRelVendas::PisCofins;
    const QString tituloImposto = pis ? QStringLiteral("Pis/Cofins") : QStringLiteral("ICMS");
    // The tax column is built for ICMS, so heading and cell must be switched together.
    // TOT_PIS_COFINS is already computed by SqlVendasDocumentos, so no new query is involved.
    r.findText(QStringLiteral("MMColVendas7"))->text = tituloImposto;
    r.findText(QStringLiteral("MMVendasTOT_ICMS"))->text =
        pis ? QStringLiteral("[frxDBDSVendas.TOT_PIS_COFINS]") : QStringLiteral("[frxDBDSVendas.TOT_ICMS]");
    r.findText(QStringLiteral("MMColOperacoes1"))->text = tituloImposto;
    // the item layout's code column: the reference, left-aligned and 60 wider
    if (rep::TextObject *cod = r.findText(QStringLiteral("MMItensID_ESTOQUE"));
        cod && o.imprimeReferencia && item) {
        rep::TextObject *titulo = r.findText(QStringLiteral("MMColItens4"));
        rep::TextObject *desc = r.findText(QStringLiteral("MMItensDESC_GRADE"));
        rep::TextObject *tituloDesc = r.findText(QStringLiteral("MMColItens5"));
        titulo->text = QStringLiteral("Referência");
        cod->text = QStringLiteral("[frxDBDSVendasItem.REFERENCIA]");
        // The code column grows from 50 to 110 and the description moves right by 60 while
        // shrinking from 273 to 213, so the two still take 323 together and the columns after them
        // stay put. The change is relative to the current size, so it must be applied only once to
        // a built report.
        for (rep::TextObject *t : {titulo, cod}) {
            t->hAlign = rep::HAlign::Left;
            t->width += 60;
        }
        for (rep::TextObject *t : {desc, tituloDesc}) {
            t->left += 60;
            t->width -= 60;
        }
    }
    r.findText(QStringLiteral("MMTitCST"))->text =
        o.csosn ? QStringLiteral("Total por CSOSN dos Itens") : QStringLiteral("Total por CST dos Itens");
    r.findText(QStringLiteral("MMColCST1"))->text = o.csosn ? QStringLiteral("CSOSN") : QStringLiteral("CST");
    // For each of the two tables the heading and the cell are separate objects, so both have to be
    // hidden.
    for (const char *t : {"MMColCFOP0", "MMCFOPDT_EMISSAO", "MMColCST0", "MMCSTDT_EMISSAO"})
        r.findText(QLatin1String(t))->visible = o.agruparData;

    // "Only totals" counts in the item layout alone. With it, the item lines and the totals per
    // nature disappear and the ticked group, CFOP and CST tables remain; in a document layout the
    // flag is ignored and the totals per nature are shown.
    const bool somente = item && o.somenteTotais;
    ExibeTabelaRelatorio(r, QStringLiteral("Vendas"), !item);
    ExibeTabelaRelatorio(r, QStringLiteral("Itens"), item && !somente);
    ExibeTabelaRelatorio(r, QStringLiteral("Operacoes"), !somente);
    ExibeTabelaRelatorio(r, QStringLiteral("Grupos"), item && o.totalGrupo);
    ExibeTabelaRelatorio(r, QStringLiteral("CFOP"), item && o.totalCfop);
    ExibeTabelaRelatorio(r, QStringLiteral("CST"), item && o.totalCst);
    r.findBand(QStringLiteral("SBGerencial"))->visible = o.gerenciais;
}

} // namespace tavil::backoffice
