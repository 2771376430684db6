/*
 * Two reports take the same three steps: a Carrega function copies the query's rows into an
 * in-memory table, a Monta function lays out the bands, and a Configura function sets the title
 * and binds the table. Layout and data meet by name alone, through the data set, column and
 * variable names, so these must match on both sides. Both loaders turn a signed balance into a
 * positive amount and a "D" or "C" with the same two helpers. The totals of the day's cash are
 * worked out from the loaded rows by column position, not by the report itself.
 */
#include "backoffice/reports/finance/cash_reports.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// Used both in the layout's field expressions and when the table is bound, so the two cannot drift
// apart.
const char *const kDsCaixa = "frxDBDSCaixaDia";
const char *const kDsContas = "frxDBDSContas";

// A null field reads as zero. The balance sheet needs this: SQL's sum over no rows is null, which
// is what an account without movements returns.
Currency moeda(Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// Keeps the Currency type inside the variant, so that ConfiguraRelCaixaDia can take it back with
// value<Currency>() and add without going through double.
QVariant valor(Currency c)
{
    return QVariant::fromValue(c);
}

// The balance's amount and side: debit positive, credit negative.
QVariant amount(Currency saldo)
{
    // The sign is lost here (-150.00 becomes 150.00), so the side has to come from lado, called
    // with the same signed balance.
    return valor(saldo < Currency() ? Currency() - saldo : saldo);
}

// Zero counts as debit: -0.01 gives "C", while 0.00 and 0.01 give "D".
QString lado(Currency saldo)
{
    return saldo < Currency() ? QStringLiteral("C") : QStringLiteral("D");
}

} // namespace

std::shared_ptr<rep::TableReportData> CarregaCaixaDia(platform::db::Connection &c, int conta,
                                                      const QDate &dia)
{
    // the running balance of the account (debits in, credits out) is the procedure's, over every movement
    Query q(c, QStringLiteral("select * from SP_MOVDIARIO_SALDO(:PMIDCTAPLA, 'DT_MOVTO, ID_MOVTO') "
                              "where (DT_MOVTO between :PMDTINICIAL and :PMDTFINAL)"));
    q.param(QStringLiteral("PMIDCTAPLA")).setInteger(conta);
    // Both limits take the same day, since between includes its two ends.
    q.param(QStringLiteral("PMDTINICIAL")).setDate(dia);
    q.param(QStringLiteral("PMDTFINAL")).setDate(dia);
    // ConfiguraRelCaixaDia reads columns 0, 3 and 4 by position, so a new column belongs at the
    // end.
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DT_MOVTO"), QStringLiteral("HR_MOVTO"), QStringLiteral("HISTORICO"),
                    QStringLiteral("SALDOD"), QStringLiteral("SALDOC"), QStringLiteral("SALDO"),
                    QStringLiteral("TIPOSD")});
    for (q.open(); !q.eof(); q.next()) {
        // In the procedure's row TIPOSD picks the movement's column, while in the table built here
        // the same name holds the side of the balance. A credit of 30.00 that takes the balance
        // from 100.00 to 70.00 gives SALDOD 0, SALDOC 30.00, SALDO 70.00 and "D".
        const bool debito = q.field(QStringLiteral("TIPOSD")).asString() == QLatin1String("D");
        const Currency movto = moeda(q, "VLR_MOVTO"), saldo = moeda(q, "SALDO");
        d->addRow({q.field(QStringLiteral("DT_MOVTO")).asVariant(),
                   q.field(QStringLiteral("HR_MOVTO")).asString(),
                   q.field(QStringLiteral("HISTORICO")).asString(), valor(debito ? movto : Currency()),
                   valor(debito ? Currency() : movto), amount(saldo), lado(saldo)});
    }
    return d;
}

void MontaRelCaixaDia(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    const QString &m = kMascaraValorFinanceiro;
    // The numbers 2 and 3 before the totals are positions in the column list, counted from zero:
    // Débito and Crédito. Moving a column means changing them too.
    rep::Band *rod = SecaoFinanceira(
        pagina, QStringLiteral("CaixaDia"), QLatin1String(kDsCaixa), QString(),
        {{"Data", CampoRelatorio(kDsCaixa, "DT_MOVTO", QStringLiteral("#ddd/mm/yyyy")), 70},
         {"Histórico", CampoRelatorio(kDsCaixa, "HISTORICO"), 278},
         {"Débito", CampoRelatorio(kDsCaixa, "SALDOD", m), 110, true},
         {"Crédito", CampoRelatorio(kDsCaixa, "SALDOC", m), 110, true},
         {"Saldo", CampoRelatorio(kDsCaixa, "SALDO", m), 110, true},
         {"D/C", CampoRelatorio(kDsCaixa, "TIPOSD"), 40, true}},
        {{2, QStringLiteral("[TotalDebito %1]").arg(m)}, {3, QStringLiteral("[TotalCredito %1]").arg(m)}});
    // A second footer line under the totals. The value starts at 348, the widths of Data and
    // Histórico together (70 + 278), and spans the two 110 wide amount columns.
    TextoLinhaRelatorio(*rod, QStringLiteral("MMDiferenca"), 0, 4 + AlturaLinhaRelatorio, 300,
                        QString::fromUtf8("Diferença:"), true);
    TextoLinhaRelatorio(*rod, QStringLiteral("MMDiferencaV"), 348, 4 + AlturaLinhaRelatorio, 220,
                        QStringLiteral("[Diferenca %1]").arg(m), true)
        .hAlign = rep::HAlign::Right;
    // The band was made for one line of totals, so it grows by one line to hold the difference.
    rod->height += AlturaLinhaRelatorio;
    for (const char *v : {"TotalDebito", "TotalCredito", "Diferenca"})
        r.setVariable(QLatin1String(v), 0.0);
}

