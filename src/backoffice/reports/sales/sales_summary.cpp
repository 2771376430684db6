/*
 * Summarises sales per product for a period, with totals per group, instalment plan and means of
 * payment, and keeps a few filter choices in local INI files. CarregaResumoVendas picks a stored
 * procedure from the options, reads its rows, adds them up in memory and derives margin and
 * average from the sums. MontaResumoVendas builds the printed tables, and ConfiguraResumoVendas
 * fills them and hides those that do not apply. When the products come from a grid, the group and
 * payment parts are neither loaded nor shown. Row values are addressed by position, so the column
 * order of the product statement is binding.
 */
#include "backoffice/reports/sales/sales_summary.h"

#include <algorithm>

#include <QHash>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report_objects.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

QList<int> ids(const QList<TNaturezaVenda> &n)
{
    QList<int> r;
    for (const TNaturezaVenda &x : n)
        r << x.id;
    return r;
}

// Opens the where clause itself, unlike the fragment of the sales report, so further conditions
// are appended with " and". It expects the procedure's rows under the alias svp.
QString condicoes(const TOpcoesResumoVendas &o)
{
    // An empty "in ()" is not valid SQL, so no ticked nature becomes a condition that is never
    // true. The statement still runs and returns no rows.
    QString c = o.naturezas.isEmpty()
                    ? QStringLiteral(" where 1 = 2 ")
                    : QStringLiteral(" where svp.id_natope in(%1) ").arg(ListaInteiros(ids(o.naturezas)));
    c += QStringLiteral(" and svp.DECRETO56670 = 'N'");
    // Applies exactly when ProcedimentoResumoVendas picks SP_VENDAS_PRODUTO, that is, when neither
    // option is set.
    if (!o.ignorarDevolvidos && !o.porAutorizacao)
        c += QStringLiteral(" and svp.CONDICIONAL = 'N'");
    if (!o.gerenciais)
        c += QStringLiteral(" and svp.NF_MODELO <> 'GR'");
    return c;
}

QMap<QString, QVariant> datas(const TOpcoesResumoVendas &o)
{
    return {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}};
}

std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesResumoVendas &o)
{
    Query q(c, sql);
    AtribuiValores(q, sql, datas(o));
    return LeDadosConsulta(q);
}

