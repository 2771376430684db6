/*
 * Takes a snapshot of settings with one select and answers later lookups from two hash tables, one
 * for the shared rows and one for a single employee. Both constructors run le() to fill the
 * tables, valor() and temLinha() read them, and define() changes them in memory only. Keys lose
 * their trailing blanks both when stored and when looked up, so the two sides always meet.
 */
#include "shared/routines/business/parametros_carregados.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// The engine compares texts without their trailing blanks.
QString semBrancosFinais(QString chave)
{
    while (chave.endsWith(QLatin1Char(' ')))
        chave.chop(1);
    return chave;
}

} // namespace

TParametrosCarregados::TParametrosCarregados(Connection &conexao, int idFuncionario)
    : m_idFuncionario(idFuncionario)
{
    try {
        Transaction transacao(conexao, TransactionOptions::readOnlyCommitted());
        le(conexao, transacao);
    } catch (const platform::db::DbError &erro) {
        // The read may have failed after some rows were inserted, so both tables are emptied
        // rather than left answering from half a snapshot.
        m_compartilhados.clear();
        m_funcionario.clear();
        RelataErroBanco(QStringLiteral("LeParametro"), erro, &conexao);
    }
}

TParametrosCarregados::TParametrosCarregados(Connection &conexao, Transaction &transacao, int idFuncionario)
    : m_idFuncionario(idFuncionario)
{
    try {
        le(conexao, transacao);
    } catch (const platform::db::DbError &erro) {
        m_compartilhados.clear();
        m_funcionario.clear();
        m_falha = erro;
    }
}

void TParametrosCarregados::le(Connection &conexao, Transaction &transacao)
{
    Query query(
        conexao,
        QStringLiteral("select PAR.INFORMACAO, PAR.ID_FUNCIONARIO, PAR.CONTEUDO from TB_PARAMETRO PAR "
                       "where PAR.ID_FUNCIONARIO = 0 or PAR.ID_FUNCIONARIO = :ID_FUNCIONARIO"),
        &transacao);
    query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(m_idFuncionario);
    query.open();
    for (; !query.eof(); query.next()) {
        const QString chave = semBrancosFinais(query.field(0).asString());
        const QString conteudo = query.field(2).asString();
        // With m_idFuncionario 0 both halves of the where clause pick the same rows, and all of
        // them land in the shared table.
        if (query.field(1).asInteger() == 0)
            m_compartilhados.insert(chave, conteudo);
        else
            m_funcionario.insert(chave, conteudo);
    }
}

QString TParametrosCarregados::valor(const QString &informacaoDada, int idFuncionario) const
{
    const QString informacao = semBrancosFinais(informacaoDada);
    // An employee other than the loaded one goes straight to the shared row. The lookup uses
    // constFind because value() could not tell an empty setting from a missing one.
    if (idFuncionario != 0 && idFuncionario == m_idFuncionario) {
        const auto proprio = m_funcionario.constFind(informacao);
        if (proprio != m_funcionario.cend())
            return *proprio;
    }
    return m_compartilhados.value(informacao);
}

bool TParametrosCarregados::temLinha(const QString &informacao, int idFuncionario) const
{
    if (idFuncionario == 0)
        return m_compartilhados.contains(semBrancosFinais(informacao));
    // Unlike valor(), this has no fallback to the shared row.
    return idFuncionario == m_idFuncionario && m_funcionario.contains(semBrancosFinais(informacao));
}

void TParametrosCarregados::define(const QString &informacaoDada, const QString &conteudo, int idFuncionario)
{
    const QString informacao = semBrancosFinais(informacaoDada);
    // A value for an employee whose rows were not loaded is dropped silently.
    if (idFuncionario == 0)
        m_compartilhados.insert(informacao, conteudo);
    else if (idFuncionario == m_idFuncionario)
        m_funcionario.insert(informacao, conteudo);
}

} // namespace tavil::shared
