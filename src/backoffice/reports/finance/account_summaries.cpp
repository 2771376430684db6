/*
 * Computes summaries of the money to receive and to pay in a period and fills the one-page reports
 * that show them. A title counts as open until it has a receipt or payment greater than zero, and
 * the open ones are then sorted by due date against the period and today's date. Receivables can
 * be shown as one block or per bearer: both layouts are built into the same report, and
 * ConfiguraRelResumoReceber makes one of them visible. Each Monta function must run before its
 * Configura function, which finds bands and variables by the names given there. The same reference
 * date and grace days should go to the calculations and to the grace note, or the note will not
 * match the figures.
 */
#include "backoffice/reports/finance/account_summaries.h"

#include <tuple>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const QString kDsDados = QStringLiteral("frxDBDados");

// A receivable with a receipt greater than 0 (every receipt row looked at, each record counted once).
const QString kRecebida = QStringLiteral(
    "exists (select 1 from TB_CTAREC_BAIXA tb where tb.ID_CTAREC = v.ID_CTAREC and tb.VLR_RECEB > 0)");
// Both conditions refer to the outer row as `v`, so the statement using them must give the view
// that alias. They are also used negated to select open titles. A payment row of zero or with a
// null amount does not satisfy the test, so a title having only such rows stays open.
const QString kPaga = QStringLiteral(
    "exists (select 1 from TB_CTAPAG_BAIXA tb where tb.ID_CTAPAG = v.ID_CTAPAG and tb.VLR_PAGO > 0)");

// Reads one column of the first row and opens the query only when needed, so several columns can
// be taken from a single execution. A sum over no records still returns one row, holding null, and
// that reads as zero.
Currency soma(Query &q, int coluna = 0)
{
    if (!q.isOpen())
        q.open();
    return q.eof() || q.field(coluna).isNull() ? Currency() : q.field(coluna).asCurrency();
}

// The face value and the amount of the records received (paid), 0 for sums over no rows.
std::pair<Currency, Currency> duasSomas(Query &q)
{
    // Opened once up front; both calls then find the query open and read columns 0 and 1 of the
    // same row.
    q.open();
    return {soma(q, 0), soma(q, 1)};
}

// Binds every parameter the statement has among the period, today and the grace days.
void liga(Query &q, const QDate &inicial, const QDate &final, const QDate &hoje, int dias)
{
    const QStringList nomes = q.paramNames();
    const auto tem = [&nomes](const char *n) {
        return nomes.contains(QLatin1String(n), Qt::CaseInsensitive);
    };
    // Each name is tested before it is bound, which lets statements with different parameters
    // share this function. A new parameter in a statement also needs a branch here, otherwise it
    // stays unbound.
    if (tem("INI"))
        q.param(QStringLiteral("INI")).setDate(inicial);
    if (tem("FIM"))
        q.param(QStringLiteral("FIM")).setDate(final);
    if (tem("HOJE"))
        q.param(QStringLiteral("HOJE")).setDate(hoje);
    // CARENCIA_INI and LIMITE are the same day, used from opposite sides. With today on 20 March
    // and 5 grace days both are 15 March: titles due from the 15th to the 19th are in grace, and
    // those due on the 14th or earlier are overdue. No title can fall in both.
    if (tem("CARENCIA_INI"))
        q.param(QStringLiteral("CARENCIA_INI")).setDate(hoje.addDays(-dias));
    if (tem("LIMITE"))
        q.param(QStringLiteral("LIMITE")).setDate(hoje.addDays(-dias));
}

// Runs a statement that returns a single sum. It serves the payables as well, and dates the
// statement does not mention are simply ignored.
Currency somaReceber(platform::db::Connection &c, const QString &sql, const QDate &inicial,
                     const QDate &final, const QDate &hoje, int dias)
{
    Query q(c, sql);
    liga(q, inicial, final, hoje, dias);
    return soma(q);
}

// The lines of a summary block: label, template of the amount, reference date.
struct TLinhaResumo
{
    const char *rotulo;
    QString valor;
    const char *referencia;
};

