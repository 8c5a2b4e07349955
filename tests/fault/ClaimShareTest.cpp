#include "Claimant.h"
#include "SshShare.h"

#include "core/DatabaseBuilder.h"

#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using faulttest::Claimant;
using faulttest::otherMachine;

const QString kFarMachine = QStringLiteral("far-office-pc");

QString refusedBy(qint64 process, const QString& machine = QSysInfo::machineHostName())
{
    return QStringLiteral("refused %1 %2").arg(machine).arg(process);
}

// Copies racing for a dead holder's claim, round after round, each by one of `paths` in turn:
// exactly one takes it, the others are refused naming that one; the winner is killed in turn and
// is the next round's dead holder.
void race(const QStringList& paths, int copies, int rounds, const QProcessEnvironment& environment =
                                                                   QProcessEnvironment::systemEnvironment())
{
    auto holder = std::make_unique<Claimant>(paths.first(), QStringLiteral("disk"), QStringList{}, environment);
    const QString first = holder->line();
    ASSERT_TRUE(first.startsWith(QLatin1String("claimed "))) << "the first holder: " << first.toStdString();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        holder->end(true);
        std::vector<std::unique_ptr<Claimant>> racers;
        for (int i = 0; i < copies; ++i)
            racers.push_back(std::make_unique<Claimant>(paths[i % paths.size()], QStringLiteral("disk"), QStringList{},
                                                        environment));
        QStringList said;
        int winner = -1;
        for (int i = 0; i < copies; ++i) {
            said << racers[i]->line();
            if (said.last().startsWith(QLatin1String("claimed "))) {
                ASSERT_EQ(winner, -1) << said.join(" / ").toStdString();
                winner = i;
            }
        }
        ASSERT_NE(winner, -1) << said.join(" / ").toStdString();
        for (int i = 0; i < copies; ++i)
            if (i != winner)
                EXPECT_EQ(said[i].toStdString(), refusedBy(racers[winner]->pid()).toStdString())
                    << said.join(" / ").toStdString();
        EXPECT_TRUE(racers[winner]->line().startsWith(QLatin1String("wrote "))) << "it works on the file";
        holder = std::move(racers[winner]);
    }
}

// The start of a process in clock ticks after the boot, as the kernel tells it.
qint64 startOf(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    stat.open(QIODevice::ReadOnly);
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(19).toLongLong();
}

QByteArray bootId()
{
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    boot.open(QIODevice::ReadOnly);
    return boot.readAll().trimmed();
}

class ClaimOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = QDir(dir.path()).filePath("Data/REZARA.db");
        tv::createDatabase(database, false);
    }
    void writeLock(const QByteArray& text)
    {
        QFile f(database + ".lock");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray lockText()
    {
        QFile f(database + ".lock");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir dir;
    QString database;
};

// Three copies let two in, in 2 of 170 rounds; four in 4 of 40, and in 3 of 40 none got in.
TEST_F(ClaimOnDiskTest, CopiesRacingForADeadHoldersClaimLetExactlyOneInEachRound)
{
    for (const auto& [copies, rounds] : {std::pair{2, 30}, std::pair{3, 40}, std::pair{8, 15}}) {
        SCOPED_TRACE(copies);
        race({database}, copies, rounds);
        if (HasFatalFailure())
            return;
    }
    // Where hard links are refused, the lock file is made by a rename that never replaces; where
    // that is refused too, by an exclusive create that a reader may meet still empty.
    for (const char* refused : {"1", "2"}) {
        SCOPED_TRACE(refused);
        QProcessEnvironment noLinks = QProcessEnvironment::systemEnvironment();
        noLinks.insert("TV_REFUSE_HARD_LINKS", refused);
        race({database}, 3, 20, noLinks);
        if (HasFatalFailure())
            return;
    }
}

// A holder of this machine is judged gone surely; one that lives, stopped or not, is never taken
// over, nor is a lock file nobody can read yet.
TEST_F(ClaimOnDiskTest, AHolderIsTakenOverOnlyWhenItIsSurelyGone)
{
    QProcess sleeper;
    sleeper.start("sleep", {"60"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QByteArray live = QByteArray::number(sleeper.processId());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray start = QByteArray::number(startOf(sleeper.processId()));
    const QByteArray now = QDateTime::currentDateTimeUtc().addSecs(-1).toString(Qt::ISODate).toUtf8();
    struct Case {
        const char* name;
        QByteArray lock;
        QString said;  // empty: taken over, the next full check owed
    };
    const Case cases[] = {
        {"a live process started after the lock file was written",
         "user=ann\nmachine=" + host + "\nprocess=" + live + "\nsince=2003-11-04T09:00:00Z\n", {}},
        {"a live process of the number, but another start",
         "user=ann\nmachine=" + host + "\nboot=" + bootId() + "\nprocess=" + live + "\nstarted=1\nsince=" + now + "\n", {}},
        {"another boot", "user=ann\nmachine=" + host + "\nboot=00000000-0000-0000-0000-000000000000\nprocess=" + live +
                             "\nstarted=" + start + "\nsince=" + now + "\n", {}},
        {"no such process", "user=ann\nmachine=" + host + "\nprocess=99999999\nsince=" + now + "\n", {}},
        {"the holder itself", "user=ann\nmachine=" + host + "\nboot=" + bootId() + "\nprocess=" + live + "\nstarted=" +
                                  start + "\nsince=" + now + "\n",
         refusedBy(sleeper.processId())},
        {"an empty lock file", "", "refused  0 undecided"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLock(c.lock);
        Claimant copy(database);
        if (c.said.isEmpty()) {
            EXPECT_EQ(copy.line(), "claimed FileLock unchecked");
            copy.end();
            continue;
        }
        EXPECT_EQ(copy.line(), c.said);
        EXPECT_EQ(lockText(), c.lock) << "left as it was";
    }
    sleeper.kill();
    sleeper.waitForFinished();

    // Stopped the moment after it claimed: it lives, so it holds the file.
    QFile::remove(database + ".lock");
    Claimant stopped(database);
    ASSERT_TRUE(stopped.line().startsWith("claimed FileLock"));
    ::kill(pid_t(stopped.pid()), SIGSTOP);
    for (const char* kind : {"disk", "6969"}) {
        Claimant second(database, QLatin1String(kind));
        EXPECT_EQ(second.line(), refusedBy(stopped.pid())) << kind;
    }
    ::kill(pid_t(stopped.pid()), SIGCONT);
}

// A second copy by a hard link in another folder made its own lock file beside that name and wrote
// beside the first.
TEST_F(ClaimOnDiskTest, ACopyByAHardLinkSymbolicLinkOrBindMountIsRefusedNamingTheHolder)
{
    QDir(dir.path()).mkpath("Other");
    const QString hard = QDir(dir.path()).filePath("Other/office.db");
    const QString soft = QDir(dir.path()).filePath("Other/linked.db");
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(database, soft));
    // On a local disk the lock on the file refuses it; where that is not kept, the file's attribute.
    for (const char* kind : {"disk", "6969"}) {
        SCOPED_TRACE(kind);
        Claimant holder(database, QLatin1String(kind));
        ASSERT_TRUE(holder.line().startsWith("claimed "));
        for (const QString& path : {hard, soft}) {
            Claimant second(path, QLatin1String(kind));
            EXPECT_EQ(second.line(), refusedBy(holder.pid())) << path.toStdString();
        }
        if (::geteuid() == 0) {
            // The file itself bound onto another name, in a mount namespace of the second copy's own.
            const QString bound = QDir(dir.path()).filePath("Other/bound.db");
            QFile(bound).open(QIODevice::WriteOnly);
            Claimant second(bound, QLatin1String(kind),
                            {"unshare", "-m", "sh", "-c",
                             QStringLiteral("mount --bind '%1' '%2' && exec \"$0\" \"$@\"").arg(database, bound)});
            EXPECT_EQ(second.line(), refusedBy(holder.pid())) << "by a bind mount";
        }
        EXPECT_FALSE(QFileInfo::exists(hard + ".lock"));
        holder.end();
    }
}

// A dead holder's lock file in a read-only folder ended the claim with "cannot be used: .".
TEST_F(ClaimOnDiskTest, ADeadHoldersLockFileInAReadOnlyFolderIsNamedWithTheFolder)
{
    writeLock("user=ann\nmachine=" + QSysInfo::machineHostName().toUtf8() +
              "\nprocess=99999999\nsince=2003-11-04T09:00:00Z\n");
    const QString folder = QFileInfo(database).absolutePath();
    QProcess chattr;
    chattr.start("chattr", {"+i", folder});
    if (!chattr.waitForFinished(30000) || chattr.exitCode() != 0)
        GTEST_SKIP() << "the folder cannot be made read-only here (chattr)";
    Claimant copy(database);
    const QString said = copy.line();
    QProcess::execute("chattr", {"-i", folder});
    EXPECT_TRUE(said.startsWith("failed its folder " + folder + " is read-only, so the lock file " + database +
                                ".lock that ann on " + QSysInfo::machineHostName() + " left there (since "))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith("no longer running) cannot be taken over; make the folder writable, or have that file "
                              "removed, and start again"))
        << said.toStdString();
}

class ClaimShareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        bool refused = false;
        if (!share.start(&why, &refused)) {
            if (refused)
                GTEST_SKIP() << why.toStdString();
            FAIL() << why.toStdString();
        }
        QDir(share.served()).mkpath("Data");
        tv::createDatabase(QDir(share.served()).filePath("Data/REZARA.db"), false);
    }
    QString databaseBy(const QString& root) const { return QDir(root).filePath("Data/REZARA.db"); }

    faulttest::SshShare share;
};

