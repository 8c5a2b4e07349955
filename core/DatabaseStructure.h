#pragma once

#include "core/WholeCheck.h"

#include <QString>

namespace tv {

// A walk of the file's own structure, read without SQLite: the header's fields, the page count
// against the file's length, the first page's kind, and the free-page list against the count the
// header keeps. Empty when they hold together, else what does not. It reads the header and the
// list's trunk pages only. SQLite's quick check looks at the free-page list only for some orders
// of a file's schema (one whose first entry it reads is a view skips it) and never at the header.
QString structureFault(const QString& path);

// The check of a copy that is to count as a backup, and of a backup before it is offered or put
// back: the structure walk, then the check every verdict rests on (checkFileWhole, SQLite's
// integrity check). Its verdict is of the file it read: Damaged where what it holds does not hold
// together, Unread where the file could not be opened or read (an I/O error, a lock), which says
// nothing of what it holds.
WholeCheck backupCheck(const QString& path);
// Its finding, or why the file could not be read; empty when it is sound.
QString backupCheckFault(const QString& path);

} // namespace tv