void ConfiguraRelCaixaDia(rep::Report &r, const std::shared_ptr<rep::TableReportData> &d)
{
    // The title's day comes from the first row. Without movements the date is invalid and its text
    // empty, and trimmed() then drops the space left after "Dia".
    const QDate primeiro = d->rowCount() > 0 ? d->value(0, 0).toDate() : QDate();
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text =
            (QStringLiteral("Caixa do Dia ") + primeiro.toString(QStringLiteral("dd/MM/yyyy"))).trimmed();
    // The sums stay in Currency and turn into double only when handed to the report, so no
    // rounding error builds up over the rows.
    Currency debitos, creditos;
    for (int i = 0; i < d->rowCount(); ++i) {
        debitos = debitos + d->value(i, 3).value<Currency>();
        creditos = creditos + d->value(i, 4).value<Currency>();
    }
    r.setDataSet(QLatin1String(kDsCaixa), d);
    r.setVariable(QStringLiteral("TotalDebito"), debitos.toDouble());
    r.setVariable(QStringLiteral("TotalCredito"), creditos.toDouble());
    // Printed without its sign: debits of 100.00 and credits of 130.00 show 30.00.
    r.setVariable(QStringLiteral("Diferenca"), amount(debitos - creditos).value<Currency>().toDouble());
}

std::shared_ptr<rep::TableReportData> CarregaBalanceteSaldo(platform::db::Connection &c)
{
    // the balance of each account is the sum of its movements (the last running balance of the procedure)
    Query q(c,
            QStringLiteral("select P.COD_CONTA, P.DESCRICAO, "
                           "(select sum(case when M.TIP_MOVTO = 'D' then coalesce(M.VLR_MOVTO, 0) "
                           "else -coalesce(M.VLR_MOVTO, 0) end) from TB_MOVDIARIO M "
                           "where M.ID_CTAPLA = P.ID_CTAPLA) as SALDO, "
                           "(select count(*) from TB_MOVDIARIO M where M.ID_CTAPLA = P.ID_CTAPLA) as MOVTOS "
                           "from TB_PLANO_CONTAS P where P.STATUS = 'A' and char_length(P.COD_CONTA) >= 13 "
                           "order by P.COD_CONTA"));
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("COD_CONTA"), QStringLiteral("DESCRICAO"), QStringLiteral("SALDO"),
                    QStringLiteral("TIPOSD")});
    for (q.open(); !q.eof(); q.next()) {
        const Currency saldo = moeda(q, "SALDO");
        // The count tells an account without movements from one whose movements cancel out. Debits
        // and credits of 50.00 each give 0.00 with "D"; no movement at all gives 0.00 with an
        // empty side.
        const bool movimentada = q.field(QStringLiteral("MOVTOS")).asInteger() > 0;
        d->addRow({q.field(QStringLiteral("COD_CONTA")).asString(),
                   q.field(QStringLiteral("DESCRICAO")).asString(), amount(saldo),
                   movimentada ? lado(saldo) : QString()});
    }
    return d;
}

void MontaRelBalanceteSaldo(rep::Report &r)
{
    // The widths add up to 718, the same as in the day's cash report, so a column can only grow at
    // the cost of another.
    SecaoFinanceira(
        *r.pages.front(), QStringLiteral("Contas"), QLatin1String(kDsContas), QString(),
        {{"Código", CampoRelatorio(kDsContas, "COD_CONTA"), 130},
         {"Conta", CampoRelatorio(kDsContas, "DESCRICAO"), 398},
         // in the program's price mask (the report base's variable)
         {"Saldo", CampoRelatorio(kDsContas, "SALDO", QStringLiteral("#MascaraPreco")), 130, true},
         {"D/C", CampoRelatorio(kDsContas, "TIPOSD"), 60, true}});
}

void ConfiguraRelBalanceteSaldo(rep::Report &r, const std::shared_ptr<rep::TableReportData> &contas)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Balancete - Saldo das Contas");
    r.setDataSet(QLatin1String(kDsContas), contas);
}

} // namespace tavil::backoffice
