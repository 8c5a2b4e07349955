#pragma once

#include <QString>
#include <QStringList>

// The start's opening of the working database: what is said of a damaged, emptied or missing file,
// the newest good backup offered in its place, and the shared connection opened.
namespace tv {

// An error box of the start, after which the program ends.
void showCritical(const QString& text);

// The files' paths as the system writes them, one a line.
QString nativeLines(const QStringList& files);

// No file where the damaged road moved one aside, or where backups of it lie, and no copy has
// taken its place yet: the newest good backup is offered, or the way on told; no new file is made
// in its place over that history. True when a backup took it.
bool restoreInPlaceOfMissing(const QString& database);

// Opens the shared connection, saying what is wrong with the file when it cannot. Only a file
// held by another program offers Retry: nothing else mends by trying again.
bool openSharedConnection();

} // namespace tv
