/*
 * Lists sales by the customer's state, or by state and city, as either documents or items sold.
 * SqlVendasUFCidade and VerificaTipoNormal assemble their statements from the same join and
 * condition fragments, so a change to a fragment reaches both the list and the check for mixed
 * document kinds. MontaRelVendasUFCidade puts both layouts into one report definition, and
 * ConfiguraRelVendasUFCidade then hands the rows to one of them and hides the other. Assembly has
 * to come first, because configuration looks up bands and texts by the names given there and uses
 * them without a null test.
 */
#include "backoffice/reports/sales/state_city_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const QString kDados = QStringLiteral("frxDBDSVendas");
// the item layout reads the same rows under a name of its own (the layout not shown reads an empty table)
const QString kItens = QStringLiteral("frxDBDSVendasItens");

// The authorisation date of the newest electronic record of the sale (its text "dd/mm/yyyy ..."); a sale
// without one falls out of the period.
const char *kDataAutorizacao =
    "cast(substring(tnfe.data_hora from 7 for 4) || '-' || substring(tnfe.data_hora from 4 for 2) || '-' || "
    "substring(tnfe.data_hora from 1 for 2) as date)";

// Expects the outer statement to call the sales view vv. The subquery picks one tb_nfe record per
// sale, since joining all of them would repeat the sale and inflate sums and counts. Both joins
// are left joins, so a sale with no record or no matching customer still appears when the period
// is tested on the issue date.
QString juncoes(const QString &venda)
{
    return QStringLiteral(" left join tb_nfe tnfe on tnfe.id_nfvenda = %1 and tnfe.id_registro = (select "
                          "max(e2.id_registro) from tb_nfe e2 where e2.id_nfvenda = %1) left join (select "
                          "ID_CLIENTE, UF, CIDADE from v_clientes) vcli on vcli.id_cliente = vv.id_cliente ")
        .arg(venda);
}

// Period, status, natures, series and model; `modeloGR` is the managerial condition.
QString condicoes(const TOpcoesVendasUFCidade &o, const QString &modeloGR)
{
    // Both ends of the period are included. The coalesce matters because a null status compared
    // with "not in" gives unknown and would drop the sale. With the authorisation date, a text
    // starting "05/03/2024" is cut into 2024, 03 and 05 and cast from "2024-03-05".
    QString c = QStringLiteral(" where %1 between :DI and :DF and coalesce(vv.status, '') not in ('C', 'X')")
                    .arg(o.porAutorizacao ? QLatin1String(kDataAutorizacao) : QLatin1String("vv.dt_emissao"));
    c += CondicaoNaturezas(QStringLiteral("vv.id_natope"), o.naturezas);
    // Only "-" leaves the condition out. An empty text is still compared as a series, and the same
    // holds for the model below. The cast gives the parameter a type of its own, up to 60
    // characters, whatever the width of the column.
    if (o.serie.trimmed() != QLatin1String("-"))
        c += QStringLiteral(" and vv.nf_serie = cast(:SERIE as varchar(60))");
    if (o.modelo.trimmed() != QLatin1String("-"))
        c += QStringLiteral(" and vv.nf_modelo = cast(:MODELO as varchar(60))");
    return c + modeloGR;
}

// A sale paid (even in part) with the payment form "Condicional" is not a sale yet.
QString semCondicional(const QString &venda)
{
    // Being a "not exists" test and not a join, it leaves one row per sale however many payments
    // there are, and a sale without payment rows passes.
    return QStringLiteral(" and not exists (select 1 from tb_nfvenda_fmapagto_nfce pag join "
                          "tb_forma_pagto_nfce fpc on fpc.id_fmanfce = pag.id_fmanfce where pag.id_nfvenda = "
                          "%1 and fpc.descricao = 'Condicional')")
        .arg(venda);
}

// The coalesce keeps documents whose model is null: null <> 'GR' is unknown, which a where clause
// treats as a refusal.
QString gerencial(const TOpcoesVendasUFCidade &o)
{
    return o.gerenciais ? QString() : QStringLiteral(" and coalesce(vv.nf_modelo, '') <> 'GR'");
}

