// The FTP module: uploads through libcurl, loaded by clsFTP on its first connection.
#include "exchange/FtpModule.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <curl/curl.h>

#include <algorithm>

namespace {

using tv::ftp::Hooks;
using tv::ftp::Settings;

constexpr qint64 kBlock = 1000;
// Ends the text of a failure before any file was sent.
const QString kNothingWritten = QStringLiteral("\rNothing was written to the server.");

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

class CurlSession final : public tv::ftp::Session {
public:
    CurlSession(const Settings& settings, const Hooks& hooks) : m_settings(settings), m_hooks(hooks) {}
    ~CurlSession() override { disconnect(); }

    bool connect() override;
    bool setDirectory(const QString& folder) override;
    bool sendFile(QFile& file, qint64 length, const QString& destination) override;
    void disconnect() override;
    QString lastError() const override { return m_lastError; }
    bool renameRefused() const override { return m_renameRefused; }

private:
    enum class Step { Connect, LogIn, SetDirectory, Send, CheckSize, Rename, Delete };
    static QString stepName(Step step);

    QString url(const QString& file = {}) const;
    void prepare(CURL* curl);
    void begin(Step step);
    void setCurlError(int code);
    bool removeTemporary(const QString& name);
    int cancels() const { return m_hooks.cancels ? m_hooks.cancels->load() : 0; }
    void status(const QString& text) const
    {
        if (m_hooks.status)
            m_hooks.status(text);
    }

    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* user);
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    struct Upload {
        CurlSession* self;
        QFile* file;
        qint64 length;
        qint64 sent = 0;
        bool readFailed = false;
    };
    static size_t read(char* buffer, size_t size, size_t count, void* user);

    const Settings& m_settings;
    const Hooks& m_hooks;
    CURL* m_curl = nullptr;
    QString m_directory;        // current folder, path segments as given
    QString m_lastError;
    Step m_baseStep = Step::Connect;  // the step the running call does
    Step m_step = Step::Connect;      // where it is: connecting and logging in may come first
    QStringList m_reply;        // the server's final reply to the current step's last command
    QByteArray m_lastVerb;      // of the last command sent
    bool m_storSent = false;    // the server was asked to store the file
    bool m_storAccepted = false;  // and answered that the transfer starts (1xx): it opened the file
    bool m_storAnswered = false;  // a final reply to STOR came (without 1xx: a refusal, nothing opened)
    bool m_rntoSent = false;    // the server was asked to take the final name
    bool m_rntoAnswered = false;  // and answered, so whether it did is known
    bool m_rntoDone = false;    // the answer was that it did (2xx)
    bool m_renameRefused = false;  // the last send ended on a 5xx reply to RNFR or RNTO
    char m_errorBuffer[256] = {};
    int m_cancelsAllowed = 0;   // cancels already answered; the running call stops on the next
};

// Follows the conversation: each command sent starts a new reply (so an earlier reply is never
// taken for this one) and tells which step the call is at. Only the command's verb is looked at,
// so the password never leaves libcurl.
int CurlSession::debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* self = static_cast<CurlSession*>(user);
    if (type == CURLINFO_HEADER_OUT) {
        const QByteArray verb = QByteArray(data, qsizetype(std::min<size_t>(size, 8))).split(' ').value(0).trimmed().toUpper();
        self->m_reply.clear();
        self->m_lastVerb = verb;
        if (verb == "AUTH")
            self->m_step = Step::Connect;
        else if (verb == "USER" || verb == "PASS" || verb == "ACCT" || verb == "PBSZ" || verb == "PROT" || verb == "PWD")
            self->m_step = Step::LogIn;
        else
            self->m_step = self->m_baseStep;
        if (verb == "STOR")
            self->m_storSent = true;
        else if (verb == "RNTO")
            self->m_rntoSent = true;
    } else if (type == CURLINFO_HEADER_IN) {
        // A final reply (2xx to 5xx) is kept; "150 about to open the data connection" is not an answer,
        // but to STOR it says the server took the request and opened the file.
        static const QRegularExpression finalReply(QStringLiteral("^[2-5]\\d\\d( |$)"));
        static const QRegularExpression preliminary(QStringLiteral("^1\\d\\d( |$)"));
        for (const QString& line : QString::fromUtf8(data, qsizetype(size)).split(QLatin1Char('\n'))) {
            const QString text = line.trimmed();
            if (finalReply.match(text).hasMatch()) {
                self->m_reply = QStringList{text};
                self->m_storAnswered = self->m_storAnswered || self->m_lastVerb == "STOR";
                if (self->m_lastVerb == "RNTO") {
                    self->m_rntoAnswered = true;
                    self->m_rntoDone = text.startsWith(QLatin1Char('2'));
                }
            }
            else if (self->m_storSent && self->m_baseStep == Step::Send && preliminary.match(text).hasMatch())
                self->m_storAccepted = true;
        }
    }
    return 0;
}

