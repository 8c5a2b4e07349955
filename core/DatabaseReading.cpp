#include "core/DatabaseReading.h"

#include "core/PrivateFolder.h"
#include "core/SqliteHandle.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace tv {

namespace reading {

namespace {

// The private folders the check copies into, in the temporary folder.
const QString kCheckFolderPrefix = QStringLiteral("tallyvane-check-");

// Copies `from` into the new file `to`, readable by this user alone, telling `copied` the bytes
// written so far. Empty when done, else why not.
QString copyPrivately(const QString& from, const QString& to, const std::function<void(qint64)>& copied)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("%1 cannot be made: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    QByteArray block;
    while (!(block = source.read(1 << 20)).isEmpty()) {
        // A write cut short (a full disk) leaves the file's own error unset: the system's says why.
        errno = 0;
        if (target.write(block) != block.size()) {
            const int error = errno;
            return QStringLiteral("%1 cannot be written: %2")
                .arg(QDir::toNativeSeparators(to),
                     error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : target.errorString());
        }
        copied(block.size());
    }
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    if (!target.flush())
        return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    return {};
}

// Every table the check walks, with its indexes.
struct CheckedTable {
    QString name;
    QStringList indexes;
    bool partialIndex = false;
    qint64 rows = -1;  // counted on its own b-tree; -1 where that could not be read
};

// The one value a statement gives: `*rc` is SQLITE_ROW when it gave one, else SQLite's refusal,
// whose words the connection keeps.
QVariant singleValue(sqlite3* db, const QString& sql, const QString& bound, int* rc)
{
    sqlite3_stmt* stmt = nullptr;
    QVariant value;
    *rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        if (!bound.isNull())
            sqlite3_bind_text(stmt, 1, bound.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW)
            value = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER
                        ? QVariant(qint64(sqlite3_column_int64(stmt, 0)))
                        : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        else if (*rc == SQLITE_DONE)
            *rc = SQLITE_CORRUPT;  // a count or a check always gives a row
    }
    sqlite3_finalize(stmt);
    return value;
}

// The tables of the main database with their indexes, the schema's own table first (its check
// walks the free-page list too). Empty, with `*rc` told, where the schema cannot be read.
std::vector<CheckedTable> tablesToCheck(sqlite3* db, int* rc)
{
    std::vector<CheckedTable> tables{{QStringLiteral("sqlite_master"), {}, false, 0}};
    sqlite3_stmt* stmt = nullptr;
    // Virtual tables (root page 0) keep no b-tree of their own; their shadow tables are tables.
    *rc = sqlite3_prepare_v2(db,
                             "SELECT m.name, il.name, il.partial FROM main.sqlite_master m "
                             "LEFT JOIN pragma_index_list(m.name, 'main') il "
                             "WHERE m.type = 'table' AND m.rootpage > 0 ORDER BY m.rootpage, il.name",
                             -1, &stmt, nullptr);
    while (*rc == SQLITE_OK && (*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (tables.back().name != table)
            tables.push_back({table, {}, false, -1});
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
            tables.back().indexes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            tables.back().partialIndex = tables.back().partialIndex || sqlite3_column_int(stmt, 2) != 0;
        }
        *rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (*rc != SQLITE_DONE)
        return {};
    *rc = SQLITE_OK;
    return tables;
}

// The check, telling how far it has come short of its end.
QString checkTables(sqlite3* db, const std::function<void(int)>& progress, int* rc)
{
    std::vector<CheckedTable> tables = tablesToCheck(db, rc);
    if (*rc != SQLITE_OK)
        return {};
    // Each table's rows, counted on its own b-tree without reading a row (the bar's measure of its
    // share of the work); one that cannot be read is judged by its own check below.
    double total = 0;
    for (CheckedTable& table : tables) {
        if (table.rows < 0) {
            int counted = SQLITE_OK;
            const QVariant rows = singleValue(
                db, QStringLiteral("SELECT count(*) FROM main.%1 NOT INDEXED").arg(quoteIdentifier(table.name)), {}, &counted);
            if (counted == SQLITE_ROW)
                table.rows = rows.toLongLong();
        }
        total += double(std::max<qint64>(table.rows, 0) + 1);
    }
    double done = 0;
    int told = 0;
    for (CheckedTable& table : tables) {
        // Every page and cell of the table and its indexes; the schema's own table's walks the
        // free-page list as well.
        const QString pages =
            singleValue(db,
                        table.partialIndex ? QStringLiteral("SELECT * FROM pragma_integrity_check(?1, 'main')")
                                           : QStringLiteral("SELECT * FROM pragma_quick_check(?1, 'main')"),
                        table.name, rc)
                .toString();
        if (*rc != SQLITE_ROW)
            return {};
        if (pages != QLatin1String("ok"))
            return pages;
        if (table.rows < 0) {
            table.rows = singleValue(db, QStringLiteral("SELECT count(*) FROM main.%1 NOT INDEXED")
                                             .arg(quoteIdentifier(table.name)),
                                     {}, rc)
                             .toLongLong();
            if (*rc != SQLITE_ROW)
                return {};
        }
        // A partial index holds only some rows: SQLite's whole check has compared it above.
        for (const QString& index : table.partialIndex ? QStringList() : table.indexes) {
            // A condition makes SQLite walk the index named; a bare count would count another.
            const QVariant entries = singleValue(db,
                                                 QStringLiteral("SELECT count(*) FROM main.%1 INDEXED BY %2 WHERE 1")
                                                     .arg(quoteIdentifier(table.name), quoteIdentifier(index)),
                                                 {}, rc);
            if (*rc != SQLITE_ROW)
                return {};
            if (entries.toLongLong() != table.rows)
                return QStringLiteral("wrong # of entries in index ") + index;
        }
        done += double(std::max<qint64>(table.rows, 0) + 1);
        const int percent = std::min(99, int(100.0 * done / total));
        if (progress && percent != told)
            progress(told = percent);
    }
    *rc = SQLITE_ROW;
    return QStringLiteral("ok");
}

} // namespace

QString runCheck(sqlite3* db, const std::function<void(int)>& progress, int* rc)
{
    if (progress)
        progress(0);
    // One read transaction over every statement, so that each index is counted against its
    // table as of one moment.
    const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
    if (ownTransaction)
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    QString verdict = checkTables(db, progress, rc);
    if (*rc != SQLITE_ROW) {
        // Kept before the transaction ends, which would clear them.
        *rc = sqlite3_extended_errcode(db);
        verdict = QString::fromUtf8(sqlite3_errmsg(db));
        if (*rc == SQLITE_OK || *rc == SQLITE_ROW || *rc == SQLITE_DONE)
            *rc = SQLITE_CORRUPT;
    }
    if (ownTransaction && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The bar ends full whatever the check found.
    if (progress)
        progress(100);
    return verdict;
}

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
    if (countHolds && unfinishedCompanions(path).isEmpty() && qint64(pages) * pageSize > size)
        return DatabaseFault::Damaged;
    return std::nullopt;
}

Reading readDatabase(sqlite3* db, bool checked, const std::function<void(int)>& progress)
{
    Reading read;
    const auto refused = [&] {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        read.detail = QString::fromUtf8(sqlite3_errmsg(db));
        if (refusalKind(code) != DbError::Kind::Damaged) {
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
    if (!checked)
        return read;
    int rc = SQLITE_OK;
    const QString verdict = runCheck(db, progress, &rc);
    if (rc != SQLITE_ROW) {
        read.detail = verdict;
        if (refusalKind(rc) != DbError::Kind::Damaged) {
            read.verdict = Reading::Verdict::Refused;
            return read;
        }
        read.verdict = Reading::Verdict::Damaged;
        read.fault = (rc & 0xff) == SQLITE_NOTADB ? DatabaseFault::NotADatabase : DatabaseFault::Damaged;
        return read;
    }
    if (verdict != QLatin1String("ok")) {
        read.verdict = Reading::Verdict::Damaged;
        read.fault = DatabaseFault::Damaged;
        read.detail = verdict;
    }
    return read;
}

QStringList unfinishedCompanions(const QString& path)
{
    QStringList out;
    for (const char* ending : {"-journal", "-wal"})
        if (QFileInfo(path + QLatin1String(ending)).size() > 0)
            out << path + QLatin1String(ending);
    return out;
}

Reading readOnPrivateCopy(const QString& path, const std::function<void(int)>& progress)
{
    Reading read;
    read.verdict = Reading::Verdict::Refused;
    // The copy of a large file takes a while too: the window shows from its start, the copy its
    // first half, the check the second.
    if (progress)
        progress(0);
    removeLeftCheckCopies();
    const PrivateFolder folder = makePrivateFolder(kCheckFolderPrefix);
    if (!folder.made()) {
        read.detail = folder.fault;
        return read;
    }
    const QString copy = QDir(folder.dir->path()).filePath(QFileInfo(path).fileName());
    const char* const endings[] = {"", "-journal", "-wal", "-shm"};
    qint64 total = 0;
    for (const char* ending : endings)
        total += QFileInfo(path + QLatin1String(ending)).size();
    qint64 copied = 0;
    int told = 0;
    const auto copiedMore = [&](qint64 bytes) {
        copied += bytes;
        const int percent = total > 0 ? int(std::min<qint64>(50, 50 * copied / total)) : 50;
        if (progress && percent != told)
            progress(told = percent);
    };
    for (const char* ending : endings) {
        const QString from = path + QLatin1String(ending);
        if (*ending && !QFileInfo::exists(from))
            continue;
        if (const QString fault = copyPrivately(from, copy + QLatin1String(ending), copiedMore); !fault.isEmpty()) {
            read.detail = fault;
            return read;
        }
    }
    SqliteHandle db(copy, SQLITE_OPEN_READWRITE);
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
    std::function<void(int)> checked;
    if (progress)
        checked = [&](int percent) { progress(std::max(told, 50 + percent / 2)); };
    return readDatabase(db.get(), true, checked);
}

} // namespace reading

void removeLeftCheckCopies()
{
    removeLeftPrivateFolders(reading::kCheckFolderPrefix);
}

} // namespace tv
