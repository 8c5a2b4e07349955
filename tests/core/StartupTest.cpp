/*
 * Runs tv::startUp on a throwaway program folder and checks three things: the result code, the
 * prompts recorded, and what is left on disk and in the program-wide variables. StartupTest
 * redirects the settings store and resets the globals; a test then lays out folders, a component
 * and a database before it starts the program. Tests that start more than once reset the start-up
 * state and redirect the store again between passes, since that state outlives a single start.
 * Other tests call the settings, period and path code directly, and SingleInstanceTest covers the
 * lock that keeps a second copy from running.
 */
#include "core/AppInfo.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/SettingsStore.h"
#include "core/SingleInstance.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "platform/Connection.h"
#include "support/BrokenIndex.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Isolates the settings store, the program folder and the program-wide state for one test.
class StartupTest : public ::testing::Test {
protected:
    // Everything set here outlives a single test, so it is set afresh each time. A failed ASSERT
    // in SetUp keeps the test body from running, so no test works on an invalid folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = QDir(dir.path()).filePath("program");
        QDir().mkpath(program);
        settingsFile = QDir(dir.path()).filePath("settings.ini");
        tv::SettingsStore::useFile(settingsFile);
        // The empty handler does nothing and returns, so control comes back to the caller and the
        // test can go on to its checks.
        tv::setAbortHandler([] {});
        gGlobalParam = clsGlobalParam();
        gPeriodSetting.clear();
    }

    // TearDown runs before the fixture's members are destroyed, so the state is reset while the
    // temporary folder still exists.
    void TearDown() override { tvtest::resetStartupState(); }

    // mkpath also makes missing parents and succeeds on a folder that is already there, so names
    // may overlap between calls.
    void makeFolders(const QStringList& names)
    {
        for (const QString& name : names)
            QDir(program).mkpath(name);
    }

    // Copies the built sample component into the program's components folder under a name.
    void installComponent(const QString& name = "TallyvaneSample")
    {
        // One built library serves for every component name: "OtherSample" becomes
        // components/libOtherSample.so with the same contents.
        const QString built =
            QDir(tvtest::builtComponentsFolder()).filePath("libTallyvaneSample.so");
        // ASSERT leaves only this helper, not the calling test, which then goes on without the
        // component.
        ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
        QDir(program).mkpath("components");
        // QFile::copy does not overwrite, so installing the same name twice in one test fails
        // here.
        ASSERT_TRUE(QFile::copy(built, QDir(program).filePath("components/lib" + name + ".so")));
    }

    // The program's folders with its component, and the folder of its database, whose path is
    // given; the database itself is the test's to put there.
    QString programWithItsData()
    {
        // The components folder is not in this list because installComponent makes it.
        makeFolders({"Import", "Export", "Help"});
        installComponent();
        const QString database = QDir(program).filePath("Data/REZARA.db");
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
        return database;
    }

    // Reads the ini file through QSettings instead of tv::SettingsStore, so a test sees what the
    // store wrote and not what the store says. An absent key and an empty one both give an empty
    // string.
    QString setting(const QString& key) const
    {
        QSettings s(settingsFile, QSettings::IniFormat);
        return s.value("Setting/" + key).toString();
    }

    // Declared first and so destroyed last: the files are deleted only after the other members are
    // gone.
    QTemporaryDir dir;
    QString program;
    QString settingsFile;
    // Holds the prompts raised during the test in asked, where their number, titles and texts are
    // checked.
    tvtest::PromptScope prompts;
};

// Only Help is missing, yet the message names all three folders. The absent database and the empty
// BasePath show that the folder test comes before the database is built and before settings are
// saved.
TEST_F(StartupTest, MissingFolderStopsBeforeAnythingElse)
{
    makeFolders({"Import", "Export", "components"});
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::FoldersMissing);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Tallyvane");
    EXPECT_EQ(prompts->asked[0].text, "Folder(s) for Export/Import/Help - Missing\nCannot continue.");
    EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath("Data/REZARA.db")));
    EXPECT_TRUE(setting("BasePath").isEmpty());
}

// The components are missing here too, but the single prompt is about the database: its test comes
// first and ends the start.
TEST_F(StartupTest, MissingDatabaseNamesThePathSearched)
{
    makeFolders({"Import", "Export", "Help"});
    const QString missing = QDir(dir.path()).filePath("elsewhere/REZARA.db");
    // A stored "Database" path takes the place of Data/REZARA.db in the program folder.
    tv::SettingsStore::save("Database", missing);
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text,
              "REZARA Database is not available at\n" + QDir::toNativeSeparators(missing) + "\nCannot continue.");
    // The setting is the installation's: no database is made there, and nothing is saved.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(setting("BasePath").isEmpty());
    EXPECT_FALSE(gAdoUtils);
}

