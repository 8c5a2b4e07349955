#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>

namespace faulttest {

// A helper program of the fault suite, built next to the test executable.
inline QString toolPath(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Another process holding a read transaction (a shared lock) on a database file until
// released; it ends with the test at the latest.
class ReaderProcess {
public:
    explicit ReaderProcess(const QString& database)
    {
        m_process.start(toolPath(QStringLiteral("HoldReadLock")), {database});
        if (!m_process.waitForStarted(10000))
            return;
        for (int i = 0; i < 3 && m_process.state() == QProcess::Running && !m_process.canReadLine(); ++i)
            m_process.waitForReadyRead(10000);
        m_holding = m_process.readLine().trimmed() == "holding";
    }
    ~ReaderProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool holding() const { return m_holding; }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

    // Ends the read transaction; true when the reader ended cleanly.
    bool release()
    {
        m_process.write("\n");
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    bool m_holding = false;
};

} // namespace faulttest
