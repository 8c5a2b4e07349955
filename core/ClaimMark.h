#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

// The holder's text kept inside the database itself. Some shares (FUSE ones such as sshfs) carry
// neither the lock on the file nor its attributes from one mount to another, and tell no inode:
// a copy that reaches the file there by a link in another folder finds no lock file beside its
// name, but it reads what the file holds.
namespace tv::claim {

// The table that holds it: one row, never exported or copied; Connection::tables() leaves it out
// of the working tables by this name.
inline constexpr const char* kMarkTable = "TV_HOLDER";

// The text the file holds; empty when it holds none or cannot be read as a database.
QByteArray markOf(const QString& databaseFile);
// In a connection open on the file (its schema read once already): writes `text`, in one
// transaction, where the file holds no text or one that `mayReplace` lets go. False when it was
// not written: refused so, or the file takes no write (read-only, damaged, in use by a reader),
// which leaves the other guards of the claim to hold it.
bool putMark(sqlite3* db, const QByteArray& text, const std::function<bool(const QByteArray& found)>& mayReplace);
// putMark on a connection of its own, replacing any text.
bool setMark(const QString& databaseFile, const QByteArray& text);
// Removes the text when the file still holds `text`.
void removeMark(const QString& databaseFile, const QByteArray& text);

} // namespace tv::claim
