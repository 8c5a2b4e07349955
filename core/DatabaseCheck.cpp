#include "core/DatabaseCheck.h"
#include "core/SqliteHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
                             "make %2 writable and start the program again.")
                  .arg(shownLines(unfinished), placeToMakeWritable(path));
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
        return QStringLiteral("The database file\n%1\ncannot be written, and it has an unfinished change in\n%2\nso it "
                              "cannot be read where it is; no private copy of it could be made to check it on: %3\n"
                              "Whether it is damaged is not known.")
            .arg(file, shownLines(unfinished), detail);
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

namespace {

// What the first page's header says of the file, read without SQLite: its own magic text, a page
// size SQLite can have written, and a file of whole pages, at least as many as the header counts.
std::optional<DatabaseFault> headerFault(const QString& path, qint64 size, QString* detail)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *detail = file.errorString();
        return DatabaseFault::ReadOnlyFile;
    }
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return DatabaseFault::NotADatabase;
    const quint32 pageSize = headerPageSize(header);
    if (pageSize == 0)
        return DatabaseFault::NotADatabase;
    // SQLite writes and cuts files in whole pages only.
    if (size % pageSize != 0)
        return DatabaseFault::Damaged;
    // The page count in the header holds when the change counter beside it matches; a journal or
    // log left beside the file may still restore its size, and SQLite then judges the file itself.
    const quint32 pages = headerNumber(header, 28);
    const bool countHolds = pages > 0 && headerNumber(header, 24) == headerNumber(header, 92);
    const bool pending = QFileInfo(path + QStringLiteral("-journal")).size() > 0
                         || QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    if (countHolds && !pending && qint64(pages) * pageSize > size)
        return DatabaseFault::Damaged;
    return std::nullopt;
}

// How many virtual machine steps SQLite takes between two calls of the progress handler.
constexpr int kStepsPerCall = 1000;
// Calls of the progress handler per page of the file that a full check takes, about, where the
// wide rows of the entry tables make most of a large file (a small one is checked in moments). The
// estimate never reaches 100 before the check ends.
constexpr double kCallsPerPage = 1.5;

struct CheckProgress {
    const std::function<void(int)>* report = nullptr;
    double expectedCalls = 1;
    qint64 calls = 0;
    int told = -1;
};

int reportProgress(void* context)
{
    auto* state = static_cast<CheckProgress*>(context);
    ++state->calls;
    const int percent = std::min(99, int(100.0 * double(state->calls) / state->expectedCalls));
    if (percent != state->told) {
        state->told = percent;
        (*state->report)(percent);
    }
    return 0;
}

// SQLite's quick integrity check of the whole file: "ok", or its first finding. Fills `rc` with
// the result code of the run.
QString quickCheck(sqlite3* db, const std::function<void(int)>& progress, int* rc)
{
    CheckProgress state;
    if (progress) {
        sqlite3_stmt* count = nullptr;
        qint64 pages = 0;
        if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            pages = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        state.report = &progress;
        state.expectedCalls = std::max(1.0, double(pages) * kCallsPerPage);
        progress(0);
        state.told = 0;
        sqlite3_progress_handler(db, kStepsPerCall, reportProgress, &state);
    }
    sqlite3_stmt* stmt = nullptr;
    QString verdict;
    *rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (progress) {
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        progress(100);
    }
    return verdict;
}

// What SQLite reads of an open database without writing it: its schema, and with `whole` its
// quick integrity check over every page, stopping at the first finding.
struct Reading {
    enum class Verdict { Sound, Damaged, Refused } verdict = Verdict::Sound;
    DatabaseFault fault = DatabaseFault::None;  // of a damaged file
    QString detail;                             // the database's words, or why it refused
};

Reading readDatabase(sqlite3* db, bool whole, const std::function<void(int)>& progress)
{
    Reading read;
    const auto refused = [&] {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        read.detail = QString::fromUtf8(sqlite3_errmsg(db));
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
            read.verdict = Reading::Verdict::Refused;
            return read;
        }
        read.verdict = Reading::Verdict::Damaged;
        read.fault = code == SQLITE_NOTADB ? DatabaseFault::NotADatabase : DatabaseFault::Damaged;
        return read;
    };
    sqlite3_stmt* count = nullptr;
    qint64 tables = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &count, nullptr) == SQLITE_OK
        && sqlite3_step(count) == SQLITE_ROW)
        tables = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (tables < 0)
        return refused();
    if (tables == 0) {
        read.verdict = Reading::Verdict::Damaged;
        read.fault = DatabaseFault::Empty;
        return read;
    }
    if (!whole)
        return read;
    int rc = SQLITE_OK;
    const QString verdict = quickCheck(db, progress, &rc);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return refused();
    if (verdict != QLatin1String("ok")) {
        read.verdict = Reading::Verdict::Damaged;
        read.fault = DatabaseFault::Damaged;
        read.detail = verdict;
    }
    return read;
}

