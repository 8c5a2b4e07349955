// Another running copy's claim on a database file, on the kind of file system it is told:
//   ClaimDatabase <database file> <kind>
// <kind> is statfs's file-system kind in hexadecimal, or "disk" for the one statfs tells; with
// TV_REFUSE_HARD_LINKS=1 lock files are made as on a drive that refuses hard links, with 2 as on
// one that refuses renames without replacing too. Prints
// "claimed <FileLock|LockFile> <checked|unchecked>" (FileLock: the lock on the file as well), then
// reads and writes the file through SQLite under the claim and prints "wrote <rows>"; holds the
// claim until standard input closes.
// A refused claim prints "refused <holder's machine> <holder's process>" (with " undecided" when
// its state cannot be read here) and ends with 1.
#include "core/DatabaseLock.h"

#include <QCoreApplication>
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ClaimDatabase <database file> <kind>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString kind = QString::fromLocal8Bit(argv[2]);
    if (kind != QLatin1String("disk")) {
        const qint64 told = kind.toLongLong(nullptr, 16);
        tv::DatabaseLock::setFileSystemKindProbe([told](const QString&) { return std::optional<qint64>(told); });
    }
    const QString refused = qEnvironmentVariable("TV_REFUSE_HARD_LINKS");
    if (!refused.isEmpty())
        tv::DatabaseLock::setHardLinksRefused(true, refused == QLatin1String("2"));
    const QString file = QString::fromLocal8Bit(argv[1]);
    std::optional<tv::DatabaseHolder> holder;
    QString failure;
    const auto lock = tv::DatabaseLock::acquire(file, &holder, &failure);
    if (!lock) {
        if (holder)
            std::printf("refused %s %lld%s\n", holder->machine.toLocal8Bit().constData(), holder->process,
                        holder->undecided ? " undecided" : "");
        else
            std::printf("failed %s\n", failure.toLocal8Bit().constData());
        return 1;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;
    const bool opened = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    std::printf("claimed %s %s\n", lock->fileLocked() ? "FileLock" : "LockFile",
                lock->uncheckedSinceUncleanEnd() ? "unchecked" : "checked");
    std::fflush(stdout);
    const bool wrote =
        opened
        && sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS claim_probe (n INTEGER)", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "INSERT INTO claim_probe VALUES (1)", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM claim_probe", -1, &count, nullptr) == SQLITE_OK
        && sqlite3_step(count) == SQLITE_ROW;
    if (wrote)
        std::printf("wrote %d\n", sqlite3_column_int(count, 0));
    else
        std::printf("sqlite failed: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_finalize(count);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    // The connection ends first: the claim outlives every connection of its owner.
    sqlite3_close(db);
    return wrote ? 0 : 3;
}
