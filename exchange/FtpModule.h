#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QFile;

// What the program asks of its FTP module (libtvftp beside the program), the one part that links
// libcurl and through it the TLS libraries; clsFTP loads it on the first connection.
namespace tv::ftp {

// Raised whenever the interface below changes, so a module left from another build is refused.
constexpr int kInterfaceVersion = 2;
constexpr const char* kModuleName = "tvftp";
constexpr const char* kCreateSession = "tv_ftp_create_session";

// Read again at the start of every exchange, as the caller may change them between calls.
struct Settings {
    QString username;
    QString password;
    QString server;
    long port = 0;
    bool requireTls = true;
    // Straight under the final name, for a server the user let do so because it refuses renames.
    bool directUpload = false;
    QString caFile;
    int connectSeconds = 30;
    int stallSeconds = 60;
};

struct Hooks {
    std::function<void(const QString&)> status;
    const std::atomic<int>* cancels = nullptr;  // Cancel() calls so far
};

inline QString temporaryName(const QString& destinationFile)
{
    return destinationFile + QStringLiteral(".part");
}

// One connection, with the behaviour clsFTP documents.
class Session {
public:
    virtual ~Session() = default;
    virtual bool connect() = 0;
    virtual bool setDirectory(const QString& folder) = 0;
    // `file` is open for reading and `length` bytes long; `destination` is a checked plain name.
    virtual bool sendFile(QFile& file, qint64 length, const QString& destination) = 0;
    virtual void disconnect() = 0;
    virtual QString lastError() const = 0;
    // The last sendFile failed because the server refused RNFR or RNTO with a 5xx reply.
    virtual bool renameRefused() const = 0;
};

// Null when the module was built for another version of this interface. Both pointers outlive the session.
using CreateSession = Session* (*)(int interfaceVersion, const Settings* settings, const Hooks* hooks);

}  // namespace tv::ftp
