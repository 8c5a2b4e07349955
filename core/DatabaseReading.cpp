#include "core/DatabaseReading.h"

#include "core/PrivateFolder.h"
#include "core/SqliteHandle.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace tv {

namespace reading {

namespace {

// The private folders the check copies into, in the temporary folder.
const QString kCheckFolderPrefix = QStringLiteral("tallyvane-check-");

// How many virtual machine steps SQLite takes between two calls of the progress handler.
constexpr int kStepsPerCall = 1000;
// Calls of the progress handler per page of the file that a check takes, about, where the wide
// rows of the entry tables make most of a large file (a small one is checked in moments); the
// whole check compares every index too. The estimate never reaches 100 before the check ends.
constexpr double kCallsPerPage[] = {1.5, 3.0};

struct CheckProgress {
    const std::function<void(int)>* report = nullptr;
    double expectedCalls = 1;
    qint64 calls = 0;
    int told = -1;
};

int reportCheckProgress(void* context)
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
        if (target.write(block) != block.size())
            return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), target.errorString());
        copied(block.size());
    }
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    if (!target.flush())
        return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), target.errorString());
    return {};
}

} // namespace

QString runCheck(sqlite3* db, Check check, const std::function<void(int)>& progress, int* rc)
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
        state.expectedCalls = std::max(1.0, double(pages) * kCallsPerPage[check == Check::Whole ? 1 : 0]);
        progress(0);
        state.told = 0;
        sqlite3_progress_handler(db, kStepsPerCall, reportCheckProgress, &state);
    }
    sqlite3_stmt* stmt = nullptr;
    QString verdict;
    *rc = sqlite3_prepare_v2(db, check == Check::Whole ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", -1,
                             &stmt, nullptr);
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

Reading readDatabase(sqlite3* db, std::optional<Check> whole, const std::function<void(int)>& progress)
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
    if (!whole)
        return read;
    int rc = SQLITE_OK;
    const QString verdict = runCheck(db, *whole, progress, &rc);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return refused();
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
    read = readDatabase(db.get(), std::nullopt, {});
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
    return readDatabase(db.get(), Check::Whole, checked);
}

} // namespace reading

void removeLeftCheckCopies()
{
    removeLeftPrivateFolders(reading::kCheckFolderPrefix);
}

} // namespace tv