// The heads "Valor Total" and "Data Referência" and one line per entry, into `banda` from `y`.
void linhasResumo(rep::Band &banda, const QString &prefixo, double y, const std::vector<TLinhaResumo> &linhas)
{
    TextoLinhaRelatorio(banda, prefixo + QStringLiteral("CabValor"), 220, y, 160,
                        QStringLiteral("Valor Total"), true)
        .hAlign = rep::HAlign::Right;
    TextoLinhaRelatorio(banda, prefixo + QStringLiteral("CabData"), 420, y, 160,
                        QString::fromUtf8("Data Referência"), true);
    int i = 0;
    for (const TLinhaResumo &l : linhas) {
        // The first line sits one and a half line heights below the heads, leaving a gap, and the
        // others follow one line height apart. This must be computed before the increment in the
        // next statement, which makes the object names count from 1, as in MMTodos1Rot.
        const double yl = y + AlturaLinhaRelatorio * (1.5 + i);
        const QString n = prefixo + QString::number(++i);
        TextoLinhaRelatorio(banda, n + QStringLiteral("Rot"), 0, yl, 210, QString::fromUtf8(l.rotulo), true);
        TextoLinhaRelatorio(banda, n + QStringLiteral("Val"), 220, yl, 160, l.valor).hAlign =
            rep::HAlign::Right;
        TextoLinhaRelatorio(banda, n + QStringLiteral("Ref"), 420, yl, 160, QString::fromUtf8(l.referencia));
    }
    // Sets the final band height, so callers can create the band with height 0. With four lines
    // the last one starts 4.5 line heights below `y` and the band ends at 6.
    banda.height = y + AlturaLinhaRelatorio * (2 + linhas.size());
}

// The per-bearer dataset without rows (the all-bearers layout has none).
std::shared_ptr<rep::TableReportData> portadoresVazio()
{
    // The column order here is the contract for the rows added in CarregaResumoReceberPortador,
    // which starts from this same empty table.
    return std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("RECEBER"), QStringLiteral("CARENCIA"), QStringLiteral("RECEBIDAS"),
                    QStringLiteral("ATRASADAS"), QStringLiteral("ID_PORTADOR"), QStringLiteral("DESCRICAO")});
}

QString valorResumo(const char *variavel)
{
    return QStringLiteral("R$ [%1 #n###,###,##0.00]").arg(QLatin1String(variavel));
}

// Builds a field expression for the current bearer row, such as [frxDBDados.RECEBER #n0.00],
// whereas valorResumo refers to a report variable.
QString valorPortador(const char *campo)
{
    return QStringLiteral("[%1.%2 #n0.00]").arg(kDsDados, QLatin1String(campo));
}

void titulo(rep::Report &r, const QString &texto)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = texto;
}

} // namespace

std::pair<QDate, QDate> PeriodoResumoContas(const QString &sPeriodo, const QDate &hoje)
{
    if (sPeriodo == QLatin1String("D"))
        return {hoje, hoje};
    // Runs to the last day of the month even when that is still ahead, so titles due later this
    // month are included: 10 February 2024 gives 1 to 29 February.
    if (sPeriodo == QLatin1String("M"))
        return {QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth())};
    // Both ends belong to the period, so it covers 31 dates: 31 March gives 1 to 31 March.
    return {hoje.addDays(-30), hoje};
}

int DiasCarenciaCobranca(platform::db::Connection &conexao)
{
    bool ok = false;
    const int dias = shared::LeParametro(conexao, QStringLiteral("DIAS_CARENCIA")).trimmed().toInt(&ok);
    // A negative number is also read as 0, since it would push the overdue limit past today and
    // count titles not yet due as overdue.
    return ok && dias > 0 ? dias : 0;
}

QString TextoCarenciaResumo(const QDate &hoje, int dias)
{
    return QStringLiteral("(*) Considera a data atual (") + hoje.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(") - ") + QString::number(dias) + QString::fromUtf8(" dia(s) de carência");
}

