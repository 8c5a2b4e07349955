/*
 * Makes test folders through the program's own private-folder functions and takes away those left
 * behind. OwnFolder's destructor and the sweep over left folders both rely on clearImmutable,
 * because an immutable file or folder cannot be deleted even by its owner.
 */
#include "support/LeftFolders.h"

#include "core/PrivateFolder.h"
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvtest {

QString folderOfAGoneMaker(const QString& prefix, const QString& file)
{
    tv::PrivateFolder made = tv::makePrivateFolder(prefix);
    EXPECT_TRUE(made.made()) << made.fault.toStdString();
    if (!made.made())
        return {};
    const QString path = made.dir->path();
    QFile copy(QDir(path).filePath(file));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("a copy of the user's data");
    copy.close();
    // Auto-removal goes off before the directory object is destroyed, or that would delete the
    // folder this is meant to leave.
    made.dir->setAutoRemove(false);
    made.lock.reset();
    made.dir.reset();
    return path;
}

QByteArray privateFolderMark()
{
    // The folder lives until the return, so the lock file is read while its maker still holds it;
    // an unreadable one gives an empty array.
    tv::PrivateFolder made = tv::makePrivateFolder(QStringLiteral("tallyvane-mark-"));
    QFile lock(QDir(made.dir->path()).filePath(QStringLiteral("in-use.lock")));
    return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
}

OwnFolder::OwnFolder(const QString& base, const QString& kind)
    : m_made(tv::makePrivateFolder(kTestFolderPrefix + kind, {}, base))
{
}

OwnFolder::~OwnFolder()
{
    // This body runs before m_made is destroyed, so the flags are gone by the time the folder is
    // removed.
    if (m_made.dir && m_made.dir->isValid())
        clearImmutable(m_made.dir->path());
}

QString OwnFolder::path() const { return m_made.dir ? m_made.dir->path() : QString(); }

QString OwnFolder::filePath(const QString& name) const { return QDir(path()).filePath(name); }

void removeFoldersOfGoneTests(const QStringList& bases)
{
    for (const QString& base : bases)
        tv::removeLeftPrivateFolders(kTestFolderPrefix, base, clearImmutable);
}

namespace {

// Answers 0 in every case, since any other value would make nftw stop and leave the rest of the
// tree untouched.
int clearFlags(const char* path, const struct stat* found, int kind, struct FTW*)
{
    if ((kind != FTW_F && kind != FTW_D && kind != FTW_DP) || !(S_ISREG(found->st_mode) || S_ISDIR(found->st_mode)))
        return 0;
    // O_NOFOLLOW refuses a link put in the entry's place, and O_NONBLOCK keeps the open from
    // waiting on a pipe.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) {
        // Only these two bits are dropped; the file's other flags are written back as read.
        flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
        (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
    return 0;
}

} // namespace

void clearImmutable(const QString& path)
{
    // Folders first, as they are met, so that what lies inside can be reached and changed.
    (void)::nftw(QFile::encodeName(path).constData(), clearFlags, 16, FTW_PHYS | FTW_MOUNT);
}

} // namespace tvtest
