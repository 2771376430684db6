#pragma once

#include <QHash>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// Every row of the shared settings (ID_FUNCIONARIO 0) and of one employee, read in one statement in a
// read-only, read-committed transaction of its own: valor() answers what LeParametro answers for a key
// (the employee's own row, even with an empty value, else the shared row, else empty), without a query
// per key. A failed read is reported as LeParametro reports it and every key reads empty.
class TParametrosCarregados
{
public:
    explicit TParametrosCarregados(platform::db::Connection &conexao, int idFuncionario = 0);

    // `idFuncionario`: 0 or the employee whose rows were read.
    QString valor(const QString &informacao, int idFuncionario = 0) const;
    // Keeps a value just written in step with the rows (0: the shared row).
    void define(const QString &informacao, const QString &conteudo, int idFuncionario = 0);

private:
    int m_idFuncionario;
    QHash<QString, QString> m_compartilhados;
    QHash<QString, QString> m_funcionario;
};

} // namespace tavil::shared
