// Backs up, or restores, a database over and over until it is killed, as a user's copy of the
// program does one after another:
//   BackupLoop <database file> backup
//   BackupLoop <database file> restore <backup file>
// Prints "ready" once it holds the database's claim, then "done <n>" after each one finished.
#include "core/DatabaseBackup.h"
#include "core/DatabaseLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const bool restoring = argc == 4 && QByteArray(argv[2]) == "restore";
    if (!(argc == 3 && QByteArray(argv[2]) == "backup") && !restoring) {
        std::fprintf(stderr, "usage: BackupLoop <database file> backup | restore <backup file>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString database = QString::fromLocal8Bit(argv[1]);
    std::optional<tv::DatabaseHolder> holder;
    QString failure;
    const auto claim = tv::DatabaseLock::acquire(database, &holder, &failure);
    if (!claim) {
        std::fprintf(stderr, "not claimed: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (long n = 1;; ++n) {
        if (restoring) {
            const tv::RestoreResult result = tv::restoreBackup(QString::fromLocal8Bit(argv[3]), database);
            if (!result.restored) {
                std::fprintf(stderr, "not restored: %s\n", qPrintable(result.refusal));
                return 1;
            }
        } else if (const tv::BackupResult result = tv::makeBackup(database, QStringLiteral("before exit")); !result.made) {
            std::fprintf(stderr, "no backup: %s\n", qPrintable(result.reason));
            return 1;
        }
        std::printf("done %ld\n", n);
        std::fflush(stdout);
    }
}
