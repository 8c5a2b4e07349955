/*
 * Exercises copying, snapshotting, checking and setting aside of SQLite database files, using real
 * files in a temporary folder. The fixture builds a small source database, and the tests read
 * results back through fresh connections, so they judge what is on disk. Failures are provoked
 * with locks, damaged bytes, a dropped table or a stop hook, after which the tests look at both
 * the surviving contents and the names left in the folder. The later tests share free helpers that
 * damage a file at a chosen place or find a folder that a rename cannot reach.
 */
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/Forecasting.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// GoogleTest makes a new fixture object for each test, so a test may lock, drop or spoil its
// source without affecting the next one.
class DatabaseFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_source = QDir(m_dir.path()).filePath(QStringLiteral("Data/REZARA.db"));
        // This names the target without creating it. Offset 0 gives "REZARA_Forecast2003 - 04.db",
        // which dataFiles() later finds in the same Data folder as the source.
        m_target = tv::forecastFilePath(m_dir.path(), 0);
        tv::createDatabase(m_source, true);
        tv::Connection db(m_source);
        db.open();
        // One parameter row and one preload row only, so the unconditioned reads below see them.
        db.execute(QStringLiteral("DELETE FROM Param"));
        db.execute(QStringLiteral("DELETE FROM Preload"));
        // The live table gets 2.5 and its frozen twin below gets 9.9. The values must differ, or a
        // snapshot that left the old frozen row in place would go unnoticed.
        db.execute(QStringLiteral("INSERT INTO Param (FISCAL_YEAR, COLA) VALUES (2003, 2.5)"));
        db.execute(QStringLiteral("INSERT INTO ParamActual (FISCAL_YEAR, COLA) VALUES (2002, 9.9)"));
        db.execute(QStringLiteral("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                                  "PyAmtMeal) VALUES (2003, 57, 72630, 0, 0, 11.0)"));
    }

    static QVariant value(const QString& path, const QString& sql)
    {
        tv::Connection db(path);
        db.open();
        return db.scalar(sql);
    }

    // The folder holds nothing but the files a test made.
    QStringList dataFiles() const
    {
        // QDir::Files leaves out subfolders but would list a leftover temporary copy, journal or
        // log. Comparing the whole list therefore also proves that nothing was left behind.
        QStringList files = QDir(QDir(m_dir.path()).filePath(QStringLiteral("Data"))).entryList(QDir::Files);
        files.sort();
        return files;
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_source;
    QString m_target;
};

TEST_F(DatabaseFilesTest, ForecastFilesAreNamedByTheirYear)
{
    // The argument is an offset from 2003, not a year: 3 gives 2006, followed by the last two
    // digits of the year after it, "07".
    EXPECT_EQ(tv::forecastYearText(0), QStringLiteral("2003 - 04"));
    EXPECT_EQ(tv::forecastYearText(3), QStringLiteral("2006 - 07"));
    EXPECT_EQ(QFileInfo(tv::forecastFilePath(QStringLiteral("/base"), 1)).fileName(),
              QStringLiteral("REZARA_Forecast2004 - 05.db"));
}

TEST_F(DatabaseFilesTest, ACopyWithItsSnapshotFreezesTheOriginals)
{
    // The callback receives a connection to the copy, so the snapshot writes there and not into
    // the source.
    EXPECT_TRUE(tv::copyDatabaseFile(m_source, m_target, [](tv::Connection& copy) { tv::takeForecastSnapshot(copy); }));

    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from ParamActual")).toDouble(), 2.5);
    // A count of 1 shows that the snapshot replaces the frozen rows: had it added to them, the old
    // 9.9 row would make it 2.
    EXPECT_EQ(value(m_target, QStringLiteral("select count(*) from ParamActual")).toInt(), 1);
    EXPECT_EQ(value(m_target, QStringLiteral("select PyAmtMeal from PreloadActual")).toDouble(), 11.0);
    // No fixed number is expected here; the copy is held to whatever the source reports.
    EXPECT_EQ(value(m_target, QStringLiteral("select count(*) from qor_leas")).toInt(),
              value(m_source, QStringLiteral("select count(*) from qor_leas")).toInt());
    // The source keeps what it had.
    EXPECT_EQ(value(m_source, QStringLiteral("select COLA from ParamActual")).toDouble(), 9.9);
    EXPECT_EQ(dataFiles(), (QStringList{"REZARA.db", "REZARA_Forecast2003 - 04.db"}));
}

