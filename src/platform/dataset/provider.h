#pragma once

#include <memory>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::platform::dataset {

class ClientDataSet;

// Reads the rows of a dataset through its query and writes the dataset's changes back to ONE base table:
// inserts, updates of the changed columns and deletes, each located by the key fields, every value a
// bound parameter. Table and column names come from the query's own description (never from values).
//
//   Provider dsp(conn);                                  // its query: dsp.query()
//   dsp.query().setSql("select * from TB_X where ID = :ID");
//   dsp.query().param("ID").setInteger(5);
//   ClientDataSet cds; cds.setProvider(&dsp); cds.open(); ... cds.applyUpdates();
class Provider
{
public:
    explicit Provider(db::Connection &connection);
    ~Provider();
    Provider(const Provider &) = delete;
    Provider &operator=(const Provider &) = delete;

    db::Connection &connection() const;
    // The reading query (its SQL and parameters). A command text given by the dataset replaces its SQL
    // (keeping the parameters that the new text still names).
    db::Query &query() const { return *m_query; }

    // Table written to; empty: the table of the dataset's first field that has one.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    const QString &updateTable() const { return m_updateTable; }

    // Reads the rows into the dataset (creating its fields when it has no persistent ones).
    void fetch(ClientDataSet &dataSet, const QString &commandText);
    // Writes the dataset's change log; see ClientDataSet::applyUpdates.
    void applyUpdates(ClientDataSet &dataSet, db::Transaction *transaction);

    // The statements of the last applyUpdates (with their ":P..." parameters), for diagnostics.
    const QStringList &lastStatements() const { return m_lastStatements; }

private:
    QStringList primaryKey(const QString &table);

    db::Connection *m_connection;
    std::unique_ptr<db::Query> m_query;
    QString m_updateTable;
    QStringList m_lastStatements;
};

} // namespace tavil::platform::dataset
