#include "core/ClaimHolder.h"

#if defined(Q_OS_UNIX)

#include <QCoreApplication>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tv::claim {

namespace {

QByteArray fileText(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString thisMachine()
{
    return QSysInfo::machineHostName();
}

// A file's text without its line end.
QString firstLine(const char* path)
{
    return QString::fromLatin1(fileText(path).trimmed());
}

// This boot of the machine: a process number means a process only within one boot.
QString thisBoot()
{
    static const QString boot = firstLine("/proc/sys/kernel/random/boot_id");
    return boot;
}

// This process's PID namespace: a process number names a process only within one.
QString thisProcessSpace()
{
    static const QString space = [] {
        char target[128] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
        return n > 0 ? QString::fromLatin1(target, int(n)) : QString();
    }();
    return space;
}

// When a process started, in clock ticks after the boot (field 22 of its stat line), read from
// `statFile`; nothing when it cannot be read.
std::optional<qint64> startIn(const QByteArray& statFile)
{
    const QByteArray stat = fileText(statFile.constData());
    // The command name, in brackets, may hold spaces and brackets of its own.
    const int close = int(stat.lastIndexOf(')'));
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);  // fields from the third on
    return ok ? std::optional<qint64>(ticks) : std::nullopt;
}

std::optional<qint64> startOf(qint64 process)
{
    return startIn("/proc/" + QByteArray::number(process) + "/stat");
}

// This process's own start, also where /proc is another PID namespace's.
qint64 ownStart()
{
    return startIn("/proc/self/stat").value_or(0);
}

// The wall time a process started, from its start in ticks and the boot's time.
std::optional<QDateTime> startTimeOf(qint64 ticks)
{
    for (const QByteArray& line : fileText("/proc/stat").split('\n'))
        if (line.startsWith("btime ")) {
            const qint64 boot = line.mid(6).trimmed().toLongLong();
            const long perSecond = ::sysconf(_SC_CLK_TCK);
            if (boot <= 0 || perSecond <= 0)
                return std::nullopt;
            return QDateTime::fromSecsSinceEpoch(boot + ticks / perSecond, Qt::UTC);
        }
    return std::nullopt;
}

QString userOf(uid_t uid)
{
    if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

// The machine's own id (/etc/machine-id, else the D-Bus machine id), which is never written out.
QString systemMachineId()
{
    static const QString id = [] {
        const QString etc = firstLine("/etc/machine-id");
        return etc.isEmpty() ? firstLine("/var/lib/dbus/machine-id") : etc;
    }();
    return id;
}

bool numberRuns(qint64 process)
{
    return process > 0 && process <= std::numeric_limits<pid_t>::max()
           && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
}

} // namespace

QString thisMachineId()
{
    // The id is keyed with this program's own key, as systemd's application-specific ids are: the
    // same on every start of this machine, and nothing read from it tells the machine's own id.
    static const QString id = [] {
        const QString raw = systemMachineId();
        if (raw.isEmpty())
            return QString();
        static const QByteArray kProgramKey = QByteArray::fromHex("a0c9b963733147a09ee1f40f17877cf6");
        const QByteArray bytes = QByteArray::fromHex(raw.toLatin1());
        QByteArray mac = QMessageAuthenticationCode::hash(kProgramKey, bytes.size() == 16 ? bytes : raw.toLatin1(),
                                                          QCryptographicHash::Sha256)
                             .left(16);
        mac[6] = char((mac[6] & 0x0F) | 0x40);
        mac[8] = char((mac[8] & 0x3F) | 0x80);
        return QString::fromLatin1(mac.toHex());
    }();
    return id;
}

bool namesThisMachine(const QString& machineId)
{
    // An earlier version wrote the system's id itself.
    return !machineId.isEmpty() && (machineId == thisMachineId() || machineId == systemMachineId());
}

bool ofThisMachine(const DatabaseHolder& h)
{
    if (!h.machineId.isEmpty())
        return namesThisMachine(h.machineId);
    return !h.machine.isEmpty() && h.machine == thisMachine();
}

bool inThisProcessSpace(const DatabaseHolder& h)
{
    return h.processSpace.isEmpty() || thisProcessSpace().isEmpty() || h.processSpace == thisProcessSpace();
}

bool ofThisBoot(const DatabaseHolder& h)
{
    return namesThisMachine(h.machineId) && !h.boot.isEmpty() && h.boot == thisBoot();
}

DatabaseHolder thisCopy(const QString& device, const QString& fileId)
{
    DatabaseHolder h;
    h.user = userOf(::geteuid());
    h.machine = thisMachine();
    h.machineId = thisMachineId();
    h.boot = thisBoot();
    h.process = QCoreApplication::applicationPid();
    h.started = ownStart();
    h.processSpace = thisProcessSpace();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    h.since = now.addMSecs(-now.time().msec());
    h.device = device;
    h.file = fileId;
    return h;
}

QByteArray textOf(const DatabaseHolder& h)
{
    QString text = QStringLiteral("user=%1\nmachine=%2\nmachineid=%3\nboot=%4\nprocess=%5\nstarted=%6\n")
                       .arg(h.user, h.machine, h.machineId, h.boot)
                       .arg(h.process)
                       .arg(h.started);
    if (!h.processSpace.isEmpty())
        text += QStringLiteral("pidns=%1\n").arg(h.processSpace);
    text += QStringLiteral("since=%1\n").arg(h.since.toString(Qt::ISODate));
    if (!h.device.isEmpty())
        text += QStringLiteral("device=%1\n").arg(h.device);
    return (text + QStringLiteral("file=%1\n").arg(h.file)).toUtf8();
}

std::optional<DatabaseHolder> parse(const QByteArray& text)
{
    DatabaseHolder h;
    bool hasProcess = false;
    for (const QByteArray& line : text.split('\n')) {
        const int eq = int(line.indexOf('='));
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "user")
            h.user = value;
        else if (key == "machine")
            h.machine = value;
        else if (key == "machineid")
            h.machineId = value;
        else if (key == "boot")
            h.boot = value;
        else if (key == "process")
            h.process = value.toLongLong(&hasProcess);
        else if (key == "started")
            h.started = value.toLongLong();
        else if (key == "pidns")
            h.processSpace = value;
        else if (key == "since")
            h.since = QDateTime::fromString(value, Qt::ISODate);
        else if (key == "device")
            h.device = value;
        else if (key == "file")
            h.file = value;
    }
    if (!hasProcess || h.machine.isEmpty() || !h.since.isValid())
        return std::nullopt;
    return h;
}

