#include "SshShare.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace faulttest {

namespace {

QString currentUser()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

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
    const quint16 port = freePort();
    const QString config = m_dir.filePath("sshd_config");
    {
        QFile f(config);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3\nAuthorizedKeysFile %4\n"
                               "StrictModes no\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                               "PermitRootLogin prohibit-password\nAllowUsers %5\nSubsystem sftp internal-sftp\n"
                               "LogLevel ERROR\n")
                    .arg(port)
                    .arg(m_dir.filePath("host_key"), m_dir.filePath("sshd.pid"), m_dir.filePath("authorized_keys"),
                         currentUser())
                    .toUtf8());
    }
    // Its complaints about the probes below stay in its log.
    m_sshd.setStandardOutputFile(m_dir.filePath("sshd.log"));
    m_sshd.setStandardErrorFile(m_dir.filePath("sshd.log"), QIODevice::Append);
    m_sshd.start(sshd, {"-D", "-e", "-f", config});
    if (!m_sshd.waitForStarted(10000)) {
        *why = QStringLiteral("sshd did not start");
        return false;
    }
    bool listening = false;
    for (int i = 0; i < 200 && !listening && m_sshd.state() == QProcess::Running; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        listening = socket.waitForConnected(100);
        if (!listening)
            QThread::msleep(50);
    }
    if (!listening) {
        *why = QStringLiteral("sshd does not listen on 127.0.0.1:%1").arg(port);
        return false;
    }
    for (int which : {1, 2}) {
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

QStringList otherMachine(const QString& name)
{
    return {QStringLiteral("unshare"), QStringLiteral("--uts"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("hostname %1 && exec \"$0\" \"$@\"").arg(name)};
}

} // namespace faulttest
