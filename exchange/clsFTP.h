#pragma once

#include "exchange/FtpModule.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

// Uploads one local file to a folder of an FTP server: passive, binary, and over explicit TLS
// (AUTH TLS, certificate checked) unless the caller allows plain FTP for this server. Credentials
// go to libcurl as options, never into a URL, and nothing is logged.
// Every exchange has a connect limit and a stall limit (no byte moved and no reply), and Cancel()
// may be called from any thread while a call runs. A file is sent under a temporary name, its
// size on the server checked, and only then renamed to its final name; with DirectUpload it is
// sent under its final name and its size checked. A failure deletes only what this upload wrote;
// a file whose size the server does not give is neither renamed nor deleted, but reported
// "Upload not confirmed".
// After a false result LastError() names the step that failed, the libcurl code and text, the
// server's reply to that step (never an earlier one), and what the server holds now, as far as
// that is known.
// libcurl and the TLS libraries live in the FTP module beside the program, loaded by the first
// Connect(), so a run that sends nothing never loads them.
class clsFTP : public QObject {
    Q_OBJECT

public:
    explicit clsFTP(QObject* parent = nullptr);
    ~clsFTP() override;

    QString Username, Password, Server;
    long Port = 0;  // 0: the standard FTP port
    bool RequireTls = true;  // false only where the user chose plain FTP for this server
    bool DirectUpload = false;  // true only where the user let this server, which refuses renames, take files straight
    QString CaFile;          // certificates to trust besides the system's, in PEM; empty: the system's only
    int ConnectLimitSeconds;
    int StallLimitSeconds;

    struct Limits {
        int connectSeconds;
        int stallSeconds;
    };
    // The limits new instances start with (30 s to connect, 60 s of stall); returns the previous ones.
    static Limits setDefaultLimits(Limits limits);

    bool Connect();
    bool SetDirectory(const QString& folder);
    // An empty destination name becomes the local file's own name.
    bool SendFile(const QString& localFile, QString& destinationFile);
    void Disconnect();
    QString LastError() const;
    // The last SendFile failed because the server refused to rename the temporary file (a 5xx
    // reply to RNFR or RNTO); the temporary file was deleted unless LastError() says otherwise.
    bool RenameRefused() const;

    // Stops the running call within about a second; safe from any thread. The object stays cancelled.
    // Cancelling again stops the deletion of a partial file that follows.
    void Cancel() { ++m_cancel; }
    bool cancelled() const { return m_cancel > 0; }

    // The name a file is sent under before it is renamed to its final name.
    static QString temporaryName(const QString& destinationFile);

signals:
    void Status(const QString& text);

private:
    // The fields as they are now, read by the module at the start of each exchange.
    void updateSettings();

    tv::ftp::Settings m_settings;
    tv::ftp::Hooks m_hooks;
    std::unique_ptr<tv::ftp::Session> m_session;
    QString m_lastError;  // a failure found before the module was asked
    std::atomic<int> m_cancel{0};  // Cancel() calls so far
};
