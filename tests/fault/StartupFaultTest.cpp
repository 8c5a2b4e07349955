/*
 * Puts faults in the way of the program's start (spoiled, locked, read-only or foreign databases,
 * bad settings, broken components, a second or a killed copy) and checks the result, the message
 * shown and what is left on disk. Some tests call the start in this process and read the prompts
 * it recorded; the others run the program itself and read its output and exit code. The shared
 * connection, the settings and the component host outlive a single start, so tests that go through
 * several cases put files, prompts and connection back between rounds.
 */
#include "core/AppInfo.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/ErrorReport.h"
#include "core/frmWait.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/StartupChecks.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "support/TestSupport.h"
#include "DamagedFiles.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using namespace faulttest;

// A library of the test tree that fails in one way (tests/fault/plugins).
QString faultLibrary(const char* component)
{
    // TV_BINARY_DIR has to be set for the test run. Without it the path becomes relative to the
    // current folder, and the tests that copy the library stop at that copy.
    return QDir(QString::fromLocal8Bit(qgetenv("TV_BINARY_DIR")))
        .filePath(QStringLiteral("tests/fault-components/lib%1.so").arg(QLatin1String(component)));
}

// One broken library and the reason expected for it. Both the test that asks the component host in
// this process and the one that runs the whole program go through the same list, so a changed
// wording is changed once.
struct FaultCase {
    // Names the library file as well: FaultHangOnLoad stands for libFaultHangOnLoad.so.
    const char* component;
    const char* says;  // why it could not be loaded
    int timeLimitMs;   // of the trial; 0 for the program's own, so a slow machine never fails a quick case
};

// Signal 11 is a segmentation fault. The limit of 1000 ms and the words "within 1 second" belong
// together: change one and the other has to follow.
const FaultCase kFaultCases[] = {
    {"FaultCrashOnLoad", "it stopped the test program (signal 11)", 0},
    {"FaultHangOnLoad", "it did not answer within 1 second", 1000},
    {"FaultCrashInVersion", "it stopped the test program (signal 11)", 0},
    {"FaultCrashInCreate", "it stopped the test program (signal 11)", 0},
    {"FaultNoEntryPoint", "it has no entry point tv_create_component", 0},
};

// Another program holding the database file locked until release().
class LockHolder {
public:
    explicit LockHolder(const QString& database)
    {
        // The constructor returns only after the helper has printed its first line, or after the
        // waits have run out. A test has to assert held() before it relies on the lock, or it
        // would pass or fail on an unlocked file.
        m_process.start(toolPath(QStringLiteral("HoldDatabaseLock")), {database});
        m_held = m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000)
                 && m_process.readLine().trimmed() == "held";
    }
    ~LockHolder() { release(); }
    bool held() const { return m_held; }
    void release()
    {
        // Makes a second call harmless: a test may release the lock in the middle, and the
        // destructor calls this again.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // The end of its input is the helper's cue to finish. Only a helper that is still there 10
        // seconds later is killed, and the last wait then collects it.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

// One way to spoil the file. The text in says follows directly on the path in the message, and
// quotesTheDatabase tells whether the message also passes on the database engine's own words.
struct SpoiledFileCase {
    const char* name;
    void (*spoil)(const QString& path);
    const char* says;
    bool quotesTheDatabase;
};

TEST_F(StartupFaultTest, SpoiledDatabaseIsRefusedWithWhatIsWrongAndWhere)
{
    // The fault: a damaged file started without a word and took saves into it; an empty one
    // failed later with "no such table".
    const SpoiledFileCase cases[] = {
        {"pages overwritten", overwritePages, "is damaged and cannot be used.", true},
        {"zero length", makeEmpty, "is empty, not a Tallyvane database.", false},
    };
    for (const SpoiledFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a whole new file, so the damage of one round cannot account for
        // the refusal in the next.
        QFile::remove(database);
        tv::createDatabase(database);
        c.spoil(database);
        prompts->asked.clear();

        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        // Exactly one message: a start that went on after the refusal and failed again further
        // down would show a second one.
        ASSERT_EQ(prompts->asked.size(), 1);
        const tv::PromptRequest& told = prompts->asked[0];
        EXPECT_EQ(told.title, "Tallyvane");
        EXPECT_EQ(told.icon, tv::PromptIcon::Critical);
        EXPECT_TRUE(told.text.startsWith("The database file\n" + QDir::toNativeSeparators(database) + "\n" + c.says))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.endsWith("\nCannot continue.")) << told.text.toStdString();
        EXPECT_EQ(told.text.contains("\nThe database says: "), c.quotesTheDatabase) << told.text.toStdString();
        // Trying again cannot mend the file, so there is no Retry to loop on.
        EXPECT_EQ(told.buttons, QList<tv::PromptButton>{tv::PromptButton::Ok});
        // The shared connection object exists by now, so the check has to be that it is closed,
        // not that it is absent.
        ASSERT_TRUE(gAdoUtils);
        EXPECT_FALSE(gAdoUtils->isOpen());
    }
}

// Catches the wait window each time it comes up, with what it says then.
class WaitWindowWatch : public QObject {
public:
    // A filter on the application sees the events of all its objects, so the test needs no pointer
    // to a window that the start makes and drops by itself. The watch has to exist before
    // startUp() is called, and it stops with its scope.
    WaitWindowWatch() { qApp->installEventFilter(this); }
    ~WaitWindowWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The message is read at the moment of showing, so later progress texts are not recorded.
        // Show events of other widgets fail the cast and are passed over.
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<frmWait*>(watched))
                shown << window->message();
        // False lets the event go on to its window; the watch only looks.
        return false;
    }
};

