#include "backoffice/reports/stock/lots_report.h"

#include "backoffice/reports/registrations/report_sections.h"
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
    sql += agrupar ? QStringLiteral("order by tbl.id_identificador, tbl.dt_validad")
                   : QStringLiteral("order by tbl.dt_validad, tbl.id_identificador");
    platform::db::Query q(conexao, sql);
    if (!todos) {
        q.param(QStringLiteral("DI")).setDate(inicial);
        q.param(QStringLiteral("DF")).setDate(final);
    }
    return LeDadosConsulta(q);
}

void MontaRelLotesEstoque(rep::Report &r, bool agrupar, const QDate &hoje, const QString &mascaraQuant)
{
    const QString ds = QStringLiteral("frxDBDLotes");
    const QString data = QStringLiteral("dd/mm/yyyy");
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
        totais->text.clear();
        totais->frame = rep::FrameTop;
        totais->width = LarguraRelatorio;
    }
    // a validity before today prints the row red; today's and later ones (and none) black
    rep::Band &linha = *r.findBand(QStringLiteral("MDLotes"));
    linha.beforePrint = [&r, hoje, ds](rep::Band &b) {
        const QVariant validade = r.value(ds + QStringLiteral(".DT_VALIDAD"));
        const bool vencido = validade.isValid() && validade.toDate().isValid() && validade.toDate() < hoje;
        for (auto &o : b.objects)
            if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                t->style.color = vencido ? QColor(Qt::red) : QColor(Qt::black);
    };
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Lotes em Estoque");
}

} // namespace tavil::backoffice
