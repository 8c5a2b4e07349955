/*
 * Drives the program's start and its restore call over real database files in a temporary setup,
 * and checks what the user is asked, what result comes back and which files are left on disk. The
 * tests set a clock that dates backups and kept files, plug an answering function into the prompts
 * and then read the recorded questions in the order they were asked. A start opens the shared
 * connection, so it is closed before the database file is removed or another start is tried. The
 * last test needs a second process, because it is about a database held by another running copy.
 */
#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseLock.h"
#include "core/StartupChecks.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "support/TestSupport.h"
#include "ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace faulttest;


// Compares files by their whole content, so two equal hashes show that not one byte changed
// between two points of a test, even if the file was moved in between.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens a connection of its own rather than the shared one, so it can count before the program has
// been started.
int formCount(const QString& database)
{
    tv::Connection c(database);
    c.open();
    return c.scalar("SELECT count(*) FROM ZAV_VELK_FORMS").toInt();
}

using BackupRestoreTest = BackupClockTest;

// One way to spoil the file and what the start must then do. The text in says has to follow
// directly after the path in the message, and keptAside decides both the extra sentences expected
// and whether one or no damaged file is listed afterwards.
struct SpoiledCase {
    const char* name;
    void (*spoil)(const QString& path);
    const char* says;
    bool keptAside;  // a damaged file is kept aside, never copied and never asked about
};

TEST_F(BackupRestoreTest, TheDamagedFileMessageOffersTheNewestGoodBackupAndRestoringItOpensTheProgram)
{
    const SpoiledCase cases[] = {
        {"pages overwritten", overwritePages, "is damaged and cannot be used", true},
        {"zero length", makeEmpty, "is empty, not a Tallyvane database.", false},
    };
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start of the previous round left the shared connection open on this file. The backup
        // folder goes too: its two backups and kept file would otherwise be counted again, giving
        // four backups in the second round where two are expected.
        closeSharedConnection();
        QFile::remove(database);
        QDir(tv::backupFolderOf(database)).removeRecursively();
        tv::createDatabase(database);
        // Counted while the file is still whole, as the measure for the restored database at the
        // end of the round.
        const int forms = formCount(database);
        clock = kMade;
        const tv::BackupResult good = tv::makeBackup(database, "before certified import TallyvaneV3_18_2_57");
        ASSERT_TRUE(good.made) << good.reason.toStdString();
        // A newer backup that was spoiled since is never offered.
        clock = kMade.addSecs(120);
        const tv::BackupResult spoiled = tv::makeBackup(database, "before exit");
        ASSERT_TRUE(spoiled.made);
        tvtest::damageUnreadPage(spoiled.path);
        // Three moments ten minutes apart at most: the good backup at 10:42, the spoiled one at
        // 10:44 and the start at 10:52. The offer must therefore name 10:42, and the kept file
        // carries 10-52 in its name.
        clock = kMade.addSecs(600);
        c.spoil(database);
        // Taken after the spoiling and before the start, since the start moves the file away and
        // puts the backup in its place.
        const QByteArray damaged = hashOf(database);

        prompts->asked.clear();
        // Says Yes only where that button is offered and Ok otherwise, so a plain message never
        // gets an answer it has no button for.
        prompts->answer = [](const tv::PromptRequest& r) {
            return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
        };
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        // Once a question was asked whether to go on without a backup of the damaged file.
        ASSERT_EQ(prompts->asked.size(), 1);
        const tv::PromptRequest& offer = prompts->asked[0];
        EXPECT_TRUE(offer.text.startsWith("The database file\n" + QDir::toNativeSeparators(database) + "\n" + c.says))
            << offer.text.toStdString();
        // Where it goes is known only once it is tried: both places are named.
        const QString kept = c.keptAside ? "\nThe damaged file is then kept aside in\n"
                                               + QDir::toNativeSeparators(tv::backupFolderOf(database))
                                               + "\nor, where that folder cannot take it, in the database's own folder\n"
                                               + QDir::toNativeSeparators(QFileInfo(database).absolutePath())
                                         : QString();
        // What the restore gives up is said, and where that later work can still be looked for.
        const QString givenUp = "\nWhatever was saved after 12/28/2026 10:42 is not in that backup."
                                + QString(c.keptAside ? " The damaged file kept aside is where that later work can "
                                                        "still be looked for."
                                                      : "");
        EXPECT_TRUE(offer.text.endsWith("\nThe newest good backup is\n" + QDir::toNativeSeparators(good.path) +
                                        "\nmade 12/28/2026 10:42 before certified import TallyvaneV3_18_2_57." + kept
                                        + givenUp + "\nRestore it in the file's place now?"))
            << offer.text.toStdString();
        EXPECT_EQ(offer.buttons, (QList<tv::PromptButton>{tv::PromptButton::Yes, tv::PromptButton::No}));
        ASSERT_TRUE(gAdoUtils && gAdoUtils->isOpen());
        EXPECT_EQ(gAdoUtils->Conn().scalar("SELECT count(*) FROM ZAV_VELK_FORMS").toInt(), forms);
        // A damaged or empty file is never kept as a backup: there are the two made before.
        EXPECT_EQ(tv::listBackups(database).size(), 2);
        // The damaged file, kept aside as it was, under its own name.
        const QVector<tv::BackupEntry> aside = tv::listDamagedFiles(database);
        // Has to be an ASSERT, because the entry at index 0 is read next.
        ASSERT_EQ(aside.size(), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_EQ(QFileInfo(aside[0].path).fileName(), "REZARA damaged 2026-12-28 10-52.db");
            EXPECT_EQ(hashOf(aside[0].path), damaged);
        }
    }
}