// All four values are handed over together with the statement, although :SERIE and :MODELO are in
// its text only when condicoes added them. The texts are trimmed here as they are in the "-" test,
// so " 1 " is searched as "1".
void atribui(Query &q, const QString &sql, const TOpcoesVendasUFCidade &o)
{
    AtribuiValores(q, sql,
                   {{QStringLiteral("DI"), o.inicial},
                    {QStringLiteral("DF"), o.final},
                    {QStringLiteral("SERIE"), o.serie.trimmed()},
                    {QStringLiteral("MODELO"), o.modelo.trimmed()}});
}

} // namespace

QString SqlVendasUFCidade(const TOpcoesVendasUFCidade &o)
{
    // The column exists even without the city option, so the layouts can name CIDADE in both
    // cases.
    const QString cidade =
        o.agrupaCidade ? QStringLiteral("vcli.CIDADE, ") : QStringLiteral("'' as CIDADE, ");
    // This is the value the group headers watch: "SP Santos" with the city option, "SP" without
    // it. Each part is coalesced because joining a null with || would make the whole key null. The
    // statements order by state first, and by city when it is part of the key, to bring the rows
    // of a group together.
    const QString chave = o.agrupaCidade
                              ? QStringLiteral("coalesce(vcli.UF, '') || ' ' || coalesce(vcli.CIDADE, '') as "
                                               "CONCAT_UF_CIDADE, ")
                              : QStringLiteral("coalesce(vcli.UF, '') as CONCAT_UF_CIDADE, ");
    // The city enters the select, the grouping and the order together. If a product sold 3 units
    // in Santos and 2 in Campinas, the state form gives one SP row of 5 and the city form gives
    // two rows. The final arg calls fill only the last literal, not the fragments joined before
    // it.
    if (o.porItem)
        return QStringLiteral("select vvi.ID_ESTOQUE, vcli.UF, ") + chave + cidade +
               QStringLiteral(
                   "sum(vvi.vlr_icms) as TOT_ICMS, vvi.DESCRICAO as DESC_GRADE, sum(vvi.qtd_item) as "
                   "QTD_ITEM, sum(vvi.vlr_total) as VLR_TOTAL from v_nfv_item vvi inner join v_nfv "
                   "vv on vvi.id_nfvenda = vv.id_nfvenda") +
               juncoes(QStringLiteral("vvi.id_nfvenda")) + condicoes(o, gerencial(o)) +
               semCondicional(QStringLiteral("vvi.id_nfvenda")) +
               QStringLiteral(
                   " group by vvi.ID_ESTOQUE, vvi.DESCRICAO, vcli.UF%1 order by vcli.UF, %2vvi.DESCRICAO")
                   .arg(o.agrupaCidade ? QStringLiteral(", vcli.CIDADE") : QString(),
                        o.agrupaCidade ? QStringLiteral("vcli.CIDADE, ") : QString());
    // A managerial document shows its internal id as its number. The closing "2" in the order
    // clause means the second selected column, NF_NUMERO, so inserting a column ahead of it would
    // silently change the sort.
    return QStringLiteral("select vv.id_nfvenda, case when vv.nf_modelo = 'GR' then vv.id_nfvenda else "
                          "vv.nf_numero end as NF_NUMERO, vv.NF_SERIE, vv.NF_MODELO, vv.DT_EMISSAO, "
                          "vv.NAT_OPERACAO, vv.CLIENTE, vcli.UF, ") +
           cidade + chave +
           QStringLiteral("vv.TOT_ICMS, vv.TOT_PRODUTO, vv.CFOP, vv.ID_NATOPE, vv.STATUS, (select TOTALNF "
                          "from SP_TOTAL_NFV(vv.id_nfvenda)) as TOTALNF from v_nfv vv") +
           juncoes(QStringLiteral("vv.id_nfvenda")) + condicoes(o, gerencial(o)) +
           semCondicional(QStringLiteral("vv.id_nfvenda")) +
           QStringLiteral(" order by vcli.UF, vcli.CIDADE, vv.dt_emissao, 2");
}

std::shared_ptr<rep::TableReportData> CarregaVendasUFCidade(platform::db::Connection &conexao,
                                                            const TOpcoesVendasUFCidade &o)
{
    const QString sql = SqlVendasUFCidade(o);
    Query q(conexao, sql);
    atribui(q, sql, o);
    return LeDadosConsulta(q);
}

