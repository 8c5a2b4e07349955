#pragma once

#include <QString>

// Descriptors of database files that the claim opens. Closing any descriptor of a file drops
// every lock SQLite holds on it through its own, so a descriptor is closed only where no other
// descriptor of this process has the file open; one that cannot be closed yet is kept and closed
// as soon as it can.
namespace tv::descriptors {

// "<device>:<inode>", the key of a file whatever path reaches it.
QString keyOf(int fd);
// A descriptor of the plain file at `path` (open for writing where it may be written): the one
// kept for that file, or one opened now. -1 with errno set when it cannot be opened or is no plain
// file (a pipe there would otherwise hold the start for good).
int open(const QString& path, QString* key);
// The claim is done with `fd` for now: closed at once where that drops nothing, else kept.
void letGo(int fd);
// A held claim's descriptor: never closed while held.
void hold(int fd);
// Closes every kept descriptor that no longer keeps anything of SQLite's in place.
void closeUnneeded();

} // namespace tv::descriptors
