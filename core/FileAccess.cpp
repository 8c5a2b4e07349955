#include "core/FileAccess.h"

#if defined(Q_OS_UNIX)

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tv {

bool giveAccessOf(const QString& like, int fd, mode_t kept, mode_t ownBits)
{
    struct stat of {};
    if (::stat(QFile::encodeName(like).constData(), &of) != 0)
        return false;
    // The group first: changing it may clear bits that the mode then sets.
    if (::fchown(fd, uid_t(-1), of.st_gid) != 0) {
        // Not this user's group to give.
    }
    mode_t mode = (of.st_mode & kept) | ownBits;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_gid != of.st_gid)
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    return ::fchmod(fd, mode) == 0;
}

} // namespace tv

#endif
