#include "core/PrivateFolder.h"

#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tv {

namespace {

const QString kInUse = QStringLiteral("in-use.lock");
// The lock is taken under this name, the mark written into it, and then renamed: a folder whose
// lock file is there under its own name is always one whose lock is held or whose maker has gone.
const QString kInUseMaking = QStringLiteral("in-use.lock.new");
// What the program writes into the lock file of a folder it made: its mark. A folder without it
// (another program's of the same name, one a maker is still making) is never touched.
const QByteArray kMark = QByteArrayLiteral("Tallyvane private folder: removed by a later start once its maker has gone\n");

// Whether `found` is a folder of this user's that only the program can have made: its own, for
// this user alone (as it makes them), and not a link.
bool isOwnFolder(const QFileInfo& found)
{
    if (found.isSymLink() || !found.isDir())
        return false;
#if defined(Q_OS_UNIX)
    // Another user's folders are that user's to remove.
    if (found.ownerId() != ::geteuid())
        return false;
#endif
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (found.permissions() & others) == 0;
}

} // namespace

PrivateFolder::PrivateFolder() = default;
PrivateFolder::PrivateFolder(PrivateFolder&&) noexcept = default;
PrivateFolder& PrivateFolder::operator=(PrivateFolder&&) noexcept = default;

PrivateFolder::~PrivateFolder()
{
    dir.reset();
    lock.reset();
}

bool PrivateFolder::made() const { return dir && dir->isValid() && fault.isEmpty(); }

PrivateFolder makePrivateFolder(const QString& prefix, const std::function<void()>& beforeLock, const QString& base)
{
    PrivateFolder made;
    const QString temp = base.isEmpty() ? QDir::tempPath() : base;
    made.dir = std::make_unique<QTemporaryDir>(QDir(temp).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!made.dir->isValid()) {
        made.fault = QStringLiteral("no folder can be made in %1: %2")
                         .arg(QDir::toNativeSeparators(temp), made.dir->errorString());
        return made;
    }
    if (beforeLock)
        beforeLock();
    made.lock = std::make_unique<FileLock>(made.dir->filePath(kInUseMaking));
    QFile mark(made.dir->filePath(kInUseMaking));
    if (made.lock->tryLock() != FileLock::Outcome::Taken || !mark.open(QIODevice::WriteOnly)
        || mark.write(kMark) != kMark.size() || !mark.flush()
        || !QFile::rename(made.dir->filePath(kInUseMaking), made.dir->filePath(kInUse)))
        made.fault = QStringLiteral("the folder %1 cannot be marked as in use")
                         .arg(QDir::toNativeSeparators(made.dir->path()));
    return made;
}

void removeLeftPrivateFolders(const QString& prefix, const QString& base,
                              const std::function<void(const QString&)>& beforeRemoval)
{
    const QDir temp = base.isEmpty() ? QDir::temp() : QDir(base);
    for (const QFileInfo& found : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!found.fileName().startsWith(prefix, Qt::CaseInsensitive) || !isOwnFolder(found))
            continue;
        QDir folder(found.absoluteFilePath());
        const QFileInfo lockFile(folder.filePath(kInUse));
        if (lockFile.isSymLink() || !lockFile.isFile())
            continue;  // being made, or not the program's
        // Held from here until the folder is gone: a maker that runs holds it, so its folder stays,
        // and no maker takes a folder back once it has let it go.
        FileLock lock(lockFile.filePath());
        if (lock.tryLock(true) != FileLock::Outcome::Taken)
            continue;  // its maker runs
        QFile mark(lockFile.filePath());
        if (!mark.open(QIODevice::ReadOnly) || mark.read(kMark.size() + 1) != kMark)
            continue;  // not made by the program
        mark.close();
        if (beforeRemoval)
            beforeRemoval(folder.path());
        folder.removeRecursively();
    }
}

} // namespace tv
