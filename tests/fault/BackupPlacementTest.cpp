// A file put in place by a restore or by Make permanent takes the old one's place whole: no page of
// a killed writer's journal is played back into it, and everyone who could open the old file opens
// the new one. Kills during backups and restores leave nothing that stays.
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/DatabaseStructure.h"
#include "core/StartupChecks.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace faulttest;

constexpr int kRows = 3000;

// Rows enough to fill many pages, each holding `value`.
void addRows(const QString& database, const QString& value)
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
int rowsOtherThan(const QString& database, const QString& value)
{
    tv::Connection c(database);
    c.open();
    EXPECT_EQ(c.scalar("SELECT count(*) FROM spill_rows").toInt(), kRows);
    return c.scalar("SELECT count(*) FROM spill_rows WHERE v <> ?", {value + QString(300, QLatin1Char('.'))}).toInt();
}

// A second process begins a write of every row, spills its pages into the file and is killed:
// its journal beside the file is hot.
void killWriterMidChange(const QString& database)
{
    QProcess writer;
    writer.start(toolPath("SpillAndDie"), {database, "UPDATE spill_rows SET v = 'the killed writer'"});
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_TRUE(writer.readAllStandardOutput().contains("spilled")) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
    ASSERT_GT(QFileInfo(database + "-journal").size(), 0);
}

void damageFirstPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(100, '\x5a'));
}

using BackupPlacementTest = BackupClockTest;

TEST_F(BackupPlacementTest, AFilePutInPlaceBesideTheHotJournalOfAKilledWriterHoldsOnlyItsOwnRows)
{
    // The journal used to stay beside the file put in place, and SQLite played it back into it: rows
    // of the replaced file came back among the backup's, and the integrity check said "ok".
    enum class Road { Start, MakePermanent };
    struct Case {
        const char* name;
        void (*spoil)(const QString& path);
        Road road;
    };
    const Case cases[] = {
        {"emptied file, its backup restored at the start", makeEmpty, Road::Start},
        {"damaged first page, its backup restored at the start", damageFirstPage, Road::Start},
        {"a reconciled file made permanent", nullptr, Road::MakePermanent},
    };
    const QString kept = "as kept";
    const QString reconciled = QDir(dir.path()).filePath("REZARA_RECON.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeSharedConnection();
        QFile::remove(database);
        QDir(tv::backupFolderOf(database)).removeRecursively();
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
        killWriterMidChange(database);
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
        EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
        // A damaged file kept aside keeps its journal, which may hold what it lacks; otherwise the
        // journal is gone, and nothing is left under a holding name.
        EXPECT_EQ(QDir(tv::backupFolderOf(database)).entryList({"*damaged*.db-journal"}, QDir::Files).size(),
                  c.spoil == damageFirstPage ? 1 : 0);
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.replaced-*"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(rowsOtherThan(database, kept), 0) << "every row is the one put in place";
        EXPECT_EQ(tv::quickCheckFault(database), QString());
    }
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
    // A restored or permanent file used to be of mode 0600: the office's other users lost it.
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
    // 100 kills during backups used to leave 67 part files in Backups, and restores temporary copies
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
            EXPECT_EQ(tv::quickCheckFault(database), QString()) << "kill " << kill;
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
    const QStringList left{QDir(backups).filePath("REZARA 2026-12-28 10-42 before exit.db.part"), database + ".Q7x9Zk.part"};
    const QStringList others{QDir(backups).filePath("REZARA_Recon 2026-12-28 10-42 before exit.db.part"),
                             QDir(backups).filePath("REZARA 2026-12-28 10-42 before exit.db")};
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

} // namespace
