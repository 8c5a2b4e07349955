#pragma once

#include "platform/DbError.h"

#include <QBitArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace tv {

class Connection;

enum class FieldType { Integer, Double, Currency, Text, Memo, Date, YesNo, Blob, Unknown };

// Maps a declared column type ("SMALLINT", "TEXT(50)", "DATETIME", ...) to a field type.
FieldType fieldTypeFromDeclared(const QString& declared);

struct FieldInfo {
    QString name;          // the result column's name
    FieldType type = FieldType::Unknown;
    QString declaredType;  // as declared in the schema, upper case
    int size = 0;          // declared text length, 0 when none
    QString baseTable;     // origin table, empty for expressions
    QString baseColumn;    // origin column, empty for expressions
    bool primaryKey = false;
    bool notNull = false;
};

class Recordset;

// Whether an on-screen sort takes the text for a number (it then compares by value), and which.
// A certificate never does (see OrderKey.h).
bool sortReadsAsNumber(QStringView text, double* out);

// Read access to one stored row, for filter predicates.
class RowRef {
public:
    RowRef(const Recordset& rs, int row) : m_rs(rs), m_row(row) {}
    QVariant value(const QString& field) const;
    QVariant value(int field) const;

private:
    const Recordset& m_rs;
    int m_row;
};

// An in-memory row set standing in for ADO's client-side recordset. A disconnected recordset
// keeps every change pending until it is written back in one transaction; a live recordset
// (opened with live=true) writes each row through as soon as it is updated or deleted.
class Recordset {
public:
    enum class RowState { Unchanged, Modified, Added, Deleted };

    Recordset();
    // An empty recordset with the given fields, for rows built in memory.
    explicit Recordset(QVector<FieldInfo> fields);

    // Runs a query on the connection and keeps its rows. Values are bound positionally to '?'.
    static Recordset open(Connection& connection, const QString& sql, const QVariantList& params = {},
                          bool live = false);

    // Structure
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo& field(int index) const;
    const QVector<FieldInfo>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // case-insensitive, -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    void appendField(const FieldInfo& info);    // only before rows exist

    // Navigation over the visible rows (filtered, sorted, not deleted)
    int recordCount() const { return int(m_view.size()); }
    bool eof() const { return m_pos >= int(m_view.size()); }
    bool bof() const { return m_pos < 0 || m_view.isEmpty(); }
    bool isEmpty() const { return m_view.isEmpty(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 1-based position among visible rows, as ADO's AbsolutePosition; 0 when off the rows.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Current row
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }
    QVariant originalValue(const QString& field) const;
    void setValue(int field, const QVariant& value);
    void setValue(const QString& field, const QVariant& value);
    RowState rowState() const;
    // Every value set, every row added and every reading of rows is stamped from one count that
    // all recordsets share, so a mark taken at any moment tells the rows whose values came after
    // it, in copies as well: editMark() is the latest stamp given, editedSince(mark) whether the
    // current row was set, added or read since.
    static quint64 editMark();
    bool editedSince(quint64 mark) const;

    // Editing
    void addNew();          // appends a row and makes it current
    void update();          // ends the current row's edit; a live recordset writes it now
    void deleteCurrent();   // marks the current row deleted (live: deletes it now) and moves next
    void cancelUpdate();    // restores the current row's stored values

    // Views. Filter syntax: comparisons (= <> < > <= >= LIKE, IS [NOT] NULL) joined by AND, OR,
    // NOT and parentheses; texts in single quotes, dates in # #. An empty text clears it.
    void setFilter(const QString& expression);
    void setFilter(std::function<bool(const RowRef&)> predicate);
    void clearFilter();
    // "COL [ASC|DESC], COL2 ..." (names may be quoted as in SQL); empty restores stored order.
    void setSort(const QString& sort);
    // The stored row indices (for storedValue) of the visible rows in the order a certificate
    // takes them by the ascending key columns `keys` ("COL, COL2", see OrderKey.h), without
    // changing the view; no keys keep the stored order. Texts order as texts here, where setSort
    // shows texts that read as figures by value. `tied`, when given, tells whether two rows are
    // equal in every key, so that only the rows' own order places them.
    QVector<int> certificateRows(const QString& keys, bool* tied = nullptr) const;
    // Moves to the next row (from the current one, skipping `skip` rows) matching the criteria;
    // ends at EOF (or BOF searching backwards) when none matches.
    bool find(const QString& criteria, int skip = 0, bool forward = true);

    // Pending changes
    bool hasPendingChanges() const;
    int pendingCount() const;
    // Base table that write-back targets; taken from the query's first column with an origin.
    QString sourceTable() const { return m_sourceTable; }
    void setSourceTable(const QString& table) { m_sourceTable = table; }
    // Writes every pending change to the connection inside one savepoint; on a refused row
    // rolls everything back, keeps the pending changes and throws DbError naming the row.
    void writeBack(Connection& connection);
    // Forgets pending changes as if they had been written.
    void acceptChanges();

    bool isLive() const { return m_live != nullptr; }
    Connection* liveConnection() const { return m_live; }
    void disconnect() { m_live = nullptr; }

    // Raw access for engines and models: stored rows including filtered ones (not deleted).
    int storedRowCount() const { return int(m_rows.size()); }
    QVariant storedValue(int row, int field) const;
    // Appends a row as stored (not pending); used by the query reader.
    void appendStoredRow(QVector<QVariant> values);
    // The current row's values, all fields in order.
    QVector<QVariant> rowValues() const;
    // Notes the connection and transaction the rows were read in; used by the query reader.
    void noteReadIn(const Connection& connection);

private:
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;  // kept once the row changes; an unchanged row's are its values
        QBitArray touched;            // fields set since the row last matched the database
        RowState state = RowState::Unchanged;
        quint64 edited = 0;           // the stamp of the latest value set, or of the row's reading
        const QVector<QVariant>& stored() const { return state == RowState::Unchanged ? values : original; }
    };

    int currentRow() const;  // index into m_rows, -1 when none
    // Keeps m_pending in step with the rows' states, so write-back never scans unchanged rows.
    void setState(int row, RowState state);
    void removeRow(int row);
    int requireCurrent(const char* what) const;
    // The stored rows left after deletions and the filter, in stored order.
    QVector<int> shownRows() const;
    void rebuildView(int keepRow = -1);
    // Writes the given rows (indices into m_rows) in that order: the table and its keys are
    // looked up once and each distinct statement is prepared once. Runs inside the caller's
    // transaction; throws DbError naming the first refused row.
    void writeRows(Connection& connection, const QVector<int>& rows);

    QVector<FieldInfo> m_fields;
    QVector<Row> m_rows;
    QVector<int> m_view;  // indices into m_rows
    QVector<int> m_pending;  // indices into m_rows of the rows that are not Unchanged, in no order
    int m_pos = 0;        // index into m_view
    QString m_sourceTable;
    std::function<bool(const RowRef&)> m_filter;
    QString m_sort;
    Connection* m_live = nullptr;
    // Where the rows were read: a write-back inside that same transaction needs no check that
    // they still hold what was read, since nobody else can have written meanwhile.
    const Connection* m_readConnection = nullptr;
    quint64 m_readTransaction = 0;
    quint64 m_readStamp = 0;  // the stamp of the reading the stored rows came from

    friend class RowRef;
};

// Parses a filter expression into a predicate; throws DbError on bad syntax.
std::function<bool(const RowRef&)> parseFilter(const QString& expression);

// Jet-like comparison: null sorts first, numbers by value, text without regard to case.
int compareValues(const QVariant& a, const QVariant& b);

} // namespace tv
