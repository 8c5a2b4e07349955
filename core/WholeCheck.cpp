#include "core/WholeCheck.h"

#include "core/SqliteHandle.h"

namespace tv {

WholeCheck checkWhole(sqlite3* db)
{
    WholeCheck check;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (first != QLatin1String("ok")) {
            check.verdict = WholeCheck::Verdict::Damaged;
            check.detail = first;
        }
    } else {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        check.verdict = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? WholeCheck::Verdict::Damaged
                                                                        : WholeCheck::Verdict::Unread;
        check.detail = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    return check;
}

WholeCheck checkFileWhole(const QString& path)
{
    SqliteHandle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok()) {
        WholeCheck check;
        const int code = db.code() & 0xff;
        check.verdict = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? WholeCheck::Verdict::Damaged
                                                                        : WholeCheck::Verdict::Unread;
        check.detail = db.error();
        return check;
    }
    return checkWhole(db.get());
}

} // namespace tv
