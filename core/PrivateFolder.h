#pragma once

#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace tv {

class FileLock;

// A folder of this process's own in the temporary folder, for this user alone, holding its lock
// while it lives: the lock goes with the process however it ends, so a later start tells a folder
// whose maker has gone without anything written for it. Its lock file carries the program's mark,
// put there under the lock before the file takes its name.
struct PrivateFolder {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FileLock> lock;
    QString fault;  // why none could be made, or marked as in use
    bool made() const;
    PrivateFolder();
    PrivateFolder(PrivateFolder&&) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) noexcept;
    ~PrivateFolder();  // the folder goes while its lock is still held
};

// A new folder named `prefix` and six letters, in `base` (the temporary folder when empty), made
// and marked while no sweep judges folders not yet marked. `beforeLock` runs once the folder exists
// and before its lock is taken (the moment another start may find it bare).
PrivateFolder makePrivateFolder(const QString& prefix, const std::function<void()>& beforeLock = {},
                                const QString& base = {});

// Removes this user's folders named `prefix` in `base` (the temporary folder when empty) that the
// program made (for this user alone, its mark in their lock file, or the empty one an earlier
// version left) and whose maker has gone, each under its lock, taken first and held until the
// folder is gone; and those a maker killed between making and marking left (bare, or holding only
// the lock under its making name), judged while no maker of any process is between those steps. A
// folder whose lock is held, one a maker is still making, and every folder of other contents
// (another user's, another program's) stay as they are. `beforeRemoval` runs on each marked folder
// under its lock, before it is removed.
void removeLeftPrivateFolders(const QString& prefix, const QString& base = {},
                              const std::function<void(const QString&)>& beforeRemoval = {});

} // namespace tv
