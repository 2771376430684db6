/*
 * Builds the SQL text of the commission report and runs none of it. The options first pass through
 * OpcoesEfetivas, then the per-document sources (invoices, coupons, returns) are written as
 * selects over items, stacked by tabela in one temporary table and summed by an outer select.
 * Since the sources meet in a union, they must give the same columns in the same order, and a
 * column added to one has to be added to the others. The texts share the named parameters
 * :id_vend, :datai and :dataf, so a statement covers one salesperson and one period.
 */
#include "backoffice/reports/commercial/commission_statements.h"

#include <QStringList>

namespace tavil::backoffice {

namespace {

bool baseComissoes(const TOpcoesComissao &o)
{
    return o.base == BaseComissao::Comissoes;
}

// Kinds 1 (written off in the period) and 2 (falling due in it) are the ones that follow the
// receivables. Kinds 0, 3 and 4 go by the document's own date and carry zeros as receipt figures.
bool segueRecebimento(const TOpcoesComissao &o, int a)
{
    return baseComissoes(o) && (a == 1 || a == 2);
}

// By default the interest and additions of a settlement do not count as received in the period.
// The document's receipt figures as correlated sums over its own links (`ligacao`, matched by `documento`),
// settlements of kind "B" left out: received in the period, the receivables' total and received to date
// (`descontos`: with the discounts added back); interest and additions count in the period only on request.
QString recebimentos(const TOpcoesComissao &o, const QString &ligacao, const QString &documento,
                     bool descontos)
{
    // The text ends with the bracket that closes the "(select" opened by the expression placed
    // before it, so it can only be used as the tail of such a subselect. A null settlement kind
    // reads as 'T' and therefore counts.
    const QString baixas = QStringLiteral("from %1 lig join tb_ctarec_baixa b on b.id_ctarec = lig.id_ctarec "
                                          "where lig.%2 and coalesce(b.tip_recbto, 'T') <> 'B')")
                               .arg(ligacao, documento);
    // The %1 left in the text takes the column to add up. A settlement outside the period adds 0,
    // and the outer coalesce turns the null sum of a document without settlements into 0.
    const QString noPeriodo = QStringLiteral("coalesce(sum(iif(b.dt_baixa + 0 between :datai and :dataf, b.%1, "
                                             "0)), 0)");
    QString periodo = QStringLiteral("(select ") + noPeriodo.arg(QStringLiteral("vlr_receb"));
    // A settlement of 110 that holds 10 of interest counts as 100 here, and as 110 when
    // jurosAcrescimo is on.
    if (!o.jurosAcrescimo)
        periodo += QStringLiteral(" - (") + noPeriodo.arg(QStringLiteral("vlr_juro")) + QStringLiteral(" + ") +
                   noPeriodo.arg(QStringLiteral("vlr_acresc")) + QStringLiteral(")");
    // The receivables' total has a subselect of its own, without the settlements: joined to them,
    // a receivable of 300 settled in two parts would add up to 600. The received to date leaves
    // interest and additions out whatever the option says, so it can be compared with that total.
    return periodo + QStringLiteral(" ") + baixas + QStringLiteral(" as vlr_recebido_periodo, \r\n") +
           QStringLiteral("(select coalesce(sum(r.vlr_ctarec), 0) from %1 lig join tb_conta_receber r on "
                          "r.id_ctarec = lig.id_ctarec where lig.%2) as vlr_receber,\r\n")
               .arg(ligacao, documento) +
           QStringLiteral("(select coalesce(sum(b.vlr_receb), 0)%1 - coalesce(sum(b.vlr_juro), 0) - "
                          "coalesce(sum(b.vlr_acresc), 0) ")
               .arg(descontos ? QStringLiteral(" + coalesce(sum(b.vlr_desc), 0)") : QString()) +
           baixas + QStringLiteral(" as vlr_recebido, \r\n");
}

// Holds the places of the three figures of recebimentos, with the same names and in the same
// order, for the sources that do not follow receivables. The cast gives the plain zeros a decimal
// type to meet the sums on the other side of the union.
QString recebimentosZerados()
{
    return QStringLiteral("cast(0 as numeric(18,4)) as vlr_recebido_periodo,\r\n"
                          "cast(0 as numeric(18,4)) as vlr_receber,\r\n"
                          "cast(0 as numeric(18,4)) as vlr_recebido,\r\n");
}

// A receivable of the document (linked through `ligacao`, matched by `documento`) written off in the period
// (a = 1) or falling due in it (a = 2), as a correlated test that reads only the document's own links (the
// "+ 0" keeps the date indexes out, so that the test starts from the document, not from every settlement).
QStringList contasDoPeriodo(int a, const QString &ligacao, const QString &documento)
{
    // The bracket of "exists" opened here is closed by the last line of whichever branch follows.
    QStringList s{QStringLiteral("and exists (select 1 from %1 lig").arg(ligacao)};
    // Any value but 1 takes the due date branch, so callers ask for this test with 1 or 2 alone.
    // There the settlements come by a left join: a receivable nobody has paid yet has no
    // settlement row, its null kind reads as 'T' and it stays in.
    if (a == 1)
        s << QStringLiteral("   join tb_ctarec_baixa rc on rc.id_ctarec = lig.id_ctarec")
          << QStringLiteral("   where lig.%1").arg(documento)
          << QStringLiteral("   and rc.dt_baixa + 0 between :datai and :dataf")
          << QStringLiteral("   and rc.tip_recbto <> 'B')");
    else
        s << QStringLiteral("   join tb_conta_receber rc on rc.id_ctarec = lig.id_ctarec")
          << QStringLiteral("   left join tb_ctarec_baixa tcc on rc.id_ctarec = tcc.id_ctarec")
          << QStringLiteral("   where lig.%1").arg(documento)
          << QStringLiteral("   and rc.dt_vencto + 0 between :datai and :dataf")
          << QStringLiteral("   and coalesce(tcc.tip_recbto,'T') <> 'B')");
    return s;
}

// The closing line break lets the next fragment be appended directly. An empty entry only leaves a
// blank line in the SQL, which is why conditions that do not apply can be passed as empty strings.
QString junta(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The sums keep the names of the columns they add up. The text ends with a comma, so another
// column has to follow it.
QString somas()
{
    return QStringLiteral("sum(valor) as valor,\r\nsum(frete) as frete,\r\nsum(frete_emitente) as "
                          "frete_emitente,\r\nsum(vlr_seguro) as vlr_seguro,\r\nsum(vlr_despesa) as "
                          "vlr_despesa,\r\nsum(impostos) as impostos,\r\n");
}

// The percentage weighted by the items' values and the per-document receipt figures (repeated on every item
// row, averaged back to one value); a document whose values add up to 0 weighs 0.
QString mediasPonderadas()
{
    // Items of 100 at 5 and 300 at 1 give (500 + 300) / 400 = 2, not the plain average of 3. For
    // the receipt figures, a document of three items that each repeat 200 gives 600 / 3 = 200.
    // There is no comma at the end: this text closes the select list.
    return QStringLiteral(
        "case when sum(valor) = 0 then cast(0 as numeric(18,4)) else sum(valor * vpor_comissao) / "
        "sum(valor) end as vpor_comissao,\r\n"
        "sum(vlr_recebido_periodo) / count(1) as vlr_recebido_periodo,\r\n"
        "sum(vlr_receber) / count(1) as vlr_receber,\r\n"
        "sum(vlr_recebido) / count(1) as vlr_recebido\r\n");
}

QString tabela(const QStringList &fontes)
{
    // "union all" and not "union": two items with equal columns are two sales, and a plain union
    // would fold them into one. The column names come from the first source, which in each list
    // built below is SQLNotasFiscais.
    return QStringLiteral("with tabelatmp as (\r\n") + fontes.join(QStringLiteral("\r\nunion all\r\n")) +
           QStringLiteral("\r\n)\r\n");
}

} // namespace

// Returns a copy in which options that do not apply together are switched off. The order matters,
// as the later tests read the `contas` the first one may have changed: base Vendas with Recebidas
// and item by item becomes Todas, keeps item by item and loses jurosAcrescimo.
TOpcoesComissao OpcoesEfetivas(const TOpcoesComissao &o)
{
    TOpcoesComissao r = o;
    if (r.base == BaseComissao::Vendas)
        r.contas = ContasComissao::Todas;
    // The receipt figures belong to a whole document, so the item by item layout is kept only when
    // all accounts are listed.
    if (r.contas != ContasComissao::Todas)
        r.itemPorItem = false;
    // Interest and additions matter only for what was received in the period.
    if (r.contas != ContasComissao::Recebidas)
        r.jurosAcrescimo = false;
    return r;
}

// An SQL expression, not a value: the statement that takes it in must name the invoice table tnv.
// The same goes for NumeroDocumentoComissao and SQLPercCondicional.
QString TipoDocumentoComissao()
{
    return QStringLiteral("case when tnv.nf_modelo = '77' then 'Venda'     when tnv.nf_modelo = 'GR' then "
                          "'Venda Ger.'     else 'NF' end");
}

// Models '77' and 'GR' show the internal id as their number; the others show the invoice number.
QString NumeroDocumentoComissao()
{
    return QStringLiteral("case when tnv.nf_modelo = '77' then tnv.id_nfvenda     when tnv.nf_modelo = 'GR' "
                          "then tnv.id_nfvenda     else tnv.nf_numero end");
}

// Gives the share of the payments made in "Condicional": 30 out of 120 is 0.25. With payments but
// none of that form the upper sum is null, and so is the fraction. Other models give 0. The
// fraction is the same on every item of a document, so the outer selects can group by it.
QString SQLPercCondicional()
{
    // a document whose payments add up to 0 has no fraction (null, read as 0)
    return junta({QStringLiteral("case when tnv.nf_modelo in ('77', 'GR') then "),
                  QStringLiteral("(select sum(tforma.vlr_pagto) from tb_nfvenda_fmapagto_nfce tforma"),
                  QStringLiteral("        inner join tb_forma_pagto_nfce tpgto on tpgto.id_fmanfce = "
                                 "tforma.id_fmanfce"),
                  QStringLiteral("        where tforma.id_nfvenda = tnv.id_nfvenda "),
                  QStringLiteral("        and tpgto.descricao = 'Condicional') /"),
                  QStringLiteral("nullif((select sum(tforma.vlr_pagto) from tb_nfvenda_fmapagto_nfce tforma"),
                  QStringLiteral("        where tforma.id_nfvenda = tnv.id_nfvenda), 0)"),
                  QStringLiteral("else 0 end as perc_condicional,")});
}

// One row per invoice item. `a` picks the documents: 0 by issue date, 1 with a receivable written
// off in the period, 2 with one falling due in it, 3 paid in the form 1 and of model '59' or '65',
// by issue date. `b` asks for the cancelled ones. The options must already have gone through
// OpcoesEfetivas: base Vendas with `contas` other than Todas would get no period test for kinds 0,
// 1 and 2.
QString SQLNotasFiscais(const TOpcoesComissao &o, int a, bool b)
{
    // VALOR is net of the item's discount: 100 less 10 gives 90. FRETE holds the freight in all
    // cases, FRETE_EMITENTE only with tipo_frete 0, so the two must not be added together. The tax
    // situation is read from its second character, so '060' and '160' both give '60'.
    QStringList s{
        QStringLiteral("select tnv.dt_emissao as VDT_EMISSAO, "),
        TipoDocumentoComissao() + QStringLiteral(" as VTIPO_DOCTO,"),
        QStringLiteral("tnv.id_nfvenda as ID_DOCTO,"),
        NumeroDocumentoComissao() + QStringLiteral(" as VNUM_DOCTO,"),
        QStringLiteral("tnv.id_cliente as VID_CLIENTE,"),
        QStringLiteral("tcl.nome as VCLIENTE,"),
        QStringLiteral("tni.vlr_total-coalesce(tni.vlr_desc,0) as VALOR,"),
        QStringLiteral("coalesce(tni.vlr_frete,0) as FRETE,"),
        QStringLiteral(
            "case when tnv.tipo_frete=0 then coalesce(tni.vlr_frete,0) else 0 end as FRETE_EMITENTE,"),
        QStringLiteral("coalesce(tni.vlr_seguro,0) as vlr_seguro,"),
        QStringLiteral("coalesce(tni.vlr_despesa,0) as vlr_despesa,"),
        // the ST a line of situation 60 (CSOSN 500) keeps was retained before: the sale bills none of it
        QStringLiteral(
            "coalesce(tip.vlr_ipi,0)+case when substring(coalesce(tic.cst_icms,tni.cst_icms,'') from 2 "
            "for 2)='60' or tni.csosn='500' then 0 else coalesce(tst.vlr_st,0) end"
            "+coalesce(tfcp.vlr_fcp_st,0)-coalesce(tni.vlr_icm_deso,0) as IMPOSTOS,"),
    };
    QString sql = junta(s) + SQLPercCondicional() + QStringLiteral("\r\n");
    // Both commission tables are left joined; the first is read before the second, and an item
    // found in neither gives 0.
    s = {QStringLiteral("cast(coalesce(tnc.por_comissao, tnic.por_comissao, 0) as numeric(18,4)) as "
                        "VPOR_COMISSAO,")};
    sql += junta(s);
    if (segueRecebimento(o, a))
        sql += recebimentos(o, QStringLiteral("tb_nfv_ctarec"), QStringLiteral("id_nfvenda = tnv.id_nfvenda"),
                            false);
    else
        sql += recebimentosZerados();
    // The "+ 0" keeps the invoice's key index out of the item join, so the statement always starts from the
    // salesperson's invoices (their own indexes) and reaches the items by the invoice; otherwise, with index
    // statistics not yet computed (as in a database just created), every item of every invoice is read once
    // per salesperson.
    s = {QStringLiteral("tni.id_identificador as VID_IDENTIFICADOR,"),
         QStringLiteral("tes.descricao as VDESCRICAO,"),
         QStringLiteral("tni.qtd_item as VQTD_ITEM,"),
         QStringLiteral("tni.num_item as VNUM_ITEM,"),
         QStringLiteral("tnv.id_vendedor,"),
         QStringLiteral("tfu.nome as vendedor"),
         QStringLiteral("from tb_nfvenda tnv"),
         QStringLiteral("inner join tb_nfv_item tni on tnv.id_nfvenda + 0 = tni.id_nfvenda "),
         QStringLiteral("and substring(tni.cfop from 2) <> '929'"),
         QStringLiteral("left join tb_nfv_item_comissao tnc on tni.id_nfvitem = tnc.id_nfvitem"),
         QStringLiteral("left join tb_nfse_item_comissao tnic on tni.id_nfvitem = tnic.id_nfvitem"),
         QStringLiteral("inner join tb_est_identificador tei on tni.id_identificador = tei.id_identificador"),
         QStringLiteral("inner join tb_estoque tes on tei.id_estoque = tes.id_estoque"),
         QStringLiteral("left join tb_cliente tcl on tnv.id_cliente = tcl.id_cliente"),
         QStringLiteral("left join TB_FUNCIONARIO tfu on tfu.id_funcionario = tnv.id_vendedor"),
         QStringLiteral("left join tb_nfv_item_ipi tip on tni.id_nfvitem = tip.id_nfvitem"),
         QStringLiteral("left join tb_nfv_item_st tst on tni.id_nfvitem = tst.id_nfvitem"),
         QStringLiteral("left join tb_nfv_item_icms tic on tni.id_nfvitem = tic.id_nfvitem"),
         QStringLiteral("left join tb_nfv_item_fcp tfcp on tni.id_nfvitem = tfcp.id_nfvitem"),
         QStringLiteral("left join tb_nat_operacao tnat on tnat.id_natope = tnv.id_natope")};
    // one row per document paid in the form 1, however many payments of that form it holds
    if (a == 3)
        s << QStringLiteral("inner join (select distinct id_nfvenda")
          << QStringLiteral("from tb_nfvenda_fmapagto_nfce")
          << QStringLiteral("where id_fmanfce = 1) tnfn on tnv.id_nfvenda = tnfn.id_nfvenda");
    s << QStringLiteral("where tnv.id_vendedor = :id_vend ");
    // Exactly one of this test and the next is written. Base Comissoes wants an item with a
    // percentage above 0; base Vendas wants an operation whose base_comissao is above 0, so an
    // invoice without an operation drops out there.
    s << (baseComissoes(o) ? QStringLiteral("and ((tnc.por_comissao>0) or (tnic.por_comissao>0))")
                           : QString());
    s << (baseComissoes(o) ? QString() : QStringLiteral("and coalesce(tnat.base_comissao,0) > 0"));
    // A null status passes neither test.
    s << (b ? QStringLiteral("and tnv.status = 'C'") : QStringLiteral("and tnv.status not in ('X', 'C')"));
    // Kinds 1 and 2 of the receipt accounts get no issue date test, because the period applies to
    // the receivable: an invoice issued in January and settled in March belongs to March.
    if (o.contas == ContasComissao::Todas || a == 3)
        s << QStringLiteral("and tnv.dt_emissao between :datai and :dataf");
    if (a == 3)
        s << QString() << QStringLiteral(" and tnv.nf_modelo in ('59', '65')");
    // One return row takes the whole item out, whatever quantity came back. The receipt statements
    // have no returns source to subtract it, unlike the one for all accounts.
    if (segueRecebimento(o, a)) {
        // returned items out (a correlated test on the item, read by its index)
        s << QString()
          << QStringLiteral(
                 "and not exists (select 1 from tb_nfc_item_devolucao dv where dv.id_item = tni.id_nfvitem")
          << QStringLiteral("   and dv.tipo_docto='V')");
        s << contasDoPeriodo(a, QStringLiteral("tb_nfv_ctarec"),
                             QStringLiteral("id_nfvenda = tnv.id_nfvenda"));
    }
    return sql + s.join(QStringLiteral("\r\n"));
}

// One row per coupon item, in the column order of SQLNotasFiscais. `a` is 0 for all coupons by
// date, 4 for those without instalments by date, and 1 or 2 for those with instalments, chosen by
// their receivables.
QString SQLCupons(const TOpcoesComissao &o, int a)
{
    // Two units at 10 with an item discount of 1, a discount share of 0.50 and an addition share
    // of 0.20 give 20 - 1 - 0.50 + 0.20 = 18.70. The constant zeros fill the columns that only the
    // other sources have.
    QString sql = junta(
        {QStringLiteral("select tcu.dt_cupom as VDT_EMISSAO,"), QStringLiteral("'CUPOM' as VTIPO_DOCTO,"),
         QStringLiteral("tcu.id_cupom as ID_DOCTO,"), QStringLiteral("tcu.coo as VNUM_DOCTO,"),
         QStringLiteral("tcu.id_cliente as VID_CLIENTE,"), QStringLiteral("tcl.nome as VCLIENTE,"),
         // the item's share of the coupon's discount and addition
         QStringLiteral("cast((tci.vlr_unit*tci.qtd_item)-"), QStringLiteral("coalesce(tcd.vlr_desc,0)-"),
         QStringLiteral("coalesce((select rd.desc_rateio from sp_rateio_desconto_item(tci.id_cupom) "
                        "rd where rd.id_itemcup = tci.id_itemcup),0)+"),
         QStringLiteral("coalesce((select ra.acres_rateio from sp_rateio_acrescimo_item(tci.id_cupom) "
                        "ra where ra.id_itemcup = tci.id_itemcup),0)"),
         QStringLiteral("as numeric(18,4)) as VALOR,"), QStringLiteral("0 as FRETE,"),
         QStringLiteral("0 as FRETE_EMITENTE,"), QStringLiteral("0 as vlr_seguro,"),
         QStringLiteral("0 as vlr_despesa,"), QStringLiteral("0 as IMPOSTOS,"),
         QStringLiteral("0 as perc_condicional,"),
         QStringLiteral("cast(COALESCE(tcc.por_comissao,0) as numeric(18,4)) as VPOR_COMISSAO,")});
    // Discounts are added back here: a receivable of 100 settled with 90 and a discount of 10
    // counts as 100 received, which leaves nothing open.
    if (segueRecebimento(o, a))
        sql += recebimentos(o, QStringLiteral("tb_cupom_ctarec"), QStringLiteral("id_cupom = tcu.id_cupom"),
                            true);
    else
        sql += recebimentosZerados();
    // The test on cancelled items sits in a left join, but the inner joins on tei and tes then
    // need a live item, so a coupon with all its items cancelled gives no row.
    QStringList s{
        QStringLiteral("tci.id_identif as VID_IDENTIFICADOR,"),
        QStringLiteral("tes.descricao as VDESCRICAO,"),
        QStringLiteral("cast(coalesce(tci.qtd_item,0) as numeric(18,4)) as VQTD_ITEM,"),
        QStringLiteral("tci.num_item as VNUM_ITEM,"),
        QStringLiteral("tcu.id_vendedor,"),
        QStringLiteral("tfu.nome as vendedor"),
        QStringLiteral("from tb_cupom tcu"),
        QStringLiteral("left join tb_cupom_item tci on tcu.id_cupom = tci.id_cupom "),
        QStringLiteral("and item_cancel<>'S'"),
        QStringLiteral("left join tb_cupom_item_comissao tcc on tci.id_itemcup = tcc.id_itemcup"),
        QStringLiteral("left join tb_cupom_item_desc tcd on tci.id_itemcup = tcd.id_itemcup"),
        QStringLiteral("left join tb_cliente tcl on tcu.id_cliente = tcl.id_cliente"),
        QStringLiteral("left join TB_FUNCIONARIO tfu on tfu.id_funcionario = tcu.id_vendedor"),
        QStringLiteral("inner join tb_est_identificador tei on tci.id_identif = tei.id_identificador"),
        QStringLiteral("inner join tb_estoque tes on tei.id_estoque = tes.id_estoque"),
        QStringLiteral("left join tb_nat_operacao tnat on tnat.id_natope = tcu.id_natope")};
    const bool porContas = o.contas != ContasComissao::Todas;
    // The instalment tests further down read tpa, so this join and those tests go together. As an
    // inner join it also drops coupons without a matching instalment plan.
    if (porContas)
        s << QStringLiteral("inner join tb_parcelamento tpa on tcu.id_parcela = tpa.id_parcela");
    s << QStringLiteral("where tei.id_identificador is not null")
      << QStringLiteral("and tcu.ind_cancel<>'S'");
    s << (baseComissoes(o) ? QStringLiteral("and tcc.por_comissao>0") : QString());
    s << (baseComissoes(o) ? QString() : QStringLiteral("and coalesce(tnat.base_comissao,0) > 0"));
    s << QStringLiteral("and tcu.id_vendedor = :id_vend");
    // For kinds 1 and 2 the period is tested on the receivables instead.
    if (a == 0 || a == 4)
        s << QStringLiteral("and tcu.dt_cupom between :datai and :dataf");
    if (baseComissoes(o) && porContas) {
        // Kinds 4 and 1 are read into the same union for received accounts. Testing for 0 and for
        // more than 0 keeps them apart, so that no coupon is counted twice.
        if (a == 4)
            s << QStringLiteral(" and tpa.n_parcelas=0");
        else if (a == 1 || a == 2)
            s << QStringLiteral(" and tpa.n_parcelas>0");
        // The commission row can stand for the item because base Comissoes has already required
        // its percentage to be above 0.
        s << QStringLiteral(
                 " and not exists (select 1 from tb_nfc_item_devolucao dv where dv.id_item = tcc.id_itemcup")
          << QStringLiteral("            and dv.tipo_docto='C')");
        if (a == 1 || a == 2) {
            s << contasDoPeriodo(a, QStringLiteral("tb_cupom_ctarec"),
                                 QStringLiteral("id_cupom = tcu.id_cupom"));
        }
    }
    return sql + s.join(QStringLiteral("\r\n"));
}

// Returned items as negative rows, in the period of the return and not of the sale. The number
// shown is that of the return document, while ID_DOCTO, the customer and the salesperson are those
// of the sale. It is used only when all accounts are listed.
QString SQLDevolucoes(const TOpcoesComissao &o)
{
    // With base Comissoes the return takes the percentage of the item sold. An item of 80 with a
    // discount of 5 gives -75; at 2 the weighted average is -150 / -75 = 2, so the percentage
    // stays positive and only the value is negative.
    const bool com = baseComissoes(o);
    QStringList s{
        QStringLiteral("select tnc.dt_emissao as VDT_EMISSAO,"),
        QStringLiteral("case when tnid.tipo_docto = 'V' then 'Dev. NF'"),
        QStringLiteral("  when tnid.tipo_docto = 'C' then 'Dev. CF'"),
        QStringLiteral("  else 'Dev.'"),
        QStringLiteral("end as VTIPO_DOCTO,"),
        QStringLiteral("coalesce(tn.id_nfvenda, tc.id_cupom) as ID_DOCTO,"),
        QStringLiteral("tnc.nf_numero as VNUM_DOCTO,"),
        QStringLiteral("coalesce(tn.id_cliente,tc.id_cliente) as VID_CLIENTE,"),
        QStringLiteral(
            "(select nome from tb_cliente where id_cliente = coalesce(tn.id_cliente,tc.id_cliente)) as "
            "VCLIENTE,"),
        QStringLiteral("(tnci.vlr_total-coalesce(tnci.vlr_desc,0))*-1 as VALOR,"),
        QStringLiteral("(coalesce(tnci.vlr_frete,0))*-1 as FRETE,"),
        QStringLiteral("(case when tnc.tipo_frete=0 then coalesce(tnci.vlr_frete,0) else 0 end) *-1 as "
                       "FRETE_EMITENTE,"),
        QStringLiteral("coalesce(tnci.vlr_seguro,0)*-1 as vlr_seguro,"),
        QStringLiteral("coalesce(tnci.vlr_despesa,0)*-1 as vlr_despesa,"),
        QStringLiteral("(coalesce(tnii.vlr_ipi,0)+coalesce(tnis.vlr_st,0))*-1 as IMPOSTOS,"),
        QStringLiteral("0 as perc_condicional,"),
        com ? QStringLiteral(
                  "cast(coalesce(coalesce(tnic.por_comissao,tcic.por_comissao),0) as numeric(18,4)) as "
                  "VPOR_COMISSAO,")
            : QStringLiteral("cast(0 as numeric(18,4)) as VPOR_COMISSAO,"),
    };
    QString sql = junta(s) + recebimentosZerados();
    s = {QStringLiteral("tnci.id_identificador as VID_IDENTIFICADOR,"),
         QStringLiteral("veb.descricao as VDESCRICAO,"),
         QStringLiteral("tnci.qtd_item as VQTD_ITEM,"),
         QStringLiteral("tnci.num_item as VNUM_ITEM,"),
         QStringLiteral("coalesce(tn.id_vendedor, tc.id_vendedor) as id_vendedor,"),
         QStringLiteral("tfu.nome as vendedor"),
         QStringLiteral("from tb_nfc_item_devolucao tnid"),
         QStringLiteral("  inner join tb_nfc_item tnci on tnid.id_nfcitem = tnci.id_nfcitem "),
         QStringLiteral("  inner join tb_nfcompra tnc on tnci.id_nfcompra = tnc.id_nfcompra"),
         QStringLiteral("  left join tb_nfc_item_ipi tnii on tnci.id_nfcitem = tnii.id_nfcitem"),
         QStringLiteral("  left join tb_nfc_item_st tnis on tnci.id_nfcitem = tnis.id_nfcitem"),
         QStringLiteral(
             "  left join tb_est_identificador tei on tnci.id_identificador = tei.id_identificador"),
         QStringLiteral("  left join tb_estoque veb on tei.id_estoque = veb.id_estoque")};
    // These joins must come before the ones on the sale's items, which read their aliases. The
    // tipo_docto test is needed because id_item points to an invoice item or to a coupon item, and
    // the same number may exist in both tables.
    if (com)
        s << QStringLiteral("  left join tb_nfv_item_comissao tnic on tnid.id_item = tnic.id_nfvitem")
          << QStringLiteral("       and tnid.tipo_docto = 'V'")
          << QStringLiteral("  left join tb_cupom_item_comissao tcic on tnid.id_item = tcic.id_itemcup")
          << QStringLiteral("       and tnid.tipo_docto = 'C'");
    // With base Comissoes the way to the sale goes through its commission row: a returned item
    // without one reaches no sale, has no salesperson and falls to the final test. With base
    // Vendas the returned item's id leads straight to the sale.
    const QString x = com ? QStringLiteral("tnic.id_nfvitem") : QStringLiteral("tnid.id_item");
    const QString y = com ? QStringLiteral("tcic.id_itemcup") : QStringLiteral("tnid.id_item");
    // The joins are left ones because a return has either an invoice or a coupon behind it; the
    // last condition then demands that the one found belongs to the salesperson.
    s << QStringLiteral("  left join tb_nfv_item tni on %1 = tni.id_nfvitem").arg(x)
      << QStringLiteral("       and tnid.tipo_docto = 'V'")
      << QStringLiteral("  left join tb_nfvenda tn on tni.id_nfvenda = tn.id_nfvenda")
      << QStringLiteral("  left join tb_cupom_item tci on %1 = tci.id_itemcup").arg(y)
      << QStringLiteral("       and tnid.tipo_docto = 'C'")
      << QStringLiteral("  left join tb_cupom tc on tci.id_cupom = tc.id_cupom")
      << QStringLiteral("  left join TB_FUNCIONARIO tfu on tfu.id_funcionario = coalesce(tn.id_vendedor, "
                        "tc.id_vendedor)")
      << QStringLiteral("where tnc.dt_emissao between :datai and :dataf")
      << QStringLiteral("and (tn.id_vendedor = :id_vend or tc.id_vendedor = :id_vend)");
    return sql + s.join(QStringLiteral("\r\n"));
}

// Picks the sources, then the outer select: one row per item, or one per document with the
// percentage averaged. The result also carries `recebimento`, 1 for received and 2 for open
// accounts, the kinds CalculaComissao tells apart.
TSQLComissao SQLComissoes(const TOpcoesComissao &opcoes)
{
    const TOpcoesComissao o = OpcoesEfetivas(opcoes);
    TSQLComissao r;
    const bool todas = o.base == BaseComissao::Vendas || o.contas == ContasComissao::Todas;
    QStringList fontes;
    if (todas)
        fontes = {SQLNotasFiscais(o, 0, false), SQLCupons(o, 0), SQLDevolucoes(o)};
    else if (o.contas == ContasComissao::Recebidas) {
        // Documents followed by their receivables are joined by those that go by their own date:
        // coupons without instalments and invoices paid in the form 1.
        fontes = {SQLNotasFiscais(o, 1, false), SQLCupons(o, 4), SQLCupons(o, 1),
                  SQLNotasFiscais(o, 3, false)};
        r.recebimento = 1;
    } else {
        fontes = {SQLNotasFiscais(o, 2, false), SQLCupons(o, 2)};
        r.recebimento = 2;
    }
    r.sql = tabela(fontes);
    // Each item keeps its own percentage, so nothing is averaged, and the receipt figures are not
    // selected.
    if (todas && o.itemPorItem) {
        r.sql +=
            QStringLiteral("select vdt_emissao, vtipo_docto, vnum_docto, vcliente,\r\nvnum_item, vdescricao, "
                           "vqtd_item,\r\n") +
            somas() +
            QStringLiteral("perc_condicional,\r\nvpor_comissao\r\nfrom tabelatmp\r\n"
                           "group by vdt_emissao, vtipo_docto, vnum_docto, vcliente,\r\n"
                           "vnum_item, vdescricao, vqtd_item, vpor_comissao, perc_condicional\r\n"
                           "order by vdt_emissao, vnum_docto, vnum_item");
        return r;
    }
    // ID_DOCTO is part of the grouping, so two documents with the same date, kind, number and
    // customer stay apart.
    r.sql += QStringLiteral("select vdt_emissao, vtipo_docto, vnum_docto, vcliente, ID_DOCTO,\r\n") +
             somas() + QStringLiteral("perc_condicional,\r\n");
    // Here the percentage is a plain average over the items: 2 and 4 give 3 whatever their values.
    // The receipt figures are left out of the select.
    if (o.base == BaseComissao::Vendas)
        r.sql += QStringLiteral("sum(vpor_comissao) / count(1) as vpor_comissao\r\nfrom tabelatmp\r\n");
    else
        r.sql += mediasPonderadas() + QStringLiteral("from tabelatmp\r\n");
    // The test runs on item rows before the grouping, but all items of a document repeat the same
    // figures, so it keeps or drops whole documents: 300 due with 100 received stays, 300 with 300
    // goes.
    if (r.recebimento == 2)
        r.sql += QStringLiteral("where vlr_receber - vlr_recebido > 0\r\n");
    r.sql += QStringLiteral(
        "group by vdt_emissao, vtipo_docto, vnum_docto, vcliente, ID_DOCTO, perc_condicional\r\n"
        "order by vdt_emissao, vnum_docto");
    return r;
}

// Totals of the cancelled invoices, one row for the salesperson or none when nothing was
// cancelled. Coupons and returns take no part. The options are settled as in SQLComissoes, so both
// statements read the same base and accounts.
QString SQLCancelados(const TOpcoesComissao &opcoes)
{
    const TOpcoesComissao o = OpcoesEfetivas(opcoes);
    QStringList fontes;
    if (o.base == BaseComissao::Vendas || o.contas == ContasComissao::Todas)
        fontes = {SQLNotasFiscais(o, 0, true)};
    else
        fontes = {SQLNotasFiscais(o, o.contas == ContasComissao::Recebidas ? 1 : 2, true),
                  SQLNotasFiscais(o, 3, true)};
    // The percentage is weighted over all the cancelled items of the salesperson, not document by
    // document.
    return tabela(fontes) + QStringLiteral("select id_vendedor, vendedor, ") + somas() + mediasPonderadas() +
           QStringLiteral("from tabelatmp\r\ngroup by id_vendedor, vendedor");
}

} // namespace tavil::backoffice
