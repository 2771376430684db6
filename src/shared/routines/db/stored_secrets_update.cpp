/*
 * Brings stored secrets into the current marked form by reading each old value with the reader for
 * its group and saving what ProtegeSegredo returns. The system tables are asked first whether a
 * column exists, so a database without it is simply passed over. One transaction covers the whole
 * rewrite. The check for values already in the current form uses its own transaction and reaches
 * ProtegeSegredo as a callback, passed directly here or installed for the whole program.
 */
#include "shared/routines/db/stored_secrets_update.h"

#include <QStringList>

#include "platform/crypto/secret_cipher.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared {

namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// One table and column pair. Both names go into SQL text unquoted and unchecked, so entries must
// be plain constant identifiers.
struct ColunaSegredo
{
    const char *tabela;
    const char *coluna;
};

// The columns written through ProtegeSegredo (fixed names, never from outside).
const ColunaSegredo kColunas[] = {
    {"TB_BANCO_CARTEIRA", "CLIENT_SECRET"},
    {"TB_BANCO_CARTEIRA", "DEVELOPER_KEY"},
    {"TB_PIX_BANCO", "CLIENT_SECRET"},
    {"TB_CONFIG_CONEXAOITAU", "SENHA"},
    {"TB_CONFIG_CONEXAOITAU", "ACCESS_TOKEN_PIX"},
    {"TB_CONFIG_CONEXAOITAU", "REFRESH_TOKEN"},
    {"TB_SHIPAY_API", "SECRET_KEY"},
};

// The columns that earlier versions stored in the digits scramble (read by LeSenhaParametro).
const ColunaSegredo kColunasEmbaralhadas[] = {{"TB_FUNCIONARIO", "SPC_SENHA"}};

// The settings that hold a password: the certificates', the e-mail servers', the credit bureau's and the
// promotions service's (fixed names, never from outside).
const QString kFiltroSenhas =
    QStringLiteral("(INFORMACAO like '%-CERT-SENHA' or INFORMACAO in ('SMTP_PWD', 'EMAIL_PASSWORD', "
                   "'SPC_SENHA', 'SCANNTECH_SENHA'))");

// The names are compared as the system tables keep them, in upper case for unquoted ones. A
// lower-case entry would find nothing and its column would be skipped without an error.
bool ColunaExiste(Connection &conexao, Transaction &t, const QString &tabela, const QString &coluna)
{
    Query q(conexao,
            QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and "
                           "RDB$FIELD_NAME = :C"),
            &t);
    q.param(QStringLiteral("T")).setString(tabela);
    q.param(QStringLiteral("C")).setString(coluna);
    q.open();
    return !q.eof();
}

// The stored values of the column (of the rows `filtro` picks) not yet in the current form.
QStringList Antigos(Connection &conexao, Transaction &t, const QString &tabela, const QString &coluna,
                    const QString &filtro)
{
    // One arg call fills all the markers, so a percent sign inside filtro is not taken for another
    // marker. The filter follows an "and", so one that contains "or" needs its own parentheses, as
    // kFiltroSenhas has.
    Query q(conexao,
            QStringLiteral("select distinct %2 from %1 where %2 is not null and %2 <> '' and %2 not starting "
                           "with :MARCA%3")
                .arg(tabela, coluna, filtro.isEmpty() ? QString() : QStringLiteral(" and ") + filtro),
            &t);
    q.param(QStringLiteral("MARCA")).setString(kMarcaSegredo);
    QStringList r;
    // The list is complete before the caller updates the same column, so no update happens while
    // this query is still reading.
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString();
    return r;
}