// Counts once per kind of document and stops at the first kind that has none: 12 ordinary and 0
// managerial documents give false. The options gerenciais and porItem play no part, because the
// loop supplies its own model condition and counts documents.
bool VerificaTipoNormal(platform::db::Connection &conexao, const TOpcoesVendasUFCidade &o)
{
    for (const QString &gr : {QStringLiteral(" and coalesce(vv.nf_modelo, '') <> 'GR'"),
                              QStringLiteral(" and vv.nf_modelo = 'GR'")}) {
        // The joins are needed even for a plain count, since the period condition may refer to
        // tnfe.
        const QString sql = QStringLiteral("select count(*) from v_nfv vv") +
                            juncoes(QStringLiteral("vv.id_nfvenda")) + condicoes(o, gr);
        Query q(conexao, sql);
        atribui(q, sql, o);
        q.open();
        if (q.eof() || q.field(0).asInteger() <= 0)
            return false;
    }
    return true;
}

// Needs a report that already has a page. Each table is added before its group, and the variables
// at the end get neutral values that ConfiguraRelVendasUFCidade replaces.
void MontaRelVendasUFCidade(rep::Report &r)
{
    const QString preco = QStringLiteral("#,##0.00");
    rep::ReportPage &pagina = *r.pages.front();
    AdicionaLinhaFiltro(r);
    // Adds the state/city header and the totals footer around one table. Header, data band and
    // footer find each other by name (GH, MD and GF plus nome), and ConfiguraRelVendasUFCidade
    // uses the same names to show or hide them.
    const auto grupo = [&](const QString &ds, const QString &nome, const QString &campoTotal, double xTotal) {
        rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GH") + nome, 18);
        gh.condition = QStringLiteral("[%1.CONCAT_UF_CIDADE]").arg(ds);
        gh.dataBand = QStringLiteral("MD") + nome;
        gh.footer = QStringLiteral("GF") + nome;
        rep::TextObject &uf =
            gh.addText(QStringLiteral("MMUF") + nome, 0, 2, 200, 14, QStringLiteral("UF: [%1.UF]").arg(ds));
        uf.style.bold = true;
        uf.style.fontSize = 9;
        rep::TextObject &cid = gh.addText(QStringLiteral("MMCidade") + nome, 200, 2, 400, 14,
                                          QStringLiteral("CIDADE: [%1.CIDADE]").arg(ds));
        cid.style.bold = true;
        cid.style.fontSize = 9;
        rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GF") + nome, 4);
        gf.dataBand = gh.dataBand;
        // The aggregate names are built from the table and the field, such as
        // TotDocumentosTOTALNF, and the footer below spells them the same way. They restart with
        // each group of this header.
        for (const QString &campo : {campoTotal, QStringLiteral("TOT_ICMS")})
            r.addAggregate(QStringLiteral("Tot%1%2").arg(nome, campo), rep::AggregateFunction::Sum,
                           QStringLiteral("%1.%2").arg(ds, campo), gh.dataBand, rep::AggregateReset::Group,
                           gh.name);
        AdicionaLinhaRodape(gf, QStringLiteral("MMTot") + nome, QStringLiteral("Totais:"), 0,
                            {{QStringLiteral("[Tot%1%2]").arg(nome, campoTotal), xTotal, 100},
                             {QStringLiteral("[Tot%1TOT_ICMS]").arg(nome), xTotal + 100, 100}});
    };
    AdicionaTabelaRelatorio(
        r, {kDados,
            QStringLiteral("Documentos"),
            QString(),
            {{QStringLiteral("NF Número"), QStringLiteral("NF_NUMERO"), 70, true},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 40},
             {QStringLiteral("Mod"), QStringLiteral("NF_MODELO"), 40},
             {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 70, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("CFOP"), QStringLiteral("CFOP"), 45},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 253},
             {QStringLiteral("Total Nota"), QStringLiteral("TOTALNF"), 100, true, preco},
             {QStringLiteral("ICMS"), QStringLiteral("TOT_ICMS"), 100, true, preco}}});
    // 518 is the width of the columns before "Total Nota" (70 + 40 + 40 + 70 + 45 + 253), which
    // puts the totals under their columns. A changed width has to be carried over here.
    grupo(kDados, QStringLiteral("Documentos"), QStringLiteral("TOTALNF"), 518);
    AdicionaTabelaRelatorio(
        r, {kItens,
            QStringLiteral("Itens"),
            QString(),
            {{QStringLiteral("Código"), QStringLiteral("ID_ESTOQUE"), 70, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESC_GRADE"), 348},
             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 100, true, QStringLiteral("#,##0.000")},
             {QStringLiteral("Vlr. Total"), QStringLiteral("VLR_TOTAL"), 100, true, preco},
             {QStringLiteral("ICMS"), QStringLiteral("TOT_ICMS"), 100, true, preco}}});
    // Here 518 is 70 + 348 + 100, the columns up to and including the quantity, which gets no
    // group total.
    grupo(kItens, QStringLiteral("Itens"), QStringLiteral("VLR_TOTAL"), 518);
    // a managerial document prints in grey when ordinary ones are listed with it
    rep::Band *linha = r.findBand(QStringLiteral("MDDocumentos"));
    // The handler keeps a reference to the report, so r must outlive it. The colour is set on
    // every call, black included, because the same text objects serve row after row and would
    // otherwise stay grey after the first managerial document.
    linha->beforePrint = [&r](rep::Band &b) {
        const bool cinza =
            r.value(QStringLiteral("bTipoNormal")).toBool() &&
            r.value(kDados + QStringLiteral(".NF_MODELO")).toString().trimmed() == QLatin1String("GR");
        for (auto &o : b.objects)
            if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                t->style.color = cinza ? QColor(Qt::gray) : QColor(Qt::black);
    };
    AdicionaNotaGerencial(r);
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bItemPorItem"), false);
    r.setVariable(QStringLiteral("AgrupaCidade"), false);
    r.setVariable(QStringLiteral("bGerencial"), false);
    r.setVariable(QStringLiteral("bTipoNormal"), false);
}

