#include "Claimant.h"
#include "ProgramFolder.h"
#include "SshShare.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/ErrorReport.h"
#include "core/SettingsStore.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdio>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace faulttest;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class DatabaseClaimTest : public FirstCopyTest {
protected:
    // The shared connection moves to another file as the forecasting and reconciliation switches
    // move it: closed, pointed at the file, opened.
    static void switchTo(QString file)
    {
        gAdoUtils->CloseConn();
        gAdoUtils->ResetMDBFile(file);
        gAdoUtils->OpenConn();
    }
};

// "The database <path> is in use by <user>: that program runs on this machine now, as process <n>
// since <time>." as the box of a second copy, which then ended on Cancel.
QRegularExpression refusedNaming(const QString& path)
{
    return QRegularExpression("^\\[Tallyvane\\] The database " + QRegularExpression::escape(QDir::toNativeSeparators(path)) +
                              " is in use by \\S+: that program runs on this machine now, as process \\d+ since "
                              "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\nClose that program and choose "
                              "Retry, or Cancel to end\\.$");
}

TEST_F(DatabaseClaimTest, ASecondCopyIsRefusedByEveryPathAndLinkWhateverModeTheFirstIsIn)
{
    // A link's own lock file let a second copy in, and a first copy in forecasting mode let go of
    // the working database; both copies then wrote one file.
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    const QString forecast = QDir(program).filePath("Data/REZARA_Forecast2003 - 04.db");
    const QString reconciled = QDir(program).filePath("Reconciled/REZARA_RECON.db");
    ASSERT_TRUE(tv::copyDatabaseFile(database, forecast));
    ASSERT_TRUE(tv::copyDatabaseFile(database, reconciled));
    QDir(program).mkpath("Links");
    QDir(program).mkpath("Other");
    const QString linked = QDir(program).filePath("Links/office.db");
    const QString hard = QDir(program).filePath("Other/REZARA-hard.db");
    ASSERT_TRUE(QFile::link("../Data/REZARA.db", linked));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hard).constData()), 0);

    struct Spelling {
        const char* name;
        QString setting;
    };
    const Spelling spellings[] = {
        {"same path", database},
        {"relative path", "Data/REZARA.db"},
        {"'..' in the path", "Links/../Data/REZARA.db"},
        {"symbolic link", linked},
        {"hard link", hard},
    };
    struct Mode {
        const char* name;
        QString file;
        std::function<void()> enter;
    };
    const Mode modes[] = {
        {"normal", database, [&] { switchTo(database); }},
        {"forecasting", forecast, [&] { switchTo(forecast); }},
        {"reconciliation", reconciled, [&] { switchTo(reconciled); }},
        // As "Make permanent" leaves it: the working file replaced by a copy while closed.
        {"working file made anew", database,
         [&] {
             gAdoUtils->CloseConn();
             EXPECT_TRUE(tv::copyDatabaseFile(reconciled, database));
             switchTo(database);
             // The old link still names the file replaced; the new one names the new file.
             QFile::remove(hard);
             ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hard).constData()), 0);
         }},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.enter();
        ASSERT_EQ(gAdoUtils->databaseFile(), mode.file);
        for (const Spelling& s : spellings) {
            SCOPED_TRACE(s.name);
            setSetting("bob", "Database", s.setting);
            const Ended second = run({"check"}, "bob");
            EXPECT_EQ(second.code, 1) << second.output.toStdString();
            EXPECT_FALSE(second.output.contains("[logon]"));
            // Named as every operation names it: a link by the file it leads to.
            const QString named = QFileInfo(QDir(program).absoluteFilePath(s.setting)).canonicalFilePath();
            EXPECT_TRUE(refusedNaming(named).match(lastBox(second.output)).hasMatch()) << second.output.toStdString();
        }
    }
    // Back on the working database, the first copy lets go only as it ends.
    switchTo(database);
    closeSharedConnection();
    setSetting("bob", "Database", hard);
    const Ended after = run({"check"}, "bob");
    EXPECT_EQ(after.code, 0) << after.output.toStdString();
    EXPECT_TRUE(after.output.endsWith("[logon]\n")) << after.output.toStdString();
}

