/*
 * Supplies two listings, the cancelled sale invoices and the NSU correlations, each with a loader
 * for the rows, a builder for the layout and a last step that sets title and data. For the
 * invoices, the user's choice starts as a text from the series list, is split into series and
 * model, and narrows the query; the same text is printed in the report. The layout must exist
 * before the last step, because building it resets the printed series.
 */
#include "backoffice/reports/accounts/invoice_listings.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const char *const kDsNotas = "frxDBDSNotas";
const char *const kDsCorrelacao = "frxDBDSCorrelacao";

} // namespace

// Each entry has the form LeSerieModelo takes apart again, such as "1/55". "Todas" is added after
// the loop, so the list has an entry even when no series is active.
QStringList SeriesNotasCanceladas(platform::db::Connection &c)
{
    Query q(c, QStringLiteral("select NF_SERIE, NF_MODELO from TB_NFVENDA_GEN_ID where NF_STATUS = 'A'"));
    QStringList series;
    for (q.open(); !q.eof(); q.next()) {
        const QString modelo = q.field(1).asString().trimmed();
        if (modelo != QLatin1String("NS"))
            series << q.field(0).asString().trimmed() + QLatin1Char('/') + modelo;
    }
    series << kTodasSeries;
    return series;
}

// "1/55" has its slash at 1, so left(1) gives "1" and mid(2, 4) gives "55". A text without a slash
// counts as "Todas" and leads to a query over all series.
TSerieModelo LeSerieModelo(const QString &escolha)
{
    const qsizetype barra = escolha.indexOf(QLatin1Char('/'));
    if (escolha == kTodasSeries || barra < 0)
        return {};
    return {escolha.left(barra).trimmed(), escolha.mid(barra + 1, 4).trimmed()};
}

std::shared_ptr<rep::TableReportData> CarregaNotasCanceladas(platform::db::Connection &c,
                                                             const QDate &inicial, const QDate &final,
                                                             const TSerieModelo &serie)
{
    QString sql =
        QStringLiteral("select VNV.DT_EMISSAO, VNV.NF_MODELO, VNV.NF_NUMERO, VNV.CLIENTE, VNV.NF_SERIE "
                       "from V_NFV VNV where VNV.DT_EMISSAO between :dt_ini and :dt_fim");
    // The clause is added only for a chosen series, and the parameters below are bound under the
    // same condition; the two tests must stay alike, or a parameter would lack its value or its
    // place in the SQL.
    if (!serie.Todas())
        sql += QStringLiteral(" and VNV.NF_SERIE = :serie and VNV.NF_MODELO = :modelo");
    sql += QStringLiteral(" and VNV.STATUS = 'C' and VNV.NF_MODELO <> 'GR' "
                          "order by VNV.DT_EMISSAO, VNV.NF_NUMERO, VNV.CLIENTE");
    Query q(c, sql);
    q.param(QStringLiteral("dt_ini")).setDate(inicial);
    q.param(QStringLiteral("dt_fim")).setDate(final);
    if (!serie.Todas()) {
        q.param(QStringLiteral("serie")).setString(serie.serie);
        q.param(QStringLiteral("modelo")).setString(serie.modelo);
    }
    return LeDadosConsulta(q);
}

void MontaRelNotasCanceladas(rep::Report &r)
{
    rep::Band &b = r.pages.front()->addBand(rep::BandKind::ReportTitle, QStringLiteral("RTSerie"), 18);
    TextoLinhaRelatorio(b, QStringLiteral("MMSerie"), 0, 1, LarguraRelatorio,
                        QStringLiteral("Série/Modelo: [Serie]"))
        .hAlign = rep::HAlign::Center;
    r.setVariable(QStringLiteral("Serie"), QString());
    TabelaContabil(r, QLatin1String(kDsNotas), QStringLiteral("Notas"),
                   {{"Data", "DT_EMISSAO", 90}, {"Número", "NF_NUMERO", 90}, {"Cliente", "CLIENTE", 418}});
    // the series/model of the row, side by side
    rep::Band *md = r.findBand(QStringLiteral("MDNotas"));
    // Both bands come from the TabelaContabil call above and are used without a null check, so its
    // name "Notas" must match the names looked up here. The joined column is added by hand because
    // it shows two fields; it starts at 90 + 90 + 418 = 598, right after the last table column.
    rep::Band *hd = r.findBand(QStringLiteral("HDNotas"));
    TextoLinhaRelatorio(*hd, QStringLiteral("MMColNotasSerie"), 598, 4, 120, QStringLiteral("Série/Modelo"),
                        true)
        .fill = rep::colorFromInt(13421772);
    TextoLinhaRelatorio(*md, QStringLiteral("MMNotasSerieModelo"), 598, 0, 120,
                        QStringLiteral("[%1.NF_SERIE]/[%1.NF_MODELO]").arg(QLatin1String(kDsNotas)));
    // The table's date column was given no format, so it is set on the finished text, found by
    // "MM", the table's name and the field.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMNotasDT_EMISSAO")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
}

// The text in `serie` is only printed; the rows must already have been loaded for that choice.
void ConfiguraRelNotasCanceladas(rep::Report &r, const std::shared_ptr<rep::TableReportData> &notas,
                                 const QString &serie)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Notas Fiscais Canceladas"));
    r.setDataSet(QLatin1String(kDsNotas), notas);
    r.setVariable(QStringLiteral("Serie"), serie);
}

// Takes no period: the whole table is read.
std::shared_ptr<rep::TableReportData> CarregaCorrelacaoNSU(platform::db::Connection &c)
{
    Query q(c,
            QStringLiteral("select NSU, MOTIVO, VALORNEG, NRDOC, DATAGERA, HORAGERA, VALORTOT from TB_NSUS "
                           "order by NSU"));
    return LeDadosConsulta(q);
}

void MontaRelCorrelacaoNSU(rep::Report &r)
{
    // both values in the program's price mask (the report base's variable)
    const QString m = QStringLiteral("MascaraPreco");
    TabelaContabil(r, QLatin1String(kDsCorrelacao), QStringLiteral("Correlacao"),
                   {{"NSU", "NSU", 90},
                    {"Motivo", "MOTIVO", 200},
                    {"Valor Negativo", "VALORNEG", 90, m},
                    {"  N. Documento", "NRDOC", 100},
                    {"Data", "DATAGERA", 80},
                    {"Hora", "HORAGERA", 68},
                    {"Valor Total", "VALORTOT", 90, m}});
    if (rep::TextObject *t = r.findText(QStringLiteral("MMCorrelacaoDATAGERA")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
}

void ConfiguraRelCorrelacaoNSU(rep::Report &r, const std::shared_ptr<rep::TableReportData> &correlacoes)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Correlação"));
    r.setDataSet(QLatin1String(kDsCorrelacao), correlacoes);
}

} // namespace tavil::backoffice