// Four starts in a row: without a backup, with one that is declined, with the file gone after
// that, and at last with the offer accepted. Each builds on the files the one before left behind.
TEST_F(BackupRestoreTest, NoGoodBackupOrNoToTheOfferEndsTheStartAsBefore)
{
    overwritePages(database);
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_FALSE(prompts->asked[0].text.contains("backup is")) << "the program never points to a backup it did not make";

    closeSharedConnection();
    QFile::remove(database);
    tv::createDatabase(database);
    ASSERT_TRUE(tv::makeBackup(database, "before exit").made);
    overwritePages(database);
    const QByteArray damaged = hashOf(database);
    prompts->asked.clear();
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::No) ? tv::PromptButton::No : tv::PromptButton::Ok;
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    // The offer comes first and, after No, the closing message; the start without a backup had
    // only the closing message.
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[1].text.contains("\nThe newest good backup is offered again at the next start.\n"))
        << prompts->asked[1].text.toStdString();
    EXPECT_TRUE(prompts->asked[1].text.endsWith("\nCannot continue."));
    // Kept aside as it was (after the one of the start without a backup), and offered again with
    // the backup at the next start.
    const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
    // One file from each of the two failed starts. Index 0 is the one kept last, which the next
    // start must name as well.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(hashOf(kept[0].path), damaged);
    closeSharedConnection();
    prompts->asked.clear();
    // The result changes from unusable to missing because the declined start had already moved the
    // damaged file away, so nothing lies at the path any more.
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[0].text.startsWith("REZARA Database is not available at\n" + QDir::toNativeSeparators(database)
                                                  + "\nThe damaged file last kept aside in its place is\n"
                                                  + QDir::toNativeSeparators(kept[0].path) + "\nThe newest good backup is\n"))
        << prompts->asked[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database)) << "no new database is made in its place";

    closeSharedConnection();
    prompts->asked.clear();
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
    };
    // value(1) gives an empty request when no second question was asked, so printing the reason of
    // a failure cannot run past the end of the list.
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(1).text.toStdString();
    EXPECT_EQ(prompts->asked.size(), 1);
}

