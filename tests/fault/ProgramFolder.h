#pragma once

// What the start-up fault tests share: the programs beside the tests, a prompt service that
// records, and a program folder the program is started from as a process of its own.
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "support/LeftFolders.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace faulttest {

inline QString toolPath(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

inline QString sampleLibrary()
{
    return QDir(tvtest::builtComponentsFolder()).filePath(QStringLiteral("libTallyvaneSample.so"));
}

// Records each question with its buttons and answers it through `answer` (OK when unset).
class RecordingPrompts : public tv::PromptService {
public:
    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        asked.append(request);
        return answer ? answer(request) : tv::PromptButton::Ok;
    }
    int execDialog(QDialog&) override { return 0; }

    std::function<tv::PromptButton(const tv::PromptRequest&)> answer;
    QVector<tv::PromptRequest> asked;
};

// Spoils the file's rows as a disk fault does.
inline void overwritePages(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    constexpr qint64 page = 4096;
    const qint64 pages = file.size() / page;
    ASSERT_GT(pages, 8);
    // Pages in the middle hold table rows; the header page stays whole, so the file still opens.
    ASSERT_TRUE(file.seek(pages / 2 * page));
    file.write(QByteArray(4 * page, '\xA5'));
    file.close();
    // Rows' pages are read whole at a start only after a copy that did not end normally.
    tvtest::leaveLockOfKilledCopy(path);
}

// Cuts the file to nothing.
inline void makeEmpty(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// A program folder with the folders the start looks for, inside `base`.
inline QString makeProgramFolder(const QString& base)
{
    const QString program = QDir(base).filePath("program");
    for (const char* name : {"Import", "Export", "Help", "components"})
        QDir(program).mkpath(name);
    return program;
}

// The test process as a copy of the program about to start from `program`: the sample component
// and a database built from the shipped scripts in its folders, settings in a file of the test's
// own, every box recorded.
struct StartingHere {
    void setUp(const QString& program, const QString& settingsFile)
    {
        ASSERT_TRUE(QFile::copy(sampleLibrary(), QDir(program).filePath("components/libTallyvaneSample.so")))
            << sampleLibrary().toStdString();
        database = QDir(program).filePath("Data/REZARA.db");
        tv::createDatabase(database);
        tv::SettingsStore::useFile(settingsFile);
        tv::setAbortHandler([] {});
        auto service = std::make_unique<RecordingPrompts>();
        prompts = service.get();
        previous = tv::PromptService::install(std::move(service));
    }
    void tearDown()
    {
        tvtest::resetStartupState();
        tv::PromptService::install(std::move(previous));
    }

    QString database;
    RecordingPrompts* prompts = nullptr;
    std::unique_ptr<tv::PromptService> previous;
};

// A program folder with its folders, the sample component and a database built from the shipped
// scripts; settings in a file of the test's own.
class StartupFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = makeProgramFolder(dir.path());
        here.setUp(program, QDir(dir.path()).filePath("settings.ini"));
        database = here.database;
        prompts = here.prompts;
    }

    void TearDown() override
    {
        QFile::setPermissions(QFileInfo(database).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        here.tearDown();
    }

    QTemporaryDir dir;
    QString program;
    StartingHere here;
    QString database;
    RecordingPrompts* prompts = nullptr;
};

// The start's fault test with the time backups are named by in its hands.
inline const QDateTime kMade(QDate(2026, 12, 28), QTime(10, 42));
class BackupClockTest : public StartupFaultTest {
protected:
    void SetUp() override
    {
        StartupFaultTest::SetUp();
        tv::setBackupClock([this] { return clock; });
    }
    void TearDown() override
    {
        tv::setBackupClock({});
        StartupFaultTest::TearDown();
    }

    QDateTime clock = kMade;
};

