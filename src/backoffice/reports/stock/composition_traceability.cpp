/*
 * Traces raw material lots into the products made from them, and lists component balances together
 * with what dismantling would give back. For each report a Carrega function reads the rows and a
 * MontaRel function builds a grouped layout that refers to them by field name; binding the table
 * to the layout's dataset is left to the caller. The lots report has two groupings, by order and
 * by produced lot, and porOrdem must be the same in loading and in layout, because the SQL's sort
 * order has to match the group condition.
 */
#include "backoffice/reports/stock/composition_traceability.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/composition_yield.h"

namespace tavil::backoffice {

namespace rep = platform::report;

std::shared_ptr<rep::TableReportData> CarregaComposicaoLotes(platform::db::Connection &conexao,
                                                             const QDate &inicial, const QDate &final,
                                                             bool porOrdem)
{
    // Starts from the lot withdrawals and follows two lines: tl is the lot of the raw material
    // used, tlpp the lot given to the produced product. The period is tested on the used item's
    // withdrawal date, both days included, so withdrawals that belong to no composition item drop
    // out despite the left joins.
    const QString origem = QStringLiteral(
        " from tb_est_lote_bx tlb left join tb_lote tl on tl.id_lote = tlb.id_lote left join "
        "tb_est_comp_item_usado tcu on tcu.id_itemcomp = tlb.id_itemcomp left join tb_est_comp_producao tcp on "
        "tcp.id_comppro = tcu.id_compprod left join tb_est_composicao tc on tc.id_composicao = "
        "tcp.id_composicao left join tb_est_identificador tei on tei.id_identificador = tcu.id_identificador "
        "left join tb_estoque tes on tes.id_estoque = tei.id_estoque left join tb_est_comp_lote_novo tel on "
        "tel.id_comppro = tcp.id_comppro left join tb_lote tlpp on tlpp.id_lote = tel.id_lote left join "
        "tb_est_identificador teip on teip.id_identificador = tcp.id_identificador left join tb_estoque tesp "
        "on tesp.id_estoque = teip.id_estoque where tcu.dt_baixa between :DI and :DF ");
    QString sql;
    // Both selects return the same eleven field names, so one layout can read either. By order,
    // each withdrawal keeps its own row, sorted by order number. Otherwise equal product, lot and
    // date are merged across orders: withdrawals of 2 and 3 give one row with 5. No single order
    // applies then, so NUM_ORDEM is a constant 0, and the sort starts with produced product and
    // lot.
    if (porOrdem)
        sql = QStringLiteral(
                  "select tcu.id_compprod as NUM_ORDEM, tc.descricao as DESCRICAO, tcp.qt_comppro as "
                  "QTD_PRODUZIDO, tcu.dt_baixa as DT_BAIXA, tl.num_lote as NUM_LOTE, tcu.id_identificador as "
                  "ID_IDENTIFICADOR, tes.descricao as DESCRICAO_PROD, tlb.qtd as QTD, tcp.id_identificador as "
                  "ID_IDENTIFICADOR_PRODUZIDO, tesp.descricao as DESCRICAO_PRODUZIDO, tlpp.num_lote as "
                  "NUM_LOTE_PRODUZIDO") +
              origem + QStringLiteral(" order by tcu.id_compprod, tcu.id_itemcomp, tl.num_lote");
    else
        sql = QStringLiteral(
                  "select 0 as NUM_ORDEM, tc.descricao as DESCRICAO, sum(tcp.qt_comppro) as QTD_PRODUZIDO, "
                  "tcu.dt_baixa as DT_BAIXA, tl.num_lote as NUM_LOTE, tcu.id_identificador as "
                  "ID_IDENTIFICADOR, tes.descricao as DESCRICAO_PROD, sum(tlb.qtd) as QTD, "
                  "tcp.id_identificador as ID_IDENTIFICADOR_PRODUZIDO, tesp.descricao as "
                  "DESCRICAO_PRODUZIDO, tlpp.num_lote as NUM_LOTE_PRODUZIDO") +
              origem +
              QStringLiteral(" group by tc.descricao, tcu.dt_baixa, tl.num_lote, tcu.id_identificador, "
                             "tes.descricao, tcp.id_identificador, tesp.descricao, tlpp.num_lote order by "
                             "tcp.id_identificador, tlpp.num_lote, tcu.dt_baixa, tcu.id_identificador");
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("DI")).setDate(inicial);
    q.param(QStringLiteral("DF")).setDate(final);
    return LeDadosConsulta(q);
}

