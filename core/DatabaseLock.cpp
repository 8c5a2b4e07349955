#include "core/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QLockFile>

#if defined(Q_OS_UNIX)
#include "core/ClaimFile.h"
#include "core/ClaimHolder.h"
#include "core/KeptDescriptors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#endif

namespace tv {

namespace {

QHash<QString, std::weak_ptr<DatabaseLock>>& registry()
{
    // Never destroyed: the shared connection's owner may let go of its lock at the very end.
    static auto* locks = new QHash<QString, std::weak_ptr<DatabaseLock>>;
    return *locks;
}

QString resolved(const QString& databaseFile)
{
    return resolvedDatabaseFile(databaseFile);
}

#if defined(Q_OS_UNIX)

std::optional<QString> keyOfPath(const QString& databaseFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &st) != 0)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

// The device and inode of the file open as `fd`, as a lock file names them.
std::pair<QString, QString> fileIdOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return {QStringLiteral("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev)),
            QString::number(qulonglong(st.st_ino))};
}

// Whether a holder's lock on the file would sit on the file open as `fd`: it names that very file
// (device and inode) as it opened it. Another mount of the same folder (a FUSE share, a portal)
// gives another file, whose lock this one never meets; an earlier version named no device.
bool namesFileOf(const DatabaseHolder& holder, int fd)
{
    const auto [device, inode] = fileIdOf(fd);
    return !holder.device.isEmpty() && !inode.isEmpty() && holder.device == device && holder.file == inode;
}

std::function<std::optional<qint64>(const QString&)>& kindProbe()
{
    static auto* probe = new std::function<std::optional<qint64>(const QString&)>;
    return *probe;
}

// statfs's kind of the file system a path lies on.
std::optional<qint64> fileSystemKind(const QString& path)
{
    if (kindProbe())
        return kindProbe()(path);
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return std::nullopt;
    return qint64(fs.f_type);
}

QString sinceText(const DatabaseHolder& h)
{
    return h.since.isValid() ? h.since.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                             : QStringLiteral("an unknown time");
}

QString reasonOf(int error, const QString& lockFile = {}, const std::optional<DatabaseHolder>& left = std::nullopt)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full; make room on it and start again");
    if (left && (error == EROFS || error == EACCES || error == EPERM))
        return QStringLiteral("its folder %1 is read-only, so the lock file %2 that %3 on %4 left there (since %5, no "
                              "longer running) cannot be taken over; make the folder writable, or have that file "
                              "removed, and start again")
            .arg(QDir::toNativeSeparators(QFileInfo(lockFile).absolutePath()), QDir::toNativeSeparators(lockFile),
                 left->user.isEmpty() ? QStringLiteral("another user") : left->user,
                 left->machine.isEmpty() ? QStringLiteral("another machine") : left->machine, sinceText(*left));
    return QStringLiteral("its lock could not be taken (%1), so other copies of the program could not be kept from it")
        .arg(QString::fromLocal8Bit(::strerror(error)));
}

// Who holds the lock on the file itself, which a copy of this machine took by another path; where
// the kernel shows no process of this PID namespace, the holder its lock file names, which runs.
DatabaseHolder holderOfFileLock(int fd, const std::optional<DatabaseHolder>& named = std::nullopt)
{
    if (const auto listed = claim::fileLockHolder(fd); listed && listed->process > 0)
        return *listed;
    if (named) {
        DatabaseHolder h = *named;
        h.undecided = false;
        h.runsHere = true;
        return h;
    }
    DatabaseHolder h;
    h.machine = QSysInfo::machineHostName();
    h.machineId = claim::thisMachineId();
    return h;
}

// The lock on the file itself, where the file system keeps one: false with `busy` when another
// open of the file holds it. A check of another copy holds it shared for a moment: tried again.
bool takeFileLock(int fd, bool* busy)
{
    constexpr int kTries = 10;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            *busy = false;
            return true;
        }
        *busy = errno == EWOULDBLOCK;
        if (!*busy)
            return false;
        claim::waitBriefly();
    }
    return false;
}

QByteArray lockPathOf(const QString& databaseFile)
{
    return QFile::encodeName(DatabaseLock::lockFileOf(databaseFile));
}

#else

std::optional<QString> keyOfPath(const QString& databaseFile)
{
    return resolved(databaseFile);
}

#endif

} // namespace

bool DatabaseHolder::elsewhere() const
{
#if defined(Q_OS_UNIX)
    return !unreadable() && (!claim::ofThisMachine(*this) || inOtherProcessSpace());
#else
    return !machine.isEmpty() && machine != QSysInfo::machineHostName();
#endif
}

