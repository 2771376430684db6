/*
 * Loads and lays out two stock reports: the registered compositions and the production orders of a
 * period. Each follows the same path: a Carrega function runs the SQL into in-memory tables, a
 * MontaRel function builds a layout holding both the plain and the item-by-item sections, and a
 * ConfiguraRel function binds the tables and shows what the options ask for. The layout must be
 * built before it is configured, because the configuring step looks up bands and texts by the
 * names the building step gave them. The same options must reach both loading and configuring,
 * since they decide which fields the rows have.
 */
#include "backoffice/reports/stock/composition_reports.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// A product's description with its grid levels: `e` the stock row, `n1`/`n2` the levels, `p` the product row.
QString descricaoComNiveis(const QString &e, const QString &p, const QString &n1, const QString &n2)
{
    // A product with both levels reads "Camisa - Azul / G", one without levels just "Camisa". The
    // level ids are tested on the product row and the names come from the joined level rows, so an
    // id whose level row is missing adds only the separator. Without the coalesce that null name
    // would turn the whole concatenation null, which still happens when the stock description
    // itself is null.
    return QStringLiteral(
               "%1.descricao || case when %2.id_nivel1 is not null then ' - ' || coalesce(%3.descricao, '') "
               "else '' end || case when %2.id_nivel2 is not null then ' / ' || coalesce(%4.descricao, '') "
               "else '' end")
        .arg(e, p, n1, n2);
}

// The orders' plain list: where its description starts, its width and the value column's.
constexpr double kEsquerdaDescricaoOrdens = 110;
// 208 completes a row of 718: 55 + 55 + 208 + 70 + 65 + 70 + 70 + 75 + 50. The two 55 wide columns
// before the description are what put its left edge at 110, so these constants and the column list
// in MontaRelOrdensComposicao change together.
constexpr double kLarguraDescricaoOrdens = 208;
// Also the width handed to the description when no value is shown: 208 + 70 = 278.
constexpr double kLarguraValorOrdens = 70;

// Needs TB_EST_COMPOSICAO or its view under the alias tec, as both queries below have it. A null
// status falls into the else branch and reads "Inativa".
const char *kStatus = "case when tec.status = 'A' then 'Ativa' else 'Inativa' end as S_STATUS";

// Binds a table with the given fields and no rows, so the section that is not in use still has a
// dataset with the field names its texts refer to.
void vazios(rep::Report &r, const QString &ds, const QStringList &campos)
{
    r.setDataSet(ds, std::make_shared<rep::TableReportData>(campos));
}

} // namespace

