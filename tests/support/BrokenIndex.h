#pragma once

#include <QString>

namespace tvtest {

// Removes the rows of `table` that `where` selects (an SQL condition) without its indexes being
// told: its key index then names rows the table lacks. SQLite's quick check passes the file, its
// whole check does not, and a statement that finds a removed row through the index is refused as
// damaged ("database disk image is malformed").
void removeRowsUnderItsIndex(const QString& databaseFile, const QString& table, const QString& where);
// Adds again the rows of `table` that `where` selects, under new row numbers, without its indexes
// being told: its indexes then lack rows the table holds. The quick check passes the file, the
// whole check does not.
void addRowsPastItsIndex(const QString& databaseFile, const QString& table, const QString& where);

} // namespace tvtest
