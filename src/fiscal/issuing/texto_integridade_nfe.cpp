/*
 * Keeps one integrity text for the whole process behind a mutex: one function refreshes it from
 * the database, the other hands out a copy.
 */
#include "fiscal/issuing/texto_integridade_nfe.h"

#include <QMutex>
#include <QMutexLocker>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::fiscal {

namespace {

struct TextoIntegridade
{
    QMutex trava;
    QString texto;
};

TextoIntegridade &textoIntegridade()
{
    static TextoIntegridade t;
    return t;
}

} // namespace

QString TextoIntegridadeNFe()
{
    auto &t = textoIntegridade();
    QMutexLocker trava(&t.trava);
    return t.texto;
}

QString AtualizaTextoIntegridadeNFe(platform::db::Connection &conexao, platform::db::Transaction *transacao)
{
    QString chave;
    {
        platform::db::Query q(conexao, QStringLiteral("select CHAVE from RDB$SUP"), transacao);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            chave = q.field(0).asString().trimmed();
    }
    auto &t = textoIntegridade();
    // Locked only after the query has ended, so that a reader of the text never waits for the
    // database.
    QMutexLocker trava(&t.trava);
    // " ab12 " gives "MD5: AB12"; no row, a null or only blanks keep the earlier text.
    if (!chave.isEmpty())
        t.texto = QStringLiteral("MD5: ") + chave.toUpper();
    return t.texto;
}

} // namespace tavil::fiscal