TResumoReceber CalculaResumoReceber(platform::db::Connection &c, const QDate &inicial, const QDate &final,
                                    const QDate &hoje, int dias)
{
    TResumoReceber r;
    // Open means no receipt above zero, so a partly received title is no longer open and leaves
    // the sums to receive, in grace and overdue altogether, remainder included.
    const QString aberta = QStringLiteral("not ") + kRecebida;
    r.aReceber = somaReceber(c,
                             QStringLiteral("select sum(v.VLR_CTAREC) as VLR_TITULOS from V_CONTAS_RECEBER v "
                                            "where ") +
                                 aberta + QStringLiteral(" and v.DT_VENCTO between :INI and :FIM"),
                             inicial, final, hoje, dias);
    // This sum ignores the chosen period and looks only at the days just before today, so it may
    // include titles that aReceber leaves out. With 0 grace days the window starts and ends on the
    // same day and is empty, giving zero.
    r.carencia =
        somaReceber(c,
                    QStringLiteral("select sum(v.VLR_CTAREC) as vlr_titulos from V_CONTAS_RECEBER v "
                                   "where ") +
                        aberta + QStringLiteral(" and v.DT_VENCTO >= :CARENCIA_INI and v.DT_VENCTO < :HOJE"),
                    inicial, final, hoje, dias);
    {
        // Takes face value and received amount from the same set of records. The receipts are
        // tested through exists, not joined, because a join would repeat the title and add its
        // value once per receipt. The coalesce calls matter: comparing null with <> is never true,
        // so without them titles with no receipt type or no linked invoice would drop out.
        Query q(c, QStringLiteral(
                       "select sum(v.VLR_CTAREC) as vlr_nominal, sum(v.VLR_RECEBIDO) as vlr_receb "
                       "from V_CONTAS_RECEBER v left join TB_NFVENDA nf on nf.ID_NFVENDA = v.ID_NFVENDA "
                       "where exists (select 1 from TB_CTAREC_BAIXA tb where tb.ID_CTAREC = v.ID_CTAREC "
                       "and tb.VLR_RECEB > 0 and coalesce(tb.TIP_RECBTO, '') <> 'C') "
                       "and coalesce(v.TIP_RECBTO, '') <> 'B' and coalesce(nf.STATUS, '') <> 'C' "
                       "and v.DT_BAIXA between :INI and :FIM"));
        liga(q, inicial, final, hoje, dias);
        std::tie(r.nominal, r.recebidas) = duasSomas(q);
    }
    // Overdue titles must also be due inside the period, which makes this sum a part of aReceber
    // and not an addition to it.
    r.atrasadas = somaReceber(
        c,
        QStringLiteral("select sum(v.VLR_CTAREC) as vlr_nominal from V_CONTAS_RECEBER v "
                       "where ") +
            aberta + QStringLiteral(" and v.DT_VENCTO < :LIMITE and v.DT_VENCTO between :INI and :FIM"),
        inicial, final, hoje, dias);
    return r;
}