TEST_F(DatabaseClaimTest, TwoStartsRacingForADeadHoldersLockLetExactlyOneRunEachRound)
{
    // The dead holder's lock file was checked, removed and made again, so both could run.
    {
        QProcess dead;
        startAs(dead, "ann", {"hold"});
        QByteArray seen;
        while (!seen.contains("[logon]") && dead.waitForReadyRead(120000))
            seen += dead.readAll();
        ASSERT_TRUE(seen.contains("[logon]")) << seen.toStdString();
        dead.kill();
        ASSERT_TRUE(dead.waitForFinished(60000));
    }
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QFileInfo::exists(database + ".lock"));
        QProcess starts[2];
        QByteArray said[2];
        startAs(starts[0], "ann", {"hold"});
        startAs(starts[1], "bob", {"hold"});
        // Each start either runs (holds the database and waits) or is refused and ends.
        const auto settled = [&](int i) {
            return said[i].contains("[logon]") || starts[i].state() == QProcess::NotRunning;
        };
        for (int wait = 0; wait < 1200 && !(settled(0) && settled(1)); ++wait)
            for (int i = 0; i < 2; ++i) {
                starts[i].waitForReadyRead(50);
                said[i] += starts[i].readAll();
            }
        int running = 0;
        for (int i = 0; i < 2; ++i) {
            if (said[i].contains("[logon]")) {
                ++running;
                continue;
            }
            starts[i].waitForFinished(60000);
            said[i] += starts[i].readAll();
            EXPECT_EQ(starts[i].exitCode(), 1);
            EXPECT_TRUE(refusedNaming(database).match(lastBox(QString::fromLocal8Bit(said[i]))).hasMatch())
                << said[i].toStdString();
        }
        ASSERT_EQ(running, 1) << said[0].toStdString() << "\n----\n" << said[1].toStdString();
        // The one that runs dies in turn and is the next round's dead holder.
        for (QProcess& p : starts)
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(60000);
            }
    }
}

TEST_F(DatabaseClaimTest, AnotherMachinesLockIsNamedAndTakenOverOnlyAfterBothAnswers)
{
    // Such a lock kept every copy out for good, and its box did not name the lock file.
    const QString lockFile = tv::DatabaseLock::lockFileOf(database);
    const QString host = QSysInfo::machineHostName();
    // Another machine by its host name (as an earlier version wrote it), and a clone of this one:
    // its host name, another machine id.
    struct Machine {
        const char* name;
        QByteArray lock;
        QString told;
        QString machine;
    };
    const Machine machines[] = {
        {"another host name", "user=carol\nmachine=far-office-pc\nprocess=4242\nsince=2003-11-04T09:00:00Z\n",
         "far-office-pc", "far-office-pc"},
        {"this host name, another machine id",
         "user=carol\nmachine=" + host.toUtf8() +
             "\nmachineid=fedcba9876543210fedcba9876543210\nboot=00000000-0000-0000-0000-000000000000\nprocess=4242\n"
             "started=1\nsince=2003-11-04T09:00:00Z\n",
         host + " with the machine id fedcba9876543210fedcba9876543210, another machine than this one of the same "
                "name",
         host},
    };
    struct Case {
        const char* name;
        QList<tv::PromptButton> answers;
        tv::StartupResult result;
    };
    const Case cases[] = {
        {"cancelled", {tv::PromptButton::Cancel}, tv::StartupResult::DatabaseUnusable},
        {"take over, then not sure", {tv::PromptButton::Ignore, tv::PromptButton::No, tv::PromptButton::Cancel},
         tv::StartupResult::DatabaseUnusable},
        {"retried", {tv::PromptButton::Retry, tv::PromptButton::Cancel}, tv::StartupResult::DatabaseUnusable},
        {"take over, and sure", {tv::PromptButton::Ignore, tv::PromptButton::Yes}, tv::StartupResult::Ready},
    };
    std::vector<std::pair<const Machine*, const Case*>> runs;
    for (const Machine& m : machines)
        for (const Case& c : cases)
            runs.push_back({&m, &c});
    for (const auto& [machine, answered] : runs) {
        const Machine& m = *machine;
        const Case& c = *answered;
        SCOPED_TRACE(m.name);
        SCOPED_TRACE(c.name);
        const QByteArray& theirs = m.lock;
        restart();
        {
            QFile f(lockFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(theirs);
        }
        prompts->asked.clear();
        QList<tv::PromptButton> answers = c.answers;
        prompts->answer = [&](const tv::PromptRequest&) {
            return answers.isEmpty() ? tv::PromptButton::Cancel : answers.takeFirst();
        };
        EXPECT_EQ(tv::startUp(program), c.result);
        ASSERT_FALSE(prompts->asked.isEmpty());
        const tv::PromptRequest& box = prompts->asked[0];
        EXPECT_TRUE(box.text.startsWith("The database " + QDir::toNativeSeparators(database) + " is in use by carol on " +
                                        m.machine + " since "))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("\nIts lock file\n" + QDir::toNativeSeparators(lockFile) + "\nnames the machine " +
                                      m.told + "; from here it cannot be seen whether the program still runs there."))
            << box.text.toStdString();
        EXPECT_EQ(box.buttons, (QList<tv::PromptButton>{tv::PromptButton::Retry, tv::PromptButton::Ignore,
                                                        tv::PromptButton::Cancel}));
        if (c.answers.first() == tv::PromptButton::Ignore) {
            ASSERT_GE(prompts->asked.size(), 2);
            const tv::PromptRequest& sure = prompts->asked[1];
            EXPECT_TRUE(sure.text.startsWith("If the program on " + m.machine + " is still writing to the database, "
                                             "taking its lock over lets two copies write to it at once"))
                << sure.text.toStdString();
            EXPECT_EQ(sure.buttons, (QList<tv::PromptButton>{tv::PromptButton::Yes, tv::PromptButton::No}));
            EXPECT_EQ(sure.defaultButton, tv::PromptButton::No);
        }
        if (c.result != tv::StartupResult::Ready) {
            EXPECT_EQ(bytesOf(lockFile), theirs) << "nothing changes without both answers";
            continue;
        }
        EXPECT_TRUE(bytesOf(lockFile).contains("process=" + QByteArray::number(::getpid()) + "\n"))
            << bytesOf(lockFile).toStdString();
        EXPECT_FALSE(tv::DatabaseLock::heldByAnother(database));
    }
}

