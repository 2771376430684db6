/*
 * Computes the figures of the dashboards from the database, partly as numbers and partly as ready
 * HTML rows or script text. Each loader receives an open connection, the period and the shared
 * result struct, runs its own query and writes only its own fields, so the loaders do not depend
 * on being called in a certain order. Two routines, the sales per day and the totals per account
 * kind, return plain figures and also serve the classic dashboard. The SQL filters for received,
 * paid and overdue amounts are kept as shared text so that different figures count by the same
 * rules. No exception is caught here; database errors reach the caller.
 */
#include "backoffice/dashboard/dashboard_loaders.h"

#include <cmath>
#include <map>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Natures of operation counted as sales in the period comparison and in the profit per group.
const int kNaturezasVendaPeriodo[] = {1, 2,  17, 24, 26, 52, 3,  14, 20, 31, 39, 50, 37, 49, 6, 4,
                                      7, 18, 47, 54, 8,  15, 45, 41, 12, 21, 22, 28, 23, 30, 25};
// Every code here is also in the list above, but not the reverse: 24 and 26, for example, count in
// the period comparison and not in the profit per group.
const int kNaturezasLucroGrupo[] = {1, 2, 17, 3, 14, 20, 6, 4, 7, 18, 22, 8, 15, 12};

// Writes the placeholders for an "in (...)" list; the 14 codes of the profit list become ":NAT0"
// to ":NAT13". The length comes from the array's type, so adding a code needs no other change.
template <size_t N> QString listaParametros(const int (&)[N])
{
    QStringList nomes;
    for (size_t i = 0; i < N; ++i)
        nomes << QStringLiteral(":NAT%1").arg(i);
    return nomes.join(QStringLiteral(", "));
}

// Must be given the same array as listaParametros was for this SQL, otherwise placeholders stay
// unbound or names are bound that the text does not have.
template <size_t N> void ligaNaturezas(Query &q, const int (&lista)[N])
{
    for (size_t i = 0; i < N; ++i)
        q.param(QStringLiteral("NAT%1").arg(i)).setInteger(lista[i]);
}

// A number for the page's scripts: two decimals, "." as decimal mark.
QString numeroScript(double valor)
{
    // The mask has no thousands separator, so the only comma the replacement can meet is the
    // decimal one: 1234.5 becomes "1234.50".
    return platform::FormatFloat(QStringLiteral("##0.00"), valor).replace(u',', u'.');
}

QString dinheiro(Currency valor)
{
    return platform::FormatFloat(QStringLiteral(",#0.00"), valor);
}

QString linhaSaldo(const QString &texto, Currency saldo, bool negrito)
{
    // Escaping happens here, so callers pass plain text; text escaped beforehand would show its
    // entities on the page. Both values go into one arg call, which fills them in a single pass,
    // so a "%2" inside an account name is not taken for a placeholder.
    const QString t = EscapaHTML(texto);
    const QString v = QStringLiteral("R$ ") + dinheiro(saldo);
    if (negrito)
        return QStringLiteral("<tr><td><b>%1</b></td><td style=\"text-align:right\"><b>%2</b></td></tr>")
            .arg(t, v);
    return QStringLiteral("<tr><td>%1</td><td style=\"text-align:right\">%2</td></tr>").arg(t, v);
}

// Current balance of a chart account: the running balance of its newest movement; false without movements.
bool saldoAtualConta(Connection &conn, int conta, Currency *saldo)
{
    // The procedure receives the sort columns as text. The loop below overwrites the balance row
    // by row, so the last row in that order decides, and without rows `*saldo` keeps the caller's
    // value.
    Query q(conn,
            QStringLiteral("select SALDO from SP_MOVDIARIO_SALDO(:CONTA, 'DT_MOVTO, HR_MOVTO, ID_MOVTO')"));
    q.param(QStringLiteral("CONTA")).setInteger(conta);
    bool achou = false;
    for (q.open(); !q.eof(); q.next()) {
        *saldo = q.field(0).asCurrency();
        achou = true;
    }
    return achou;
}

// Received amounts of a receivable's write-offs and the due amount, for the delinquency figures:
// receivables not of kind 'E', without a cancelling write-off and not paid by card (form 4 on the
// coupon's instalment plan or on the sale), due between :DI and :DF.
const char *const kSqlInadimplencia =
    "select R.ID_CLIENTE, R.DT_VENCTO, coalesce(R.VLR_CTAREC, 0) as DEVIDO, "
    "       coalesce((select sum(coalesce(B.VLR_RECEB, 0) + coalesce(B.VLR_DESC, 0) + coalesce(B.VLR_RENEG, "
    "0) "
    "                          - coalesce(B.VLR_ACRESC, 0) - coalesce(B.VLR_JURO, 0)) "
    "                   from TB_CTAREC_BAIXA B "
    "                  where B.ID_CTAREC = R.ID_CTAREC and coalesce(B.TIP_RECBTO, '') <> 'C'), 0) as "
    "RECEBIDO "
    "  from TB_CONTA_RECEBER R "
    " where R.DT_VENCTO between :DI and :DF and coalesce(R.TIP_CTAREC, '') <> 'E' "
    "   and not exists (select 1 from TB_CTAREC_BAIXA BC where BC.ID_CTAREC = R.ID_CTAREC "
    "                      and BC.TIP_RECBTO = 'C') "
    "   and not exists (select 1 from TB_CUPOM_CTAREC CC join TB_CUPOM C on C.ID_CUPOM = CC.ID_CUPOM "
    "                     join TB_PARCELAMENTO PA on PA.ID_PARCELA = C.ID_PARCELA "
    "                    where CC.ID_CTAREC = R.ID_CTAREC and PA.ID_FMAPGTO = 4) "
    "   and not exists (select 1 from TB_NFV_CTAREC NC join TB_NFVENDA NF on NF.ID_NFVENDA = NC.ID_NFVENDA "
    "                    where NC.ID_CTAREC = R.ID_CTAREC and NF.ID_FMAPGTO = 4)";