// The start as the program runs it, in a process of its own started from a program folder of
// its own, with every box answered at once.
class ProgramExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inside the build folder, so the probe can be linked rather than copied.
        ASSERT_TRUE(dir.isValid());
        program = makeProgramFolder(dir.path());
        const QString probe = toolPath("StartupProbe");
        programFile = QDir(program).filePath("StartupProbe");
        if (::link(QFile::encodeName(probe).constData(), QFile::encodeName(programFile).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(probe, programFile)) << probe.toStdString();
        }
        // The test program that tries component libraries ships beside the program.
        const QString trial = toolPath("tallyvane-probe");
        trialFile = QDir(program).filePath("tallyvane-probe");
        if (::link(QFile::encodeName(trial).constData(), QFile::encodeName(trialFile).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(trial, trialFile)) << trial.toStdString();
        }
        QDir(dir.path()).mkpath("config");
        QDir(dir.path()).mkpath("runtime");
        QFile::setPermissions(QDir(dir.path()).filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    struct Ended {
        QProcess::ExitStatus status;
        int code;
        QString output;
    };

    Ended run(const QString& mode) { return run(QStringList{mode}); }

    Ended run(const QStringList& arguments, const QString& user = {})
    {
        QProcess process;
        startAs(process, user, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus(), process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    }

    // Starts the program as `user` would: with a home, settings and runtime folder of that user's
    // own (empty for the test's shared ones).
    void startAs(QProcess& process, const QString& user, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QDir base(userFolder(user));
        for (const char* folder : {"home", "config", "runtime"})
            base.mkpath(folder);
        QFile::setPermissions(base.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!user.isEmpty())
            env.insert("HOME", base.filePath("home"));
        env.insert("XDG_CONFIG_HOME", base.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", base.filePath("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (wrapper.isEmpty())
            process.start(programFile, arguments);
        else
            process.start(wrapper.first(), wrapper.mid(1) + QStringList{programFile} + arguments);
    }

    // The folder of `user`'s own settings, runtime folder and home (empty for the shared ones).
    QString userFolder(const QString& user) const
    {
        const QString base = usersBase.isEmpty() ? dir.path() : usersBase;
        return user.isEmpty() ? base : QDir(base).filePath(user);
    }

    // A setting in the settings file the program started as `user` reads.
    void setSetting(const QString& user, const QString& key, const QString& value)
    {
        const QString file = QDir(userFolder(user)).filePath("config/ZAV-QOR/ZAV-QOR.ini");
        QDir().mkpath(QFileInfo(file).absolutePath());
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("Setting/" + key, value);
    }

    // A copy that has started and holds the database until its input is closed; answers what it
    // wrote up to then.
    QString startHolding(QProcess& process, const QString& user)
    {
        const QString installed = QDir(program).filePath("components/libTallyvaneSample.so");
        if (!QFileInfo::exists(installed)) {
            EXPECT_TRUE(QFile::copy(sampleLibrary(), installed));
        }
        startAs(process, user, {"hold"});
        QByteArray seen;
        while (!seen.contains("[logon]") && process.waitForReadyRead(120000))
            seen += process.readAll();
        return QString::fromLocal8Bit(seen);
    }

    // Held while the test runs: one killed by its time limit leaves it to the next test program.
    tvtest::OwnFolder dir{QCoreApplication::applicationDirPath(), QStringLiteral("exit-")};
    QString program;
    QString programFile;
    QString trialFile;
    // Where the users' own folders are made, when not in `dir`.
    QString usersBase;
    // A program the start goes through (setpriv, unshare ...), with its arguments; empty for none.
    QStringList wrapper;
};

// This test process is the first copy: started on the program folder's database, as the program
// starts. Second copies are the program started as processes of their own.
class FirstCopyTest : public ProgramExitTest {
protected:
    void SetUp() override
    {
        ProgramExitTest::SetUp();
        here.setUp(program, QDir(dir.path()).filePath("first-copy.ini"));
        database = here.database;
        prompts = here.prompts;
    }

    // Back to the state of a process that has not started, with the first copy's settings.
    void restart()
    {
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("first-copy.ini"));
    }

    void TearDown() override { here.tearDown(); }

    StartingHere here;
    QString database;
    RecordingPrompts* prompts = nullptr;
};

// Runs `program` with `arguments` to its end: true when it ended well.
inline bool runToEnd(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Sets or clears the immutable flag, which keeps even the superuser from writing into a folder.
inline bool setImmutable(const QString& path, bool on)
{
    return runToEnd(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path});
}

// The text of the last message box the program showed.
inline QString lastBox(const QString& output)
{
    return output.mid(output.lastIndexOf("\n[") + 1).trimmed();
}

} // namespace faulttest
