#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace faulttest {

// A real network share: one folder served by sshd on 127.0.0.1, on a port picked now, with its own
// host key, user key and configuration in a temporary folder, and mounted twice with sshfs (FUSE).
// Both mounts and the server end with it.
class SshShare {
public:
    SshShare() = default;
    ~SshShare();
    SshShare(const SshShare&) = delete;
    SshShare& operator=(const SshShare&) = delete;

    // Serves and mounts; false with the reason when this machine cannot (no /dev/fuse, a refused
    // mount), or when a part of it failed.
    bool start(QString* why, bool* refused);

    QString served() const { return m_dir.filePath(QStringLiteral("served")); }
    QString mount(int which) const { return m_dir.filePath(QStringLiteral("mount%1").arg(which)); }

private:
    bool run(const QString& program, const QStringList& arguments, QString* output);

    QTemporaryDir m_temp;
    QDir m_dir;
    QProcess m_sshd;
    QStringList m_mounted;
};

// A wrapper that starts a program as on another machine: a UTS namespace of its own, named so,
// and a machine id and boot of its own.
QStringList otherMachine(const QString& name);

// A wrapper that starts a program as on a clone of this machine: its host name, but a machine id
// and a boot of its own. Empty where that cannot be done here (only the superuser may).
QStringList cloneOfThisMachine();

} // namespace faulttest
