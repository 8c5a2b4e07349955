#include "clsFTP.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <curl/curl.h>

namespace {

constexpr qint64 kBlock = 1000;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

std::atomic<int> gConnectSeconds{30};
std::atomic<int> gStallSeconds{60};

QString escapeSegment(CURL* curl, const QString& segment)
{
    const QByteArray raw = segment.toUtf8();
    char* escaped = curl_easy_escape(curl, raw.constData(), int(raw.size()));
    const QString text = QString::fromLatin1(escaped);
    curl_free(escaped);
    return text;
}

// Runs one request with quote commands after it; the list lives only as long as the request.
CURLcode performWithPostQuote(CURL* curl, const QStringList& commands)
{
    curl_slist* list = nullptr;
    for (const QString& command : commands)
        list = curl_slist_append(list, command.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, list);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(list);
    return rc;
}

}  // namespace

struct FtpCallbacks {
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    // Follows the conversation: each command sent starts a new reply (so an earlier reply is never
    // taken for this one) and tells which step the call is at. Only the command's verb is looked at,
    // so the password never leaves libcurl.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* self = static_cast<clsFTP*>(user);
        if (type == CURLINFO_HEADER_OUT) {
            const QByteArray verb = QByteArray(data, qsizetype(std::min<size_t>(size, 8))).split(' ').value(0).trimmed().toUpper();
            self->m_reply.clear();
            if (verb == "AUTH")
                self->m_step = clsFTP::Step::Connect;
            else if (verb == "USER" || verb == "PASS" || verb == "ACCT" || verb == "PBSZ" || verb == "PROT" || verb == "PWD")
                self->m_step = clsFTP::Step::LogIn;
            else
                self->m_step = self->m_baseStep;
            if (verb == "STOR")
                self->m_storSent = true;
        } else if (type == CURLINFO_HEADER_IN) {
            // A final reply (2xx to 5xx) is kept; "150 about to open the data connection" is not an answer.
            static const QRegularExpression finalReply(QStringLiteral("^[2-5]\\d\\d( |$)"));
            for (const QString& line : QString::fromUtf8(data, qsizetype(size)).split(QLatin1Char('\n'))) {
                const QString text = line.trimmed();
                if (finalReply.match(text).hasMatch())
                    self->m_reply = QStringList{text};
            }
        }
        return 0;
    }

    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* self = static_cast<clsFTP*>(user);
        return self->m_cancel.load() > self->m_cancelsAllowed ? 1 : 0;
    }

    struct Upload {
        clsFTP* self;
        QFile* file;
        qint64 length;
        qint64 sent = 0;
        bool readFailed = false;
    };

    // Hands libcurl one block of at most 1000 bytes at a time, one Status per full block.
    static size_t read(char* buffer, size_t size, size_t count, void* user)
    {
        auto* up = static_cast<Upload*>(user);
        const qint64 room = qint64(size * count);
        // Never past the end of the current 1000-byte block, so each block ends in one callback.
        const qint64 want = std::min({kBlock - up->sent % kBlock, room, up->length - up->sent});
        if (want <= 0)
            return 0;
        const qint64 got = up->file->read(buffer, want);
        if (got != want) {
            up->readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        up->sent += got;
        if (up->sent % kBlock == 0)
            emit up->self->Status(QStringLiteral("Bytes Transferred: %1").arg(up->sent));
        return size_t(got);
    }
};

clsFTP::clsFTP(QObject* parent)
    : QObject(parent), ConnectLimitSeconds(gConnectSeconds.load()), StallLimitSeconds(gStallSeconds.load())
{
    static CurlGlobal global;
}

clsFTP::~clsFTP()
{
    Disconnect();
}

clsFTP::Limits clsFTP::setDefaultLimits(Limits limits)
{
    return Limits{gConnectSeconds.exchange(std::max(1, limits.connectSeconds)),
                  gStallSeconds.exchange(std::max(1, limits.stallSeconds))};
}

QString clsFTP::temporaryName(const QString& destinationFile)
{
    return destinationFile + QStringLiteral(".part");
}

