#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVariant>
#include <vector>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
class Query;
} // namespace tavil::platform::db

namespace tavil::fiscal {

// One row of a result read into memory by column name (upper case). An absent column or a NULL reads
// as empty text, 0, or an invalid date/time.
class TLinhaDados
{
public:
    bool vazia() const { return m_valores.isEmpty(); }
    bool tem(const QString &coluna) const { return m_valores.contains(coluna.toUpper()); }
    QString texto(const QString &coluna) const;
    platform::Currency valor(const QString &coluna) const;
    int inteiro(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    QTime hora(const QString &coluna) const;
    void define(const QString &coluna, const QVariant &valor) { m_valores.insert(coluna.toUpper(), valor); }

private:
    QHash<QString, QVariant> m_valores;
};

using TLinhas = std::vector<TLinhaDados>;

// Every row of an opened query.
TLinhas LeLinhas(platform::db::Query &query);
// The first row of a statement with one bound integer parameter :ID (empty when none).
TLinhaDados PrimeiraLinha(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                          const QString &sql, qint64 id);
// Every row of a statement with one bound integer parameter :ID.
TLinhas Linhas(platform::db::Connection &conexao, platform::db::Transaction &transacao, const QString &sql,
               qint64 id);
// The rows of such a statement by the integer value of `coluna`: one row per value (the last wins), or
// every row of each value in the statement's order.
QHash<qint64, TLinhaDados> LinhaPorChave(platform::db::Connection &conexao,
                                         platform::db::Transaction &transacao, const QString &sql, qint64 id,
                                         const QString &coluna);
QHash<qint64, TLinhas> LinhasPorChave(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                      const QString &sql, qint64 id, const QString &coluna);

} // namespace tavil::fiscal
