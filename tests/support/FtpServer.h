#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tvtest {

// A port of 127.0.0.1 that no server is on: the system gives it to a socket that is bound and
// never listens, held for the object's life, so a connection to it is refused whatever else runs.
class ClosedPort {
public:
    ClosedPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~ClosedPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    // 0 when the system gave none.
    quint16 port() const { return m_port; }

private:
    int m_socket;
    quint16 m_port = 0;
};

// A real FTP server (pyftpdlib) on loopback, serving a temporary folder, that ends itself after a
// while even when the test dies without stopping it. It can misbehave on the data connection and
// speak explicit TLS with a certificate made for the run.
class FtpServer {
public:
    // The one account the server knows, allowed to write under its root.
    static constexpr const char* kUser = "clerk";
    static constexpr const char* kPassword = "s3cret pass";

    enum class Upload {
        Normal,
        Stall,  // after `afterBytes` it reads nothing more and never replies
        Drop,   // after `afterBytes` it closes the session
        Slow,   // reads about 20 KB a second
    };
    struct Options {
        Upload upload = Upload::Normal;
        int afterBytes = 0;
        bool tls = false;  // explicit TLS with a self-made certificate for 127.0.0.1 (see certificate())
        const char* refuse = "";  // a command ("RNFR", "RNTO", "STOR", "SIZE") the server answers with 550, as some drop boxes do
        const char* lacks = "";   // a command ("SIZE") the server does not know, answered with 500
        const char* refusal = ""; // the text of that 550 reply in place of "<command> is not allowed here."
        const char* hangUp = "";  // a command ("RNTO") the server carries out, then closes the session without a reply
    };

    FtpServer() : FtpServer(Options{}) {}
    explicit FtpServer(const Options& options)
    {
        QDir(m_root.path()).mkdir(QStringLiteral("inbox"));
        QString certificate;
        if (options.tls) {
            // A throwaway key and certificate, made here for this one server.
            certificate = m_keys.filePath(QStringLiteral("server.pem"));
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                           QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                           QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                           m_keys.filePath(QStringLiteral("server.key")), QStringLiteral("-out"), certificate});
            if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
                return;
            m_certificate = certificate;
        }
        static const char* const modes[] = {"normal", "stall", "drop", "slow"};
        m_process.setProgram(QStringLiteral("/usr/bin/timeout"));
        m_process.setArguments({QStringLiteral("120"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                                QLatin1String(kScript), m_root.path(), QLatin1String(kUser),
                                QLatin1String(kPassword), QLatin1String(modes[int(options.upload)]),
                                QString::number(options.afterBytes), certificate,
                                options.tls ? m_keys.filePath(QStringLiteral("server.key")) : QString(),
                                QLatin1String(options.refuse), QLatin1String(options.lacks),
                                QLatin1String(options.refusal), QLatin1String(options.hangUp)});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        m_process.waitForStarted();
        // The server takes a free port itself and names it once it listens, so servers of test
        // programs running at once never meet on one port.
        QByteArray said;
        const QDeadlineTimer deadline(20000);
        while (!m_ready && m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            said += m_process.readAll();
            const qsizetype at = said.indexOf("listening on port ");
            const qsizetype end = at < 0 ? -1 : said.indexOf('\n', at);
            if (end > at) {
                m_port = said.mid(at + 18, end - at - 18).trimmed().toUShort();
                m_ready = m_port != 0;
            }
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
    // The server's certificate (PEM), to be named as trusted; empty without TLS.
    QString certificate() const { return m_certificate; }
    // The names in a folder under the root, sorted.
    QStringList files(const QString& folder = QStringLiteral("inbox")) const
    {
        return QDir(m_root.filePath(folder)).entryList(QDir::Files, QDir::Name);
    }

private:
    static constexpr const char* kScript = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, mode, after, cert, key, refuse, lacks, refusal, hang = sys.argv[1:12]
after = int(after)
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm='elradfmwMT')
base = FTPHandler
if cert:
    from pyftpdlib.handlers import TLS_FTPHandler
    base = TLS_FTPHandler
    base.certfile = cert
    base.keyfile = key
    # Clients resume the control connection's TLS session on the data connection.
    base.ssl_context = base.get_ssl_context()
    base.ssl_context.set_session_id(b'tallyvane-test')

class Data(base.dtp_handler):
    def handle_read_event(self):
        super().handle_read_event()
        if mode == 'normal' or self.tot_bytes_received < after or not self.connected:
            return
        if mode == 'stall':
            self.del_channel()
        elif mode == 'drop':
            self.cmd_channel.close()
        elif mode == 'slow':
            self.del_channel()
            # A handler closed meanwhile keeps its descriptor's number, which the next upload's
            # connection may hold by then: registering it again would read and close that one.
            self.ioloop.call_later(0.05, lambda: None if self._closed else self.add_channel(events=self.ioloop.READ))

Data.ac_in_buffer_size = 1024 if mode == 'slow' else 65536
if cert:
    # The client's TLS hello may arrive before its STOR; the library would take it for a hang-up.
    def readable(self):
        return self._ssl_accepting or super(Data, self).readable()
    Data.readable = readable

    # A TLS 1.3 server sends session tickets once it has read the client's Finished. A slow or
    # busy server does so after the client has sent the whole file and closed; the client's
    # system answers that late data with a reset and drops the bytes it had not delivered yet,
    # and the library takes the reset for the end of the upload (226 on a short file). Data
    # connections resume the control connection's session and need no tickets of their own.
    import ctypes
    from OpenSSL import SSL
    set_num_tickets = ctypes.CDLL('libssl.so.3').SSL_set_num_tickets
    set_num_tickets.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
    def secure_connection(self, ssl_context):
        super(Data, self).secure_connection(ssl_context)
        if isinstance(self.socket, SSL.Connection) and set_num_tickets(int(SSL._ffi.cast('uintptr_t', self.socket._ssl)), 0) != 1:
            raise RuntimeError('the data connection would send session tickets')
    Data.secure_connection = secure_connection

class Handler(base):
    dtp_handler = Data
    authorizer = auth
    auth_failed_timeout = 0.1

if refuse:
    text = refusal or '%s is not allowed here.' % refuse
    setattr(Handler, 'ftp_' + refuse, lambda self, path: self.respond('550 ' + text))
if hang:
    def hang_up(self, path, done=getattr(Handler, 'ftp_' + hang)):
        self.respond = lambda *args, **kwargs: None
        done(self, path)
        self.close()
    setattr(Handler, 'ftp_' + hang, hang_up)
if lacks:
    Handler.proto_cmds = {k: v for k, v in Handler.proto_cmds.items() if k != lacks}

server = FTPServer(('127.0.0.1', 0), Handler)
print('listening on port', server.address[1], flush=True)
server.serve_forever()
)PY";

    QTemporaryDir m_root;
    QTemporaryDir m_keys;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_ready = false;
    QString m_certificate;
};

} // namespace tvtest
