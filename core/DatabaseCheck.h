#pragma once

#include "core/DatabaseLock.h"
#include "platform/Connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tv {

// The whole check of a file that enters or replaces the working database or a mode's
// (reading::runCheck, SQLite's integrity check): empty when it passes, else its first finding or
// why the file could not be read. A backup is checked by backupCheckFault (DatabaseStructure.h),
// which walks the file's structure first.
QString wholeCheckFault(const QString& path);

// Read from a database file's first 100 bytes: the big-endian number at `at`, and the page size,
// 0 where it is none SQLite writes.
quint32 headerNumber(const QByteArray& header, int at);
quint32 headerPageSize(const QByteArray& header);

// True when the file cannot be read because another connection holds it locked, or another running
// copy of the program holds its lock file; also true when it cannot be opened at all (missing,
// not a database).
bool isDatabaseLocked(const QString& path);

// What keeps the program from working on a database file.
enum class DatabaseFault {
    None,
    Missing,         // no file of that name
    Empty,           // zero length, or a database without tables
    NotADatabase,    // no SQLite header, or SQLite says it is none
    Damaged,         // the integrity check finds faults
    InUse,           // another program holds it locked
    OtherUsersFile,  // another user's file that this user may not read
    ReadOnlyFile,    // the file cannot be written
    ReadOnlyFolder,  // the folder cannot be written, so no journal can be kept beside the file
    // It cannot be written, an unfinished change lies beside it, and no private copy of it could
    // be made to read it on: whether it is sound is not known.
    SoundnessUnknown,
};

struct DatabaseCheck {
    DatabaseFault fault = DatabaseFault::None;
    QString path;
    QString detail;  // the database's own words, when it gave any
    std::optional<DatabaseHolder> holder;  // the running copy that holds it, when one does
    // Of a file that cannot be written: its journal or write-ahead log holding an unfinished change,
    // for which it was read on a private copy (readOnCopy) or could not be (SoundnessUnknown).
    QStringList unfinished;
    bool readOnCopy = false;
    bool ok() const { return fault == DatabaseFault::None; }
    // What is wrong, naming the file (or its folder); empty when nothing is.
    QString text() const;
};

// How far the check of a database file goes.
struct DatabaseCheckOptions {
    // How long the check waits for another program's read and write locks.
    int lockWaitMs = 2000;
    // The check of the whole file (reading::runCheck) besides the cheap checks: for a file whose
    // last user did not end normally. It reads every page and seeks every row in every index.
    bool fullCheck = false;
    // The file was found damaged before, where it could not leave its name: a change beside it
    // is finished on a private copy first, so that nothing of it is played into the file itself
    // before the verdict (a damaged file's journal then leaves with it), and the whole file is
    // checked as with fullCheck.
    bool foundDamaged = false;
    // Told how far a check that reads every page has come, 0 to 100: the full check, or that of a
    // file that cannot be written with an unfinished change beside it.
    std::function<void(int percent)> progress;
};

// Opens `connection` on the file and checks it before work starts, reading the schema once:
// before the open, that the file is there, not empty, begins with SQLite's header with a page size
// SQLite writes, and holds whole pages, as many as the header counts, then that it is writable
// with its folder. A file that is not is read without writing it, as far as a verdict needs: its
// schema, and with fullCheck the check of the whole file; where a journal or write-ahead log
// beside it holds an unfinished change SQLite would have to finish first, the file is copied with
// them to a private temporary folder, the change finished there and the copy checked whole, the
// file and the files beside it never changed; a damaged one is told as damaged, one that cannot be
// copied as SoundnessUnknown, a sound one as read-only with `unfinished` named. On the open
// connection, that the schema
// reads and holds tables, with fullCheck that the check of the whole file passes, and that no
// other program holds the write lock. A file refused leaves the connection closed.
DatabaseCheck openCheckedDatabase(Connection& connection, const QString& path, const DatabaseCheckOptions& options = {});

// The same check on a connection of its own, closed again.
DatabaseCheck checkDatabaseFile(const QString& path, const DatabaseCheckOptions& options = {});

// Removes the private copies that checks of starts that have gone (killed while they read) left in
// the temporary folder: this user's, under the check's own folder names, made and marked by the
// program (removeLeftPrivateFolders); those of a start that runs stay, and so does every folder
// the program did not make. Each start runs it before anything else, and every check before it
// copies.
void removeLeftCheckCopies();

// What a user makes writable so that a start can write the database `path`: "the file", "that
// folder" (the one that holds it) or "the file and that folder".
QString placeToMakeWritable(const QString& path);

// A database file the check refused.
class DatabaseFileError : public DbError {
public:
    explicit DatabaseFileError(const DatabaseCheck& check);
    DatabaseFault fault() const { return m_check.fault; }
    const DatabaseCheck& check() const { return m_check; }

private:
    DatabaseCheck m_check;
};

} // namespace tv
