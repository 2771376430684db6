/*
 * Loads lots for two kinds of report and lays them out: the lots in stock with their validity, and
 * the movements of lots through sales or purchases. Each loader returns a table whose field names
 * the matching Monta function uses in its columns, so the two sides change together. Sales and
 * purchases fill the same fourteen fields, which lets one layout print both. Rows must arrive
 * ordered by product wherever the layout groups by product. Colours are not stored in the rows but
 * decided by a callback just before each row prints.
 */
#include "backoffice/reports/stock/lots_report.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

std::shared_ptr<rep::TableReportData> CarregaLotesEstoque(platform::db::Connection &conexao, bool todos,
                                                          const QDate &inicial, const QDate &final,
                                                          bool agrupar)
{
    QString sql = QStringLiteral(
        "select tbl.id_identificador, tes.descricao, tbl.num_lote, tbl.dt_validad, tbl.qtd_atual "
        "from tb_lote tbl left join tb_est_identificador tei on tei.id_identificador = "
        "tbl.id_identificador left join tb_estoque tes on tes.id_estoque = tei.id_estoque where "
        "tbl.qtd_atual > 0 ");
    if (!todos)
        sql += QStringLiteral(" and tbl.dt_validad between :DI and :DF ");
    // The grouped layout breaks on ID_IDENTIFICADOR, so a product's lots have to be adjacent; the
    // flat one runs by validity. The same agrupar value must therefore go to MontaRelLotesEstoque.
    sql += agrupar ? QStringLiteral("order by tbl.id_identificador, tbl.dt_validad")
                   : QStringLiteral("order by tbl.dt_validad, tbl.id_identificador");
    platform::db::Query q(conexao, sql);
    // The parameters exist in the text only when the range was added above, so they are bound
    // under the same condition.
    if (!todos) {
        q.param(QStringLiteral("DI")).setDate(inicial);
        q.param(QStringLiteral("DF")).setDate(final);
    }
    return LeDadosConsulta(q);
}

// Builds one of two layouts over the same fields. Both use the block name "Lotes", so the row band
// is found as "MDLotes" in either case and the colouring below works for both. Renaming the block
// means changing the names looked up here as well.
void MontaRelLotesEstoque(rep::Report &r, bool agrupar, const QDate &hoje, const QString &mascaraQuant)
{
    const QString ds = QStringLiteral("frxDBDLotes");
    // This mask goes to the report columns and not to QDate::toString, where lower-case "mm" would
    // not mean the month.
    const QString data = QStringLiteral("dd/mm/yyyy");
    // Grouped, the product moves to the group header and its columns are given to the others; the
    // widths add up to 718 in both layouts (300 + 200 + 218, and 80 + 288 + 150 + 100 + 100).
    if (agrupar)
        AdicionaGrupoRelatorio(
            r, {ds,
                QStringLiteral("Lotes"),
                QStringLiteral("ID_IDENTIFICADOR"),
                QStringLiteral("Identificador: [%1.ID_IDENTIFICADOR]    Descrição: [%1.DESCRICAO]").arg(ds),
                {{QStringLiteral("Lote"), QStringLiteral("NUM_LOTE"), 300},
                 {QStringLiteral("Validade"), QStringLiteral("DT_VALIDAD"), 200, false, data},
                 {QStringLiteral("Quantidade"), QStringLiteral("QTD_ATUAL"), 218, true, mascaraQuant}},
                {}});
    else
        AdicionaTabelaRelatorio(
            r, {ds,
                QStringLiteral("Lotes"),
                QString(),
                {{QStringLiteral("Identificador"), QStringLiteral("ID_IDENTIFICADOR"), 80, true},
                 {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 288},
                 {QStringLiteral("Lote"), QStringLiteral("NUM_LOTE"), 150},
                 {QStringLiteral("Validade"), QStringLiteral("DT_VALIDAD"), 100, false, data},
                 {QStringLiteral("Quantidade"), QStringLiteral("QTD_ATUAL"), 100, true, mascaraQuant}}});
    if (agrupar) {
        // the group's footer: a rule instead of totals
        rep::TextObject *totais = r.findText(QStringLiteral("MMTotLotes"));
        // The text object stays in the footer but is emptied; its top frame, stretched to the
        // report's width, draws the rule.
        totais->text.clear();
        totais->frame = rep::FrameTop;
        totais->width = LarguraRelatorio;
    }
    // a validity before today prints the row red; today's and later ones (and none) black
    rep::Band &linha = *r.findBand(QStringLiteral("MDLotes"));
    // Runs at print time, after this function has returned: ds and hoje are copied, while r is
    // held by reference and must still exist then. Both colours are assigned each time because the
    // same text objects serve every row, and a red one would otherwise stay red on the rows after
    // it.
    linha.beforePrint = [&r, hoje, ds](rep::Band &b) {
        const QVariant validade = r.value(ds + QStringLiteral(".DT_VALIDAD"));
        const bool vencido = validade.isValid() && validade.toDate().isValid() && validade.toDate() < hoje;
        for (auto &o : b.objects)
            if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                t->style.color = vencido ? QColor(Qt::red) : QColor(Qt::black);
    };
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Lotes em Estoque");
}

