#pragma once

#include <QString>

#if defined(Q_OS_UNIX)
#include <sys/types.h>

namespace tv {

// Gives the file or folder open as `fd` the mode bits `kept` of `like`, and its group where this
// user may give it; where not, the group it got is given no access. This user keeps what `ownBits`
// give it. Made for this user alone first, a file so given is never more open than `like`.
bool giveAccessOf(const QString& like, int fd, mode_t kept, mode_t ownBits);

} // namespace tv
#endif
