#include "core/ClaimFile.h"

#if defined(Q_OS_UNIX)

#include "core/ClaimHolder.h"
#include "core/FileAccess.h"
#include "core/WaitScope.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

namespace tv::claim {

namespace {

// How long a copy waits for a lock file still being made, or for another copy's take-over.
constexpr int kPatienceMs = 3000;
// A take-over guard of another machine older than this, by the clock of the drive that holds both,
// was left by a copy that ended within its take-over; so were the claim's other passing files.
constexpr int kGuardStaleSecs = 10;

bool& hardLinksRefused()
{
    static bool refused = false;
    return refused;
}

bool& renamesWithoutReplaceRefused()
{
    static bool refused = false;
    return refused;
}

} // namespace

void waitBriefly()
{
    constexpr int kStepMs = 20;
    if (!QCoreApplication::instance()) {
        ::usleep(kStepMs * 1000);
        return;
    }
    // Like every nested loop: a window closed meanwhile waits until the claim is settled.
    WaitScope waiting;
    QEventLoop loop;
    QTimer::singleShot(kStepMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// Made for this user alone, then given the database's mode and group (readers of the database may
// read who holds it, nobody else), and written.
bool writeAll(int fd, const QString& like, const QByteArray& text)
{
    return giveAccessOf(like, fd, 0666, S_IRUSR | S_IWUSR)
           && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size()) && ::fsync(fd) == 0;
}

// A temporary file beside `path` holding `text`, written and synced; empty on failure. `writtenAt`
// gets its time stamp, by the clock of the drive that keeps it.
QByteArray writtenTemporary(const QByteArray& path, const QString& like, const QByteArray& text, int* error,
                            qint64* writtenAt = nullptr)
{
    QByteArray temp = path + "." + QSysInfo::machineHostName().toUtf8() + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return {};
    }
    bool done = writeAll(fd, like, text);
    if (!done)
        *error = errno;
    struct stat st {};
    if (done && writtenAt && ::fstat(fd, &st) == 0)
        *writtenAt = qint64(st.st_mtime);
    if (::close(fd) != 0 && done) {
        *error = errno;
        done = false;
    }
    if (!done)
        ::unlink(temp.constData());
    return done ? temp : QByteArray();
}

bool linkRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

enum class Made { Made, Exists, Failed };

// Where a file system refuses hard links: a rename that never replaces, and where even that is
// refused, an exclusive create written at once (a reader may meet it empty and waits).
Made makeWithoutLink(const QByteArray& temp, const QByteArray& path, const QString& like, const QByteArray& text,
                     int* error)
{
    if (!renamesWithoutReplaceRefused()
        && ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0)
        return Made::Made;
    *error = renamesWithoutReplaceRefused() ? EINVAL : errno;
    ::unlink(temp.constData());
    struct stat st {};
    if (*error == EEXIST || ::lstat(path.constData(), &st) == 0)
        return Made::Exists;
    if (*error != EINVAL && *error != ENOSYS && *error != EOPNOTSUPP)
        return Made::Failed;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *error = errno;
        struct stat st {};
        return *error == EEXIST || ::lstat(path.constData(), &st) == 0 ? Made::Exists : Made::Failed;
    }
    const bool written = writeAll(fd, like, text);
    *error = errno;
    ::close(fd);
    if (written)
        return Made::Made;
    ::unlink(path.constData());
    return Made::Failed;
}

// Makes `path` whole with `text` where no file of that name is: the temporary file is linked to
// the name, which on NFS too fails when the name is taken; a lost reply is known by the link count.
Made makeWhole(const QByteArray& path, const QString& like, const QByteArray& text, int* error,
               qint64* writtenAt = nullptr)
{
    const QByteArray temp = writtenTemporary(path, like, text, error, writtenAt);
    if (temp.isEmpty())
        return Made::Failed;
    if (hardLinksRefused())
        return makeWithoutLink(temp, path, like, text, error);
    const bool linked = ::link(temp.constData(), path.constData()) == 0;
    *error = linked ? 0 : errno;
    struct stat st {};
    const bool made = linked || (::stat(temp.constData(), &st) == 0 && st.st_nlink == 2);
    // A share may tell a taken name by another error (sshfs: "Operation not permitted").
    const bool taken = !made && (*error == EEXIST || ::lstat(path.constData(), &st) == 0);
    if (!made && !taken && linkRefused(*error))
        return makeWithoutLink(temp, path, like, text, error);
    ::unlink(temp.constData());
    if (made)
        return Made::Made;
    return taken ? Made::Exists : Made::Failed;
}

