#include "core/SingleInstance.h"

#include "core/AppInfo.h"
#include "core/PromptService.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace tv {

namespace {
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

QString defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}
} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? mutexName() : name), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
}

SingleInstance::~SingleInstance()
{
    EndApp();
}

QString SingleInstance::mutexName()
{
    return programTitle() + QLatin1Char('-') + versionDotted() + QStringLiteral("_APPLICATION_MUTEX");
}

QString SingleInstance::lockFile() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstance::serverName() const
{
#if defined(Q_OS_UNIX)
    // A full path keeps the socket in the user's own folder rather than the shared /tmp.
    return QDir(m_folder).filePath(m_name);
#else
    return m_name + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#endif
}

bool SingleInstance::holdsLock() const
{
    return m_lock && m_lock->isLocked();
}

bool SingleInstance::IsAppInstance()
{
    if (holdsLock())
        return false;
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(lockFile());
    // A lock is stale only when its process has gone, however long a copy has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return true;
        // Any other failure (no folder, no rights) lets this copy run, as a failed mutex did.
        return false;
    }
    m_lock = std::move(lock);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left behind by a copy that crashed is ours to remove.
    QLocalServer::removeServer(serverName());
    if (m_server->listen(serverName()))
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return false;
}

bool SingleInstance::SetFocusToApplication(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

void SingleInstance::EndApp()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kRaiseRequest)
                    emit raiseRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        // The later copy may have written and gone before the connection was taken.
        readRequest();
    }
}

void SingleInstance::raiseProgramWindow()
{
    QWidget* target = QApplication::activeModalWidget();
    if (!target) {
        QWidget* firstVisible = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->parentWidget())
                continue;
            if (!firstVisible)
                firstVisible = w;
            if (w->windowTitle().compare(programTitle(), Qt::CaseInsensitive) == 0) {
                target = w;
                break;
            }
        }
        if (!target)
            target = firstVisible;
    }
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
    QApplication::alert(target);
}

} // namespace tv