void ConfiguraRelVendasUFCidade(rep::Report &r, const TOpcoesVendasUFCidade &o, bool tipoNormal,
                                const std::shared_ptr<rep::TableReportData> &linhas)
{
    // Carries the fields of both layouts, so whichever one is hidden still finds each column it
    // names.
    const auto vazio = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"), QStringLiteral("NF_MODELO"),
                    QStringLiteral("DT_EMISSAO"), QStringLiteral("CFOP"), QStringLiteral("CLIENTE"),
                    QStringLiteral("TOTALNF"), QStringLiteral("TOT_ICMS"), QStringLiteral("ID_ESTOQUE"),
                    QStringLiteral("DESC_GRADE"), QStringLiteral("QTD_ITEM"), QStringLiteral("VLR_TOTAL"),
                    QStringLiteral("UF"), QStringLiteral("CIDADE"), QStringLiteral("CONCAT_UF_CIDADE")});
    r.setDataSet(kDados, o.porItem ? vazio : linhas);
    r.setDataSet(kItens, o.porItem ? linhas : vazio);
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bItemPorItem"), o.porItem);
    r.setVariable(QStringLiteral("AgrupaCidade"), o.agrupaCidade);
    r.setVariable(QStringLiteral("bGerencial"), o.gerenciais);
    // The item rows have no NF_MODELO, so the grey printing is switched off for them whatever the
    // caller found.
    r.setVariable(QStringLiteral("bTipoNormal"), !o.porItem && tipoNormal);
    r.findText(QStringLiteral("MMTituloRel"))->text =
        QStringLiteral("Relatório de Vendas por Estado") +
        (o.agrupaCidade ? QStringLiteral(" e Cidade") : QString());
    for (const QString &nome : {QStringLiteral("Documentos"), QStringLiteral("Itens")}) {
        // True for exactly one of the two names: without porItem, "Documentos" gives false ==
        // false and is shown, while "Itens" gives true == false and is hidden.
        const bool exibir = (nome == QLatin1String("Itens")) == o.porItem;
        ExibeTabelaRelatorio(r, nome, exibir);
        r.findBand(QStringLiteral("GH") + nome)->visible = exibir;
        r.findBand(QStringLiteral("GF") + nome)->visible = exibir;
        r.findText(QStringLiteral("MMCidade") + nome)->visible = o.agrupaCidade;
    }
    if (rep::Band *nota = r.findBand(QStringLiteral("SBGerencial")))
        nota->visible = !o.porItem && o.gerenciais;
}

} // namespace tavil::backoffice
