/*
 * Wraps one deletion in a single transaction, so that deleted rows and their audit entry stand or
 * fall together. The caller issues apaga for each table, then audita, then commit; apaga asks
 * temColuna first, which remembers its answers in m_colunas.
 */
#include "backoffice/registrations/browse_actions/deletion_transaction.h"

#include "backoffice/registrations/browse_actions/registration_deletes.h"
#include "platform/db/query.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice {

using platform::db::Query;

TransacaoExclusao::TransacaoExclusao(platform::db::Connection &conexao) : m_conexao(conexao), m_transacao(conexao)
{
}

bool TransacaoExclusao::temColuna(const QString &tabela, const QString &campo)
{
    const QString chave = tabela.toUpper() + QLatin1Char('.') + campo.toUpper();
    auto it = m_colunas.constFind(chave);
    if (it != m_colunas.constEnd())
        return *it;
    // Misses are remembered too. The system columns are padded with blanks, hence the trim.
    Query q(m_conexao,
            QStringLiteral("select 1 from RDB$RELATION_FIELDS where trim(RDB$RELATION_NAME) = :T and "
                           "trim(RDB$FIELD_NAME) = :C"),
            &m_transacao);
    q.param(QStringLiteral("T")).setString(tabela.toUpper());
    q.param(QStringLiteral("C")).setString(campo.toUpper());
    q.open();
    const bool existe = !q.eof();
    m_colunas.insert(chave, existe);
    return existe;
}

void TransacaoExclusao::apaga(const char *tabela, const char *campo, const QVariant &chave)
{
    const QString t = QLatin1String(tabela), c = QLatin1String(campo);
    // A misspelled table or column is skipped silently as well, so names need care.
    if (!temColuna(t, c))
        return;
    Query q(m_conexao, QStringLiteral("delete from %1 where %2 = :CHAVE").arg(t, c), &m_transacao);
    if (chave.typeId() == QMetaType::QString)
        q.param(QStringLiteral("CHAVE")).setString(chave.toString());
    else
        q.param(QStringLiteral("CHAVE")).setInteger(chave.toInt());
    q.execute();
}

void TransacaoExclusao::audita(const QString &descricao, qint16 idFuncionario, const QString &build)
{
    // The false result becomes an exception, so the caller does not reach commit without its audit
    // row.
    if (!shared::GravaAuditoria(m_conexao, descricao, build, kAuditoriaExclusao, idFuncionario, &m_transacao))
        throw std::runtime_error("auditoria");
}

} // namespace tavil::backoffice
