#include "core/SingleInstance.h"

#include "core/AppInfo.h"
#include "core/PromptService.h"
#include "platform/FileLock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <list>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#else
#include <QLocalServer>
#include <QLocalSocket>
#endif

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

#if defined(Q_OS_UNIX)
// The socket's address, or false when the path does not fit one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}
#endif
} // namespace

#if defined(Q_OS_UNIX)
// Listens on the local socket and answers each "raise" line a later copy writes.
class SingleInstance::Listener {
public:
    Listener(SingleInstance& owner, const QString& path) : m_owner(owner), m_path(path) {}
    ~Listener()
    {
        for (Client& client : m_clients) {
            client.notifier.reset();
            ::close(client.fd);
        }
        if (m_fd >= 0) {
            m_notifier.reset();
            ::close(m_fd);
            ::unlink(QFile::encodeName(m_path).constData());
        }
    }

    bool listen()
    {
        sockaddr_un address;
        if (!socketAddress(m_path, address))
            return false;
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0)
            return false;
        // We hold the lock, so a socket left behind by a copy that crashed is ours to remove.
        ::unlink(address.sun_path);
        if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(m_fd, 16) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_owner, [this] { accept(); });
        return true;
    }

private:
    struct Client {
        int fd;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray pending;
    };

    void accept()
    {
        for (;;) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                return;
            m_clients.push_back(Client{fd, std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read), {}});
            const auto client = std::prev(m_clients.end());
            QObject::connect(client->notifier.get(), &QSocketNotifier::activated, &m_owner, [this, client] { read(client); });
            // The later copy may have written and gone before the connection was taken.
            read(client);
        }
    }

    void read(std::list<Client>::iterator client)
    {
        char buffer[256];
        for (;;) {
            const ssize_t got = ::read(client->fd, buffer, sizeof buffer);
            if (got > 0) {
                client->pending.append(buffer, qsizetype(got));
                qsizetype end;
                while ((end = client->pending.indexOf('\n')) >= 0) {
                    const QByteArray line = client->pending.left(end + 1);
                    client->pending.remove(0, end + 1);
                    if (line == kRaiseRequest)
                        emit m_owner.raiseRequested();
                }
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got < 0 && errno == EINTR)
                continue;
            // The other end has gone (or failed): this connection is done. Its notifier may be
            // the one calling, so it goes later.
            client->notifier->setEnabled(false);
            client->notifier.release()->deleteLater();
            ::close(client->fd);
            m_clients.erase(client);
            return;
        }
    }

    SingleInstance& m_owner;
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::list<Client> m_clients;
};
#else
class SingleInstance::Listener {
public:
    Listener(SingleInstance& owner, const QString& name) : m_owner(owner), m_name(name) {}
    ~Listener() { m_server.close(); }

    bool listen()
    {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        // We hold the lock, so a socket left behind by a copy that crashed is ours to remove.
        QLocalServer::removeServer(m_name);
        if (!m_server.listen(m_name))
            return false;
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_owner, [this] { accept(); });
        return true;
    }

private:
    void accept()
    {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto readRequest = [this, socket] {
                while (socket->canReadLine()) {
                    if (socket->readLine() == kRaiseRequest)
                        emit m_owner.raiseRequested();
                }
            };
            QObject::connect(socket, &QLocalSocket::readyRead, &m_owner, readRequest);
            // The later copy may have written and gone before the connection was taken.
            readRequest();
        }
    }

    SingleInstance& m_owner;
    QString m_name;
    QLocalServer m_server;
};
#endif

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
    // The kernel's lock, as a named mutex is: it goes with its process however that ends.
    auto lock = std::make_unique<FileLock>(lockFile());
    switch (lock->tryLock()) {
    case FileLock::Outcome::Held: return true;
    // Any other failure (no folder, no rights) lets this copy run, as a failed mutex did.
    case FileLock::Outcome::Failed: return false;
    case FileLock::Outcome::Taken: break;
    }
    m_lock = std::move(lock);
    // Without a socket this copy still runs; a later one then cannot bring it forward.
    m_listener = std::make_unique<Listener>(*this, serverName());
    if (!m_listener->listen())
        m_listener.reset();
    return false;
}

bool SingleInstance::SetFocusToApplication(int timeoutMs)
{
#if defined(Q_OS_UNIX)
    sockaddr_un address;
    if (!socketAddress(serverName(), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting and writing wait at most the time given.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ssize_t written;
        do
            written = ::send(fd, kRaiseRequest.constData(), size_t(kRaiseRequest.size()), MSG_NOSIGNAL);
        while (written < 0 && errno == EINTR);
        sent = written == kRaiseRequest.size();
    }
    ::close(fd);
    return sent;
#else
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
#endif
}

void SingleInstance::EndApp()
{
    m_listener.reset();
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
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