// The write-offs counted as received (B of TB_CTAREC_BAIXA) and paid (B of TB_CTAPAG_BAIXA): a receipt
// above 0 that is not a cancellation, of a receivable whose newest write-off is not of kind 'B' and that
// belongs to no cancelled sale; a payment above 0 of a payable of no cancelled purchase. Read from the
// tables themselves with the same rules as V_CONTAS_RECEBER / V_CONTAS_PAGAR: those browse views total the
// write-offs of every title before the period filter applies, far too slow on a large database.
const char *const kFiltroRecebidas =
    "B.VLR_RECEB > 0 and coalesce(B.TIP_RECBTO, '') <> 'C' "
    "and coalesce((select first 1 BX.TIP_RECBTO from TB_CTAREC_BAIXA BX where BX.ID_CTAREC = B.ID_CTAREC "
    "order by BX.ID_BAIXA desc), '') <> 'B' "
    "and not exists (select 1 from TB_NFV_CTAREC NV join TB_NFVENDA N on N.ID_NFVENDA = NV.ID_NFVENDA "
    "where NV.ID_CTAREC = B.ID_CTAREC and N.STATUS = 'C')";
// Used for both the day and month totals and the three-month comparison, so a change here moves
// both figures together.
const char *const kFiltroPagas =
    "B.VLR_PAGO > 0 and not exists (select 1 from TB_NFC_CTAPAG NC join TB_NFCOMPRA N "
    "on N.ID_NFCOMPRA = NC.ID_NFCOMPRA where NC.ID_CTAPAG = B.ID_CTAPAG and N.STATUS = 'C')";

double percentualInadimplencia(Currency devido, Currency recebido)
{
    // Avoids a division by zero: with nothing due, the delinquency is 0 percent.
    if (devido == Currency())
        return 0;
    // The share still unpaid: 1000 due and 250 received give 100 - 25 = 75. The result is negative
    // when more was received than was due.
    return 100.0 - recebido.toDouble() * 100.0 / devido.toDouble();
}

double arredonda2(double v)
{
    // Halves round away from zero: 12.346 becomes 12.35.
    return std::round(v * 100.0) / 100.0;
}

} // namespace

QString EscapaHTML(const QString &texto)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced as well. It has to come second,
    // or the "&" of "&#39;" would itself be escaped.
    return texto.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString FaixaEtaria(const QDate &nascimento, const QDate &hoje)
{
    if (!nascimento.isValid())
        return QStringLiteral("nda");
    // The age is rounded, not cut off: 6400 days / 365.24 = 17.52 gives 18 and so "18a24", some
    // months before the 18th birthday.
    const int idade = int(std::lround(double(nascimento.daysTo(hoje)) / 365.24));
    struct Faixa
    {
        int de, ate;
        const char *nome;
    };
    // Both limits are inclusive and the ranges join without gaps from 18 to 99. Ages below or
    // above fall through to "nda". These names are also the keys used by
    // CarregaInadimplenciaFaixa.
    static const Faixa faixas[] = {{18, 24, "18a24"}, {25, 29, "25a29"}, {30, 39, "30a39"}, {40, 49, "40a49"},
                                   {50, 64, "50a64"}, {65, 84, "65a84"}, {85, 99, "85a99"}};
    for (const Faixa &f : faixas)
        if (idade >= f.de && idade <= f.ate)
            return QString::fromLatin1(f.nome);
    return QStringLiteral("nda");
}

void CarregaVendasDIasMes(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    std::map<int, double> porDia;
    double dia = 0, mes = 0;
    const QDate inicioMes(p.Hoje.year(), p.Hoje.month(), 1);
    // Three figures in one pass, with different limits: the total takes every row of the chosen
    // period, the day only today's row, and the daily list only the rows in today's month.
    for (const auto &[data, valor] : VendasPorDia(conn, p.DataInicio, p.DataFim)) {
        mes += valor;
        if (data == p.Hoje)
            dia += valor;
        if (data.year() == inicioMes.year() && data.month() == inicioMes.month())
            porDia[data.day()] += valor;
    }
    QString lista;
    // Always one entry for each day of the month, days still to come included, so the position in
    // the list is the day. Each entry is quoted and ends with a comma, as in "'0','150.00',".
    for (int d = 1; d <= inicioMes.daysInMonth(); ++d) {
        const auto it = porDia.find(d);
        lista += it == porDia.end() ? QStringLiteral("'0',")
                                    : QStringLiteral("'%1',").arg(numeroScript(it->second));
    }
    r.VendidoDia = dia;
    r.VendidoMes = mes;
    r.VendidoDiaADia = lista;
}

