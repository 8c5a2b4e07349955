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
// The lock is taken under this name and then renamed: a folder whose lock file is there is always
// one whose lock is held or whose maker has gone.
const QString kInUseMaking = QStringLiteral("in-use.lock.new");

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

PrivateFolder makePrivateFolder(const QString& prefix, const std::function<void()>& beforeLock)
{
    PrivateFolder made;
    const QString temp = QDir::tempPath();
    made.dir = std::make_unique<QTemporaryDir>(QDir(temp).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!made.dir->isValid()) {
        made.fault = QStringLiteral("no folder can be made in %1: %2")
                         .arg(QDir::toNativeSeparators(temp), made.dir->errorString());
        return made;
    }
    if (beforeLock)
        beforeLock();
    made.lock = std::make_unique<FileLock>(made.dir->filePath(kInUseMaking));
    if (made.lock->tryLock() != FileLock::Outcome::Taken
        || !QFile::rename(made.dir->filePath(kInUseMaking), made.dir->filePath(kInUse)))
        made.fault = QStringLiteral("the folder %1 cannot be marked as in use")
                         .arg(QDir::toNativeSeparators(made.dir->path()));
    return made;
}

void removeLeftPrivateFolders(const QString& prefix)
{
    const QDir temp = QDir::temp();
    for (const QFileInfo& found : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (found.isSymLink() || !found.fileName().startsWith(prefix, Qt::CaseInsensitive))
            continue;
#if defined(Q_OS_UNIX)
        // Another user's folders are that user's to remove.
        if (found.ownerId() != ::geteuid())
            continue;
#endif
        const QDir folder(found.absoluteFilePath());
        FileLock lock(folder.filePath(kInUse));
        switch (lock.tryLock(true)) {
        case FileLock::Outcome::Held:
            continue;  // its maker runs
        case FileLock::Outcome::Taken:
            break;  // its maker has gone
        case FileLock::Outcome::Failed: {
            // No lock file: a maker is making the folder and holds nothing else yet; a folder that
            // holds more is that of a maker that has gone.
            const QStringList held = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            if (held.isEmpty() || held == QStringList{kInUseMaking})
                continue;
            break;
        }
        }
        QDir(found.absoluteFilePath()).removeRecursively();
    }
}

} // namespace tv
