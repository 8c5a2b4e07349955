#pragma once

#include "core/DatabaseBackup.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tv {

// The damaged files kept aside in place of the database, newest first: in its Backups folder, and
// beside it in its own folder, where Backups could not take them.
QVector<BackupEntry> listDamagedFiles(const QString& databaseFile);

// A damaged database kept aside in its Backups folder.
struct KeptDamaged {
    QString path;           // "<folder>/Backups/REZARA damaged 2026-12-28 10-52.db", when kept
    QStringList companions; // its journal, write-ahead log and shared-memory files kept beside it
    QString besideBecause;  // why Backups could not take them, where they are kept in the file's own folder
    QString fault;          // why they could not be kept aside at all
    QString fileStays;      // why the file itself stays under its name, where its companions alone are kept
};

// Keeps the damaged database file aside in its Backups folder as "<name> damaged <time>.db", with
// its journal, write-ahead log and shared-memory files, under the file's claim, so a good copy put
// in its place takes nothing of them (keepDamagedFileAside); where Backups cannot take them
// (read-only, full, gone), by renames under that name in the file's own folder; where the file
// itself cannot leave its name, its companions alone. A set found without its file is a keeping
// aside a kill (or the file's own refusal to move) left unfinished, and this one finishes it; what
// else a killed keeping aside left is removed first (removeLeftPartFiles). Refused while another
// copy of the program holds the file.
KeptDamaged keepDamagedAside(const QString& databaseFile);

} // namespace tv