void MontaRelComposicaoLotes(rep::Report &r, bool porOrdem, const QString &mascaraPreco)
{
    const QString ds = QStringLiteral("frxDBLotes");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // Serves as the whole group heading when grouping by lot and as the second heading line when
    // grouping by order.
    const QString produzido =
        QStringLiteral("Código: [%1.ID_IDENTIFICADOR_PRODUZIDO]    Descrição: [%1.DESCRICAO_PRODUZIDO]    Nº "
                       "Lote: [%1.NUM_LOTE_PRODUZIDO]")
            .arg(ds);
    // The description gives up 65 (398 to 333) for the date column added below, so both variants
    // stay 718 wide. By order the date stands in the group heading instead.
    std::vector<ColunaSecao> colunas{
        {QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 70, true},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_PROD"), porOrdem ? 398.0 : 333.0},
        {QStringLiteral("Número Lote"), QStringLiteral("NUM_LOTE"), 150},
        {QStringLiteral("Quantidade"), QStringLiteral("QTD"), 100, true, mascaraPreco}};
    if (!porOrdem)
        colunas.push_back({QStringLiteral("Data"), QStringLiteral("DT_BAIXA"), 65, false, data});
    AdicionaGrupoRelatorio(
        r, {ds, QStringLiteral("LotesComp"), porOrdem ? QStringLiteral("NUM_ORDEM") : QStringLiteral("NUM_LOTE_PRODUZIDO"),
            porOrdem ? QStringLiteral("Nº  Ordem: [%1.NUM_ORDEM]    Descrição: [%1.DESCRICAO]    Qtd Produzida: "
                                      "[%1.QTD_PRODUZIDO #n%2]    Data: [%1.DT_BAIXA #ddd/mm/yyyy]")
                           .arg(ds, mascaraPreco)
                     : produzido,
            colunas, {}});
    // Looked up by the section name given above, so the group must already have been added.
    rep::Band &gh = *r.findBand(QStringLiteral("GHLotesComp"));
    gh.keepTogether = true;
    if (porOrdem) {
        // the produced product and its lot on a second line, the captions under it
        TextoLinhaRelatorio(gh, QStringLiteral("MMGrupoLotesComp2"), 0, 17, LarguraRelatorio, produzido, true);
        // Runs over the columns actually added, four in this branch. The titles move to 34, below
        // the two heading lines, and the band grows to 52 to hold them.
        for (std::size_t i = 0; i < colunas.size(); ++i)
            r.findText(QStringLiteral("MMColLotesComp%1").arg(i))->top = 34;
        gh.height = 52;
    } else {
        // a lot number alone does not tell products apart: the group is the produced product's lot
        gh.condition = QStringLiteral("[%1.ID_IDENTIFICADOR_PRODUZIDO]/[%1.NUM_LOTE_PRODUZIDO]").arg(ds);
    }
    // a rule closes each group
    rep::TextObject *regra = r.findText(QStringLiteral("MMTotLotesComp"));
    // The group's total text is reused as the rule: no text, only its top frame, drawn over the
    // full report width.
    regra->text.clear();
    regra->frame = rep::FrameTop;
    regra->width = LarguraRelatorio;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Lotes Composição");
    r.setVariable(QStringLiteral("bOrdem"), porOrdem);
}

