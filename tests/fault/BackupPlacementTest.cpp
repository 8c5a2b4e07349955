// A file put in place by a restore or by Make permanent takes the old one's place whole: no page of
// a killed writer's journal is played back into it, and everyone who could open the old file opens
// the new one. Kills during backups and restores leave nothing that stays.
#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/Forecasting.h"
#include "core/DatabaseStructure.h"
#include "core/StartupChecks.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "Claimant.h"
#include "DamagedFiles.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace faulttest;

class BackupPlacementTest : public BackupClockTest {
protected:
    QTemporaryDir shm{"/dev/shm/tv-backups-XXXXXX"};
};

TEST_F(BackupPlacementTest, AFilePutInPlaceBesideTheHotJournalOfAKilledWriterHoldsOnlyItsOwnRows)
{
    // The fault: the journal stayed beside the file put in place, and SQLite played it back into it: rows
    // of the replaced file came back among the backup's, and the integrity check said "ok".
    enum class Road { Start, MakePermanent };
    struct Case {
        const char* name;
        void (*spoil)(const QString& path);
        Road road;
        bool backupsElsewhere = false;  // Backups a link to another file system
        void (*leave)(const QString& database) = killWriterMidChange;
        const char* companion = "-journal";
    };
    const Case cases[] = {
        {"emptied file, its backup restored at the start", makeEmpty, Road::Start},
        {"damaged first page, its backup restored at the start", damageFirstPage, Road::Start},
        {"a reconciled file made permanent", nullptr, Road::MakePermanent},
        // The fault: Yes to the offer ended in "could not be kept aside ... Invalid cross-device link".
        {"damaged first page, its backup restored from Backups on another drive", damageFirstPage, Road::Start, true},
        {"damaged first page beside a write-ahead log, its backup restored from Backups on another drive",
         damageFirstPage, Road::Start, true, leaveWriteAheadLogOfKilledWriter, "-wal"},
    };
    const QString kept = "as kept";
    const QString reconciled = QDir(dir.path()).filePath("REZARA_RECON.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeSharedConnection();
        QFile::remove(database);
        resetBackups(database, c.backupsElsewhere, shm);
        tv::createDatabase(database);
        addRows(database, kept);
        clock = kMade;
        const tv::BackupResult made = tv::makeBackup(database, "before exit");
        ASSERT_TRUE(made.made) << made.reason.toStdString();
        QFile::remove(reconciled);
        ASSERT_TRUE(QFile::copy(made.path, reconciled));
        {
            tv::Connection later(database);
            later.open();
            later.execute("UPDATE spill_rows SET v = 'changed after the backup' || id");
        }
        c.leave(database);
        if (c.spoil)
            c.spoil(database);
        clock = kMade.addSecs(600);

        if (c.road == Road::Start) {
            prompts->asked.clear();
            prompts->answer = [](const tv::PromptRequest& r) {
                return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
            };
            EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
            EXPECT_EQ(prompts->asked.size(), 1) << "one question, whether to restore";
            closeSharedConnection();
        } else {
            std::optional<tv::DatabaseHolder> holder;
            const auto claim = tv::DatabaseLock::acquire(database, &holder);
            ASSERT_TRUE(claim);
            // The step Make permanent takes once the working file is kept: the chosen file in its place.
            EXPECT_TRUE(tv::copyDatabaseFile(reconciled, database));
        }
        for (const char* companion : {"-journal", "-wal"})
            EXPECT_FALSE(QFileInfo::exists(database + companion)) << companion;
        // A damaged file kept aside keeps its journal, which may hold what it lacks; otherwise the
        // journal is gone, and nothing is left under a holding name.
        EXPECT_EQ(QDir(tv::backupFolderOf(database))
                      .entryList({QStringLiteral("*damaged*.db") + QLatin1String(c.companion)}, QDir::Files)
                      .size(),
                  c.spoil == damageFirstPage ? 1 : 0);
        EXPECT_TRUE(QDir(tv::backupFolderOf(database)).entryList({"*.part"}, QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(QFileInfo(database).absolutePath()).entryList({"*.replaced-*", "*.part"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(rowsOtherThan(database, kept), 0) << "every row is the one put in place";
        EXPECT_EQ(tv::wholeCheckFault(database), QString());
    }
}

TEST_F(BackupPlacementTest, ADamagedFileWithNoBackupTakesItsJournalAsideSoAGoodCopyPutInItsPlaceOpensUnchanged)
{
    // The fault: the journal or log of the damaged file stayed beside its name, and a good copy put there
    // had it played back into it: its newer rows overwritten, or the copy left malformed.
    struct Case {
        const char* name;
        void (*leave)(const QString& database);
        const char* companion;
        bool startedFirst;  // started again before the copy is put in place
        bool backupsElsewhere = false;  // Backups a link to another file system
    };
    // The fault: on another drive the journal stayed beside the file, the rename refused as an "Invalid
    // cross-device link".
    const Case cases[] = {
        {"a hot journal", killWriterMidChange, "-journal", false},
        {"a write-ahead log", leaveWriteAheadLogOfKilledWriter, "-wal", false},
        {"a hot journal, started again before the copy is put in place", killWriterMidChange, "-journal", true},
        {"a hot journal, Backups on another drive", killWriterMidChange, "-journal", false, true},
        {"a write-ahead log, Backups on another drive", leaveWriteAheadLogOfKilledWriter, "-wal", true, true},
    };
    const QString good = QDir(dir.path()).filePath("from another machine.db");
    tv::createDatabase(good);
    addRows(good, "the good copy");
    const QString goodDump = dumpOf(good);
    ASSERT_TRUE(goodDump.contains("the good copy"));
    const QString kept = QDir(tv::backupFolderOf(database)).filePath("REZARA damaged 2026-12-28 10-52.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeSharedConnection();
        resetBackups(database, c.backupsElsewhere, shm);
        QFile::remove(database);
        tv::createDatabase(database);
        addRows(database, "the damaged file's");
        c.leave(database);
        damageFirstPage(database);
        clock = kMade.addSecs(600);

        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString told = prompts->asked[0].text;
        for (const char* companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(database + companion)) << companion;
        EXPECT_TRUE(QFileInfo::exists(kept + c.companion)) << "it goes with the damaged file";
        EXPECT_TRUE(told.contains("\nNo backup of it was found in\n" + QDir::toNativeSeparators(tv::backupFolderOf(database))
                                  + "\nThe damaged file is kept as\n" + QDir::toNativeSeparators(kept)
                                  + "\nwith the files that belong to it:\n" + QDir::toNativeSeparators(kept + c.companion)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith("\nTo go on: put a good copy of the database (from another machine or a copy kept "
                                  "elsewhere) in the folder\n" + QDir::toNativeSeparators(QFileInfo(database).absolutePath())
                                  + "\nas REZARA.db and start the program again.\nCannot continue."))
            << told.toStdString();
        EXPECT_FALSE(told.contains("restore it from a backup")) << told.toStdString();
        // The first names the file found damaged, which the message says is kept aside.
        const QStringList named = pathsNamed(told);
        ASSERT_GE(named.size(), 3);
        EXPECT_EQ(named.first(), QDir::toNativeSeparators(database));
        for (const QString& path : named.mid(1))
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

        closeSharedConnection();
        if (c.startedFirst) {
            prompts->asked.clear();
            EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
            ASSERT_EQ(prompts->asked.size(), 1);
            EXPECT_TRUE(prompts->asked[0].text.startsWith("REZARA Database is not available at\n"
                                                          + QDir::toNativeSeparators(database)
                                                          + "\nThe damaged file last kept aside in its place is\n"
                                                          + QDir::toNativeSeparators(kept) + "\n"))
                << prompts->asked[0].text.toStdString();
            for (const QString& path : pathsNamed(prompts->asked[0].text).mid(1))
                EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            EXPECT_FALSE(QFileInfo::exists(database)) << "no new database is made in its place";
            closeSharedConnection();
        }
        ASSERT_TRUE(QFile::copy(good, database));
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
        closeSharedConnection();
        EXPECT_TRUE(dumpOf(database) == goodDump) << "the copy put in place holds its own rows, as they were";
    }
}

TEST_F(BackupPlacementTest, ARestoreThatCannotKeepTheDamagedFileInBackupsKeepsItBesideAndSaysWhereOnce)
{
    // Where the copy to Backups on another drive fails, Yes to the offer still restores the backup,
    // and one message says where the damaged file is.
    resetBackups(database, true, shm);
    addRows(database, "as kept");
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    killWriterMidChange(database);
    damageFirstPage(database);
    clock = kMade.addSecs(600);
    const QByteArray journal = [&] {
        QFile f(database + "-journal");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Something in the way of the copy to the other drive.
    ASSERT_TRUE(QDir().mkpath(tv::backupFolderOf(database) + "/REZARA damaged 2026-12-28 10-52.db.part"));
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 2) << "the offer, and one message that says where the damaged file is";
    const QString told = prompts->asked[1].text;
    const QString kept = QDir(QFileInfo(database).absolutePath()).filePath("REZARA damaged 2026-12-28 10-52.db");
    EXPECT_EQ(told.count("could not be kept in Backups"), 1) << told.toStdString();
    EXPECT_TRUE(told.endsWith("so it is kept in the database's own folder as\n" + QDir::toNativeSeparators(kept)
                              + "\nwith the files that belong to it:\n" + QDir::toNativeSeparators(kept + "-journal")
                              + "\nThey may stay there. If you move them, move them together, and never back under "
                                "the database's own name." + tv::keepingRuleText()))
        << told.toStdString();
    EXPECT_FALSE(told.contains("cross-device")) << told.toStdString();
    EXPECT_EQ(rowsOtherThan(database, "as kept"), 0);
    // Nothing was lost on the way: the journal went with the damaged file.
    EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
    QFile left(kept + "-journal");
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), journal);
    EXPECT_TRUE(QDir(tv::backupFolderOf(database)).entryList({"*damaged*"}, QDir::Files).isEmpty());
}

// A group other than the test's own, which the test may give: the first of the system's groups
// that is not this process's.
std::optional<gid_t> anotherGroup()
{
    for (const gid_t gid : {gid_t(100), gid_t(34), gid_t(37), gid_t(4)})
        if (gid != ::getegid() && ::getgrgid(gid))
            return gid;
    return std::nullopt;
}

TEST_F(BackupPlacementTest, TheFilePutInPlaceKeepsTheModeAndGroupOfTheOneItReplaces)
{
    // The fault: a restored or permanent file was of mode 0600: the office's other users lost it.
    const std::optional<gid_t> group = anotherGroup();
    const QByteArray folder = QFile::encodeName(QFileInfo(database).absolutePath());
    const QByteArray file = QFile::encodeName(database);
    if (!group || ::chown(folder.constData(), uid_t(-1), *group) != 0 || ::chown(file.constData(), uid_t(-1), *group) != 0)
        GTEST_SKIP() << "no other group can be given here";
    ::chmod(folder.constData(), 02775);
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);
    const mode_t mask = ::umask(077);
    const auto access = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(file.constData(), &st), 0);
        return std::pair<mode_t, gid_t>(st.st_mode & 07777, st.st_gid);
    };
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    const tv::RestoreResult restored = tv::restoreBackup(made.path, database);
    EXPECT_TRUE(restored.restored) << restored.refusal.toStdString();
    EXPECT_EQ(access(), std::make_pair(mode_t(0664), *group)) << "after a restore";

    const QString reconciled = QDir(dir.path()).filePath("REZARA_RECON.db");
    ASSERT_TRUE(QFile::copy(made.path, reconciled));
    EXPECT_TRUE(tv::copyDatabaseFile(reconciled, database));
    EXPECT_EQ(access(), std::make_pair(mode_t(0664), *group)) << "after Make permanent's copy";
    ::umask(mask);
}

