#pragma once

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace tvtest {

// A real FTP server on loopback, serving a temporary folder, that ends itself after a while
// even when the test dies without stopping it.
class FtpServer {
public:
    // The one account the server knows, allowed to write under its root.
    static constexpr const char* kUser = "clerk";
    static constexpr const char* kPassword = "s3cret pass";

    FtpServer()
    {
        QDir(m_root.path()).mkdir(QStringLiteral("inbox"));
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        m_process.setProgram(QStringLiteral("/usr/bin/timeout"));
        m_process.setArguments({QStringLiteral("120"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-m"),
                                QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-w"),
                                QStringLiteral("-d"), m_root.path(), QStringLiteral("-u"), QLatin1String(kUser),
                                QStringLiteral("-P"), QLatin1String(kPassword)});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        m_process.waitForStarted();
        for (int i = 0; i < 100 && !m_ready; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            m_ready = socket.waitForConnected(100);
            if (!m_ready)
                QThread::msleep(100);
        }
    }
    ~FtpServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }
    quint16 port() const { return m_port; }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_ready = false;
};

} // namespace tvtest