TEST_F(StartupFaultTest, TheReadOnlyRefusalShowsHowFarItsCheckHasComeWhereItReadsEveryPage)
{
    // The fault: a read-only place's refusal read the whole file first, with no sign of it.
    const QString folder = QFileInfo(database).absolutePath();
    // Permission bits do not bind the superuser, so for that user the folder is made immutable
    // instead. Both ways are undone by the same call with false.
    const auto readOnly = [&](bool on) {
        if (::geteuid() == 0)
            return setImmutable(folder, on);
        return QFile::setPermissions(folder, on ? QFile::ReadOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // A failed ASSERT leaves the test at once. Without this guard the folder would then stay
    // read-only and the temporary folder could not be removed.
    const auto writableAgain = qScopeGuard([&] { readOnly(false); });
    addRows(database, "the file's own");
    const QString checking = "\nChecking the database\n" + QDir::toNativeSeparators(database) + "\n";
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "a hot journal beside it" : "nothing beside it");
        // The journal has to be made while the folder can still be written, so this comes before
        // the folder is closed off. The round without a journal runs first, as the journal would
        // otherwise lie beside the file in both.
        if (journal)
            killWriterMidChange(database);
        ASSERT_TRUE(readOnly(true));
        WaitWindowWatch watch;
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        closeSharedConnection();
        ASSERT_TRUE(readOnly(false));
        // With nothing beside the file the refusal comes without reading every page, so no wait
        // window may appear. The hot journal is what calls for the long check, and the window then
        // gives that as its reason.
        if (!journal) {
            EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(" | ").toStdString();
            continue;
        }
        ASSERT_FALSE(watch.shown.isEmpty());
        EXPECT_TRUE(watch.shown.first().startsWith("The database cannot be written where it is, and it has an unfinished "
                                                   "change beside it." + checking))
            << watch.shown.first().toStdString();
    }
}

TEST_F(StartupFaultTest, EveryPageIsReadOnlyAfterARunThatDidNotEndNormally)
{
    // The fault: every start read the whole file, so the start grew with the database.
    const QString lock = tv::DatabaseLock::lockFileOf(database);
    const QString damaged = "The database file\n" + QDir::toNativeSeparators(database) +
                            "\nis damaged and cannot be used.\nThe database says: ";
    // Crosses two facts, a damaged page and a killed copy before, with the result expected.
    struct Case {
        const char* name;
        bool pageDamaged;
        bool killedBefore;
        tv::StartupResult result;
    };
    // Only the last row is refused. The third row states the price of a quick start: damage in a
    // page the start does not read goes unnoticed after a normal end, and the result is Ready.
    const Case cases[] = {
        {"whole, after a normal end", false, false, tv::StartupResult::Ready},
        {"whole, after a killed copy", false, true, tv::StartupResult::Ready},
        {"damaged, after a normal end", true, false, tv::StartupResult::Ready},
        {"damaged, after a killed copy", true, true, tv::StartupResult::DatabaseUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeSharedConnection();
        QFile::remove(database);
        tv::createDatabase(database);
        if (c.pageDamaged)
            tvtest::damageUnreadPage(database);
        if (c.killedBefore)
            tvtest::leaveLockOfKilledCopy(database);
        prompts->asked.clear();
        // Made anew in each round, so the list of windows starts empty and holds only what this
        // start showed.
        WaitWindowWatch watch;

        EXPECT_EQ(tv::startUp(program), c.result);
        // The full check shows how far it has come.
        if (c.killedBefore) {
            // Has to be an ASSERT, since the next line reads the first entry.
            ASSERT_FALSE(watch.shown.isEmpty());
            EXPECT_TRUE(watch.shown[0].startsWith("The program did not end normally last time.\nChecking the database\n" +
                                                  QDir::toNativeSeparators(database)))
                << watch.shown[0].toStdString();
        } else {
            EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(" | ").toStdString();
        }
        if (c.result == tv::StartupResult::Ready) {
            EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
            // A normal end clears the mark, the full check having passed.
            closeSharedConnection();
            // For the whole file after a killed copy this shows more than tidiness: the leftover
            // mark is gone, so the start after this one is quick again.
            EXPECT_FALSE(QFileInfo::exists(lock));
            continue;
        }
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith(damaged)) << prompts->asked[0].text.toStdString();
        // The mark stays until a full check passes, so the next start refuses the file again, put
        // back from where it was kept aside.
        closeSharedConnection();
        EXPECT_TRUE(QFileInfo::exists(lock));
        // The refusal moved the damaged file aside, so the list holds that one file.
        const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
        ASSERT_EQ(kept.size(), 1);
        // QFile::rename() does not overwrite, so its success also shows that nothing had been put
        // at the database's place in the meantime.
        ASSERT_TRUE(QFile::rename(kept[0].path, database));
        prompts->asked.clear();
        // Nothing marks the copy as killed this time except the lock file left from before. If the
        // refusal had removed it, this start would take the quick way and open the damaged file.
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith(damaged)) << prompts->asked[0].text.toStdString();
    }
}

TEST_F(StartupFaultTest, DatabaseLockedByAnotherProgramOffersRetryUntilItIsFree)
{
    // The lock belongs to another process, as a lock taken in this one would not stand for another
    // program.
    LockHolder holder(database);
    ASSERT_TRUE(holder.held());
    const QString says =
        "The database file\n" + QDir::toNativeSeparators(database) + "\nis in use by another program.";

    // Cancel ends the start. The fault: the file was called "not a readable database".
    prompts->answer = [](const tv::PromptRequest&) { return tv::PromptButton::Cancel; };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith(says)) << prompts->asked[0].text.toStdString();
    // Retry is offered here, unlike for a damaged file, because the cause can go away while the
    // message is up.
    EXPECT_EQ(prompts->asked[0].buttons, (QList<tv::PromptButton>{tv::PromptButton::Retry, tv::PromptButton::Cancel}));

    // Once the other program lets go, Retry carries the start on.
    prompts->asked.clear();
    // The lock is released inside the answer, that is, between the first attempt and the second.
    // The one recorded message then shows that the first Retry was enough and that it looked at
    // the file again.
    prompts->answer = [&](const tv::PromptRequest&) {
        holder.release();
        return tv::PromptButton::Retry;
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith(says));
    ASSERT_TRUE(gAdoUtils);
    EXPECT_TRUE(gAdoUtils->isOpen());
}