bool DatabaseHolder::inOtherProcessSpace() const
{
#if defined(Q_OS_UNIX)
    return !unreadable() && claim::ofThisMachine(*this) && !claim::inThisProcessSpace(*this);
#else
    return false;
#endif
}

QString resolvedDatabaseFile(const QString& path)
{
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (const QString canonical = QFileInfo(at).canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    // A link to a file still to be made: the file is made where the link leads, and the link stays.
    constexpr int kMostLinks = 40;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        const QFileInfo link(at);
        if (!link.isSymLink() || link.symLinkTarget().isEmpty())
            break;
        at = QDir::cleanPath(link.symLinkTarget());
    }
    const QFileInfo last(at);
    const QString folder = QFileInfo(last.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? at : QDir(folder).filePath(last.fileName());
}

QString DatabaseLock::lockFileOf(const QString& databaseFile)
{
    return resolved(databaseFile) + QStringLiteral(".lock");
}

DatabaseLock::DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked, bool fileLocked)
    : m_databaseFile(resolvedDatabaseFile(databaseFile)), m_key(std::move(key)), m_handle(handle), m_unchecked(unchecked),
      m_fileLocked(fileLocked)
{
}

void DatabaseLock::registerSelf(const std::shared_ptr<DatabaseLock>& self)
{
    registry().insert(m_key, self);
}

std::shared_ptr<DatabaseLock> DatabaseLock::heldHere(const QString& databaseFile)
{
    const auto key = keyOfPath(databaseFile);
    if (!key || key->isEmpty())
        return nullptr;
    return registry().value(*key).lock();
}

#if defined(Q_OS_UNIX)

bool DatabaseLock::isNetworkFileSystem(qint64 kind)
{
    switch (quint32(kind)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x73757245:  // Coda
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9P
    case 0x0BD00BD0:  // Lustre
        return true;
    default:
        return false;
    }
}

void DatabaseLock::setFileSystemKindProbe(std::function<std::optional<qint64>(const QString&)> probe)
{
    kindProbe() = std::move(probe);
}

void DatabaseLock::setHardLinksRefused(bool refused, bool renamesRefused)
{
    claim::setHardLinksRefused(refused, renamesRefused);
}

namespace {

std::optional<qint64> kindOfFileOrFolder(const QString& databaseFile)
{
    const QString file = resolved(databaseFile);
    std::optional<qint64> kind = fileSystemKind(file);
    return kind ? kind : fileSystemKind(QFileInfo(file).absolutePath());
}

} // namespace

bool DatabaseLock::keepsFileLock(const QString& databaseFile)
{
    const std::optional<qint64> kind = kindOfFileOrFolder(databaseFile);
    return !(kind && isNetworkFileSystem(*kind));
}

bool DatabaseLock::fileLockIsMachineWide(const QString& databaseFile)
{
    constexpr quint32 kFuse = 0x65735546;
    const std::optional<qint64> kind = kindOfFileOrFolder(databaseFile);
    return kind && !isNetworkFileSystem(*kind) && quint32(*kind) != kFuse;
}

DatabaseLock::~DatabaseLock()
{
    registry().remove(m_key);
    if (m_replacement >= 0)
        ::close(m_replacement);
    if (m_handle < 0)
        return;
    // Left behind naming no process, as a crash would leave it, while no full check has passed:
    // the next copy checks, and is not kept out by this process, which may run on.
    const QByteArray lockPath = lockPathOf(m_databaseFile);
    if (std::optional<DatabaseHolder> named = claim::parse(claim::readText(lockPath));
        named && claim::isThisProcess(*named)) {
        int error = 0;
        named->process = 0;
        if (m_unchecked)
            claim::replaceWhole(lockPath, m_databaseFile, claim::textOf(*named), &error);
        else
            ::unlink(lockPath.constData());
    }
    if (m_fileLocked)
        ::flock(m_handle, LOCK_UN);
    // Closed only where no connection of this process still has the file open.
    descriptors::letGo(m_handle);
}