QString clsFTP::stepName(Step step)
{
    switch (step) {
    case Step::Connect: return QStringLiteral("Connect");
    case Step::LogIn: return QStringLiteral("Log in");
    case Step::SetDirectory: return QStringLiteral("Set directory");
    case Step::Send: return QStringLiteral("Send");
    case Step::CheckSize: return QStringLiteral("Size check");
    case Step::Rename: return QStringLiteral("Rename");
    case Step::Delete: return QStringLiteral("Delete");
    }
    return {};
}

QString clsFTP::url(const QString& file) const
{
    const QString host = Server.contains(QLatin1Char(':')) && !Server.startsWith(QLatin1Char('['))
                             ? QStringLiteral("[%1]").arg(Server)
                             : Server;
    QString text = QStringLiteral("ftp://%1:%2/").arg(host).arg(Port > 0 ? Port : 21);
    for (const QString& segment : m_directory.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        text += escapeSegment(m_curl, segment) + QLatin1Char('/');
    if (!file.isEmpty())
        text += escapeSegment(m_curl, file);
    return text;
}

void clsFTP::prepare(CURL* curl)
{
    curl_easy_reset(curl);
    m_errorBuffer[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERNAME, Username.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, Password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // The password goes only over TLS unless plain FTP was allowed; even then TLS is used when offered.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(RequireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CaFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(CaFile).constData());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(ConnectLimitSeconds));
    // A stall: less than one byte a second over the whole limit, or no reply within it.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(StallLimitSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(StallLimitSeconds));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // feeds the debug callback only
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    // Size queries would otherwise print their headers on standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::discard);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpCallbacks::discard);
}

void clsFTP::begin(Step step)
{
    m_baseStep = step;
    m_step = step;
    m_reply.clear();
}

void clsFTP::setCurlError(int code)
{
    const QString step = stepName(m_step);
    const QString curlText = QStringLiteral("%1: %2").arg(code).arg(QString::fromUtf8(curl_easy_strerror(CURLcode(code))))
                             + (m_errorBuffer[0] ? QStringLiteral(" (%1)").arg(QString::fromUtf8(m_errorBuffer).trimmed())
                                                 : QString());
    QString text;
    if (code == CURLE_ABORTED_BY_CALLBACK && m_cancel > 0) {
        m_lastError = QStringLiteral("%1 cancelled by the user.").arg(step);
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT && m_step == Step::Connect && m_reply.isEmpty())
        text = QStringLiteral("%1 failed: no connection within %2 seconds.\r%3").arg(step).arg(ConnectLimitSeconds).arg(curlText);
    else if (code == CURLE_OPERATION_TIMEDOUT)
        text = QStringLiteral("%1 failed: the transfer stalled, no byte moved and the server did not reply for %2 seconds.\r%3")
                   .arg(step)
                   .arg(StallLimitSeconds)
                   .arg(curlText);
    else
        text = QStringLiteral("%1 failed: %2").arg(step, curlText);
    text += m_reply.isEmpty() ? QStringLiteral("\rNo reply from the server to this step.")
                              : QStringLiteral("\rServer reply: ") + m_reply.join(QLatin1Char(' '));
    if (code == CURLE_USE_SSL_FAILED)
        text += QStringLiteral("\rThe server offers no TLS, so the password would travel in clear. To allow that for this "
                               "server, turn off \"Require TLS\" under \"Advanced..\".");
    else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        text += QStringLiteral("\rThe server's certificate is not trusted. To trust it, name its certificate file as the "
                               "trusted certificate under \"Advanced..\".");
    m_lastError = text;
}

bool clsFTP::Connect()
{
    Disconnect();
    m_curl = curl_easy_init();
    if (!m_curl) {
        m_lastError = QStringLiteral("%1: %2").arg(int(CURLE_FAILED_INIT)).arg(curl_easy_strerror(CURLE_FAILED_INIT));
        return false;
    }
    m_directory.clear();
    prepare(m_curl);
    begin(Step::Connect);
    // Logging in without a transfer proves the server and the login; the handle keeps the connection.
    curl_easy_setopt(m_curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK) {
        setCurlError(rc);
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        return false;
    }
    emit Status(QStringLiteral("Connected to ") + Server);
    return true;
}

void clsFTP::Disconnect()
{
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
}

bool clsFTP::SetDirectory(const QString& folder)
{
    if (!m_curl) {
        m_lastError = QStringLiteral("Not connected");
        return false;
    }
    const QString previous = m_directory;
    m_directory = folder.startsWith(QLatin1Char('/')) ? folder : (m_directory + QLatin1Char('/') + folder);
    prepare(m_curl);
    begin(Step::SetDirectory);
    // A URL ending in "/" with no body makes libcurl change into each folder, which fails when one is missing.
    curl_easy_setopt(m_curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK) {
        setCurlError(rc);
        m_directory = previous;
        return false;
    }
    emit Status(QStringLiteral("Current Directory: ") + folder);
    return true;
}

bool clsFTP::removeTemporary(const QString& name)
{
    // A fresh connection: the one of the failed transfer may be gone or stuck. A second Cancel stops it.
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    m_cancelsAllowed = m_cancel.load();
    prepare(curl);
    begin(Step::Delete);
    curl_easy_setopt(curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = performWithPostQuote(curl, {QStringLiteral("DELE ") + name});
    curl_easy_cleanup(curl);
    m_cancelsAllowed = 0;
    return rc == CURLE_OK;
}

bool clsFTP::SendFile(const QString& localFile, QString& destinationFile)
{
    if (destinationFile.isEmpty()) {
        const QString normal = QString(localFile).replace(QLatin1Char('\\'), QLatin1Char('/'));
        destinationFile = normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = file.errorString();
        return false;
    }
    const qint64 length = file.size();
    if (length == 0) {
        m_lastError = QStringLiteral("Attempting to send an empty file");
        return false;
    }
    if (!m_curl) {
        m_lastError = QStringLiteral("Not connected");
        return false;
    }
    // A name from outside must not climb out of the current folder, nor smuggle in a command line.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    if (destinationFile.contains(QLatin1Char('/')) || destinationFile.contains(QLatin1Char('\\'))
        || destinationFile.contains(control) || destinationFile == QLatin1String("..")
        || destinationFile == QLatin1String(".")) {
        m_lastError = QStringLiteral("The destination file name \"%1\" is not a plain file name").arg(destinationFile);
        return false;
    }
    const QString temporary = temporaryName(destinationFile);

    // Whatever fails once the server was asked to store the file leaves no partial file behind
    // where the server lets us delete it, and the text says which.
    auto fail = [&](int rc, bool readFailed = false) {
        if (readFailed)
            m_lastError = QStringLiteral("Send failed: ")
                          + (file.errorString().isEmpty() ? QStringLiteral("the local file could not be read")
                                                          : file.errorString());
        else if (rc != CURLE_OK)
            setCurlError(rc);
        if (m_storSent) {
            const QString error = m_lastError;
            const bool removed = removeTemporary(temporary);
            m_lastError = error
                          + (removed ? QStringLiteral("\rThe partial file \"%1\" was deleted from the server.").arg(temporary)
                                     : QStringLiteral("\rThe partial file \"%1\" could not be deleted from the server%2.")
                                           .arg(temporary,
                                                m_reply.isEmpty() ? QString()
                                                                  : QStringLiteral(" (%1)").arg(m_reply.join(QLatin1Char(' ')))));
        }
        return false;
    };

    FtpCallbacks::Upload upload{this, &file, length};
    m_storSent = false;
    prepare(m_curl);
    begin(Step::Send);
    const QByteArray target = url(temporary).toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(length));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &FtpCallbacks::read);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, 16384L);
    CURLcode rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK)
        return fail(rc, upload.readFailed);
    curl_off_t uploaded = 0;
    curl_easy_getinfo(m_curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);

    // The server's own size of the stored file must match what was read here.
    prepare(m_curl);
    begin(Step::CheckSize);
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK)
        return fail(rc);
    curl_off_t stored = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stored);
    if (uploaded != length || upload.sent != length || (stored >= 0 && stored != length)) {
        m_lastError = QStringLiteral("Size check failed: only %1 of %2 bytes were stored on the server.")
                          .arg(qint64(stored >= 0 ? stored : uploaded))
                          .arg(length);
        return fail(CURLE_OK);
    }

    // Only a whole file takes the final name.
    prepare(m_curl);
    begin(Step::Rename);
    curl_easy_setopt(m_curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    rc = performWithPostQuote(m_curl, {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + destinationFile});
    if (rc != CURLE_OK)
        return fail(rc);
    emit Status(QStringLiteral("Transfer Complete: %1 Bytes Total").arg(length));
    return true;
}