void CarregaValoresSaldoContas(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    QString linhas;
    int contas = 0;
    Currency total;
    Currency caixa;
    // The order of the tests matters: without a configured cash account the balance query is not
    // run. A cash account without movements gets no row and adds nothing to the total.
    if (p.iContaIntegracaoCAIXA > 0 && saldoAtualConta(conn, p.iContaIntegracaoCAIXA, &caixa)) {
        linhas += linhaSaldo(QStringLiteral("Caixa - Geral"), caixa, false);
        total += caixa;
        ++contas;
    }
    Query q(conn, QStringLiteral("select C.DESCRICAO, B.NOME, coalesce(C.SD_TALAO, 0) from TB_BANCO_CTA C "
                                 "left join TB_BANCO_SIS B on B.ID_BANCO = C.ID_BANCO "
                                 "where C.STATUS = 'A' order by C.DESCRICAO"));
    for (q.open(); !q.eof(); q.next()) {
        // The symbols are removed from each part separately, so the " - " between account and bank
        // stays.
        const QString texto = shared::RemoveSimbolos(q.field(0).asString()) + QStringLiteral(" - ") +
                              shared::RemoveSimbolos(q.field(1).asString());
        const Currency saldo = q.field(2).asCurrency();
        linhas += linhaSaldo(texto, saldo, false);
        total += saldo;
        ++contas;
    }
    // The total row appears only when at least one account was listed; otherwise the message
    // replaces the table's content.
    if (contas > 0)
        linhas += linhaSaldo(QStringLiteral("Saldo Geral"), total, true);
    else
        linhas = QStringLiteral("<tr><td><b>Nenhum dado encontrado</b></td></tr>");
    r.LinhaSaldoContas = linhas;
    // The extra row is the total or the message: three accounts give 4, none gives 1.
    r.QtdLinhasSAldoContas = 1 + contas;
}

void SomaResumoConta(Connection &conn, TResumoConta resumo, const QDate &inicio, const QDate &fim,
                     const QDate &hoje, Currency *dia, Currency *mes)
{
    QString sql;
    switch (resumo) {
    case TResumoConta::Recebidas:
        // Received and paid amounts go by the date of the write-off, while the two open kinds
        // below go by the due date.
        sql = QStringLiteral("select B.DT_BAIXA, sum(B.VLR_RECEB) from TB_CTAREC_BAIXA B "
                             "where B.DT_BAIXA between :DI and :DF and %1 group by B.DT_BAIXA")
                  .arg(QLatin1String(kFiltroRecebidas));
        break;
    case TResumoConta::Pagas:
        sql = QStringLiteral("select B.DT_BAIXA, sum(B.VLR_PAGO) from TB_CTAPAG_BAIXA B "
                             "where B.DT_BAIXA between :DI and :DF and %1 group by B.DT_BAIXA")
                  .arg(QLatin1String(kFiltroPagas));
        break;
    // Only titles with nothing received count as open. A title of 100 with 30 received is left out
    // entirely and does not count with the remaining 70.
    case TResumoConta::Receber:
        sql = QStringLiteral("select R.DT_VENCTO, sum(R.VLR_CTAREC) from TB_CONTA_RECEBER R "
                             "where R.DT_VENCTO between :DI and :DF and coalesce((select sum(B.VLR_RECEB) "
                             "from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC), 0) = 0 "
                             "group by R.DT_VENCTO");
        break;
    // The same rule for payables: one partial payment takes the whole title out of the open total.
    case TResumoConta::Pagar:
        sql = QStringLiteral("select P.DT_VENCTO, sum(P.VLR_CTAPAG) from TB_CONTA_PAGAR P "
                             "where P.DT_VENCTO between :DI and :DF and coalesce((select sum(B.VLR_PAGO) "
                             "from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG), 0) = 0 "
                             "group by P.DT_VENCTO");
        break;
    }
    *dia = *mes = Currency();
    // One row per date. Both totals come from these rows, so the day's total is 0 whenever today
    // lies outside the period. Both pointers must be valid, as they are cleared before the query
    // runs.
    Query q(conn, sql);
    q.param(QStringLiteral("DI")).setDate(inicio);
    q.param(QStringLiteral("DF")).setDate(fim);
    for (q.open(); !q.eof(); q.next()) {
        const Currency v = q.field(1).asCurrency();
        *mes += v;
        if (q.field(0).asDate() == hoje)
            *dia += v;
    }
}