// The file is 4096 bytes of 'x', so it is refused from its first page. It must be set aside before
// the prompt is built, because the text names the place where it is kept.
TEST_F(StartupTest, UnreadableDatabaseIsReportedAndEndsTheStart)
{
    makeFolders({"Import", "Export", "Help"});
    installComponent();
    const QString junk = QDir(dir.path()).filePath("junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    tv::SettingsStore::save("Database", junk);

    // The fault: this ended in an "Exception" box whose Retry could not mend it, then a component error.
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Tallyvane");
    // The name of the kept file is not known beforehand, so it is looked up here and put into the
    // expected text.
    const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(junk);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "The file\n" + QDir::toNativeSeparators(junk) +
                                          "\nis not a Tallyvane database, or its first page is damaged.\nNo backup of it "
                                          "was found in\n" + QDir::toNativeSeparators(tv::backupFolderOf(junk)) +
                                          "\nThe damaged file is kept as\n" + QDir::toNativeSeparators(kept[0].path) +
                                          "\nWhat is kept aside goes only by the backups' keeping rule: whenever the "
                                          "program makes a backup, a damaged file kept that is neither among the newest "
                                          "20 nor the first kept on one of the last 30 days goes, whole, with the files "
                                          "kept with it.\nTo go on: put a good copy of the database (from another machine "
                                          "or a copy kept elsewhere) in the folder\n" + QDir::toNativeSeparators(dir.path()) +
                                          "\nas junk.db and start the program again.\nCannot continue.");
}

// The fault: a damaged database with no backup beside it was sent to a Backups folder that did not
// exist and to File > Restore Backup, which the program ending on OK never reached; and its
// journal files stayed beside it, to be played back into the good copy put in its place.
TEST_F(StartupTest, ADamagedDatabaseWithNoBackupNamesOnlyWhatIsThereAndTheWayOnWorks)
{
    // Each case damages a copy of the same good database, starts the program, checks the prompt
    // piece by piece, then follows its advice and starts again.
    const QString database = programWithItsData();
    const QString good = QDir(dir.path()).filePath("good.db");
    tv::createDatabase(good);
    const QString backups = QDir(program).filePath("Data/Backups");
    // The two flags are independent: one makes an empty Backups folder, the other puts a "-shm"
    // file beside the database.
    struct Case {
        const char* name;
        bool backupsFolder;
        bool journal;
    };
    const Case cases[] = {
        {"no Backups folder", false, false},
        {"an empty Backups folder", true, false},
        {"a shared-memory file of the damaged file beside it", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset must come first and the redirect after it, so that each pass begins without
        // the last pass's connection and still uses the test's own settings file.
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(settingsFile);
        // Files kept by the previous pass lie in Backups; left there, they would raise the count
        // of kept files above 1.
        QDir(backups).removeRecursively();
        QFile::remove(database);
        ASSERT_TRUE(QFile::copy(good, database));
        tvtest::damageUnreadPage(database);
        // The lock makes this a start after an unclean end. It is left after the damage is done,
        // so that the start is the first to meet both.
        tvtest::leaveLockOfKilledCopy(database);
        if (c.backupsFolder) {
            ASSERT_TRUE(QDir().mkpath(backups));
        }
        if (c.journal) {
            QFile log(database + "-shm");
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
            log.write(QByteArray(512, '\x11'));
        }
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString text = prompts->asked[0].text;
        EXPECT_FALSE(text.contains("Restore Backup")) << text.toStdString();
        EXPECT_FALSE(text.contains("restore it from a backup")) << text.toStdString();
        // The damaged file is kept in Backups, made for it where it was missing.
        const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(database));
        EXPECT_FALSE(QFileInfo::exists(database + "-shm"));
        // The companion file moves with the damaged one exactly when there was one, so a leftover
        // can never be paired with the good copy put in its place.
        EXPECT_EQ(QFileInfo::exists(kept[0].path + "-shm"), c.journal);
        EXPECT_TRUE(text.contains("\nNo backup of it was found in\n" + QDir::toNativeSeparators(backups) +
                                  "\nThe damaged file is kept as\n" + QDir::toNativeSeparators(kept[0].path) +
                                  (c.journal ? "\nwith the files that belong to it:\n" +
                                                   QDir::toNativeSeparators(kept[0].path + "-shm")
                                             : QString()) +
                                  tv::keepingRuleText() +
                                  "\nTo go on: put a good copy of the database (from another machine or a copy kept "
                                  "elsewhere) in the folder\n" + QDir::toNativeSeparators(QFileInfo(database).absolutePath()) +
                                  "\nas REZARA.db and start the program again.\nCannot continue."))
            << text.toStdString();

        // Done as it says, the next start opens the file.
        closeSharedConnection();
        // The start has moved the damaged file away, so its name is free; copy would fail if
        // anything were still there.
        ASSERT_TRUE(QFile::copy(good, database));
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
    }
}