// Collects the sales of the chosen products' lots from two sources, coupons and invoices, into one
// table. Rows are gathered in a local vector first, because the two sources have to be merged by
// product before they can be added. Without identifiers no query runs and the result is an empty
// table, not a null pointer.
TLotesSaida CarregaLotesSaida(platform::db::Connection &conexao, const TOpcoesLotesSaida &o)
{
    TLotesSaida r;
    const QStringList campos{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("ID_LOTE"),    QStringLiteral("NOME"),
        QStringLiteral("NF_NUMERO"),        QStringLiteral("NUM_LOTE"),   QStringLiteral("PROD_SERV"),
        QStringLiteral("ADICIONAL1"),       QStringLiteral("ADICIONAL2"), QStringLiteral("SERIE"),
        QStringLiteral("MODELO"),           QStringLiteral("QTD_ATUAL"),  QStringLiteral("DT_VALIDAD"),
        QStringLiteral("QTIDADE"),          QStringLiteral("DT_SAIDA")};
    r.linhas = std::make_shared<rep::TableReportData>(campos);
    // Joins common to both statements, inserted as %1 right after "tb_lote tl", whose alias they
    // need. They provide the aliases tes, tep and tea that the select lists use.
    const QString produto =
        QStringLiteral("left join tb_est_identificador tei on tei.id_identificador = tl.id_identificador "
                       "left join tb_estoque tes on "
                       "tes.id_estoque = tei.id_estoque left join tb_est_produto tep on tep.id_identificador "
                       "= tl.id_identificador "
                       "left join tb_est_adicional tea on tea.id_estoque = tei.id_estoque ");
    // The period applies either to the lot's validity or to the date of the document; the chosen
    // column becomes %3, used both in the filter and in the sort.
    const QString dataCupom =
        o.porValidade ? QStringLiteral("tl.dt_validad") : QStringLiteral("tcf.dt_cupom");
    const QString dataNota = o.porValidade ? QStringLiteral("tl.dt_validad") : QStringLiteral("tn.dt_saida");
    // Keeps the product number as an int beside the cells, so the sort below need not convert a
    // QVariant at each comparison.
    struct Linha
    {
        int id;
        QVariantList valores;
    };
    std::vector<Linha> linhas;
    // Runs one statement for the period and appends its rows in the order of campos. Cells are
    // fetched by name because the two selects list their columns in different orders. The flag
    // cupom tells which source is read.
    const auto le = [&](const QString &sql, bool cupom) {
        platform::db::Query q(conexao, sql);
        q.param(QStringLiteral("DI")).setDate(o.inicial);
        q.param(QStringLiteral("DF")).setDate(o.final);
        const auto lidas = LeDadosConsulta(q);
        for (int i = 0; i < lidas->rowCount(); ++i) {
            const auto v = [&](const char *nome) {
                return lidas->value(i, lidas->fieldIndex(QLatin1String(nome)));
            };
            // The coupon statement has no model or series column, so the model is the fixed text
            // "ECF" and the series stays empty instead of being looked up.
            const QString modelo = cupom ? QStringLiteral("ECF") : v("NF_MODELO").toString();
            // Set by the first invoice whose model is not GR. Coupons don't count, so a result of
            // coupons and GR rows alone leaves the flag unset.
            if (!cupom && modelo != QLatin1String("GR"))
                r.tipoNormal = true;
            const QVariant saida = v("DT_SAIDA");
            // The values must follow campos one by one, since addRow gets no names. The quantity
            // in stock is stored as text, and the document date loses its time of day.
            linhas.push_back(
                {v("ID_IDENTIFICADOR").toInt(),
                 {v("ID_IDENTIFICADOR"), v("ID_LOTE"), v("NOME"), v("NF_NUMERO"), v("NUM_LOTE"),
                  v("PROD_SERV"), v("ADICIONAL1"), v("ADICIONAL2"),
                  cupom ? QString() : v("NF_SERIE").toString(), modelo, v("QTD_ATUAL").toString(),
                  v("DT_VALIDAD"), v("QTIDADE"), saida.isValid() ? QVariant(saida.toDate()) : QVariant()}});
        }
    };
    QList<int> ids = o.ids;
    std::sort(ids.begin(), ids.end());
    // Each batch becomes the "in (...)" list of one pair of statements, which keeps that list
    // limited however many products are chosen. The counter tells the caller how many batches were
    // run.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        ++r.lotes;
        const QString lista = ListaInteiros(lote);
        // Coupon rows: the coupon's coo takes the place of the invoice number. The joins from the
        // lot to the coupon are left joins, so when the period is on the validity a row without a
        // coupon is still listed, with no number or date.
        le(QStringLiteral(
               "select tcl.qtidade, tl.id_identificador, tl.num_lote, tl.dt_validad, tcl.id_lote, tcf.coo as "
               "nf_numero, tc.nome, tes.descricao as prod_serv, tep.qtd_atual, tea.adicional1, "
               "tea.adicional2, "
               "tcf.dt_cupom as dt_saida from tb_lote tl %1 inner join tb_cupom_item_lote tcl on tcl.id_lote "
               "= "
               "tl.id_lote left join tb_cupom_item tci on tcl.id_itemcup = tci.id_itemcup left join tb_cupom "
               "tcf "
               "on tci.id_cupom = tcf.id_cupom left join tb_cliente tc on tc.id_cliente = tcf.id_cliente "
               "where "
               "tl.id_identificador in(%2) and %3 between :DI and :DF order by tl.id_identificador, %3")
               .arg(produto, lista, dataCupom),
           true);
        // Invoice rows. A GR document shows its key id_nfvenda as number, and such documents are
        // read only with o.gerencial. Status C and X are excluded; the coalesce is needed because
        // a NULL status would make "not in" unknown and drop the row.
        le(QStringLiteral(
               "select tl.id_identificador, tl.num_lote, tl.dt_validad, tnl.id_lote, tn.nf_serie, "
               "tn.nf_modelo, "
               "case when tn.nf_modelo = 'GR' then tn.id_nfvenda else tn.nf_numero end as nf_numero, "
               "tc.nome, "
               "tes.descricao as prod_serv, tep.qtd_atual, tea.adicional1, tea.adicional2, tn.dt_saida, "
               "tnl.qtidade from tb_lote tl %1 inner join tb_nfv_lote tnl on tnl.id_lote = tl.id_lote inner "
               "join "
               "tb_nfv_item tni on tnl.id_nfvitem = tni.id_nfvitem inner join tb_nfvenda tn on tn.id_nfvenda "
               "= "
               "tni.id_nfvenda left join tb_cliente tc on tc.id_cliente = tn.id_cliente where "
               "tl.id_identificador in(%2) and coalesce(tn.status, '') not in ('C', 'X') and %3 between :DI "
               "and :DF %4 order by tl.id_identificador, %3")
               .arg(produto, lista, dataNota,
                    o.gerencial ? QString() : QStringLiteral(" and tn.nf_modelo <> 'GR' ")),
           false);
    }
    // Within a batch all coupon rows come before all invoice rows, so a product may appear in two
    // places. The stable sort joins them and keeps the order of reading otherwise: coupon 5,
    // coupon 7, invoice 5 becomes coupon 5, invoice 5, coupon 7. Each product thus lists its
    // coupons by date, then its invoices by date.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &a, const Linha &b) { return a.id < b.id; });
    for (const Linha &l : linhas)
        r.linhas->addRow(l.valores);
    return r;
}