QList<QPair<QDate, double>> VendasPorDia(Connection &conn, const QDate &inicio, const QDate &fim)
{
    // Grouping gives at most one row per day, and the ascending order is part of what callers rely
    // on: the classic chart walks this list in step with the calendar.
    Query q(conn, QStringLiteral("select DATA, sum(TOT_VENDA_LIQ) from SP_VENDAS_PERIODO(:DATAI, :DATAF, 1) "
                                 "group by DATA order by DATA"));
    // These two dates are passed as year-month-day text; the other queries here bind theirs as
    // dates.
    q.param(QStringLiteral("DATAI")).setString(inicio.toString(QStringLiteral("yyyy-MM-dd")));
    q.param(QStringLiteral("DATAF")).setString(fim.toString(QStringLiteral("yyyy-MM-dd")));
    QList<QPair<QDate, double>> dias;
    for (q.open(); !q.eof(); q.next())
        dias.append({q.field(0).asDate(), q.field(1).asDouble()});
    return dias;
}

void CarregaResumosConta(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // All eight totals are cleared before the first query, so if one of the four fails, those not
    // reached show zero and not the figures of an earlier load.
    r.AReceberDia = r.APagarDia = r.RecedibasDIa = r.PagasDia = Currency();
    r.AReceber = r.APagar = r.Recedibas = r.Pagas = Currency();
    SomaResumoConta(conn, TResumoConta::Recebidas, p.DataInicio, p.DataFim, p.Hoje, &r.RecedibasDIa,
                    &r.Recedibas);
    SomaResumoConta(conn, TResumoConta::Pagas, p.DataInicio, p.DataFim, p.Hoje, &r.PagasDia, &r.Pagas);
    SomaResumoConta(conn, TResumoConta::Receber, p.DataInicio, p.DataFim, p.Hoje, &r.AReceberDia,
                    &r.AReceber);
    SomaResumoConta(conn, TResumoConta::Pagar, p.DataInicio, p.DataFim, p.Hoje, &r.APagarDia, &r.APagar);
}

void CarregaEstoqueMinimo(Connection &conn, const TPeriodoDashboard &, TResultadosDashboard &r)
{
    // Shows the current state of the stock, which is why the period parameter has no name. The
    // column order is that of the table on the page, with the minimum before the current quantity.
    Query q(conn, QStringLiteral("select ID_IDENTIFICADOR, PROD_SERV, QTD_MINIM, QTD_ATUAL from V_ESTOQUE "
                                 "where QTD_ATUAL <= QTD_MINIM and QTD_MINIM > 0 and STATUS = 'A' "
                                 "order by PROD_SERV"));
    QString linhas;
    // Up to three decimals and no trailing zeros, so 2.500 is shown with one decimal and 4 with
    // none.
    const QString mascara = QStringLiteral(",0.###");
    // The four values go into one arg call, so a "%" followed by a digit in a product name is not
    // replaced by the next value.
    for (q.open(); !q.eof(); q.next())
        linhas += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                      .arg(q.field(0).asString(), EscapaHTML(shared::TiraAcentos(q.field(1).asString())),
                           platform::FormatFloat(mascara, q.field(2).asCurrency()),
                           platform::FormatFloat(mascara, q.field(3).asCurrency()));
    // No rows means no product reached its minimum, and the table then holds this message as its
    // only row.
    if (linhas.isEmpty())
        linhas =
            QStringLiteral(" <tr> <td>Você não possui itens em estoque que atingiram a quantidade mínima "
                           "</td></tr> ");
    r.LinhaEstoqueMinimo = linhas;
}

void CarregaDespesasXReceitas(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    const QDate atual(p.Hoje.year(), p.Hoje.month(), 1);
    // Counted from the first of today's month, not from the chosen period. Starting at day 1 keeps
    // addMonths from shortening a date, and the year changes correctly: in January the months are
    // November, December and January.
    const QDate meses[3] = {atual.addMonths(-2), atual.addMonths(-1), atual};
    // These pointer arrays let the loops reach the numbered fields by index; index 0 is the oldest
    // month.
    QString *anoMes[3] = {&r.AnoMes1, &r.AnoMes2, &r.AnoMes3};
    QString *rece[3] = {&r.Rece1, &r.Rece2, &r.Rece3};
    QString *desp[3] = {&r.Desp1, &r.Desp2, &r.Desp3};
    QString sql = QStringLiteral("select ANOMES, sum(REC), sum(DESP) from (");
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            sql += QStringLiteral(" union all ");
        // Each month adds two selects, receipts and payments, to a single statement of six. The
        // month travels as a column so that the rows can be matched later, and the casts of 0 give
        // both halves of the union the same column types. The first arg replaces each %1 with the
        // month's index, and the second call then fills %2 and %3.
        sql += QStringLiteral("select cast(:M%1 as date) as ANOMES, B.VLR_RECEB as REC, "
                              "cast(0 as numeric(18,4)) as DESP from TB_CTAREC_BAIXA B "
                              "where B.DT_BAIXA between :I%1 and :F%1 and %2 union all "
                              "select cast(:M%1 as date), cast(0 as numeric(18,4)), B.VLR_PAGO "
                              "from TB_CTAPAG_BAIXA B where B.DT_BAIXA between :I%1 and :F%1 and %3")
                   .arg(i)
                   .arg(QLatin1String(kFiltroRecebidas), QLatin1String(kFiltroPagas));
    }
    sql += QStringLiteral(") group by ANOMES order by ANOMES");
    // The labels are written before the closing test, so they are set even when the query is
    // skipped.
    for (int i = 0; i < 3; ++i)
        *anoMes[i] = meses[i].toString(QStringLiteral("MM/yyyy"));
    // Asked before the query and again on every row, so that a closing window does not wait for
    // the rest of the result.
    if (p.janelaFechando())
        return;
    Query q(conn, sql);
    for (int i = 0; i < 3; ++i) {
        q.param(QStringLiteral("M%1").arg(i)).setDate(meses[i]);
        q.param(QStringLiteral("I%1").arg(i)).setDate(meses[i]);
        // The last day of each month. For the current month this reaches past today, so write-offs
        // dated later in the month are included.
        q.param(QStringLiteral("F%1").arg(i)).setDate(meses[i].addMonths(1).addDays(-1));
    }
    // Each month keeps its own place, also when an earlier month has no movement.
    for (q.open(); !q.eof(); q.next()) {
        if (p.janelaFechando())
            return;
        const QDate mes = q.field(0).asDate();
        // Matched by date and not by row position; a month without rows keeps the values its
        // fields had before the call.
        for (int i = 0; i < 3; ++i)
            if (mes == meses[i]) {
                *rece[i] = numeroScript(q.field(1).asDouble());
                *desp[i] = numeroScript(q.field(2).asDouble());
            }
    }
}

