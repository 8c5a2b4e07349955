/*
 * Keeps one row of text in an SQLite database and reads, writes or removes it, on a connection
 * opened for the one call or, in putMark, on one the caller has open. Both writers look at the
 * present text and change it inside one write transaction. Failures come back as empty text or
 * false; removeMark reports nothing.
 */
#include "core/ClaimMark.h"

#include <QFile>
#include <sqlite3.h>

#include <memory>

namespace tv::claim {

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// Another copy's commit takes a moment. SQLite's own waits under this limit are at most 50 ms
// each, and no window work runs inside a statement.
constexpr int kCommitWaitMs = 200;

Db openFile(const QString& databaseFile, int flags)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &raw, flags, nullptr);
    // Owned before the result is looked at: SQLite usually hands out a handle for a failed open
    // too, and that one must be closed as well.
    Db db(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_busy_timeout(raw, kCommitWaitMs);
    return db;
}

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A file without the table fails at the prepare and gives empty text, just as a table without the
// row does.
QByteArray readMark(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QByteArray("SELECT HOLDER FROM ") + kMarkTable + " WHERE ONLY_ROW = 1";
    QByteArray text;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        text = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    return text;
}

bool hasPages(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    bool pages = false;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return pages;
}

} // namespace

QByteArray markOf(const QString& databaseFile)
{
    const Db db = openFile(databaseFile, SQLITE_OPEN_READONLY);
    return db ? readMark(db.get()) : QByteArray();
}

bool putMark(sqlite3* db, const QByteArray& text, const std::function<bool(const QByteArray& found)>& mayReplace)
{
    // An empty file is left empty: it is told as such, not turned into a database here. (Inside a
    // write transaction an empty file counts one page already.)
    if (!hasPages(db) || !run(db, "BEGIN IMMEDIATE"))
        return false;
    // The write lock is held from here on, so the text that mayReplace judges is still the one
    // replaced below.
    const QByteArray found = readMark(db);
    const QByteArray create = QByteArray("CREATE TABLE IF NOT EXISTS ") + kMarkTable
                              + " (ONLY_ROW INTEGER PRIMARY KEY CHECK (ONLY_ROW = 1), HOLDER BLOB NOT NULL)";
    const QByteArray write = QByteArray("INSERT OR REPLACE INTO ") + kMarkTable + " (ONLY_ROW, HOLDER) VALUES (1, ?)";
    // The table is made only once the present text may go, so a refusal changes nothing.
    // mayReplace is not called for an empty text or one equal to `text`.
    bool done = (found.isEmpty() || found == text || mayReplace(found)) && run(db, create.constData());
    sqlite3_stmt* stmt = nullptr;
    done = done && sqlite3_prepare_v2(db, write.constData(), -1, &stmt, nullptr) == SQLITE_OK
           && sqlite3_bind_blob(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK
           && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    done = done && run(db, "COMMIT");
    // A COMMIT that fails as busy leaves the transaction open; without the rollback the caller's
    // connection would stay inside it.
    if (!done)
        run(db, "ROLLBACK");
    return done;
}

bool setMark(const QString& databaseFile, const QByteArray& text)
{
    const Db db = openFile(databaseFile, SQLITE_OPEN_READWRITE);
    return db && putMark(db.get(), text, [](const QByteArray&) { return true; });
}

void removeMark(const QString& databaseFile, const QByteArray& text)
{
    const Db db = openFile(databaseFile, SQLITE_OPEN_READWRITE);
    if (!db || !run(db.get(), "BEGIN IMMEDIATE"))
        return;
    const QByteArray remove = QByteArray("DELETE FROM ") + kMarkTable + " WHERE ONLY_ROW = 1";
    // Compared under the write lock, so another copy's text stays; the rollback then only ends the
    // transaction.
    if (readMark(db.get()) == text && run(db.get(), remove.constData()) && run(db.get(), "COMMIT"))
        return;
    run(db.get(), "ROLLBACK");
}

} // namespace tv::claim