// An empty lock file was taken over after some 470 ms of sleeping, while the copy that made it ran.
TEST_F(DatabaseClaimTest, ALockFileWhoseHolderCannotBeReadIsAskedAboutAndTakenOverOnlyAfterBothAnswers)
{
    const QString lockFile = tv::DatabaseLock::lockFileOf(database);
    {
        QFile f(lockFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QList<tv::PromptButton> answers{tv::PromptButton::Ignore, tv::PromptButton::Yes};
    prompts->answer = [&](const tv::PromptRequest&) {
        return answers.isEmpty() ? tv::PromptButton::Cancel : answers.takeFirst();
    };
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_EQ(prompts->asked.size(), 2);
    const tv::PromptRequest& box = prompts->asked[0];
    // It names no user, machine or time it cannot read.
    EXPECT_EQ(box.text, "The database " + QDir::toNativeSeparators(database) +
                            " may be in use by another copy of the program.\nIts lock file\n" +
                            QDir::toNativeSeparators(lockFile) +
                            "\nnames no holder that can be read.\nChoose Retry once that program has ended, Ignore "
                            "to take its lock over, or Cancel to end.");
    EXPECT_EQ(box.buttons, (QList<tv::PromptButton>{tv::PromptButton::Retry, tv::PromptButton::Ignore,
                                                    tv::PromptButton::Cancel}));
    EXPECT_TRUE(bytesOf(lockFile).contains("machine=" + QSysInfo::machineHostName().toUtf8() + "\n"))
        << bytesOf(lockFile).toStdString();
}

// A holder whose process was read as ended was said to be "the process N of this machine, whose
// state cannot be read here" where the take-over waited for another copy's guard; a holder in
// another PID namespace was taken over as gone.
TEST_F(DatabaseClaimTest, AHolderThatCannotBeTakenOverFromHereIsAskedAboutWithTheTrueCause)
{
    const QString lockFile = tv::DatabaseLock::lockFileOf(database);
    const QByteArray gone = tvtest::claimOfThisBoot(99999999, {});
    const QString guard = lockFile + ".guard." +
                          QString::fromLatin1(QCryptographicHash::hash(gone, QCryptographicHash::Sha1).toHex().left(16));
    struct Case {
        const char* name;
        QByteArray lock;
        QString guardFile;  // made fresh by another machine's copy, when given
        QString says;
        bool network = false;  // on a drive whose lock on the file other opens may not meet
    };
    const Case cases[] = {
        {"a gone holder whose take-over waits for a guard", gone, guard,
         "names the process 99999999 of this machine, which has ended; another copy of the program is taking that "
         "lock over, as its guard file\n" + QDir::toNativeSeparators(guard) + "\nsays.\nChoose Retry in a moment, "
         "Ignore to take the lock over, or Cancel to end."},
        {"process 1 of another PID namespace, on a network drive", tvtest::claimOfThisBoot(1, "pid:[1]"), {},
         "names the process 1 in another process namespace of this machine (pid:[1], a container or sandbox); from "
         "here it cannot be seen whether the program still runs there.\nChoose Retry once it has ended there, "
         "Ignore to take its lock over, or Cancel to end.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        {
            QFile f(lockFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.lock);
        }
        if (!c.guardFile.isEmpty()) {
            QFile f(c.guardFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("user=carol\nmachine=far-office-pc\nmachineid=fedcba9876543210fedcba9876543210\nboot=0\n"
                    "process=4242\nstarted=1\nsince=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n");
        }
        prompts->asked.clear();
        prompts->answer = [](const tv::PromptRequest&) { return tv::PromptButton::Cancel; };
        if (c.network)
            tv::DatabaseLock::setFileSystemKindProbe([](const QString&) { return std::optional<qint64>(0x6969); });
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        tv::DatabaseLock::setFileSystemKindProbe({});
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.endsWith("\nIts lock file\n" + QDir::toNativeSeparators(lockFile) + "\n" +
                                                    c.says))
            << prompts->asked[0].text.toStdString();
        EXPECT_EQ(bytesOf(lockFile), c.lock) << "never taken over";
        QFile::remove(c.guardFile);
    }
}

// An earlier version named its holder inside the database: copied while that copy ran, or left by
// one killed, the table made the file "in use" by a program nobody could see.
TEST_F(DatabaseClaimTest, AFileWithAnEarlierVersionsHolderTableOpensWithNoQuestionAndLosesItAtTheFirstSave)
{
    QProcess sleeper;
    sleeper.start("sleep", {"60"});
    ASSERT_TRUE(sleeper.waitForStarted());
    {
        tv::Connection c(database);
        c.open();
        c.execute("CREATE TABLE TV_HOLDER (ONLY_ROW INTEGER PRIMARY KEY CHECK (ONLY_ROW = 1), HOLDER BLOB NOT NULL)");
        c.execute("INSERT INTO TV_HOLDER VALUES (1, ?)",
                  {QByteArray("user=carol\nmachine=far-office-pc\nprocess=4242\nsince=2003-11-04T09:00:00Z\n")});
    }
    const auto holderTable = [&] {
        tv::Connection c(database);
        c.open();
        return !c.scalar("SELECT 1 FROM sqlite_master WHERE name = 'TV_HOLDER'").isNull();
    };
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    EXPECT_FALSE(tv::sharedConnection().tables().contains("TV_HOLDER"));
    tv::runAction("DatabaseClaimTest", "save", [] {
        tv::Connection& db = tv::sharedConnection();
        tv::Transaction tx(db);
        db.execute("UPDATE qor_leas SET SCHOOL_NAME = SCHOOL_NAME");
        tx.commit();
    });
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    EXPECT_FALSE(holderTable()) << "dropped with the first save";
    sleeper.kill();
    sleeper.waitForFinished();
}

// The program's own mark inside the database travelled in every copy: a backup restored on another
// machine, Make permanent's copy of the working file, a file manager's copy of the open file were
// each "in use" by the copy that ran when they were made.
TEST_F(DatabaseClaimTest, CopiesOfTheDatabaseMadeWhileTheProgramRunsOpenWithNoQuestionHereAndElsewhere)
{
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    const QByteArray before = bytesOf(database);
    const tv::BackupResult backup = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    QDir(program).mkpath("Copies");
    QDir(program).mkpath("Elsewhere");
    const QString copied = QDir(program).filePath("Copies/REZARA.db");
    const QString restoredByHand = QDir(program).filePath("Elsewhere/REZARA.db");
    const QString former = QDir(program).filePath("Data/REZARAOLD.db");
    ASSERT_TRUE(QFile::copy(database, copied));
    ASSERT_TRUE(QFile::copy(backup.path, restoredByHand));
    ASSERT_TRUE(tv::copyDatabaseFile(database, former));
    EXPECT_EQ(bytesOf(database), before) << "the claim wrote nothing into the file";
    for (const QString& copy : {copied, restoredByHand, former}) {
        SCOPED_TRACE(copy.toStdString());
        tv::Connection c(copy);
        c.open();
        EXPECT_EQ(c.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'TV_HOLDER'").toInt(), 0);
        EXPECT_FALSE(tv::DatabaseLock::heldByAnother(copy));
    }
    // Another machine opens them, and takes the former file as Make permanent there would.
    if (::geteuid() == 0) {
        wrapper = faulttest::otherMachine(QStringLiteral("far-office-pc"));
        for (const QString& copy : {copied, restoredByHand}) {
            SCOPED_TRACE(copy.toStdString());
            setSetting("bob", "Database", copy);
            const Ended opened = run({"check"}, "bob");
            EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
            EXPECT_FALSE(opened.output.contains("[Tallyvane]")) << opened.output.toStdString();
            EXPECT_TRUE(opened.output.endsWith("[logon]\n")) << opened.output.toStdString();
        }
        Claimant far(former, QStringLiteral("disk"), wrapper);
        EXPECT_EQ(far.line(), "claimed FileLock checked");
        far.end();
        wrapper.clear();
    }
    // File > Restore Backup, then the next start: no question.
    const tv::RestoreResult restored = tv::restoreBackup(backup.path, database, [] { gAdoUtils->CloseConn(); });
    ASSERT_TRUE(restored.restored) << restored.refusal.toStdString();
    closeSharedConnection();
    restart();
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
}

// The file kept as REZARAOLD named the copy that made it permanent as its holder, so after one
// machine's Make permanent every other machine's was refused for good ("... is already available
// and currently open and locked by another process"), for a file nobody held.
TEST_F(DatabaseClaimTest, MakePermanentDoneOnOneMachineThenOnAnotherWorksOnBoth)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can start a program as on another machine";
    const QString tool = QDir(program).filePath("MakePermanent");
    if (::link(QFile::encodeName(toolPath("MakePermanent")).constData(), QFile::encodeName(tool).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(toolPath("MakePermanent"), tool));
    }
    const QString probe = programFile;
    const QString recon = QDir(program).filePath("Reconciled/REZARA_RECON.db");
    const QString former = QDir(program).filePath("Data/REZARAOLD.db");
    QDir(program).mkpath("Reconciled");
    const auto named = [](const QString& file, const QString& contact) {
        tv::Connection c(file);
        c.open();
        return c.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = ?", {contact}).toInt();
    };
    struct Machine {
        const char* name;
        QStringList wrapper;
        QString reconciled;
    };
    const Machine machines[] = {
        {"this machine", {}, "Reconciled Here"},
        {"another machine", otherMachine(QStringLiteral("far-office-pc")), "Reconciled Far"},
    };
    QString working = "Jordan Okafor";
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.name);
        // As a user makes it between the two: a copy of the working file, reconciled.
        ASSERT_TRUE(tv::copyDatabaseFile(database, recon, [&](tv::Connection& c) {
            c.execute("UPDATE CONTACTS SET CONTACT = ? WHERE CONTACT = ?", {m.reconciled, working});
        }));
        wrapper = m.wrapper;
        programFile = tool;
        const Ended made = run({"Avery Lindqvist", recon}, "bob");
        EXPECT_EQ(made.code, 0) << made.output.toStdString();
        EXPECT_FALSE(made.output.contains("locked by another process")) << made.output.toStdString();
        EXPECT_TRUE(made.output.contains("[Tallyvane] " + QDir::toNativeSeparators(recon) +
                                         " is the working database now.\n"))
            << made.output.toStdString();
        EXPECT_TRUE(made.output.endsWith("[made permanent]\n")) << made.output.toStdString();
        EXPECT_EQ(named(database, m.reconciled), 1) << "the reconciled file is the working file";
        EXPECT_EQ(named(former, working), 1) << "the former working file is kept as REZARAOLD";
        EXPECT_EQ(named(former, m.reconciled), 0);
        working = m.reconciled;
        // Afterwards the working file and the kept one open with no question here and on the
        // other machine.
        programFile = probe;
        for (const QString& file : {database, former})
            for (const Machine& opener : machines) {
                SCOPED_TRACE(file.toStdString());
                SCOPED_TRACE(opener.name);
                setSetting("bob", "Database", file);
                wrapper = opener.wrapper;
                const Ended opened = run({"check"}, "bob");
                EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
                EXPECT_FALSE(opened.output.contains("[Tallyvane]")) << opened.output.toStdString();
                EXPECT_TRUE(opened.output.endsWith("[logon]\n")) << opened.output.toStdString();
            }
        setSetting("bob", "Database", database);
    }
    wrapper.clear();
}

