#pragma once

#include "core/DatabaseLock.h"

#include <QByteArray>
#include <optional>

// Who a claim names and whether that one still runs: the text of a lock file (and of the file's
// attribute), and the judgement of it.
namespace tv::claim {

// This running copy, writing for the database file of the given inode.
DatabaseHolder thisCopy(const QString& fileId);
QByteArray textOf(const DatabaseHolder& holder);
// Nothing when the text names no machine, process and time (never written whole by a copy).
std::optional<DatabaseHolder> parse(const QByteArray& text);

enum class Liveness {
    Runs,       // a process of this machine that is the holder itself
    Gone,       // surely ended: another boot, no such process, or a later one with its number
    Unknown,    // of this machine, but its process cannot be read from here
    Elsewhere,  // on another machine, where nobody here can see it
};
Liveness livenessOf(const DatabaseHolder& holder);
bool isThisProcess(const DatabaseHolder& holder);

// The holder of the lock on a file of this machine, as the kernel lists it (flock locks only).
std::optional<DatabaseHolder> fileLockHolder(int fd);

} // namespace tv::claim
