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
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <QLockFile>

namespace tv {

namespace {

// A copy that has just made its lock file holds it at once; another copy that finds the file
// in that moment waits this long, a few times, before it judges the file.
constexpr int kSettleMs = 20;
constexpr int kAttempts = 25;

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

// The registry key of a database file: its absolute, cleaned path.
QString keyOf(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QHash<QString, std::weak_ptr<DatabaseLock>>& registry()
{
    // Never destroyed: the shared connection's owner may let go of its lock at the very end.
    static auto* locks = new QHash<QString, std::weak_ptr<DatabaseLock>>;
    return *locks;
}

bool isThisProcess(const DatabaseHolder& h)
{
    return h.process == QCoreApplication::applicationPid() && h.machine == thisMachine();
}

#if defined(Q_OS_UNIX)

QByteArray readAll(int fd)
{
    QByteArray out;
    char buffer[512];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, int(n));
    }
    return out;
}

enum class Found { Taken, Held, Retry, Failed };

// One try: make the lock file, or judge the one that is there.
Found tryOnce(const QByteArray& path, int* handle, std::optional<DatabaseHolder>* holder, bool lastTries,
              bool* leftBehind)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Locked before anything is written: a copy that finds the file unlocked with a holder
        // named in it knows that holder has gone.
        if (::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            ::unlink(path.constData());
            return Found::Failed;
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const DatabaseHolder me{currentUser(), thisMachine(), QCoreApplication::applicationPid(),
                                now.addMSecs(-now.time().msec())};
        const QByteArray text = contentsFor(me);
        if (::write(fd, text.constData(), size_t(text.size())) != ssize_t(text.size())) {
            ::unlink(path.constData());
            ::close(fd);
            return Found::Failed;
        }
        ::fsync(fd);
        *handle = fd;
        return Found::Taken;
    }
    if (errno != EEXIST)
        return Found::Failed;

    const int existing = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (existing < 0)
        return errno == ENOENT ? Found::Retry : Found::Failed;
    const bool free = ::flock(existing, LOCK_EX | LOCK_NB) == 0;
    const std::optional<DatabaseHolder> named = parse(readAll(existing));
    if (!free) {
        ::close(existing);
        if (!named && !lastTries)
            return Found::Retry;  // being written this moment
        *holder = named.value_or(DatabaseHolder{});
        return Found::Held;
    }
    if (named && named->machine != thisMachine()) {
        // A lock of another machine on a shared folder cannot be judged from here.
        ::close(existing);
        *holder = named;
        return Found::Held;
    }
    if (!named && !lastTries) {
        ::close(existing);
        return Found::Retry;
    }
    // Its holder has gone without letting go: remove the file, unless another copy replaced it
    // meanwhile.
    *leftBehind = true;
    struct stat opened {};
    struct stat current {};
    if (::fstat(existing, &opened) == 0 && ::stat(path.constData(), &current) == 0 && opened.st_ino == current.st_ino
        && opened.st_dev == current.st_dev)
        ::unlink(path.constData());
    ::close(existing);
    return Found::Retry;
}

#endif

} // namespace

QString DatabaseLock::lockFileOf(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".lock");
}

DatabaseLock::DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked)
    : m_databaseFile(std::move(databaseFile)), m_key(std::move(key)), m_handle(handle), m_unchecked(unchecked)
{
}

DatabaseLock::~DatabaseLock()
{
    registry().remove(m_key);
#if defined(Q_OS_UNIX)
    if (m_handle >= 0 && m_unchecked) {
        // Left behind unlocked, as a crash would leave it: the next copy checks the database.
        ::close(m_handle);
    } else if (m_handle >= 0) {
        // Removed while still locked, so a copy waiting on this file sees it replaced or gone.
        const QByteArray path = QFile::encodeName(lockFileOf(m_databaseFile));
        struct stat held {};
        struct stat current {};
        if (::fstat(m_handle, &held) == 0 && ::stat(path.constData(), &current) == 0 && held.st_ino == current.st_ino
            && held.st_dev == current.st_dev)
            ::unlink(path.constData());
        ::close(m_handle);
    }
#else
    if (m_file && m_unchecked) {
        m_file->unlock();
        m_file.reset();
        // A lock file naming no running process, as a crash would leave it.
        QFile left(lockFileOf(m_databaseFile));
        if (left.open(QIODevice::WriteOnly))
            left.write("0\n");
    }
#endif
}

std::shared_ptr<DatabaseLock> DatabaseLock::acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder)
{
    holder->reset();
    const QString key = keyOf(databaseFile);
    if (auto shared = registry().value(key).lock())
        return shared;
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(lockFileOf(databaseFile));
    bool leftBehind = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int handle = -1;
        switch (tryOnce(path, &handle, holder, attempt >= kAttempts - 2, &leftBehind)) {
        case Found::Taken: {
            std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, handle, leftBehind));
            registry().insert(key, lock);
            return lock;
        }
        case Found::Held:
            return nullptr;
        case Found::Failed:
            return nullptr;
        case Found::Retry:
            QThread::msleep(kSettleMs);
            break;
        }
    }
    return nullptr;
#else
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
        }
        return nullptr;
    }
    std::shared_ptr<DatabaseLock> lock(new DatabaseLock(databaseFile, key, -1, leftBehind));
    lock->m_file = std::move(file);
    registry().insert(key, lock);
    return lock;
#endif
}

std::optional<DatabaseHolder> DatabaseLock::heldByAnother(const QString& databaseFile)
{
    if (!registry().value(keyOf(databaseFile)).expired())
        return std::nullopt;
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(lockFileOf(databaseFile));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    std::optional<DatabaseHolder> named = parse(readAll(fd));
    ::close(fd);
    if (named && isThisProcess(*named))
        return std::nullopt;
    if (!free)
        return named.value_or(DatabaseHolder{});
    // Unlocked: its holder has gone, unless it ran on another machine.
    if (named && named->machine != thisMachine())
        return named;
    return std::nullopt;
#else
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
#endif
}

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