void CarregaInadimplencia(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    r.Inadimplencia_1a89 = r.Inadimplencia_90a180 = r.Inadimplencia_191a999999 = 0;
    struct Janela
    {
        int de, ate; // days ago
        double *campo;
    };
    // Ages in days, inclusive at both ends. The windows follow one another without overlap, and a
    // title due today or yesterday is in none of them.
    const Janela janelas[] = {{2, 89, &r.Inadimplencia_1a89},
                              {90, 180, &r.Inadimplencia_90a180},
                              {181, 999999, &r.Inadimplencia_191a999999}};
    for (const Janela &j : janelas) {
        // Received amounts in this SQL are receipts plus discounts and renegotiated amounts, minus
        // surcharges and interest, so what a customer pays for being late does not reduce the
        // debt.
        Query q(conn, QStringLiteral("select sum(DEVIDO), sum(RECEBIDO) from (%1)")
                          .arg(QLatin1String(kSqlInadimplencia)));
        // The larger age gives the earlier date, so the limits change sides: the window 90 to 180
        // runs from 180 days ago to 90 days ago.
        q.param(QStringLiteral("DI")).setDate(p.Hoje.addDays(-j.ate));
        q.param(QStringLiteral("DF")).setDate(p.Hoje.addDays(-j.de));
        q.open();
        if (!q.eof())
            *j.campo = percentualInadimplencia(q.field(0).asCurrency(), q.field(1).asCurrency());
    }
}

void CarregaInadimplenciaFaixa(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // Runs parallel to the list of names below: the same index must mean the same range in both,
    // and the names must be those FaixaEtaria returns. A new range has to be added in all three
    // places and in the loop's limit of 8.
    double *campos[] = {&r.Inadimplencia_Faixa_18a24, &r.Inadimplencia_Faixa_25a29,
                        &r.Inadimplencia_Faixa_30a39, &r.Inadimplencia_Faixa_40a49,
                        &r.Inadimplencia_Faixa_50a64, &r.Inadimplencia_Faixa_65a84,
                        &r.Inadimplencia_Faixa_85a99, &r.Inadimplencia_Faixa_nda};
    const char *nomes[] = {"18a24", "25a29", "30a39", "40a49", "50a64", "65a84", "85a99", "nda"};
    for (double *c : campos)
        *c = 0;
    // Grouped by birth date because the age range is worked out in C++. The left join keeps
    // customers without a row in TB_CLI_PF in the result.
    Query q(conn,
            QStringLiteral("select PF.DT_NASCTO, sum(X.DEVIDO), sum(X.RECEBIDO) from (%1) X "
                           "left join TB_CLI_PF PF on PF.ID_CLIENTE = X.ID_CLIENTE group by PF.DT_NASCTO")
                .arg(QLatin1String(kSqlInadimplencia)));
    // The same 90 to 180 days as the middle window of CarregaInadimplencia, so the ranges break
    // down that one figure.
    q.param(QStringLiteral("DI")).setDate(p.Hoje.addDays(-180));
    q.param(QStringLiteral("DF")).setDate(p.Hoje.addDays(-90));
    std::map<QString, std::pair<Currency, Currency>> porFaixa;
    for (q.open(); !q.eof(); q.next()) {
        // Amounts are added up per range and the percentage is taken at the end; averaging
        // percentages would be wrong. 100 due with nothing received and 900 due and fully received
        // make 10 percent together, not 50.
        auto &soma = porFaixa[FaixaEtaria(q.field(0).asDate(), p.Hoje)];
        soma.first += q.field(1).asCurrency();
        soma.second += q.field(2).asCurrency();
    }
    for (int i = 0; i < 8; ++i) {
        const auto it = porFaixa.find(QString::fromLatin1(nomes[i]));
        if (it != porFaixa.end())
            *campos[i] = percentualInadimplencia(it->second.first, it->second.second);
    }
}