std::shared_ptr<DatabaseLock> DatabaseLock::acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder,
                                                    QString* failure, const std::optional<DatabaseHolder>& takeOver)
{
    holder->reset();
    if (auto shared = heldHere(databaseFile))
        return shared;
    QString key;
    const int fd = descriptors::open(databaseFile, &key);
    if (fd < 0) {
        if (failure)
            *failure = reasonOf(errno);
        return nullptr;
    }
    const auto refuse = [&](const DatabaseHolder& named) {
        *holder = named;
        descriptors::letGo(fd);
        return nullptr;
    };
    const auto [device, inode] = fileIdOf(fd);
    const DatabaseHolder self = claim::thisCopy(device, inode);
    const QByteArray text = claim::textOf(self);
    const QByteArray lockPath = lockPathOf(databaseFile);
    // A holder of this machine that cannot be judged by its process (another PID namespace) is
    // judged by the lock on the file where every open meets it and the holder opened this very
    // file: free, and taken now, it proves the holder gone; held, it runs. The lock is taken before
    // the lock file, so a holder that is still between its lock file and its lock on the file is
    // refused by it, never both let in.
    bool lockedEarly = false, heldByOpen = false;
    const bool machineWide = fileLockIsMachineWide(databaseFile);
    const auto byFileLock = [&](const DatabaseHolder& named, claim::Liveness judged) {
        if (!machineWide || !namesFileOf(named, fd))
            return judged;
        if (lockedEarly || takeFileLock(fd, &heldByOpen)) {
            lockedEarly = true;
            return claim::Liveness::Gone;
        }
        return heldByOpen ? claim::Liveness::Runs : judged;
    };
    const claim::LockFileOutcome outcome =
        claim::takeLockFile(lockPath, resolved(databaseFile), self, takeOver, byFileLock);
    if (!outcome.taken && lockedEarly)
        ::flock(fd, LOCK_UN);
    if (outcome.holder)
        return refuse(heldByOpen ? holderOfFileLock(fd, *outcome.holder) : *outcome.holder);
    if (!outcome.taken) {
        if (failure)
            *failure = reasonOf(outcome.error, QFile::decodeName(lockPath), outcome.left);
        descriptors::letGo(fd);
        return nullptr;
    }
    // The lock file is this copy's; a copy of this machine that came by another path or mount,
    // with a lock file of its own elsewhere, may still hold the lock on the file itself.
    bool busy = false;
    const bool fileLocked = keepsFileLock(databaseFile) && (lockedEarly || takeFileLock(fd, &busy));
    if (busy) {
        claim::removeOwn(lockPath, text);
        return refuse(holderOfFileLock(fd));
    }
    descriptors::hold(fd);
    std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, fd, outcome.leftBehind, fileLocked));
    lock->registerSelf(lock);
    return lock;
}

bool DatabaseLock::replacementReady(const QString& replacement)
{
    if (m_replacement >= 0)
        ::close(m_replacement);
    const QByteArray path = QFile::encodeName(replacement);
    m_replacement = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    bool busy = false;
    if (m_replacement >= 0 && (!m_fileLocked || takeFileLock(m_replacement, &busy)))
        return true;
    if (m_replacement >= 0)
        ::close(m_replacement);
    m_replacement = -1;
    return false;
}

void DatabaseLock::replaced(bool done)
{
    if (m_replacement < 0)
        return;
    if (!done) {
        // The copy that was not put in place; nothing of SQLite's is open on it.
        ::close(m_replacement);
        m_replacement = -1;
        return;
    }
    // The lock file names the file now in place.
    const QByteArray lockPath = lockPathOf(m_databaseFile);
    if (std::optional<DatabaseHolder> named = claim::parse(claim::readText(lockPath))) {
        std::tie(named->device, named->file) = fileIdOf(m_replacement);
        int error = 0;
        claim::replaceWhole(lockPath, m_databaseFile, claim::textOf(*named), &error);
    }
    // The file replaced is no database of anyone's now.
    if (m_fileLocked)
        ::flock(m_handle, LOCK_UN);
    descriptors::letGo(m_handle);
    m_handle = m_replacement;
    m_replacement = -1;
    descriptors::hold(m_handle);
    const std::weak_ptr<DatabaseLock> self = registry().value(m_key);
    registry().remove(m_key);
    m_key = descriptors::keyOf(m_handle);
    registry().insert(m_key, self);
}

std::optional<DatabaseHolder> DatabaseLock::heldByAnother(const QString& databaseFile)
{
    if (heldHere(databaseFile))
        return std::nullopt;
    QString key;
    const int fd = descriptors::open(databaseFile, &key);
    // Whether another open holds the lock on the file itself, where the drive keeps one.
    std::optional<bool> fileLockHeld;
    if (fd >= 0 && keepsFileLock(databaseFile)) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            ::flock(fd, LOCK_UN);
            fileLockHeld = false;
        } else if (errno == EWOULDBLOCK) {
            fileLockHeld = true;
        }
    }
    std::optional<DatabaseHolder> found;
    if (std::optional<DatabaseHolder> named = claim::parse(claim::readText(lockPathOf(databaseFile)));
        named && !claim::isThisProcess(*named)) {
        claim::Liveness state = claim::livenessOf(*named);
        // Judged by the lock on the file as a claim judges it: free, it proves the holder gone.
        if ((state == claim::Liveness::Elsewhere || state == claim::Liveness::Unknown) && claim::ofThisBoot(*named)
            && fileLockHeld && fileLockIsMachineWide(databaseFile) && namesFileOf(*named, fd)) {
            if (!*fileLockHeld)
                state = claim::Liveness::Gone;
            else
                found = holderOfFileLock(fd, *named);
        }
        if (!found && state != claim::Liveness::Gone) {
            named->undecided = state == claim::Liveness::Unknown;
            named->runsHere = state == claim::Liveness::Runs;
            found = named;
        }
    }
    if (!found && fileLockHeld.value_or(false))
        found = holderOfFileLock(fd);
    if (fd >= 0)
        descriptors::letGo(fd);
    return found;
}

