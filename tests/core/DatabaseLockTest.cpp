#include "core/ClaimHolder.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

class DatabaseLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = QDir(dir.path()).filePath("Data/REZARA.db");
        tv::createDatabase(database, false);
    }

    QTemporaryDir dir;
    QString database;
};

TEST_F(DatabaseLockTest, EverySpellingOfOneFileSharesTheLockThisProcessHolds)
{
    QDir(dir.path()).mkpath("Links");
    const QString linked = QDir(dir.path()).filePath("Links/linked.db");
    const QString hard = QDir(dir.path()).filePath("Links/hard.db");
    ASSERT_TRUE(QFile::link(database, linked));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hard).constData()), 0);
    std::optional<tv::DatabaseHolder> holder;
    const auto lock = tv::DatabaseLock::acquire(database, &holder);
    ASSERT_TRUE(lock);
    for (const QString& spelling : {linked, hard, QDir(dir.path()).filePath("Links/../Data/REZARA.db")}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_EQ(tv::DatabaseLock::heldHere(spelling), lock);
        EXPECT_EQ(tv::DatabaseLock::acquire(spelling, &holder), lock);
        EXPECT_FALSE(holder);
    }
    // The link's holder file is the file's own.
    EXPECT_EQ(tv::DatabaseLock::lockFileOf(linked), database + ".lock");
}

TEST_F(DatabaseLockTest, AFileCopiedWithAnEarlierVersionsAttributeIsNotTakenForOneInUse)
{
    // An earlier version named its holder in an attribute of the file too, which copies carry: a
    // backup restored with its attributes was refused as in use on the machine it came from.
    const QByteArray copied = "user=carol\nmachine=far-office-pc\nprocess=4242\nsince=2003-11-04T09:00:00Z\n";
    if (::setxattr(QFile::encodeName(database).constData(), "user.tallyvane.holder", copied.constData(),
                   size_t(copied.size()), 0)
        != 0)
        GTEST_SKIP() << "the file system keeps no attributes";
    EXPECT_FALSE(tv::DatabaseLock::heldByAnother(database));
    std::optional<tv::DatabaseHolder> holder;
    EXPECT_TRUE(tv::DatabaseLock::acquire(database, &holder));
    EXPECT_FALSE(holder);
}

// An exclusive lock on NFS needs a descriptor open for writing; the claim's was open for reading.
TEST_F(DatabaseLockTest, TheClaimsDescriptorIsOpenForWritingWhereTheFileMayBeWritten)
{
    std::optional<tv::DatabaseHolder> holder;
    const auto lock = tv::DatabaseLock::acquire(database, &holder);
    ASSERT_TRUE(lock);
    const QString target = QFileInfo(database).canonicalFilePath();
    QStringList modes;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd.fileName());
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:"))
                modes << QString::number(line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE);
    }
    EXPECT_EQ(modes, QStringList{QString::number(O_RDWR)});
}

// While other programs take and let go of locks, the kernel's list of them can skip a line: the
// holder of the database was then named as nobody, "since an unknown time".
TEST_F(DatabaseLockTest, TheHolderOfTheFileIsFoundWhileOtherLocksComeAndGo)
{
    const QByteArray path = QFile::encodeName(database);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The kernel lists the locks processor by processor, each list read again from its start at
    // every page: a line is skipped when a lock listed before it goes between two pages. So the
    // holder's lock is taken on the last processor this test may use, and every other lock on the
    // first, where they are listed before it (with one reading of the list, 4 to 8 misses a run).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = -1;
    int last = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            first = first < 0 ? cpu : first;
            last = cpu;
        }
    const auto runOn = [](int cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    };
    // Children that end with this test, however it ends.
    const pid_t parent = ::getpid();
    const auto endsWithParent = [parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(0);
    };
    // Ended and reaped however the test returns: a child left running keeps the test's output
    // open, and its runner waits for it.
    std::vector<pid_t> children;
    const auto ended = qScopeGuard([&] {
        for (pid_t p : children)
            ::kill(p, SIGKILL);
        for (pid_t p : children)
            ::waitpid(p, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    });
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        endsWithParent();
        runOn(last);
        const int fd = ::open(path.constData(), O_RDWR);
        char byte = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    children.push_back(holder);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    // A list of several pages, and locks coming and going in it. Two churners are enough: the
    // kernel serializes every reading of the list against every lock taken, and six of them in
    // each of three suites run at once held the machine's locks for minutes.
    runOn(first);
    std::vector<int> held;
    for (int i = 0; i < 200; ++i) {
        const int fd = ::open(QFile::encodeName(QDir(dir.path()).filePath(QString("held%1").arg(i))).constData(),
                              O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        held.push_back(fd);
    }
    for (int c = 0; c < 2; ++c) {
        const pid_t churner = ::fork();
        ASSERT_GE(churner, 0);
        if (churner == 0) {
            endsWithParent();
            std::vector<int> fds;
            for (int k = 0; k < 8; ++k)
                fds.push_back(::open(
                    QFile::encodeName(QDir(dir.path()).filePath(QString("churn%1_%2").arg(c).arg(k))).constData(),
                    O_RDWR | O_CREAT, 0600));
            for (;;) {
                for (int fd : fds)
                    ::flock(fd, LOCK_EX);
                for (int fd : fds)
                    ::flock(fd, LOCK_UN);
            }
        }
        children.push_back(churner);
    }
    ::sched_setaffinity(0, sizeof allowed, &allowed);

    const int fd = ::open(path.constData(), O_RDONLY);
    int missed = 0;
    // Each lock let go moves the holder's line against the pages' bounds.
    for (int h : held) {
        for (int i = 0; i < 5; ++i) {
            const auto found = tv::claim::fileLockHolder(fd);
            if (!found || found->process != holder || !found->since.isValid())
                ++missed;
        }
        ::flock(h, LOCK_UN);
    }
    ::close(fd);
    for (int h : held)
        ::close(h);
    EXPECT_EQ(missed, 0);
}

} // namespace