TEST_F(StartupFaultTest, ReadOnlyFileOrFolderIsNamedAtStart)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString folder = QFileInfo(database).absolutePath();
    struct Case {
        const char* name;
        QString path;
        QFile::Permissions permissions;
        QString says;
    };
    // The folder matters as much as the file, since SQLite has to create its journal beside the
    // database. The folder keeps its execute bit, without which the file in it could not be
    // reached at all and the fault would be another one.
    const Case cases[] = {
        {"file", database, QFile::ReadOwner,
         "The database file\n" + QDir::toNativeSeparators(database) + "\nis read-only"},
        {"folder", folder, QFile::ReadOwner | QFile::ExeOwner,
         "The folder\n" + QDir::toNativeSeparators(folder) + "\nthat holds the database is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts->asked.clear();
        ASSERT_TRUE(QFile::setPermissions(c.path, c.permissions));
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        // Both are put back whichever was changed, and before the assertions, so a failed one does
        // not leave a folder that cannot be cleaned away.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith(c.says)) << prompts->asked[0].text.toStdString();
        EXPECT_EQ(prompts->asked[0].buttons, QList<tv::PromptButton>{tv::PromptButton::Ok});
    }
}

TEST_F(StartupFaultTest, DatabaseSettingWithBlanksOrControlCharactersIsNamed)
{
    // The fault: each ended in "REZARA Database is not available at" a path that looked right.
    const QString native = QDir::toNativeSeparators(database);
    struct Case {
        const char* name;
        QString setting;
        QString says;
    };
    // Positions count from 1. The tab goes in after the first three characters and is therefore at
    // position 4; a line break after a path of 20 characters would be at position 21. The blanks
    // are expected between quotation marks, where a reader can see them.
    const Case cases[] = {
        {"leading blank", " " + database, "has blanks before or after the path:\n\" " + native + "\""},
        {"trailing blank", database + "  ", "has blanks before or after the path:\n\"" + native + "  \""},
        {"tab inside", database.left(3) + "\t" + database.mid(3), "holds a control character (code 9) at position 4"},
        {"line break at end", database + "\n", "holds a control character (code 10) at position " +
                                                    QString::number(database.size() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts->asked.clear();
        tv::SettingsStore::save("Database", c.setting);
        // The result is DatabaseMissing, not DatabaseUnusable: the setting is at fault and no file
        // has been judged.
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString told = prompts->asked[0].text;
        EXPECT_TRUE(told.startsWith("The setting \"Database\" " + c.says)) << told.toStdString();
        EXPECT_TRUE(told.endsWith("\nCannot continue.")) << told.toStdString();
        EXPECT_EQ(prompts->asked[0].icon, tv::PromptIcon::Critical);
    }
}

TEST_F(StartupFaultTest, RelativeDatabaseSettingMeansTheProgramFolderAndAForeignDatabaseIsNamed)
{
    // The fault: started from another folder, a relative setting named a file there.
    QDir(program).mkpath("Shared");
    ASSERT_TRUE(QFile::copy(database, QDir(program).filePath("Shared/office.db")));
    const QString startedIn = QDir::currentPath();
    // The start runs from a folder other than the program's, so a path resolved against the
    // current folder would miss the copy made above.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    tv::SettingsStore::save("Database", "Shared/office.db");
    // The result is kept and judged only after the current folder is back, so that a failed check
    // does not leave the following tests in the wrong folder.
    const tv::StartupResult relative = tv::startUp(program);
    QDir::setCurrent(startedIn);
    EXPECT_EQ(relative, tv::StartupResult::Ready);
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    ASSERT_TRUE(gAdoUtils);
    EXPECT_EQ(gAdoUtils->databaseFile(), QDir(program).filePath("Shared/office.db"));
    // Closed for a copy over its file (reconciliation's "Make permanent"), the database stays held.
    gAdoUtils->CloseConn();
    EXPECT_TRUE(QFileInfo::exists(QDir(program).filePath("Shared/office.db.lock")));
    // Closing the connection alone kept the lock file; it goes only with this reset, which shows
    // that the hold on the database lasts longer than the connection.
    tvtest::resetStartupState();
    EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath("Shared/office.db.lock")));

    // The fault: another program's database ended in "Unknown Error in ComponentStatus".
    const QString foreign = QDir(program).filePath("Shared/other.db");
    {
        // The block closes this connection before the start looks at the file, so the refusal
        // comes from what the file holds and not from its being in use.
        tv::Connection other(foreign);
        other.open(true);
        other.execute("CREATE TABLE Invoices (ID INTEGER PRIMARY KEY, Amount DOUBLE)");
    }
    tv::SettingsStore::save("Database", foreign);
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "The file\n" + QDir::toNativeSeparators(foreign) +
                                          "\nis not a Tallyvane database of this version: table qor_leas is "
                                          "missing.\nCannot continue.");
    EXPECT_EQ(prompts->asked[0].icon, tv::PromptIcon::Critical);
}