// The two modes return different field sets, so the rows only fit ConfiguraRelComposicoes when it
// gets the same itemPorItem.
std::shared_ptr<rep::TableReportData> CarregaComposicoes(platform::db::Connection &conexao,
                                                         const TOpcoesComposicoes &o)
{
    // Shared by both queries, which is why it names the alias tec. Both ends are included: 3 to 5
    // gives compositions 3, 4 and 5. In the item query it also drops components whose composition
    // was not found by the left join, as a null number fails the comparison.
    const QString condicao =
        o.intervalo ? QStringLiteral(" where tec.ID_COMPOSICAO >= :DE and tec.ID_COMPOSICAO <= :ATE ")
                    : QString();
    QString sql;
    if (!o.itemPorItem) {
        sql = QStringLiteral("select tec.*, %1 from V_EST_COMPOSICAO tec").arg(QLatin1String(kStatus)) +
              condicao + QStringLiteral(" order by tec.ID_COMPOSICAO");
    } else {
        // The joins run twice over the same tables: tei, tes, tep, tn1 and tn2 describe the
        // component, cei, ces, cep, cn1 and cn2 the composed product. A missing price or weight
        // counts as 0, and 4 units at an average price of 2.50 give a TOT_PRC_MEDIO of 10. The
        // quantity has no such default, so a null quantity leaves the totals null. Ordering by
        // composition first keeps the components of one composition adjacent, as the report's
        // group needs.
        sql =
            QStringLiteral(
                "select tci.id_composicao || '-' || tci.id_identificador as ID_ITEMCOMP, tci.qtd_item as "
                "QT_ITEM, "
                "tci.id_identificador, %1 as DESC_ESTOQUE, tec.id_composicao, tec.descricao as "
                "DESC_COMPOSICAO, "
                "tec.id_identificador as ID_ITEM_COMPOSTO, %2 as DESC_PROD_COMP, coalesce(tep.prc_medio, 0) "
                "* "
                "tci.qtd_item as TOT_PRC_MEDIO, coalesce(tep.peso, 0) * tci.qtd_item as TOT_PESO, "
                "coalesce(tes.prc_venda, 0) * tci.qtd_item as TOT_PRC_VENDA, tep.qtd_atual, tes.grade_serie, "
                "tes.uni_medida, %3 from TB_EST_COMP_ITEM tci left join TB_EST_COMPOSICAO tec on "
                "tec.id_composicao = "
                "tci.id_composicao left join TB_EST_IDENTIFICADOR tei on tei.id_identificador = "
                "tci.id_identificador "
                "left join TB_ESTOQUE tes on tes.id_estoque = tei.id_estoque left join TB_EST_PRODUTO tep on "
                "tep.id_identificador = tci.id_identificador left join TB_EST_PROD_NIVEL1 tn1 on "
                "tn1.id_nivel1 = "
                "tep.id_nivel1 left join TB_EST_PROD_NIVEL2 tn2 on tn2.id_nivel2 = tep.id_nivel2 left join "
                "TB_EST_IDENTIFICADOR cei on cei.id_identificador = tec.id_identificador left join "
                "TB_ESTOQUE ces on "
                "ces.id_estoque = cei.id_estoque left join TB_EST_PRODUTO cep on cep.id_identificador = "
                "tec.id_identificador left join TB_EST_PROD_NIVEL1 cn1 on cn1.id_nivel1 = cep.id_nivel1 left "
                "join "
                "TB_EST_PROD_NIVEL2 cn2 on cn2.id_nivel2 = cep.id_nivel2")
                .arg(descricaoComNiveis(QStringLiteral("tes"), QStringLiteral("tep"), QStringLiteral("tn1"),
                                        QStringLiteral("tn2")),
                     descricaoComNiveis(QStringLiteral("ces"), QStringLiteral("cep"), QStringLiteral("cn1"),
                                        QStringLiteral("cn2")),
                     QLatin1String(kStatus)) +
            condicao + QStringLiteral(" order by tec.ID_COMPOSICAO, tci.ID_IDENTIFICADOR ");
    }
    platform::db::Query q(conexao, sql);
    // The parameters exist in the SQL only when the interval condition was added, so they are set
    // under the same test.
    if (o.intervalo) {
        q.param(QStringLiteral("DE")).setInteger(o.de);
        q.param(QStringLiteral("ATE")).setInteger(o.ate);
    }
    return LeDadosConsulta(q);
}

QString TextoIntervaloComposicoes(const TOpcoesComposicoes &o)
{
    if (!o.intervalo)
        return {};
    return QStringLiteral("Intervalo (Número da Composição): De %1 Até %2").arg(o.de).arg(o.ate);
}

void MontaRelComposicoes(rep::Report &r)
{
    // Plain listing, one line per composition. Its widths add up to 718 (70 + 70 + 478 + 100), the
    // same as the item columns below (100 + 618).
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSComposicao"),
                                QStringLiteral("Composicao"),
                                QString(),
                                {{QStringLiteral("Número"), QStringLiteral("ID_COMPOSICAO"), 70, true},
                                 {QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 70, true},
                                 {QStringLiteral("Descrição"), QStringLiteral("DESC_ESTOQUE"), 478},
                                 {QStringLiteral("Status"), QStringLiteral("S_STATUS"), 100}}});
    const QString ds = QStringLiteral("frxDBDSComposicaoItem");
    // One group per composition. The heading takes the composed product from fields repeated on
    // every component row, while the detail columns show the component; the %1 marks become the
    // dataset's name.
    AdicionaGrupoRelatorio(r,
                           {ds,
                            QStringLiteral("ComposicaoItem"),
                            QStringLiteral("ID_COMPOSICAO"),
                            QStringLiteral("Composição  Número: [%1.ID_COMPOSICAO] - [%1.DESC_COMPOSICAO]    "
                                           "[%1.ID_ITEM_COMPOSTO] - [%1.DESC_PROD_COMP]    [%1.S_STATUS]")
                                .arg(ds),
                            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 100, true},
                             {QStringLiteral("Descrição"), QStringLiteral("DESC_ESTOQUE"), 618}},
                            {}});
    // The band and text names are formed from the section name passed above, so these lookups work
    // only after the group has been added and must follow a change of that name.
    r.findBand(QStringLiteral("GHComposicaoItem"))->keepTogether = true;
    // The group has no totals, so its total text is emptied.
    r.findText(QStringLiteral("MMTotComposicaoItem"))->text.clear();
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Composições");
    // Starting values for the variables that ConfiguraRelComposicoes overwrites; they keep the
    // layout defined before any options are known.
    r.setVariable(QStringLiteral("bItemPorItem"), false);
    r.setVariable(QStringLiteral("Intervalo"), QString());
}