// The lock on the file was the claim on a FUSE share, which no other mount shares: a copy by the
// second mount took the holder's lock file for left behind, and a copy of another machine then
// opened without a question.
TEST_F(ClaimShareTest, ASecondCopyByEveryMountAndFromAnotherMachineIsRefusedNamingTheHolder)
{
    const QString first = databaseBy(share.mount(1));
    const QString second = databaseBy(share.mount(2));
    auto holder = std::make_unique<Claimant>(first);
    ASSERT_EQ(holder->line(), "claimed FileLock checked");
    ASSERT_EQ(holder->line(), "wrote 1");
    for (const QString& path : {second, databaseBy(share.served())}) {
        Claimant copy(path);
        EXPECT_EQ(copy.line().toStdString(), refusedBy(holder->pid()).toStdString()) << path.toStdString();
    }
    {
        Claimant far(second, "disk", otherMachine(kFarMachine));
        EXPECT_EQ(far.line().toStdString(), refusedBy(holder->pid()).toStdString()) << "another machine's copy";
    }
    // Killed: a copy of this machine takes over without a question; another machine's is asked.
    holder->end(true);
    Claimant next(second);
    EXPECT_EQ(next.line(), "claimed FileLock unchecked");
    EXPECT_EQ(next.line(), "wrote 2");
    next.end(true);
    Claimant far(first, "disk", otherMachine(kFarMachine));
    EXPECT_EQ(far.line().toStdString(), refusedBy(next.pid()).toStdString());
    // Once the user there has said so, it takes over the claim it was told of.
}

// The share keeps the lock on the file and its attributes within one mount only, and tells no
// inode: a copy by a hard link in another folder made a lock file of its own there and wrote
// beside the holder. The file itself names the holder, to every name and mount.
TEST_F(ClaimShareTest, ACopyByAHardLinkInAnotherFolderIsRefusedNamingTheHolder)
{
    const QString linked = QStringLiteral("Other/office.db");
    QDir(share.served()).mkpath("Other");
    ASSERT_EQ(::link(QFile::encodeName(databaseBy(share.served())).constData(),
                     QFile::encodeName(QDir(share.served()).filePath(linked)).constData()),
              0);
    const QString marked = QStringLiteral(" marked");
    auto holder = std::make_unique<Claimant>(databaseBy(share.mount(1)));
    ASSERT_EQ(holder->line(), "claimed FileLock checked");
    ASSERT_EQ(holder->line(), "wrote 1");
    for (const QString& root : {share.mount(2), share.mount(1), share.served()}) {
        Claimant copy(QDir(root).filePath(linked));
        EXPECT_EQ(copy.line().toStdString(), (refusedBy(holder->pid()) + marked).toStdString()) << root.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(share.served()).filePath(linked + ".lock")));
    }
    {
        Claimant far(QDir(share.mount(2)).filePath(linked), "disk", otherMachine(kFarMachine));
        EXPECT_EQ(far.line().toStdString(), (refusedBy(holder->pid()) + marked).toStdString()) << "another machine";
    }
    // Ended as a user ends it, it names nobody: the next copy by the link takes the file at once.
    holder->end();
    auto next = std::make_unique<Claimant>(QDir(share.mount(2)).filePath(linked));
    EXPECT_EQ(next->line(), "claimed FileLock checked");
    EXPECT_EQ(next->line(), "wrote 2");
    // Killed, its mark names a process that is gone: taken over without a question.
    next->end(true);
    Claimant after(databaseBy(share.mount(1)));
    EXPECT_TRUE(after.line().startsWith(QLatin1String("claimed FileLock")));
    EXPECT_EQ(after.line(), "wrote 3");
}

TEST_F(ClaimShareTest, CopiesRacingForADeadHoldersClaimThroughBothMountsLetExactlyOneIn)
{
    const QStringList paths{databaseBy(share.mount(1)), databaseBy(share.mount(2)), databaseBy(share.served())};
    for (const auto& [copies, rounds] : {std::pair{2, 20}, std::pair{3, 40}, std::pair{8, 10}}) {
        SCOPED_TRACE(copies);
        race(paths, copies, rounds);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
