#include "core/WholeCheck.h"

#include "core/DatabaseReading.h"
#include "core/SqliteHandle.h"
#include "platform/Connection.h"

namespace tv {

namespace {

// A refusal says the file is damaged as a statement's refusal says it; any other says nothing of it.
WholeCheck::Verdict refusedAs(int rc)
{
    return refusalKind(rc) == DbError::Kind::Damaged ? WholeCheck::Verdict::Damaged : WholeCheck::Verdict::Unread;
}

} // namespace

WholeCheck checkWhole(sqlite3* db)
{
    WholeCheck check;
    int rc = SQLITE_OK;
    // The same check the start runs, so "sound" means one thing wherever it is read.
    const QString first = reading::runCheck(db, {}, &rc);
    if (rc == SQLITE_ROW) {
        if (first != QLatin1String("ok")) {
            check.verdict = WholeCheck::Verdict::Damaged;
            check.detail = first;
        }
    } else {
        check.verdict = refusedAs(rc);
        check.detail = first;
    }
    return check;
}

WholeCheck checkFileWhole(const QString& path)
{
    SqliteHandle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok()) {
        WholeCheck check;
        check.verdict = refusedAs(db.code());
        check.detail = db.error();
        return check;
    }
    return checkWhole(db.get());
}

} // namespace tv