TEST_F(DatabaseClaimTest, AnotherUsersUnreadableFileIsNamedAsSuch)
{
    // The fault: it was called "read-only, so nothing could be saved in it".
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user and start the program as a third";
    constexpr uid_t kOwner = 1;       // daemon
    constexpr uid_t kStarter = 65534;  // nobody
    // Started from a copy the starter can reach wherever the checkout lives (a home of mode 700
    // too), outside the test's own temporary folder, which only its owner may enter.
    QTemporaryDir reachable(QStringLiteral("/tmp/tv-nobody-XXXXXX"));
    ASSERT_TRUE(reachable.isValid());
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(reachable.path(), open));
    QProcess copy;
    copy.start("cp", {"-a", program, reachable.path()});
    ASSERT_TRUE(copy.waitForFinished(60000) && copy.exitCode() == 0) << copy.readAllStandardError().toStdString();
    program = QDir(reachable.path()).filePath("program");
    programFile = QDir(program).filePath("StartupProbe");
    database = QDir(program).filePath("Data/REZARA.db");
    usersBase = reachable.path();
    ASSERT_TRUE(QFile::setPermissions(program, open));
    ASSERT_EQ(::chown(QFile::encodeName(database).constData(), kOwner, kOwner), 0);
    ASSERT_TRUE(QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner));
    // The starter may write beside the database.
    QFile::setPermissions(QFileInfo(database).absolutePath(), QFile::Permissions(0x7777));
    const QDir own(userFolder("nobody"));
    for (const char* folder : {".", "home", "config", "runtime"}) {
        own.mkpath(folder);
        ASSERT_EQ(::chown(QFile::encodeName(own.filePath(folder)).constData(), kStarter, kStarter), 0);
    }
    wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // The tests' font configuration lies in the build folder, which the starter may not reach.
    const QByteArray fonts = qgetenv("FONTCONFIG_FILE");
    qunsetenv("FONTCONFIG_FILE");
    const Ended ended = run({"check"}, "nobody");
    if (!fonts.isEmpty())
        qputenv("FONTCONFIG_FILE", fonts);
    EXPECT_EQ(ended.code, 1) << ended.output.toStdString();
    EXPECT_EQ(lastBox(ended.output), "[Tallyvane] The database file\n" + QDir::toNativeSeparators(database) +
                                         "\nbelongs to another user and cannot be read. Its owner is daemon.\n"
                                         "Cannot continue.")
        << ended.output.toStdString();
}

