#pragma once

#include "exchange/import/ImportRows.h"

#include <QHash>

namespace tv {
class Connection;
class Recordset;
}

// Row keys and certificates: what the file's rows say of themselves is checked, and what the
// working rows say is written, by the same routines.
namespace tv::import {

// Refuses the first row of the file's table whose CERT_KEY is not the key its values give, as
// the working table's columns make it (`county` the logon's, for a CS_BA key). One ordered pass
// over the table's rows.
void checkRowKeys(Connection& working, Connection& file, const QString& fileTable, const QString& workingTable,
                  qint64 county);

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

// The certificate of a two-table form over its parent rows of one LEA in `rows` and the child
// rows `schema` holds of it; `count` as the form's status row counts them.
qint32 twoTableCertificate(Connection& working, const QString& schema, const QString& parentUpper, Recordset& rows,
                           int& count);

// CRC-32 of the decimal texts of the non-zero table keys joined in order.
qint32 joinedCertificate(const QVector<qint32>& keys);

} // namespace tv::import