TEST_F(StartupFaultTest, ADatabaseLackingATableOrColumnOfTheShippedSchemaIsNamedAtStart)
{
    // Such a file passed the start and failed later with "Error No: -2147467259 ... no such table".
    struct Case {
        // A round is one change to a newly built database and the words that should name it.
        const char* name;
        const char* change;
        const char* says;
    };
    // When a whole table is gone the message names the table alone; when only a column is gone it
    // names the column and its table. All three changes leave a healthy SQLite file, so a check
    // for damage would not find them.
    const Case cases[] = {
        {"status table dropped", "DROP TABLE LEA_FORMS_STATUS", "table LEA_FORMS_STATUS is missing"},
        {"status column dropped", "ALTER TABLE LEA_FORMS_STATUS DROP COLUMN PY_CORRECTION_NOTE",
         "column PY_CORRECTION_NOTE of table LEA_FORMS_STATUS is missing"},
        {"entry column dropped", "ALTER TABLE ATT_SD DROP COLUMN CERT_KEY", "column CERT_KEY of table ATT_SD is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeSharedConnection();
        QFile::remove(database);
        tv::createDatabase(database);
        {
            // The change is made through a connection of its own, closed at the end of the block,
            // so the start finds a finished file that nobody holds.
            tv::Connection db(database);
            db.open();
            db.execute(QLatin1String(c.change));
        }
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        // The whole text is compared, so a second missing item or a changed ending would be
        // noticed too.
        EXPECT_EQ(prompts->asked[0].text, "The file\n" + QDir::toNativeSeparators(database) +
                                              "\nis not a Tallyvane database of this version: " + c.says +
                                              ".\nCannot continue.");
        EXPECT_EQ(prompts->asked[0].icon, tv::PromptIcon::Critical);
    }
}

TEST(ShippedSchemaTest, ListsEveryTableAndColumnADatabaseBuiltFromItHolds)
{
    // The start compares files with this list; a table or column it missed would pass unchecked.
    tvtest::TestDatabase db(false);
    QStringList built;
    // Reads what the database really holds: its tables in the order they were made, each with its
    // columns in order. The list it is compared with has to follow the same order.
    tv::Recordset stored = db.connection().query(
        "SELECT m.name || '.' || p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
        "WHERE m.type = 'table' ORDER BY m.rowid, p.cid");
    for (stored.moveFirst(); !stored.eof(); stored.moveNext())
        built << stored.value(0).toString();
    QStringList listed;
    for (const tv::ShippedTable& table : tv::shippedTables())
        for (const QString& column : table.columns)
            listed << table.name + "." + column;
    // Joined line by line, a difference shows up as the very table and column that is missing or
    // extra.
    EXPECT_EQ(listed.join("\n").toStdString(), built.join("\n").toStdString());
    // The opposite risk: the check must not find fault with a database built from the schema
    // itself, or every new file would be refused.
    EXPECT_TRUE(tv::databaseSchemaFault(db.connection()).isEmpty());
}

TEST_F(StartupFaultTest, ADanglingLinkAtTheDatabasePlaceIsNamedAndNothingIsMadeAtItsTarget)
{
    // The fault: a new sample database was built, without a word, where the link led.
    const QString target = QDir(dir.path()).filePath("moved-away/REZARA.db");
    // The folder moved-away does not exist either, so the test can tell whether the start made a
    // file there or even just the folder for it.
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::link(target, database));
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "The database place\n" + QDir::toNativeSeparators(database) +
                                          "\nis a symbolic link to\n" + QDir::toNativeSeparators(target) +
                                          "\nwhere there is no file. No database is made there; correct the link "
                                          "or remove it.\nCannot continue.");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(target).absolutePath()));
    // The link is left as it was, for the user to correct or remove.
    EXPECT_TRUE(QFileInfo(database).isSymLink());
}

TEST_F(StartupFaultTest, SettingsFileThatCannotBeWrittenIsToldOnceAndTheStartGoesOn)
{
    // A folder where the file should be cannot be written, whoever runs the program.
    const QString settings = QDir(dir.path()).filePath("settings-folder.ini");
    ASSERT_TRUE(QDir().mkpath(settings));
    tv::SettingsStore::useFile(settings);

    // The start is Ready in spite of the message: settings that cannot be saved cost only the
    // choice of period, so the message is a warning.
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "The settings file\n" + QDir::toNativeSeparators(settings) +
                                          "\ncannot be written: a period chosen in this session will not be kept.");
    EXPECT_EQ(prompts->asked[0].icon, tv::PromptIcon::Warning);
}