TEST_F(DatabaseClaimTest, AFullDiskAtStartIsNamed)
{
    // The fault: it was "No lock file could be made beside the database".
    const QString built = QDir(dir.path()).filePath("built.db");
    ASSERT_TRUE(QFile::rename(database, built));
    const QString data = QFileInfo(database).absolutePath();
    // In a mount namespace of its own, the database's folder is a small disk, filled up.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=%1 tmpfs \"$TV_DATA\" && cp \"$TV_BUILT\" \"$TV_DATA/REZARA.db\" && "
        "{ cat /dev/zero > \"$TV_DATA/filler\" 2>/dev/null; true; } && echo '[disk full]' && exec \"$0\" \"$@\"")
                               .arg(QFileInfo(built).size() + 64 * 1024);
    qputenv("TV_DATA", QFile::encodeName(data));
    qputenv("TV_BUILT", QFile::encodeName(built));
    wrapper = {"unshare", "-m", "sh", "-c", script};
    const Ended ended = run(QStringList{"check"});
    qunsetenv("TV_DATA");
    qunsetenv("TV_BUILT");
    if (!ended.output.contains("[disk full]"))
        GTEST_SKIP() << "no mount namespace with a small disk here: " << ended.output.toStdString();
    EXPECT_EQ(ended.code, 1) << ended.output.toStdString();
    EXPECT_EQ(lastBox(ended.output), "[Tallyvane] REZARA Database could not be opened.\nThe database " +
                                         QDir::toNativeSeparators(database) +
                                         " cannot be used: the disk is full; make room on it and start again.\n"
                                         "Cannot continue.")
        << ended.output.toStdString();
}

