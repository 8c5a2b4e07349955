#pragma once

#include "core/DatabaseCheck.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;

// How the start reads a database file without writing it: the first page's header, SQLite's own
// checks over every page, and a private copy of a file that cannot be written where a change
// beside it must be finished before anything can read it.
namespace tv::reading {

// The check every verdict of a file's soundness rests on (a file that enters or replaces the
// working database or a mode's, the working file at the start after an unclean end, a backup's
// copy), over the whole open file (its main database):
// SQLite's integrity check, which finds every damage SQLite can tell: a page that cannot be read,
// one that no b-tree and no free-page list holds, an index that names rows its table lacks or
// lacks rows it holds, an entry whose key is not its row's, two rows of one key in a unique
// index, a NULL where a column allows none. Gives "ok", or the first finding, with `rc`
// SQLITE_ROW; where SQLite refuses to read, its words, with `rc` its (extended) code. Runs in a
// read transaction of its own where none is open. Tells `progress` how far it has come, 0 to 100:
// SQLite's progress handler moves it every thousand or so steps of the check, within a large table
// too, measured against the steps that the tables' rows and indexes take.
QString runCheck(sqlite3* db, const std::function<void(int)>& progress, int* rc);

// What the first page's header says of the file, read without SQLite: its own magic text, a page
// size SQLite can have written, and a file of whole pages, at least as many as the header counts.
std::optional<DatabaseFault> headerFault(const QString& path, qint64 size, QString* detail);

// What SQLite reads of an open database without writing it.
struct Reading {
    enum class Verdict { Sound, Damaged, Refused } verdict = Verdict::Sound;
    DatabaseFault fault = DatabaseFault::None;  // of a damaged file
    QString detail;                             // the database's words, or why it refused
};

// Its schema, and with `checked` the check over the whole file (runCheck).
Reading readDatabase(sqlite3* db, bool checked, const std::function<void(int)>& progress);

// The journal and write-ahead log beside the file that hold a change not yet finished in it.
QStringList unfinishedCompanions(const QString& path);

// Of a file that cannot be written, with a change beside it that SQLite must finish before it can
// read it: the file and every file beside it copied to a private temporary folder (its progress
// told as it copies), the change finished there by SQLite and the copy checked whole. Refused,
// with why, where no copy can be made or finished (no room). The copy goes with its folder when
// this returns; one a killed start left goes at the next start (removeLeftCheckCopies).
Reading readOnPrivateCopy(const QString& path, const std::function<void(int)>& progress);

} // namespace tv::reading
