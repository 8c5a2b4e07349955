#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

typedef void CURL;

// Uploads one local file to a folder of an FTP server: passive, binary, and over explicit TLS
// (AUTH TLS, certificate checked) unless the caller allows plain FTP for this server. Credentials
// go to libcurl as options, never into a URL, and nothing is logged.
// Every exchange has a connect limit and a stall limit (no byte moved and no reply), and Cancel()
// may be called from any thread while a call runs. A file is sent under a temporary name, its
// size on the server checked, and only then renamed to its final name.
// After a false result LastError() names the step that failed, the libcurl code and text, and
// the server's reply to that step (never an earlier one).
class clsFTP : public QObject {
    Q_OBJECT

public:
    explicit clsFTP(QObject* parent = nullptr);
    ~clsFTP() override;

    QString Username, Password, Server;
    long Port = 0;  // 0: the standard FTP port
    bool RequireTls = true;  // false only where the user chose plain FTP for this server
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
    QString LastError() const { return m_lastError; }

    // Stops the running call within about a second; safe from any thread. The object stays cancelled.
    // Cancelling again stops the deletion of a partial file that follows.
    void Cancel() { ++m_cancel; }
    bool cancelled() const { return m_cancel > 0; }

    // The name a file is sent under before it is renamed to its final name.
    static QString temporaryName(const QString& destinationFile);

signals:
    void Status(const QString& text);

private:
    enum class Step { Connect, LogIn, SetDirectory, Send, CheckSize, Rename, Delete };
    static QString stepName(Step step);

    QString url(const QString& file = {}) const;
    void prepare(CURL* curl);
    void begin(Step step);
    void setCurlError(int code);
    bool removeTemporary(const QString& name);

    CURL* m_curl = nullptr;
    QString m_directory;        // current folder, path segments as given
    QString m_lastError;
    Step m_baseStep = Step::Connect;  // the step the running call does
    Step m_step = Step::Connect;      // where it is: connecting and logging in may come first
    QStringList m_reply;        // the server's final reply to the current step's last command
    bool m_storSent = false;  // the server was asked to store the temporary file
    char m_errorBuffer[256] = {};
    std::atomic<int> m_cancel{0};  // Cancel() calls so far
    int m_cancelsAllowed = 0;      // cancels already answered; the running call stops on the next

    friend struct FtpCallbacks;
};
