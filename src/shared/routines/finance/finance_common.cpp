/*
 * Gives the finance routines server dates and times, account ids read from parameters, and a row
 * lock that copes with a competing station. The overloads taking a Transaction read inside the
 * caller's transaction and leave it open.
 */
#include "shared/routines/finance/finance_common.h"

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::shared::financeiro {

using platform::TDateTime;

QDate DataOuServidor(platform::db::Connection &conexao, TDateTime data)
{
    return data.isZero() ? DataServidor(conexao) : data.date();
}

QDate DataServidor(platform::db::Connection &conexao)
{
    return DataHoraServidor(&conexao, QLatin1Char('D')).date();
}

QString HoraServidor(platform::db::Connection &conexao)
{
    return HoraSQL(&conexao, TDateTime(-1));
}

QDate DataServidor(platform::db::Transaction &transacao)
{
    return DataHoraServidor(transacao, QLatin1Char('D')).date();
}

QString HoraServidor(platform::db::Transaction &transacao)
{
    return platform::FormatDateTime(QStringLiteral("hh:nn"), DataHoraServidor(transacao, QLatin1Char('H')));
}

QString HoraServidorComSegundos(platform::db::Connection &conexao)
{
    return DataHoraServidor(&conexao, QLatin1Char('H')).time().toString(QStringLiteral("HH:mm:ss"));
}

QDate DataDoTexto(const QString &texto)
{
    // Text made only of blanks counts as empty and gives the invalid date too.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDate();
    return platform::StrToDate(t).date();
}

int ContaDoParametro(platform::db::Connection &conexao, const QString &informacao)
{
    // Blanks around the stored number are removed before conversion. Callers can test for a result
    // below 1 to detect an unset account.
    return platform::StrToIntDef(LeParametro(conexao, informacao).trimmed(), 0);
}

int ContaDoParametro(platform::db::Transaction &transacao, const QString &informacao)
{
    return platform::StrToIntDef(
        LeParametroTransacao(transacao.connection(), transacao, informacao).trimmed(), 0);
}

bool TravaTitulo(platform::db::Transaction &transacao, const QString &tabela, const QString &coluna, int id,
                 const std::function<bool()> &jaBaixada)
{
    // Five tries in all. A deadlock on the fifth is rethrown without asking jaBaixada again, as is
    // any other database error on any try.
    constexpr int kTentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        try {
            platform::db::Query q(
                transacao.connection(),
                QStringLiteral("select %1 from %2 where %1 = :ID with lock").arg(coluna, tabela), &transacao);
            q.param(QStringLiteral("ID")).setInteger(id);
            q.open();
            // The lock was obtained and lasts until the caller's transaction ends. A missing row
            // also ends here, since the result is not inspected.
            return false;
        } catch (const platform::db::DbError &erro) {
            if (!erro.isDeadlock() || tentativa >= kTentativas)
                throw;
            // A true answer returns without holding the lock, so the caller must not go on to
            // settle the title.
            if (jaBaixada())
                return true;
        }
    }
}

} // namespace tavil::shared::financeiro