// Sums the payments by name in two levels: the inner select turns each payment into a name and a
// value, the outer one groups by that name, so payments that end up with the same name are merged.
// When returns are discounted, a sale's returned value is taken off the payment with the lowest
// id_numpag. With payments of 60 and 40 and 15 returned, the values are 45 and 40, together 85;
// taking it off each payment would deduct it twice.
QString meiosPagamento(const TOpcoesResumoVendas &o)
{
    // data_hora is text in day, month, year order, so it is cut up and put together as
    // year-month-day before the cast: "05/03/" followed by the year gives year-03-05. If it is
    // null, the record's emissao is used.
    const QString data =
        o.porAutorizacao
            ? QStringLiteral(
                  "case when nf.data_hora is null then nf.emissao else cast(substring(nf.data_hora from 7 "
                  "for 4) || '-' || substring(nf.data_hora from 4 for 2) || '-' || "
                  "substring(nf.data_hora from 1 for 2) as date) end")
            : QStringLiteral("nfv.dt_emissao");
    // the returned value of a sale is taken off its first payment only
    const QString devolvido =
        o.ignorarDevolvidos
            ? QStringLiteral(
                  " - case when pgto.id_numpag = (select min(p2.id_numpag) from tb_nfvenda_fmapagto_nfce p2 "
                  "where p2.id_nfvenda = nfv.id_nfvenda) then coalesce((select sum(coalesce(ci.vlr_total, 0) "
                  "+ coalesce(ci.vlr_frete, 0) + coalesce(ci.vlr_seguro, 0) + coalesce(ci.vlr_despesa, 0) "
                  "- coalesce(ci.vlr_desc, 0)) from tb_nfv_item tni join tb_nfc_item_devolucao dv on "
                  "dv.id_item = tni.id_nfvitem and dv.tipo_docto = 'V' join tb_nfc_item ci on ci.id_nfcitem "
                  "= dv.id_nfcitem where tni.id_nfvenda = nfv.id_nfvenda), 0) else 0 end")
            : QString();
    // The join to tb_nfe takes only the record with the highest id_registro, so a payment is not
    // counted once per record; being an inner join, it also leaves out sales without any record.
    // For the codes '16' to '19' the name comes from tfp_mp, which is limited to four rows so that
    // the left join does not match other forms sharing the code.
    QString sql =
        QStringLiteral(
            "select MEIO_PAGTO, sum(VALOR) as VLR_PAGTO from (select case when pgto.meio_pagto in "
            "('16', '17', '18', '19') then tfp_mp.descricao when nfv.id_fmapgto = 4 and tpar.descricao = "
            "'Cartão de Débito' then 'Cartao de Debito' else tfpn.descricao end as MEIO_PAGTO, "
            "coalesce(pgto.vlr_pagto, 0)%1 as VALOR from tb_nfvenda nfv "
            "inner join tb_nfe nf on nf.id_nfvenda = nfv.id_nfvenda and nf.id_registro = (select "
            "max(e2.id_registro) from tb_nfe e2 where e2.id_nfvenda = nfv.id_nfvenda) "
            "inner join tb_nfvenda_fmapagto_nfce pgto on pgto.id_nfvenda = nfv.id_nfvenda "
            "inner join tb_forma_pagto_nfce tfpn on tfpn.id_fmanfce = pgto.id_fmanfce and "
            "tfpn.descricao <> 'Condicional' "
            "left join tb_forma_pagto_nfce tfp_mp on tfp_mp.id_nfce = pgto.meio_pagto and "
            "tfp_mp.id_fmanfce in (16, 17, 18, 19) "
            "left join tb_parcelamento tpar on tpar.id_parcela = pgto.id_parcela "
            "where %2 between :DI and :DF")
            .arg(devolvido, data);
    // The period condition is already in place, so the empty case is written with " and" here,
    // where condicoes starts with " where".
    sql += o.naturezas.isEmpty()
               ? QStringLiteral(" and 1 = 2 ")
               : QStringLiteral(" and nfv.id_natope in(%1) ").arg(ListaInteiros(ids(o.naturezas)));
    sql += QStringLiteral(" and coalesce(nfv.status, '') not in ('C', 'X')");
    if (!o.gerenciais)
        sql += QStringLiteral(" and coalesce(nfv.nf_modelo, '') <> 'GR'");
    // Leaves out a sale as soon as one of its items has id_ctarec_nfce5949 filled. This piece also
    // closes the inner select and names it m, so every further filter has to be appended before
    // it.
    sql +=
        QStringLiteral(" and not exists (select 1 from tb_nfv_item tni where tni.id_nfvenda = nfv.id_nfvenda "
                       "and tni.id_ctarec_nfce5949 is not null)) m group by MEIO_PAGTO order by MEIO_PAGTO");
    return sql;
}


// A figure of four decimals as a whole number of ten-thousandths, so that sums stay exact.
qint64 decimos(const QVariant &v)
{
    // Turns 1.23456 into 12346, so anything beyond the fourth decimal is rounded before summing.
    // Adding 0.1 and 0.2 becomes 1000 + 2000 = 3000, exactly 0.3 after the division. A null counts
    // as 0.
    return qRound64(v.toDouble() * 10000);
}

