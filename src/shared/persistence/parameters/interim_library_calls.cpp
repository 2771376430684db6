/*
 * Gives plain bodies to the shared calls: the first two work on the database and let a DbError
 * reach the caller, while the error report and the audit text go to Qt's warning log.
 */
#include "shared/persistence/parameters/interim_library_calls.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <QThread>
#include <QtGlobal>

namespace tavil::shared::interim {

int GeraNovoCodigo(platform::db::Connection &conexao, const QString &generator, int incremento)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    // An SQL parameter cannot stand for an identifier, so the name is pasted into the statement
    // and has to pass this pattern first.
    if (!identificador.match(generator).hasMatch())
        throw platform::db::DbError(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    // Firebird generators work outside transaction control, so a rollback leaves a gap in the
    // numbers.
    platform::db::Query query(conexao, QStringLiteral("select GEN_ID(%1, %2) as NOVOCODIGO from RDB$DATABASE")
                                           .arg(generator)
                                           .arg(incremento));
    query.open();
    return query.field(QStringLiteral("NOVOCODIGO")).asInteger();
}

void ExecSQLComRetentativa(platform::db::Query &query, int intervaloMs, int retentativas)
{
    for (int tentativa = 0;; ++tentativa) {
        try {
            query.execute();
            return;
        } catch (const platform::db::DbError &erro) {
            // Counting starts at 0, so 3 retries allow four executions. Any other error leaves at
            // once, without waiting.
            if (!erro.contains(QStringLiteral("DEADLOCK")) || tentativa >= retentativas)
                throw;
        }
        QThread::msleep(ulong(intervaloMs));
    }
}

void EnviaRelatorioErro(const QString &contexto, const QString &mensagem)
{
    qWarning("%s: %s", qUtf8Printable(contexto), qUtf8Printable(mensagem));
}

void GravaAuditoria(platform::db::Connection &, const QString &texto, int tipo)
{
    qWarning("auditoria %d: %s", tipo, qUtf8Printable(texto));
}

} // namespace tavil::shared::interim