void ConfiguraRelComposicoes(rep::Report &r, const TOpcoesComposicoes &o,
                             const std::shared_ptr<rep::TableReportData> &linhas)
{
    // The loaded rows go to the section that matches the mode and the other section gets an empty
    // table. Both datasets are bound on each call, so rows from an earlier configuration do not
    // stay behind.
    if (o.itemPorItem) {
        r.setDataSet(QStringLiteral("frxDBDSComposicaoItem"), linhas);
        vazios(r, QStringLiteral("frxDBDSComposicao"),
               {QStringLiteral("ID_COMPOSICAO"), QStringLiteral("ID_IDENTIFICADOR"),
                QStringLiteral("DESC_ESTOQUE"), QStringLiteral("S_STATUS")});
    } else {
        r.setDataSet(QStringLiteral("frxDBDSComposicao"), linhas);
        vazios(r, QStringLiteral("frxDBDSComposicaoItem"),
               {QStringLiteral("ID_COMPOSICAO"), QStringLiteral("DESC_COMPOSICAO"),
                QStringLiteral("ID_ITEM_COMPOSTO"), QStringLiteral("DESC_PROD_COMP"),
                QStringLiteral("S_STATUS"), QStringLiteral("ID_IDENTIFICADOR"),
                QStringLiteral("DESC_ESTOQUE")});
    }
    // Only the plain table is switched off as a section. The item group is left as it is and in
    // plain mode simply has no rows to print.
    ExibeTabelaRelatorio(r, QStringLiteral("Composicao"), !o.itemPorItem);
    r.setVariable(QStringLiteral("bItemPorItem"), o.itemPorItem);
    r.setVariable(QStringLiteral("Intervalo"), TextoIntervaloComposicoes(o));
    // Without an interval the title set by MontaRelComposicoes stays; with numbers 3 to 9 it ends
    // in "De 3 Até 9".
    if (o.intervalo)
        r.findText(QStringLiteral("MMTituloRel"))->text =
            QStringLiteral("Relatório de Composições - ") + TextoIntervaloComposicoes(o);
}

