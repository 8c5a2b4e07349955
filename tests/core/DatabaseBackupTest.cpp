#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseFiles.h"
#include "core/StartCleanup.h"
#include "core/DatabaseLock.h"
#include "core/SettingsStore.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/FirstOpenModes.h"
#include "support/ReadFault.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>


namespace {

const QDateTime kNow(QDate(2026, 12, 28), QTime(10, 42));

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Every table's rows, in a stable order, as text: what two databases must agree on.
QStringList contentsOf(const QString& file)
{
    tv::Connection c(file);
    c.open();
    QStringList out;
    for (const QString& table : c.tables()) {
        tv::Recordset rows = c.query(QStringLiteral("SELECT * FROM %1").arg(tv::quoteIdentifier(table)));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << rows.value(i).toString();
            out << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    out.sort();
    return out;
}

QString quickCheck(const QString& file)
{
    tv::Connection c(file);
    c.open();
    return c.scalar(QStringLiteral("PRAGMA quick_check")).toString();
}

class DatabaseBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tv::SettingsStore::useFile(QDir(settings.path()).filePath(QStringLiteral("settings.ini")));
        tv::setBackupClock([this] { return clock; });
    }
    void TearDown() override
    {
        tv::setBackupClock({});
        tv::SettingsStore::useFile({});
    }
    QString backups() const { return tv::backupFolderOf(db.path()); }

    QTemporaryDir settings;
    tvtest::TestDatabase db;
    QDateTime clock = kNow;
};