// The totals per product group, summed from the products' lines (the products' statement already walked
// every sold item): a product unknown to the stock has no group line, a product without a group falls under
// "Sem Grupo"; ordered by the group's name.
std::shared_ptr<rep::TableReportData> totaisGrupos(platform::db::Connection &c, const rep::TableReportData &resumo)
{
    struct Grupo
    {
        // A null id marks the group of products that have none; it stays null in the published
        // row.
        QVariant id;
        QString descricao;
        qint64 custo = 0, liquido = 0, lucro = 0, quantidade = 0;
    };
    // Reads the group of every identifier in one go instead of asking once per sold product. The
    // left joins keep identifiers without stock or group, which get a null id and the name 'Sem
    // Grupo'.
    Query q(c, QStringLiteral("select esi.id_identificador, esg.id_grupo, coalesce(esg.descricao, 'Sem Grupo') "
                              "from tb_est_identificador esi left join tb_estoque est on est.id_estoque = "
                              "esi.id_estoque left join tb_est_grupo esg on esg.id_grupo = est.id_grupo"));
    q.open();
    QHash<int, QPair<QVariant, QString>> grupoDe;
    for (; !q.eof(); q.next())
        grupoDe.insert(q.field(0).asInteger(),
                       {q.field(1).isNull() ? QVariant() : QVariant(q.field(1).asInteger()), q.field(2).asString()});
    q.close();
    QList<Grupo> grupos;
    // Stores an index into grupos rather than a pointer, because appending may move the list's
    // elements in memory.
    QHash<QString, int> posicao; // by the group's id and name, as the statement grouped them
    for (int r = 0; r < resumo.rowCount(); ++r) {
        const QVariant id = resumo.value(r, 0);
        // A line whose product is null or not in the map is left out, so the groups can add up to
        // less than the report's totals.
        if (id.isNull() || !grupoDe.contains(id.toInt()))
            continue;
        const auto &[grupo, descricao] = grupoDe.value(id.toInt());
        // The id is part of the key so that two groups with the same name stay apart: "7|Bebidas"
        // and "9|Bebidas" are different rows. Products without a group share "-|Sem Grupo".
        const QString chave = (grupo.isNull() ? QStringLiteral("-") : grupo.toString()) + QLatin1Char('|') + descricao;
        auto it = posicao.find(chave);
        if (it == posicao.end()) {
            it = posicao.insert(chave, int(grupos.size()));
            grupos.append(Grupo{grupo, descricao});
        }
        // The reference is taken after the possible append, so it points into the list as it now
        // stands. Positions 2 to 5 are quantity, cost, net sale and profit, as selected in
        // CarregaResumoVendas.
        Grupo &g = grupos[*it];
        g.quantidade += decimos(resumo.value(r, 2));
        g.custo += decimos(resumo.value(r, 3));
        g.liquido += decimos(resumo.value(r, 4));
        g.lucro += decimos(resumo.value(r, 5));
    }
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        if (a.descricao != b.descricao)
            return a.descricao < b.descricao;
        // Breaks ties between equal names: two ids compare as numbers, and a missing id goes
        // before a real one. Two missing ids count as equal, which the sort needs for a consistent
        // order.
        return !a.id.isNull() && !b.id.isNull() ? a.id.toInt() < b.id.toInt() : a.id.isNull() && !b.id.isNull();
    });
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_GRUPO"), QStringLiteral("DESCRICAO"), QStringLiteral("TOT_CUSTO"),
                    QStringLiteral("TOT_VENDA_LIQ"), QStringLiteral("TOT_LUCRO"), QStringLiteral("QTDE"),
                    QStringLiteral("MARGEM")});
    // The margin is computed from the group's sums, not averaged from its products, so large and
    // small sales weigh as they should. A group with cost 100 and 300 sold at 150 and 330 gets
    // (480 - 400) * 100 / 400 = 20, although its products have 50 and 10.
    for (const Grupo &g : grupos) {
        const double custo = g.custo / 10000.0, liquido = g.liquido / 10000.0;
        dados->addRow({g.id, g.descricao, custo, liquido, g.lucro / 10000.0, g.quantidade / 10000.0,
                       MargemResumoVendas(liquido, custo)});
    }
    return dados;
}

} // namespace

// "D" is today alone and "M" the whole calendar month, including the days still to come. Any other
// text, also an empty or lower-case one, gives the last 30 days plus today: 31 December starts at
// 1 December.
QPair<QDate, QDate> PeriodoResumoVendas(const QString &sPeriodo, const QDate &hoje)
{
    if (sPeriodo == QLatin1String("D"))
        return {hoje, hoje};
    if (sPeriodo == QLatin1String("M"))
        return {QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth())};
    return {hoje.addDays(-30), hoje};
}

// The combination of both options is tested first, otherwise the single tests would catch it and
// one of the two choices would be lost.
QString ProcedimentoResumoVendas(const TOpcoesResumoVendas &o)
{
    if (o.ignorarDevolvidos && o.porAutorizacao)
        return QStringLiteral("SP_VENDAS_PRODUTO_SEM_DEVOL_AUT");
    if (o.ignorarDevolvidos)
        return QStringLiteral("SP_VENDAS_PRODUTO_SEM_DEVOL");
    if (o.porAutorizacao)
        return QStringLiteral("SP_VENDAS_PRODUTO_AUTORIZACAO");
    return QStringLiteral("SP_VENDAS_PRODUTO");
}

// Margin over cost, not over the sale price: 150 sold at a cost of 100 gives 50, and 80 sold at
// the same cost gives -20. If either figure is zero or negative the result is 0, which also rules
// out a division by zero.
double MargemResumoVendas(double liquido, double custo)
{
    return liquido > 0 && custo > 0 ? (liquido - custo) * 100 / custo : 0;
}

