#pragma once

#include "core/DatabaseLock.h"

#include <QByteArray>
#include <optional>

// Who a claim names and whether that one still runs: the text of a lock file, and the judgement
// of it.
namespace tv::claim {

// This machine's id for this program, derived from the machine's own (/etc/machine-id, else the
// D-Bus machine id), which a lock file never shows; empty where it has none. Cloned machines often
// share a host name, never this id.
QString thisMachineId();
// Whether a machine id in a lock file is this machine's: this program's id, or the machine's own
// as an earlier version wrote it.
bool namesThisMachine(const QString& machineId);
// Whether a holder names this machine: by its machine id, or by host name where an earlier
// version wrote none.
bool ofThisMachine(const DatabaseHolder& holder);

// Whether a holder's process number counts in this copy's PID namespace: its own is this one, or
// an earlier version's text names none.
bool inThisProcessSpace(const DatabaseHolder& holder);
// Whether a holder names this machine's present boot, by its machine id and boot id both.
bool ofThisBoot(const DatabaseHolder& holder);

// This running copy, writing for the database file of the given device and inode.
DatabaseHolder thisCopy(const QString& device, const QString& fileId);
QByteArray textOf(const DatabaseHolder& holder);
// Nothing when the text names no machine, process and time (never written whole by a copy).
std::optional<DatabaseHolder> parse(const QByteArray& text);

enum class Liveness {
    Runs,       // a process of this machine that is the holder itself
    Gone,       // surely ended: let go (process 0), another boot, no such process, or a later one with its number
    Unknown,    // of this machine, but its process cannot be read from here
    Elsewhere,  // on another machine, or in another PID namespace of this one, where nobody here can see it
};
Liveness livenessOf(const DatabaseHolder& holder);
bool isThisProcess(const DatabaseHolder& holder);

// The holder of the lock on a file of this machine, as the kernel lists it (flock locks only).
std::optional<DatabaseHolder> fileLockHolder(int fd);

} // namespace tv::claim