TEST_F(DatabaseBackupTest, ABackupIsACheckedWholeCopyNamedForWhatComesNextAndNothingElseIsTouched)
{
    ASSERT_TRUE(QDir().mkpath(backups()));
    // What a user or another file keeps in the folder stays as it is.
    const QStringList others{"notes.txt", "REZARA_Recon 2026-12-28 10-00 before exit.db", "REZARA copy.db"};
    for (const QString& name : others) {
        QFile f(QDir(backups()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QStringList before = filesIn(backups());

    const tv::BackupResult made = tv::makeBackup(db.path(), "before certified import TallyvaneV3/18\\2:57*x");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    // The file name part can never lead out of the folder or be refused by a file system.
    const QString name = "REZARA 2026-12-28 10-42 before certified import TallyvaneV3_18_2_57_x.db";
    EXPECT_EQ(made.path, QDir(backups()).filePath(name));
    QStringList after = filesIn(backups());
    after.removeOne(name);
    EXPECT_EQ(after, before);
    EXPECT_EQ(quickCheck(made.path), "ok");
    EXPECT_EQ(contentsOf(made.path), contentsOf(db.path()));
    EXPECT_EQ(tv::backupLogLine(made), "Backup made before this change: " + QDir::toNativeSeparators(made.path));

    // A second one of the name in the same minute takes a number of its own; both are listed,
    // newest first.
    const tv::BackupResult again = tv::makeBackup(db.path(), "before certified import TallyvaneV3/18\\2:57*x");
    ASSERT_TRUE(again.made);
    EXPECT_EQ(QFileInfo(again.path).fileName(),
              "REZARA 2026-12-28 10-42 before certified import TallyvaneV3_18_2_57_x (2).db");
    const QVector<tv::BackupEntry> listed = tv::listBackups(db.path());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].path, again.path);
    EXPECT_EQ(listed[0].ordinal, 2);
    EXPECT_EQ(listed[1].path, made.path);
    EXPECT_EQ(listed[1].cameBefore(), "certified import TallyvaneV3_18_2_57_x");
    EXPECT_EQ(listed[1].made, kNow);
    EXPECT_EQ(listed[1].size, QFileInfo(made.path).size());
    EXPECT_EQ(tv::backupTimeText(listed[1]), "12/28/2026 10:42");
}

TEST_F(DatabaseBackupTest, ABackupInsideAWriteTransactionIsRefusedAsAFault)
{
    tv::Transaction open(db.connection());
    db.connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = 'half written'");
    EXPECT_THROW(tv::makeBackup(db.path(), "before exit"), std::logic_error);
    EXPECT_TRUE(filesIn(backups()).isEmpty());
}

struct KeepingCase {
    const char* name;
    QVector<QDateTime> made;  // newest first
    tv::BackupKeeping keeping;
    QVector<int> removed;  // positions in `made`
};

QDateTime at(int daysBack, int minute)
{
    return QDateTime(kNow.date().addDays(-daysBack), QTime(8, 0).addSecs(minute * 60));
}

TEST(BackupKeepingTest, TheNewestAreKeptAndTheFirstOfEachDayForItsDays)
{
    QVector<QDateTime> todays;  // 22 of today, newest first
    for (int i = 21; i >= 0; --i)
        todays << at(0, i);
    QVector<QDateTime> spread = todays.mid(0, 20);
    spread << at(10, 30) << at(10, 5) << at(29, 0) << at(30, 0) << at(45, 1) << at(45, 0);
    QVector<int> allButTwoNewest;
    for (int i = 2; i <= 18; ++i)
        allButTwoNewest << i;
    const KeepingCase cases[] = {
        {"twenty are all kept", todays.mid(0, 20), {}, {}},
        // The oldest is the day's first and stays: the one after it, past the newest 20, goes.
        {"past the newest 20 the oldest that is no day's first goes", todays, {}, {20}},
        // Past today's newest 20: day 10's later one goes and its first stays, as does day 29's
        // first; day 30's and both of day 45 are older than 30 days.
        {"day firsts are kept for 30 days", spread, {}, {20, 23, 24, 25}},
        {"other numbers from the settings", spread, {2, 11}, allButTwoNewest + QVector<int>{20, 22, 23, 24, 25}},
    };
    for (const KeepingCase& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<tv::BackupEntry> entries;
        for (const QDateTime& made : c.made) {
            tv::BackupEntry e;
            e.made = made;
            e.path = made.toString(Qt::ISODate);
            entries << e;
        }
        QStringList removed;
        for (const tv::BackupEntry& e : tv::backupsToRemove(entries, c.keeping, kNow.date()))
            removed << e.path;
        QStringList expected;
        for (int i : c.removed)
            expected << entries[i].path;
        EXPECT_EQ(removed, expected);
    }
}

TEST_F(DatabaseBackupTest, KeepingRemovesOnlyOwnBackupsAfterANewOneIsCheckedByTheNumbersOfTheSettings)
{
    tv::SettingsStore::save("BackupsKept", "3");
    tv::SettingsStore::save("BackupDays", "2");
    ASSERT_TRUE(QDir().mkpath(backups()));
    QFile other(QDir(backups()).filePath("REZARA_Recon 2026-01-01 10-00 before exit.db"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Day -5 (older than two days), yesterday twice, today three times.
    const QVector<QDateTime> times{at(5, 0), at(1, 0), at(1, 1), at(0, 0), at(0, 1), at(0, 2)};
    QStringList names;
    for (const QDateTime& t : times) {
        clock = t;
        const tv::BackupResult r = tv::makeBackup(db.path(), "before exit");
        ASSERT_TRUE(r.made) << r.reason.toStdString();
        names << QFileInfo(r.path).fileName();
    }
    // Today's three, and yesterday's first; day -5's first and yesterday's second are gone.
    EXPECT_EQ(filesIn(backups()), (QStringList{names[1], names[3], names[4], names[5], other.fileName().section('/', -1)}));
}

TEST_F(DatabaseBackupTest, PartFilesOfKilledCopiesGoWithTheNextBackupAndNothingElseOfTheFolder)
{
    // A part file left by a killed backup stayed for good, and refused every backup of its name
    // in its minute as "in the way".
    const QString base = QFileInfo(db.path()).completeBaseName();
    const QString data = QFileInfo(db.path()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(backups()));
    const QStringList left{QDir(backups()).filePath(base + " 2026-12-28 10-42 before exit.db.part"),
                           QDir(backups()).filePath(base + " 2026-12-27 09-00 before certified import x (2).db.part"),
                           db.path() + ".a1B2c3.part"};
    const QStringList others{QDir(backups()).filePath(base + "_Recon 2026-12-28 10-00 before exit.db.part"),
                             QDir(backups()).filePath("notes.part"), db.path() + ".part",
                             QDir(data).filePath("other.db.a1B2c3.part")};
    for (const QString& path : left + others) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
    }
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    EXPECT_EQ(QFileInfo(made.path).fileName(), base + " 2026-12-28 10-42 before exit.db");
    for (const QString& path : left)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(DatabaseBackupTest, ABackupsFolderThatCannotHoldOneSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        QString says;
    };
    const QString missing = QDir(QFileInfo(db.path()).absolutePath()).filePath("gone");
    const Case cases[] = {
        {"a file", [&] { QFile f(backups()); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); },
         QDir::toNativeSeparators(backups()) + " is a file, not a folder, so no backup can be kept there."},
        {"a dangling link", [&] { ASSERT_TRUE(QFile::link(missing, backups())); },
         QDir::toNativeSeparators(backups()) + " is a link to " + QDir::toNativeSeparators(missing)
             + ", which does not exist, so no backup can be kept there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backups());
        c.make();
        const tv::BackupResult refused = tv::makeBackup(db.path(), "before exit");
        EXPECT_FALSE(refused.made);
        EXPECT_EQ(refused.reason, c.says);
    }
    QFile::remove(backups());
}

TEST_F(DatabaseBackupTest, ANameEndsInDotDbOnceWhateverFileCameNext)
{
    // Make permanent's backup was "... before Make permanent REZARA_Recon.db.db".
    const tv::BackupResult made = tv::makeBackup(db.path(), "before Make permanent REZARA_Recon.db");
    ASSERT_TRUE(made.made);
    EXPECT_EQ(QFileInfo(made.path).fileName(),
              QFileInfo(db.path()).completeBaseName() + " 2026-12-28 10-42 before Make permanent REZARA_Recon.db");
    ASSERT_EQ(tv::listBackups(db.path()).size(), 1);
    EXPECT_EQ(tv::listBackups(db.path())[0].cameBefore(), "Make permanent REZARA_Recon");
}

TEST_F(DatabaseBackupTest, DamagedFilesKeptAsideAreNeverListedAndKeepingRemovesThem)
{
    tv::SettingsStore::save("BackupsKept", "2");
    tv::SettingsStore::save("BackupDays", "0");
    ASSERT_TRUE(QDir().mkpath(backups()));
    const QString base = QFileInfo(db.path()).completeBaseName();
    QStringList damaged;
    for (const char* minute : {"10-00", "10-10", "10-20", "10-30"}) {
        damaged << QDir(backups()).filePath(base + " damaged 2026-12-28 " + minute + ".db");
        ASSERT_TRUE(QFile::copy(db.path(), damaged.last()));
        // Kept aside with its journal, which may hold what it lacks.
        QFile journal(damaged.last() + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("journal");
    }
    EXPECT_EQ(tv::listDamagedFiles(db.path()).size(), 4);
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made);
    ASSERT_EQ(tv::listBackups(db.path()).size(), 1);
    EXPECT_EQ(tv::listBackups(db.path())[0].path, made.path);
    // The fault: keeping removed only the .db: the journals of the files let go stayed for good.
    QStringList kept{QFileInfo(made.path).fileName()};
    for (const QString& file : {damaged[2], damaged[3]})
        kept << QFileInfo(file).fileName() << QFileInfo(file).fileName() + "-journal";
    kept.sort();
    EXPECT_EQ(filesIn(backups()), kept);
}

// A journal left under a damaged file's name would be the hot journal of the next file kept aside
// under it in the same minute, and played back into it.
TEST_F(DatabaseBackupTest, ADamagedFileIsKeptAsideUnderANameFreeOfEveryFileOfSqlitesAndWithItsJournal)
{
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made);
    db.connection().close();
    tvtest::damageUnreadPage(db.path());
    const QString base = QDir(backups()).filePath(QFileInfo(db.path()).completeBaseName() + " damaged 2026-12-28 10-43");
    for (const QString& left : {base + ".db-journal", base + " (2).db-wal"}) {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
    }
    {
        QFile journal(db.path() + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    }
    clock = kNow.addSecs(60);
    tvtest::PromptScope prompts;
    const tv::RestoreResult restored = tv::restoreBackup(made.path, db.path(), {}, tv::CurrentFile::Damaged);
    ASSERT_TRUE(restored.restored) << restored.refusal.toStdString();
    // What was left under the two names stays there, named as kept by whoever left it, and keeps
    // them taken: neither is joined to this file. The fault: the journal was removed, the database
    // having its own.
    EXPECT_EQ(restored.keptAside, base + " (3).db");
    for (const QString& left : {base + ".db-journal", base + " (2).db-wal"}) {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << left.toStdString();
        EXPECT_EQ(f.readAll(), "left");
    }
    EXPECT_TRUE(QFileInfo::exists(restored.keptAside + "-journal")) << "its journal goes with it";
    QFile kept(restored.keptAside + "-journal");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray()) << "its own journal, not the one left there";
    EXPECT_FALSE(QFileInfo::exists(db.path() + "-journal"));
    EXPECT_EQ(quickCheck(db.path()), "ok");
}

TEST_F(DatabaseBackupTest, AKeepingAsideKilledBeforeTheFileWentIsFinishedOrUndoneSoEachKeptSetIsWholeOrAbsent)
{
    // What a kill during the keeping aside leaves (a kept journal without its file, half the file's
    // copy) is finished or removed by the next keeping aside, never left for good.
    db.connection().close();
    const QString kept = QDir(backups()).filePath(QFileInfo(db.path()).completeBaseName() + " damaged 2026-12-28 10-42.db");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QByteArray file = read(db.path());
    struct Case {
        const char* name;
        bool killedBeforeTheFile;   // a keeping aside stopped after the journal's rename, before the file's
        bool journalBesideTheFile;  // the original still beside the database
        bool partOfTheFile;         // half the file's copy, where the kill fell
    };
    const Case cases[] = {
        {"killed between the journal's rename and the file's: finished", true, false, false},
        {"killed while the file was copied to another drive: copied again", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backups()));
        if (c.killedBeforeTheFile) {
            // The folder as such a kill leaves it, made by the keeping aside itself.
            write(db.path() + "-journal", "the journal");
            tv::setAsideStopHook([&](const QString& from, const QString&) {
                return QFileInfo(from).fileName() == QFileInfo(db.path()).fileName();
            });
            const tv::KeptDamaged stopped = tv::keepDamagedAside(db.path());
            tv::setAsideStopHook({});
            ASSERT_TRUE(stopped.path.isEmpty());
            ASSERT_EQ(filesIn(backups()), QStringList{QFileInfo(kept).fileName() + "-journal"});
        } else {
            write(kept + "-journal", "the journal");
        }
        if (c.journalBesideTheFile)
            write(db.path() + "-journal", "the journal");
        if (c.partOfTheFile)
            write(kept + ".part", file.left(file.size() / 2));
        const tv::KeptDamaged aside = tv::keepDamagedAside(db.path());
        ASSERT_EQ(aside.fault, QString());
        EXPECT_EQ(aside.path, kept);
        EXPECT_EQ(aside.companions, QStringList{kept + "-journal"});
        EXPECT_EQ(read(kept), file);
        EXPECT_EQ(read(kept + "-journal"), "the journal");
        EXPECT_EQ(filesIn(backups()), (QStringList{QFileInfo(kept).fileName(), QFileInfo(kept).fileName() + "-journal"}));
        EXPECT_FALSE(QFileInfo::exists(db.path() + "-journal"));
        ASSERT_TRUE(QFile::rename(kept, db.path()));
    }

    // A log kept without its file stays whatever the database is now: a message may have named it
    // kept. The fault: the start's clean-up removed it once the database was sound.
    ASSERT_TRUE(QFile::remove(kept + "-journal"));
    write(kept + "-wal", "a log");
    {
        std::optional<tv::DatabaseHolder> holder;
        const auto claim = tv::DatabaseLock::acquire(db.path(), &holder);
        ASSERT_TRUE(claim);
        EXPECT_EQ(tv::removeLeftPartFiles(db.path()), 0);
        claim->markChecked();
    }
    EXPECT_EQ(filesIn(backups()), QStringList{QFileInfo(kept).fileName() + "-wal"});
}

