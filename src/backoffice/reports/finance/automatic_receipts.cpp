/*
 * Reads the write-offs of automatically received receivables into a table and lays them out as one
 * plain section. CarregaRecebimentoAutomatico filters by issue or receipt date,
 * MontaRelRecebimentoAutomatico sets the columns, and ConfiguraRelRecebimentoAutomatico sets the
 * title and binds the table. Layout and table meet only through the data set name and the column
 * names.
 */
#include "backoffice/reports/finance/automatic_receipts.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const char *const kDs = "frxDBDConsulta";

} // namespace

std::shared_ptr<rep::TableReportData> CarregaRecebimentoAutomatico(platform::db::Connection &c,
                                                                   const QDate &inicial, const QDate &final,
                                                                   bool porEmissao)
{
    // The left join keeps receivables without a write-off only under the issue date filter; with
    // the filter on DT_BAIXA their null date fails the between. A receivable written off twice
    // gives two rows, kept together by the order on ID_CTAREC.
    platform::db::Query q(
        c, QStringLiteral(
               "select rec.DOCUMENTO, rec.HISTORICO, rec.DT_EMISSAO, rec.DT_VENCTO, bai.DT_BAIXA, "
               "bai.VLR_RECEB from TB_CONTA_RECEBER rec left join TB_CTAREC_BAIXA bai on bai.ID_CTAREC = "
               "rec.ID_CTAREC where rec.RECEB_AUT = 1 and ") +
               (porEmissao ? QStringLiteral("rec.DT_EMISSAO between :DataIni and :DataFim")
                           : QStringLiteral("bai.DT_BAIXA between :DataIni and :DataFim")) +
               QStringLiteral(" order by rec.ID_CTAREC, bai.ID_BAIXA"));
    // Both where variants use the same two parameter names, so the binding does not depend on
    // porEmissao.
    q.param(QStringLiteral("DataIni")).setDate(inicial);
    q.param(QStringLiteral("DataFim")).setDate(final);
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DOCUMENTO"), QStringLiteral("HISTORICO"), QStringLiteral("DT_EMISSAO"),
                    QStringLiteral("DT_VENCTO"), QStringLiteral("DT_BAIXA"), QStringLiteral("VLR_RECEB")});
    // A null receipt value stays empty instead of becoming zero, so a receivable without a
    // write-off differs from one with a receipt of 0.
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(0).asString(), q.field(1).asString(), q.field(2).asVariant(),
                   q.field(3).asVariant(), q.field(4).asVariant(),
                   q.field(5).isNull() ? QVariant() : QVariant::fromValue(q.field(5).asCurrency())});
    return d;
}

void MontaRelRecebimentoAutomatico(rep::Report &r)
{
    const QString data = QStringLiteral("#ddd/mm/yyyy");
    SecaoFinanceira(*r.pages.front(), QStringLiteral("Consulta"), QLatin1String(kDs), QString(),
                    {{"Documento", CampoRelatorio(kDs, "DOCUMENTO"), 110},
                     {"Histórico", CampoRelatorio(kDs, "HISTORICO"), 238},
                     {"Emissão", CampoRelatorio(kDs, "DT_EMISSAO", data), 80},
                     {"Vencimento", CampoRelatorio(kDs, "DT_VENCTO", data), 80},
                     {"Recebimento", CampoRelatorio(kDs, "DT_BAIXA", data), 90},
                     {"Valor", CampoRelatorio(kDs, "VLR_RECEB", kMascaraValorFinanceiro), 120, true}});
}

void ConfiguraRelRecebimentoAutomatico(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Contas Recebidas Automaticamente");
    r.setDataSet(QLatin1String(kDs), dados);
}

} // namespace tavil::backoffice
