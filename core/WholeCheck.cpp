#include "core/WholeCheck.h"

#include "core/DatabaseReading.h"
#include "core/SqliteHandle.h"

namespace tv {

WholeCheck checkWhole(sqlite3* db)
{
    WholeCheck check;
    int rc = SQLITE_OK;
    // The same check the start runs, so "sound" means one thing wherever it is read.
    const QString first = reading::runCheck(db, reading::Check::Whole, {}, &rc);
    if (rc == SQLITE_ROW) {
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