// Goes through the start twice, with components as a link to a folder inside the program folder
// and then to one outside it.
TEST_F(StartupFaultTest, ComponentsFolderMustLeadToAPlaceInsideTheProgramFolder)
{
    const QString linked = QDir(program).filePath("components");
    struct Case {
        const char* name;
        QString target;
        bool refused;
    };
    const Case cases[] = {
        {"inside", QDir(program).filePath("plugins"), false},
        {"outside", QDir(dir.path()).filePath("elsewhere"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts->asked.clear();
        QDir().mkpath(c.target);
        // QFile::copy() does not overwrite, so an older copy has to go first.
        QFile::remove(QDir(c.target).filePath("libTallyvaneSample.so"));
        ASSERT_TRUE(QFile::copy(sampleLibrary(), QDir(c.target).filePath("libTallyvaneSample.so")));
        // link() does not overwrite either, so the place is cleared: the first call takes a real
        // folder and what is in it, the second takes the link made by the round before.
        QDir(linked).removeRecursively();
        QFile::remove(linked);
        ASSERT_TRUE(QFile::link(c.target, linked));

        if (!c.refused) {
            EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
            EXPECT_TRUE(prompts->asked.isEmpty());
            continue;
        }
        // A folder that was itself a link leading out was taken as it stood, and its libraries loaded.
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::ComponentsMissing);
        ASSERT_EQ(prompts->asked.size(), 1);
        // The expected text uses the canonical path, as the message names the place the link
        // finally leads to, with other links on the way resolved.
        EXPECT_EQ(prompts->asked[0].text, "The components folder\n" + QDir::toNativeSeparators(linked) + "\nleads to\n" +
                                              QDir::toNativeSeparators(QFileInfo(c.target).canonicalFilePath()) +
                                              "\noutside the program folder.\nCannot continue.");
        EXPECT_EQ(prompts->asked[0].icon, tv::PromptIcon::Critical);
        // Nor does the host load from it, whoever asks.
        QString why;
        EXPECT_FALSE(tv::ComponentHost::instance().createCalculate("TallyvaneSample.clsCalculate", &why));
        EXPECT_TRUE(why.contains("is refused: it leads to")) << why.toStdString();
    }
}

// A components folder beside a folder outside it, each holding a copy of the sample component.
class ComponentFolderTest : public ::testing::Test {
protected:
    // Lays out one real library in the folder and four links beside it: to that library, to one
    // outside by a relative and by an absolute path, and to nothing. The part after "lib" is the
    // component name the tests ask for.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        components = QDir(dir.path()).filePath("components");
        const QString elsewhere = QDir(dir.path()).filePath("elsewhere");
        QDir().mkpath(components);
        QDir().mkpath(elsewhere);
        ASSERT_TRUE(QFile::copy(sampleLibrary(), QDir(components).filePath("libInside.so"))) << sampleLibrary().toStdString();
        ASSERT_TRUE(QFile::copy(sampleLibrary(), QDir(elsewhere).filePath("libOutside.so")));
        // A relative target is read from the folder the link lies in, so this one leads to the
        // file beside it, while the next one climbs out with "..".
        ASSERT_TRUE(QFile::link("libInside.so", QDir(components).filePath("libLinkedInside.so")));
        ASSERT_TRUE(QFile::link("../elsewhere/libOutside.so", QDir(components).filePath("libLinkedOutside.so")));
        ASSERT_TRUE(QFile::link(QDir(elsewhere).filePath("libOutside.so"), QDir(components).filePath("libLinkedAbsolute.so")));
        ASSERT_TRUE(QFile::link("libGone.so", QDir(components).filePath("libDangling.so")));
        tv::ComponentHost::instance().setComponentsFolder(components);
    }

    void TearDown() override
    {
        // The host is one object for the whole test process. Its folder, time limit and test
        // program are therefore set back here, or the next test would start with those of this
        // one.
        tv::ComponentHost::instance().setComponentsFolder(QString());
        tv::ComponentHost::instance().setProbeTimeLimit(0);
        tv::ComponentHost::instance().setProbeProgram(QString());
        gValidateClassName.clear();
        gCalculateClassName.clear();
    }

    QTemporaryDir dir;
    QString components;
};

TEST_F(ComponentFolderTest, LibrariesLoadOnlyFromInsideTheFolder)
{
    struct Case {
        const char* component;
        bool loads;
        const char* reasonPart;
    };
    // The fault: a link leading out of the folder was followed and its library loaded.
    const Case cases[] = {
        {"Inside", true, ""},
        {"LinkedInside", true, ""},
        {"LinkedOutside", false, "outside the components folder"},
        {"LinkedAbsolute", false, "outside the components folder"},
        {"Dangling", false, "leads to no file"},
    };
    tv::ComponentHost& host = tv::ComponentHost::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        QString why;
        // The part before the dot picks the library, so "LinkedInside.clsCalculate" is looked for
        // in libLinkedInside.so.
        const auto object = host.createCalculate(QString::fromLatin1(c.component) + ".clsCalculate", &why);
        EXPECT_EQ(bool(object), c.loads) << why.toStdString();
        // A refused component must not be reported as having a library file either.
        EXPECT_EQ(host.libraryFile(c.component).isEmpty(), !c.loads);
        if (!c.loads) {
            EXPECT_TRUE(why.contains(c.reasonPart)) << why.toStdString();
            // A refusal has to name the components folder, so the reader knows where to look.
            EXPECT_TRUE(why.contains(QDir::toNativeSeparators(components))) << why.toStdString();
        }
    }
    // A library loaded through a link inside the folder is the file it leads to.
    EXPECT_EQ(host.libraryFile("LinkedInside"), QFileInfo(QDir(components).filePath("libInside.so")).canonicalFilePath());
}

TEST_F(ComponentFolderTest, StatusSaysWhyALinkedOrUnfoundComponentIsNotPresent)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    // Changes the configured name only. The file of that name does exist in the folder, as a link
    // leading out, so the short "not present" by itself would mislead.
    db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = 'LinkedOutside' WHERE Period_ID = 1");
    EXPECT_FALSE(ComponentStatus(2003, 1));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith("LinkedOutside not present (The library of the component "
                                                  "LinkedOutside is refused: it leads to "))
        << prompts->asked[0].text.toStdString();

    // A missing folder is named, where a plain missing library keeps the short line.
    db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = 'Nothing' WHERE Period_ID = 1");
    EXPECT_FALSE(ComponentStatus(2003, 1));
    ASSERT_EQ(prompts->asked.size(), 2);
    // The line comes twice because the component stands for two classes, one for edit checks and
    // one for calculation, and each is looked for on its own.
    EXPECT_EQ(prompts->asked[1].text, "Nothing not present\nNothing not present");
    const QString missing = QDir(dir.path()).filePath("no-components");
    // The configuration stays as it was, so the added reason can only come from the missing
    // folder. The prompts are not cleared in this test, which is why the counts run 1, 2, 3.
    tv::ComponentHost::instance().setComponentsFolder(missing);
    EXPECT_FALSE(ComponentStatus(2003, 1));
    ASSERT_EQ(prompts->asked.size(), 3);
    EXPECT_TRUE(prompts->asked[2].text.startsWith("Nothing not present (The components folder " +
                                                  QDir::toNativeSeparators(missing) + " does not exist.)"))
        << prompts->asked[2].text.toStdString();
}