// The product lines come first, since all other parts depend on them. With no lines the function
// returns early, and the tables for groups, natures and payments stay null.
TDadosResumoVendas CarregaResumoVendas(platform::db::Connection &conexao, const TOpcoesResumoVendas &o)
{
    TDadosResumoVendas d;
    const QString proc = ProcedimentoResumoVendas(o);
    // The rest of the function reads these columns by number, from 0 for the id to 7 for the
    // surcharges, and so does totaisGrupos. A new column belongs at the end and also in the
    // fallback list of names below.
    const QString produtos =
        QStringLiteral(
            "select svp.id_identificador, max(svp.descricao) as DESCRICAO, "
            "coalesce(sum(svp.qtd_item), 0) as QTD_ITEM, coalesce(sum(svp.tot_custo), 0) as TOT_CUSTO, "
            "coalesce(sum(svp.tot_venda_liq), 0) as TOT_VENDA_LIQ, coalesce(sum(svp.tot_lucro), 0) as "
            "TOT_LUCRO, coalesce(sum(svp.tot_desco), 0) as TOT_DESCO, coalesce(sum(svp.tot_acres), 0) as "
            "TOT_ACRES from %1(:DI, :DF) svp")
            .arg(proc) +
        condicoes(o);
    // Kept apart because the list of chosen products has to go between the conditions and the
    // grouping.
    const QString agrupa = QStringLiteral(" group by svp.id_identificador");
    QList<QVariantList> linhas;
    QStringList campos;
    // Appends the rows of one statement to linhas, so several batches end up as one list. Only the
    // statements run through here are counted in comandos; the ones for groups and payments are
    // not.
    const auto junta = [&](const QString &sql) {
        const auto lidas = le(conexao, sql, o);
        ++d.comandos;
        campos = lidas->fieldNames();
        for (int r = 0; r < lidas->rowCount(); ++r) {
            QVariantList l;
            for (int c = 0; c < campos.size(); ++c)
                l << lidas->value(r, c);
            linhas << l;
        }
    };
    // The chosen products are asked for in batches, which keeps each "in" list limited. Each batch
    // groups only its own rows, so an identifier must sit in a single batch to come out as a
    // single line.
    if (o.produtosGrid) {
        for (const QList<int> &lote : LotesIdentificadores(o.produtos))
            junta(produtos + QStringLiteral(" and svp.id_identificador in (%1)").arg(ListaInteiros(lote)) +
                  agrupa);
    } else {
        junta(produtos + agrupa);
    }
    // The statements carry no order, and batches arrive one after the other, so the sorting by
    // description is done once all lines are gathered.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[1].toString() < b[1].toString();
    });
    // With a grid and no batch to run, no result has supplied the column names. This list gives
    // the empty table the same columns in the same order.
    if (campos.isEmpty())
        campos = QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("QTD_ITEM"),         QStringLiteral("TOT_CUSTO"),
                             QStringLiteral("TOT_VENDA_LIQ"),    QStringLiteral("TOT_LUCRO"),
                             QStringLiteral("TOT_DESCO"),        QStringLiteral("TOT_ACRES")};
    d.resumo = std::make_shared<rep::TableReportData>(campos + QStringList{QStringLiteral("MARGEM")});
    // The row is copied because the margin is appended as its ninth value; the report's totals are
    // summed in the same pass. The overall margin is not summed here but derived from the totals
    // in ConfiguraResumoVendas.
    for (QVariantList l : linhas) {
        d.quantidade += l[2].toDouble();
        d.custo += l[3].toDouble();
        d.liquido += l[4].toDouble();
        d.lucro += l[5].toDouble();
        d.descontos += l[6].toDouble();
        d.acrescimos += l[7].toDouble();
        l << MargemResumoVendas(l[4].toDouble(), l[3].toDouble());
        d.resumo->addRow(l);
    }
    if (linhas.isEmpty())
        return d;
    d.vazio = false;
    // An average per unit sold, not per sale: 300 net over 12 units gives 25. The sales report
    // divides by its documents instead, so the two averages are not comparable.
    d.ticketMedio = d.quantidade > 0 ? d.liquido / d.quantidade : 0;
    if (o.totalGrupo && !o.produtosGrid)
        d.grupos = totaisGrupos(conexao, *d.resumo);
    // Lists the ticked natures themselves, sorted on a copy so that the options stay untouched. No
    // query is involved, so a nature without sales is listed as well.
    QList<TNaturezaVenda> marcadas = o.naturezas;
    std::stable_sort(marcadas.begin(), marcadas.end(), [](const TNaturezaVenda &a, const TNaturezaVenda &b) {
        return a.descricao < b.descricao;
    });
    d.operacoes = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NATOPE"), QStringLiteral("DESCRICAO")});
    for (const TNaturezaVenda &n : marcadas)
        d.operacoes->addRow({n.id, n.descricao});
    if (!o.produtosGrid) {
        // Here the choice about returns is passed as the third argument, 'S' or 'N', and only the
        // date choice changes the procedure's name; the product statement encodes both in the
        // name. Every sum has its own coalesce because one null term would make the whole value
        // null. A total of 200 with change 5, discount 10 and freight 20 gives 205.
        QString parc =
            QStringLiteral(
                "select sp.parcelamento as PARCELAMENTO, coalesce(coalesce(sum(sp.vlr_total), 0) - "
                "coalesce(sum(sp.vlr_troco), 0) - coalesce(sum(sp.vlr_desc), 0) - "
                "coalesce(sum(sp.vlr_icm_deso), 0) "
                "+ coalesce(sum(sp.vlr_frete), 0) + coalesce(sum(sp.vlr_seguro), 0) + "
                "coalesce(sum(sp.vlr_ipi), 0) "
                "+ coalesce(sum(sp.vlr_despesa), 0) + coalesce(sum(sp.vlr_st), 0), 0) as VLRTOTAL from "
                "%1(:DI, "
                ":DF, '%2') sp")
                .arg(o.porAutorizacao ? QStringLiteral("sp_vendas_produto_fmapagto_aut")
                                      : QStringLiteral("sp_vendas_produto_fmapagto"),
                     o.ignorarDevolvidos ? QStringLiteral("S") : QStringLiteral("N"));
        parc += o.naturezas.isEmpty()
                    ? QStringLiteral(" where 1 = 2 ")
                    : QStringLiteral(" where sp.id_natope in(%1) ").arg(ListaInteiros(ids(o.naturezas)));
        parc += QStringLiteral(" and sp.parcelamento is not null ");
        if (!o.gerenciais)
            parc += QStringLiteral(" and sp.NF_MODELO <> 'GR'");
        parc += QStringLiteral(" group by sp.parcelamento order by sp.parcelamento");
        d.parcelamentos = le(conexao, parc, o);
        d.meios = le(conexao, meiosPagamento(o), o);
    }
    return d;
}

