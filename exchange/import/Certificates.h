#pragma once

#include "exchange/import/ImportRows.h"

#include "core/modCOE.h"
#include "platform/Recordset.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tv {
class Connection;
class Recordset;
}

// Row keys and certificates: what the file's rows say of themselves is checked, and what the
// working rows say is written, by the same routines.
namespace tv::import {

// A statement stepped row by row, its values read in place.
class RowRead {
public:
    RowRead(Connection& c, const QString& sql);
    ~RowRead();
    RowRead(const RowRead&) = delete;
    RowRead& operator=(const RowRead&) = delete;
    bool next();
    sqlite3_stmt* statement() const { return m_stmt; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// Whether a file's row carries the CERT_KEY its values give, as the working table's columns make
// it (`county` the logon's, for a CS_BA key). The row is read by a statement whose columns from
// `first` on are the file table's columns in their order.
class RowKeyCheck {
public:
    RowKeyCheck(Connection& working, Connection& file, const QString& fileTable, const QString& workingTable,
                qint64 county);
    // Whether the table's rows carry a CERT_KEY.
    bool keyed() const { return m_held >= 0; }
    // The file's columns, in order, for the statement to read.
    const QStringList& columns() const { return m_names; }
    // Empty when the row's key is the one its values give, else why not. `kinds` and `values`
    // hold the statement's columns, as sqlite3_value_type and sqlite3_column_value give them
    // before any value is read.
    QString fault(sqlite3_stmt* row, int first, const int* kinds, sqlite3_value* const* values) const;

private:
    Connection& m_working;
    QString m_table;
    qint64 m_county;
    QVector<FieldInfo> m_fields;
    QStringList m_names, m_keys;
    int m_held = -1;  // CERT_KEY among the fields, or -1
    CertKeyPlan m_plan;
};

struct Certified {
    qint32 certificate = 0;
    int count = 0;
};

// The certificate and row count of each import row [first, end) of one group (listed in
// temp.tv_import_rows by their index), over the rows `schema` ("tv_file" for the copy, "main"
// for the working database) holds for their LEAs; an import row whose LEA holds no rows is left
// out. One ordered pass over the group's rows; two-table forms take in their child rows.
QHash<int, Certified> certificates(Connection& working, const QString& schema, const QVector<ImportRow>& rows, int first,
                                   int end);

// Makes anew the list of import rows, temp.tv_import_rows, that the checks, the certificates and
// the write read: one row per import row, by its index.
void makeImportRowList(Connection& working);

// The certificate of a two-table form over its parent rows of one LEA in `rows` and the child
// rows `schema` holds of it; `count` as the form's status row counts them.
qint32 twoTableCertificate(Connection& working, const QString& schema, const QString& parentUpper, Recordset& rows,
                           int& count);

// CRC-32 of the decimal texts of the non-zero table keys joined in order.
qint32 joinedCertificate(const QVector<qint32>& keys);

} // namespace tv::import
