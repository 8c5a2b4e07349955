#include "Claimant.h"
#include "SshShare.h"

#include "core/DatabaseBuilder.h"
#include "core/DatabaseLock.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>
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
        for (int i = 0; i < copies; ++i) {
            if (i == winner)
                continue;
            EXPECT_EQ(said[i].toStdString(), refusedBy(racers[winner]->pid()).toStdString())
                << said.join(" / ").toStdString();
        }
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

QByteArray firstLineOf(const char* path)
{
    QFile file(QString::fromLatin1(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().trimmed();
}

QByteArray bootId()
{
    return firstLineOf("/proc/sys/kernel/random/boot_id");
}

// This process's PID namespace, as the kernel names it.
QByteArray pidNamespace()
{
    char target[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

QByteArray machineId()
{
    const QByteArray etc = firstLineOf("/etc/machine-id");
    return etc.isEmpty() ? firstLineOf("/var/lib/dbus/machine-id") : etc;
}

const QByteArray kOtherBoot = "00000000-0000-0000-0000-000000000000";
const QByteArray kOtherMachineId = "fedcba9876543210fedcba9876543210";

// What a claim by `process` (started `started` ticks after the boot) of this machine and boot
// writes into the lock file.
QByteArray heldHere(const char* user, qint64 process, qint64 started, const QByteArray& since)
{
    return "user=" + QByteArray(user) + "\nmachine=" + QSysInfo::machineHostName().toUtf8() + "\nmachineid=" +
           machineId() + "\nboot=" + bootId() + "\nprocess=" + QByteArray::number(process) + "\nstarted=" +
           QByteArray::number(started) + "\nsince=" + since + "\n";
}

// The same of carol's claim on a machine far away.
QByteArray heldFar(const QByteArray& since)
{
    return "user=carol\nmachine=far-office-pc\nmachineid=" + kOtherMachineId + "\nboot=" + kOtherBoot +
           "\nprocess=4242\nstarted=1\nsince=" + since + "\n";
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
        {"this machine's id, another boot",
         "user=ann\nmachine=" + host + "\nmachineid=" + machineId() + "\nboot=" + kOtherBoot + "\nprocess=" + live +
             "\nstarted=" + start + "\nsince=" + now + "\n",
         {}},
        // Clones of one machine share its host name, never its machine id.
        {"this host name, another machine id",
         "user=ann\nmachine=" + host + "\nmachineid=" + kOtherMachineId + "\nboot=" + kOtherBoot + "\nprocess=99999999"
             "\nstarted=1\nsince=" + now + "\n",
         refusedBy(99999999)},
        // An earlier version's text names no machine id: another boot alone does not make it gone.
        {"no machine id, another boot, its process and start",
         "user=ann\nmachine=" + host + "\nboot=" + kOtherBoot + "\nprocess=" + live + "\nstarted=" + start +
             "\nsince=" + now + "\n",
         refusedBy(sleeper.processId())},
        {"no machine id, another boot, no such process",
         "user=ann\nmachine=" + host + "\nboot=" + kOtherBoot + "\nprocess=99999999\nstarted=1\nsince=" + now + "\n",
         {}},
        {"no such process", "user=ann\nmachine=" + host + "\nprocess=99999999\nsince=" + now + "\n", {}},
        // An earlier version wrote the machine's own id; its holder is still one of this machine.
        {"an earlier version's text: the machine's own id, this boot, no such process",
         heldHere("ann", 99999999, 1, now), {}},
        {"the holder itself", "user=ann\nmachine=" + host + "\nboot=" + bootId() + "\nprocess=" + live + "\nstarted=" +
                                  start + "\nsince=" + now + "\n",
         refusedBy(sleeper.processId())},
        {"an empty lock file", "", "refused  0 undecided"},
        // A process number names a process only inside its PID namespace: process 1 of a container
        // is not this machine's init, whatever its start. On this disk the lock on the file, free,
        // proves it gone where the holder opened this very file (its being asked about for good is
        // tried on a drive without one below); another file's lock (another mount's) proves nothing.
        {"this machine and boot, process 1 of another PID namespace, this file, the lock on it free",
         tvtest::claimOfThisBoot(1, "pid:[1]", database), {}},
        {"the same holder of another file (another mount of the folder)",
         tvtest::claimOfThisBoot(1, "pid:[1]", database).replace("\ndevice=", "\ndevice=1"), refusedBy(1)},
        {"the same holder in an earlier version's text, which names no device",
         tvtest::claimOfThisBoot(1, "pid:[1]"), refusedBy(1)},
        {"this machine and boot, no such process of this PID namespace",
         "user=ann\nmachine=" + host + "\nmachineid=" + machineId() + "\nboot=" + bootId() +
             "\nprocess=99999999\nstarted=1\npidns=" + pidNamespace() + "\nsince=" + now + "\n",
         {}},
        {"the holder itself, in this PID namespace",
         "user=ann\nmachine=" + host + "\nmachineid=" + machineId() + "\nboot=" + bootId() + "\nprocess=" + live +
             "\nstarted=" + start + "\npidns=" + pidNamespace() + "\nsince=" + now + "\n",
         refusedBy(sleeper.processId())},
        // Left for the next check by a copy that ended: it holds nothing, here or on another machine.
        {"process 0 of another machine",
         "user=carol\nmachine=far-office-pc\nmachineid=" + kOtherMachineId + "\nboot=" + kOtherBoot +
             "\nprocess=0\nstarted=0\nsince=" + now + "\n",
         {}},
        {"process 0 of this machine, another PID namespace",
         "user=ann\nmachine=" + host + "\nmachineid=" + machineId() + "\nboot=" + bootId() +
             "\nprocess=0\nstarted=0\npidns=pid:[1]\nsince=" + now + "\n",
         {}},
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

// Writes `text` into `path`, its time stamp `ageSecs` seconds ago.
void writeAged(const QString& path, const QByteArray& text, int ageSecs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    const struct timeval at = {::time(nullptr) - ageSecs, 0};
    const struct timeval times[2] = {at, at};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The lock file was made 0600 and then given 0644 beside a 0600 or 0640 database, and named the
// machine by its own /etc/machine-id, which is to stay on the machine.
TEST_F(ClaimOnDiskTest, TheLockFileAndWhatTheClaimWritesBesideItAreNoMoreReadableThanTheDatabase)
{
    const QString file = QFileInfo(database).canonicalFilePath();
    const QString lock = file + ".lock";
    const QString trace = QDir(dir.path()).filePath("trace");
    // Every open that makes a file beside the lock file, and every change of its mode, as the
    // system was asked for them: with no umask, what is asked is what is made.
    const bool traced = QProcess::execute("strace", {"-o", "/dev/null", "true"}) == 0;
    const QStringList strace{"strace", "-f", "-qq", "-y", "-o", trace,
                             "-e", "trace=open,openat,creat,fchmod,chmod,fchmodat"};
    static const QRegularExpression made(QStringLiteral("\\(.*\"([^\"]+)\", [^,]*O_CREAT[^,]*, (0[0-7]+)\\)"));
    static const QRegularExpression changed(
        QStringLiteral("chmod(?:at)?\\((?:AT_FDCWD[^,]*, )?(?:\\d+<([^>]+)>|\"([^\"]+)\"), (0[0-7]+)"));
    const std::optional<gid_t> otherGroup = tvtest::giveOtherGroup(database);
    struct Case {
        const char* name;
        mode_t mode;
        std::optional<gid_t> group;  // the test's own when none
        bool otherGroup = false;
    };
    const Case cases[] = {
        {"a 0600 database", 0600, std::nullopt},
        {"a 0640 database", 0640, std::nullopt},
        {"a 0640 database of another group", 0640, otherGroup, true},
    };
    const QByteArray gone =
        heldHere("ann", 99999999, 1, QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
    for (const Case& c : cases) {
        if (c.otherGroup && !c.group)
            continue;  // no other group may be given here
        const gid_t group = c.group.value_or(::getegid());
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), uid_t(-1), group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        // Made where none was, and put in place of a gone holder's (a guard and a temporary file).
        for (const bool overGone : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (overGone ? ", over a gone holder's lock file" : ", made"));
            QFile::remove(lock);
            if (overGone)
                writeLock(gone);
            QFile::remove(trace);
            const mode_t before = ::umask(0);
            Claimant copy(file, QStringLiteral("disk"), traced ? strace : QStringList{});
            ::umask(before);
            ASSERT_TRUE(copy.line().startsWith("claimed FileLock"));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(st.st_gid, group);
            const QByteArray text = lockText();
            EXPECT_FALSE(machineId().isEmpty() || text.contains(machineId())) << text.constData();
            EXPECT_TRUE(text.contains("\nmachineid=") && !text.contains("\nmachineid=\n")) << text.constData();
            copy.end();
            if (!traced)
                continue;
            int madeBeside = 0;
            for (const QString& line : QString::fromUtf8(readAll(trace)).split('\n')) {
                if (const auto m = made.match(line); m.hasMatch() && m.captured(1).startsWith(lock)) {
                    ++madeBeside;
                    EXPECT_EQ(m.captured(2).toUInt(nullptr, 8) & ~0600u, 0u) << line.toStdString();
                }
                if (const auto m = changed.match(line);
                    m.hasMatch() && (m.captured(1) + m.captured(2)).startsWith(lock)) {
                    EXPECT_EQ(m.captured(3).toUInt(nullptr, 8) & ~c.mode, 0u) << line.toStdString();
                }
            }
            EXPECT_GE(madeBeside, overGone ? 2 : 1) << "the trace shows the claim's files made";
        }
    }
}

// A take-over guard was removed once its time stamp looked 10 s old, comparing the drive's clock
// with this machine's: a live maker's too, so that racing copies could both pass. The files are
// written by `written` (the database as the drive itself names it), the claim made by `claimed`.
void guardsAreRemovedOnlyWhenTheirMakersAreSeenGone(const QString& written, const QString& claimed)
{
    QProcess sleeper;
    sleeper.start("sleep", {"60"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QByteArray now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8();
    const QByteArray dead = heldHere("ann", 99999999, 1, now);
    const QByteArray live = heldHere("bob", sleeper.processId(), startOf(sleeper.processId()), now);
    const QByteArray goneMaker = heldHere("bob", 99999998, 1, now);
    const QByteArray far = heldFar(now);
    // The guard every copy that judged the dead holder's lock file takes.
    const QString lock = written + ".lock";
    const QString guard =
        lock + ".guard." + QString::fromLatin1(QCryptographicHash::hash(dead, QCryptographicHash::Sha1).toHex().left(16));
    struct Case {
        const char* name;
        QByteArray maker;
        int ageSecs;
        bool removed;
    };
    const Case cases[] = {
        {"a live maker of this machine, 20 s old", live, 20, false},
        {"a gone maker of this machine, a moment old", goneMaker, 0, true},
        {"another machine's maker, 20 s old by the drive's clock", far, 20, true},
        {"another machine's maker, a moment old", far, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAged(lock, dead, 0);
        writeAged(guard, c.maker, c.ageSecs);
        Claimant copy(claimed);
        if (c.removed) {
            EXPECT_TRUE(copy.line().startsWith("claimed "));
            EXPECT_FALSE(QFileInfo::exists(guard));
            copy.end();
            continue;
        }
        // Its take-over is under way as far as anyone can see: the user is asked.
        EXPECT_EQ(copy.line(), refusedBy(99999999) + " undecided");
        EXPECT_EQ(readAll(guard), c.maker);
        EXPECT_EQ(readAll(lock), dead);
        QFile::remove(guard);
    }
    sleeper.kill();
    sleeper.waitForFinished();
}

// Temporary lock files and guards of copies killed within a claim stayed beside the database.
void whatKilledClaimsLeftIsRemovedByTheNextClaim(const QString& written, const QString& claimed)
{
    QProcess sleeper;
    sleeper.start("sleep", {"60"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8();
    const QByteArray gone = heldHere("ann", 99999999, 1, now);
    const QByteArray live = heldHere("bob", sleeper.processId(), startOf(sleeper.processId()), now);
    const QByteArray far = heldFar(now);
    const QString lock = written + ".lock";
    struct Left {
        QString name;
        QByteArray text;
        int ageSecs;
        bool removed;
    };
    const Left left[] = {
        {lock + "." + host + ".Ab12Cd", gone, 0, true},
        {lock + ".guard.0123456789abcdef", gone, 0, true},
        {lock + ".guard.0123456789abcdef." + host + ".Zz9Yy8", gone, 0, true},
        {lock + ".read." + host + ".99999999.k3j4", gone, 60, true},
        {lock + ".far-office-pc.Qq1Ww2", far, 60, true},
        {lock + ".guard.fedcba9876543210.stale.far-office-pc.4242", far, 60, true},
        // A maker that runs, or another machine's a moment ago, may still be within its claim.
        {lock + "." + host + ".Kk3Jj4", live, 60, false},
        {lock + ".far-office-pc.Pp5Oo6", far, 0, false},
        // Files the claim never makes, whatever their names.
        {lock + ".copy.Nn7Mm8", "the user's own notes", 60, false},
        {written + ".old", gone, 60, false},
    };
    for (const Left& l : left)
        writeAged(l.name, l.text, l.ageSecs);
    Claimant copy(claimed);
    EXPECT_TRUE(copy.line().startsWith("claimed ")) << "no lock file was there";
    for (const Left& l : left)
        EXPECT_EQ(QFileInfo::exists(l.name), !l.removed) << l.name.toStdString();
    sleeper.kill();
    sleeper.waitForFinished();
}

// A holder started under `unshare -p` wrote process 1; a copy outside its namespace found this
// machine's process 1 with another start, took the lock file over and wrote too, with nothing to
// stop it on a drive that keeps no lock on the file (told so here).
void aHolderInAnotherPidNamespaceIsAskedAboutAndNeverTakenOver(const QString& database)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may start a process in a PID namespace of its own";
    const QString nfs = QStringLiteral("6969");
    const QString lock = database + ".lock";
    Claimant sandboxed(database, nfs, {"unshare", "-p", "-f", "--mount-proc"});
    ASSERT_EQ(sandboxed.line(), "claimed LockFile checked");
    ASSERT_EQ(sandboxed.line(), "wrote 1");
    const QByteArray held = readAll(lock);
    ASSERT_TRUE(held.contains("\nprocess=1\n")) << held.constData();
    ASSERT_FALSE(held.contains("pidns=" + pidNamespace() + "\n")) << held.constData();
    for (int attempt = 0; attempt < 2; ++attempt) {
        Claimant outside(database, nfs);
        EXPECT_EQ(outside.line(), refusedBy(1));
        EXPECT_EQ(outside.exitCode(), 1);
    }
    tv::DatabaseLock::setFileSystemKindProbe([](const QString&) { return std::optional<qint64>(0x6969); });
    std::optional<tv::DatabaseHolder> holder;
    EXPECT_FALSE(tv::DatabaseLock::acquire(database, &holder));
    tv::DatabaseLock::setFileSystemKindProbe({});
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->askable()) << "the user is asked, as about another machine's holder";
    EXPECT_TRUE(holder->inOtherProcessSpace());
    EXPECT_FALSE(holder->runsHere);
    EXPECT_EQ(readAll(lock), held) << "never taken over";
    sandboxed.end();
    EXPECT_FALSE(QFileInfo::exists(lock)) << "its own end lets it go";
}

// The process a holder runs as inside a PID namespace of its own, as this one numbers it: the child
// of the `unshare` that started it.
qint64 childOf(qint64 parent)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == parent)
            return entry.toLongLong();
    }
    return 0;
}

// Waits until a process has ended (a zombie has closed its files), at most 30 s.
bool endedInTime(qint64 process)
{
    for (int waited = 0; waited < 30000; waited += 20) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2, 1) == "Z")
            return true;
        ::usleep(20000);
    }
    return false;
}

// A holder started and killed inside `unshare -p` kept every copy outside its namespace out for
// good (the start asked at every start, the other paths refused), on a local disk too, where the
// lock on the file, free, proves it gone. Where every open meets that lock, a holder that runs is
// refused as one that runs and never offered for a take-over, and one killed is taken over;
// elsewhere both are asked about.
void aKilledHolderInAnotherPidNamespace(const QString& database, bool lockMeetsEveryOpen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may start a process in a PID namespace of its own";
    auto sandboxed = std::make_unique<Claimant>(database, QStringLiteral("disk"),
                                                QStringList{"unshare", "-p", "-f", "--kill-child", "--mount-proc"});
    const QString first = sandboxed->line();
    if (!first.startsWith(QLatin1String("claimed ")))
        GTEST_SKIP() << "unshare refused a PID namespace here: " << first.toStdString();
    ASSERT_EQ(sandboxed->line(), "wrote 1");
    const qint64 inside = childOf(sandboxed->pid());
    ASSERT_GT(inside, 0);
    const auto judgedHere = [&] {
        std::optional<tv::DatabaseHolder> holder;
        EXPECT_FALSE(tv::DatabaseLock::acquire(database, &holder));
        return holder;
    };
    {
        Claimant outside(database, QStringLiteral("disk"));
        EXPECT_EQ(outside.line(), lockMeetsEveryOpen ? refusedBy(inside) : refusedBy(1));
        EXPECT_EQ(outside.exitCode(), 1);
        const std::optional<tv::DatabaseHolder> holder = judgedHere();
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->askable(), !lockMeetsEveryOpen) << "a holder that runs is never offered for a take-over";
        EXPECT_EQ(holder->runsHere, lockMeetsEveryOpen);
    }
    sandboxed->end(true);
    ASSERT_TRUE(endedInTime(inside));
    if (lockMeetsEveryOpen) {
        // Copies outside racing for it: exactly one takes it over, the others are refused naming it.
        std::vector<std::unique_ptr<Claimant>> racers;
        for (int i = 0; i < 3; ++i)
            racers.push_back(std::make_unique<Claimant>(database, QStringLiteral("disk")));
        QStringList said;
        int winner = -1;
        for (int i = 0; i < 3; ++i) {
            said << racers[i]->line();
            if (said.last() == QLatin1String("claimed FileLock unchecked"))
                winner = winner == -1 ? i : -2;
        }
        ASSERT_GE(winner, 0) << said.join(" / ").toStdString();
        for (int i = 0; i < 3; ++i)
            if (i != winner) {
                EXPECT_EQ(said[i], refusedBy(racers[winner]->pid())) << said.join(" / ").toStdString();
            }
        EXPECT_EQ(racers[winner]->line(), "wrote 2");
        return;
    }
    Claimant outside(database, QStringLiteral("disk"));
    EXPECT_EQ(outside.line(), refusedBy(1)) << "nothing here proves it gone";
    const std::optional<tv::DatabaseHolder> holder = judgedHere();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->askable());
    EXPECT_TRUE(holder->inOtherProcessSpace());
}