// Builds every table whatever the options, and ConfiguraResumoVendas later hides what does not
// apply. The column widths of each table add up to 718.
void MontaResumoVendas(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    // amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
    const QString preco = QStringLiteral("MascaraPreco");
    const QString quant = QStringLiteral("MascaraQuant");
    rep::Band &rod = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSResumoVendas"),
            QStringLiteral("Resumo"),
            QString(),
            {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 55, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 243},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 80, true, quant},
             {QStringLiteral("Custo Compra"), QStringLiteral("TOT_CUSTO"), 90, true, preco},
             {QStringLiteral("Vendido Por"), QStringLiteral("TOT_VENDA_LIQ"), 90, true, preco},
             {QStringLiteral("Lucro Bruto"), QStringLiteral("TOT_LUCRO"), 90, true, preco},
             {QStringLiteral("%"), QStringLiteral("MARGEM"), 70, true, preco}}});
    // The left edges repeat the column positions above: 55 + 243 = 298 for the quantity, then 378,
    // 468 and 558, with the margin at 648. A changed column width must be carried over to all
    // footer lines.
    AdicionaLinhaRodape(rod, QStringLiteral("MMTotResumo"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalQuantidade]"), 298, 80, quant},
                         {QStringLiteral("[TotalCusto]"), 378, 90, preco},
                         {QStringLiteral("[TotalLiquido]"), 468, 90, preco},
                         {QStringLiteral("[TotalLucro]"), 558, 90, preco}});
    AdicionaLinhaRodape(rod, QStringLiteral("MMMediaResumo"), QStringLiteral("Lucro Bruto (Média):"), 1,
                        {{QStringLiteral("[LucroMedio]"), 558, 90, preco},
                         {QStringLiteral("[MargemMedia]"), 648, 70, preco}});
    AdicionaLinhaRodape(rod, QStringLiteral("MMAcresResumo"), QStringLiteral("Total Acréscimos:"), 2,
                        {{QStringLiteral("[TotalAcrescimos]"), 468, 90, preco}});
    AdicionaLinhaRodape(rod, QStringLiteral("MMDescResumo"), QStringLiteral("Total Descontos:"), 3,
                        {{QStringLiteral("[TotalDescontos]"), 468, 90, preco}});
    AdicionaLinhaRodape(rod, QStringLiteral("MMGeralResumo"), QStringLiteral("Total Geral (Líquido):"), 4,
                        {{QStringLiteral("[TotalLiquido]"), 468, 90, preco}});
    AdicionaLinhaRodape(rod, QStringLiteral("MMTicketResumo"), QStringLiteral("* Ticket médio:"), 5,
                        {{QStringLiteral("[TicketMedio]"), 468, 90, preco}});
    AdicionaNotaRodape(
        rod, QStringLiteral("MMNotaTicket"),
        QStringLiteral("* O Ticket Médio refere-se ao valor total dividido pela quantidade de itens."));
    AdicionaNotaRodape(rod, QStringLiteral("MMNotaECF"),
                       QStringLiteral("Observação: Este relatório inclui operações de ECF."));
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSOperacoesImprime"),
                                QStringLiteral("Operacoes"),
                                QStringLiteral("Operações Listadas"),
                                {{QStringLiteral("Natureza"), QStringLiteral("DESCRICAO"), 718}}});
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSParcelamentos"),
                                QStringLiteral("Parcelamentos"),
                                QStringLiteral("Totais de Produtos por Parcelamento"),
                                {{QStringLiteral("Parcelamento"), QStringLiteral("PARCELAMENTO"), 518},
                                 {QStringLiteral("Total"), QStringLiteral("VLRTOTAL"), 200, true, preco}}});
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSMeiosPagto"),
                                QStringLiteral("Meios"),
                                QStringLiteral("Totais de Produtos por Meio de Pagamento"),
                                {{QStringLiteral("Meio de Pagamento"), QStringLiteral("MEIO_PAGTO"), 518},
                                 {QStringLiteral("Total"), QStringLiteral("VLR_PAGTO"), 200, true, preco}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSGrupos"),
            QStringLiteral("Grupos"),
            QStringLiteral("Total por Grupo de Produtos/Serviços"),
            {{QStringLiteral("Grupo"), QStringLiteral("DESCRICAO"), 248},
             {QStringLiteral("Qtde"), QStringLiteral("QTDE"), 80, true, quant},
             {QStringLiteral("Custo Compra"), QStringLiteral("TOT_CUSTO"), 90, true, preco},
             {QStringLiteral("Vendido Por"), QStringLiteral("TOT_VENDA_LIQ"), 100, true, preco},
             {QStringLiteral("Lucro Bruto"), QStringLiteral("TOT_LUCRO"), 100, true, preco},
             {QStringLiteral("%"), QStringLiteral("MARGEM"), 100, true, preco}}});
    // Zeros let the footer expressions resolve before any data is loaded; the real values come
    // from ConfiguraResumoVendas.
    for (const char *v : {"TotalQuantidade", "TotalCusto", "TotalLiquido", "TotalLucro", "LucroMedio",
                          "MargemMedia", "TotalAcrescimos", "TotalDescontos", "TicketMedio"})
        r.setVariable(QLatin1String(v), 0.0);
    r.setVariable(QStringLiteral("bProdutosGrid"), false);
    r.setVariable(QStringLiteral("bGrupos"), false);
}

