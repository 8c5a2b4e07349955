#pragma once
// What the checked backup made before a bulk change adds to the user's wait: the median wall time
// of a few backups of the database as it stands, each removed again so the folder stays as it was.
#include "core/DatabaseBackup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double backupWallMs(const QString& database, int runs = 3)
{
    std::vector<double> took;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const tv::BackupResult made = tv::makeBackup(database, QStringLiteral("before a benchmark"));
        took.push_back(timer.nsecsElapsed() / 1e6);
        if (!made.made) {
            std::printf("no backup could be made: %s\n", qPrintable(made.reason));
            return -1;
        }
        QFile::remove(made.path);
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

// "<what>: its checked backup adds <ms> ms (wall) of the user's wait, database <MB> MB"
inline void printBackupCost(const char* what, const QString& database)
{
    std::printf("%s: the checked backup made before it adds %.1f ms (wall) to the user's wait; database %.1f MB\n", what,
                backupWallMs(database), QFileInfo(database).size() / 1048576.0);
}

} // namespace bench
