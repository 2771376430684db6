#pragma once

#include <optional>

#include <QHash>
#include <QString>

#include "platform/db/db_error.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// Every row of the shared settings (ID_FUNCIONARIO 0) and of one employee, read in one statement in a
// read-only, read-committed transaction of its own: valor() answers what LeParametro answers for a key
// (the employee's own row, even with an empty value, else the shared row, else empty), without a query
// per key. A failed read is reported as LeParametro reports it and every key reads empty.
class TParametrosCarregados
{
public:
    explicit TParametrosCarregados(platform::db::Connection &conexao, int idFuncionario = 0);
    // The same rows read in the caller's transaction (left open), so that a start that reads its settings
    // and writes their defaults runs one transaction. A failed read leaves every key empty and is kept
    // (falhaDaLeitura) for the caller to report once its transaction has ended.
    TParametrosCarregados(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                          int idFuncionario = 0);
    const std::optional<platform::db::DbError> &falhaDaLeitura() const { return m_falha; }

    // `idFuncionario`: 0 or the employee whose rows were read.
    QString valor(const QString &informacao, int idFuncionario = 0) const;
    // Whether the key has a row of that employee (0: the shared row), even with an empty value.
    bool temLinha(const QString &informacao, int idFuncionario = 0) const;
    // Keeps a value just written in step with the rows (0: the shared row).
    void define(const QString &informacao, const QString &conteudo, int idFuncionario = 0);

private:
    void le(platform::db::Connection &conexao, platform::db::Transaction &transacao);

    int m_idFuncionario;
    QHash<QString, QString> m_compartilhados;
    QHash<QString, QString> m_funcionario;
    std::optional<platform::db::DbError> m_falha;
};

} // namespace tavil::shared
