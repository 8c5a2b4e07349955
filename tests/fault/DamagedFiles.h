#pragma once

// What the tests of damaged files share: a database of many pages, the journal or log a killed
// writer leaves beside it, a first page spoiled, and the database's whole content as text.
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "platform/Connection.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace faulttest {

inline constexpr int kRows = 3000;

// Rows enough to fill many pages, each holding `value`.
inline void addRows(const QString& database, const QString& value)
{
    tv::Connection c(database);
    c.open();
    c.execute("CREATE TABLE spill_rows (id INTEGER PRIMARY KEY, v TEXT)");
    tv::Transaction tx(c);
    for (int i = 0; i < kRows; ++i)
        c.execute("INSERT INTO spill_rows (id, v) VALUES (?, ?)", {i, value + QString(300, QLatin1Char('.'))});
    tx.commit();
}

// How many rows hold something other than `value`.
inline int rowsOtherThan(const QString& database, const QString& value)
{
    tv::Connection c(database);
    c.open();
    EXPECT_EQ(c.scalar("SELECT count(*) FROM spill_rows").toInt(), kRows);
    return c.scalar("SELECT count(*) FROM spill_rows WHERE v <> ?", {value + QString(300, QLatin1Char('.'))}).toInt();
}

// A second process begins a write of every row, spills its pages into the file and is killed:
// its journal beside the file is hot.
inline void killWriterMidChange(const QString& database)
{
    QProcess writer;
    writer.start(toolPath("SpillAndDie"), {database, "UPDATE spill_rows SET v = 'the killed writer'"});
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_TRUE(writer.readAllStandardOutput().contains("spilled")) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
    ASSERT_GT(QFileInfo(database + "-journal").size(), 0);
}

// The database as a writer killed with committed changes in its write-ahead log leaves it: the
// file as it was before them, and the log beside it that holds them.
inline void leaveWriteAheadLogOfKilledWriter(const QString& database)
{
    const QString before = database + ".before";
    const QString log = database + ".log";
    {
        tv::Connection c(database);
        c.open();
        c.execute("PRAGMA journal_mode = WAL");
    }
    ASSERT_TRUE(QFile::copy(database, before));
    {
        tv::Connection c(database);
        c.open();
        c.execute("PRAGMA wal_autocheckpoint = 0");
        c.execute("UPDATE spill_rows SET v = 'the killed writer'");
        ASSERT_GT(QFileInfo(database + "-wal").size(), 0);
        ASSERT_TRUE(QFile::copy(database + "-wal", log));
    }
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::rename(before, database));
    ASSERT_TRUE(QFile::rename(log, database + "-wal"));
}

inline void damageFirstPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(100, '\x5a'));
}

// How a damaged file is damaged: its first page spoiled, which the header shows; or past the
// header, in pages no killed writer's journal or log holds, which only a read of every page finds.
enum class Damage { FirstPage, PagesZeroed, CutAtPageBoundary };

// Where in a file of many pages the damage past the header falls: the pages of a table that is
// written before the spill rows (pages zeroed there) and of one written after them (cut off the
// end), neither of which a writer of the spill rows changes.
struct StillPages {
    qint64 pageSize = 0;
    qint64 firstOfMiddle = 0, lastOfMiddle = 0;  // 1-based
};

inline qint64 pageCountOf(tv::Connection& c)
{
    return c.scalar("PRAGMA page_count").toLongLong();
}

// Fills `table` with rows no writer of the spill rows changes.
inline void addStillRows(tv::Connection& c, const QString& table)
{
    c.execute("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, v TEXT)");
    tv::Transaction tx(c);
    for (int i = 0; i < 600; ++i)
        c.execute("INSERT INTO " + table + " (id, v) VALUES (?, ?)", {i, QString(300, QLatin1Char('s'))});
    tx.commit();
}

// The spill rows (addRows) between two tables of still rows.
inline StillPages addRowsBetweenStillOnes(const QString& database, const QString& value)
{
    StillPages pages;
    {
        tv::Connection c(database);
        c.open();
        pages.pageSize = c.scalar("PRAGMA page_size").toLongLong();
        pages.firstOfMiddle = pageCountOf(c) + 1;
        addStillRows(c, "still_rows");
        pages.lastOfMiddle = pageCountOf(c);
    }
    addRows(database, value);
    tv::Connection c(database);
    c.open();
    addStillRows(c, "tail_rows");
    return pages;
}

// Damages the file as `damage` says, its journal or log left as they are.
inline void damageFile(const QString& path, Damage damage, const StillPages& pages)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    switch (damage) {
    case Damage::FirstPage:
        file.write(QByteArray(100, '\x5a'));
        break;
    case Damage::PagesZeroed: {
        const qint64 middle = (pages.firstOfMiddle + pages.lastOfMiddle) / 2;
        ASSERT_GT(middle - 1, pages.firstOfMiddle);
        ASSERT_TRUE(file.seek((middle - 2) * pages.pageSize));
        file.write(QByteArray(3 * pages.pageSize, '\0'));
        break;
    }
    case Damage::CutAtPageBoundary:
        ASSERT_EQ(file.size() % pages.pageSize, 0);
        ASSERT_TRUE(file.resize(file.size() - 3 * pages.pageSize));
        break;
    }
}

// The database's Backups folder, emptied; with `elsewhere`, made a link to a fresh folder on
// another file system (a tmpfs), which no rename from the database's folder reaches.
inline void resetBackups(const QString& database, bool elsewhere, QTemporaryDir& shm)
{
    const QString backups = tv::backupFolderOf(database);
    if (QFileInfo(backups).isSymLink()) {
        QDir(QFileInfo(backups).symLinkTarget()).removeRecursively();
        QFile::remove(backups);
    }
    QDir(backups).removeRecursively();
    if (!elsewhere)
        return;
    ASSERT_TRUE(shm.isValid());
    struct stat own {}, other {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(database).absolutePath()).constData(), &own), 0);
    ASSERT_EQ(::stat(QFile::encodeName(shm.path()).constData(), &other), 0);
    ASSERT_NE(own.st_dev, other.st_dev) << "/dev/shm is on the database's own file system here";
    const QString there = QDir(shm.path()).filePath("Backups");
    ASSERT_TRUE(QDir().mkpath(there));
    ASSERT_TRUE(QFile::link(there, backups));
}

// The whole of a database as text, as sqlite3 dumps it.
inline QString dumpOf(const QString& database)
{
    QProcess shell;
    shell.start("sqlite3", {"-readonly", database, ".dump"});
    EXPECT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// The lines of a message that name a file or folder.
inline QStringList pathsNamed(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split('\n'))
        if (line.startsWith('/'))
            out << line;
    return out;
}

} // namespace faulttest