// Takes the rows of the shared composition query, optionally drops those without stock and adds a
// computed total. The order of reading is kept, which the grouping by composition depends on.
std::shared_ptr<rep::TableReportData> CarregaComposicaoSaldos(platform::db::Connection &conexao, bool porCodigo,
                                                              bool comSaldo)
{
    platform::db::Query q(conexao, shared::tFuncoesComposicao::SQL_Qtd_Desmontar_Percentual(0, porCodigo));
    const auto lidas = LeDadosConsulta(q);
    // The output fields. The last one, QTD_TOTAL, is computed here; the others must exist under
    // the same names in the query.
    const QStringList campos{QStringLiteral("ID_COMPOSICAO"),  QStringLiteral("DESC_COMPOSICAO"),
                             QStringLiteral("QTD_ATUAL_COMP"), QStringLiteral("ID_IDENTIFICADOR"),
                             QStringLiteral("DESCRICAO"),      QStringLiteral("UNI_MEDIDA"),
                             QStringLiteral("PERC_ITEM"),      QStringLiteral("QTD_ATUAL"),
                             QStringLiteral("QTD_DESMONTAR"),  QStringLiteral("QTD_TOTAL")};
    auto d = std::make_shared<rep::TableReportData>(campos);
    const int atual = lidas->fieldIndex(QStringLiteral("QTD_ATUAL"));
    const int desmontar = lidas->fieldIndex(QStringLiteral("QTD_DESMONTAR"));
    for (int i = 0; i < lidas->rowCount(); ++i) {
        const double qtd = lidas->value(i, atual).toDouble();
        // Zero, negative and null balances are left out, as a null converts to 0. The test looks
        // at the component's present stock only, so a component with 0 in stock is dropped even if
        // dismantling would yield some.
        if (comSaldo && !(qtd > 0))
            continue;
        QVariantList l;
        // Stops one short of the end, because the last field is not read from the query. Looking
        // each field up by name makes the query's column order irrelevant.
        for (int c = 0; c + 1 < campos.size(); ++c)
            l << lidas->value(i, lidas->fieldIndex(campos[c]));
        // Stock plus what dismantling yields: 12 in stock and 3 from dismantling give 15. A null
        // in either counts as 0.
        l << qtd + lidas->value(i, desmontar).toDouble();
        d->addRow(l);
    }
    return d;
}

void MontaRelComposicaoSaldos(rep::Report &r, const QString &mascaraQuant)
{
    const QString ds = QStringLiteral("frxDBDSSaldos");
    // One group per composition, its own quantity in the heading and its components below. The
    // mask is used in two ways, as part of the heading's expression and as the display format of
    // the quantity columns. The widths add up to 718, so a wider column has to take its space from
    // another.
    AdicionaGrupoRelatorio(
        r, {ds,
            QStringLiteral("Saldos"),
            QStringLiteral("ID_COMPOSICAO"),
            QStringLiteral("Composição: [%1.ID_COMPOSICAO] - [%1.DESC_COMPOSICAO]    Qtd Atual: "
                           "[%1.QTD_ATUAL_COMP #n%2]")
                .arg(ds, mascaraQuant),
            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 198},
             {QStringLiteral("Un"), QStringLiteral("UNI_MEDIDA"), 30},
             {QStringLiteral("Percentual"), QStringLiteral("PERC_ITEM"), 90, true,
              QStringLiteral("###,###,##0.0000%")},
             {QStringLiteral("Qtd Atual"), QStringLiteral("QTD_ATUAL"), 110, true, mascaraQuant},
             {QStringLiteral("Qtd Desmontar"), QStringLiteral("QTD_DESMONTAR"), 110, true, mascaraQuant},
             {QStringLiteral("Atual + Desmontar"), QStringLiteral("QTD_TOTAL"), 120, true, mascaraQuant}},
            {}});
    r.findBand(QStringLiteral("GHSaldos"))->keepTogether = true;
    // No group totals here: the components may have different units, so a sum would mean little.
    r.findText(QStringLiteral("MMTotSaldos"))->text.clear();
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Composição % - Saldos de Produtos");
}

} // namespace tavil::backoffice
