#pragma once

#include <QObject>
#include <QString>

typedef void CURL;

// Uploads one local file to a folder of an FTP server: passive, binary, TLS when the server
// offers it. Credentials go to libcurl as options, never into a URL, and nothing is logged.
// After a false result LastError() holds the libcurl code, its text and the server's last reply.
class clsFTP : public QObject {
    Q_OBJECT

public:
    explicit clsFTP(QObject* parent = nullptr);
    ~clsFTP() override;

    QString Username, Password, Server;
    long Port = 0;  // 0: the standard FTP port

    bool Connect();
    bool SetDirectory(const QString& folder);
    // An empty destination name becomes the local file's own name.
    bool SendFile(const QString& localFile, QString& destinationFile);
    void Disconnect();
    QString LastError() const { return m_lastError; }

signals:
    void Status(const QString& text);

private:
    QString url(const QString& file = {}) const;
    void prepare();
    void setCurlError(int code);

    CURL* m_curl = nullptr;
    QString m_directory;        // current folder, path segments as given
    QString m_lastError;
    QString m_lastReply;        // the server's last reply line
    char m_errorBuffer[256] = {};

    friend struct FtpCallbacks;
};