void ConfiguraResumoVendas(rep::Report &r, const TOpcoesResumoVendas &o, const TDadosResumoVendas &d)
{
    // Tables not loaded, such as the payments when a grid is used, are replaced by empty ones with
    // the columns their bands print.
    const auto publica = [&](const QString &nome, const std::shared_ptr<rep::TableReportData> &dados,
                             const QStringList &campos) {
        r.setDataSet(nome, dados ? dados : std::make_shared<rep::TableReportData>(campos));
    };
    // No column names are needed as a fallback, because CarregaResumoVendas creates this table
    // even when nothing was sold.
    publica(QStringLiteral("frxDBDSResumoVendas"), d.resumo, {});
    publica(QStringLiteral("frxDBDSOperacoesImprime"), d.operacoes, {QStringLiteral("DESCRICAO")});
    publica(QStringLiteral("frxDBDSParcelamentos"), d.parcelamentos,
            {QStringLiteral("PARCELAMENTO"), QStringLiteral("VLRTOTAL")});
    publica(QStringLiteral("frxDBDSMeiosPagto"), d.meios,
            {QStringLiteral("MEIO_PAGTO"), QStringLiteral("VLR_PAGTO")});
    publica(QStringLiteral("frxDBDSGrupos"), d.grupos,
            {QStringLiteral("DESCRICAO"), QStringLiteral("QTDE"), QStringLiteral("TOT_CUSTO"),
             QStringLiteral("TOT_VENDA_LIQ"), QStringLiteral("TOT_LUCRO"), QStringLiteral("MARGEM")});
    const int linhas = d.resumo ? d.resumo->rowCount() : 0;
    r.setVariable(QStringLiteral("bProdutosGrid"), o.produtosGrid);
    r.setVariable(QStringLiteral("Filtro"), o.produtosGrid ? o.filtro : QString());
    r.setVariable(QStringLiteral("bGrupos"), o.totalGrupo);
    r.setVariable(QStringLiteral("TotalQuantidade"), d.quantidade);
    r.setVariable(QStringLiteral("TotalCusto"), d.custo);
    r.setVariable(QStringLiteral("TotalLiquido"), d.liquido);
    r.setVariable(QStringLiteral("TotalLucro"), d.lucro);
    // Average profit per product line, not per unit: a profit of 90 over 3 lines gives 30. Without
    // lines it is 0 instead of a division by zero.
    r.setVariable(QStringLiteral("LucroMedio"), linhas > 0 ? d.lucro / linhas : 0.0);
    r.setVariable(QStringLiteral("MargemMedia"), MargemResumoVendas(d.liquido, d.custo));
    r.setVariable(QStringLiteral("TotalAcrescimos"), d.acrescimos);
    r.setVariable(QStringLiteral("TotalDescontos"), d.descontos);
    r.setVariable(QStringLiteral("TicketMedio"), d.ticketMedio);
    // Follows the same conditions as the loading, so a table that was never queried is hidden
    // rather than printed empty.
    ExibeTabelaRelatorio(r, QStringLiteral("Parcelamentos"), !o.produtosGrid);
    ExibeTabelaRelatorio(r, QStringLiteral("Meios"), !o.produtosGrid);
    ExibeTabelaRelatorio(r, QStringLiteral("Grupos"), !o.produtosGrid && o.totalGrupo);
}

