#include "core/DatabaseLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QThread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <csignal>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif
#include <QLockFile>

namespace tv {

namespace {

QString currentUser()
{
#if defined(Q_OS_UNIX)
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString thisMachine()
{
    return QSysInfo::machineHostName();
}

QByteArray contentsFor(const DatabaseHolder& h)
{
    return QStringLiteral("user=%1\nmachine=%2\nprocess=%3\nsince=%4\n")
        .arg(h.user, h.machine)
        .arg(h.process)
        .arg(h.since.toString(Qt::ISODate))
        .toUtf8();
}

std::optional<DatabaseHolder> parse(const QByteArray& contents)
{
    DatabaseHolder h;
    bool hasProcess = false;
    for (const QByteArray& line : contents.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "user")
            h.user = value;
        else if (key == "machine")
            h.machine = value;
        else if (key == "process")
            h.process = value.toLongLong(&hasProcess);
        else if (key == "since")
            h.since = QDateTime::fromString(value, Qt::ISODate);
    }
    if (!hasProcess || h.machine.isEmpty() || !h.since.isValid())
        return std::nullopt;
    return h;
}

bool isThisProcess(const DatabaseHolder& h)
{
    return h.process == QCoreApplication::applicationPid() && h.machine == thisMachine();
}

QHash<QString, std::weak_ptr<DatabaseLock>>& registry()
{
    // Never destroyed: the shared connection's owner may let go of its lock at the very end.
    static auto* locks = new QHash<QString, std::weak_ptr<DatabaseLock>>;
    return *locks;
}

QString resolved(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

#if defined(Q_OS_UNIX)

// The holder's copy the file itself carries, for whoever reaches it by another name.
constexpr const char* kHolderAttribute = "user.tallyvane.holder";

// A copy that has just taken the claim writes its name at once; another copy that finds the claim
// taken but no living holder named waits this long, a few times, before it judges the file.
constexpr int kSettleMs = 20;
constexpr int kAttempts = 25;

// The registry key of a database file: the file itself, device and inode.
QString keyOf(const struct stat& st)
{
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

std::optional<QString> keyOfPath(const QString& databaseFile)
{
    struct stat st {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &st) != 0)
        return std::nullopt;
    return keyOf(st);
}

std::function<std::optional<qint64>(const QString&)>& kindProbe()
{
    static auto* probe = new std::function<std::optional<qint64>(const QString&)>;
    return *probe;
}

// Descriptors of database files by file, kept open for good once a check or a claim opened them:
// closing one would drop the locks SQLite holds on the file through its own.
QHash<QString, int>& keptDescriptors()
{
    static auto* kept = new QHash<QString, int>;
    return *kept;
}

// A descriptor of the database file itself: the one kept from an earlier check or claim, or one
// opened now (for writing where the file may be written) and kept. -1 with errno set when it is no
// plain file (a pipe there would otherwise hold the start for good).
int descriptorOf(const QString& databaseFile, QString* key)
{
    const QByteArray path = QFile::encodeName(databaseFile);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    *key = keyOf(st);
    if (const auto kept = keptDescriptors().constFind(*key); kept != keptDescriptors().constEnd())
        return *kept;
    int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY))
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Replaced between the two looks: the descriptor is of the file now there.
    if (::fstat(fd, &st) == 0)
        *key = keyOf(st);
    keptDescriptors().insert(*key, fd);
    return fd;
}

QByteArray readAll(int fd)
{
    QByteArray out;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, int(n));
    }
    return out;
}

QByteArray lockFileText(const QByteArray& lockPath)
{
    const int fd = ::open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text = readAll(fd);
    ::close(fd);
    return text;
}

QByteArray attributeText(int fd)
{
    char buffer[1024];
    const ssize_t n = ::fgetxattr(fd, kHolderAttribute, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

QByteArray fileIdOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? QByteArray::number(qulonglong(st.st_ino)) : QByteArray();
}

// The holder's text, naming the file it was written on by its inode, which every machine and
// every path of one file share, and a copy of the file does not.
QByteArray holderText(int fd)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return contentsFor({currentUser(), thisMachine(), QCoreApplication::applicationPid(), now.addMSecs(-now.time().msec())})
           + "file=" + fileIdOf(fd) + "\n";
}