std::shared_ptr<rep::TableReportData> CarregaResumoReceberPortador(platform::db::Connection &c,
                                                                   const QDate &inicial, const QDate &final,
                                                                   const QDate &hoje, int dias)
{
    // the receivables of one bearer that are not of kind "E", with or without a receipt greater than 0
    const QString base =
        QStringLiteral(" from TB_CONTA_RECEBER cr join TB_CONTA_PORTADOR p on p.ID_PORTADOR = cr.ID_PORTADOR "
                       "where coalesce(cr.TIP_CTAREC, '') <> 'E' and ");
    // The same test as kRecebida, negated and written for the alias `cr`, because this report
    // reads the receivables table and not the view.
    const QString aberta = QStringLiteral("not exists (select 1 from TB_CTAREC_BAIXA tb where tb.ID_CTAREC = "
                                          "cr.ID_CTAREC and tb.VLR_RECEB > 0)");
    const QString grupo = QStringLiteral(" group by p.ID_PORTADOR, p.DESCRICAO");
    // Each of the four branches fills one amount column and puts zero in the others; the outer sum
    // then folds them into one row per bearer. A bearer with 300 to receive and 120 received comes
    // in as (300, 0, 0, 0) and (0, 0, 120, 0) and leaves as (300, 0, 120, 0). The casts in the
    // first branch give the zero columns a decimal type. The received branch adds individual
    // receipts by their own date, and receivables without a bearer are left out by the inner join,
    // so these rows need not add up to the all-bearers figures.
    const QString sql =
        QStringLiteral(
            "select x.ID_PORTADOR, x.DESCRICAO, sum(x.RECEBER) as RECEBER, sum(x.CARENCIA) as CARENCIA, "
            "sum(x.RECEBIDAS) as RECEBIDAS, sum(x.ATRASADAS) as ATRASADAS from ("
            "select p.ID_PORTADOR, p.DESCRICAO, sum(cr.VLR_CTAREC) as RECEBER, "
            "cast(0 as numeric(18,4)) as CARENCIA, cast(0 as numeric(18,4)) as RECEBIDAS, "
            "cast(0 as numeric(18,4)) as ATRASADAS") +
        base + aberta + QStringLiteral(" and cr.DT_VENCTO between :INI and :FIM") + grupo +
        QStringLiteral(" union all select p.ID_PORTADOR, p.DESCRICAO, 0, sum(cr.VLR_CTAREC), 0, 0") + base +
        aberta + QStringLiteral(" and cr.DT_VENCTO >= :CARENCIA_INI and cr.DT_VENCTO < :HOJE") + grupo +
        QStringLiteral(
            " union all select p.ID_PORTADOR, p.DESCRICAO, 0, 0, sum(tb.VLR_RECEB), 0 "
            "from TB_CONTA_RECEBER cr join TB_CONTA_PORTADOR p on p.ID_PORTADOR = cr.ID_PORTADOR "
            "join TB_CTAREC_BAIXA tb on tb.ID_CTAREC = cr.ID_CTAREC "
            "where coalesce(cr.TIP_CTAREC, '') <> 'E' and tb.VLR_RECEB > 0 "
            "and coalesce(tb.TIP_RECBTO, '') not in ('C', 'B') "
            "and not exists (select 1 from TB_NFV_CTAREC nc join TB_NFVENDA nf "
            "on nf.ID_NFVENDA = nc.ID_NFVENDA where nc.ID_CTAREC = cr.ID_CTAREC and nf.STATUS = 'C') "
            "and tb.DT_BAIXA between :INI and :FIM") +
        grupo + QStringLiteral(" union all select p.ID_PORTADOR, p.DESCRICAO, 0, 0, 0, sum(cr.VLR_CTAREC)") +
        base + aberta + QStringLiteral(" and cr.DT_VENCTO < :LIMITE and cr.DT_VENCTO between :INI and :FIM") +
        grupo + QStringLiteral(") x group by x.ID_PORTADOR, x.DESCRICAO");
    Query q(c, sql);
    liga(q, inicial, final, hoje, dias);
    auto d = portadoresVazio();
    // Reads from the row the query is on, so it is valid only inside the loop. Fields are fetched
    // by name because the select puts the bearer's id and description first while the report table
    // has them last.
    const auto valor = [&q](const char *n) {
        const auto f = q.field(QLatin1String(n));
        return QVariant::fromValue(f.isNull() ? Currency() : f.asCurrency());
    };
    for (q.open(); !q.eof(); q.next())
        d->addRow({valor("RECEBER"), valor("CARENCIA"), valor("RECEBIDAS"), valor("ATRASADAS"),
                   q.field(QStringLiteral("ID_PORTADOR")).asInteger(),
                   q.field(QStringLiteral("DESCRICAO")).asString()});
    return d;
}