TEST_F(ComponentFolderTest, ALibraryThatCrashesOrHangsIsNamedAndNeverLoaded)
{
    // The fault: each of these took the program down, or hung it for good.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tv::ComponentHost& host = tv::ComponentHost::instance();
    // Period 2 is what the messages below call P-2.
    const auto configure = [&](const QString& component) {
        db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = ? WHERE Period_ID = 2", {component});
    };
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.component);
        const QString name = QString::fromLatin1(c.component);
        ASSERT_TRUE(QFile::copy(faultLibrary(c.component), QDir(components).filePath("lib" + name + ".so")))
            << faultLibrary(c.component).toStdString();
        configure(name);
        host.setProbeTimeLimit(c.timeLimitMs);
        prompts->asked.clear();
        EXPECT_FALSE(ComponentStatus(2003, 2));
        // One line for the pair of classes the component stands for.
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString line = "The component " + name + " for P-2 could not be loaded: " + c.says + ".";
        EXPECT_EQ(prompts->asked[0].text, line);
        // Asked again, as the period menus do, the verdict stands without another trial.
        host.setProbeProgram(QDir(dir.path()).filePath("no-probe-here"));
        EXPECT_FALSE(ComponentStatus(2003, 2));
        ASSERT_EQ(prompts->asked.size(), 2);
        EXPECT_EQ(prompts->asked[1].text, line);
        // Set back before the next round, whose library has to get a real trial.
        host.setProbeProgram(QString());
        QString why;
        EXPECT_FALSE(host.createCalculate(name + ".clsCalculate", &why));
        // Asked directly, the host gives the same reason without the period, which only
        // ComponentStatus() knows.
        EXPECT_EQ(why, "The component " + name + " could not be loaded: " + c.says + ".");
    }
    // A good library passes its trial and loads.
    host.setProbeTimeLimit(0);
    // After all the refusals in this same host, a good library must still get through: a verdict
    // holds for its own component only.
    configure("Inside");
    prompts->asked.clear();
    EXPECT_TRUE(ComponentStatus(2003, 2));
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(host.probeRefusal("Inside").isEmpty());
}

TEST_F(ComponentFolderTest, AFactoryOfTheWrongKindOrOneThatThrowsIsRefusedByName)
{
    // The fault: the wrong kind passed the start; a factory that threw was said to have no such class.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tv::ComponentHost& host = tv::ComponentHost::instance();
    // Two reasons per component, because these libraries do load and fail only when a class is
    // made. Each class is then judged on its own, unlike a library that fails its trial and gets
    // one line for both.
    const struct {
        const char* component;
        QString validateWhy;
        QString calculateWhy;
    } cases[] = {
        {"FaultWrongKind", "The class FaultWrongKind.clsValidate is not an edit-check class.",
         "The class FaultWrongKind.clsCalculate is not a calculation class."},
        {"FaultThrowInCreate",
         "The component FaultThrowInCreate failed to create its class clsValidate: it threw \"the licence file of "
         "this component is missing\".",
         "The component FaultThrowInCreate failed to create its class clsCalculate: it threw \"the licence file of "
         "this component is missing\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const QString name = QString::fromLatin1(c.component);
        ASSERT_TRUE(QFile::copy(faultLibrary(c.component), QDir(components).filePath("lib" + name + ".so")))
            << faultLibrary(c.component).toStdString();
        db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = ? WHERE Period_ID = 2", {name});
        prompts->asked.clear();
        EXPECT_FALSE(ComponentStatus(2003, 2));
        ASSERT_EQ(prompts->asked.size(), 1);
        // The edit-check class is reported first and the calculation class second, each on its own
        // line.
        EXPECT_EQ(prompts->asked[0].text, name + " not present (" + c.validateWhy + ")\n" + name + " not present (" +
                                              c.calculateWhy + ")");
        QString why;
        // The factory's exception must not come out of this call: the result is empty and the
        // reason carries what was thrown.
        EXPECT_FALSE(host.createCalculate(name + ".clsCalculate", &why));
        EXPECT_EQ(why, c.calculateWhy);
        EXPECT_FALSE(host.createValidate(name + ".clsValidate", &why));
        EXPECT_EQ(why, c.validateWhy);
    }
}

TEST_F(ProgramExitTest, StartEndingOnAComponentMessageAndAbortBothEndWithTheirCode)
{
    // The fault: both ended in a crash (exit 139): the shared connection was closed after Qt's
    // connection registry had gone.
    struct Case {
        const char* mode;
        const char* lastBox;
    };
    // Each mode ends the program in its own way, and lastBox is how its last message has to begin.
    const Case cases[] = {
        {"start", "[Tallyvane] TallyvaneSample not present"},
        {"abort", "[Exception] Error No: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Ended ended = run(c.mode);
        EXPECT_EQ(ended.status, QProcess::NormalExit) << ended.output.toStdString();
        // Code 1 is the program's own ending. A crash by signal 11 would show as 139, that is 128
        // + 11, through a shell, and not as a normal exit here.
        EXPECT_EQ(ended.code, 1) << ended.output.toStdString();
        // Under a sanitizer a report at exit also ends with code 1; only its text tells them apart.
        EXPECT_FALSE(ended.output.contains("Sanitizer") || ended.output.contains("runtime error:"))
            << ended.output.toStdString();
        // Every message box is printed on a line that starts with a bracket. If the only one is on
        // the first line, nothing is found, box is -1, and mid(0) takes the whole output, so that
        // case works too.
        const int box = ended.output.lastIndexOf("\n[");
        EXPECT_TRUE(ended.output.mid(box + 1).startsWith(c.lastBox)) << ended.output.toStdString();
        // Either way the database is let go, not left to be found stale.
        EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath("Data/REZARA.db.lock")));
    }
    // The first start built the database the second one opened.
    EXPECT_TRUE(QFileInfo(QDir(program).filePath("Data/REZARA.db")).isFile());
}

