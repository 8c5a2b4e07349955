/*
 * Keeps one process-wide table of the descriptors opened for the claim, with each file's key and a
 * held mark. open() reuses or adds an entry, hold() marks it, and letGo() takes the mark off and
 * closes the descriptor if it can. What must stay open is tried again by closeUnneeded(), which
 * open() runs first.
 */
#include "core/KeptDescriptors.h"

#if defined(Q_OS_UNIX)

#include <QFile>
#include <QHash>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::descriptors {

namespace {

struct Kept {
    QString key;
    bool held = false;
};

QHash<int, Kept>& kept()
{
    // Never destroyed: a claim may be let go at the very end of the process.
    static auto* descriptors = new QHash<int, Kept>;
    return *descriptors;
}

QString keyOfStat(const struct stat& st)
{
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

// Whether another descriptor of this process has the same file open (SQLite's, for one).
bool othersOpen(int fd)
{
    struct stat mine {};
    if (::fstat(fd, &mine) != 0)
        return false;
    // Where this directory cannot be read, the answer is yes and the descriptor stays open.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return true;  // cannot tell: closing could drop locks
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        bool number = false;
        const int other = QByteArray(entry->d_name).toInt(&number);
        struct stat st {};
        if (!number)
            continue;
        // Flags of 0 make fstatat follow the entry's link, so the open file itself is compared,
        // not the link.
        if (other == fd || ::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0)
            continue;
        if (st.st_dev == mine.st_dev && st.st_ino == mine.st_ino) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QString keyOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? keyOfStat(st) : QString();
}

int open(const QString& path, QString* key)
{
    closeUnneeded();
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    *key = keyOfStat(st);
    // A second descriptor of the same file would make othersOpen() true for both, and neither
    // would ever be closed.
    for (auto it = kept().cbegin(); it != kept().cend(); ++it)
        if (it->key == *key)
            return it.key();
    int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY))
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Replaced between the two looks: the descriptor is of the file now there.
    *key = keyOf(fd);
    // Entered as not held: the next open() may close it, so call hold() before opening another
    // file.
    kept().insert(fd, {*key, false});
    return fd;
}

void hold(int fd)
{
    kept()[fd] = {keyOf(fd), true};
}

void letGo(int fd)
{
    if (fd < 0)
        return;
    kept()[fd].held = false;
    if (!othersOpen(fd)) {
        // The entry goes before the close, because the system may hand the freed number to another
        // file.
        kept().remove(fd);
        ::close(fd);
    }
}

void closeUnneeded()
{
    for (auto it = kept().begin(); it != kept().end();) {
        if (!it->held && !othersOpen(it.key())) {
            ::close(it.key());
            it = kept().erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tv::descriptors

#endif
