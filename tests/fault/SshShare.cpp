/*
 * Runs a private sshd on the loopback address and mounts the folder it serves twice through sshfs,
 * which gives two views of one real network share. start() looks at what the machine offers, makes
 * the keys, tries ports until sshd itself is seen listening, and then mounts; each step needs the
 * one before it. A mount is noted in m_mounted as soon as it stands, so the destructor also clears
 * up after a start that failed halfway. The functions at the end build command prefixes that run a
 * program under another machine's identity.
 */
#include "SshShare.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace faulttest {

namespace {

QString currentUser()
{
    // The effective user is the one the server and the mounts run as, so this name goes into both
    // AllowUsers and the sshfs address. It is empty when the user id has no account entry.
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

quint16 freePort()
{
    // Listening on port 0 lets the system choose. The probe closes on return, so the port is only
    // an offer until sshd binds it; 0 means that even the probe could not listen.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Whether the process holds a socket listening on the port of 127.0.0.1 (read from /proc, so that
// another process listening there is not mistaken for it).
bool listensOn(qint64 pid, quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    QStringList inodes;
    table.readLine();  // the heading
    while (!table.atEnd()) {
        // simplified() folds the column padding, so the positions hold: state 0A is a listening
        // socket, and field 9 is the inode that names it.
        const QStringList fields = QString::fromLatin1(table.readLine()).simplified().split(QLatin1Char(' '));
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
        if (fields.size() > 9 && fields[1] == local && fields[3] == QLatin1String("0A"))
            inodes << QStringLiteral("socket:[%1]").arg(fields[9]);
    }
    if (inodes.isEmpty())
        return false;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // A socket's entry is a link to a name that is no path, so it is listed only because
    // QDir::System is asked for.
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        char target[256];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        if (n > 0 && inodes.contains(QString::fromLatin1(target, int(n))))
            return true;
    }
    return false;
}

} // namespace

// True only for a normal end with code 0 within 60 seconds. The output, both channels merged, is
// filled in either way, so a caller can quote it as the reason.
bool SshShare::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool SshShare::start(QString* why, bool* refused)
{
    *refused = false;
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        *refused = true;
        *why = QStringLiteral("/dev/fuse is missing, so no share can be mounted here");
        return false;
    }
    // sshd usually lies outside an ordinary user's PATH, so its folders are named here. It is also
    // started by this full path, which it insists on.
    const QString sshd = QStandardPaths::findExecutable(QStringLiteral("sshd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    const QString sshfs = QStandardPaths::findExecutable(QStringLiteral("sshfs"));
    if (sshd.isEmpty() || sshfs.isEmpty()) {
        *why = QStringLiteral("sshd or sshfs is not installed (scripts/test installs openssh-server and sshfs)");
        return false;
    }
    if (!m_temp.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    m_dir.setPath(m_temp.path());
    for (const char* folder : {"served", "mount1", "mount2"})
        m_dir.mkpath(QLatin1String(folder));
    QString said;
    // sshd refuses to start without its privilege separation folder.
    if (::geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    for (const char* key : {"host_key", "user_key"})
        if (!run(QStringLiteral("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", m_dir.filePath(QLatin1String(key))}, &said)) {
            *why = QStringLiteral("ssh-keygen failed: ") + said;
            return false;
        }
    QFile::copy(m_dir.filePath("user_key.pub"), m_dir.filePath("authorized_keys"));
    // A port the system gives may be taken by another process before sshd binds it: sshd then
    // ends, or another process answers there. The port counts only once sshd itself listens on
    // it; otherwise sshd starts again on another.
    quint16 port = 0;
    for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
        const quint16 offered = freePort();
        const QString config = m_dir.filePath("sshd_config");
        {
            // The inner block closes the file, so the whole configuration is on disk before sshd
            // reads it.
            QFile f(config);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3\nAuthorizedKeysFile %4\n"
                                   "StrictModes no\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                   "PermitRootLogin prohibit-password\nAllowUsers %5\nSubsystem sftp internal-sftp\n"
                                   "LogLevel ERROR\n")
                        .arg(offered)
                        .arg(m_dir.filePath("host_key"), m_dir.filePath("sshd.pid"), m_dir.filePath("authorized_keys"),
                             currentUser())
                        .toUtf8());
        }
        // Its complaints stay in its log.
        m_sshd.setStandardOutputFile(m_dir.filePath("sshd.log"), QIODevice::Append);
        m_sshd.setStandardErrorFile(m_dir.filePath("sshd.log"), QIODevice::Append);
        // With -D sshd stays in the foreground, so the process id of m_sshd is that of the
        // listener and its state shows when the server ends.
        m_sshd.start(sshd, {"-D", "-e", "-f", config});
        if (!m_sshd.waitForStarted(10000)) {
            *why = QStringLiteral("sshd did not start");
            return false;
        }
        // The wait for the end doubles as the pause: 400 rounds of 25 ms give sshd about 10
        // seconds, and one that ends early is noticed at once.
        for (int i = 0; i < 400 && m_sshd.state() == QProcess::Running; ++i) {
            if (listensOn(m_sshd.processId(), offered)) {
                port = offered;
                break;
            }
            m_sshd.waitForFinished(25);
        }
        // A QProcess cannot start a second program while its first still runs.
        if (port == 0 && m_sshd.state() != QProcess::NotRunning) {
            m_sshd.kill();
            m_sshd.waitForFinished(10000);
        }
    }
    if (port == 0) {
        *why = QStringLiteral("sshd did not come to listen on 127.0.0.1 (see %1)").arg(m_dir.filePath("sshd.log"));
        return false;
    }
    for (int which : {1, 2}) {
        // BatchMode makes ssh fail where it would otherwise wait for an answer nobody gives.
        const QStringList options{"-p", QString::number(port), "-o",
                                  "IdentityFile=" + m_dir.filePath("user_key") +
                                      ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR"};
        if (!run(sshfs, options + QStringList{currentUser() + "@127.0.0.1:" + served(), mount(which)}, &said)) {
            *refused = true;
            *why = QStringLiteral("the sshfs mount was refused: ") + said;
            return false;
        }
        m_mounted << mount(which);
    }
    return true;
}

SshShare::~SshShare()
{
    QString said;
    // The mounts go while their server still runs. The lazy forms detach a mount that is in use
    // too, and umount is tried where fusermount3 fails.
    for (const QString& mounted : m_mounted)
        if (!run(QStringLiteral("fusermount3"), {"-u", "-z", mounted}, &said))
            run(QStringLiteral("umount"), {"-l", mounted}, &said);
    if (m_sshd.state() != QProcess::NotRunning) {
        m_sshd.terminate();
        if (!m_sshd.waitForFinished(10000)) {
            m_sshd.kill();
            m_sshd.waitForFinished(10000);
        }
    }
}

namespace {

// A shell line that gives the process started after it the machine id and boot of the machine
// `seed` names, from files bound over the system's in its mount namespace (the bound files
// outlive their names).
QString ownMachineAndBoot(const QString& seed)
{
    // The seed's hash has the 32 hexadecimal digits of a machine id, and the same seed gives the
    // same machine each time, so two programs can be started as on one other machine.
    return QStringLiteral("d=$(mktemp -d) && printf %s '%1' | md5sum | cut -c1-32 > \"$d/id\" && "
                          "printf %s '%1 boot' | md5sum | cut -c1-32 > \"$d/boot\" && "
                          "for f in /etc/machine-id /var/lib/dbus/machine-id; do "
                          "[ ! -e \"$f\" ] || mount --bind \"$d/id\" \"$f\" || exit 1; done && "
                          "mount --bind \"$d/boot\" /proc/sys/kernel/random/boot_id && rm -r \"$d\"")
        .arg(seed);
}

} // namespace

QStringList otherMachine(const QString& name)
{
    // The program and its arguments are appended to this list, so the shell sees them as $0 and
    // $@. As exec replaces the shell, the process id stays that of the started program.
    return {QStringLiteral("unshare"), QStringLiteral("--uts"), QStringLiteral("-m"), QStringLiteral("sh"),
            QStringLiteral("-c"),
            QStringLiteral("hostname %1 && %2 && exec \"$0\" \"$@\"").arg(name, ownMachineAndBoot(name))};
}

QStringList cloneOfThisMachine()
{
    // With neither id file there would be nothing to bind the new id over.
    if (::geteuid() != 0
        || !(QFileInfo::exists(QStringLiteral("/etc/machine-id"))
             || QFileInfo::exists(QStringLiteral("/var/lib/dbus/machine-id"))))
        return {};
    return {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("%1 && exec \"$0\" \"$@\"").arg(ownMachineAndBoot(QStringLiteral("clone")))};
}

} // namespace faulttest