// Purchase counterpart of CarregaLotesSaida, with the same field names so that the layout can be
// shared: NOME holds the supplier, QTIDADE the quantity received and DT_SAIDA the entry date. It
// doesn't read o.gerencial and doesn't set tipoNormal.
TLotesSaida CarregaLotesEntrada(platform::db::Connection &conexao, const TOpcoesLotesSaida &o)
{
    TLotesSaida r;
    r.linhas = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("ID_LOTE"), QStringLiteral("NOME"),
                    QStringLiteral("NF_NUMERO"), QStringLiteral("NUM_LOTE"), QStringLiteral("PROD_SERV"),
                    QStringLiteral("ADICIONAL1"), QStringLiteral("ADICIONAL2"), QStringLiteral("SERIE"),
                    QStringLiteral("MODELO"), QStringLiteral("QTD_ATUAL"), QStringLiteral("DT_VALIDAD"),
                    QStringLiteral("QTIDADE"), QStringLiteral("DT_SAIDA")});
    const QString data = o.porValidade ? QStringLiteral("tl.dt_validad") : QStringLiteral("tn.dt_entrada");
    QList<int> ids = o.ids;
    std::sort(ids.begin(), ids.end());
    // A single statement per batch, already ordered by product and date, so the rows go straight
    // into the table without the merge that sales need.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        ++r.lotes;
        // The select list must keep the order of the field names above, because the rows are
        // copied by position. The cast gives the quantity in stock as text, as the sales loader
        // does.
        platform::db::Query q(
            conexao,
            QStringLiteral(
                "select tl.id_identificador, tnl.id_lote, tf.nome, tn.nf_numero, tl.num_lote, tes.descricao "
                "as "
                "prod_serv, tea.adicional1, tea.adicional2, tn.nf_serie as serie, tn.nf_modelo as modelo, "
                "cast(tep.qtd_atual as varchar(20)) as qtd_atual, tl.dt_validad, tnl.qtd_entrada as qtidade, "
                "tn.dt_entrada as dt_saida from tb_lote tl left join tb_est_identificador tei on "
                "tei.id_identificador = tl.id_identificador left join tb_estoque tes on tes.id_estoque = "
                "tei.id_estoque left join tb_est_produto tep on tep.id_identificador = tl.id_identificador "
                "left "
                "join tb_est_adicional tea on tea.id_estoque = tei.id_estoque inner join tb_nfc_item_lote "
                "tnl on "
                "tnl.id_lote = tl.id_lote inner join tb_nfc_item tni on tnl.id_nfcitem = tni.id_nfcitem "
                "inner join "
                "tb_nfcompra tn on tn.id_nfcompra = tni.id_nfcompra left join tb_fornecedor tf on "
                "tf.id_fornec = "
                "tn.id_fornec where tl.id_identificador in(%1) and coalesce(tn.status, '') not in ('C', 'X') "
                "and "
                "%2 between :DI and :DF order by tl.id_identificador, %2")
                .arg(ListaInteiros(lote), data));
        q.param(QStringLiteral("DI")).setDate(o.inicial);
        q.param(QStringLiteral("DF")).setDate(o.final);
        const auto lidas = LeDadosConsulta(q);
        for (int i = 0; i < lidas->rowCount(); ++i) {
            QVariantList l;
            for (int c = 0; c < lidas->fieldNames().size(); ++c)
                l << lidas->value(i, c);
            r.linhas->addRow(l);
        }
    }
    return r;
}