TEST_F(ProgramExitTest, BrokenComponentEndsTheStartWithItsNameAndTheReason)
{
    const QString installed = QDir(program).filePath("components/libTallyvaneSample.so");
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.component);
        QFile::remove(installed);
        // The broken library takes the place and name of the sample, so the messages speak of
        // TallyvaneSample whatever the fault is.
        ASSERT_TRUE(QFile::copy(faultLibrary(c.component), installed));
        // The limit goes to the program as an argument, with 0 for its own limit.
        const Ended ended = run({"check", QString::number(c.timeLimitMs)});
        EXPECT_EQ(ended.status, QProcess::NormalExit) << ended.output.toStdString();
        EXPECT_EQ(ended.code, 1) << ended.output.toStdString();
        EXPECT_EQ(lastBox(ended.output),
                  QString("[Tallyvane] The component TallyvaneSample for P-1 could not be loaded: %1.").arg(c.says))
            << ended.output.toStdString();
        // The program prints [logon] once the start has come through, so its absence shows that
        // the start really stopped at the component.
        EXPECT_FALSE(ended.output.contains("[logon]"));
    }
    QFile::remove(installed);
    // With the good library back under the same name the start succeeds: the refusals of the runs
    // before do not stick to the name.
    ASSERT_TRUE(QFile::copy(sampleLibrary(), installed));
    const Ended ended = run("check");
    EXPECT_EQ(ended.status, QProcess::NormalExit);
    EXPECT_EQ(ended.code, 0) << ended.output.toStdString();
    EXPECT_TRUE(ended.output.endsWith("[logon]\n")) << ended.output.toStdString();
}

TEST_F(ProgramExitTest, ComponentThatPassedIsTriedAgainOnlyWhenWhatItHoldsChanges)
{
    const QString installed = QDir(program).filePath("components/libTallyvaneSample.so");
    ASSERT_TRUE(QFile::copy(sampleLibrary(), installed));
    // This run makes the trial and remembers that it was passed; everything below builds on that.
    EXPECT_EQ(run("check").code, 0);

    // Without the test program, a start with the same library needs no trial.
    ASSERT_TRUE(QFile::remove(trialFile));
    // The test program has been removed, so a new trial would have to fail. Code 0 can only come
    // from the remembered pass.
    const Ended again = run("check");
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.endsWith("[logon]\n")) << again.output.toStdString();

    // Another library of the same size and time is tried again, and with no test program it is not
    // loaded. The fault: size and time were all that was compared, so it skipped its trial.
    QFile file(installed);
    const QDateTime passedAt = QFileInfo(installed).lastModified();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray passed = file.readAll();
    file.close();
    // GCC writes this text into the files it builds. The assertion stops the test where the
    // library does not hold it, since the change below would have nothing to alter.
    const qsizetype comment = passed.indexOf("GCC: (");
    ASSERT_GE(comment, 0);
    QByteArray other = passed;
    other[comment] = 'g';  // in the compiler's note, which loading never reads
    // Writes over the file in place without shortening it, which works because both contents have
    // the same length. The time is set after the write, which would otherwise move it, and is
    // checked once more after closing. An ASSERT in here leaves only the lambda, so the test
    // itself goes on.
    const auto rewrite = [&](const QByteArray& content, const QDateTime& when) {
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(content), content.size());
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        ASSERT_EQ(QFileInfo(installed).size(), content.size());
        ASSERT_EQ(QFileInfo(installed).lastModified(), when);
    };
    // One letter differs, while size and time are those of the library that passed. Only a
    // comparison of the contents can tell the two apart.
    rewrite(other, passedAt);
    const Ended changed = run("check");
    EXPECT_EQ(changed.code, 1) << changed.output.toStdString();
    EXPECT_EQ(lastBox(changed.output), "[Tallyvane] The component TallyvaneSample for P-1 could not be loaded: the test "
                                       "program " + QDir::toNativeSeparators(trialFile) + " is missing.")
        << changed.output.toStdString();

    // The library that passed, put back or only touched, needs no new trial: what it holds was tried.
    rewrite(passed, passedAt);
    EXPECT_EQ(run("check").code, 0);
    // The same contents with a time one hour earlier: a changed time alone must not call for a new
    // trial.
    rewrite(passed, passedAt.addSecs(-3600));
    const Ended touched = run("check");
    EXPECT_EQ(touched.code, 0) << touched.output.toStdString();
}

TEST_F(ProgramExitTest, AComponentRememberedUnderTheOlderStampIsTriedOnceMore)
{
    // A pass remembered under the older hash of what the library holds is not taken for this
    // library's: the next start tries it again and remembers it anew, so the start after needs none.
    const QString installed = QDir(program).filePath("components/libTallyvaneSample.so");
    ASSERT_TRUE(QFile::copy(sampleLibrary(), installed));
    ASSERT_EQ(run("check").code, 0);
    QFile library(installed);
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    // Builds the older form of the stamp: the component interface version, a bar, and the SHA-256
    // of the whole file in hexadecimal.
    const QString older = QString("%1|sha256:%2")
                              .arg(tv::kComponentApiVersion)
                              .arg(QString::fromLatin1(QCryptographicHash::hash(library.readAll(), QCryptographicHash::Sha256).toHex()));
    {
        // The program's own settings file, changed between two runs. The block ends the QSettings
        // object, which writes the change to disk before the next run reads it.
        QSettings settings(QDir(dir.path()).filePath("config/ZAV-QOR/ZAV-QOR.ini"), QSettings::IniFormat);
        settings.beginGroup("ComponentTrials");
        const QStringList keys = settings.childKeys();
        // Only one component has been tried, so there is one entry, and it can be found without
        // knowing how its key is formed.
        ASSERT_EQ(keys.size(), 1);
        // If the current stamp had the older form, putting the older one in would change nothing
        // and the test would show nothing.
        EXPECT_NE(settings.value(keys[0]).toString(), older);
        settings.setValue(keys[0], older);
    }
    const QString away = trialFile + ".away";
    // Moved away and not deleted, because it is needed again. While it is gone, a start that wants
    // a trial gives itself away by the message about the missing test program.
    ASSERT_TRUE(QFile::rename(trialFile, away));
    const Ended tried = run("check");
    EXPECT_EQ(tried.code, 1) << tried.output.toStdString();
    EXPECT_EQ(lastBox(tried.output), "[Tallyvane] The component TallyvaneSample for P-1 could not be loaded: the test "
                                     "program " + QDir::toNativeSeparators(trialFile) + " is missing.")
        << tried.output.toStdString();
    ASSERT_TRUE(QFile::rename(away, trialFile));
    // With the test program back the trial is passed and remembered in the current form. The run
    // after it, again without the test program, is the proof.
    EXPECT_EQ(run("check").code, 0);
    ASSERT_TRUE(QFile::rename(trialFile, away));
    const Ended remembered = run("check");
    EXPECT_EQ(remembered.code, 0) << remembered.output.toStdString();
    EXPECT_TRUE(remembered.output.endsWith("[logon]\n")) << remembered.output.toStdString();
}