TOrdensComposicao CarregaOrdensComposicao(platform::db::Connection &conexao, const TOpcoesOrdensComposicao &o)
{
    // Placed in the SQL as text, which works because it can only be one of these two literals. The
    // queries compare it with coalesce(GERADO, 'N'), so an order with a null GERADO counts as not
    // processed.
    const QString gerado = o.processadas ? QStringLiteral("'S'") : QStringLiteral("'N'");
    // Runs one of the three queries with the shared period. Each SQL passed in must contain both
    // :DI and :DF; the between includes the first and the last day.
    const auto abre = [&](const QString &sql) {
        platform::db::Query q(conexao, sql);
        q.param(QStringLiteral("DI")).setDate(o.inicial);
        q.param(QStringLiteral("DF")).setDate(o.final);
        return LeDadosConsulta(q);
    };
    TOrdensComposicao d;
    // One row per order for the plain list. The view spells its columns DT_COMPRO and QT_COMPRO
    // while the table used below has DT_COMPPRO and QT_COMPPRO; the layout follows the same split,
    // so the spellings are not interchangeable.
    d.ordens =
        abre(QStringLiteral("select * from V_EST_COMP_PRODUCAO where DT_COMPRO between :DI and :DF and "
                            "coalesce(GERADO, 'N') = %1 order by DT_COMPRO, ID_COMPPRO")
                 .arg(gerado));
    // Used by both the item list and the raw material totals, so the totals cover exactly the rows
    // listed. The period and GERADO tests are on the order, which removes used items without an
    // order despite the left join. The status is filled in here, before the select lists with
    // their own %1 are put in front.
    const QString juncoes =
        QStringLiteral(" from TB_EST_COMP_ITEM_USADO tiu left join TB_EST_COMP_PRODUCAO tcp on "
                       "tcp.id_comppro = tiu.id_compprod left "
                       "join TB_EST_COMPOSICAO tec on tec.id_composicao = tcp.id_composicao left join "
                       "TB_EST_IDENTIFICADOR tei on "
                       "tei.id_identificador = tiu.id_identificador left join TB_ESTOQUE tes on "
                       "tes.id_estoque = tei.id_estoque left "
                       "join TB_EST_PRODUTO tep on tep.id_identificador = tiu.id_identificador left join "
                       "TB_EST_PROD_NIVEL1 tn1 on "
                       "tn1.id_nivel1 = tep.id_nivel1 left join TB_EST_PROD_NIVEL2 tn2 on tn2.id_nivel2 = "
                       "tep.id_nivel2 left join "
                       "TB_EST_IDENTIFICADOR cei on cei.id_identificador = tcp.id_identificador left join "
                       "TB_ESTOQUE ces on "
                       "ces.id_estoque = cei.id_estoque left join TB_EST_PRODUTO cep on cep.id_identificador "
                       "= tcp.id_identificador "
                       "left join TB_EST_PROD_NIVEL1 cn1 on cn1.id_nivel1 = cep.id_nivel1 left join "
                       "TB_EST_PROD_NIVEL2 cn2 on "
                       "cn2.id_nivel2 = cep.id_nivel2 left join TB_FUNCIONARIO tf on tf.id_funcionario = "
                       "tcp.id_funcionario "
                       "where tcp.DT_COMPPRO between :DI and :DF and coalesce(tcp.GERADO, 'N') = %1 ")
            .arg(gerado);
    const QString item = descricaoComNiveis(QStringLiteral("tes"), QStringLiteral("tep"),
                                            QStringLiteral("tn1"), QStringLiteral("tn2"));
    // Line totals treat a missing quantity or price as 0: 3 units at 2.50 give 7.50, a null price
    // gives 0. TOTAL_PRC_CUSTO and TOTAL_PRC_VENDA are the whole order's values read from the view
    // and repeated on every item row, so the order's heading can print them; adding them up over
    // the rows would count them several times. Ordering by ID_COMPPROD keeps each order's items
    // together for the group.
    d.itens = abre(
        QStringLiteral(
            "select tiu.ID_ITEMCOMP, tiu.ID_IDENTIFICADOR, %1 as DESC_ESTOQUE, tcp.ID_COMPOSICAO, %2 as "
            "DESC_COMPOSICAO, tiu.QTD_ITEM, tiu.PRC_MEDIO, tiu.PRC_VENDA, coalesce(tiu.qtd_item, 0) * "
            "coalesce(tiu.prc_medio, 0) as TOT_PRC_MEDIO, coalesce(tiu.qtd_item, 0) * "
            "coalesce(tiu.prc_venda, "
            "0) as TOT_PRC_VENDA, tiu.DT_BAIXA, tiu.HR_BAIXA, tep.QTD_ATUAL, tiu.ID_COMPPROD, (select "
            "count(*) "
            "from tb_est_serial_bx where id_itemcomp = tiu.id_itemcomp) as QTD_SERIAL, tes.UNI_MEDIDA, "
            "tcp.QT_COMPPRO, tcp.DT_COMPPRO, tcp.MONTADO, (select TOT_PRC_MEDIO from V_EST_COMP_PRODUCAO "
            "where "
            "id_comppro = tcp.id_comppro) as TOTAL_PRC_CUSTO, (select TOT_PRC_VENDA from V_EST_COMP_PRODUCAO "
            "where id_comppro = tcp.id_comppro) as TOTAL_PRC_VENDA, tcp.id_identificador as "
            "ID_ITEM_COMPOSTO, "
            "tcp.TEMPO_PRODUCAO, tf.nome as FUNCIONARIO")
            .arg(item, descricaoComNiveis(QStringLiteral("ces"), QStringLiteral("cep"), QStringLiteral("cn1"),
                                          QStringLiteral("cn2"))) +
        juncoes + QStringLiteral(" order by tiu.ID_COMPPROD, tiu.ID_ITEMCOMP"));
    // One row per raw material over all selected orders: 2 units in one order and 5 in another
    // give a SOMA of 7. The group by lists each column the description expression reads, so a
    // column added to descricaoComNiveis has to be added here as well.
    d.agrupados =
        abre(QStringLiteral("select tiu.id_identificador as ID_IDENTIFICADOR, %1 as DESC_ESTOQUE, "
                            "sum(tiu.qtd_item) as SOMA")
                 .arg(item) +
             juncoes +
             QStringLiteral(" group by tiu.id_identificador, tes.descricao, tep.id_nivel1, tn1.descricao, "
                            "tep.id_nivel2, tn2.descricao order by tiu.id_identificador"));
    return d;
}

