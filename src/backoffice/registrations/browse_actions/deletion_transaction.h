#pragma once

#include <stdexcept>

#include <QHash>
#include <QString>
#include <QVariant>

#include "platform/db/transaction.h"

namespace tavil::platform::db {
class Connection;
}

// One deletion's transaction: rows removed by a bound key, a table or column the database does not have
// skipped (as the reference checks skip it), the audit row written inside, and the end that commits or
// rolls back.
namespace tavil::backoffice {

// A step refused after its own message was shown: the deletion rolls back with nothing more said.
class RecusaInformada : public std::runtime_error
{
public:
    RecusaInformada() : std::runtime_error("recusada") {}
};

class TransacaoExclusao
{
public:
    explicit TransacaoExclusao(platform::db::Connection &conexao);
    platform::db::Connection &conexao() { return m_conexao; }
    platform::db::Transaction &transacao() { return m_transacao; }
    // Deletes the rows of `tabela` whose `campo` equals `chave` (database errors rise).
    void apaga(const char *tabela, const char *campo, const QVariant &chave);
    // Whether the table has that column (the answer kept for the transaction's life).
    bool temColuna(const QString &tabela, const QString &campo);
    // The audit row of type 12 in this transaction (its failure rises).
    void audita(const QString &descricao, qint16 idFuncionario, const QString &build);
    void commit() { m_transacao.commit(); }

private:
    platform::db::Connection &m_conexao;
    platform::db::Transaction m_transacao;
    QHash<QString, bool> m_colunas;
};

} // namespace tavil::backoffice