// Takes each listed damage through both ways by which a file becomes the working database, then
// repeats both with a sound file, so that refusing everything would not pass.
TEST_F(StartupTest, EachDamageOnlyTheIntegrityCheckFindsIsRefusedAtTheStartAfterAnUncleanEndAndAtRestoreBackup)
{
    // The fault: the start after an unclean end opened each of these files, and Restore Backup put
    // each in the working database's place; a doubled status row then answered its key twice.
    const QString database = programWithItsData();
    const QString good = QDir(dir.path()).filePath("good.db");
    tv::createDatabase(good);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const tvtest::HiddenDamage& d : tvtest::kHiddenDamages) {
        SCOPED_TRACE(d.name);
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(settingsFile);
        QDir(QDir(program).filePath("Data/Backups")).removeRecursively();
        QFile::remove(database);
        ASSERT_TRUE(QFile::copy(good, database));
        d.make(database, 0);
        // Read before the start, which moves the file; the kept copy is later compared with these
        // bytes.
        const QByteArray damaged = bytesOf(database);
        tvtest::leaveLockOfKilledCopy(database);
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith("The database file\n" + QDir::toNativeSeparators(database)
                                                      + "\nis damaged"))
            << prompts->asked[0].text.toStdString();
        // Kept aside whole, never opened for work.
        const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(bytesOf(kept[0].path), damaged);
        EXPECT_FALSE(QFileInfo::exists(database));
        closeSharedConnection();

        // A backup so damaged is not put in a sound file's place.
        ASSERT_TRUE(QFile::copy(good, database));
        const QString backup = QDir(dir.path()).filePath(QString::fromUtf8(d.name) + ".db");
        QFile::remove(backup);
        // The kept file serves as the backup, as it was just shown to hold the damaged bytes
        // unchanged.
        ASSERT_TRUE(QFile::copy(kept[0].path, backup));
        const tv::RestoreResult restored = tv::restoreBackup(backup, database);
        EXPECT_FALSE(restored.restored);
        EXPECT_TRUE(restored.backupDamaged);
        // A refused restore must leave the working database byte for byte as it was.
        EXPECT_EQ(bytesOf(database), bytesOf(good));
    }
    // A sound file after an unclean end is taken, and so is a sound backup.
    tvtest::resetStartupState();
    tv::SettingsStore::useFile(settingsFile);
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(good, database));
    const QString soundBackup = QDir(dir.path()).filePath("sound backup.db");
    ASSERT_TRUE(QFile::copy(good, soundBackup));
    // The restore runs before the lock is left, so the start that follows opens the restored file
    // as one from an unclean end.
    EXPECT_TRUE(tv::restoreBackup(soundBackup, database).restored);
    tvtest::leaveLockOfKilledCopy(database);
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
}

// With no "Database" setting and no file at the default place, the start builds the database
// itself, unlike a stored path that leads nowhere, which ends the start.
TEST_F(StartupTest, FirstStartBuildsTheDatabaseAndReportsAMissingComponent)
{
    makeFolders({"Import", "Export", "Help", "components"});
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::ComponentsMissing);
    EXPECT_TRUE(QFileInfo(QDir(program).filePath("Data/REZARA.db")).isFile());
    ASSERT_EQ(prompts->asked.size(), 1);
    // The same name stands twice because each missing entry of the period gets its own line and
    // equal names are not merged.
    EXPECT_EQ(prompts->asked[0].text, "TallyvaneSample not present\nTallyvaneSample not present");
    // "BasePath" is written at every start that gets past the database test.
    EXPECT_EQ(setting("BasePath"), QDir::toNativeSeparators(program));
}