int CurlSession::progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* self = static_cast<CurlSession*>(user);
    return self->cancels() > self->m_cancelsAllowed ? 1 : 0;
}

// Hands libcurl one block of at most 1000 bytes at a time, one Status per full block.
size_t CurlSession::read(char* buffer, size_t size, size_t count, void* user)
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
        up->self->status(QStringLiteral("Bytes Transferred: %1").arg(up->sent));
    return size_t(got);
}

QString CurlSession::stepName(Step step)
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

QString CurlSession::url(const QString& file) const
{
    const QString& server = m_settings.server;
    const QString host = server.contains(QLatin1Char(':')) && !server.startsWith(QLatin1Char('['))
                             ? QStringLiteral("[%1]").arg(server)
                             : server;
    QString text = QStringLiteral("ftp://%1:%2/").arg(host).arg(m_settings.port > 0 ? m_settings.port : 21);
    for (const QString& segment : m_directory.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        text += escapeSegment(m_curl, segment) + QLatin1Char('/');
    if (!file.isEmpty())
        text += escapeSegment(m_curl, file);
    return text;
}

void CurlSession::prepare(CURL* curl)
{
    curl_easy_reset(curl);
    m_errorBuffer[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.username.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // The password goes only over TLS unless plain FTP was allowed; even then TLS is used when offered.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m_settings.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_settings.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_settings.caFile).constData());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_settings.connectSeconds));
    // A stall: less than one byte a second over the whole limit, or no reply within it.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_settings.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_settings.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlSession::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &CurlSession::debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // feeds the debug callback only
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    // Size queries would otherwise print their headers on standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlSession::discard);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlSession::discard);
}

void CurlSession::begin(Step step)
{
    m_baseStep = step;
    m_step = step;
    m_reply.clear();
}

void CurlSession::setCurlError(int code)
{
    const QString step = stepName(m_step);
    const QString curlText = QStringLiteral("%1: %2").arg(code).arg(QString::fromUtf8(curl_easy_strerror(CURLcode(code))))
                             + (m_errorBuffer[0] ? QStringLiteral(" (%1)").arg(QString::fromUtf8(m_errorBuffer).trimmed())
                                                 : QString());
    QString text;
    if (code == CURLE_ABORTED_BY_CALLBACK && cancels() > 0) {
        m_lastError = QStringLiteral("%1 cancelled by the user.").arg(step);
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT && m_step == Step::Connect && m_reply.isEmpty())
        text = QStringLiteral("%1 failed: no connection within %2 seconds.\r%3").arg(step).arg(m_settings.connectSeconds).arg(curlText);
    else if (code == CURLE_OPERATION_TIMEDOUT)
        text = QStringLiteral("%1 failed: the transfer stalled, no byte moved and the server did not reply for %2 seconds.\r%3")
                   .arg(step)
                   .arg(m_settings.stallSeconds)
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

bool CurlSession::connect()
{
    disconnect();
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
        m_lastError += kNothingWritten;
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        return false;
    }
    status(QStringLiteral("Connected to ") + m_settings.server);
    return true;
}

void CurlSession::disconnect()
{
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
}

bool CurlSession::setDirectory(const QString& folder)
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
        m_lastError += kNothingWritten;
        m_directory = previous;
        return false;
    }
    status(QStringLiteral("Current Directory: ") + folder);
    return true;
}