TEST_F(BackupRestoreTest, AStartWithNoDatabaseWhereItsBackupsLieOffersTheNewestAndNeverBuildsANewOne)
{
    // With the file gone (the kept damaged file removed from Backups by the user), the start built
    // a new sample database without a word beside the good backups of the old one.
    {
        // A marker that a newly built database would not have. Reading it back at the end proves
        // that the old data returned; the doubled quote is SQL's way of writing one.
        tv::Connection c(database);
        c.open();
        c.execute("CREATE TABLE history_kept (v TEXT)");
        c.execute("INSERT INTO history_kept (v) VALUES ('the office''s data')");
    }
    const tv::BackupResult good = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(good.made) << good.reason.toStdString();
    const QString folder = QDir::toNativeSeparators(tv::backupFolderOf(database));
    // The common beginning of the messages in this test. It ends without a line break, as each
    // message goes on in its own way.
    const QString told = "REZARA Database is not available at\n" + QDir::toNativeSeparators(database)
                         + "\nBackups of it are kept in\n" + folder + "\nso no new database is made in its place.";
    closeSharedConnection();
    ASSERT_TRUE(QFile::remove(database));

    // No: the way on, and no file.
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::No) ? tv::PromptButton::No : tv::PromptButton::Ok;
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    ASSERT_EQ(prompts->asked.size(), 2);
    // Compared as a whole, so a line about a damaged file would fail it: here none was kept aside.
    EXPECT_EQ(prompts->asked[0].text, told + "\nThe newest good backup is\n" + QDir::toNativeSeparators(good.path)
                                          + "\nmade 12/28/2026 10:42 before exit.\nWhatever was saved after "
                                            "12/28/2026 10:42 is not in that backup.\nRestore it in the file's place now?");
    EXPECT_TRUE(prompts->asked[1].text.startsWith(told + "\nThe newest good backup is offered again at the next start."
                                                         "\nTo go on: put a good copy"))
        << prompts->asked[1].text.toStdString();
    EXPECT_TRUE(prompts->asked[1].text.endsWith("\nTo begin with a new database instead, move that folder out of the "
                                                "way and start the program again.\nCannot continue."))
        << prompts->asked[1].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database)) << "no new database is made over the backups";

    // Only backups that fail their check: none is offered, and still no file is made.
    closeSharedConnection();
    // Set aside before the backup is damaged, so that the last part can put the same content back
    // under the same path.
    const QString pristine = QDir(dir.path()).filePath("pristine.db");
    ASSERT_TRUE(QFile::copy(good.path, pristine));
    tvtest::damageUnreadPage(good.path);
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    // With no backup to offer there is nothing to answer, so the closing message is the only one.
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith(told + "\nNo backup of it in\n" + folder + "\npasses its check."))
        << prompts->asked[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database));

    // Yes: the backup is the database again.
    closeSharedConnection();
    // QFile::copy does not overwrite, so the damaged backup must go before the good copy can take
    // its name.
    ASSERT_TRUE(QFile::remove(good.path));
    ASSERT_TRUE(QFile::copy(pristine, good.path));
    prompts->asked.clear();
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(1).text.toStdString();
    EXPECT_EQ(prompts->asked.size(), 1);
    ASSERT_TRUE(gAdoUtils && gAdoUtils->isOpen());
    EXPECT_EQ(gAdoUtils->Conn().scalar("SELECT v FROM history_kept").toString(), "the office's data");
}

TEST_F(BackupRestoreTest, ARestoreWhileAnotherCopyHoldsTheDatabaseIsRefusedNamingTheHolder)
{
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made);
    QProcess other;
    other.start(toolPath("ClaimDatabase"), {database, "disk"});
    ASSERT_TRUE(other.waitForStarted());
    // Waits until a whole line has come or the process has ended. In the second case it returns
    // what is left, perhaps nothing, and the check on its beginning fails instead of waiting for
    // ever.
    const auto line = [&] {
        while (!other.canReadLine() && other.state() != QProcess::NotRunning)
            other.waitForReadyRead(1000);
        return QString::fromLocal8Bit(other.readLine()).trimmed();
    };
    ASSERT_TRUE(line().startsWith("claimed"));
    // Waiting for this second line matters: only after the other copy's write is the file at rest,
    // and a hash taken earlier could differ without any restore.
    ASSERT_TRUE(line().startsWith("wrote"));
    const QByteArray held = hashOf(database);
    // Listed before the attempt to show that a refused restore adds nothing to the backup folder
    // and takes nothing from it.
    const QStringList folder = QDir(tv::backupFolderOf(database)).entryList(QDir::Files);

    const tv::RestoreResult refused = tv::restoreBackup(made.path, database);
    EXPECT_FALSE(refused.restored);
    EXPECT_TRUE(refused.refusal.startsWith("The database " + QDir::toNativeSeparators(database) + " is in use by "))
        << refused.refusal.toStdString();
    EXPECT_TRUE(refused.refusal.contains(": that program runs on this machine now, as process " +
                                         QString::number(other.processId()) + " since "))
        << refused.refusal.toStdString();
    EXPECT_TRUE(refused.refusal.endsWith("\nThe backup was not restored."));
    // The refusal travels in the result alone; the restore itself asks the user nothing.
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_EQ(hashOf(database), held);
    EXPECT_EQ(QDir(tv::backupFolderOf(database)).entryList(QDir::Files), folder);

    // The end of its input lets the other copy finish and give up its claim. The same call with
    // the same backup then succeeds, so the holder was all that stood in the way.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    const tv::RestoreResult restored = tv::restoreBackup(made.path, database);
    EXPECT_TRUE(restored.restored) << restored.refusal.toStdString();
    tv::Connection c(database);
    c.open();
    EXPECT_FALSE(c.tableExists("claim_probe")) << "the other copy's table came after the backup";
}

} // namespace
