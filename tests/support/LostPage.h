#pragma once

#include <QString>

namespace tvtest {

// Zeroes the first page of `table` in the database file and counts a change in its header, as
// another writer's commit does, so that a connection open on the file reads its pages again: a
// statement that reads the table is then refused as damaged ("database disk image is malformed").
void zeroFirstPageOf(const QString& databaseFile, const QString& table);

} // namespace tvtest
