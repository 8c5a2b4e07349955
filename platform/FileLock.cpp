/*
 * Holds an exclusive, non-waiting lock on a path, through flock on an open descriptor on Unix and
 * through QLockFile elsewhere. Each attempt first drops what the object already held, so a failed
 * one leaves it unlocked, and the destructor releases whatever remains.
 */
#include "platform/FileLock.h"

#include <QFile>
#include <QLockFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tv {

FileLock::FileLock(const QString& path) : m_path(path) {}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Outcome FileLock::tryLock(bool existingOnly)
{
    unlock();
#if defined(Q_OS_UNIX)
    m_fd = ::open(QFile::encodeName(m_path).constData(), existingOnly ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC,
                  0600);
    if (m_fd < 0)
        return Outcome::Failed;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return Outcome::Taken;
    // Saved first, because the close inside unlock may overwrite errno and turn Held into Failed.
    const int why = errno;
    unlock();
    return why == EWOULDBLOCK ? Outcome::Held : Outcome::Failed;
#else
    // QLockFile creates the file itself, so a missing one must be caught before trying.
    if (existingOnly && !QFile::exists(m_path))
        return Outcome::Failed;
    m_file = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process has gone, however long it has been held.
    m_file->setStaleLockTime(0);
    if (m_file->tryLock(0))
        return Outcome::Taken;
    const bool held = m_file->error() == QLockFile::LockFailedError;
    m_file.reset();
    return held ? Outcome::Held : Outcome::Failed;
#endif
}

bool FileLock::isLocked() const
{
    return m_fd >= 0 || (m_file && m_file->isLocked());
}

void FileLock::unlock()
{
#if defined(Q_OS_UNIX)
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
#endif
    m_file.reset();
}

} // namespace tv