// A copy on another machine that the file's own attribute names, written on this very file (not
// carried over by a copy made with its attributes).
std::optional<DatabaseHolder> elsewhereInAttribute(int fd)
{
    const QByteArray text = attributeText(fd);
    const auto named = parse(text);
    if (!named || !named->elsewhere())
        return std::nullopt;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith("file="))
            return line.mid(5).trimmed() == fileIdOf(fd) ? named : std::nullopt;
    return std::nullopt;
}

// The holder of a claim taken: the file's own attribute first, as it names the latest holder
// whatever path that one came by; else the lock file, where the file system keeps no attributes.
std::optional<DatabaseHolder> holderOf(int fd, const QByteArray& lockPath)
{
    if (const auto named = parse(attributeText(fd)))
        return named;
    return parse(lockFileText(lockPath));
}

// A copy on another machine named for a file whose claim here is free: in the lock file beside
// the path, or in the file's attribute, so no other path or mount of the file skips it.
std::optional<DatabaseHolder> elsewhereNamed(int fd, const QByteArray& lockPath)
{
    if (const auto named = parse(lockFileText(lockPath)); named && named->elsewhere())
        return named;
    return elsewhereInAttribute(fd);
}

bool processRuns(qint64 process)
{
    return process > 0 && process <= std::numeric_limits<pid_t>::max()
           && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

QString reasonOf(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full; make room on it and start again");
    return QStringLiteral("its lock could not be taken (%1), so other copies of the program could not be kept from it")
        .arg(QString::fromLocal8Bit(::strerror(error)));
}

bool writeAll(int fd, const QByteArray& text, int* error)
{
    const bool written = ::fchmod(fd, 0644) == 0
                         && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size()) && ::fsync(fd) == 0;
    if (!written)
        *error = errno;
    return written;
}

// The holder's text replaces the lock file's in one step, whoever wrote the one before; a reader
// sees the old text or the new, never a part.
bool writeLockFile(const QByteArray& lockPath, const QByteArray& text, int* error)
{
    QByteArray temp = lockPath + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    bool written = writeAll(fd, text, error);
    if (::close(fd) != 0 && written) {
        *error = errno;
        written = false;
    }
    if (written && ::rename(temp.constData(), lockPath.constData()) == 0)
        return true;
    if (written)
        *error = errno;
    ::unlink(temp.constData());
    return false;
}

// The lock file made where none is: the claim on a network file system. False with `error` 0
// when another copy's lock file is there.
bool makeLockFile(const QByteArray& lockPath, const QByteArray& text, int* error)
{
    *error = 0;
    const int fd = ::open(lockPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST)
            *error = errno;
        return false;
    }
    bool written = writeAll(fd, text, error);
    if (::close(fd) != 0 && written) {
        *error = errno;
        written = false;
    }
    if (!written)
        ::unlink(lockPath.constData());
    return written;
}

// Moves a gone holder's lock file out of the way, so that one copy, and only one, makes the next.
// Of two copies that judged it alike, the later one may move the lock file the first has made
// meanwhile: not the text judged, it is put back unless yet another has been made.
void removeGoneLockFile(const QByteArray& lockPath, const QByteArray& judged)
{
    const QByteArray aside =
        lockPath + ".gone." + thisMachine().toUtf8() + "." + QByteArray::number(QCoreApplication::applicationPid());
    if (::rename(lockPath.constData(), aside.constData()) != 0)
        return;
    if (lockFileText(aside) != judged)
        ::link(aside.constData(), lockPath.constData());
    ::unlink(aside.constData());
}

// Removes what names this process, so the next copy finds no mark of an unclean end.
void removeOwnMarks(int fd, const QByteArray& lockPath)
{
    if (const auto named = parse(lockFileText(lockPath)); named && isThisProcess(*named))
        ::unlink(lockPath.constData());
    if (const auto named = parse(attributeText(fd)); named && isThisProcess(*named))
        ::fremovexattr(fd, kHolderAttribute);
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

#else

std::optional<QString> keyOfPath(const QString& databaseFile)
{
    return resolved(databaseFile);
}

#endif

} // namespace

bool DatabaseHolder::elsewhere() const
{
    return !machine.isEmpty() && machine != thisMachine();
}

QString DatabaseLock::lockFileOf(const QString& databaseFile)
{
    return resolved(databaseFile) + QStringLiteral(".lock");
}