// Three failures run against one target, in an order that matters: the lock is released before the
// next case, and dropping Preload comes last because it spoils the source for good.
TEST_F(DatabaseFilesTest, AFailedCopyLeavesTheTargetAsItWas)
{
    EXPECT_TRUE(tv::copyDatabaseFile(m_source, m_target));
    {
        tv::Connection db(m_target);
        db.open();
        // Marks the target with a figure the source does not have. If a failed copy replaced the
        // target, COLA would read 2.5 again instead of 7.0.
        db.execute(QStringLiteral("UPDATE Param SET COLA = 7.0"));
    }

    // A source another process holds locked.
    tv::Connection holder(m_source);
    holder.open();
    // An exclusive transaction in SQLite's rollback-journal mode keeps other connections from
    // reading as well as writing, so the copy cannot even start on its source.
    holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        EXPECT_TRUE(tv::copyDatabaseFile(m_source, m_target));
        FAIL() << "a locked source was copied";
    } catch (const tv::DatabaseCopyError& e) {
        // The stage tells callers which part of the work failed; a source that cannot be read
        // counts as the Copy stage.
        EXPECT_EQ(e.stage(), tv::DatabaseCopyError::Stage::Copy);
    }
    EXPECT_TRUE(tv::isDatabaseLocked(m_source));
    // The lock has to go before the reads and cases below, which open the same source again.
    holder.execute(QStringLiteral("ROLLBACK"));
    holder.close();
    EXPECT_FALSE(tv::isDatabaseLocked(m_source));
    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from Param")).toDouble(), 7.0);

    // A source that is no database.
    const QString broken = QDir(m_dir.path()).filePath(QStringLiteral("Data/broken.db"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW((void)tv::copyDatabaseFile(broken, m_target), tv::DatabaseCopyError);
    // isDatabaseLocked() also answers true for a file that is no database, so true does not prove
    // that another connection holds it.
    EXPECT_TRUE(tv::isDatabaseLocked(broken));

    // A snapshot that cannot be taken.
    {
        tv::Connection db(m_source);
        db.open();
        db.execute(QStringLiteral("DROP TABLE Preload"));
    }
    // Here the file copy itself can succeed and the callback fails afterwards, on the missing
    // table. The error reaches the caller as a DbError, and the target must still be the old one.
    EXPECT_THROW((void)tv::copyDatabaseFile(m_source, m_target, [](tv::Connection& copy) { tv::takeForecastSnapshot(copy); }),
                 tv::DbError);

    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from Param")).toDouble(), 7.0);
    // The three names are the files the test made itself; a half-finished copy under another name
    // would show up as a fourth.
    EXPECT_EQ(dataFiles(), (QStringList{"REZARA.db", "REZARA_Forecast2003 - 04.db", "broken.db"}));
}

TEST_F(DatabaseFilesTest, ACopyHoldsWhatIsCommittedWhateverJournalTheFileKeeps)
{
    // A change not yet committed stays out of the copy.
    {
        tv::Connection writer(m_source);
        writer.open();
        // BEGIN IMMEDIATE reserves the right to write but still lets others read, so this copy
        // succeeds where the one under BEGIN EXCLUSIVE fails.
        writer.execute(QStringLiteral("BEGIN IMMEDIATE"));
        writer.execute(QStringLiteral("UPDATE Param SET COLA = 4.5"));
        EXPECT_TRUE(tv::copyDatabaseFile(m_source, m_target));
        writer.execute(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(value(m_target, QStringLiteral("select COLA from Param")).toDouble(), 2.5);

    // A file in write-ahead mode whose last change is still in its log, held open by a writer: the
    // copy holds that change and is a plain file that needs no log beside it.
    const QString copy = QDir(m_dir.path()).filePath(QStringLiteral("Backups/copy.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
    tv::Connection writer(m_source);
    writer.open();
    ASSERT_EQ(writer.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
    // Without this, SQLite could move the log into the main file by itself, and the 3.5 below
    // would no longer be found in the log alone.
    writer.scalar(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    writer.execute(QStringLiteral("UPDATE Param SET COLA = 3.5"));
    // Guards the premise: with an empty log, a backup that ignored the log could pass too.
    ASSERT_GT(QFileInfo(m_source + QStringLiteral("-wal")).size(), 0);
    tv::backupDatabaseInto(m_source, copy);
    EXPECT_TRUE(tv::wholeCheckFault(copy).isEmpty());
    EXPECT_EQ(value(copy, QStringLiteral("select COLA from Param")).toDouble(), 3.5);
    // Write-ahead mode is recorded in the database file itself, so a plain byte copy would answer
    // "wal" here.
    EXPECT_EQ(value(copy, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(QDir(QFileInfo(copy).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("copy.db")});
    // The writer goes on as before.
    writer.execute(QStringLiteral("UPDATE Param SET COLA = 5.5"));
    // Shows that the backup left no lock on the source and did not disturb the connection that was
    // open throughout.
    EXPECT_EQ(value(m_source, QStringLiteral("select COLA from Param")).toDouble(), 5.5);
}

TEST_F(DatabaseFilesTest, ASnapshotMakesTheFrozenTableWhenTheFileHasNone)
{
    tv::Connection db(m_source);
    db.open();
    db.execute(QStringLiteral("DROP TABLE LeaSelpaParamsActual"));
    db.execute(QStringLiteral("INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
                              "SELPA_DISTRICTREGION, SSR) VALUES (2003, 57, 72630, '5701', '570103', 0.5)"));
    // Runs on the source directly, without a copy. The frozen table was dropped above, so the 0.5
    // read back can come only from a table the snapshot made and filled.
    tv::takeForecastSnapshot(db);
    EXPECT_EQ(db.scalar(QStringLiteral("select SSR from LeaSelpaParamsActual")).toDouble(), 0.5);
}

} // namespace

namespace {

// The ASSERT macros return from the function they stand in, so a failure here ends this helper
// while the calling test runs on with the failure recorded.
void cutShort(const QString& path, qint64 bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - bytes));
}

// Changes bytes in place. As long as the range lies inside the file, its length stays the same and
// the damage is in the content alone.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST_F(DatabaseFilesTest, TheCheckOnEveryOpenRefusesACutOrForeignFile)
{
    // Asked from the file so that the cut by three pages ends exactly on a page boundary. With
    // 4096-byte pages that removes 12288 bytes, and the remaining length still looks regular.
    const qint64 page = value(m_source, QStringLiteral("PRAGMA page_size")).toLongLong();
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        tv::DatabaseFault fault;
        const char* says;
    };
    // The two cuts leave the start of the file intact and count as Damaged; the other two spoil
    // the header and count as NotADatabase. The page size is stored high byte first at offset 16,
    // so the bytes 0 and 3 mean 3, which is no power of two. The explicit length 2 is needed
    // because the first byte would otherwise end the string.
    const Case cases[] = {
        {"cut inside a page", [](const QString& p) { cutShort(p, 100); }, tv::DatabaseFault::Damaged,
         "is damaged and cannot be used"},
        {"cut by whole pages", [page](const QString& p) { cutShort(p, 3 * page); }, tv::DatabaseFault::Damaged,
         "is damaged and cannot be used"},
        {"page size no database has", [](const QString& p) { overwrite(p, 16, QByteArray("\x00\x03", 2)); },
         tv::DatabaseFault::NotADatabase, "is not a Tallyvane database, or its first page is damaged."},
        {"garbage", [](const QString& p) {
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(8192, 'x'));
         },
         tv::DatabaseFault::NotADatabase, "is not a Tallyvane database, or its first page is damaged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("spoiled.db"));
        // QFile::copy() refuses to overwrite, so the file spoiled in the previous round has to go
        // first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(m_source, path));
        c.spoil(path);
        tv::Connection connection;
        const tv::DatabaseCheck check = tv::openCheckedDatabase(connection, path);
        EXPECT_EQ(check.fault, c.fault) << check.text().toStdString();
        EXPECT_TRUE(check.text().contains(QLatin1String(c.says))) << check.text().toStdString();
        // A refused file must not leave the caller with an open connection.
        EXPECT_FALSE(connection.isOpen());
    }
}

TEST_F(DatabaseFilesTest, OnlyTheFullCheckReadsEveryPageAndItTellsHowFarItHasCome)
{
    const QString damaged = QDir(m_dir.path()).filePath(QStringLiteral("damaged.db"));
    ASSERT_TRUE(QFile::copy(m_source, damaged));
    // The damage has to lie where the cheap check does not look, or the third case below would
    // fail.
    tvtest::damageUnreadPage(damaged);
    struct Case {
        const char* name;
        QString path;
        bool full;
        tv::DatabaseFault fault;
    };
    const Case cases[] = {
        {"whole, cheap", m_source, false, tv::DatabaseFault::None},
        {"whole, full", m_source, true, tv::DatabaseFault::None},
        // The cheap check reads the header and the schema only, so every open stays as quick
        // whatever the size of the file.
        {"damaged, cheap", damaged, false, tv::DatabaseFault::None},
        {"damaged, full", damaged, true, tv::DatabaseFault::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> told;
        tv::DatabaseCheckOptions options;
        options.fullCheck = c.full;
        // Holds a reference to the list, which is declared before the options and so outlives
        // them.
        options.progress = [&told](int percent) { told << percent; };
        tv::Connection connection;
        const tv::DatabaseCheck check = tv::openCheckedDatabase(connection, c.path, options);
        EXPECT_EQ(check.fault, c.fault) << check.text().toStdString();
        // The connection checked is the one handed back for work.
        EXPECT_EQ(connection.isOpen(), check.ok());
        if (check.ok()) {
            // SetUp left one row in Param, so a working connection to the right file counts more
            // than 0.
            EXPECT_GT(connection.scalar(QStringLiteral("SELECT count(*) FROM Param")).toInt(), 0);
        }
        if (!c.full) {
            EXPECT_TRUE(told.isEmpty());
            continue;
        }
        // Progress is expected in full for the damaged file too, not just for the whole one.
        tvtest::expectWholeProgress(told);
        if (!check.ok()) {
            EXPECT_TRUE(check.text().contains("is damaged and cannot be used.\n"
                                              "The database says: "))
                << check.text().toStdString();
        }
    }
}

namespace {

// A folder on another file system than the test's own, where no rename from it reaches; empty
// when the machine has none.
QString folderOnAnotherDrive(QTemporaryDir& made, const QString& than)
{
    struct stat own {}, other {};
    // Validity is tested first because the temporary folder may not have been created. Equal
    // device numbers mean one file system, as when the test's own folder is also in shared memory,
    // and then the result is empty.
    if (!made.isValid() || ::stat(QFile::encodeName(than).constData(), &own) != 0
        || ::stat(QFile::encodeName(made.path()).constData(), &other) != 0 || own.st_dev == other.st_dev)
        return {};
    return made.path();
}

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives an empty array, which fails the comparisons with 8192 or
    // 4096 bytes below.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(DatabaseFilesTest, ADamagedFileKeptAsideGoesLastSoAStopAnywhereLeavesNoJournalBesideItsEmptyName)
{
    // The fault: the file was moved first and its journal after it: a kill between left a hot journal
    // under the database's name, to be played into the next file put there. On another drive the
    // move failed with the system's "Invalid cross-device link".
    QTemporaryDir shm(QStringLiteral("/dev/shm/tv-aside-XXXXXX"));
    const QString data = QFileInfo(m_source).absolutePath();
    // A bind mount of a folder of the same drive, where the superuser may make one: renames across
    // it are refused as across drives.
    const QString bound = QDir(data).filePath(QStringLiteral("Bound"));
    const QString boundFrom = QDir(m_dir.path()).filePath(QStringLiteral("bound-from"));
    QDir().mkpath(bound);
    QDir().mkpath(boundFrom);
    // The user id is tested first, so an ordinary user does not run mount at all; a refused mount
    // merely drops this kind from the test.
    const bool mounted = ::geteuid() == 0 && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), boundFrom, bound}) == 0;
    // Runs on an early return from a failed assertion too, and before the fixture deletes the
    // temporary folder that contains the mount point.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {bound});
    });
    struct Kind {
        const char* name;
        QString folder;  // where the file is kept; empty where the machine cannot give one
        bool copied;     // no rename reaches it
    };
    // Whether files must be copied is stated by hand. A bind mount shares its device number with
    // the folder it came from, so the comparison in folderOnAnotherDrive() would not tell it
    // apart, though renames across it fail.
    const Kind kinds[] = {
        {"the same drive", QDir(data).filePath(QStringLiteral("Backups")), false},
        {"another file system", folderOnAnotherDrive(shm, data), true},
        {"a bind mount", mounted ? bound : QString(), true},
    };
    const char* const companions[] = {"-journal", "-wal", "-shm"};
    for (const Kind& kind : kinds) {
        if (kind.folder.isEmpty()) {
            std::fprintf(stderr, "note: no folder on %s here; not tried\n", kind.name);
            continue;
        }
        const QString keptFolder = kind.folder;
        QDir().mkpath(keptFolder);
        // Stops one step later each round until a run completes. On the same drive there are 3
        // moves, so rounds 0 to 2 stop and round 3 runs whole. Where files are copied, 3 removals
        // follow, and round 6 is the whole one.
        for (int stopAt = 0;; ++stopAt) {
            SCOPED_TRACE(std::string(kind.name) + ", stopped before step " + std::to_string(stopAt));
            const QString file = QDir(data).filePath(QStringLiteral("damaged.db"));
            const QString keptAs = QDir(keptFolder).filePath(QStringLiteral("damaged %1.db").arg(stopAt));
            // A stopped round can leave the originals in place, so they are cleared first. The
            // kept name carries the round's number and does not collide with what earlier rounds
            // left.
            QFile::remove(file);
            for (const char* companion : companions)
                QFile::remove(file + QLatin1String(companion));
            const auto write = [](const QString& path, const QByteArray& bytes) {
                QFile out(path);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(bytes);
            };
            // The three files differ in their fill letter, so contents that ended up under the
            // wrong name are noticed at the end.
            write(file, QByteArray(8192, 'f'));
            write(file + QStringLiteral("-journal"), QByteArray(4096, 'j'));
            write(file + QStringLiteral("-wal"), QByteArray(4096, 'w'));
            int step = 0;
            QStringList order;
            // The hook is asked before each step and stops the work by returning true. An empty
            // destination marks a removal. With stopAt 2 the first two calls return false and the
            // third returns true, so two steps are done.
            tv::setAsideStopHook([&](const QString& from, const QString& to) {
                order << QFileInfo(from).fileName() + (to.isEmpty() ? QStringLiteral(" removed") : QString());
                return step++ == stopAt;
            });
            const QString fault = tv::keepDamagedFileAside(file, keptAs);
            // The hook refers to this round's step counter and list, so it must be cleared before
            // they go out of scope.
            tv::setAsideStopHook({});
            // Whatever step it stopped at: no journal or log beside a name that holds no file.
            if (!QFileInfo::exists(file)) {
                for (const char* companion : companions)
                    EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(companion))) << companion;
            }
            // Partial copies must not outlast a stop either, whichever step it came before.
            EXPECT_TRUE(QDir(keptFolder).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
            if (!fault.isEmpty()) {
                // Tells the stop asked for from a real failure, such as a refused rename, which
                // would carry another text.
                EXPECT_TRUE(fault.startsWith(QStringLiteral("Stopped before "))) << fault.toStdString();
                continue;
            }
            // Ran whole: every step was taken, the file the last of the moves.
            EXPECT_EQ(order.indexOf(QStringLiteral("damaged.db")), 2) << order.join(", ").toStdString();
            // Copied, each original removed once every copy is whole, the file last.
            const QStringList removals{QStringLiteral("damaged.db-journal removed"), QStringLiteral("damaged.db-wal removed"),
                                       QStringLiteral("damaged.db removed")};
            EXPECT_EQ(order.mid(3), kind.copied ? removals : QStringList()) << order.join(", ").toStdString();
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_EQ(bytesOf(keptAs), QByteArray(8192, 'f'));
            EXPECT_EQ(bytesOf(keptAs + QStringLiteral("-journal")), QByteArray(4096, 'j'));
            EXPECT_EQ(bytesOf(keptAs + QStringLiteral("-wal")), QByteArray(4096, 'w'));
            for (const char* companion : companions)
                EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(companion))) << companion;
            // The first complete run ends the rounds for this kind, since a later stop would find
            // no step left to stop at.
            break;
        }
    }
}
