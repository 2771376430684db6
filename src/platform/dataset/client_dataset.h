#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/dataset/field.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::platform::dataset {

class DataSource;
class Provider;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum LocateOption : int { loCaseInsensitive = 0x1, loPartialKey = 0x2 };

// One record of the change log as the provider writes it back.
struct Change
{
    enum Kind { Insert, Update, Delete };
    Kind kind;
    QVector<QVariant> oldValues; // as read from the database (empty for an insert)
    QVector<QVariant> newValues; // as edited (empty for a delete)
};

// Read access to one record, for filters.
class RecordView
{
public:
    RecordView(const ClientDataSet &dataSet, const QVector<QVariant> &values)
        : m_dataSet(dataSet), m_values(values)
    {
    }
    QVariant value(const QString &fieldName) const;

private:
    const ClientDataSet &m_dataSet;
    const QVector<QVariant> &m_values;
};

// An in-memory dataset: rows read through a provider (or created empty), a cursor on one record,
// the states browse, edit and insert with an edit buffer, and a change log of the rows inserted,
// changed and deleted since the rows were read, which the provider writes back (applyUpdates) or which
// is dropped (cancelUpdates). Data sources linked to it are told of every change.
class ClientDataSet
{
public:
    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // Name used in messages and by forms to find it.
    QString objectName;

    // --- fields
    // A persistent field (defined before opening; the provider fills it by name).
    Field &addField(const QString &name, FieldType type, int size = 0);
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(std::size_t(index)); }
    Field *findField(const QString &name) const;   // case-insensitive; nullptr when absent
    Field &fieldByName(const QString &name) const; // throws DataSetError when absent
    // The same for a name written in the code, found again without building a text after the first time.
    Field *findField(const char *name) const;
    Field &fieldByName(const char *name) const;
    QStringList fieldNames() const;

    // --- opening
    void setProvider(Provider *provider) { m_provider = provider; }
    Provider *provider() const { return m_provider; }
    // SQL text handed to the provider's query on open (empty: the query's own text).
    void setCommandText(const QString &sql) { m_commandText = sql; }
    const QString &commandText() const { return m_commandText; }
    void open();          // reads the rows through the provider
    void createDataSet(); // opens empty with the persistent fields
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    // Reads the rows again (no pending changes allowed); the cursor keeps its record number.
    void refresh();
    // Used by the provider: replaces fields (when none are persistent) and rows.
    void loadRows(std::vector<QVector<QVariant>> rows);
    // Used by the provider: adds rows read later to the end of the reading order.
    void appendRows(std::vector<QVector<QVariant>> rows);

    // --- reading by packets
    // Rows read on open and by each fetchMore (below 1: every row at once, the default). With packets the
    // provider keeps its query open until every row was read or the dataset closes.
    void setPacketRecords(int count) { m_packetRecords = count; }
    int packetRecords() const { return m_packetRecords; }
    // True while the provider has rows not read yet.
    bool canFetchMore() const;
    // Reads the next packet; the number of rows added.
    int fetchMore();
    // Reads every row left (last() and locate() do it themselves).
    void fetchAll();
    void defineDynamicField(const QString &name, FieldType type, int size, const QString &origin,
                            const QString &relation, bool required);

    // --- navigation over the visible (filtered, ordered) records
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_view.empty() ? 0 : m_cur + 1; } // 1-based; 0 when empty
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // --- states and editing
    DataSetState state() const { return m_state; }
    void edit();
    void append(); // a new record at the end
    void insert(); // a new record before the current one
    void post();
    void cancel();
    void deleteRecord();
    // Asks linked controls to write their pending text into the fields (done by post() too).
    void updateRecord();
    void checkBrowseMode(); // posts a pending edit or insert

    // --- searching, filtering and ordering
    // Moves to the first record whose fields (";"-separated) equal the values; false leaves the cursor.
    bool locate(const QString &fieldNames, const QVariantList &values, int options = 0);
    bool locate(const QString &fieldName, const QVariant &value, int options = 0)
    {
        return locate(fieldName, QVariantList{value}, options);
    }
    // The value of `resultField` in the first record matching, without moving; null when none.
    QVariant lookup(const QString &keyFields, const QVariantList &keyValues,
                    const QString &resultField) const;
    using Filter = std::function<bool(const RecordView &)>;
    void setFilter(Filter filter);
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    // Orders by the fields (";"-separated), ascending; empty: the order the rows were read in.
    void setIndexFieldNames(const QString &fieldNames);
    const QString &indexFieldNames() const { return m_indexFieldNames; }
    // Named orders; selecting one by name (empty: none) replaces indexFieldNames.
    void addIndexDef(const QString &name, const QString &fieldNames, bool descending);
    void clearIndexDefs();
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }

    // --- change log
    int changeCount() const;
    std::vector<Change> changes() const;
    // Writes the changes through the provider in one transaction (the given one, which the caller
    // commits, or the provider's own); on success the change log is emptied. On failure nothing is
    // written and the log stays.
    void applyUpdates(db::Transaction *transaction = nullptr);
    void cancelUpdates();  // every record back to what was read
    void mergeChangeLog(); // the current values become the read ones

    // --- values of any visible record (for grids)
    QVariant valueAt(int row, int fieldIndex) const;
    QVariant oldValue(int fieldIndex) const;            // of the current record as read
    QVariant oldValueAt(int row, int fieldIndex) const; // of any visible record as read
    // True when a visible record holds `text` in the field, its value read as text (the record being edited
    // or inserted by its edit buffer). The values of the field are kept counted from the first call on, so a
    // list asked for each row it adds stays linear.
    bool containsText(int fieldIndex, const QString &text) const;

    // --- events
    using Event = std::function<void(ClientDataSet &)>;
    Event beforeInsert, afterInsert, onNewRecord, beforeEdit, afterEdit, beforePost, afterPost, beforeCancel,
        afterCancel, beforeDelete, afterDelete, afterScroll, afterOpen, afterClose, afterRefresh;
    // Called after a field's value was set.
    std::function<void(Field &)> onFieldChange;

    // --- data sources (called by DataSource)
    void attach(DataSource *source);
    void detach(DataSource *source);