DatabaseLock::DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked, Claim claim)
    : m_databaseFile(std::move(databaseFile)), m_key(std::move(key)), m_handle(handle), m_unchecked(unchecked),
      m_claim(claim)
{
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

DatabaseLock::Claim DatabaseLock::claimFor(const QString& databaseFile)
{
    const QString file = resolved(databaseFile);
    std::optional<qint64> kind = fileSystemKind(file);
    if (!kind)
        kind = fileSystemKind(QFileInfo(file).absolutePath());
    return kind && isNetworkFileSystem(*kind) ? Claim::LockFile : Claim::FileLock;
}

DatabaseLock::~DatabaseLock()
{
    registry().remove(m_key);
    if (m_replacement >= 0)
        ::close(m_replacement);
    if (m_handle < 0)
        return;
    // Left behind as a crash would leave it while no full check has passed: the next copy checks.
    const QByteArray lockPath = QFile::encodeName(lockFileOf(m_databaseFile));
    if (!m_unchecked)
        removeOwnMarks(m_handle, lockPath);
    // A lock file is the claim itself: left naming this process, which may run on, it would keep
    // every other copy out. It names no running process instead, as a crash would leave it.
    if (m_unchecked && m_claim == Claim::LockFile) {
        QByteArray text = lockFileText(lockPath);
        if (const auto named = parse(text); named && isThisProcess(*named)) {
            text.replace("process=" + QByteArray::number(named->process) + "\n", "process=0\n");
            int error = 0;
            writeLockFile(lockPath, text, &error);
        }
    }
    // The descriptor itself stays open with the others kept: a connection may still have the file open.
    if (m_claim == Claim::FileLock)
        ::flock(m_handle, LOCK_UN);
}

std::shared_ptr<DatabaseLock> DatabaseLock::acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder,
                                                    QString* failure, const std::optional<DatabaseHolder>& takeOver)
{
    holder->reset();
    const auto fail = [failure](int error) {
        if (failure)
            *failure = reasonOf(error);
        return nullptr;
    };
    if (auto shared = heldHere(databaseFile))
        return shared;
    const Claim claim = claimFor(databaseFile);
    const QByteArray lockPath = QFile::encodeName(lockFileOf(databaseFile));
    bool leftBehind = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QString key;
        const int fd = descriptorOf(databaseFile, &key);
        if (fd < 0)
            return fail(errno);
        const bool last = attempt >= kAttempts - 2;
        if (claim == Claim::LockFile) {
            // Another machine's holder named on the file itself, by whatever path it came.
            if (const auto named = elsewhereInAttribute(fd); named && named != takeOver) {
                *holder = named;
                return nullptr;
            }
            const QByteArray text = holderText(fd);
            int error = 0;
            if (!makeLockFile(lockPath, text, &error)) {
                if (error != 0)
                    return fail(error);
                const QByteArray found = lockFileText(lockPath);
                const std::optional<DatabaseHolder> named = parse(found);
                // Made this moment by a copy that has not yet written its name.
                if (!named && !last) {
                    QThread::msleep(kSettleMs);
                    continue;
                }
                const bool gone = !named || (named->elsewhere() ? named == takeOver
                                                                : isThisProcess(*named) || !processRuns(named->process));
                if (!gone) {
                    *holder = named;
                    return nullptr;
                }
                // Its holder ended without letting go, or is the other machine's the user took over.
                removeGoneLockFile(lockPath, found);
                leftBehind = true;
                continue;
            }
            leftBehind = leftBehind || !attributeText(fd).isEmpty();
            // Where the file system keeps no attributes, only the lock file names the holder.
            ::fsetxattr(fd, kHolderAttribute, text.constData(), size_t(text.size()), 0);
            std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, fd, leftBehind, claim));
            registry().insert(lock->m_key, lock);
            return lock;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const std::optional<DatabaseHolder> named = holderOf(fd, lockPath);
            if (error != EWOULDBLOCK)
                return fail(error);
            // Taken this moment by a copy that has not yet written its name over the last holder's.
            const bool settling = !named || (!named->elsewhere() && !processRuns(named->process));
            if (settling && !last) {
                QThread::msleep(kSettleMs);
                continue;
            }
            *holder = named.value_or(DatabaseHolder{});
            return nullptr;
        }
        // The claim is this copy's. A holder still named left without letting go, or runs on
        // another machine, where this kernel's lock does not reach.
        const std::optional<DatabaseHolder> named = parse(lockFileText(lockPath));
        const std::optional<DatabaseHolder> elsewhere = elsewhereNamed(fd, lockPath);
        if (elsewhere && elsewhere != takeOver) {
            ::flock(fd, LOCK_UN);
            *holder = elsewhere;
            return nullptr;
        }
        leftBehind = named || QFileInfo::exists(QFile::decodeName(lockPath)) || !attributeText(fd).isEmpty();
        const QByteArray text = holderText(fd);
        int error = 0;
        if (!writeLockFile(lockPath, text, &error)) {
            ::flock(fd, LOCK_UN);
            return fail(error);
        }
        // Where the file system keeps no attributes, a copy by a hard link is refused unnamed.
        ::fsetxattr(fd, kHolderAttribute, text.constData(), size_t(text.size()), 0);
        std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, fd, leftBehind, claim));
        registry().insert(lock->m_key, lock);
        return lock;
    }
    return nullptr;
}