TResumoPagar CalculaResumoPagar(platform::db::Connection &c, const QDate &inicial, const QDate &final,
                                const QDate &hoje)
{
    // the fixed bills the view lists beside the payables are models of bills, not payables
    const QString contas = QStringLiteral(" from V_CONTAS_PAGAR v ");
    // Goes into all three sums below; left out of one, that figure would also count the models. It
    // ends in "and", so a condition must follow it.
    const QString reais = QStringLiteral("v.ID_CONTA_PAGAR_FIXA is null and ");
    TResumoPagar r;
    r.aPagar = somaReceber(c,
                           QStringLiteral("select sum(v.VLR_CTAPAG) as VLR_TITULOS") + contas +
                               QStringLiteral("where ") + reais + QStringLiteral("not ") + kPaga +
                               QStringLiteral(" and v.DT_VENCTO between :INI and :FIM"),
                           inicial, final, hoje, 0);
    {
        // A payable without a purchase invoice has a null nf.STATUS after the left join and is
        // kept by the coalesce; only those whose invoice has status C are excluded.
        Query q(
            c,
            QStringLiteral("select sum(v.VLR_CTAPAG) as vlr_nominal, sum(v.VLR_PAGTO) as vlr_pago") + contas +
                QStringLiteral("left join TB_NFCOMPRA nf on nf.ID_NFCOMPRA = v.ID_NFCOMPRA where ") + reais +
                kPaga +
                QStringLiteral(" and coalesce(nf.STATUS, '') <> 'C' and v.DT_PAGTO between :INI and :FIM"));
        liga(q, inicial, final, hoje, 0);
        std::tie(r.nominal, r.pagas) = duasSomas(q);
    }
    // With no grace days the limit is today itself: a bill due yesterday is overdue, one due today
    // is not. As with the receivables, the due date must also lie in the period, so the amount is
    // already contained in aPagar.
    r.atrasadas =
        somaReceber(c,
                    QStringLiteral("select sum(v.VLR_CTAPAG) as vlr_nominal") + contas +
                        QStringLiteral("where ") + reais + QStringLiteral("not ") + kPaga +
                        QStringLiteral(" and v.DT_VENCTO < :HOJE and v.DT_VENCTO between :INI and :FIM"),
                    inicial, final, hoje, 0);
    return r;
}

void MontaRelResumoReceber(rep::Report &r)
{
    auto &pagina = *r.pages.front();
    // The all-bearers block has no dataset; a row count of 1 makes the band print once.
    rep::Band &todos = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDTodos"), 0);
    todos.rowCount = 1;
    linhasResumo(todos, QStringLiteral("MMTodos"), 8,
                 {{"Contas à Receber:", valorResumo("TotalAReceber"), "Vencimento"},
                  {"Contas Recebidas:", valorResumo("TotalRecebidas"), "Recebimento"},
                  {"Contas Atrasadas:", valorResumo("TotalAtrasadas"), "Vencimento"},
                  {"Contas em Carência(*):", valorResumo("TotalCarencia"), "Vencimento"}});
    rep::Band &cab = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHPortador"), 24);
    cab.condition = QStringLiteral("[%1.ID_PORTADOR]").arg(kDsDados);
    TextoLinhaRelatorio(cab, QStringLiteral("MMPortador"), 0, 6, LarguraRelatorio,
                        QStringLiteral("[%1.DESCRICAO]").arg(kDsDados), true)
        .frame = rep::FrameBottom;
    rep::Band &det = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDPortador"), 0);
    det.dataSet = kDsDados;
    linhasResumo(det, QStringLiteral("MMPortador"), 4,
                 {{"Contas à Receber:", valorPortador("RECEBER"), "Vencimento"},
                  {"Contas Recebidas:", valorPortador("RECEBIDAS"), "Recebimento"},
                  {"Contas Atrasadas:", valorPortador("ATRASADAS"), "Vencimento"},
                  {"Contas em Carência(*):", valorPortador("CARENCIA"), "Vencimento"}});
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFPortador"), 8);
    // Links header, detail and footer by band name, so that the group follows the rows of
    // MDPortador. The dataset holds one row per bearer, hence each group has a single detail row
    // and the row order cannot split a bearer.
    cab.dataBand = rodape.dataBand = det.name;
    cab.footer = rodape.name;
    rep::Band &nota = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBCarencia"), 24);
    TextoLinhaRelatorio(nota, QStringLiteral("MMTextoCarencia"), 0, 6, LarguraRelatorio,
                        QStringLiteral("[TextoCarencia]"))
        .style.italic = true;
    for (const char *v :
         {"TotalAReceber", "TotalCarencia", "TotalNominal", "TotalRecebidas", "TotalAtrasadas"})
        r.setVariable(QLatin1String(v), 0.0);
    r.setVariable(QStringLiteral("Agrupa"), false);
    r.setVariable(QStringLiteral("TextoCarencia"), QString());
    // Gives the bearer bands a dataset with the right columns and no rows, so their field
    // expressions have something to refer to before real data is set.
    r.setDataSet(kDsDados, portadoresVazio());
}

