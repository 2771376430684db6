#pragma once

#include <memory>
#include <vector>

#include <QVariant>
#include <QVector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::platform::dataset {

class ClientDataSet;

// Statements written by hand for writing a dataset's changes back, in place of the ones the provider
// generates. Their parameters take the row's values by field name: ":NEW_X" the value as edited, ":OLD_X"
// the value as read, a plain ":X" the value as edited.
struct UpdateStatements
{
    QString insertSql;   // runs for an inserted row
    QString modifySql;   // runs for a changed row
    QString deleteSql;   // runs for a deleted row
    QString fetchRowSql; // reads one row again by its key (kept for callers; applyUpdates does not run it)
};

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

    // Statements to write the changes with (kept by the caller, who keeps it alive while set); null:
    // the provider generates its own. With one set, applyUpdates runs its statements, bound, in one
    // transaction; a change whose statement is empty is refused.
    void setUpdateStatements(const UpdateStatements *statements) { m_updateStatements = statements; }
    const UpdateStatements *updateStatements() const { return m_updateStatements; }

    // Reads the rows into the dataset (creating its fields when it has no persistent ones): all of them,
    // or the first packet when the dataset reads by packets (the query then stays open for the rest).
    void fetch(ClientDataSet &dataSet, const QString &commandText);
    // The same over a query the caller opened (and keeps alive, in its transaction, until the dataset
    // closes or is read again): its fields and first packet go into the dataset.
    void fetchFrom(ClientDataSet &dataSet, db::Query &openQuery);
    // Whether the query of the last fetch still has rows to read.
    bool hasMoreRows() const;
    // The next `count` rows (below 1: every row left) of the query of the last fetch, as the dataset's
    // fields; the provider's own query is closed once read to its end.
    std::vector<QVector<QVariant>> readPacket(const ClientDataSet &dataSet, int count);
    // Lets go of the query of the last fetch (closing the provider's own).
    void endFetch();
    // Writes the dataset's change log; see ClientDataSet::applyUpdates.
    void applyUpdates(ClientDataSet &dataSet, db::Transaction *transaction);

    // The statements of the last applyUpdates (with their ":P..." parameters), for diagnostics.
    const QStringList &lastStatements() const { return m_lastStatements; }

private:
    void startFetch(ClientDataSet &dataSet, db::Query &query);
    QStringList primaryKey(const QString &table);
    void applyUpdateStatements(ClientDataSet &dataSet, db::Transaction &transaction);

    db::Connection *m_connection;
    std::unique_ptr<db::Query> m_query;
    QString m_updateTable;
    const UpdateStatements *m_updateStatements = nullptr;
    QStringList m_lastStatements;
    db::Query *m_cursor = nullptr; // the query being read by packets
    std::vector<int> m_map;        // dataset field -> column of m_cursor (-1 none)
};

} // namespace tavil::platform::dataset