// Files of the folder whose names end so.
QStringList endingIn(const QString& folder, const QString& suffix)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name.endsWith(suffix))
            out << name;
    return out;
}

TEST_F(BackupPlacementTest, KillsDuringBackupsAndRestoresLeaveAWholeFileAndNothingThatStays)
{
    // The fault: 100 kills during backups left 67 part files in Backups, and restores temporary copies
    // beside the database, which nothing removed.
    // The copies killed name their backups by the clock, as this one does here.
    clock = QDateTime::currentDateTime();
    addRows(database, "as kept");
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made);
    // Outside the folder keeping empties, so every restore has it.
    const QString source = QDir(dir.path()).filePath("restored.db");
    ASSERT_TRUE(QFile::copy(made.path, source));
    const QString backups = tv::backupFolderOf(database);
    const QString data = QFileInfo(database).absolutePath();
    QRandomGenerator random(1201);
    int leftParts = 0;
    for (const QStringList& mode : {QStringList{"backup"}, QStringList{"restore", source}}) {
        SCOPED_TRACE(mode.first().toStdString());
        for (int kill = 1; kill <= 12; ++kill) {
            QProcess victim;
            victim.start(toolPath("BackupLoop"), QStringList{database} + mode);
            QByteArray out;
            // The kill falls among the loop's copies: its delay starts once one is done.
            while (!out.contains("done ") && victim.state() != QProcess::NotRunning) {
                victim.waitForReadyRead(1000);
                out += victim.readAllStandardOutput();
            }
            ASSERT_TRUE(out.contains("done ")) << victim.readAllStandardError().toStdString();
            QThread::msleep(random.bounded(0, 120));
            victim.kill();
            ASSERT_TRUE(victim.waitForFinished(10000));
            leftParts += int(endingIn(backups, ".part").size() + endingIn(data, ".part").size());
            EXPECT_EQ(tv::wholeCheckFault(database), QString()) << "kill " << kill;
            for (const tv::BackupEntry& listed : tv::listBackups(database))
                EXPECT_EQ(tv::backupCheckFault(listed.path), QString()) << "kill " << kill << ": " << listed.path.toStdString();
        }
    }
    EXPECT_GT(leftParts, 0) << "some kills fell in the middle of a copy";
    const tv::BackupResult next = tv::makeBackup(database, "before exit");
    EXPECT_TRUE(next.made) << next.reason.toStdString();
    EXPECT_EQ(endingIn(backups, ".part"), QStringList());
    EXPECT_EQ(endingIn(data, ".part"), QStringList());
    // What keeping keeps, and nothing more.
    EXPECT_TRUE(tv::backupsToRemove(tv::listBackups(database), tv::BackupKeeping::fromSettings(), clock.date()).isEmpty());
    EXPECT_LE(tv::listBackups(database).size(), tv::BackupKeeping::fromSettings().kept + 2);
}