// Period 1 is complete, period 2 lacks one component and period 3 lacks others. Only "Gone" may be
// named; "AlsoGone" in the text would mean the check went on past period 2.
TEST_F(StartupTest, CheckStopsAtTheFirstPeriodWithAMissingComponent)
{
    makeFolders({"Import", "Export", "Help"});
    installComponent();
    const QString database = QDir(program).filePath("Data/REZARA.db");
    tv::createDatabase(database);
    {
        // The inner scope destroys this connection before the start opens the same file.
        tv::Connection c(database);
        c.open();
        c.execute("UPDATE ComponentConfiguration SET ComponentName = 'Gone' WHERE Period_ID = 2 AND ComponentTypeID = 2");
        c.execute("UPDATE ComponentConfiguration SET ComponentName = 'AlsoGone' WHERE Period_ID = 3");
    }
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::ComponentsMissing);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "Gone not present");
}

TEST_F(StartupTest, ReadyStartLeavesTheCurrentPeriodsComponentsInEffect)
{
    makeFolders({"Import", "Export", "components"});
    // A plain file named Help passes the folder test.
    QFile help(QDir(program).filePath("Help"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    installComponent();
    // Period 3 gets a component of another name, so if the last period checked were left in
    // effect, it would show in the class names below.
    installComponent("OtherSample");
    const QString database = QDir(program).filePath("Data/REZARA.db");
    tv::createDatabase(database);
    {
        tv::Connection c(database);
        c.open();
        c.execute("UPDATE ComponentConfiguration SET ComponentName = 'OtherSample' WHERE Period_ID = 3");
    }
    tv::SettingsStore::save("Period", "2");
    // A different stored value shows that the start replaces BasePath with the program folder
    // instead of keeping what it read.
    tv::SettingsStore::save("BasePath", "/somewhere/else");

    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    EXPECT_EQ(gGlobalParam.BasePath, QDir::toNativeSeparators(program));
    EXPECT_EQ(setting("BasePath"), QDir::toNativeSeparators(program));
    EXPECT_EQ(gGlobalParam.ReportPeriod, 2);
    EXPECT_EQ(gPeriodSetting, "2");
    EXPECT_EQ(gVersionText, "3.18");
    EXPECT_EQ(gProcessId, QCoreApplication::applicationPid());
    ASSERT_TRUE(gAdoUtils);
    EXPECT_TRUE(gAdoUtils->isOpen());
    // Canonical paths are compared because one file can be reached by differently spelled paths,
    // for example through a link.
    EXPECT_EQ(QFileInfo(gAdoUtils->databaseFile()).canonicalFilePath(), QFileInfo(database).canonicalFilePath());
    // The fault: checking period 3 last left its components in effect for a period-2 user.
    EXPECT_EQ(gCalculateClassName, "TallyvaneSample.clsCalculate");
    EXPECT_EQ(gValidateClassName, "TallyvaneSample.clsValidate");
}

// One stored "Period" value with what ReadSettings should make of it and what SaveSettings should
// then write.
struct PeriodCase {
    const char* stored;  // nullptr: no key
    int period;
    const char* periodSetting;
    const char* savedBack;  // "Period" after SaveSettings with ReportPeriod set to 1
};

// A plain number follows ReportPeriod: "3" is read as period 3, the test sets 1, and "1" is saved.
// A PY_ value keeps its own text: "PY_P2" is read as period 2 and is saved as "PY_P2" even though
// ReportPeriod is now 1.
TEST_F(StartupTest, PeriodSettingRoundTrip)
{
    const PeriodCase cases[] = {
        {nullptr, 1, "", "1"},          {"", 1, "", "1"},
        {"1", 1, "1", "1"},             {"2", 2, "2", "1"},
        {"3", 3, "3", "1"},             {"PY_P2", 2, "PY_P2", "PY_P2"},
        {"PY_ANNUAL", 3, "PY_ANNUAL", "PY_ANNUAL"},
    };
    for (const PeriodCase& c : cases) {
        // A null pointer removes the key, so a missing key and an empty value are tested apart.
        if (c.stored)
            tv::SettingsStore::save("Period", c.stored);
        else
            tv::SettingsStore::remove("Period");
        // A stored BasePath keeps ReadSettings from filling in and saving its default folder.
        tv::SettingsStore::save("BasePath", "/base");
        ReadSettings();
        EXPECT_EQ(gGlobalParam.ReportPeriod, c.period) << c.stored;
        EXPECT_EQ(gPeriodSetting, c.periodSetting) << c.stored;
        EXPECT_EQ(gGlobalParam.BasePath, "/base");
        gGlobalParam.ReportPeriod = 1;
        SaveSettings();
        EXPECT_EQ(setting("Period"), c.savedBack) << c.stored;
    }
    EXPECT_TRUE(prompts->asked.isEmpty());
}

// Three values, each read twice, must give three prompts, not six. The lower-case "py_p2" is
// refused, so the match depends on case.
TEST_F(StartupTest, UnknownPeriodFallsBackToP1AndIsReportedOnce)
{
    tv::SettingsStore::save("BasePath", "/base");
    for (const char* stored : {"py_p2", "PYX", "7"}) {
        tv::SettingsStore::save("Period", stored);
        // Set to 3 so that the 1 expected below can only come from ReadSettings.
        gGlobalParam.ReportPeriod = 3;
        ReadSettings();
        ReadSettings();
        EXPECT_EQ(gGlobalParam.ReportPeriod, 1) << stored;
        // A stray "PY" prefix must not switch on correction mode.
        EXPECT_EQ(gPeriodSetting, "") << stored;
    }
    ASSERT_EQ(prompts->asked.size(), 3);
    EXPECT_TRUE(prompts->asked[0].text.contains("\"py_p2\""));
    EXPECT_TRUE(prompts->asked[1].text.contains("\"PYX\""));
}

// SaveSettings is not called here: ReadSettings itself writes the default folder, and it must
// leave the stored "Period" alone. With "/" as the root, the folder is /ZAV-QOR/FY2003.
TEST_F(StartupTest, EmptyBasePathGetsTheDefaultFolderAndIsSaved)
{
    tv::SettingsStore::save("Period", "PY_P2");
    ReadSettings();
    const QString expected = QDir::toNativeSeparators(QDir(QDir::rootPath()).filePath("ZAV-QOR/FY2003"));
    EXPECT_EQ(gGlobalParam.BasePath, expected);
    EXPECT_EQ(setting("BasePath"), expected);
    EXPECT_EQ(setting("Period"), "PY_P2");
}

// The start saves the program folder every time; the file is rewritten (a new file renamed over
// the old, flushed to disk) only when a value changes.
TEST_F(StartupTest, AnUnchangedSettingLeavesTheFileAsItWas)
{
    // The inode number tells a rewritten file from an untouched one: the new file exists beside
    // the old until the rename, so the two numbers differ. A missing file gives -1.
    const auto fileId = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(settingsFile).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    ASSERT_TRUE(tv::SettingsStore::save("BasePath", "/base"));
    const qint64 first = fileId();
    // Without this, two failed lookups would both give -1 and pass as an unchanged file.
    ASSERT_NE(first, -1);
    EXPECT_TRUE(tv::SettingsStore::save("BasePath", "/base"));
    EXPECT_EQ(fileId(), first);
    EXPECT_TRUE(tv::SettingsStore::save("BasePath", "/elsewhere"));
    EXPECT_NE(fileId(), first);
    EXPECT_EQ(setting("BasePath"), "/elsewhere");
    // A key stored empty is still written when first given a value.
    EXPECT_TRUE(tv::SettingsStore::save("Period", ""));
    EXPECT_TRUE(tv::SettingsStore::save("Period", "2"));
    EXPECT_EQ(setting("Period"), "2");
}

// getPeriodText returns the text and also stores it in gGlobalParam. The "stale" value shows that
// periods outside 1 to 3, here 0 and 4, clear the stored text instead of leaving it.
TEST_F(StartupTest, PeriodText)
{
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "P-1"}, {2, "P-2"}, {3, "Annual"}, {4, ""}};
    for (const auto& [period, text] : cases) {
        gGlobalParam.PeriodText = "stale";
        gGlobalParam.ReportPeriod = period;
        EXPECT_EQ(getPeriodText(), text);
        EXPECT_EQ(gGlobalParam.PeriodText, text);
    }
}