void MontaRelOrdensComposicao(rep::Report &r)
{
    const QString data = QStringLiteral("dd/mm/yyyy");
    // The plain list of orders. ConfiguraRelOrdensComposicao finds these texts by position
    // (MMColOrdens2 is the description's title, MMColOrdens6 the value's) and by field
    // (MMOrdensVALOR), so moving or renaming a column means changing it too. ACAO and VALOR come
    // from comAcaoEValor, not from the query.
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSOrdensComposicao"),
            QStringLiteral("Ordens"),
            QString(),
            {{QStringLiteral("Número"), QStringLiteral("ID_COMPPRO"), 55, true},
             {QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 55, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESC_ESTOQUE"), kLarguraDescricaoOrdens},
             {QStringLiteral("Quantidade"), QStringLiteral("QT_COMPRO"), 70, true},
             {QStringLiteral("Data"), QStringLiteral("DT_COMPRO"), 65, false, data},
             {QStringLiteral("Ação"), QStringLiteral("ACAO"), 70},
             {QStringLiteral("[TituloValor]"), QStringLiteral("VALOR"), kLarguraValorOrdens, true},
             {QStringLiteral("Usuário"), QStringLiteral("FUNCIONARIO"), 75},
             {QStringLiteral("Tempo Pr."), QStringLiteral("TEMPO_PRODUCAO"), 50}}});
    const QString ds = QStringLiteral("frxDBDSOrdensComposicaoItem");
    // The item-by-item section, one group per order. Its heading reads the order's data from the
    // item rows, where the query repeats it.
    AdicionaGrupoRelatorio(
        r, {ds,
            QStringLiteral("OrdemItens"),
            QStringLiteral("ID_COMPPROD"),
            QStringLiteral(
                "Número: [%1.ID_COMPPROD]   Composição: [%1.ID_ITEM_COMPOSTO] - [%1.DESC_COMPOSICAO]   "
                "Quantidade: [%1.QT_COMPPRO]   Data: [%1.DT_COMPPRO #ddd/mm/yyyy]   Ação: [%1.ACAO]")
                .arg(ds),
            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 100, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESC_ESTOQUE"), 468},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 150, true}},
            {}});
    // the order's heading on two lines, the column titles under them
    rep::Band &gh = *r.findBand(QStringLiteral("GHOrdemItens"));
    // The heading grows from one line to two: the second text starts at 17, the column titles move
    // down to 34 and the band ends at 52, which leaves 18 for the titles.
    gh.keepTogether = true;
    r.findText(QStringLiteral("MMGrupoOrdemItens"))->style.fontSize = 8;
    TextoLinhaRelatorio(
        gh, QStringLiteral("MMGrupoOrdemItens2"), 0, 17, LarguraRelatorio,
        QStringLiteral("Tempo Produção: [%1.TEMPO_PRODUCAO]   Usuário: [%1.FUNCIONARIO]   [LinhaValor]")
            .arg(ds),
        true);
    // The bound is the number of columns in the group above; a fourth column would need it raised,
    // or its title would stay behind on the heading's lines.
    for (int i = 0; i < 3; ++i)
        r.findText(QStringLiteral("MMColOrdemItens%1").arg(i))->top = 34;
    gh.height = 52;
    r.findText(QStringLiteral("MMTotOrdemItens"))->text.clear();
    // Third section, printed with the item listing: the raw material totals under their own
    // caption.
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSItensAgrupados"),
                                QStringLiteral("Agrupados"),
                                QStringLiteral("Totalizador de matéria-prima"),
                                {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 100, true},
                                 {QStringLiteral("Descrição"), QStringLiteral("DESC_ESTOQUE"), 468},
                                 {QStringLiteral("Quantidade"), QStringLiteral("SOMA"), 150, true}}});
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Ordens de Composição");
    // Neutral starting values, so that each name used by the texts is defined before the options
    // are applied.
    for (const char *v : {"StatusComposicao", "TituloValor", "LinhaValor"})
        r.setVariable(QLatin1String(v), QString());
    r.setVariable(QStringLiteral("bItemPorItem"), false);
    // -1 stands for no value, as in the options' valor.
    r.setVariable(QStringLiteral("iValor"), -1);
}

