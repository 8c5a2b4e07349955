// A test program killed by ctest's time limit while a test held a file immutable: the fault was a
// folder that no removal could take, left for good beside the test programs and in the temporary
// folder. The next test program's start takes it, flags and all; a folder whose program runs stays.
#include "support/LeftFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool setImmutableFlag(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

TEST(LeftTestFolder, OneKilledWithAnImmutableFileIsTakenByTheNextStartAndALiveOneStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser sets the immutable flag";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const tvtest::OwnFolder live(base.path(), QStringLiteral("live-"));
    ASSERT_TRUE(live.isValid()) << live.errorString().toStdString();

    // A test program of its own: makes its folder, a file in it immutable, says where, and is killed.
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(told[0]);
        tvtest::OwnFolder mine(base.path(), QStringLiteral("killed-"));
        const QString file = mine.filePath(QStringLiteral("REZARA.db"));
        QFile made(file);
        const bool ready = mine.isValid() && made.open(QIODevice::WriteOnly) && made.write("rows") == 4;
        made.close();
        const QByteArray path = ready && setImmutableFlag(file) ? QFile::encodeName(mine.path()) : QByteArray();
        (void)!::write(told[1], path.constData(), size_t(path.size()));
        ::close(told[1]);
        for (;;)
            ::pause();
    }
    ::close(told[1]);
    QByteArray said;
    char chunk[512];
    // Read to the end, which the child's close of its side marks.
    for (ssize_t n; (n = ::read(told[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, int(n));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(told[0]);
    const QString left = QFile::decodeName(said);
    ASSERT_FALSE(left.isEmpty()) << "the killed program made no folder with an immutable file";
    ASSERT_TRUE(QFileInfo::exists(left));
    EXPECT_FALSE(QFile::remove(QDir(left).filePath(QStringLiteral("REZARA.db")))) << "the file was not immutable";

    tvtest::removeFoldersOfGoneTests({base.path()});
    EXPECT_FALSE(QFileInfo::exists(left)) << "the killed program's folder is still there";
    EXPECT_TRUE(QFileInfo::exists(live.path())) << "the folder of a program that runs was taken";
}

} // namespace
