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

// The three damages that SQLite's integrity check finds and the quick check of each table, with
// each index's entries counted against its table, passes; each made through SQLite's own writes.
// The rows of `table` that `where` selects changed by `set` (an SQL assignment) without its
// indexes being told: an index entry then holds a key its row no longer has.
void changeKeyUnderItsIndex(const QString& databaseFile, const QString& table, const QString& set, const QString& where);
// The rows of `table` that `where` selects added again, its primary key's index told of them as of
// an index that is not unique: the key index then holds two entries of one key. The table's key
// is its last clause, "PRIMARY KEY (...)".
void doubleUniqueKey(const QString& databaseFile, const QString& table, const QString& where);
// A table filled over many pages, then taken out of the schema by hand: its pages are then in
// no b-tree and not on the free-page list. SQLite's checks of the whole file find them, the quick
// check of each table with its indexes does not.
void leaveOrphanPages(const QString& databaseFile);

// The three, each made on a file of the working schema in the first status row of one form (its
// key changed, the row doubled; of any form for 0) or beside them (orphan pages).
struct HiddenDamage {
    const char* name;
    void (*make)(const QString& databaseFile, int form);
};
extern const HiddenDamage kHiddenDamages[3];

} // namespace tvtest
