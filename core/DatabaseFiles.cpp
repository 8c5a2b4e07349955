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
    int code() const { return m_rc; }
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

namespace {

DatabaseFault faultOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFault::InUse;
    case SQLITE_NOTADB:
        return DatabaseFault::NotADatabase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DatabaseFault::ReadOnlyFile;
    default:
        // Corruption and read errors alike: the file cannot be trusted.
        return DatabaseFault::Damaged;
    }
}

} // namespace

QString DatabaseCheck::text() const
{
    const QString file = QDir::toNativeSeparators(path);
    switch (fault) {
    case DatabaseFault::None:
        return {};
    case DatabaseFault::Missing:
        return QStringLiteral("The database file\n%1\ndoes not exist.").arg(file);
    case DatabaseFault::Empty:
        return QStringLiteral("The database file\n%1\nis empty, not a Tallyvane database.").arg(file);
    case DatabaseFault::NotADatabase:
        return QStringLiteral("The file\n%1\nis not a Tallyvane database, or its first page is damaged.").arg(file);
    case DatabaseFault::Damaged:
        return QStringLiteral("The database file\n%1\nis damaged and cannot be used; restore it from a backup copy.%2")
            .arg(file, detail.isEmpty() ? QString() : QStringLiteral("\nThe database says: ") + detail);
    case DatabaseFault::InUse:
        if (holder)
            return databaseInUseText(path, *holder);
        return QStringLiteral("The database file\n%1\nis in use by another program.").arg(file);
    case DatabaseFault::ReadOnlyFile:
        return QStringLiteral("The database file\n%1\nis read-only, so nothing could be saved in it.").arg(file);
    case DatabaseFault::ReadOnlyFolder:
        return QStringLiteral("The folder\n%1\nthat holds the database is read-only, so nothing could be saved in it.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    }
    return {};
}

DatabaseFileError::DatabaseFileError(const DatabaseCheck& check) : DbError(check.text()), m_check(check) {}

DatabaseCheck checkDatabaseFile(const QString& path, int lockWaitMs)
{
    DatabaseCheck check;
    check.path = path;
    const auto refuse = [&check](DatabaseFault fault, const QString& detail = {}) {
        check.fault = fault;
        check.detail = detail;
        return check;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(DatabaseFault::Missing);
    // SQLite takes a zero-length file for a new database; every query would then find no table.
    if (info.size() == 0)
        return refuse(DatabaseFault::Empty);
    if (!info.isWritable())
        return refuse(DatabaseFault::ReadOnlyFile);
    // The rollback journal is written beside the file.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return refuse(DatabaseFault::ReadOnlyFolder);
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(DatabaseFault::ReadOnlyFile, file.errorString());
        if (file.read(16) != QByteArray("SQLite format 3", 16))
            return refuse(DatabaseFault::NotADatabase);
    }

    Handle db(path, SQLITE_OPEN_READWRITE);
    if (!db.ok())
        return refuse(faultOf(db.code()), db.error());
    sqlite3_busy_timeout(db.get(), lockWaitMs);

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    QString verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return refuse(faultOf(sqlite3_extended_errcode(db.get())), db.error());
    if (verdict != QLatin1String("ok"))
        return refuse(DatabaseFault::Damaged, verdict);

    sqlite3_stmt* count = nullptr;
    qint64 tables = -1;
    if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &count, nullptr)
            == SQLITE_OK
        && sqlite3_step(count) == SQLITE_ROW)
        tables = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (tables < 0)
        return refuse(faultOf(sqlite3_extended_errcode(db.get())), db.error());
    if (tables == 0)
        return refuse(DatabaseFault::Empty);

    // A program that is writing holds the write lock; every save would wait for it and fail.
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return refuse(faultOf(sqlite3_extended_errcode(db.get())), db.error());
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return check;
}

bool isDatabaseLocked(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return true;
    if (DatabaseLock::heldByAnother(path))
        return true;
    Handle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return true;
    sqlite3_busy_timeout(db.get(), 0);
    return sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK;
}

} // namespace tv
