#pragma once

#include "core/ClaimHolder.h"
#include "core/DatabaseLock.h"

#include <QByteArray>
#include <functional>
#include <optional>

// The lock file beside a database file, made whole in one step and taken over from a holder that
// is gone by exactly one of any number of copies.
namespace tv::claim {

// What came of trying to take the lock file.
struct LockFileOutcome {
    bool taken = false;
    bool leftBehind = false;  // a gone holder's lock file was taken over
    std::optional<DatabaseHolder> holder;  // refused: who holds it
    int error = 0;                         // failed: why (errno)
    std::optional<DatabaseHolder> left;    // failed: a gone holder's lock file that stays
};

// Takes the lock file `path` for `self`, of the database file `like`, whose mode and group it and
// every passing file of the claim take (made for this user alone first): made where none is, or
// taken over from a holder that is gone, or from the one `takeOver` names. Waits, in the event
// loop, only for a lock file still being made or another copy's take-over under way. Once taken,
// what copies killed within a claim left beside it (temporary files, guards of makers that are
// gone) is removed. `byFileLock`, when given, judges a holder of this machine's boot whose process
// cannot be judged from here (another PID namespace, a process that cannot be read), as its lock
// file names it, by the lock on the file itself: Gone when that was free and is now this copy's,
// Runs when another open holds it, or as it was when it proves nothing (another file than the
// holder's). A holder judged running is never taken over, whatever `takeOver` says.
using FileLockJudge = std::function<Liveness(const DatabaseHolder& holder, Liveness judged)>;
LockFileOutcome takeLockFile(const QByteArray& path, const QString& like, const DatabaseHolder& self,
                             const std::optional<DatabaseHolder>& takeOver, const FileLockJudge& byFileLock = {});

// The text of a file; empty when there is none (`missing` then set) or it cannot be read. `stamp`
// gets its time stamp.
QByteArray readText(const QByteArray& path, bool* missing = nullptr, qint64* stamp = nullptr);
// Puts `text` in place of the file's own in one step (a temporary file, given the mode and group
// of `like`, renamed over it).
bool replaceWhole(const QByteArray& path, const QString& like, const QByteArray& text, int* error);

// Removes the lock file when it still holds `text`, this copy's own.
void removeOwn(const QByteArray& path, const QByteArray& text);
// A short wait that leaves the window painting: in the event loop on the main thread.
void waitBriefly();

// Lock files made without hard links, as on a drive that refuses them, and without renames that
// never replace (for tests).
void setHardLinksRefused(bool refused, bool renamesRefused);

} // namespace tv::claim