TEST_F(ProgramExitTest, ASecondCopyOnTheSameDatabaseIsRefusedWithTheHoldersNameUntilTheFirstEnds)
{
    // Two users whose copies share one database. The fault: the second started without a word,
    // as the one-copy lock lay in each user's own runtime folder.
    QProcess first;
    // The first copy stays running after this and holds the database; its input is kept open until
    // the test closes it.
    const QString started = startHolding(first, "ann");
    ASSERT_TRUE(started.endsWith("[logon]\n")) << started.toStdString();
    const QString database = QDir(program).filePath("Data/REZARA.db");
    EXPECT_TRUE(QFileInfo::exists(database + ".lock"));
    // Reconciliation's "locked by another process" checks see the running copy too.
    EXPECT_TRUE(tv::isDatabaseLocked(database));
    const auto holder = tv::DatabaseLock::heldByAnother(database);
    // Asserted first, as the next line looks into the holder.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->process, first.processId());

    // Another user name, so the refusal cannot come from anything the two copies share through one
    // user.
    const Ended refused = run({"check"}, "bob");
    EXPECT_EQ(refused.code, 1) << refused.output.toStdString();
    EXPECT_FALSE(refused.output.contains("[logon]"));
    // Cancel was chosen from Retry and Cancel.
    const QRegularExpression named(
        "^\\[Tallyvane\\] The database " + QRegularExpression::escape(QDir::toNativeSeparators(database)) +
        " is in use by \\S+: that program runs on this machine now, as process " + QString::number(first.processId()) +
        " since \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\nClose that program and choose Retry, or Cancel to end\\.$");
    EXPECT_TRUE(named.match(lastBox(refused.output)).hasMatch()) << refused.output.toStdString();

    // The end of its input lets the first copy finish normally, and a normal end takes the lock
    // file with it.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    EXPECT_FALSE(QFileInfo::exists(database + ".lock"));
    EXPECT_FALSE(tv::isDatabaseLocked(database));

    // The same start that was refused above now gets through, with nothing changed but the end of
    // the first copy.
    const Ended opened = run({"check"}, "bob");
    EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
    EXPECT_TRUE(opened.output.endsWith("[logon]\n")) << opened.output.toStdString();
}

TEST_F(ProgramExitTest, ACopyKilledWhileHoldingTheDatabaseHasTheNextStartCheckEveryPage)
{
    const QString database = QDir(program).filePath("Data/REZARA.db");
    QProcess building;
    // The first run only builds the database and ends normally, so there is a file to damage and
    // no lock left beside it.
    ASSERT_TRUE(startHolding(building, "ann").endsWith("[logon]\n"));
    building.closeWriteChannel();
    ASSERT_TRUE(building.waitForFinished(60000));
    tvtest::damageUnreadPage(database);

    // Only a full check finds the damage: after a normal end the start goes on.
    const Ended afterNormalEnd = run({"check"}, "bob");
    EXPECT_EQ(afterNormalEnd.code, 0) << afterNormalEnd.output.toStdString();
    EXPECT_TRUE(afterNormalEnd.output.endsWith("[logon]\n")) << afterNormalEnd.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database + ".lock"));

    QProcess killed;
    ASSERT_TRUE(startHolding(killed, "ann").endsWith("[logon]\n"));
    // kill() gives the program no chance to clear up, so the lock file stays behind and tells the
    // next start that the last run did not end normally.
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(database + ".lock"));

    const Ended afterKill = run({"check"}, "bob");
    EXPECT_EQ(afterKill.code, 1) << afterKill.output.toStdString();
    EXPECT_TRUE(lastBox(afterKill.output).startsWith("[Tallyvane] The database file\n" +
                                                     QDir::toNativeSeparators(database) +
                                                     "\nis damaged and cannot be used."))
        << afterKill.output.toStdString();
    // The lock also outlasts the refusal, so the next start checks every page again.
    EXPECT_TRUE(QFileInfo::exists(database + ".lock"));
}

TEST_F(ProgramExitTest, ALockLeftByACopyThatDiedDoesNotKeepTheNextOneOut)
{
    QProcess crashed;
    const QString started = startHolding(crashed, "ann");
    ASSERT_TRUE(started.endsWith("[logon]\n")) << started.toStdString();
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished(60000));
    const QString lockFile = QDir(program).filePath("Data/REZARA.db.lock");
    ASSERT_TRUE(QFileInfo::exists(lockFile));

    // The counterpart to the test before: the database is whole, so the check of every page passes
    // and the start goes on. The holder no longer runs, so its lock does not count as one in use.
    const Ended next = run({"check"}, "bob");
    EXPECT_EQ(next.code, 0) << next.output.toStdString();
    EXPECT_TRUE(next.output.endsWith("[logon]\n")) << next.output.toStdString();
    // The new copy took over the leftover lock and removed it at its own normal end.
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

} // namespace