namespace {

// The rows with the action's text and the value the options ask for.
std::shared_ptr<rep::TableReportData> comAcaoEValor(const std::shared_ptr<rep::TableReportData> &linhas,
                                                    const QString &campoValor)
{
    // The result is a new table: the source fields in their order, then ACAO and VALOR. The source
    // rows stay unchanged.
    QStringList nomes = linhas->fieldNames();
    nomes << QStringLiteral("ACAO") << QStringLiteral("VALOR");
    auto d = std::make_shared<rep::TableReportData>(nomes);
    const int montado = linhas->fieldIndex(QStringLiteral("MONTADO"));
    // -1 marks that no value is wanted, and VALOR is then null in every row. The column exists in
    // either case, so the layout's field is present.
    const int valor = campoValor.isEmpty() ? -1 : linhas->fieldIndex(campoValor);
    for (int i = 0; i < linhas->rowCount(); ++i) {
        QVariantList l;
        // Copies by position, which matches the names list because the two new names were appended
        // at its end.
        for (int c = 0; c < linhas->fieldNames().size(); ++c)
            l << linhas->value(i, c);
        // Only "D" reads as dismantled; any other content, null included, reads "Montado".
        l << (linhas->value(i, montado).toString() == QLatin1String("D") ? QStringLiteral("Desmontado")
                                                                         : QStringLiteral("Montado"));
        l << (valor < 0 ? QVariant() : linhas->value(i, valor));
        d->addRow(l);
    }
    return d;
}

} // namespace