private:
    friend class Field;
    friend class RecordView;
    struct Record;

    QVariant currentValue(int fieldIndex) const;
    const QVariant &currentValueRef(int fieldIndex) const; // the same, where it is held
    void setCurrentValue(Field &field, QVariant value);    // the converted value, moved into the buffer
    void requireActive() const;
    void requireBrowse();
    void rebuildView(Record *keep);
    void placePosted(Record *posted);
    void countText(const Record *record, int delta) const;
    void dropTextCounts() const;
    bool lessThan(const Record *a, const Record *b, const std::vector<std::pair<int, bool>> &order) const;
    std::vector<std::pair<int, bool>> orderFields() const;
    bool matches(const QVector<QVariant> &values, const QVector<int> &fields, const QVariantList &wanted,
                 int options) const;
    QVector<int> fieldIndexes(const QString &names) const;
    void moveTo(int index);
    void notifyState();
    void notifyData();
    void notifyRecords();
    void notifyField(Field &field);
    void fire(const Event &event);

    std::vector<std::unique_ptr<Field>> m_fields;
    // Fields by their upper-case name, the first of each name (made on the first look-up after a change).
    mutable QHash<QString, Field *> m_fieldLookup;
    // Fields by the address of a C string that named them (confirmed by the name at each hit).
    mutable QHash<const char *, Field *> m_addressLookup;
    void forgetFieldLookups();
    int m_persistentFields = 0;
    std::vector<std::unique_ptr<Record>> m_records; // in reading order, inserted ones at the end
    std::vector<Record *> m_view;                   // visible records in their order
    // The order m_view was last sorted by, and whether it still follows it (the record being edited or
    // inserted aside), so that a post places one record instead of sorting every one again.
    std::vector<std::pair<int, bool>> m_viewOrder;
    bool m_viewSorted = false;
    // The visible records' stored values of one field as text, counted (containsText); -1: none kept.
    mutable int m_textField = -1;
    mutable QHash<QString, int> m_textCounts;
    std::vector<std::pair<int, QVector<QVariant>>> m_deleted; // reading order and read values of deleted rows
    int m_cur = 0;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    QVector<QVariant> m_buffer;
    Record *m_inserted = nullptr; // the record being inserted
    Provider *m_provider = nullptr;
    QString m_commandText;
    int m_packetRecords = -1;
    Filter m_filter;
    bool m_filtered = false;
    QString m_indexFieldNames;
    QString m_indexName;
    struct IndexDef
    {
        QString name, fields;
        bool descending;
    };
    std::vector<IndexDef> m_indexDefs;
    std::vector<DataSource *> m_sources;
};

} // namespace tavil::platform::dataset