// Whether the maker of a claim's guard or passing file is gone: one of this machine by whether
// it runs; one of another machine, one whose process cannot be read from here, or one that names
// nobody, by the file's time stamp against `now`, that of a file this copy has just written beside
// it (both the clock of the drive): a guard nobody can judge never blocks the file for good.
bool makerGone(const QByteArray& text, qint64 stamp, qint64 now)
{
    if (const std::optional<DatabaseHolder> maker = parse(text)) {
        const Liveness state = livenessOf(*maker);
        if (state == Liveness::Runs)
            return false;
        if (state == Liveness::Gone)
            return true;
    }
    return now - stamp > kGuardStaleSecs;
}

// Removes a guard whose maker is gone, unless another guard has taken its place meanwhile.
void removeStaleGuard(const QByteArray& guard, const QByteArray& judged)
{
    QByteArray aside = guard + ".stale." + QSysInfo::machineHostName().toUtf8() + "."
                       + QByteArray::number(QCoreApplication::applicationPid());
    if (::rename(guard.constData(), aside.constData()) != 0)
        return;
    if (readText(aside) != judged)
        ::link(aside.constData(), guard.constData());
    ::unlink(aside.constData());
}

enum class TakeOver { Done, Changed, Busy, Failed };

// Replaces a gone holder's lock file, read as `judged`, with `text`. Only the copy that makes the
// short-lived guard beside it may, and only if the lock file still reads as judged under it.
TakeOver replaceGone(const QByteArray& path, const QString& like, const QByteArray& judged,
                     const DatabaseHolder& self, const QByteArray& text, int* error, QByteArray* blockingGuard)
{
    // Named for the text judged: every copy that judged it takes this one guard, and no guard name
    // comes back, so a share's mount never sees an earlier guard under it.
    const QByteArray guard =
        path + ".guard." + QCryptographicHash::hash(judged, QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray guardText = textOf(self);
    qint64 writtenAt = 0;
    switch (makeWhole(guard, like, guardText, error, &writtenAt)) {
    case Made::Failed:
        return TakeOver::Failed;
    case Made::Exists: {
        bool missing = false;
        qint64 stamp = 0;
        const QByteArray found = readText(guard, &missing, &stamp);
        if (missing)
            return TakeOver::Changed;
        if (!makerGone(found, stamp, writtenAt)) {
            *blockingGuard = guard;
            return TakeOver::Busy;
        }
        removeStaleGuard(guard, found);
        return TakeOver::Changed;
    }
    case Made::Made:
        break;
    }
    TakeOver outcome = TakeOver::Changed;
    if (readText(path) == judged)
        outcome = replaceWhole(path, like, text, error) ? TakeOver::Done : TakeOver::Failed;
    if (readText(guard) == guardText)
        ::unlink(guard.constData());
    return outcome;
}

// The holder named by a lock file that no copy wrote whole (an older program's, or one made
// without links and not yet written): its state cannot be read, so the user is asked.
DatabaseHolder unreadableHolder(const QByteArray& path)
{
    DatabaseHolder h;
    h.undecided = true;
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        h.since = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime), Qt::UTC);
    return h;
}

// Whether `rest`, a name after "<lock file>.", is one the claim itself makes for a moment: a
// temporary file ("<machine>.XXXXXX", also after "guard.<hash>."), a name linked for a read
// ("read.<machine>.<process>.<n>"), or a guard ("guard.<hash>", also put aside as ".stale.<...>").
bool passingName(const QByteArray& rest)
{
    static const QRegularExpression names(QStringLiteral(
        "^(guard\\.[0-9a-f]{16}(\\.stale\\..+|\\..+\\.[A-Za-z0-9]{6})?|read\\..+|[^.].*\\.[A-Za-z0-9]{6})$"));
    return names.match(QString::fromUtf8(rest)).hasMatch();
}

// Removes what copies killed within a claim left beside the lock file `path`: their temporary
// files, names linked for a read and guards, once their makers are gone. Only files that hold a
// claim's text, or nothing, are touched. `now`: the time stamp of the lock file this copy has
// just written.
void removeLeftovers(const QByteArray& path, qint64 now)
{
    const int slash = int(path.lastIndexOf('/'));
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(std::max(slash, 1));
    const QByteArray prefix = path.mid(slash + 1) + '.';
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> left;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix) && passingName(name.mid(prefix.size())))
            left << folder + '/' + name;
    }
    ::closedir(dir);
    constexpr qint64 kMost = 4096;
    for (const QByteArray& file : left) {
        const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        QByteArray text;
        const bool small = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMost;
        if (small) {
            text.resize(int(st.st_size));
            if (::read(fd, text.data(), size_t(text.size())) != ssize_t(text.size()))
                text = "?";
        }
        ::close(fd);
        if (!small || (!text.isEmpty() && !parse(text)))
            continue;
        // A name linked for a read holds the text of the file it was linked to, not its maker's.
        const bool read = file.mid(folder.size() + 1 + prefix.size()).startsWith("read.");
        if (read ? now - qint64(st.st_mtime) > kGuardStaleSecs : makerGone(text, qint64(st.st_mtime), now))
            ::unlink(file.constData());
    }
}

} // namespace