void CarregaFluxoCaixa(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    Currency saldo;
    // Without a cash account, or without movements in it, there is no opening balance to carry,
    // and the previous list is left as it was.
    if (p.iContaIntegracaoCAIXA <= 0 || !saldoAtualConta(conn, p.iContaIntegracaoCAIXA, &saldo))
        return;
    Query q(conn, QStringLiteral("select DATA, sum(VLR_RECEBER), sum(VLR_PAGAR), sum(VLR_CHEQUE) "
                                 "from SP_FLUXO(:DI, :DF) group by DATA order by DATA"));
    q.param(QStringLiteral("DI")).setDate(p.Hoje);
    // Both ends are included, so the projection covers 31 days from today.
    q.param(QStringLiteral("DF")).setDate(p.Hoje.addDays(30));
    QList<TFluxoCaixaLinha> linhas;
    for (q.open(); !q.eof(); q.next()) {
        const Currency rec = q.field(1).asCurrency(), pag = q.field(2).asCurrency(),
                       chq = q.field(3).asCurrency();
        // An opening balance of 1000 with 200 to receive, 50 in cheques and 300 to pay closes the
        // day at 950, where the next row starts. The sum stays in Currency and becomes a double
        // only for the text, so no rounding error builds up over the days.
        saldo += rec + chq - pag; // the balance carried from day to day
        linhas.append({q.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                       numeroScript(rec.toDouble()), numeroScript(pag.toDouble()),
                       numeroScript(chq.toDouble()), numeroScript(saldo.toDouble())});
    }
    r.memFluxoCaixa2 = linhas;
}

void CarregaDadosVendasPorVendedor(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // The value of an invoice item: total minus discount plus insurance and expenses, freight only
    // for TIPO_FRETE '0', and the taxes on top. VLR_ST is left out when characters 2 and 3 of
    // CST_ICMS are '60', as in '060', or when CSOSN is '500'. The text relies on the aliases NF,
    // IT and V of the first select.
    const QString valorNF = QStringLiteral(
        "(coalesce(IT.VLR_TOTAL, 0) - coalesce(IT.VLR_DESC, 0) + coalesce(IT.VLR_SEGURO, 0) "
        "+ coalesce(IT.VLR_DESPESA, 0) + case when NF.TIPO_FRETE = '0' then coalesce(IT.VLR_FRETE, 0) else 0 "
        "end "
        "+ coalesce(V.VLR_IPI, 0) + case when substring(coalesce(V.CST_ICMS, '') from 2 for 2) = '60' "
        "or IT.CSOSN = '500' then 0 else coalesce(V.VLR_ST, 0) end + coalesce(V.VLR_FCP_ST, 0))");
    // The value of a coupon item: price times quantity, minus its own discount and its share of
    // the coupon's discount, plus its share of the surcharge. Here IT is the coupon's item, not
    // the invoice's.
    const QString valorCupom =
        QStringLiteral("(cast(coalesce(IT.VLR_UNIT, 0) * coalesce(IT.QTD_ITEM, 0) as numeric(18,4)) - "
                       "coalesce(D.VLR_DESC, 0) "
                       "- coalesce(RD.DESC_RATEIO, 0) + coalesce(RA.ACRES_RATEIO, 0))");
    // Three sources share one column order: invoices, coupons and returned goods. Returns enter as
    // negative amounts on their entry date and are charged to the seller of the sale they came
    // from; TIPO_DOCTO decides whether that is an invoice or a coupon. A return of 100 at 5
    // percent takes 100 from the sales and 5 from the commission. The rate recorded in the item's
    // commission table comes first, then for invoice items the rate on the item itself, then 0.
    const QString sql =
        QStringLiteral(
            "select X.ID_VENDEDOR, F.NOME, sum(X.VALOR), sum(X.COMISSAO) from ("
            " select NF.ID_VENDEDOR, %1 as VALOR, "
            "        cast(%1 * coalesce(CO.POR_COMISSAO, IT.PERC_COMISSAO, 0) / 100 as numeric(18,4)) as "
            "COMISSAO "
            "   from TB_NFVENDA NF join TB_NFV_ITEM IT on IT.ID_NFVENDA = NF.ID_NFVENDA "
            "   left join V_NFV_ITEM_VALORES V on V.ID_NFVITEM = IT.ID_NFVITEM "
            "   left join TB_NFV_ITEM_COMISSAO CO on CO.ID_NFVITEM = IT.ID_NFVITEM "
            "  where NF.DT_EMISSAO between :DATAI and :DATAF and coalesce(NF.STATUS, '') not in ('X', 'C') "
            " union all "
            " select C.ID_VENDEDOR, %2, cast(%2 * coalesce(CM.POR_COMISSAO, 0) / 100 as numeric(18,4)) "
            "   from TB_CUPOM C join TB_CUPOM_ITEM IT on IT.ID_CUPOM = C.ID_CUPOM "
            "   join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = IT.ID_IDENTIF "
            "   left join TB_CUPOM_ITEM_DESC D on D.ID_ITEMCUP = IT.ID_ITEMCUP "
            "   left join TB_CUPOM_ITEM_COMISSAO CM on CM.ID_ITEMCUP = IT.ID_ITEMCUP "
            "   left join SP_RATEIO_DESCONTO_ITEM(C.ID_CUPOM) RD on RD.ID_ITEMCUP = IT.ID_ITEMCUP "
            "   left join SP_RATEIO_ACRESCIMO_ITEM(C.ID_CUPOM) RA on RA.ID_ITEMCUP = IT.ID_ITEMCUP "
            "  where C.DT_CUPOM between :DATAI and :DATAF and coalesce(C.IND_CANCEL, 'N') <> 'S' "
            "    and coalesce(IT.ITEM_CANCEL, 'N') <> 'S' "
            " union all "
            " select coalesce(NV.ID_VENDEDOR, CP.ID_VENDEDOR), -coalesce(CI.VLR_TOTAL, 0), "
            "        -cast(coalesce(CI.VLR_TOTAL, 0) * coalesce(VCO.POR_COMISSAO, VI.PERC_COMISSAO, "
            "CM.POR_COMISSAO, 0) "
            "              / 100 "
            "              as numeric(18,4)) "
            "   from TB_NFCOMPRA NC join TB_NFC_ITEM CI on CI.ID_NFCOMPRA = NC.ID_NFCOMPRA "
            "   join TB_NFC_ITEM_DEVOLUCAO DV on DV.ID_NFCITEM = CI.ID_NFCITEM "
            "   left join TB_NFV_ITEM VI on DV.TIPO_DOCTO = 'V' and VI.ID_NFVITEM = DV.ID_ITEM "
            "   left join TB_NFV_ITEM_COMISSAO VCO on VCO.ID_NFVITEM = VI.ID_NFVITEM "
            "   left join TB_NFVENDA NV on NV.ID_NFVENDA = VI.ID_NFVENDA "
            "   left join TB_CUPOM_ITEM CIT on DV.TIPO_DOCTO = 'C' and CIT.ID_ITEMCUP = DV.ID_ITEM "
            "   left join TB_CUPOM CP on CP.ID_CUPOM = CIT.ID_CUPOM "
            "   left join TB_CUPOM_ITEM_COMISSAO CM on CM.ID_ITEMCUP = CIT.ID_ITEMCUP "
            "  where NC.DT_ENTRADA between :DATAI and :DATAF and coalesce(NC.STATUS, '') <> 'C'"
            ") X left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = X.ID_VENDEDOR "
            "group by X.ID_VENDEDOR, F.NOME order by X.ID_VENDEDOR")
            .arg(valorNF, valorCupom);
    Query q(conn, sql);
    q.param(QStringLiteral("DATAI")).setDate(p.DataInicio);
    q.param(QStringLiteral("DATAF")).setDate(p.DataFim);
    QList<TVendaVendedorLinha> linhas;
    // The row struct begins with the two amounts, which is why columns 2 and 3 are read before the
    // seller's number and name.
    for (q.open(); !q.eof(); q.next())
        linhas.append(
            {q.field(2).asDouble(), q.field(3).asDouble(), q.field(0).asInteger(), q.field(1).asString()});
    r.memVendasVendedor = linhas;
}

