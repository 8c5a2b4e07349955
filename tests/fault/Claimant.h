#pragma once

#include "ProgramFolder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace faulttest {

// A copy of the program's claim in a process of its own (the ClaimDatabase tool), on the file
// system kind it is told, started through `wrapper` when one is given (unshare ...).
class Claimant {
public:
    Claimant(const QString& file, const QString& kind, const QStringList& wrapper = {},
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setProcessEnvironment(environment);
        const QStringList arguments{toolPath(QStringLiteral("ClaimDatabase")), file, kind};
        if (wrapper.isEmpty())
            m_process.start(arguments.first(), arguments.mid(1));
        else
            m_process.start(wrapper.first(), wrapper.mid(1) + arguments);
        m_process.waitForStarted();
        m_pid = m_process.processId();
    }
    explicit Claimant(const QString& file) : Claimant(file, QStringLiteral("disk")) {}
    ~Claimant()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    // The next line it says, or what it said before it ended.
    QString line()
    {
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(1000);
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    // Ends it as a user does (its claim let go), or kills it (its claim left as a crash leaves it).
    void end(bool killed = false)
    {
        if (killed)
            m_process.kill();
        else
            m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // Its process number, also once it has ended.
    qint64 pid() const { return m_pid; }
    int exitCode() { return m_process.waitForFinished(30000), m_process.exitCode(); }

private:
    QProcess m_process;
    qint64 m_pid = 0;
};

} // namespace faulttest
