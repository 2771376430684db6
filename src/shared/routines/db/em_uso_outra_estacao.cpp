/*
 * Bounds how long a save waits for a locked row and finds out which station holds it.
 * OpcoesTransacaoGravacao puts the bound into the transaction; when a wait fails,
 * EsperaTravaEsgotada classifies the error with the help of EstacaoQueTrava.
 */
#include "shared/routines/db/em_uso_outra_estacao.h"

#include <algorithm>
#include <atomic>

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// Zero means that no bound was set here and the installation setting applies.
std::atomic<int> g_espera{0};

// The engine's code of a lock wait that ran out (isc_lock_timeout).
constexpr long kLockTimeout = 335544510L;

} // namespace

int EsperaTravaSegundos()
{
    const int definida = g_espera.load();
    if (definida > 0)
        return definida;
    bool ok = false;
    const int lida =
        LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("ESPERA_TRAVA")).trimmed().toInt(&ok);
    // A setting of 90 gives 60, while 0, a negative number or text that is not a number gives 5.
    return ok && lida >= 1 ? std::min(lida, 60) : 5;
}

void DefineEsperaTravaSegundos(int segundos)
{
    g_espera.store(std::clamp(segundos, 0, 60));
}

platform::db::TransactionOptions OpcoesTransacaoGravacao()
{
    platform::db::TransactionOptions o = platform::db::TransactionOptions::readWrite();
    o.wait = true;
    o.lockTimeout = EsperaTravaSegundos();
    return o;
}

bool EsperaTravaEsgotada(platform::db::Connection &conexao, const platform::db::DbError &erro, QString *estacao)
{
    if (erro.isLostConnection() || !erro.isDeadlock())
        return false;
    const QString quem = EstacaoQueTrava(conexao, erro.message());
    if (estacao)
        *estacao = quem;
    // Null and empty differ here: an empty name still means the transaction was found running, so
    // the row counts as held.
    return !quem.isNull() || erro.hasCode(kLockTimeout);
}

QString EstacaoQueTrava(platform::db::Connection &conexao, const QString &erro)
{
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"));
    const QRegularExpressionMatch m = numero.match(erro);
    if (!m.hasMatch())
        return QString();
    try {
        // Firebird freezes the monitoring tables at a transaction's first look at them, so a
        // transaction of its own gives a current picture.
        platform::db::Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(
            conexao,
            QStringLiteral("select coalesce(A.MON$REMOTE_HOST, A.MON$REMOTE_ADDRESS, A.MON$REMOTE_PROCESS, "
                           "'') from MON$TRANSACTIONS T left join MON$ATTACHMENTS A on "
                           "A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID where T.MON$TRANSACTION_ID = :T"),
            &leitura);
        q.param(QStringLiteral("T")).setInteger(m.captured(1).toLongLong());
        q.open();
        if (q.eof())
            return QString();
        const QString nome = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
        // A found transaction must not return null, even without a name.
        return nome.isNull() ? QStringLiteral("") : nome;
    } catch (const platform::db::DbError &) {
        // A failed lookup counts as no station found, so it never hides the error being examined.
        return QString();
    }
}

QString MensagemEmUsoOutraEstacao(const QString &oQue, int segundos, const QString &estacao)
{
    // The seconds are filled into the last literal alone, so a "%1" inside `oQue` or `estacao`
    // stays as it is.
    return oQue + QStringLiteral(" está em uso em outra estação") +
           (estacao.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(estacao)) +
           QStringLiteral(": a espera de %1 s terminou sem que fosse liberado. Aguarde a outra estação concluir "
                          "e pressione novamente.")
               .arg(segundos);
}

void ExecSQLAposOutraEstacao(platform::db::Query &query)
{
    ExecSQLComRetentativa(query, 50, 30);
}

} // namespace tavil::shared
