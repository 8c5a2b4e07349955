#pragma once

#include "exchange/import/ImportRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <array>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tv {
class Connection;
}

namespace tv::import {

// A value as SQLite's = compares it with a figure: a whole number (a real without a fraction is
// one), a real, or one that equals no figure (NULL, which equals nothing, text and blobs, which
// the column tests keep out of the LEA and key columns of figures).
struct Figure {
    enum Kind : quint8 { None, Whole, Real } kind = None;
    qint64 bits = 0;
    bool operator==(const Figure&) const = default;
    bool known() const { return kind != None; }
    // Equal as SQLite's = tells (false where either is NULL or no figure).
    bool equals(const Figure& o) const { return known() && *this == o; }
};
Figure wholeFigure(qint64 v);
// The statement column (from 1) that reads the column `name` of those `read` names in order; -1
// where none does.
int readAt(const QStringList& read, const QString& name);
// A value of the current row as a figure; `kind` as sqlite3_value_type gave it.
Figure figureOf(sqlite3_value* value, int kind);

// An LEA as a row names it: county, year, period, district, school and, for a status row, the
// form; unused places stay None.
using LeaKey = std::array<Figure, 6>;
size_t qHash(const LeaKey& key, size_t seed = 0);

// A value of an import row as stored, to be bound again and ordered as SQLite orders it.
struct StoredCell {
    int kind = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    qint64 whole = 0;
    double real = 0;
    QByteArray bytes;
    Figure figure() const;
};

// A row of the file's EXPORT_FILE_INFO as the pass read it: its group, county, district, school,
// year and period as stored, and the import row they make (read as a row set reads them).
struct InfoRow {
    std::array<StoredCell, 6> cells;  // group, county, district, school, year, period
    ImportRow row;
    qint64 rowid = -1;  // in the file's table
};

// What the one pass over a file table keeps of its rows for the checks after it: which LEAs the
// rows name. EXPORT_FILE_INFO keeps its rows, and LEA_FORMS_STATUS the LEAs and forms of its rows.
class TableRows {
public:
    // `read` names the statement's columns from 1 on (the file table's columns in order).
    TableRows(const QString& table, const QStringList& read);
    // `kinds` and `values` hold the row's columns as sqlite3_value_type and sqlite3_column_value
    // gave them.
    void take(sqlite3_stmt* row, const int* kinds, sqlite3_value* const* values);

    QSet<LeaKey> leas;
    QVector<InfoRow> info;   // EXPORT_FILE_INFO
    QVector<LeaKey> status;  // LEA_FORMS_STATUS, with the form
    QVector<qint64> rowids;  // of the status rows, to name them

private:
    int m_lea[5] = {-1, -1, -1, -1, -1};  // county, year, period, district, school
    int m_form = -1, m_group = -1, m_certificate = -1;
    QVector<int> m_types;  // FieldType of each statement column, as a row set reads it
    bool m_infoTable = false, m_statusTable = false;
};

// The moment a date's text stands for, where it is a date as stored or as older rows and files
// spell it (a day at its start); invalid for any other text.
QDateTime readMoment(const QString& text);
// Whether the text is a date as the program stores it ("yyyy-MM-dd", with "THH:mm:ss" or
// " HH:mm:ss" or no seconds, a real day and time): SQLite reads each such text as that very day.
bool plainStoredDate(QByteArrayView text);
// Whether the text is a moment spelt as the database stores it (yyyy-MM-ddTHH:mm:ss, each part
// within its range): the one spelling SQLite's strftime('%Y-%m-%dT%H:%M:%S', ...) gives back as it is.
bool storedMoment(QByteArrayView text);
// tv_import_stored_moment(x) on the connection: 1 for a text that is such a moment, else 0.
void addStoredMomentFunction(sqlite3* db);

// SQLite's ORDER BY of two stored values, text by `collation` (0 binary, 1 nocase, 2 rtrim).
int compareStored(const StoredCell& a, const StoredCell& b, int collation);
// The collation of a file table's column: 0 binary, 1 nocase, 2 rtrim, -1 any other.
int columnCollation(sqlite3* db, const QString& table, const QString& column);
// upper() as SQLite's own makes it: ASCII letters only.
QString sqliteUpper(const StoredCell& group);

} // namespace tv::import
