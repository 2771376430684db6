/*
 * Lists customers' cash-back postings for display and adds a computed debit row for each dated
 * credit that lapsed with something left. HistoricoCashback reads the postings in key order,
 * reduces each to credit, used and reversed amounts in the unit of its programme, and has
 * InfoCreditoCashback word its state. The lapsed rows exist only in the result, which makes the
 * listed movements add up without the expired remainders. Both functions take today's date from
 * the caller, so they judge expiry by the same day.
 */
#include "shared/routines/finance/cashback_history.h"

#include <QList>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/id_ranges.h"

namespace tavil::shared {

namespace {

QString quantia(bool pontos, platform::Currency v)
{
    return platform::FormatFloat(pontos ? QStringLiteral("0") : QStringLiteral("0.00"), v);
}

QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Debits and empty credits get three empty texts. The texts are independent of each other, so a
// credit can be partly used and expired at once: 10.00 with 4.00 used leaves 6.00, which is the
// amount shown in the expiry text.
TInfoCreditoCashback InfoCreditoCashback(bool pontos, platform::Currency credito, platform::Currency usado,
                                         platform::Currency estornadoValor, bool estornado,
                                         const QDate &validade, const QDate &hoje)
{
    TInfoCreditoCashback i;
    if (credito <= platform::Currency())
        return i;
    const platform::Currency resto = credito - usado - estornadoValor;
    // A credit flagged as reversed, or with nothing left, gets no validity text, since there is
    // nothing more to spend.
    if (!estornado && resto > platform::Currency()) {
        if (validade.isNull())
            i.validade = QStringLiteral("Validade Ilimitada");
        else if (validade > hoje)
            i.validade = QStringLiteral("Válido até ") + data(validade);
        else if (validade == hoje)
            i.validade = QStringLiteral("Válido até hoje");
        else {
            // The validity date is the last usable day, so expiry is shown as the day after: valid
            // to the 10th reads as expired on the 11th. The remainder is added only if part of the
            // credit was used or reversed; otherwise it would just repeat the credit.
            i.validade = QStringLiteral("Expirou em ") + data(validade.addDays(1));
            if (usado > platform::Currency() || estornadoValor > platform::Currency())
                i.validade += QStringLiteral(" (") + quantia(pontos, resto) + QLatin1Char(')');
        }
    }
    if (usado > platform::Currency()) {
        i.utilizado = QStringLiteral("Utilizado");
        if (usado < credito)
            i.utilizado += QLatin1Char(' ') + quantia(pontos, usado);
    }
    if (estornado || estornadoValor > platform::Currency()) {
        i.estornado = QStringLiteral("Estornado");
        // The reversal is called partial when use and reversal together do not account for the
        // credit. Of 10.00 with 4.00 used, a reversal of 6.00 reads as plain and one of 3.00 as
        // partial with its amount.
        if (usado > platform::Currency() && estornadoValor > platform::Currency() &&
            usado + estornadoValor != credito)
            i.estornado += QStringLiteral(" parcial (") + quantia(pontos, estornadoValor) + QLatin1Char(')');
    }
    return i;
}

std::vector<TLinhaHistoricoCashback> HistoricoCashback(platform::db::Connection &conexao,
                                                       const QList<int> &clientes, const QDate &hoje)
{
    const TCondicaoIdentificadores filtro =
        CondicaoIdentificadores(QStringLiteral("tcc.ID_CLIENTE"), clientes);
    // The left joins keep postings whose customer or programme row is missing, and a missing FATOR
    // becomes 0, which is treated as money. When the filter has no SQL there is no where clause,
    // and the postings of every customer are listed.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select tcc.ID_CASHBACK_CLI, tcc.ID_CASHBACK, tcc.ID_CLIENTE, cli.NOME, coalesce(cb.FATOR, 0), "
            "tcc.VLR_CRED_CASH, tcc.VLR_DEB_CASH, tcc.VLR_CRED_PONTOS, tcc.VLR_DEB_PONTOS, "
            "tcc.VLR_CRED_CASH_USADO, tcc.VLR_CRED_PONTOS_USADO, tcc.VLR_ESTORNO_CASH, "
            "tcc.VLR_ESTORNO_PONTOS, "
            "tcc.DATA, tcc.VALIDADE, tcc.OBSERVACAO, tcc.ID_NFVENDA, tcc.ESTORNADO "
            "from TB_CASHBACK_CLI tcc left join TB_CLIENTE cli on cli.ID_CLIENTE = tcc.ID_CLIENTE "
            "left join TB_CASHBACK cb on cb.ID_CASHBACK = tcc.ID_CASHBACK ") +
            (filtro.SQL.isEmpty() ? QString() : QStringLiteral("where ") + filtro.SQL) +
            QStringLiteral(" order by tcc.ID_CASHBACK_CLI"));
    VinculaCondicaoIdentificadores(q, filtro);
    std::vector<TLinhaHistoricoCashback> linhas, expirados;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaHistoricoCashback l;
        // Fields are read by position, so the order of the select list and these indexes must
        // change together.
        l.idCashbackCli = q.field(0).asInteger();
        l.idCashback = q.field(1).asInteger();
        l.idCliente = q.field(2).asInteger();
        l.nome = q.field(3).asString();
        l.fator = q.field(4).asInteger();
        // Groups by kind and customer, not by programme: kind 1 and customer 42 give 1_42, shared
        // by all points programmes of that customer.
        l.idAgrupRel = QStringLiteral("%1_%2").arg(l.fator).arg(l.idCliente);
        l.vlrCredCash = q.field(5).asCurrency();
        l.vlrDebCash = q.field(6).asCurrency();
        // This is the movement of the single posting, credit minus debit, not a running balance.
        l.saldoCash = l.vlrCredCash - l.vlrDebCash;
        l.vlrCredPontos = q.field(7).asInteger();
        l.vlrDebPontos = q.field(8).asInteger();
        l.saldoPontos = l.vlrCredPontos - l.vlrDebPontos;
        l.vlrCredCashUsado = q.field(9).asCurrency();
        l.vlrCredPontosUsado = q.field(10).asInteger();
        const platform::Currency estornoCash = q.field(11).asCurrency();
        const int estornoPontos = q.field(12).asInteger();
        l.data = q.field(13).asDateTime();
        l.validade = q.field(14).isNull() ? QDate() : q.field(14).asDate();
        l.observacao = q.field(15).asString();
        l.idNFVenda = q.field(16).isNull() ? 0 : q.field(16).asInteger();
        l.estornado = q.field(17).asString().trimmed();
        const bool pontos = l.fator == 1;
        // Points are carried as Currency as well, so the wording and the expiry test below serve
        // both units.
        const platform::Currency credito = pontos ? platform::Currency(l.vlrCredPontos) : l.vlrCredCash;
        const platform::Currency usado =
            pontos ? platform::Currency(l.vlrCredPontosUsado) : l.vlrCredCashUsado;
        const platform::Currency estorno = pontos ? platform::Currency(estornoPontos) : estornoCash;
        const bool estornado = l.estornado == QLatin1String("S");
        const TInfoCreditoCashback info =
            InfoCreditoCashback(pontos, credito, usado, estorno, estornado, l.validade, hoje);
        l.infoValidade = info.validade;
        l.infoUtilizado = info.utilizado;
        l.infoEstornado = info.estornado;
        const platform::Currency resto = credito - usado - estorno;
        // A credit valid until today has not lapsed yet, matching the balance query, which keeps
        // it while VALIDADE is not before the current date. A null date never expires.
        if (credito > platform::Currency() && !estornado && !l.validade.isNull() && l.validade < hoje &&
            resto > platform::Currency()) {
            // The row offsets what lapsed: a credit of 10.00, a debit of 4.00 and this debit of
            // 6.00 add up to zero. It has no stored posting behind it, so idCashbackCli is not
            // assigned.
            TLinhaHistoricoCashback e;
            e.idCashback = l.idCashback;
            e.idCliente = l.idCliente;
            e.nome = l.nome;
            e.fator = l.fator;
            e.idAgrupRel = l.idAgrupRel;
            if (pontos) {
                // No fraction is lost here, because the points behind the remainder were read as
                // integers.
                e.vlrDebPontos = int(resto.units());
                e.saldoPontos = -e.vlrDebPontos;
            } else {
                e.vlrDebCash = resto;
                e.saldoCash = -resto;
            }
            e.data = QDateTime(l.validade.addDays(1), QTime(0, 0));
            const bool parcial = usado > platform::Currency() || estorno > platform::Currency();
            e.observacao = (parcial ? QStringLiteral("Expirado parcial") : QStringLiteral("Expirado")) +
                           QStringLiteral(" - \"") + l.observacao + QLatin1Char('"');
            e.idNFVenda = l.idNFVenda;
            e.estornado = QStringLiteral("N");
            expirados.push_back(std::move(e));
        }
        // Moving the row empties its strings, so this must stay after the lapsed row has copied
        // its name, group and note.
        linhas.push_back(std::move(l));
    }
    // The lapsed rows follow all the postings instead of standing at their dates, so the result as
    // a whole is not chronological.
    linhas.insert(linhas.end(), expirados.begin(), expirados.end());
    return linhas;
}

} // namespace tavil::shared
