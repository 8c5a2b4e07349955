// What copies of the program killed beside the database left of their copies and claims goes at
// the next start, and nothing a running copy holds.
#include "Claimant.h"
#include "ProgramFolder.h"

#include "core/DatabaseCheck.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

using namespace faulttest;

// This test process starts as the program does, on the program folder's database; the copies
// killed are the program started as processes of their own.
using LeftBehindTest = FirstCopyTest;

// The files of the folder whose names match `pattern` (a wildcard).
QStringList filesLike(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden);
}

TEST_F(LeftBehindTest, AMakePermanentKilledWhileItKeepsTheWorkingFileLeavesNothingAfterTheNextStart)
{
    // Killed while REZARAOLD was written, it left REZARAOLD.db.XXXXXX.part and the reconciliation
    // file's lock, which neither the next start nor a later Make permanent removed; the next start
    // let go of the lock only of a file chosen at the reconciliation file's own place.
    const QString tool = QDir(program).filePath("MakePermanent");
    if (::link(QFile::encodeName(toolPath("MakePermanent")).constData(), QFile::encodeName(tool).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(toolPath("MakePermanent"), tool));
    }
    const QString data = QFileInfo(database).absolutePath();
    const QString elsewhere = QDir(QFileInfo(data).absolutePath()).filePath("chosen elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString former = QDir(data).filePath("REZARAOLD.db");
    {
        // Pages enough that the copy takes a while to write.
        tv::Connection c(database);
        c.open();
        c.execute("CREATE TABLE ballast (b BLOB)");
        tv::Transaction tx(c);
        for (int i = 0; i < 48; ++i)
            c.execute("INSERT INTO ballast (b) VALUES (randomblob(1048576))");
        tx.commit();
    }
    programFile = tool;
    struct Round {
        bool earlier;
        QString recon;
    };
    for (const Round& round : {Round{false, QDir(data).filePath("REZARA_RECON.db")},
                               Round{true, QDir(data).filePath("REZARA_RECON.db")},
                               Round{false, QDir(elsewhere).filePath("REZARA_RECON.db")}}) {
        const bool earlier = round.earlier;
        const QString recon = round.recon;
        const QString reconFolder = QFileInfo(recon).absolutePath();
        const QString reconLock = QFileInfo(recon).fileName() + ".lock";
        SCOPED_TRACE((earlier ? "an earlier REZARAOLD there, " : "no REZARAOLD yet, ") + recon.toStdString());
        QFile::remove(former);
        if (earlier) {
            ASSERT_TRUE(QFile::copy(database, former));
        }
        QFile::remove(recon);
        ASSERT_TRUE(QFile::copy(database, recon));
        // Stopped while the part file of REZARAOLD is there, and killed.
        bool killed = false;
        QByteArray said;
        const QStringList before = filesLike(data, "REZARAOLD.db.*.part");
        const auto written = [&] {
            const QStringList now = filesLike(data, "REZARAOLD.db.*.part");
            return std::any_of(now.begin(), now.end(), [&](const QString& part) { return !before.contains(part); });
        };
        for (int attempt = 0; attempt < 8 && !killed; ++attempt) {
            QProcess victim;
            startAs(victim, {}, {"Avery Lindqvist", recon});
            ASSERT_TRUE(victim.waitForStarted());
            while (victim.state() != QProcess::NotRunning && !written())
                victim.waitForFinished(1);
            // A process that has ended has no number: kill(0) would stop this test's own group.
            if (const qint64 pid = victim.processId(); pid > 0)
                ::kill(pid_t(pid), SIGSTOP);
            killed = victim.state() != QProcess::NotRunning && written();
            victim.kill();
            victim.waitForFinished(30000);
            ASSERT_EQ(victim.state(), QProcess::NotRunning);
            said = victim.readAll();
        }
        ASSERT_TRUE(killed) << "no kill fell while REZARAOLD was written: " << said.toStdString();
        ASSERT_FALSE(filesLike(reconFolder, reconLock).isEmpty());
        if (earlier) {
            ASSERT_FALSE(filesLike(data, "REZARAOLD.db.lock").isEmpty());
        }

        // The killed copy's record of the file it chose, in the settings of the same user's next start.
        {
            QSettings killedCopy(QDir(userFolder({})).filePath("config/ZAV-QOR/ZAV-QOR.ini"), QSettings::IniFormat);
            QSettings next(QDir(dir.path()).filePath("first-copy.ini"), QSettings::IniFormat);
            killedCopy.beginGroup("PermanentSource");
            const QStringList keys = killedCopy.childKeys();
            ASSERT_EQ(keys.size(), 1) << "Make permanent names the file it claims before it claims it";
            EXPECT_EQ(killedCopy.value(keys[0]).toString(), recon);
            next.setValue("PermanentSource/" + keys[0], killedCopy.value(keys[0]));
        }
        restart();
        ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
        EXPECT_EQ(filesLike(data, "*.part*").join(", "), QString());
        EXPECT_EQ(filesLike(reconFolder, reconLock), QStringList());
        EXPECT_EQ(filesLike(data, "REZARAOLD.db.lock"), QStringList());
        EXPECT_EQ(tv::wholeCheckFault(database), QString());
        closeSharedConnection();
        EXPECT_EQ(filesLike(data, "*.lock*").join(", "), QString()) << "the working file's own goes at the end";
        EXPECT_EQ(filesLike(reconFolder, "*.lock*").join(", "), QString());
        // The files kept stay whole: the one made permanent and the one kept are as they were.
        EXPECT_EQ(tv::wholeCheckFault(recon), QString());
        if (earlier) {
            EXPECT_EQ(tv::wholeCheckFault(former), QString());
        }
    }
}

// A file beside the database whose lock another running copy holds keeps it, and its part files.
TEST_F(LeftBehindTest, TheStartLeavesTheLockAndPartsOfAFileBesideItThatAnotherCopyHolds)
{
    const QString data = QFileInfo(database).absolutePath();
    const QString recon = QDir(data).filePath("REZARA_RECON.db");
    ASSERT_TRUE(QFile::copy(database, recon));
    Claimant other(recon);
    ASSERT_TRUE(other.line().startsWith("claimed"));
    const QString part = recon + ".Q7x9Zk.part";
    {
        QFile f(part);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a copy under way");
    }
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    EXPECT_TRUE(QFileInfo::exists(part));
    EXPECT_TRUE(QFileInfo::exists(recon + ".lock"));
    closeSharedConnection();
    other.end();
}

} // namespace