// Lays out sales or purchases, one group per product. The flag entrada changes only captions and
// title; the columns read the same fields either way.
void MontaRelLotesSaida(rep::Report &r, const QDate &hoje, const QString &adicional1,
                        const QString &adicional2, const QString &mascaraQuant, bool entrada)
{
    const QString ds = QStringLiteral("frxDBDSLotes");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // In the header text, arg() puts the dataset name into the field references, while
    // [NomeAdicional1] and [NomeAdicional2] are report variables, given their values at the end of
    // this function.
    AdicionaGrupoRelatorio(
        r,
        {ds,
         QStringLiteral("LotesSaida"),
         QStringLiteral("ID_IDENTIFICADOR"),
         QStringLiteral("Produto: [%1.ID_IDENTIFICADOR] - [%1.PROD_SERV]    Qtd. em estoque: "
                        "[%1.QTD_ATUAL]    [NomeAdicional1] [%1.ADICIONAL1]    [NomeAdicional2] "
                        "[%1.ADICIONAL2]")
             .arg(ds),
         {{QStringLiteral("Num. do lote"), QStringLiteral("NUM_LOTE"), 90},
          {QStringLiteral("Validade"), QStringLiteral("DT_VALIDAD"), 65, false, data},
          {entrada ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"), QStringLiteral("NOME"), 213},
          {entrada ? QStringLiteral("Qtd entrada") : QStringLiteral("Qtd saída"), QStringLiteral("QTIDADE"),
           75, true, mascaraQuant},
          {QStringLiteral("Número"), QStringLiteral("NF_NUMERO"), 70, true},
          {QStringLiteral("Série"), QStringLiteral("SERIE"), 40},
          {QStringLiteral("Modelo"), QStringLiteral("MODELO"), 50},
          {QStringLiteral("Data"), QStringLiteral("DT_SAIDA"), 65, false, data}},
         {}});
    r.findText(QStringLiteral("MMTotLotesSaida"))->text.clear();
    // the validity red before today, blue on it; a managerial row grey when ordinary ones are listed too
    rep::TextObject *validade = r.findText(QStringLiteral("MMLotesSaidaDT_VALIDAD"));
    rep::Band &linha = *r.findBand(QStringLiteral("MDLotesSaida"));
    // The order matters: the validity text is one of the band's objects, so the loop colours it
    // with the rest and only then may it be overridden. With hoje 10/05, a validity of 09/05 turns
    // red, 10/05 blue, and 11/05 keeps the row's black or grey. The pointer validade is captured
    // as it is, so that object must stay in the report until printing ends.
    linha.beforePrint = [&r, hoje, ds, validade](rep::Band &b) {
        const bool cinza = r.variable(QStringLiteral("bTipoNormal")).toBool() &&
                           r.variable(QStringLiteral("bGerencial")).toBool() &&
                           r.value(ds + QStringLiteral(".MODELO")).toString() == QLatin1String("GR");
        for (auto &o : b.objects)
            if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                t->style.color = cinza ? QColor(Qt::gray) : QColor(Qt::black);
        const QDate d = r.value(ds + QStringLiteral(".DT_VALIDAD")).toDate();
        if (d.isValid() && d < hoje)
            validade->style.color = QColor(Qt::red);
        else if (d.isValid() && d == hoje)
            validade->style.color = QColor(Qt::blue);
    };
    r.findText(QStringLiteral("MMTituloRel"))->text = entrada
                                                          ? QStringLiteral("Relatório de Lotes - Entradas")
                                                          : QStringLiteral("Relatório de Lotes - Saídas");
    r.setVariable(QStringLiteral("NomeAdicional1"), adicional1);
    r.setVariable(QStringLiteral("NomeAdicional2"), adicional2);
    // Both start as false, so no row is grey by default. The callback reads them while printing,
    // so a caller that wants GR rows grey sets both to true after this call; values set before it
    // are overwritten here.
    r.setVariable(QStringLiteral("bTipoNormal"), false);
    r.setVariable(QStringLiteral("bGerencial"), false);
}

} // namespace tavil::backoffice