TEST_F(StartupTest, GlobalContextDefaultsCopyAndPaths)
{
    const clsGlobalParam fresh;
    EXPECT_EQ(fresh.ReportYear, 2003);
    EXPECT_EQ(fresh.FiscalYearText, "FY 2003-04");
    EXPECT_FALSE(fresh.ReconciliationMode);
    EXPECT_FALSE(fresh.ForecastingMode);
    EXPECT_EQ(fresh.ReportPeriod, 0);
    EXPECT_TRUE(fresh.Username.isEmpty());
    EXPECT_TRUE(tv::isZeroDate(fresh.EditCheckDate));

    // CopyTo is a partial copy: CertKey, bSelpaAu, bDifferentSelpaLocation and AuCountyId stay
    // behind, while AuName, DistrictID and lnglogonSchool arrive.
    clsGlobalParam source;
    source.CertKey = 77;
    source.bSelpaAu = true;
    source.bDifferentSelpaLocation = true;
    source.AuCountyId = 9;
    source.AuName = "Unit";
    source.DistrictID = 72630;
    source.lnglogonSchool = 5;
    clsGlobalParam target;
    source.CopyTo(target);
    EXPECT_EQ(target.CertKey, 0);
    EXPECT_FALSE(target.bSelpaAu);
    EXPECT_FALSE(target.bDifferentSelpaLocation);
    EXPECT_EQ(target.AuCountyId, 0);
    EXPECT_EQ(target.AuName, "Unit");
    EXPECT_EQ(target.DistrictID, 72630);
    EXPECT_EQ(target.lnglogonSchool, 5);

    // Needed before MDBFile is called: outside reconciliation mode the path comes from the program
    // folder, and BasePath, here /apps/tool, plays no part.
    tv::setProgramFolder(program);
    clsGlobalParam paths;
    paths.BasePath = "/apps/tool";
    EXPECT_EQ(paths.MDBFile(), QDir(program).filePath("Data/REZARA.db"));
    paths.ForecastingMode = true;
    EXPECT_EQ(paths.MDBFile(), QDir(program).filePath("Data/REZARA.db"));
    // ForecastingMode is still on and changes nothing; reconciliation mode alone moves the
    // database under BasePath and gives it another name.
    paths.ReconciliationMode = true;
    EXPECT_EQ(QDir::fromNativeSeparators(paths.MDBFile()), "/apps/tool/Data/REZARA_Recon.db");
    EXPECT_EQ(QDir::fromNativeSeparators(paths.ExportPath()), "/apps/tool/Export/");
    tv::SettingsStore::save("Database", "/data/lea.db");
    // RegMDBFile follows the "Database" setting even while reconciliation mode is on.
    EXPECT_EQ(QDir::fromNativeSeparators(paths.RegMDBFile()), "/data/lea.db");
}