#else


bool DatabaseLock::isNetworkFileSystem(qint64)
{
    return false;
}

void DatabaseLock::setFileSystemKindProbe(std::function<std::optional<qint64>(const QString&)>) {}

void DatabaseLock::setHardLinksRefused(bool, bool) {}

// The platform's lock file alone.
bool DatabaseLock::keepsFileLock(const QString&)
{
    return false;
}


DatabaseLock::~DatabaseLock()
{
    registry().remove(m_key);
    if (m_file && m_unchecked) {
        m_file->unlock();
        m_file.reset();
        // A lock file naming no running process, as a crash would leave it.
        QFile left(lockFileOf(m_databaseFile));
        if (left.open(QIODevice::WriteOnly))
            left.write("0\n");
    }
}

std::shared_ptr<DatabaseLock> DatabaseLock::acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder,
                                                    QString* failure, const std::optional<DatabaseHolder>&)
{
    holder->reset();
    const QString key = *keyOfPath(databaseFile);
    if (auto shared = registry().value(key).lock())
        return shared;
    // Elsewhere the platform's lock file stands in: it names process and machine only.
    // A lock file there before it is taken was left by a copy that did not end normally.
    const bool leftBehind = QFileInfo::exists(lockFileOf(databaseFile));
    auto file = std::make_unique<QLockFile>(lockFileOf(databaseFile));
    file->setStaleLockTime(0);
    if (!file->tryLock(0)) {
        if (file->error() == QLockFile::LockFailedError) {
            DatabaseHolder h;
            file->getLockInfo(&h.process, &h.machine, &h.user);
            h.since = QFileInfo(lockFileOf(databaseFile)).lastModified().toUTC();
            *holder = h;
        } else if (failure) {
            *failure = QStringLiteral("no lock file could be made beside it");
        }
        return nullptr;
    }
    std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, -1, leftBehind, false));
    lock->m_file = std::move(file);
    registry().insert(key, lock);
    return lock;
}

bool DatabaseLock::replacementReady(const QString&)
{
    return true;
}

void DatabaseLock::replaced(bool) {}

std::optional<DatabaseHolder> DatabaseLock::heldByAnother(const QString& databaseFile)
{
    if (heldHere(databaseFile))
        return std::nullopt;
    QLockFile file(lockFileOf(databaseFile));
    file.setStaleLockTime(0);
    if (file.tryLock(0)) {
        file.unlock();
        return std::nullopt;
    }
    DatabaseHolder h;
    QString app;
    file.getLockInfo(&h.process, &h.machine, &app);
    h.since = QFileInfo(lockFileOf(databaseFile)).lastModified().toUTC();
    return h;
}


#endif

QString databaseInUseText(const QString& databaseFile, const DatabaseHolder& holder)
{
    const QString file = QDir::toNativeSeparators(databaseFile);
    // Nobody is named who cannot be read: no user, machine or time of the moment it was found.
    if (holder.unreadable())
        return QStringLiteral("The database %1 may be in use by another copy of the program.").arg(file);
    const QString user = holder.user.isEmpty() ? QStringLiteral("another user") : holder.user;
    const QString since = holder.since.isValid()
                              ? holder.since.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                              : QStringLiteral("an unknown time");
    if (holder.runsHere && holder.inOtherProcessSpace())
        return QStringLiteral("The database %1 is in use by %2: that program runs on this machine now, as process %3 "
                              "of another process namespace (%4, a container or sandbox) since %5.")
            .arg(file, user)
            .arg(holder.process)
            .arg(holder.processSpace, since);
    if (holder.runsHere)
        return QStringLiteral("The database %1 is in use by %2: that program runs on this machine now, as process %3 "
                              "since %4.")
            .arg(file, user)
            .arg(holder.process)
            .arg(since);
    return QStringLiteral("The database %1 is in use by %2 on %3 since %4.").arg(file, user, holder.machine, since);
}

} // namespace tv