void removeOwn(const QByteArray& path, const QByteArray& text)
{
    if (readText(path) == text)
        ::unlink(path.constData());
}

void setHardLinksRefused(bool refused, bool renamesRefused)
{
    hardLinksRefused() = refused;
    renamesWithoutReplaceRefused() = renamesRefused;
}

QByteArray readText(const QByteArray& path, bool* missing, qint64* stamp)
{
    // Read by a name of its own, linked now: a share's mount may keep the size or the pages of a
    // name it read before another machine or mount replaced the file behind it.
    const QByteArray fresh = path + ".read." + QSysInfo::machineHostName().toUtf8() + "."
                             + QByteArray::number(QCoreApplication::applicationPid()) + "."
                             + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const bool linked = ::link(path.constData(), fresh.constData()) == 0;
    const int linkError = errno;
    if (!linked && linkError == ENOENT) {
        if (missing)
            *missing = true;
        return {};
    }
    const int fd = ::open((linked ? fresh : path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int openError = errno;
    if (linked)
        ::unlink(fresh.constData());
    if (missing)
        *missing = fd < 0 && openError == ENOENT;
    if (fd < 0)
        return {};
    struct stat st {};
    if (stamp && ::fstat(fd, &st) == 0)
        *stamp = qint64(st.st_mtime);
    QByteArray out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, int(n));
    ::close(fd);
    return out;
}

bool replaceWhole(const QByteArray& path, const QString& like, const QByteArray& text, int* error)
{
    const QByteArray temp = writtenTemporary(path, like, text, error);
    if (temp.isEmpty())
        return false;
    if (::rename(temp.constData(), path.constData()) == 0)
        return true;
    *error = errno;
    ::unlink(temp.constData());
    return false;
}

LockFileOutcome takeLockFile(const QByteArray& path, const QString& like, const DatabaseHolder& self,
                             const std::optional<DatabaseHolder>& takeOver, const FileLockJudge& byFileLock)
{
    const QByteArray text = textOf(self);
    const QDeadlineTimer patience(kPatienceMs);
    LockFileOutcome out;
    for (;;) {
        int error = 0;
        qint64 writtenAt = 0;
        const Made made = makeWhole(path, like, text, &error, &writtenAt);
        if (made == Made::Made) {
            out.taken = true;
            removeLeftovers(path, writtenAt);
            return out;
        }
        bool missing = false;
        const QByteArray found = made == Made::Exists ? readText(path, &missing) : readText(path);
        const std::optional<DatabaseHolder> named = parse(found);
        if (made == Made::Failed) {
            out.error = error;
            out.left = named;
            return out;
        }
        if (missing && !patience.hasExpired())
            continue;  // let go this moment
        if (!named && !patience.hasExpired()) {
            waitBriefly();
            continue;
        }
        const DatabaseHolder holder = named.value_or(unreadableHolder(path));
        Liveness state = named ? livenessOf(holder) : Liveness::Unknown;
        if (named && byFileLock && (state == Liveness::Elsewhere || state == Liveness::Unknown) && ofThisBoot(holder))
            state = byFileLock(holder, state);
        const bool gone = state == Liveness::Gone || isThisProcess(holder)
                          || (takeOver && holder == *takeOver && state != Liveness::Runs);
        if (!gone) {
            out.holder = holder;
            out.holder->undecided = state == Liveness::Unknown;
            out.holder->runsHere = state == Liveness::Runs;
            return out;
        }
        QByteArray guard;
        switch (replaceGone(path, like, found, self, text, &error, &guard)) {
        case TakeOver::Done:
            out.taken = true;
            out.leftBehind = true;
            removeLeftovers(path, writtenAt);
            return out;
        case TakeOver::Failed:
            out.error = error;
            out.left = holder;
            return out;
        case TakeOver::Busy:
            if (patience.hasExpired()) {
                // Seen gone, or let go by the user: what waits is another copy's take-over.
                out.holder = holder;
                out.holder->undecided = true;
                out.holder->guard = QFile::decodeName(guard);
                return out;
            }
            waitBriefly();
            continue;
        case TakeOver::Changed:
            if (patience.hasExpired()) {
                out.holder = holder;
                out.holder->undecided = true;
                return out;
            }
            continue;
        }
    }
}

} // namespace tv::claim

#endif
