#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace tv {

// Binds the values to the statement's '?' marks in order, each in the form it is stored in
// (see toStorage). Throws DbError naming `sql` when the number of values differs from the
// number of marks or SQLite refuses a value.
void bindValues(sqlite3_stmt* stmt, const QVariantList& values, const QString& sql);

} // namespace tv
