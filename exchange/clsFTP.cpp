/*
 * Checks an upload locally, then forwards it to a session object made by the FTP module. Connect
 * creates the session on first use; SetDirectory and SendFile fail with "Not connected" until it
 * exists. The public fields are copied into m_settings before each of these calls is forwarded.
 * Errors found here go to m_lastError, which hides the session's own error, so all three calls
 * clear it first.
 */
#include "clsFTP.h"

#include "platform/ProgramModule.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

std::atomic<int> gConnectSeconds{30};
std::atomic<int> gStallSeconds{60};

tv::ProgramModule& ftpModule()
{
    static tv::ProgramModule module(tv::ftp::kModuleName);
    return module;
}

}  // namespace

clsFTP::clsFTP(QObject* parent)
    : QObject(parent), ConnectLimitSeconds(gConnectSeconds.load()), StallLimitSeconds(gStallSeconds.load())
{
    m_hooks.status = [this](const QString& text) { emit Status(text); };
    // The session gets the counter's address, so a Cancel() from another thread can be seen while
    // a call is running.
    m_hooks.cancels = &m_cancel;
}

clsFTP::~clsFTP()
{
    Disconnect();
}

clsFTP::Limits clsFTP::setDefaultLimits(Limits limits)
{
    // Raises each limit to at least 1 second: 0 and 90 become 1 and 90. Existing instances keep
    // the limits they copied when constructed.
    return Limits{gConnectSeconds.exchange(std::max(1, limits.connectSeconds)),
                  gStallSeconds.exchange(std::max(1, limits.stallSeconds))};
}

QString clsFTP::temporaryName(const QString& destinationFile)
{
    return tv::ftp::temporaryName(destinationFile);
}

QString clsFTP::LastError() const
{
    return m_lastError.isEmpty() && m_session ? m_session->lastError() : m_lastError;
}

bool clsFTP::RenameRefused() const
{
    // A failure found here, such as an empty file, says nothing about a rename, so the session's
    // flag is not consulted.
    return m_lastError.isEmpty() && m_session && m_session->renameRefused();
}

void clsFTP::updateSettings()
{
    m_settings.username = Username;
    m_settings.password = Password;
    m_settings.server = Server;
    m_settings.port = Port;
    m_settings.requireTls = RequireTls;
    m_settings.directUpload = DirectUpload;
    m_settings.caFile = CaFile;
    m_settings.connectSeconds = ConnectLimitSeconds;
    m_settings.stallSeconds = StallLimitSeconds;
}

bool clsFTP::Connect()
{
    Disconnect();
    m_lastError.clear();
    if (!m_session) {
        const auto create = reinterpret_cast<tv::ftp::CreateSession>(ftpModule().resolve(tv::ftp::kCreateSession));
        if (!create) {
            m_lastError = QStringLiteral("Connect failed: the FTP module is missing or broken.\r") + ftpModule().error();
            return false;
        }
        // The session is given the addresses of m_settings and m_hooks, so both must outlive it:
        // they are declared before m_session and thus destroyed after it. Later Connect calls
        // reuse the session; after a null result the next Connect tries again.
        m_session.reset(create(tv::ftp::kInterfaceVersion, &m_settings, &m_hooks));
        if (!m_session) {
            m_lastError = QStringLiteral("Connect failed: the FTP module does not belong to this program or could not start.");
            return false;
        }
    }
    updateSettings();
    return m_session->connect();
}

void clsFTP::Disconnect()
{
    if (m_session)
        m_session->disconnect();
}

bool clsFTP::SetDirectory(const QString& folder)
{
    m_lastError.clear();
    if (!m_session) {
        m_lastError = QStringLiteral("Not connected");
        return false;
    }
    updateSettings();
    return m_session->setDirectory(folder);
}

bool clsFTP::SendFile(const QString& localFile, QString& destinationFile)
{
    m_lastError.clear();
    if (destinationFile.isEmpty()) {
        // For C:\out\a.txt the last slash is at index 6, so the name is a.txt; without a slash, -1
        // + 1 keeps the whole string. The caller sees the filled-in name even when a later check
        // fails.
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
    if (!m_session) {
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
    updateSettings();
    return m_session->sendFile(file, length, destinationFile);
}