TEST_F(BackupPlacementTest, TheStartRemovesWhatKilledBackupsAndRestoresLeftAndNothingElse)
{
    const QString backups = tv::backupFolderOf(database);
    ASSERT_TRUE(QDir().mkpath(backups));
    const QString data = QFileInfo(database).absolutePath();
    // Of a backup, a copy into the database, a damaged file and its journal copied to another drive,
    // and Make permanent's copy of the working file. A journal kept without its damaged file stays,
    // sound as the database is: a message may have named it kept (it once went here).
    const QStringList left{QDir(backups).filePath("REZARA 2026-12-28 10-42 before exit.db.part"), database + ".Q7x9Zk.part",
                           QDir(backups).filePath("REZARA damaged 2026-12-28 10-42.db.part"),
                           QDir(backups).filePath("REZARA damaged 2026-12-28 10-42 (2).db-journal.part"),
                           QDir(data).filePath("REZARAOLD.db.a1B2c3.part")};
    const QStringList others{QDir(backups).filePath("REZARA damaged 2026-12-28 10-42.db-journal"),
                             QDir(backups).filePath("REZARA_Recon 2026-12-28 10-42 before exit.db.part"),
                             QDir(backups).filePath("REZARA 2026-12-28 10-42 before exit.db"),
                             QDir(backups).filePath("REZARA damaged 2026-12-28 10-43.db"),
                             QDir(backups).filePath("REZARA damaged 2026-12-28 10-43.db-journal"),
                             QDir(backups).filePath("REZARA damaged 2026-12-28 10-42.db.log.part"),
                             QDir(data).filePath("REZARAOLD.db.part"), QDir(data).filePath("REZARAOLDER.db.a1B2c3.part"),
                             QDir(data).filePath("notes.db.a1B2c3.part")};
    for (const QString& path : left + others) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
    }
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    for (const QString& path : left)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(BackupPlacementTest, ACopyIntoAFileNotThereYetLeavesNothingThatKilledCopiesLeftAndNothingOfRunningOnes)
{
    // A forecasting file killed while it was first made left its part file, which no later start or
    // forecasting removed: no claim of a file not there proved its maker gone.
    enum class Road { Start, NextCopy };
    for (const Road road : {Road::Start, Road::NextCopy}) {
        SCOPED_TRACE(road == Road::Start ? "the next start" : "the next copy into it");
        closeSharedConnection();
        const QString target = tv::forecastFilePath(program, 1);
        const QString data = QFileInfo(target).absolutePath();
        QFile::remove(target);
        for (const QString& name : QDir(data).entryList({"REZARA_Forecast*"}, QDir::Files))
            QFile::remove(QDir(data).filePath(name));
        const auto write = [](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        };
        // A killed copy's part with its claim, and the claim of one killed once its part was in place.
        const QString killed = target + ".Ab12Cd.part";
        write(killed);
        tvtest::leaveLockOfKilledCopy(killed);
        tvtest::leaveLockOfKilledCopy(target + ".Zz99Yy.part");
        // A running copy's part, and one that names no claim (an earlier version's, or one just begun).
        const QString running = target + ".Lv00Lv.part";
        write(running);
        const QString unclaimed = target + ".Old000.part";
        write(unclaimed);
        Claimant other(running);
        ASSERT_TRUE(other.line().startsWith("claimed"));

        if (road == Road::Start) {
            ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        } else {
            EXPECT_TRUE(tv::copyDatabaseFile(database, target));
            EXPECT_EQ(tv::wholeCheckFault(target), QString());
        }
        QStringList left = QDir(data).entryList({"REZARA_Forecast*.part*"}, QDir::Files | QDir::Hidden);
        left.sort();
        EXPECT_EQ(left, (QStringList{QFileInfo(running).fileName(), QFileInfo(running).fileName() + ".lock",
                                     QFileInfo(unclaimed).fileName()}));
        other.end();
    }
}

} // namespace
