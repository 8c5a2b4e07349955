#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace tv {

// Binds the values to the statement's '?' marks in order, each in the form it is stored in
// (see toStorage). Throws DbError naming `sql` when the number of values differs from the
// number of marks or SQLite refuses a value.
void bindValues(sqlite3_stmt* stmt, const QVariantList& values, const QString& sql);

// A result column of the current row, read as a row set reads it for a field of `type`.
QVariant readStoredValue(sqlite3_stmt* stmt, int col, FieldType type);

} // namespace tv
