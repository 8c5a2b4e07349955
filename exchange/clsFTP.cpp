#include "clsFTP.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <curl/curl.h>

namespace {

constexpr qint64 kBlock = 1000;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

QString escapeSegment(CURL* curl, const QString& segment)
{
    const QByteArray raw = segment.toUtf8();
    char* escaped = curl_easy_escape(curl, raw.constData(), int(raw.size()));
    const QString text = QString::fromLatin1(escaped);
    curl_free(escaped);
    return text;
}

}  // namespace

struct FtpCallbacks {
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    // Keeps the last reply line the server sent; lines come whole or in pieces.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        if (type == CURLINFO_HEADER_IN) {
            auto* self = static_cast<clsFTP*>(user);
            const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
            if (!line.isEmpty())
                self->m_lastReply = line;
        }
        return 0;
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

clsFTP::clsFTP(QObject* parent) : QObject(parent)
{
    static CurlGlobal global;
}

clsFTP::~clsFTP()
{
    Disconnect();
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

void clsFTP::prepare()
{
    curl_easy_reset(m_curl);
    m_errorBuffer[0] = 0;
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, Username.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, Password.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::debug);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);  // feeds the debug callback only
    curl_easy_setopt(m_curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    // Size queries would otherwise print their headers on standard output.
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::discard);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &FtpCallbacks::discard);
}

void clsFTP::setCurlError(int code)
{
    QString text = QStringLiteral("%1: %2").arg(code).arg(QString::fromUtf8(curl_easy_strerror(CURLcode(code))));
    if (m_errorBuffer[0])
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(m_errorBuffer).trimmed());
    if (!m_lastReply.isEmpty())
        text += QLatin1Char('\r') + m_lastReply;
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
    m_lastReply.clear();
    prepare();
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
    prepare();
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
    // A name from outside must not climb out of the current folder.
    if (destinationFile.contains(QLatin1Char('/')) || destinationFile.contains(QLatin1Char('\\'))
        || destinationFile == QLatin1String("..") || destinationFile == QLatin1String(".")) {
        m_lastError = QStringLiteral("The destination file name \"%1\" is not a plain file name").arg(destinationFile);
        return false;
    }

    FtpCallbacks::Upload upload{this, &file, length};
    prepare();
    const QByteArray target = url(destinationFile).toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(length));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &FtpCallbacks::read);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, 16384L);
    CURLcode rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK) {
        if (upload.readFailed)
            m_lastError = file.errorString().isEmpty() ? QStringLiteral("The local file could not be read")
                                                       : file.errorString();
        else
            setCurlError(rc);
        return false;
    }
    curl_off_t uploaded = 0;
    curl_easy_getinfo(m_curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);

    // The server's own size of the stored file must match what was read here.
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    rc = curl_easy_perform(m_curl);
    curl_off_t stored = -1;
    if (rc == CURLE_OK)
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stored);
    if (rc != CURLE_OK) {
        setCurlError(rc);
        return false;
    }
    if (uploaded != length || upload.sent != length || (stored >= 0 && stored != length)) {
        m_lastError = QStringLiteral("Only %1 of %2 bytes were stored on the server")
                          .arg(qint64(stored >= 0 ? stored : uploaded))
                          .arg(length);
        return false;
    }
    emit Status(QStringLiteral("Transfer Complete: %1 Bytes Total").arg(length));
    return true;
}
