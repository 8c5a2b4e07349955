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

// A descriptor of the database file itself; -1 with errno set when it is no plain file (a pipe
// there would otherwise hold the start for good).
int openDatabaseFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)))
        return fd;
    ::close(fd);
    errno = EINVAL;
    return -1;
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

// The holder of a claim taken: the file's own attribute first, as it names the latest holder
// whatever path that one came by; else the lock file, where the file system keeps no attributes.
// A free claim is judged by the lock file alone: the attribute then names a holder gone, or the
// one of the file a copy was made from.
std::optional<DatabaseHolder> holderOf(int fd, const QByteArray& lockPath)
{
    if (const auto named = parse(attributeText(fd)))
        return named;
    return parse(lockFileText(lockPath));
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
    bool written = ::fchmod(fd, 0644) == 0 && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size())
                   && ::fsync(fd) == 0;
    if (!written)
        *error = errno;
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

// Removes what names this process, so the next copy finds no mark of an unclean end.
void removeOwnMarks(int fd, const QByteArray& lockPath)
{
    if (const auto named = parse(lockFileText(lockPath)); named && isThisProcess(*named))
        ::unlink(lockPath.constData());
    if (const auto named = parse(attributeText(fd)); named && isThisProcess(*named))
        ::fremovexattr(fd, kHolderAttribute);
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

DatabaseLock::DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked)
    : m_databaseFile(std::move(databaseFile)), m_key(std::move(key)), m_handle(handle), m_unchecked(unchecked)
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

DatabaseLock::~DatabaseLock()
{
    registry().remove(m_key);
    if (m_replacement >= 0)
        ::close(m_replacement);
    if (m_handle < 0)
        return;
    // Left behind as a crash would leave it while no full check has passed: the next copy checks.
    if (!m_unchecked)
        removeOwnMarks(m_handle, QFile::encodeName(lockFileOf(m_databaseFile)));
    ::close(m_handle);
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
    const QByteArray path = QFile::encodeName(databaseFile);
    const QByteArray lockPath = QFile::encodeName(lockFileOf(databaseFile));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = openDatabaseFile(path);
        if (fd < 0)
            return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const std::optional<DatabaseHolder> named = holderOf(fd, lockPath);
            ::close(fd);
            if (error != EWOULDBLOCK)
                return fail(error);
            // Taken this moment by a copy that has not yet written its name over the last holder's.
            const bool settling = !named || (!named->elsewhere() && !processRuns(named->process));
            if (settling && attempt < kAttempts - 2) {
                QThread::msleep(kSettleMs);
                continue;
            }
            *holder = named.value_or(DatabaseHolder{});
            return nullptr;
        }
        // The claim is this copy's. A holder still named left without letting go, or runs on
        // another machine, where this kernel's lock does not reach.
        const std::optional<DatabaseHolder> named = parse(lockFileText(lockPath));
        if (named && named->elsewhere() && named != takeOver) {
            ::close(fd);
            *holder = named;
            return nullptr;
        }
        const bool leftBehind = named || QFileInfo::exists(QFile::decodeName(lockPath)) || !attributeText(fd).isEmpty();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QByteArray text = contentsFor(
            {currentUser(), thisMachine(), QCoreApplication::applicationPid(), now.addMSecs(-now.time().msec())});
        int error = 0;
        if (!writeLockFile(lockPath, text, &error)) {
            ::close(fd);
            return fail(error);
        }
        // Where the file system keeps no attributes, a copy by a hard link is refused unnamed.
        ::fsetxattr(fd, kHolderAttribute, text.constData(), size_t(text.size()), 0);
        struct stat st {};
        ::fstat(fd, &st);
        std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, keyOf(st), fd, leftBehind));
        registry().insert(lock->m_key, lock);
        return lock;
    }
    return nullptr;
}

bool DatabaseLock::replacementReady(const QString& replacement)
{
    if (m_replacement >= 0)
        ::close(m_replacement);
    m_replacement = openDatabaseFile(QFile::encodeName(replacement));
    if (m_replacement >= 0 && ::flock(m_replacement, LOCK_EX | LOCK_NB) == 0)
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
        ::close(m_replacement);
        m_replacement = -1;
        return;
    }
    const QByteArray text = attributeText(m_handle);
    if (!text.isEmpty())
        ::fsetxattr(m_replacement, kHolderAttribute, text.constData(), size_t(text.size()), 0);
    // The file replaced is no database of anyone's now; nothing of SQLite's is open on it.
    ::close(m_handle);
    m_handle = m_replacement;
    m_replacement = -1;
    struct stat st {};
    ::fstat(m_handle, &st);
    const std::weak_ptr<DatabaseLock> self = registry().value(m_key);
    registry().remove(m_key);
    m_key = keyOf(st);
    registry().insert(m_key, self);
}

std::optional<DatabaseHolder> DatabaseLock::heldByAnother(const QString& databaseFile)
{
    if (heldHere(databaseFile))
        return std::nullopt;
    const int fd = openDatabaseFile(QFile::encodeName(databaseFile));
    if (fd < 0)
        return std::nullopt;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    const QByteArray lockPath = QFile::encodeName(lockFileOf(databaseFile));
    std::optional<DatabaseHolder> named = free ? parse(lockFileText(lockPath)) : holderOf(fd, lockPath);
    ::close(fd);
    if (named && isThisProcess(*named))
        return std::nullopt;
    if (!free)
        return named.value_or(DatabaseHolder{});
    // Free here: its holder has gone, unless it ran on another machine.
    if (named && named->elsewhere())
        return named;
    return std::nullopt;
}

#else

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