Liveness livenessOf(const DatabaseHolder& h)
{
    // Let go by a copy that ended before the check it owed: no process of any machine holds it.
    if (h.process == 0)
        return Liveness::Gone;
    if (!ofThisMachine(h))
        return Liveness::Elsewhere;
    // Without a machine id (an earlier version's text) another boot may be another machine of this
    // name: judged by its process number and start alone.
    if (!h.machineId.isEmpty() && !h.boot.isEmpty() && !thisBoot().isEmpty() && h.boot != thisBoot())
        return Liveness::Gone;
    // A container's or sandbox's process 1 is not this namespace's process 1.
    if (!inThisProcessSpace(h))
        return Liveness::Elsewhere;
    if (!numberRuns(h.process))
        return Liveness::Gone;
    const std::optional<qint64> started = startOf(h.process);
    if (!started)
        return Liveness::Unknown;
    if (h.started > 0)
        return *started == h.started ? Liveness::Runs : Liveness::Gone;
    // Written before start times were: a process that started after the text was written is not
    // the one it names.
    const std::optional<QDateTime> at = startTimeOf(*started);
    if (!at)
        return Liveness::Unknown;
    return *at > h.since.addSecs(1) ? Liveness::Gone : Liveness::Runs;
}

bool isThisProcess(const DatabaseHolder& h)
{
    return ofThisMachine(h) && inThisProcessSpace(h) && h.process == QCoreApplication::applicationPid()
           && (h.boot.isEmpty() || h.boot == thisBoot()) && (h.started == 0 || h.started == ownStart());
}

std::optional<DatabaseHolder> fileLockHolder(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 4242 fd:01:1234 0 EOF": kind, process, device and inode.
    const QByteArray device = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(qulonglong(st.st_ino));
    // The kernel hands the list out a page at a time, and a lock of another file let go between
    // two pages can make it skip a line: a holder not seen is looked for again.
    constexpr int kReadings = 10;
    for (int reading = 0; reading < kReadings; ++reading)
        for (const QByteArray& line : fileText("/proc/locks").split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != device)
                continue;
            DatabaseHolder h;
            h.process = fields[4].toLongLong();
            if (h.process == QCoreApplication::applicationPid())
                continue;
            struct stat owner {};
            const QByteArray proc = "/proc/" + fields[4];
            h.user = ::stat(proc.constData(), &owner) == 0 ? userOf(owner.st_uid) : QString();
            h.machine = thisMachine();
            h.machineId = thisMachineId();
            h.boot = thisBoot();
            h.processSpace = thisProcessSpace();
            h.started = startOf(h.process).value_or(0);
            h.since = startTimeOf(h.started).value_or(QDateTime());
            h.runsHere = true;
            return h;
        }
    return std::nullopt;
}

} // namespace tv::claim

#endif