// Reads the same file, section and key that GravaFiltroDataAutorizacao writes, so a change of
// either name must be made in both functions.
bool LeFiltroDataAutorizacao(const QString &chave)
{
    return shared::LeParametroIni(shared::PastaLocal + QStringLiteral("Data_Filtro.INI"),
                                  QStringLiteral("FILTRO"), chave, 5, false)
        .toBool();
}

void GravaFiltroDataAutorizacao(const QString &chave, bool marcado)
{
    shared::GravaParametroIni(shared::PastaLocal + QStringLiteral("Data_Filtro.INI"),
                              QStringLiteral("FILTRO"), chave, 5, marcado);
}

// A kept false is read as false (not as the default), so an unticked option comes back unticked; a file
// that cannot be read gives the defaults.
bool LeOpcaoDashboard(const QString &secao, const QString &chave, int funcionario, bool padrao)
{
    platform::IniFile ini(shared::PastaLocal + QStringLiteral("DashBoard_Filtros.Ini"));
    // The employee's number is part of the key, so each one keeps separate choices in the same
    // section: key "X" for employee 7 is stored as "X_7". The key must not contain a marker such
    // as %1 itself, because the second replacement would then fill that one.
    return ini.ReadBool(secao, QStringLiteral("%1_%2").arg(chave).arg(funcionario), padrao);
}

void GravaOpcaoDashboard(const QString &secao, const QString &chave, int funcionario, bool valor)
{
    // The key has to be composed exactly as in LeOpcaoDashboard, or the saved choice is not found
    // again. The result of the write is dropped on purpose, so a failure is not reported to the
    // caller.
    platform::IniFile ini(shared::PastaLocal + QStringLiteral("DashBoard_Filtros.Ini"));
    (void)ini.WriteBool(secao, QStringLiteral("%1_%2").arg(chave).arg(funcionario), valor);
}

} // namespace tavil::backoffice