bool CurlSession::removeTemporary(const QString& name)
{
    // A fresh connection: the one of the failed transfer may be gone or stuck. A second Cancel stops it.
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    m_cancelsAllowed = cancels();
    prepare(curl);
    begin(Step::Delete);
    curl_easy_setopt(curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = performWithPostQuote(curl, {QStringLiteral("DELE ") + name});
    curl_easy_cleanup(curl);
    m_cancelsAllowed = 0;
    return rc == CURLE_OK;
}

bool CurlSession::sendFile(QFile& file, qint64 length, const QString& destinationFile)
{
    if (!m_curl) {
        m_lastError = QStringLiteral("Not connected");
        return false;
    }
    // Where the user let a server take files straight, the size check alone stands between a
    // broken upload and the final name.
    const bool direct = m_settings.directUpload;
    const QString temporary = direct ? destinationFile : tv::ftp::temporaryName(destinationFile);
    m_renameRefused = false;
    m_storSent = m_storAccepted = m_storAnswered = m_rntoSent = m_rntoAnswered = m_rntoDone = false;

    Upload upload{this, &file, length};
    // Every failure text ends with what the server holds now, as far as it is known. A failure
    // removes only what this upload wrote: the temporary name once the server opened it, the final
    // name only once the server opened it and bytes of this file went into it. Whatever stood on
    // the server before is never deleted, and a file nothing vouches for is neither deleted nor
    // renamed but reported unconfirmed.
    const auto reply = [this] {
        return m_reply.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_reply.join(QLatin1Char(' ')));
    };
    const QString finalAsItWas = QStringLiteral("; any file \"%1\" it holds is as it was.").arg(destinationFile);
    const auto removeTold = [&](const QString& what) {
        if (removeTemporary(temporary))
            return QStringLiteral("\r%1 \"%2\" was deleted from the server").arg(what, temporary);
        return QStringLiteral("\r%1 \"%2\" could not be deleted from the server%3 and stays there").arg(what, temporary, reply());
    };
    // The transfer did not end whole.
    auto fail = [&](int rc, bool readFailed = false) {
        if (readFailed)
            m_lastError = QStringLiteral("Send failed: ")
                          + (file.errorString().isEmpty() ? QStringLiteral("the local file could not be read")
                                                          : file.errorString());
        else if (rc != CURLE_OK)
            setCurlError(rc);
        const QString error = m_lastError;
        if (!m_storSent || (m_storAnswered && !m_storAccepted)) {
            m_lastError = error
                          + QStringLiteral("\rNothing was written to the server: any file \"%1\" it holds is as it was.")
                                .arg(destinationFile);
        } else if (!m_storAccepted) {
            // Asked to store, the server never answered: whether it opened the name is not known.
            m_lastError = error
                          + (direct ? QStringLiteral("\rThe server did not answer the request to store \"%1\": what it "
                                                     "holds under that name may be empty, partial or an earlier copy, and "
                                                     "was left as it is. Send the file again.")
                                          .arg(destinationFile)
                                    : QStringLiteral("\rThe server did not answer the request to store \"%1\": it may hold "
                                                     "an empty or partial file under that name, which was left as it is")
                                              .arg(temporary)
                                          + finalAsItWas);
        } else if (!direct) {
            m_lastError = error + removeTold(QStringLiteral("The partial file")) + finalAsItWas;
        } else if (upload.sent == 0) {
            m_lastError = error
                          + QStringLiteral("\rThe server opened \"%1\" but took no byte of this file: what it holds "
                                           "under that name may be empty or an earlier copy, and was left as it is. "
                                           "Send the file again.")
                                .arg(destinationFile);
        } else {
            const bool removed = removeTemporary(destinationFile);
            m_lastError = error
                          + (removed ? QStringLiteral("\rThe partial file \"%1\" was deleted from the server, which now "
                                                      "holds no file under that name. Send the file again.")
                                           .arg(destinationFile)
                                     : QStringLiteral("\rThe partial file \"%1\" could not be deleted from the server%2: "
                                                      "the server holds a partial file under that name. Send the file "
                                                      "again.")
                                           .arg(destinationFile, reply()));
        }
        return false;
    };

    prepare(m_curl);
    begin(Step::Send);
    const QByteArray target = url(temporary).toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(length));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CurlSession::read);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, 16384L);
    CURLcode rc = curl_easy_perform(m_curl);
    if (rc != CURLE_OK)
        return fail(rc, upload.readFailed);
    curl_off_t uploaded = 0;
    curl_easy_getinfo(m_curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    if (uploaded != length || upload.sent != length) {
        m_lastError = QStringLiteral("Size check failed: only %1 of %2 bytes were sent.").arg(qint64(uploaded)).arg(length);
        return fail(CURLE_OK);
    }

    // The server's own size of the stored file must match what was read here.
    prepare(m_curl);
    begin(Step::CheckSize);
    curl_easy_setopt(m_curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    rc = curl_easy_perform(m_curl);
    curl_off_t stored = -1;
    if (rc == CURLE_OK)
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stored);
    const QString sizeReply = rc != CURLE_OK ? reply() : QString();
    if (stored >= 0 && stored != length) {
        m_lastError = QStringLiteral("Size check failed: only %1 of %2 bytes were stored on the server.")
                          .arg(qint64(stored))
                          .arg(length);
        return fail(CURLE_OK);
    }
    // Stopped by the user before the file took its final name: the temporary file goes.
    if (stored < 0 && !direct && rc == CURLE_ABORTED_BY_CALLBACK && cancels() > m_cancelsAllowed) {
        setCurlError(rc);
        m_lastError += removeTold(QStringLiteral("The file sent under the temporary name")) + finalAsItWas;
        return false;
    }
    if (stored < 0) {
        // A server that refuses SIZE, does not know it or cannot be asked: nothing vouches for the
        // file, which is neither deleted nor renamed.
        if (direct)
            m_lastError = QStringLiteral("Upload not confirmed: the server gave no size for \"%1\"%2, so it cannot be "
                                         "told whether the server holds the whole file. The file stays on the server "
                                         "under that name; ask the state office whether it arrived whole, or send it "
                                         "again.")
                              .arg(destinationFile, sizeReply);
        else
            m_lastError = QStringLiteral("Upload not confirmed: the server gave no size for \"%1\"%2, so it cannot be "
                                         "told whether the server holds the whole file. The file stays on the server "
                                         "under that temporary name and was not renamed%3 Send the file again.")
                              .arg(temporary, sizeReply, finalAsItWas);
        return false;
    }

    if (direct) {
        status(QStringLiteral("Transfer Complete: %1 Bytes Total").arg(length));
        return true;
    }

    // Only a whole file takes the final name.
    prepare(m_curl);
    begin(Step::Rename);
    curl_easy_setopt(m_curl, CURLOPT_URL, url().toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    rc = performWithPostQuote(m_curl, {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + destinationFile});
    // The server said it gave the whole file its final name: whatever failed after that, it did.
    if (rc != CURLE_OK && !m_rntoDone) {
        setCurlError(rc);
        const QString error = m_lastError;
        if (m_rntoSent && !m_rntoAnswered) {
            // The server may have given the file its final name. A temporary file still there says it did not.
            if (removeTemporary(temporary))
                m_lastError = error
                              + QStringLiteral("\rThe server did not answer the rename, but the file was still under the "
                                               "temporary name \"%1\", which was deleted: the rename was not carried "
                                               "out")
                                    .arg(temporary)
                              + finalAsItWas;
            else
                m_lastError = error
                              + QStringLiteral("\rThe server did not answer the rename, and the temporary file \"%1\" "
                                               "could not be deleted%3: the server may have renamed it, so \"%2\" may "
                                               "now hold this file in place of any earlier copy, or \"%1\" may still "
                                               "hold it. Ask the state office whether it arrived whole, or send the "
                                               "file again.")
                                    .arg(temporary, destinationFile, reply());
            return false;
        }
        // Refused, or never asked for the final name: that name was not touched.
        // A permanent refusal, not a lost connection: the caller may offer to send straight.
        m_renameRefused = rc == CURLE_QUOTE_ERROR && m_reply.value(0).startsWith(QLatin1Char('5'));
        m_lastError = error + removeTold(QStringLiteral("The file sent whole under the temporary name")) + finalAsItWas;
        return false;
    }
    status(QStringLiteral("Transfer Complete: %1 Bytes Total").arg(length));
    return true;
}

}  // namespace

extern "C" Q_DECL_EXPORT tv::ftp::Session* tv_ftp_create_session(int interfaceVersion, const Settings* settings,
                                                                 const Hooks* hooks)
{
    if (interfaceVersion != tv::ftp::kInterfaceVersion || !settings || !hooks)
        return nullptr;
    // Once per process, before the first handle; never undone, as the module stays loaded.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        return nullptr;
    return new CurlSession(*settings, *hooks);
}
