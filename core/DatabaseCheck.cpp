#include "core/DatabaseCheck.h"
#include "core/DatabaseReading.h"
#include "core/SqliteHandle.h"
#include "core/WholeCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tv {

namespace {

using Handle = SqliteHandle;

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

namespace {

QString shownLines(const QStringList& files)
{
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

QString placeToMakeWritable(const QString& path)
{
    const QFileInfo file(path);
    const bool folder = !QFileInfo(file.absolutePath()).isWritable();
    if (folder && file.exists() && !file.isWritable())
        return QStringLiteral("the file and that folder");
    return folder ? QStringLiteral("that folder") : QStringLiteral("the file");
}

namespace {

// What cannot be written of a database file's place, naming it, followed by what it has.
QString readOnlyPlaceText(const QString& path)
{
    const QFileInfo info(path);
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const bool folderReadOnly = !QFileInfo(info.absolutePath()).isWritable();
    if (!folderReadOnly)
        return QStringLiteral("The database file\n%1\nis read-only, and it has").arg(file);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("The database file\n%1\nand the folder that holds it are read-only, and the file has").arg(file);
    return QStringLiteral("The folder\n%1\nthat holds the database file\n%2\nis read-only, and the file has").arg(folder, file);
}

} // namespace

QString DatabaseCheck::text() const
{
    const QString file = QDir::toNativeSeparators(path);
    // Where it was read on a private copy, the reader knows why the files beside it matter.
    const QString onCopy = readOnCopy ? QStringLiteral("\nIt was checked on a private copy of it with the files beside "
                                                       "it, so that nothing was changed in it.")
                                      : QString();
    // A sound file that cannot be written still has a change to finish.
    const QString unfinishedChange =
        unfinished.isEmpty()
            ? QString()
            : QStringLiteral("\nIt has an unfinished change in\n%1\nwhich only a start where the file can be written can "
                             "finish. A private copy of it, with that change finished, passes its check.\nTo go on: "
                             "make %2 writable and start the program again.\n%3")
                  .arg(shownLines(unfinished), placeToMakeWritable(path),
                       unfinished.size() == 1
                           ? QStringLiteral("That file belongs to it. Never put a good copy of the database in its place "
                                            "while it is there: it would be played into it.")
                           : QStringLiteral("Those files belong to it. Never put a good copy of the database in its "
                                            "place while they are there: they would be played into it."));
    switch (fault) {
    case DatabaseFault::None:
        return {};
    case DatabaseFault::Missing:
        return QStringLiteral("The database file\n%1\ndoes not exist.").arg(file);
    case DatabaseFault::Empty:
        return QStringLiteral("The database file\n%1\nis empty, not a Tallyvane database.%2").arg(file, onCopy);
    case DatabaseFault::NotADatabase:
        return QStringLiteral("The file\n%1\nis not a Tallyvane database, or its first page is damaged.%2").arg(file, onCopy);
    case DatabaseFault::Damaged:
        return QStringLiteral("The database file\n%1\nis damaged and cannot be used.%2%3")
            .arg(file, detail.isEmpty() ? QString() : QStringLiteral("\nThe database says: ") + detail, onCopy);
    case DatabaseFault::InUse:
        if (holder)
            return databaseInUseText(path, *holder);
        return QStringLiteral("The database file\n%1\nis in use by another program.").arg(file);
    case DatabaseFault::OtherUsersFile:
        return QStringLiteral("The database file\n%1\nbelongs to another user and cannot be read.%2")
            .arg(file, detail.isEmpty() ? QString() : QStringLiteral(" Its owner is %1.").arg(detail));
    case DatabaseFault::ReadOnlyFile:
        return QStringLiteral("The database file\n%1\nis read-only, so nothing could be saved in it.").arg(file)
               + unfinishedChange;
    case DatabaseFault::ReadOnlyFolder:
        return QStringLiteral("The folder\n%1\nthat holds the database is read-only, so nothing could be saved in it.")
                   .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
               + unfinishedChange;
    case DatabaseFault::SoundnessUnknown:
        return readOnlyPlaceText(path)
               + QStringLiteral(" an unfinished change in\n%1\nso it cannot be read where it is; no private copy of it "
                                "could be made to check it on: %2\nWhether it is damaged is not known.")
                     .arg(shownLines(unfinished), detail);
    }
    return {};
}

DatabaseFileError::DatabaseFileError(const DatabaseCheck& check) : DbError(check.text()), m_check(check) {}

quint32 headerNumber(const QByteArray& header, int at)
{
    return (quint32(quint8(header[at])) << 24) | (quint32(quint8(header[at + 1])) << 16)
           | (quint32(quint8(header[at + 2])) << 8) | quint32(quint8(header[at + 3]));
}

quint32 headerPageSize(const QByteArray& header)
{
    quint32 pageSize = (quint32(quint8(header[16])) << 8) | quint32(quint8(header[17]));
    if (pageSize == 1)
        pageSize = 65536;
    return pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 ? 0 : pageSize;
}

QString wholeCheckFault(const QString& path)
{
    // The file's whole check as the running program reads it of its working database: one verdict.
    const WholeCheck check = checkFileWhole(path);
    return check.verdict == WholeCheck::Verdict::Sound ? QString() : check.detail;
}

DatabaseCheck openCheckedDatabase(Connection& connection, const QString& path, const DatabaseCheckOptions& options)
{
    connection.close();
    DatabaseCheck check;
    check.path = path;
    const auto refuse = [&](DatabaseFault fault, const QString& detail = {}) {
        connection.close();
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
#if defined(Q_OS_UNIX)
    if (!info.isReadable() && info.ownerId() != ::geteuid())
        return refuse(DatabaseFault::OtherUsersFile, info.owner());
#endif
    // A damaged file is told as damaged whatever its folder allows: its journal files must leave
    // its name before a good copy takes it, which a read-only folder keeps them from.
    QString detail;
    if (const std::optional<DatabaseFault> fault = reading::headerFault(path, info.size(), &detail))
        return refuse(*fault, detail);
    // The rollback journal is written beside the file.
    const std::optional<DatabaseFault> readOnly =
        !info.isWritable()                                 ? std::optional(DatabaseFault::ReadOnlyFile)
        : !QFileInfo(info.absolutePath()).isWritable() ? std::optional(DatabaseFault::ReadOnlyFolder)
                                                           : std::nullopt;
    // Every page is read after an unclean end and of a file found damaged before, by SQLite's
    // integrity check: its quick check passes a key changed under its index or a unique key held
    // twice, and a write by that key would then miss its row or add a second one.
    const bool whole = options.fullCheck || options.foundDamaged;
    if (readOnly) {
        // Read no further than the start reads a writable file, unless a change beside it is to be
        // finished: then the damaged file's journal must be known for its own before a good copy
        // takes its name.
        check.unfinished = reading::unfinishedCompanions(path);
        if (check.unfinished.isEmpty()) {
            Handle db(path, SQLITE_OPEN_READONLY);
            if (!db.ok())
                return refuse(*readOnly);
            sqlite3_busy_timeout(db.get(), 0);
            const reading::Reading read = reading::readDatabase(db.get(), whole, options.progress);
            // Any other refusal to read says nothing of the file's own soundness.
            return read.verdict == reading::Reading::Verdict::Damaged ? refuse(read.fault, read.detail) : refuse(*readOnly);
        }
        const reading::Reading read = reading::readOnPrivateCopy(path, options.progress);
        switch (read.verdict) {
        case reading::Reading::Verdict::Damaged:
            check.readOnCopy = true;
            return refuse(read.fault, read.detail);
        case reading::Reading::Verdict::Refused:
            return refuse(DatabaseFault::SoundnessUnknown, read.detail);
        case reading::Reading::Verdict::Sound:
            return refuse(*readOnly);
        }
    }

    if (options.foundDamaged && !reading::unfinishedCompanions(path).isEmpty()) {
        const reading::Reading read = reading::readOnPrivateCopy(path, options.progress);
        if (read.verdict == reading::Reading::Verdict::Damaged) {
            check.unfinished = reading::unfinishedCompanions(path);
            check.readOnCopy = true;
            return refuse(read.fault, read.detail);
        }
    }

    connection.setPath(path);
    try {
        // Reads the schema, the one time it is read.
        connection.open(false, options.lockWaitMs);
    } catch (const DbError& e) {
        // Told apart on a handle of its own that waits for nobody; only a refused open gets here.
        Handle probe(path, SQLITE_OPEN_READWRITE);
        int code = probe.code();
        if (probe.ok()) {
            sqlite3_busy_timeout(probe.get(), 0);
            code = sqlite3_exec(probe.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK)
                code = sqlite3_extended_errcode(probe.get());
        }
        // Read now, it was held by another program a moment ago.
        if (code == SQLITE_OK)
            code = SQLITE_BUSY;
        return refuse(faultOf(code), e.databaseText().isEmpty() ? probe.error() : e.databaseText());
    }
    sqlite3* db = connection.handle();

    sqlite3_stmt* count = nullptr;
    qint64 tables = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &count, nullptr)
            == SQLITE_OK
        && sqlite3_step(count) == SQLITE_ROW)
        tables = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (tables < 0)
        return refuse(faultOf(sqlite3_extended_errcode(db)), QString::fromUtf8(sqlite3_errmsg(db)));
    if (tables == 0)
        return refuse(DatabaseFault::Empty);

    if (whole) {
        int rc = SQLITE_OK;
        const QString verdict = reading::runCheck(db, options.progress, &rc);
        if (rc != SQLITE_ROW)
            return refuse(faultOf(rc), verdict);
        if (verdict != QLatin1String("ok"))
            return refuse(DatabaseFault::Damaged, verdict);
    }

    // A program that is writing holds the write lock; every save would wait for it and fail.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return refuse(faultOf(sqlite3_extended_errcode(db)), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    connection.setBusyTimeout(Connection::kDefaultBusyTimeoutMs);
    return check;
}

DatabaseCheck checkDatabaseFile(const QString& path, const DatabaseCheckOptions& options)
{
    Connection connection;
    return openCheckedDatabase(connection, path, options);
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