TEST_F(ClaimOnDiskTest, AKilledHolderInAnotherPidNamespaceIsTakenOverAndALiveOneRefused)
{
    aKilledHolderInAnotherPidNamespace(database, true);
}

TEST_F(ClaimOnDiskTest, AHolderInAnotherPidNamespaceIsAskedAboutAndNeverTakenOver)
{
    aHolderInAnotherPidNamespaceIsAskedAboutAndNeverTakenOver(database);
}

TEST_F(ClaimOnDiskTest, ATakeOverGuardIsRemovedOnlyWhenItsMakerIsSeenGone)
{
    guardsAreRemovedOnlyWhenTheirMakersAreSeenGone(database, database);
}

TEST_F(ClaimOnDiskTest, WhatKilledClaimsLeftBesideTheLockFileIsRemovedByTheNextClaim)
{
    whatKilledClaimsLeftIsRemovedByTheNextClaim(database, database);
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
    // On a local disk the lock on the file refuses every other name; where that lock is not kept
    // (NFS), a symbolic link still leads to the lock file beside the resolved file.
    for (const char* kind : {"disk", "6969"}) {
        SCOPED_TRACE(kind);
        const bool fileLock = QLatin1String(kind) == QLatin1String("disk");
        Claimant holder(database, QLatin1String(kind));
        ASSERT_TRUE(holder.line().startsWith("claimed "));
        for (const QString& path : fileLock ? QStringList{hard, soft} : QStringList{soft}) {
            Claimant second(path, QLatin1String(kind));
            EXPECT_EQ(second.line(), refusedBy(holder.pid())) << path.toStdString();
        }
        if (fileLock && ::geteuid() == 0) {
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

// A machine was known by its host name alone, and a holder of another boot was gone: a clone of
// this machine (its host name, its own machine id and boot) took over a live holder's claim
// without a question, and both wrote.
TEST_F(ClaimShareTest, AMachineOfTheSameHostNameIsAnotherMachineAskedAbout)
{
    const QStringList cloned = faulttest::cloneOfThisMachine();
    if (cloned.isEmpty())
        GTEST_SKIP() << "only the superuser can give a process a machine id and boot of its own";
    // Told as NFS: the lock file alone holds the claim, as between two machines.
    const QString file = databaseBy(share.mount(1));
    const QString nfs = QStringLiteral("6969");
    auto holder = std::make_unique<Claimant>(file, nfs);
    ASSERT_EQ(holder->line(), "claimed LockFile checked");
    ASSERT_EQ(holder->line(), "wrote 1");
    {
        Claimant clone(file, nfs, cloned);
        EXPECT_EQ(clone.line().toStdString(), refusedBy(holder->pid()).toStdString());
        EXPECT_EQ(clone.exitCode(), 1);
    }
    holder->end();
    Claimant clone(file, nfs, cloned);
    EXPECT_EQ(clone.line(), "claimed LockFile checked");
    EXPECT_EQ(clone.line(), "wrote 2");
    // Its holder, in turn, is another machine's to this one.
    Claimant here(file, nfs);
    EXPECT_EQ(here.line().toStdString(), refusedBy(clone.pid()).toStdString());
}

TEST_F(ClaimShareTest, AHolderInAnotherPidNamespaceIsAskedAboutAndNeverTakenOver)
{
    aHolderInAnotherPidNamespaceIsAskedAboutAndNeverTakenOver(databaseBy(share.mount(1)));
}

// Each mount of the share keeps locks of its own: nothing there proves a holder of another
// namespace gone.
TEST_F(ClaimShareTest, AKilledHolderInAnotherPidNamespaceStaysAskedAbout)
{
    aKilledHolderInAnotherPidNamespace(databaseBy(share.mount(1)), false);
}

// A copy in another PID namespace held the database through the sshfs mount, its lock on the
// mount's file; a copy by the folder's own path found that file's lock free, took it for proof the
// holder was gone, took the lock file over and wrote beside it; so did a sandboxed copy by the
// folder's path beside a holder that came through the mount. A holder that opened another file
// than this copy's is asked about as another machine's is, whichever way round.
TEST_F(ClaimShareTest, AHolderThroughTheMountIsNeverTakenOverByTheFoldersOwnPath)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may start a process in a PID namespace of its own";
    const QStringList sandbox{"unshare", "-p", "-f", "--kill-child", "--mount-proc"};
    const QString mounted = databaseBy(share.mount(1));
    const QString local = databaseBy(share.served());
    const QString lock = local + ".lock";
    struct Case {
        const char* name;
        QString holderPath;
        bool holderSandboxed;
        QString copyPath;
        bool copySandboxed;
        bool killed;  // the holder killed before the copy comes
        bool takenOver;
    };
    const Case cases[] = {
        {"a sandboxed holder through the mount, a copy by the folder's path", mounted, true, local, false, false,
         false},
        {"a holder through the mount, a sandboxed copy by the folder's path", mounted, false, local, true, false,
         false},
        {"a sandboxed holder through the mount, killed", mounted, true, local, false, true, false},
        // Only a holder of this very file is proven gone by the lock on it.
        {"a sandboxed holder by the folder's path, killed", local, true, local, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lock);
        auto holder = std::make_unique<Claimant>(c.holderPath, QStringLiteral("disk"),
                                                 c.holderSandboxed ? sandbox : QStringList{});
        const QString first = holder->line();
        if (c.holderSandboxed && !first.startsWith(QLatin1String("claimed ")))
            GTEST_SKIP() << "unshare refused a PID namespace here: " << first.toStdString();
        ASSERT_EQ(first, "claimed FileLock checked");
        ASSERT_TRUE(holder->line().startsWith("wrote "));
        const QByteArray held = readAll(lock);
        // The process number the holder wrote, as its own namespace counts.
        const qint64 named = c.holderSandboxed ? 1 : holder->pid();
        if (c.killed) {
            const qint64 inside = c.holderSandboxed ? childOf(holder->pid()) : holder->pid();
            ASSERT_GT(inside, 0);
            holder->end(true);
            ASSERT_TRUE(endedInTime(inside));
        }
        Claimant copy(c.copyPath, QStringLiteral("disk"), c.copySandboxed ? sandbox : QStringList{});
        if (c.takenOver) {
            EXPECT_EQ(copy.line(), "claimed FileLock unchecked");
            EXPECT_TRUE(copy.line().startsWith("wrote "));
            continue;
        }
        EXPECT_EQ(copy.line().toStdString(), refusedBy(named).toStdString());
        EXPECT_EQ(copy.exitCode(), 1);
        if (!c.copySandboxed) {
            std::optional<tv::DatabaseHolder> found;
            EXPECT_FALSE(tv::DatabaseLock::acquire(c.copyPath, &found));
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->askable()) << "the user is asked, as about another machine's holder";
            EXPECT_FALSE(found->runsHere);
            EXPECT_EQ(tv::DatabaseLock::heldByAnother(c.copyPath), found);
        }
        EXPECT_EQ(readAll(lock), held) << "never taken over";
        if (!c.killed) {
            holder->end();
            EXPECT_FALSE(QFileInfo::exists(lock)) << "its own end lets it go";
        }
    }
}

// On the share the time stamps are the server's, read through the mount.
TEST_F(ClaimShareTest, ATakeOverGuardIsRemovedOnlyWhenItsMakerIsSeenGone)
{
    guardsAreRemovedOnlyWhenTheirMakersAreSeenGone(databaseBy(share.served()), databaseBy(share.mount(1)));
}

TEST_F(ClaimShareTest, WhatKilledClaimsLeftBesideTheLockFileIsRemovedByTheNextClaim)
{
    whatKilledClaimsLeftIsRemovedByTheNextClaim(databaseBy(share.served()), databaseBy(share.mount(1)));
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