void CarregaDadosVendaPeriodo(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // The SQL text is built once and used for both periods; the operation codes are bound anew for
    // each run.
    const QString sql = QStringLiteral("select sum(TOT_VENDA_LIQ) from SP_VENDAS_PRODUTO(:DATAI, :DATAF) "
                                       "where ID_NATOPE in (%1)")
                            .arg(listaParametros(kNaturezasVendaPeriodo));
    const auto rotulo = [](const QDate &i, const QDate &f) {
        return QStringLiteral(" ") + i.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
               f.toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Creates a fresh query for each period, so no bound value of the first run remains in the
    // second.
    const auto soma = [&](const QDate &i, const QDate &f) {
        Query q(conn, sql);
        q.param(QStringLiteral("DATAI")).setDate(i);
        q.param(QStringLiteral("DATAF")).setDate(f);
        ligaNaturezas(q, kNaturezasVendaPeriodo);
        q.open();
        return q.eof() ? 0.0 : q.field(0).asDouble();
    };
    const double atual = soma(p.DataInicio, p.DataFim);
    // Exactly 365 days back, which keeps both periods the same length. When a 29 February lies in
    // between, the earlier period starts one day later in the calendar: 1 March goes back to 2
    // March.
    const QDate ai = p.DataInicio.addDays(-365), af = p.DataFim.addDays(-365);
    const double anterior = soma(ai, af);
    // The label starts with a space, and "inicial" is the chosen period while "anterior" is the
    // one a year before.
    r.RefeInicial = rotulo(p.DataInicio, p.DataFim);
    r.ValorInicial = atual;
    r.ReferenciaAnt = rotulo(ai, af);
    r.ValorAnt = anterior;
}

void CarregaDadosLucroGrupo(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // Products without a group are gathered under 'Sem Grupo' by the left join and the coalesce;
    // grouping by column 1 uses the name after that replacement. The other two joins are inner, so
    // a sale whose product is not found is not counted.
    Query q(conn, QStringLiteral("select coalesce(G.DESCRICAO, 'Sem Grupo') as GRUPO, sum(S.TOT_CUSTO), "
                                 "sum(S.TOT_VENDA_LIQ) from SP_VENDAS_PRODUTO(:DATAI, :DATAF) S "
                                 "join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = S.ID_IDENTIFICADOR "
                                 "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                                 "left join TB_EST_GRUPO G on G.ID_GRUPO = E.ID_GRUPO "
                                 "where S.ID_NATOPE in (%1) group by 1 order by 1")
                      .arg(listaParametros(kNaturezasLucroGrupo)));
    q.param(QStringLiteral("DATAI")).setDate(p.DataInicio);
    q.param(QStringLiteral("DATAF")).setDate(p.DataFim);
    ligaNaturezas(q, kNaturezasLucroGrupo);
    QList<TLucroGrupoLinha> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLucroGrupoLinha l;
        l.DESCRICAO = q.field(0).asString();
        l.TOT_CUSTO = q.field(1).asDouble();
        l.TOT_VENDA_LIQ = q.field(2).asDouble();
        l.TOT_LUCRO = l.TOT_VENDA_LIQ - l.TOT_CUSTO;
        // The percentage is taken on cost: cost 80 and sale 100 give a profit of 20, which is 25
        // percent. With no cost it is taken on the sale, so cost 0 and sale 50 give 100. With both
        // at 0 the field keeps its initial value.
        if (l.TOT_CUSTO != 0)
            l.percent = arredonda2(l.TOT_LUCRO * 100.0 / l.TOT_CUSTO);
        else if (l.TOT_VENDA_LIQ != 0)
            l.percent = arredonda2(l.TOT_LUCRO * 100.0 / l.TOT_VENDA_LIQ);
        linhas.append(l);
    }
    r.memLucroGrupo = linhas;
}