TEST_F(DatabaseBackupTest, TheKeepingRuleCountsAndRemovesKeptSetsWholeThoseKeptWithoutTheirFileToo)
{
    // The fault: files kept without their damaged file were never counted by the keeping rule; a
    // start removed them instead, once the database was sound, though a message had named them kept.
    db.connection().close();
    tv::SettingsStore::save("BackupsKept", "1");
    tv::SettingsStore::save("BackupDays", "0");
    ASSERT_TRUE(QDir().mkpath(backups()));
    const QString base = QDir(backups()).filePath(QFileInfo(db.path()).completeBaseName() + " damaged 2026-12-28 ");
    const QString whole = base + "09-00.db", alone = base + "10-00.db", newest = base + "10-10.db";
    for (const QString& kept : {whole, whole + "-journal", alone + "-journal", alone + "-wal", newest + "-wal"}) {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    QStringList damaged = filesIn(backups()).filter(" damaged ");
    EXPECT_EQ(damaged, QStringList{QFileInfo(newest).fileName() + "-wal"}) << "the newest set kept, the others gone whole";
    EXPECT_EQ(tv::listKeptSets(db.path()).size(), 1);
}

// Every kind a set is kept under is one the keeping rule counts and the start's clean-up knows:
// the files of a file that could not be checked are kept as "unchecked", neither damaged nor sound.
TEST_F(DatabaseBackupTest, KeptSetsOfEveryKindAreCountedByTheKeepingRuleAndTheirLeftPartsCleared)
{
    db.connection().close();
    tv::SettingsStore::save("BackupsKept", "1");
    tv::SettingsStore::save("BackupDays", "0");
    for (const QString& kind : {QStringLiteral("damaged"), QStringLiteral("unfinished change"), QStringLiteral("unchecked")}) {
        SCOPED_TRACE(kind.toStdString());
        QDir(backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backups()));
        const QString base =
            QDir(backups()).filePath(QFileInfo(db.path()).completeBaseName() + " " + kind + " 2026-12-28 ");
        const QString older = base + "09-00.db", newest = base + "10-10.db", part = base + "10-20.db-journal.part";
        for (const QString& file : {older + "-journal", newest + "-wal", part}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        {
            std::optional<tv::DatabaseHolder> holder;
            const auto claim = tv::DatabaseLock::acquire(db.path(), &holder);
            ASSERT_TRUE(claim);
            EXPECT_EQ(tv::removeLeftPartFiles(db.path()), 1);
            claim->markChecked();
        }
        EXPECT_FALSE(QFileInfo::exists(part));
        const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
        ASSERT_TRUE(made.made) << made.reason.toStdString();
        EXPECT_EQ(filesIn(backups()).filter(" " + kind + " "), QStringList{QFileInfo(newest).fileName() + "-wal"});
        const QVector<tv::BackupEntry> sets = tv::listKeptSets(db.path());
        ASSERT_EQ(sets.size(), 1);
        EXPECT_EQ(sets[0].path, newest);
    }
}

TEST_F(DatabaseBackupTest, AKeptSetGoesCompanionsFirstSoOneLeftWithoutItsFileIsOnlyAKeepingAsideToFinish)
{
    // The fault: keeping removed a kept file before its journal; a stop between left the journal
    // alone, taken at the next damaged start for a keeping aside to finish, and the new damaged
    // file was kept under that name, beside the other file's journal.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a journal that cannot be removed here";
    db.connection().close();
    tv::SettingsStore::save("BackupsKept", "1");
    tv::SettingsStore::save("BackupDays", "0");
    ASSERT_TRUE(QDir().mkpath(backups()));
    const QString base = QDir(backups()).filePath(QFileInfo(db.path()).completeBaseName() + " damaged 2026-12-28 ");
    const QString old = base + "10-00.db", newer = base + "10-10.db";
    for (const QString& kept : {old, newer}) {
        ASSERT_TRUE(QFile::copy(db.path(), kept));
        QFile journal(kept + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("the journal of " + kept.toUtf8());
    }
    // A removal that stops at the journal, as a stop between the two would.
    ASSERT_EQ(QProcess::execute("chattr", {"+i", old + "-journal"}), 0);
    const auto mutableAgain = qScopeGuard([&] { QProcess::execute("chattr", {"-i", old + "-journal"}); });
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    EXPECT_TRUE(QFileInfo::exists(old)) << "a kept file stays while its journal does";
    EXPECT_TRUE(QFileInfo::exists(old + "-journal"));

    // The next damaged file takes a name of its own, beside no other file's journal.
    QFile(db.path() + "-journal").remove();
    const tv::KeptDamaged aside = tv::keepDamagedAside(db.path());
    ASSERT_EQ(aside.fault, QString());
    EXPECT_EQ(aside.path.toStdString(), (base + "10-42.db").toStdString());
    EXPECT_TRUE(aside.companions.isEmpty());
    for (const QString& kept : {old, newer}) {
        QFile journal(kept + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        EXPECT_EQ(journal.readAll(), "the journal of " + kept.toUtf8()) << "never mixed with another set";
    }
}

TEST_F(DatabaseBackupTest, ARestoreIsWithheldForWantOfRoomOnlyWhereTheDriveCanTellItsFreeSpace)
{
    // The fault: a share that reads 0 free because it cannot tell never had a good backup offered,
    // though the restore would go through.
    db.connection().close();
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    const QString folder = QDir(QFileInfo(db.path()).absolutePath()).filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    tvtest::SmallDisk disk(folder, 1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk of its own can be made here";
    // Filled to its last byte.
    QFile filler(QDir(folder).filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (qint64 block = 64 * 1024; block >= 1; block /= 2)
        while (filler.write(QByteArray(block, 'x')) == block) {
        }
    filler.close();
    ASSERT_EQ(QStorageInfo(folder).bytesAvailable(), 0);
    const QString database = QDir(folder).filePath("REZARA.db");
    const auto probe = qScopeGuard([] { tv::DatabaseLock::setFileSystemKindProbe({}); });
    struct Case {
        const char* name;
        qint64 kind;
        bool withheld;
    };
    const Case cases[] = {
        {"a local drive that is full", 0x01021994 /* tmpfs */, true},
        {"an NFS share that reads 0", 0x6969, false},
        {"a FUSE share that reads 0", 0x65735546, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tv::DatabaseLock::setFileSystemKindProbe([&](const QString&) { return std::optional<qint64>(c.kind); });
        const QString obstacle = tv::restoreObstacle(made.path, database);
        EXPECT_EQ(!obstacle.isEmpty(), c.withheld) << obstacle.toStdString();
        if (c.withheld) {
            EXPECT_TRUE(obstacle.contains(" is full: the copy needs ")) << obstacle.toStdString();
        }
    }
}

TEST_F(DatabaseBackupTest, TheFoldersAreReadByNameAsTheirWholeListingsMatchedAgainstThePatternsRead)
{
    // Names of every kind the folders hold, drawn: what is listed and what the start's clean-up
    // removes is what matching the patterns against every file of the folders gave.
    db.connection().close();
    const QString base = QFileInfo(db.path()).completeBaseName();
    const QString name = QFileInfo(db.path()).fileName();
    const QString data = QFileInfo(db.path()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(backups()));
    const QStringList heads{base + " ", base + "_Recon ", base, base + "OLD ", "notes ", base + "  ", " " + base + " "};
    const QStringList whens{"2026-12-28 10-42", "2026-12-28 10-4", "2026-13-40 10-42", "2026-12-27 23-59"};
    const QStringList middles{" before exit", " before certified import x.db", " before", "", " before exit (2)",
                              " before exit (x)"};
    const QStringList tails{".db", ".db.part", ".db-journal.part", ".db-wal.part", ".db.log.part", ".DB", ".db "};
    const QStringList copies{".Ab12Cd.part", ".Ab12C.part", ".Ab12Cd.part.lock", ".Ab12Cd.part.lock.x1",
                             ".Ab12Cd.part.replaced-wal", ".Ab12Cd.part.replaced-log", ".part", ".Ab12Cd.partx"};
    QRandomGenerator random(1446);
    const auto pick = [&](const QStringList& from) { return from[random.bounded(int(from.size()))]; };
    QSet<QString> backupsNames, dataNames;
    for (int i = 0; i < 300; ++i) {
        const bool damaged = random.bounded(3) == 0;
        backupsNames << pick(heads) + (damaged ? "damaged " + pick(whens) : pick(whens) + pick(middles)) + pick(tails);
        dataNames << (random.bounded(2) ? name : pick(heads).trimmed() + ".db") + pick(copies);
        if (damaged)
            dataNames << pick(heads) + "damaged " + pick(whens) + pick(tails);
    }
    QStringList made;
    for (const QString& file : backupsNames)
        made << QDir(backups()).filePath(file);
    for (const QString& file : dataNames)
        made << QDir(data).filePath(file);
    for (const QString& path : made) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    // The patterns, matched against every file of each folder.
    const QRegularExpression backup("^" + QRegularExpression::escape(base)
                                    + " (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}) (before .+?)(?: \\((\\d+)\\))?\\.db$");
    const QRegularExpression damaged("^" + QRegularExpression::escape(base)
                                     + " (damaged) (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2})(?: \\((\\d+)\\))?\\.db$");
    const QRegularExpression copy("^" + QRegularExpression::escape(name)
                                  + "\\.[A-Za-z0-9]{6}\\.part(\\.replaced-(journal|wal|shm)|\\.lock(\\..+)?)?$");
    const auto dated = [](const QRegularExpressionMatch& match, int at) {
        return match.hasMatch() && QDateTime::fromString(match.captured(at), "yyyy-MM-dd HH-mm").isValid();
    };
    QStringList listed, listedDamaged, removed;
    for (const QString& file : QDir(backups()).entryList(QDir::Files | QDir::Hidden)) {
        const QString path = QDir(backups()).filePath(file);
        if (dated(backup.match(file), 1))
            listed << path;
        if (dated(damaged.match(file), 2))
            listedDamaged << path;
        if (file.endsWith(".part")) {
            QString kept = file.chopped(5);
            const bool ofBackup = backup.match(kept).hasMatch();
            for (const char* ending : {"-journal", "-wal", "-shm"})
                if (kept.endsWith(ending))
                    kept.chop(int(strlen(ending)));
            if (ofBackup || damaged.match(kept).hasMatch())
                removed << path;
        }
    }
    for (const QString& file : QDir(data).entryList(QDir::Files | QDir::Hidden)) {
        if (dated(damaged.match(file), 2))
            listedDamaged << QDir(data).filePath(file);
        if (copy.match(file).hasMatch())
            removed << QDir(data).filePath(file);
    }
    const auto paths = [](const QVector<tv::BackupEntry>& entries) {
        QStringList out;
        for (const tv::BackupEntry& entry : entries)
            out << entry.path;
        out.sort();
        return out;
    };
    listed.sort();
    listedDamaged.sort();
    removed.sort();
    ASSERT_FALSE(listed.isEmpty());
    ASSERT_FALSE(listedDamaged.isEmpty());
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_EQ(paths(tv::listBackups(db.path())), listed);
    EXPECT_EQ(paths(tv::listDamagedFiles(db.path())), listedDamaged);
    std::optional<tv::DatabaseHolder> holder;
    const auto claim = tv::DatabaseLock::acquire(db.path(), &holder);
    ASSERT_TRUE(claim);
    claim->markChecked();
    EXPECT_EQ(tv::removeLeftPartFiles(db.path()), removed.size());
    for (const QString& path : made)
        EXPECT_EQ(QFileInfo::exists(path), !removed.contains(path)) << path.toStdString();
}

// Backups were written 0644 beside a database kept 0640: every account could read a copy of a file
// the office had closed to it.
struct Access {
    int mode;
    gid_t group;
    bool operator==(const Access&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Access& access)
{
    return out << std::oct << access.mode << std::dec << " group " << access.group;
}

Access accessOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {int(st.st_mode & 07777), st.st_gid};
}

TEST_F(DatabaseBackupTest, ABackupIsNoMoreReadableThanTheDatabaseFromItsFirstByte)
{
    // The part file was made 0666 less the umask and narrowed only after its open, and the Backups
    // folder 0755 whatever the database's own: an account that opened them between kept reading.
    const mode_t mask = ::umask(0);
    const auto maskBack = qScopeGuard([mask] { ::umask(mask); });
    const QString databaseFolder = QFileInfo(db.path()).absolutePath();
    const QByteArray folder = QFile::encodeName(databaseFolder);
    if (const std::optional<gid_t> group = tvtest::giveOtherGroup(databaseFolder)) {
        ASSERT_EQ(::chown(QFile::encodeName(db.path()).constData(), uid_t(-1), *group), 0);
    }
    ASSERT_EQ(::chmod(folder.constData(), 0750), 0);
    ASSERT_TRUE(QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_FALSE(QFileInfo::exists(backups()));
    const tv::BackupResult first = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(first.made) << first.reason.toStdString();
    EXPECT_EQ(accessOf(backups()), accessOf(databaseFolder)) << "the Backups folder made for it";

    tvtest::FirstOpenModes opened(backups());
    if (!opened.available())
        std::cout << "note: no watch of first opens here; only the finished backups are checked\n";
    for (const int mode : {0640, 0600, 0660, 0644}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(db.path()).constData(), mode_t(mode)), 0);
        clock = clock.addSecs(60);
        const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
        ASSERT_TRUE(made.made) << made.reason.toStdString();
        EXPECT_EQ(accessOf(made.path), accessOf(db.path()));
        if (opened.available()) {
            EXPECT_EQ(QString::number(opened.modeOf(QFileInfo(made.path).fileName() + ".part"), 8), "600")
                << "when it was made";
        }
    }
}

TEST_F(DatabaseBackupTest, ARestoreOverAFileWhoseCopyFailsItsCheckKeepsItAsideAndAsksNothing)
{
    // The user who chose a backup was asked whether to go on without a backup of a file that could
    // never be copied whole, No the default.
    const QStringList original = contentsOf(db.path());
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made);
    db.connection().close();
    tvtest::damageUnreadPage(db.path());
    const QByteArray damaged = [&] {
        QFile f(db.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    clock = kNow.addSecs(60);
    tvtest::PromptScope prompts;
    const tv::RestoreResult restored = tv::restoreBackup(made.path, db.path());
    EXPECT_TRUE(restored.restored) << restored.refusal.toStdString();
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_EQ(contentsOf(db.path()), original);
    EXPECT_EQ(QFileInfo(restored.keptAside).fileName(), QFileInfo(db.path()).completeBaseName() + " damaged 2026-12-28 10-43.db");
    QFile aside(restored.keptAside);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    EXPECT_EQ(tv::listBackups(db.path()).size(), 1) << "no backup of the damaged file is listed";
}

TEST_F(DatabaseBackupTest, AFullDiskIsNamedAndTheUserChoosesWhetherToGoOnWithoutABackup)
{
    ASSERT_GT(QFileInfo(db.path()).size(), 64 * 1024);
    tvtest::SmallDisk disk(backups(), 64 * 1024);
    const qint64 free = QStorageInfo(backups()).bytesAvailable();
    tvtest::PromptScope prompts;
    for (const tv::PromptButton answer : {tv::PromptButton::No, tv::PromptButton::Yes}) {
        prompts->asked.clear();
        tv::PromptRequest request;
        prompts->queue([&](const tv::PromptRequest& r) {
            request = r;
            return answer;
        });
        QString line;
        EXPECT_EQ(tv::backupBeforeChange("before ASCII import data.txt", &line, db.path()), answer == tv::PromptButton::Yes);
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString text = prompts->asked[0].text;
        EXPECT_TRUE(text.startsWith("No backup of the database file\n" + QDir::toNativeSeparators(db.path()) +
                                    "\ncould be made before ASCII import data.txt:\n"))
            << text.toStdString();
        // The fault: it said "Unknown error".
        EXPECT_TRUE(text.contains("the disk holding " + QDir::toNativeSeparators(backups()) + " is full: the copy needs "))
            << text.toStdString();
        // Read before the part file took it. The fault: "0 KB are free" where the disk had room before and after.
        if (disk.mounted()) {
            EXPECT_TRUE(text.contains(QStringLiteral(", and %1 KB are free").arg((free + 1023) / 1024)))
                << text.toStdString();
        }
        EXPECT_TRUE(text.endsWith("\nGo on without a backup?"));
        EXPECT_EQ(request.buttons, (QList<tv::PromptButton>{tv::PromptButton::Yes, tv::PromptButton::No}));
        EXPECT_EQ(request.defaultButton, tv::PromptButton::No);
        EXPECT_TRUE(line.startsWith("No backup was made before this change: ")) << line.toStdString();
        // The part written before the disk filled is gone again.
        EXPECT_TRUE(filesIn(backups()).isEmpty()) << filesIn(backups()).join(", ").toStdString();
    }
}

TEST_F(DatabaseBackupTest, ARestoreBringsBackEveryRowAndKeepsTheReplacedFileAsABackup)
{
    const QStringList original = contentsOf(db.path());
    const tv::BackupResult made = tv::makeBackup(db.path(), "before certified import x");
    ASSERT_TRUE(made.made);
    db.connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = 'changed since'");
    db.connection().execute("DELETE FROM ZAV_VELK_FORMS WHERE FORM_NO = 21");
    const QStringList changed = contentsOf(db.path());
    ASSERT_NE(changed, original);

    clock = kNow.addSecs(600);
    tvtest::PromptScope prompts;
    bool released = false;
    const tv::RestoreResult restored = tv::restoreBackup(made.path, db.path(), [&] {
        gAdoUtils->CloseConn();
        released = true;
    });
    ASSERT_TRUE(restored.restored) << restored.refusal.toStdString();
    EXPECT_TRUE(released);
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_EQ(contentsOf(db.path()), original);
    const QVector<tv::BackupEntry> listed = tv::listBackups(db.path());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].what, "before restore");
    EXPECT_EQ(contentsOf(listed[0].path), changed);
    // The program's connection opens on the restored file.
    gAdoUtils->OpenConn();
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM ZAV_VELK_FORMS WHERE FORM_NO = 21").toInt(), 1);
}

// The fault: the backup made before the restore removed, by the keeping rule, the very backup chosen
// (an older one past the number kept): the restore then failed and that backup was gone.
TEST_F(DatabaseBackupTest, TheBackupChosenIsRestoredEvenWhereKeepingWouldLetItGo)
{
    tv::SettingsStore::save("BackupsKept", "2");
    tv::SettingsStore::save("BackupDays", "0");
    const QStringList original = contentsOf(db.path());
    clock = at(0, 0);
    const tv::BackupResult chosen = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(chosen.made);
    db.connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = 'changed since'");
    clock = at(0, 1);
    ASSERT_TRUE(tv::makeBackup(db.path(), "before exit").made);

    clock = at(0, 2);
    tvtest::PromptScope prompts;
    const tv::RestoreResult restored = tv::restoreBackup(chosen.path, db.path(), [] { gAdoUtils->CloseConn(); });
    ASSERT_TRUE(restored.restored) << restored.refusal.toStdString();
    EXPECT_EQ(contentsOf(db.path()), original);
    // Kept this once; the next backup lets it go by the rule.
    EXPECT_TRUE(QFileInfo::exists(chosen.path));
    gAdoUtils->OpenConn();
}

TEST_F(DatabaseBackupTest, ADamagedBackupIsNeitherRestoredNorOfferedAsGood)
{
    const tv::BackupResult good = tv::makeBackup(db.path(), "before exit");
    clock = kNow.addSecs(60);
    const tv::BackupResult spoiled = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(good.made && spoiled.made);
    tvtest::damageUnreadPage(spoiled.path);
    const std::optional<tv::BackupEntry> offered = tv::newestGoodBackup(db.path());
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->path, good.path);

    const QStringList before = contentsOf(db.path());
    // The user's question comes only once the backup has passed its check. The fault: it was
    // asked first, and a Yes met the refusal.
    int asked = 0;
    const auto goOn = [&asked] {
        ++asked;
        return false;
    };
    const tv::RestoreResult refused = tv::restoreBackup(spoiled.path, db.path(), {}, tv::CurrentFile::Backup, goOn);
    EXPECT_FALSE(refused.restored);
    EXPECT_TRUE(refused.backupDamaged);
    EXPECT_TRUE(refused.refusal.startsWith("The backup\n" + QDir::toNativeSeparators(spoiled.path) + "\nis damaged"))
        << refused.refusal.toStdString();
    EXPECT_TRUE(refused.refusal.endsWith("\nNothing was restored, and the working database is unchanged."))
        << refused.refusal.toStdString();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(contentsOf(db.path()), before);

    // A backup that cannot be read is not called damaged. The fault: "is damaged (the database
    // says: Input/output error)".
    {
        const tvtest::ReadFault unreadable(QFileInfo(good.path).fileName());
        const tv::RestoreResult unread = tv::restoreBackup(good.path, db.path(), {}, tv::CurrentFile::Backup, goOn);
        EXPECT_FALSE(unread.restored);
        EXPECT_TRUE(unread.backupDamaged) << "another may be chosen";
        EXPECT_EQ(unread.refusal, "The backup\n" + QDir::toNativeSeparators(good.path)
                                      + "\ncould not be read to check it (Input/output error).\nNothing was restored, "
                                        "and the working database is unchanged.");
        EXPECT_GT(unreadable.refused(), 0);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(contentsOf(db.path()), before);

    // Asked of the good one, once; No restores nothing and refuses nothing.
    const tv::RestoreResult declined = tv::restoreBackup(good.path, db.path(), {}, tv::CurrentFile::Backup, goOn);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(declined.restored);
    EXPECT_TRUE(declined.refusal.isEmpty()) << declined.refusal.toStdString();
    EXPECT_EQ(tv::listBackups(db.path()).size(), 2) << "nothing made before a restore not gone on with";
}

TEST_F(DatabaseBackupTest, AFileReplacedWholeWhereBackupsCanTakeNoCopyIsCheckedItselfAndKeptAsideWhenDamaged)
{
    // The fault: with no copy made, nothing was checked, and a forecasting rebuild overwrote the
    // damaged year file instead of keeping it aside.
    struct Case {
        const char* name;
        bool damaged;
        bool full;  // Backups a full disk, else a file in the folder's place
    };
    const Case cases[] = {
        {"damaged, Backups a file", true, false},
        {"damaged, Backups full", true, true},
        {"sound, Backups a file", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TestDatabase year;
        year.connection().close();
        if (c.damaged)
            tvtest::damageUnreadPage(year.path());
        const QString folder = tv::backupFolderOf(year.path());
        std::optional<tvtest::SmallDisk> disk;
        if (c.full) {
            disk.emplace(folder, 16 * 1024);
            if (!disk->mounted()) {
                std::fprintf(stderr, "note: no small disk of its own can be made here; not tried\n");
                continue;
            }
        } else {
            QFile blocking(folder);
            ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        }
        tvtest::PromptScope prompts;
        prompts->queue(tv::PromptButton::No);
        QString line;
        const bool replaced = tv::backupBeforeReplacing("before forecasting rebuild", &line, year.path(),
                                                        "forecasting database");
        if (c.damaged) {
            EXPECT_TRUE(replaced);
            EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(year.path())) << "kept aside by its name, never copied";
            EXPECT_TRUE(line.startsWith("The damaged file it replaced is kept as\n")) << line.toStdString();
        } else {
            EXPECT_FALSE(replaced);
            ASSERT_EQ(prompts->asked.size(), 1);
            EXPECT_TRUE(prompts->asked[0].text.endsWith("\nGo on without a backup?")) << prompts->asked[0].text.toStdString();
            EXPECT_TRUE(QFileInfo::exists(year.path()));
        }
        disk.reset();
        QFile::remove(folder);
    }
}

TEST_F(DatabaseBackupTest, AFileCutToNothingWhileTheProgramRunsNamesTheNewestGoodBackup)
{
    tv::installBackupHint();
    const tv::BackupResult made = tv::makeBackup(db.path(), "before exit");
    ASSERT_TRUE(made.made);
    db.connection().scalar("SELECT count(*) FROM qor_leas");
    QFile::resize(db.path(), 0);
    QString said;
    try {
        db.connection().query("SELECT * FROM ZAV_VELK_FORMS");
    } catch (const tv::DbError& e) {
        said = e.fullText();
    }
    EXPECT_TRUE(said.contains("is empty (0 bytes)")) << said.toStdString();
    EXPECT_TRUE(said.contains("the newest good backup is " + QDir::toNativeSeparators(made.path) + ", made 12/28/2026 10:42; "
                              "File > Restore Backup... brings it back"))
        << said.toStdString();
    tv::setEmptyDatabaseHint({});
}

} // namespace