// `portadores` is used only when `agrupa` is true and may be null otherwise. The bands are looked
// up by name and used directly, so the report must come from MontaRelResumoReceber.
void ConfiguraRelResumoReceber(rep::Report &r, bool agrupa, const TResumoReceber &resumo,
                               const std::shared_ptr<rep::TableReportData> &portadores,
                               const QString &textoCarencia)
{
    titulo(r, QString::fromUtf8("Resumo de Contas à Receber"));
    r.setVariable(QStringLiteral("TotalAReceber"), resumo.aReceber.toDouble());
    r.setVariable(QStringLiteral("TotalCarencia"), resumo.carencia.toDouble());
    r.setVariable(QStringLiteral("TotalNominal"), resumo.nominal.toDouble());
    r.setVariable(QStringLiteral("TotalRecebidas"), resumo.recebidas.toDouble());
    r.setVariable(QStringLiteral("TotalAtrasadas"), resumo.atrasadas.toDouble());
    r.setVariable(QStringLiteral("Agrupa"), agrupa);
    r.setVariable(QStringLiteral("TextoCarencia"), textoCarencia);
    // Falls back to the empty table both for the all-bearers layout and when no bearer data was
    // passed, so rows from an earlier setup do not remain attached.
    r.setDataSet(kDsDados, agrupa && portadores ? portadores : portadoresVazio());
    // the per-bearer bands or the all-bearers block, as the layout chosen
    for (const char *b : {"GHPortador", "MDPortador", "GFPortador"})
        r.findBand(QLatin1String(b))->visible = agrupa;
    r.findBand(QStringLiteral("MDTodos"))->visible = !agrupa;
}

void MontaRelResumoPagar(rep::Report &r)
{
    // Payables have only this one block, so no band needs to be switched on or off later and no
    // dataset is attached.
    rep::Band &todos = r.pages.front()->addBand(rep::BandKind::MasterData, QStringLiteral("MDTodos"), 0);
    todos.rowCount = 1;
    linhasResumo(todos, QStringLiteral("MMTodos"), 8,
                 {{"Contas à Pagar:", valorResumo("TotalAPagar"), "Vencimento"},
                  {"Contas Pagas:", valorResumo("TotalPagas"), "Pagamento"},
                  {"Contas Atrasadas:", valorResumo("TotalAtrasadas"), "Vencimento"}});
    for (const char *v : {"TotalAPagar", "TotalNominal", "TotalPagas", "TotalAtrasadas"})
        r.setVariable(QLatin1String(v), 0.0);
}

// Only replaces the title and the variable values; the expressions placed by MontaRelResumoPagar
// pick them up by name.
void ConfiguraRelResumoPagar(rep::Report &r, const TResumoPagar &resumo)
{
    titulo(r, QString::fromUtf8("Resumo de Contas à Pagar"));
    r.setVariable(QStringLiteral("TotalAPagar"), resumo.aPagar.toDouble());
    r.setVariable(QStringLiteral("TotalNominal"), resumo.nominal.toDouble());
    r.setVariable(QStringLiteral("TotalPagas"), resumo.pagas.toDouble());
    r.setVariable(QStringLiteral("TotalAtrasadas"), resumo.atrasadas.toDouble());
}

} // namespace tavil::backoffice
