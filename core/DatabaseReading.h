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

// SQLite's checks over every page: the quick one, which does not compare an index with its
// table, and the whole one, which does. Only the whole one is told as "passes its check".
enum class Check { Quick, Whole };

// The check over the whole open file: "ok", or its first finding. Fills `rc` with the result code
// of the run; tells `progress` how far it has come, 0 to 100.
QString runCheck(sqlite3* db, Check check, const std::function<void(int)>& progress, int* rc);

// What the first page's header says of the file, read without SQLite: its own magic text, a page
// size SQLite can have written, and a file of whole pages, at least as many as the header counts.
std::optional<DatabaseFault> headerFault(const QString& path, qint64 size, QString* detail);

// What SQLite reads of an open database without writing it.
struct Reading {
    enum class Verdict { Sound, Damaged, Refused } verdict = Verdict::Sound;
    DatabaseFault fault = DatabaseFault::None;  // of a damaged file
    QString detail;                             // the database's words, or why it refused
};

// Its schema, and with `whole` that check over every page, stopping at the first finding.
Reading readDatabase(sqlite3* db, std::optional<Check> whole, const std::function<void(int)>& progress);

// The journal and write-ahead log beside the file that hold a change not yet finished in it.
QStringList unfinishedCompanions(const QString& path);

// Of a file that cannot be written, with a change beside it that SQLite must finish before it can
// read it: the file and every file beside it copied to a private temporary folder (its progress
// told as it copies), the change finished there by SQLite and the copy checked whole. Refused,
// with why, where no copy can be made or finished (no room). The copy goes with its folder when
// this returns; one a killed start left goes at the next start (removeLeftCheckCopies).
Reading readOnPrivateCopy(const QString& path, const std::function<void(int)>& progress);

} // namespace tv::reading