void CarregaDadosPorDFe(Connection &conn, const TPeriodoDashboard &p, TResultadosDashboard &r)
{
    // Each select supplies a date, a document name and a value, and the outer query adds them per
    // day and name. The where clause admits four models, so the "else" of the case stands for '59'
    // and '65' only; these share the name 'CFe/CF' with the coupons of TB_CUPOM and are added to
    // the same row. Newest days come first.
    Query q(
        conn,
        QStringLiteral(
            "select DT, DOC, sum(VLR) from ("
            " select NF.DT_EMISSAO as DT, "
            "        case NF.NF_MODELO when '55' then 'NFe' when 'NS' then 'NFSe' else 'CFe/CF' end as DOC, "
            "        sum(coalesce(IT.VLR_TOTAL, 0) + coalesce(IT.VLR_FRETE, 0) + coalesce(IT.VLR_SEGURO, 0) "
            "            + coalesce(IT.VLR_DESPESA, 0) - coalesce(IT.VLR_DESC, 0) "
            "            - case when IT.SUBTRAI_ICMS_DESON = 'S' then coalesce(IT.VLR_ICM_DESO, 0) else 0 "
            "end) "
            "          as VLR "
            "   from TB_NFVENDA NF join TB_NFV_ITEM IT on IT.ID_NFVENDA = NF.ID_NFVENDA "
            "  where NF.DT_EMISSAO between :DI and :DF and NF.ENT_SAI = 1 "
            "    and coalesce(NF.STATUS, '') not in ('X', 'C') and NF.NF_MODELO in ('55', '59', '65', 'NS') "
            "  group by NF.ID_NFVENDA, NF.DT_EMISSAO, NF.NF_MODELO "
            " union all "
            " select C.DT_CUPOM, 'CFe/CF', coalesce(C.VLR_TOTAL, 0) from TB_CUPOM C "
            "  where C.DT_CUPOM between :DI and :DF and coalesce(C.IND_CANCEL, 'N') <> 'S' "
            " union all "
            " select T.DT_EMISSAO, 'CTe', coalesce(T.VTPREST, 0) from TB_CTE T "
            "  where T.DT_EMISSAO between :DI and :DF and T.STATUS = '100' "
            " union all "
            " select cast(L.DT_HR as date), 'Locacao', "
            "        cast(coalesce(LI.QTD_ITEM, 0) * coalesce(LI.VLR_VENDA, 0) as numeric(18,4)) "
            "   from TB_LOCACAO L join TB_LOCACAO_ITEM LI on LI.ID_LOCACAO = L.ID_LOCACAO "
            "  where L.DT_HR >= :DI and L.DT_HR < :DF1 and L.ID_STATUS in (15, 17, 19)"
            ") group by DT, DOC order by DT desc, DOC"));
    q.param(QStringLiteral("DI")).setDate(p.DataInicio);
    q.param(QStringLiteral("DF")).setDate(p.DataFim);
    // Rentals are stored with a time of day, so they use "before the day after the end"; comparing
    // with the end date itself would lose what was registered after midnight on the last day.
    q.param(QStringLiteral("DF1")).setDate(p.DataFim.addDays(1));
    QList<TPorDFeLinha> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas.append({q.field(0).asDate(), q.field(1).asString(), q.field(2).asCurrency()});
    r.memPorDFe = linhas;
}

} // namespace tavil::backoffice