// Each test passes its own temporary folder to its instances, so they meet only each other and not
// a copy running on the machine.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedAndRaisesTheFirst)
{
    EXPECT_EQ(tv::SingleInstance::mutexName(), "Tallyvane-3.1.8_APPLICATION_MUTEX");
    const QString name = "Tallyvane-test_APPLICATION_MUTEX";
    tv::SingleInstance first(name, dir.path());
    // True from IsAppInstance means that another copy already runs, so the first copy must get
    // false. The call comes before second exists, which settles who holds the lock.
    ASSERT_FALSE(first.IsAppInstance());
    EXPECT_TRUE(first.holdsLock());
    // The spy is attached before the second copy asks, so the signal cannot be missed.
    QSignalSpy raised(&first, &tv::SingleInstance::raiseRequested);

    tv::SingleInstance second(name, dir.path());
    EXPECT_TRUE(second.IsAppInstance());
    EXPECT_FALSE(second.holdsLock());
    EXPECT_TRUE(second.SetFocusToApplication());
    // Both copies live in this one thread, so the event loop has to run here for the first to
    // receive the request; the limit only bounds the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised.count() == 1; }, tvtest::kBackstopMs));

    // Another version uses another name and is not refused.
    tv::SingleInstance otherVersion("Tallyvane-3.1.9_APPLICATION_MUTEX", dir.path());
    EXPECT_FALSE(otherVersion.IsAppInstance());

    // Once the first copy ends, the next start runs.
    first.EndApp();
    // The objects first and second still exist, so it is EndApp, not destruction, that frees the
    // name.
    tv::SingleInstance third(name, dir.path());
    EXPECT_FALSE(third.IsAppInstance());
    EXPECT_TRUE(third.holdsLock());
}

// IsAppInstance is not called on this instance and no other uses its name, so the request finds no
// listener and must come back false instead of hanging.
TEST_F(SingleInstanceTest, NothingToRaiseWhenNoCopyListens)
{
    tv::SingleInstance lone("Tallyvane-nobody_APPLICATION_MUTEX", dir.path());
    EXPECT_FALSE(lone.SetFocusToApplication(200));
}

} // namespace
