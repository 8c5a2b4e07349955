#include "core/PrivateFolder.h"

#include "platform/FileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>
#include <QThread>
#include <map>
#include <optional>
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

// Held, one for each base folder whatever the prefix (a sweep takes shorter prefixes than makers
// may), while a folder is made and marked, and while a sweep judges
// folders not yet marked: a sweep that holds it knows that no maker of another process is between
// making a folder and marking it, so that a folder found so was left by a maker killed there.
const QString kMakingGuard = QStringLiteral("tallyvane-making.lock");
// How long a maker waits for a sweep of another process to let the guard go; past it, it makes its
// folder all the same (that sweep then leaves no folder it did not judge before).
constexpr int kGuardWaitMs = 2000;

// The guard, shared within the process (a lock on the file is refused to a second descriptor of
// it), and the folders this process is making now, which its own sweeps leave.
struct HeldGuard {
    std::unique_ptr<FileLock> lock;
    int depth = 0;
};
std::map<QString, HeldGuard>& heldGuards()
{
    static std::map<QString, HeldGuard> held;
    return held;
}
QSet<QString>& foldersInMaking()
{
    static QSet<QString> making;
    return making;
}

class MakingGuard {
public:
    MakingGuard(const QString& base, int waitMs) : m_path(QDir(base).filePath(kMakingGuard))
    {
        HeldGuard& held = heldGuards()[m_path];
        if (held.depth == 0) {
            auto lock = std::make_unique<FileLock>(m_path);
            const QDeadlineTimer deadline(waitMs);
            for (;;) {
                const FileLock::Outcome outcome = lock->tryLock();
                if (outcome == FileLock::Outcome::Taken) {
                    held.lock = std::move(lock);
                    break;
                }
                if (outcome == FileLock::Outcome::Failed || deadline.hasExpired())
                    break;
                QThread::msleep(1);
            }
            if (!held.lock) {
                heldGuards().erase(m_path);
                return;
            }
        }
        ++held.depth;
        m_held = true;
    }
    ~MakingGuard()
    {
        if (m_held && --heldGuards()[m_path].depth == 0)
            heldGuards().erase(m_path);
    }
    MakingGuard(const MakingGuard&) = delete;
    MakingGuard& operator=(const MakingGuard&) = delete;
    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_held = false;
};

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
    const MakingGuard guard(temp, kGuardWaitMs);
    made.dir = std::make_unique<QTemporaryDir>(QDir(temp).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!made.dir->isValid()) {
        made.fault = QStringLiteral("no folder can be made in %1: %2")
                         .arg(QDir::toNativeSeparators(temp), made.dir->errorString());
        return made;
    }
    const QString path = made.dir->path();
    foldersInMaking().insert(path);
    const auto marked = qScopeGuard([&] { foldersInMaking().remove(path); });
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

namespace {

// What a lock file holds, at most a mark's length and one byte more; nothing where it cannot be read.
std::optional<QByteArray> lockTextOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kMark.size() + 1);
}

// A folder of the program's whose maker was killed before it was marked: bare, or holding only its
// lock under the making name, free, with no more than the beginning of the mark in it. Removed
// under that lock. Judged only while the guard is held, so no maker is between those steps now.
void removeUnmarked(QDir folder)
{
    const QStringList held = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (held.isEmpty()) {
        QDir().rmdir(folder.path());
        return;
    }
    const QFileInfo making(folder.filePath(kInUseMaking));
    if (held != QStringList{kInUseMaking} || making.isSymLink() || !making.isFile())
        return;
    FileLock lock(making.filePath());
    const std::optional<QByteArray> text = lockTextOf(making.filePath());
    if (lock.tryLock(true) != FileLock::Outcome::Taken || !text || !kMark.startsWith(*text))
        return;
    folder.removeRecursively();
}

} // namespace

void removeLeftPrivateFolders(const QString& prefix, const QString& base,
                              const std::function<void(const QString&)>& beforeRemoval)
{
    const QDir temp = base.isEmpty() ? QDir::temp() : QDir(base);
    // This user's folders of the name that only the program can have made, but those this process
    // is making now, each with its lock file's place.
    const auto ownFolders = [&prefix, &temp] {
        QVector<QDir> own;
        for (const QFileInfo& found : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            if (found.fileName().startsWith(prefix, Qt::CaseInsensitive) && isOwnFolder(found)
                && !foldersInMaking().contains(found.absoluteFilePath()))
                own << QDir(found.absoluteFilePath());
        return own;
    };
    for (const QDir& folder : ownFolders()) {
        const QFileInfo lockFile(folder.filePath(kInUse));
        if (lockFile.isSymLink() || !lockFile.isFile())
            continue;  // not marked yet, or not the program's
        // Held from here until the folder is gone: a maker that runs holds it, so its folder stays,
        // and no maker takes a folder back once it has let it go.
        FileLock lock(lockFile.filePath());
        if (lock.tryLock(true) != FileLock::Outcome::Taken)
            continue;  // its maker runs
        // The program's mark, or the empty lock file of an earlier version's folder, which it
        // renamed into place as this one does, once it held its lock, and marked no further.
        const std::optional<QByteArray> text = lockTextOf(lockFile.filePath());
        if (!text || (*text != kMark && !text->isEmpty()))
            continue;  // not made by the program
        if (beforeRemoval)
            beforeRemoval(folder.path());
        QDir(folder).removeRecursively();
    }
    // Folders not yet marked are judged under the guard, listed again once it is held; it is held
    // no longer than that takes, as they hold no more than a lock file. Without it (another
    // process makes a folder now), they wait for a later sweep.
    const MakingGuard guard(temp.path(), 0);
    if (!guard.held())
        return;
    for (const QDir& folder : ownFolders()) {
        const QFileInfo lockFile(folder.filePath(kInUse));
        if (!lockFile.exists() && !lockFile.isSymLink())
            removeUnmarked(folder);
    }
}

} // namespace tv
