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
#include <cmath>
#include <cstring>
#include <memory>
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

// The one value a statement gives: `*rc` is SQLITE_ROW when it gave one, else SQLite's refusal,
// whose words the connection keeps.
QVariant singleValue(sqlite3* db, const QString& sql, int* rc)
{
    sqlite3_stmt* stmt = nullptr;
    QVariant value;
    *rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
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

// How many steps of SQLite's program the integrity check takes over the rows of the main
// database, as it counts them for a progress handler, a fifth more so that the bar never stands
// near its end: a few for each row, one for each column of a declared type and one more where it
// must not be NULL, and for each index a seek with its columns, and where it is unique a
// comparison of its columns with the next entry's. A table's rows are read off its first and last
// row numbers, two seeks, where counting them would walk every page before the bar could first
// move; rows removed leave gaps, so it counts high rather than low. Tables whose rows cannot be
// told count none; the check judges them.
double stepsOfIntegrityCheck(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    double steps = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, "
                           "(SELECT total((type <> '') + \"notnull\") FROM pragma_table_info(m.name, 'main')), "
                           "(SELECT total(3 + n + u * (2 + n)) FROM (SELECT il.\"unique\" AS u, "
                           " (SELECT count(*) FROM pragma_index_info(il.name, 'main')) AS n "
                           " FROM pragma_index_list(m.name, 'main') il)) "
                           "FROM main.sqlite_master m WHERE m.type = 'table' AND m.rootpage > 0",
                           -1, &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 0;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const double perRow = 3 + sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 2);
        int told = SQLITE_OK;
        QVariant rows = singleValue(
            db, QStringLiteral("SELECT coalesce(max(rowid) - min(rowid) + 1, 0) FROM main.%1").arg(quoteIdentifier(table)),
            &told);
        // A table without row numbers is counted.
        if (told != SQLITE_ROW)
            rows = singleValue(db, QStringLiteral("SELECT count(*) FROM main.%1").arg(quoteIdentifier(table)), &told);
        if (told == SQLITE_ROW)
            steps += perRow * double(rows.toLongLong());
    }
    sqlite3_finalize(stmt);
    return 1.2 * steps;
}

// The bar of the integrity check, moved by SQLite's progress handler every thousand steps
// of its program, inside a large table too. Where the steps run past the count, the bar goes on
// more slowly towards its end rather than stand.
class CheckBar {
public:
    static constexpr int kStepsBetweenCalls = 1024;

    CheckBar(sqlite3* db, const std::function<void(int)>& progress) : m_db(db), m_progress(progress)
    {
        if (!m_progress)
            return;
        m_expected = std::max(1.0, stepsOfIntegrityCheck(db));
        sqlite3_progress_handler(m_db, kStepsBetweenCalls, &CheckBar::stepped, this);
    }
    ~CheckBar()
    {
        if (m_progress)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    CheckBar(const CheckBar&) = delete;
    CheckBar& operator=(const CheckBar&) = delete;

    // How far the bar stands after `steps` of `expected`, 0 to 1: as counted up to nine tenths,
    // then each further tenth of the count taking the bar part of the way to its end.
    static double shareDone(double steps, double expected)
    {
        const double done = steps / expected;
        constexpr double kCounted = 0.9;
        return done <= kCounted ? done : kCounted + (1 - kCounted) * (1 - std::exp(-(done - kCounted) / (1 - kCounted)));
    }

private:
    static int stepped(void* self)
    {
        auto* bar = static_cast<CheckBar*>(self);
        bar->m_steps += kStepsBetweenCalls;
        const int percent = std::min(99, int(100 * shareDone(bar->m_steps, bar->m_expected)));
        if (percent > bar->m_told)
            bar->m_progress(bar->m_told = percent);
        return 0;
    }

    sqlite3* m_db;
    const std::function<void(int)>& m_progress;
    double m_expected = 1;
    double m_steps = 0;
    int m_told = 0;
};

// SQLite's integrity check of the main database, its first finding.
QString checkWholeFile(sqlite3* db, const std::function<void(int)>& progress, int* rc)
{
    const CheckBar bar(db, progress);
    QString finding = singleValue(db, QStringLiteral("PRAGMA main.integrity_check(1)"), rc).toString();
    // Findings in the pages say which database they are of: there is one.
    finding.remove(QStringLiteral("*** in database main ***\n"));
    return finding;
}

} // namespace

QString runCheck(sqlite3* db, const std::function<void(int)>& progress, int* rc)
{
    if (progress)
        progress(0);
    // One read transaction over the bar's measure and the check.
    const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
    if (ownTransaction)
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    QString verdict = checkWholeFile(db, progress, rc);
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