// The journal and write-ahead log beside the file that hold a change not yet finished in it.
QStringList unfinishedCompanions(const QString& path)
{
    QStringList out;
    for (const char* ending : {"-journal", "-wal"})
        if (QFileInfo(path + QLatin1String(ending)).size() > 0)
            out << path + QLatin1String(ending);
    return out;
}

// Copies `from` into the new file `to`, readable by this user alone. Empty when done, else why not.
QString privateCopy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("%1 cannot be made: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    QByteArray block;
    while (!(block = source.read(1 << 20)).isEmpty())
        if (target.write(block) != block.size())
            return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    if (!target.flush())
        return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    return {};
}

// Of a file that cannot be written, with a change beside it that SQLite must finish before it can
// read it: the file and every file beside it copied to a private temporary folder, the change
// finished there by SQLite and the copy checked whole. Refused, with why, where no copy can be made
// or finished (no room).
Reading readOnPrivateCopy(const QString& path, const std::function<void(int)>& progress)
{
    Reading read;
    read.verdict = Reading::Verdict::Refused;
    // The copy of a large file takes a while too: the window shows from its start.
    if (progress)
        progress(0);
    // Made readable by this user alone.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("tallyvane-check-XXXXXX")));
    if (!folder.isValid()) {
        read.detail = QStringLiteral("no folder can be made in %1: %2")
                          .arg(QDir::toNativeSeparators(QDir::tempPath()), folder.errorString());
        return read;
    }
    const QString copy = QDir(folder.path()).filePath(QFileInfo(path).fileName());
    for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
        const QString from = path + QLatin1String(ending);
        if (*ending && !QFileInfo::exists(from))
            continue;
        if (const QString fault = privateCopy(from, copy + QLatin1String(ending)); !fault.isEmpty()) {
            read.detail = fault;
            return read;
        }
    }
    Handle db(copy, SQLITE_OPEN_READWRITE);
    if (!db.ok()) {
        read.detail = db.error();
        return read;
    }
    sqlite3_busy_timeout(db.get(), 0);
    // The first read finishes the change on the copy; the header then counts its pages.
    read = readDatabase(db.get(), false, {});
    if (read.verdict != Reading::Verdict::Sound)
        return read;
    QString detail;
    if (const std::optional<DatabaseFault> fault = headerFault(copy, QFileInfo(copy).size(), &detail)) {
        read.verdict = *fault == DatabaseFault::ReadOnlyFile ? Reading::Verdict::Refused : Reading::Verdict::Damaged;
        read.fault = *fault;
        read.detail = detail;
        return read;
    }
    return readDatabase(db.get(), true, progress);
}

} // namespace

QString quickCheckFault(const QString& path)
{
    Handle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return db.error();
    int rc = SQLITE_OK;
    const QString verdict = quickCheck(db.get(), {}, &rc);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return db.error();
    return verdict == QLatin1String("ok") ? QString() : verdict;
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
    if (const std::optional<DatabaseFault> fault = headerFault(path, info.size(), &detail))
        return refuse(*fault, detail);
    // The rollback journal is written beside the file.
    const std::optional<DatabaseFault> readOnly =
        !info.isWritable()                                 ? std::optional(DatabaseFault::ReadOnlyFile)
        : !QFileInfo(info.absolutePath()).isWritable() ? std::optional(DatabaseFault::ReadOnlyFolder)
                                                           : std::nullopt;
    if (readOnly) {
        // Read no further than the start reads a writable file, unless a change beside it is to be
        // finished: then the damaged file's journal must be known for its own before a good copy
        // takes its name.
        check.unfinished = unfinishedCompanions(path);
        if (check.unfinished.isEmpty()) {
            Handle db(path, SQLITE_OPEN_READONLY);
            if (!db.ok())
                return refuse(*readOnly);
            sqlite3_busy_timeout(db.get(), 0);
            const Reading read = readDatabase(db.get(), options.fullCheck, options.progress);
            // Any other refusal to read says nothing of the file's own soundness.
            return read.verdict == Reading::Verdict::Damaged ? refuse(read.fault, read.detail) : refuse(*readOnly);
        }
        const Reading read = readOnPrivateCopy(path, options.progress);
        switch (read.verdict) {
        case Reading::Verdict::Damaged:
            check.readOnCopy = true;
            return refuse(read.fault, read.detail);
        case Reading::Verdict::Refused:
            return refuse(DatabaseFault::SoundnessUnknown, read.detail);
        case Reading::Verdict::Sound:
            return refuse(*readOnly);
        }
    }

    if (options.foundDamaged && !unfinishedCompanions(path).isEmpty()) {
        const Reading read = readOnPrivateCopy(path, options.progress);
        if (read.verdict == Reading::Verdict::Damaged) {
            check.unfinished = unfinishedCompanions(path);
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

    if (options.fullCheck) {
        int rc = SQLITE_OK;
        const QString verdict = quickCheck(db, options.progress, &rc);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return refuse(faultOf(sqlite3_extended_errcode(db)), QString::fromUtf8(sqlite3_errmsg(db)));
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