TEST_F(DatabaseClaimTest, ADatabaseDeletedReplacedMadeReadOnlyOrCutWhileTheProgramRunsIsNamedAsSuch)
{
    // A save then failed with "attempt to write a readonly database", sending the user after
    // rights; in a folder made read-only with "unable to open database file"; and on a file cut to
    // nothing with "no such table", or "The table ATT_SD does not exist" for a look-up. None of
    // them says what happened to the file.
    const QString folder = QFileInfo(database).absolutePath();
    const auto save = [] {
        tv::Connection& db = tv::sharedConnection();
        tv::Transaction tx(db);
        db.execute("UPDATE qor_leas SET SCHOOL_NAME = SCHOOL_NAME || ' '");
        tx.commit();
    };
    const QString gone = "the database file " + QDir::toNativeSeparators(database) +
                         " was deleted or replaced while the program ran";
    const QString cut = "the database file " + QDir::toNativeSeparators(database) +
                        " is empty (0 bytes): it was cut while the program ran, so none of its tables can be read; "
                        "restore it from a backup copy";
    struct Case {
        const char* name;
        std::function<bool()> take;  // false: this machine cannot do it
        std::function<void()> action;
        QString cause;
        const char* wrong;
        std::function<void()> undo = [] {};
    };
    const Case cases[] = {
        {"deleted", [this] { return QFile::remove(database); }, save, gone, "readonly"},
        {"replaced",
         [this] {
             const QString other = database + ".other";
             return QFile::copy(database, other)
                    && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(database).constData()) == 0;
         },
         save, gone, "readonly"},
        // Read-only as a folder remounted read-only is: even the superuser cannot make the journal there.
        {"read-only folder", [&] { return setImmutable(folder, true); }, save,
         "the folder " + QDir::toNativeSeparators(folder) + " that holds the database file " +
             QDir::toNativeSeparators(database) + " is read-only (",
         "unable to open database file", [&] { setImmutable(folder, false); }},
        {"cut to nothing, a save", [&] { return QFile::resize(database, 0); }, save, cut, "no such table"},
        {"cut to nothing, a look-up", [&] { return QFile::resize(database, 0); },
         [] { clsDataAccess().ZapTable(QStringLiteral("ATT_SD"), {}); }, cut, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        QFile::remove(database);
        tv::createDatabase(database);
        ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        if (!c.take()) {
            // The immutable flag needs a file system that keeps it (not tmpfs).
            c.undo();
            std::fprintf(stderr, "note: %s cannot be made here; not tried\n", c.name);
            continue;
        }
        prompts->asked.clear();
        prompts->answer = [](const tv::PromptRequest&) { return tv::PromptButton::Ignore; };
        tv::runAction("DatabaseClaimTest", "save", c.action);
        c.undo();
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString told = prompts->asked[0].text;
        EXPECT_TRUE(told.contains(c.cause)) << told.toStdString();
        EXPECT_FALSE(told.contains(QLatin1String(c.wrong))) << told.toStdString();
    }
}

} // namespace