// Works by distinct value, not by row: two rows with the same old text give one list entry and one
// update, which adds 2 to the count.
int Regrava(Connection &conexao, Transaction &t, const QString &tabela, const QString &coluna,
            const QString &filtro, QString (*le)(const QString &), const TBancoTemSegredos &temSegredos)
{
    int feitos = 0;
    for (const QString &antigo : Antigos(conexao, t, tabela, coluna, filtro)) {
        QString novo;
        try {
            novo = ProtegeSegredo(le(antigo), temSegredos);
        } catch (const platform::ESegredo &) {
            continue; // another station's key: left for a station that can read it
        }
        // The filter is repeated here because another setting may hold the same text as a
        // password. Without it that row would be rewritten too.
        Query u(conexao,
                QStringLiteral("update %1 set %2 = :NOVO where %2 = :ANTIGO%3")
                    .arg(tabela, coluna, filtro.isEmpty() ? QString() : QStringLiteral(" and ") + filtro),
                &t);
        u.param(QStringLiteral("NOVO")).setString(novo);
        u.param(QStringLiteral("ANTIGO")).setString(antigo);
        u.execute();
        feitos += u.rowsAffected();
    }
    return feitos;
}

} // namespace

int RegravaSegredosAntigos(Connection &conexao)
{
    // When called, this looks through a separate transaction, so values rewritten below but not
    // yet committed do not count as already present.
    const TBancoTemSegredos temSegredos = [&conexao] { return BancoTemSegredosCifrados(conexao); };
    Transaction t(conexao);
    int feitos = 0;
    for (const ColunaSegredo &c : kColunas) {
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        if (ColunaExiste(conexao, t, tabela, coluna))
            feitos += Regrava(conexao, t, tabela, coluna, QString(), &LeSegredo, temSegredos);
    }
    for (const ColunaSegredo &c : kColunasEmbaralhadas) {
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        if (ColunaExiste(conexao, t, tabela, coluna))
            feitos += Regrava(conexao, t, tabela, coluna, QString(), &LeSenhaParametro, temSegredos);
    }
    // TB_PARAMETRO mixes passwords with ordinary settings, so this is the one table that needs a
    // row filter.
    if (ColunaExiste(conexao, t, QStringLiteral("TB_PARAMETRO"), QStringLiteral("CONTEUDO")))
        feitos += Regrava(conexao, t, QStringLiteral("TB_PARAMETRO"), QStringLiteral("CONTEUDO"),
                          kFiltroSenhas, &LeSenhaParametro, temSegredos);
    // Reached only when every column went through. A database error leaves before this point,
    // while a value that does not decipher is merely skipped.
    t.commit();
    return feitos;
}

// Stops at the first marked value found, trying the fixed columns before the settings table.
bool BancoTemSegredosCifrados(Connection &conexao)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    auto tem = [&](const QString &tabela, const QString &coluna) {
        if (!ColunaExiste(conexao, t, tabela, coluna))
            return false;
        Query q(conexao,
                QStringLiteral("select first 1 1 from %1 where %2 starting with :MARCA").arg(tabela, coluna),
                &t);
        q.param(QStringLiteral("MARCA")).setString(kMarcaSegredo);
        q.open();
        return !q.eof();
    };
    for (const ColunaSegredo &c : kColunas)
        if (tem(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)))
            return true;
    for (const ColunaSegredo &c : kColunasEmbaralhadas)
        if (tem(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)))
            return true;
    // No password filter applies here: any setting whose content starts with the mark counts.
    return tem(QStringLiteral("TB_PARAMETRO"), QStringLiteral("CONTEUDO"));
}

void InstalaVerificacaoBancoPrincipal()
{
    // The connection is looked up each time the check runs, not when it is installed, so
    // installing does not need an open database.
    InstalaVerificacaoSegredosGravados([] {
        // the calling thread's connection (a worker's own, else the main one)
        platform::db::Connection *conexao = nullptr;
        try {
            conexao = &ConexaoOuPrincipal(nullptr);
        } catch (const platform::db::DbError &) {
            return false;
        }
        // The connected test comes first so that no transaction is started on a closed connection;
        // the answer is then false.
        return conexao->isConnected() && BancoTemSegredosCifrados(*conexao);
    });
}

} // namespace tavil::shared
