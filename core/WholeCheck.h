#pragma once

#include <QString>

struct sqlite3;

namespace tv {

// The check of a whole database that every verdict of its soundness rests on (reading::runCheck,
// SQLite's integrity check): every page, and every row sought in every index. SQLite's quick
// check alone leaves indexes out, so an index that names rows its table lacks passes it, and a
// statement that reads through that index is later refused as damaged.
struct WholeCheck {
    enum class Verdict {
        Sound,
        Damaged,
        // It could not be read now (another connection's lock, no memory): nothing is known.
        Unread,
    };
    Verdict verdict = Verdict::Sound;
    QString detail;  // the first finding, or SQLite's words
    bool damaged() const { return verdict == Verdict::Damaged; }
};

// The whole check on an open connection.
WholeCheck checkWhole(sqlite3* db);
// The whole check of a database file on a read-only connection of its own, closed again.
WholeCheck checkFileWhole(const QString& path);

} // namespace tv