void ConfiguraRelOrdensComposicao(rep::Report &r, const TOpcoesOrdensComposicao &o,
                                  const TOrdensComposicao &d, const QString &mascaraQuant,
                                  const QString &mascaraPreco)
{
    // Tells cost from sale only once valor is known to be 0 or more; the tests for a negative
    // valor therefore come first in the choices below.
    const bool custo = o.valor == 0;
    r.setDataSet(QStringLiteral("frxDBDSOrdensComposicao"),
                 comAcaoEValor(d.ordens, o.valor < 0 ? QString()
                                         : custo     ? QStringLiteral("TOT_PRC_MEDIO")
                                                     : QStringLiteral("TOT_PRC_VENDA")));
    // The items need ACAO for the group heading but no value per row, hence the empty field name.
    const auto itens = comAcaoEValor(d.itens, QString());
    r.setDataSet(QStringLiteral("frxDBDSOrdensComposicaoItem"), itens);
    r.setDataSet(QStringLiteral("frxDBDSItensAgrupados"), d.agrupados);
    // The plain list and the pair of item group and raw material totals exclude each other. The
    // group has three bands, header, detail and footer, and all of them are switched together so
    // that no heading is left on its own.
    ExibeTabelaRelatorio(r, QStringLiteral("Ordens"), !o.itemPorItem);
    ExibeTabelaRelatorio(r, QStringLiteral("Agrupados"), o.itemPorItem);
    for (const char *banda : {"GHOrdemItens", "MDOrdemItens", "GFOrdemItens"})
        r.findBand(QLatin1String(banda))->visible = o.itemPorItem;
    const QString status = o.processadas ? QStringLiteral("Composições Processadas")
                                         : QStringLiteral("Composições Não Processadas");
    r.setVariable(QStringLiteral("StatusComposicao"), status);
    r.setVariable(QStringLiteral("bItemPorItem"), o.itemPorItem);
    r.setVariable(QStringLiteral("iValor"), o.valor);
    r.setVariable(QStringLiteral("TituloValor"), o.valor < 0 ? QString()
                                                 : custo     ? QStringLiteral("Preço Custo")
                                                             : QStringLiteral("Preço Venda"));
    // the value column goes when no value is asked for, the description taking its width; the group's
    // value line likewise
    for (const char *nome : {"MMColOrdens6", "MMOrdensVALOR"})
        r.findText(QLatin1String(nome))->visible = o.valor >= 0;
    // Extra width for the description: 0 with values, 70 without.
    const double ganho = o.valor >= 0 ? 0 : kLarguraValorOrdens;
    for (const char *nome : {"MMColOrdens2", "MMOrdensDESC_ESTOQUE"})
        r.findText(QLatin1String(nome))->width = kLarguraDescricaoOrdens + ganho;
    const std::pair<const char *, const char *> seguintes[] = {{"MMColOrdens3", "MMOrdensQT_COMPRO"},
                                                               {"MMColOrdens4", "MMOrdensDT_COMPRO"},
                                                               {"MMColOrdens5", "MMOrdensACAO"}};
    // Places quantity, date and action one after the other behind the description, title and value
    // text at the same left edge. With values they start at 318, 388 and 453 and end at 523, where
    // the value column begins. Without values they start at 388, 458 and 523 and end at 593, where
    // the user column begins, so the columns after them need no move.
    double x = kEsquerdaDescricaoOrdens + kLarguraDescricaoOrdens + ganho;
    for (const auto &[titulo, valor] : seguintes) {
        rep::TextObject *t = r.findText(QLatin1String(titulo));
        rep::TextObject *v = r.findText(QLatin1String(valor));
        t->left = v->left = x;
        x += t->width;
    }
    r.findText(QStringLiteral("MMOrdensVALOR"))->displayFormat = mascaraPreco;
    QString linhaValor;
    // The heading's value line reads a field of the item rows, so it is left empty when there are
    // none, as it is when no value is asked for.
    if (o.valor >= 0 && itens->rowCount() > 0)
        linhaValor = custo
                         ? QStringLiteral("Preço Custo: [frxDBDSOrdensComposicaoItem.TOTAL_PRC_CUSTO #n%1]")
                         : QStringLiteral("Preço Venda: [frxDBDSOrdensComposicaoItem.TOTAL_PRC_VENDA #n%1]");
    rep::TextObject *cabecalho = r.findText(QStringLiteral("MMGrupoOrdemItens2"));
    // The placeholder is replaced in the heading's own text, so the field expression with its
    // number mask is worked out for each order. No placeholder remains afterwards: another choice
    // of value needs a layout newly built by MontaRelOrdensComposicao.
    cabecalho->text.replace(QStringLiteral("[LinhaValor]"), linhaValor.arg(mascaraPreco));
    // The subtitle is optional in the layout. The test keeps the status from being appended twice
    // when the report is configured again.
    if (rep::TextObject *sub = r.findText(QStringLiteral("MMSubtituloRel")))
        if (!sub->text.contains(QStringLiteral("[StatusComposicao]")))
            sub->text += QStringLiteral(" - [StatusComposicao]");
    // The quantity mask goes to the quantity column of each of the three sections, hidden or not.
    for (const char *nome : {"MMOrdensQT_COMPRO", "MMOrdemItensQTD_ITEM", "MMAgrupadosSOMA"})
        r.findText(QLatin1String(nome))->displayFormat = mascaraQuant;
}

} // namespace tavil::backoffice
