#include "core/DatabaseFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace tv {

namespace {

// How long a copy waits for another process to let go of the source.
constexpr int kLockWaitMs = 250;

class Handle {
public:
    Handle(const QString& path, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, kLockWaitMs);
    }
    ~Handle() { sqlite3_close(m_db); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_db; }
    sqlite3* get() const { return m_db; }
    QString error() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc)); }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

void backup(const QString& source, const QString& destination)
{
    if (!QFileInfo(source).isFile())
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, QStringLiteral("The file does not exist."));
    Handle from(source, SQLITE_OPEN_READONLY);
    if (!from.ok())
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, from.error());
    Handle to(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to.ok())
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, to.error());
    sqlite3_backup* run = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!run)
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, to.error());
    const int stepped = sqlite3_backup_step(run, -1);
    const int finished = sqlite3_backup_finish(run);
    if (stepped != SQLITE_DONE)
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        throw DatabaseCopyError(DatabaseCopyError::Stage::Copy, QString::fromUtf8(sqlite3_errstr(finished)));
}

} // namespace

DatabaseCopyError::DatabaseCopyError(Stage stage, const QString& reason)
    : std::runtime_error(reason.toStdString()), m_stage(stage), m_reason(reason)
{
}

void copyDatabaseFile(const QString& source, const QString& target,
                      const std::function<void(Connection& copy)>& prepare)
{
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath()))
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace,
                                QStringLiteral("The folder %1 cannot be made.").arg(targetInfo.absolutePath()));
    QTemporaryFile part(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace, part.errorString());
    const QString partPath = part.fileName();
    part.close();

    backup(source, partPath);
    if (prepare) {
        Connection copy(partPath);
        copy.open();
        Transaction transaction(copy);
        prepare(copy);
        transaction.commit();
    }

    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(partPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(targetInfo.absoluteFilePath()).toStdString()), error);
    if (error)
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace, QString::fromLocal8Bit(error.message().c_str()));
}

bool isDatabaseLocked(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return true;
    Handle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return true;
    sqlite3_busy_timeout(db.get(), 0);
    return sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK;
}

} // namespace tv