bool DatabaseLock::replacementReady(const QString& replacement)
{
    if (m_replacement >= 0)
        ::close(m_replacement);
    const QByteArray path = QFile::encodeName(replacement);
    m_replacement = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_replacement >= 0 && (m_claim == Claim::LockFile || ::flock(m_replacement, LOCK_EX | LOCK_NB) == 0))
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
    const QByteArray text = attributeText(m_handle);
    if (!text.isEmpty()) {
        const QByteArray renamed = QByteArray(text).replace("file=" + fileIdOf(m_handle), "file=" + fileIdOf(m_replacement));
        ::fsetxattr(m_replacement, kHolderAttribute, renamed.constData(), size_t(renamed.size()), 0);
    }
    // The file replaced is no database of anyone's now; nothing of SQLite's is open on it.
    keptDescriptors().remove(m_key);
    ::close(m_handle);
    m_handle = m_replacement;
    m_replacement = -1;
    struct stat st {};
    ::fstat(m_handle, &st);
    const std::weak_ptr<DatabaseLock> self = registry().value(m_key);
    registry().remove(m_key);
    m_key = keyOf(st);
    registry().insert(m_key, self);
    keptDescriptors().insert(m_key, m_handle);
}

std::optional<DatabaseHolder> DatabaseLock::heldByAnother(const QString& databaseFile)
{
    if (heldHere(databaseFile))
        return std::nullopt;
    QString key;
    const int fd = descriptorOf(databaseFile, &key);
    if (fd < 0)
        return std::nullopt;
    const QByteArray lockPath = QFile::encodeName(lockFileOf(databaseFile));
    if (claimFor(databaseFile) == Claim::LockFile) {
        const std::optional<DatabaseHolder> named = parse(lockFileText(lockPath));
        if (named && !isThisProcess(*named) && (named->elsewhere() || processRuns(named->process)))
            return named;
        return elsewhereInAttribute(fd);
    }
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (free) {
        ::flock(fd, LOCK_UN);
        // Free here: its holder has gone, unless it runs on another machine.
        return elsewhereNamed(fd, lockPath);
    }
    const std::optional<DatabaseHolder> named = holderOf(fd, lockPath);
    if (named && isThisProcess(*named))
        return std::nullopt;
    return named.value_or(DatabaseHolder{});
}


#else

bool DatabaseLock::isNetworkFileSystem(qint64)
{
    return false;
}

void DatabaseLock::setFileSystemKindProbe(std::function<std::optional<qint64>(const QString&)>) {}

// The platform's lock file on every drive.
DatabaseLock::Claim DatabaseLock::claimFor(const QString&)
{
    return Claim::LockFile;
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
    std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, -1, leftBehind));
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
    const QString user = holder.user.isEmpty() ? QStringLiteral("another user") : holder.user;
    const QString machine = holder.machine.isEmpty() ? QStringLiteral("another machine") : holder.machine;
    const QString since = holder.since.isValid()
                              ? holder.since.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                              : QStringLiteral("an unknown time");
    return QStringLiteral("The database %1 is in use by %2 on %3 since %4.")
        .arg(QDir::toNativeSeparators(databaseFile), user, machine, since);
}

} // namespace tv
