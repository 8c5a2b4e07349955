#pragma once

#include "exchange/import/Certificates.h"
#include "exchange/import/ImportRows.h"

#include <QDateTime>
#include <QHash>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace tv {
class Connection;
}

namespace tv::import {

class LogonRules;

// The rows an LEA holds of a form (its tables' rows of the LEA): how many, and a digest of every
// value of them, whatever their order.
struct StoredRows {
    qint64 rows = 0;
    qint64 own = 0;  // of them, the rows of the form's own table (not of its child tables)
    quint64 digest = 0;
    bool operator==(const StoredRows&) const = default;
};

// One form group of the import rows [first, end): whether the file holds rows of each LEA, and
// what the write did.
struct ImportGroup {
    QString name, display;
    int first = 0, end = 0;
    int stored = -1;     // the first import row whose LEA held rows here when it was looked up
    QHash<int, StoredRows> asked;  // by import row: what its LEA held then (none where absent)
    bool write = false;  // the user let it be written
    int copied = 0, overwritten = 0;
    QStringList removed;  // working rows the file's replaced forms no longer hold
    QHash<int, QString> leftOut;  // import rows of the group the checks left out, with their lines
    QString cleared;  // the lines naming the form's own checks the write cleared (a merged form's)
};

// What the write made of each import row of a group, read by the statements that write its
// status rows while this object lives: tv_import_made(idx, 0) is the certificate of the rows its
// LEA holds now (0 where it holds none), tv_import_made(idx, 1) their count, tv_import_made(idx,
// 2) 1 where its LEA held rows of the form's own table when it was looked up, else 0.
class MadeRows {
public:
    MadeRows(Connection& working, const ImportGroup& group, QHash<int, Certified> made);
    ~MadeRows();
    MadeRows(const MadeRows&) = delete;
    MadeRows& operator=(const MadeRows&) = delete;

private:
    static void part(sqlite3_context* ctx, int, sqlite3_value** argv);
    sqlite3* m_db;
    const ImportGroup& m_group;
    QHash<int, Certified> m_made;
};

// Class of a form for the status row: 2 merged forms, 3 and 1 replaced ones.
int formClass(const QString& formName);

// One table of the group: the working rows the file lacks go (replaced forms, each named in
// `removed`), then the file's rows go over, rows already here updated in place; adds how many
// were added and how many written over. `match` gives, for a row's alias, how the row is one of
// an import row's (alias l). The file's rows hold whole keys, each once, as its checks ensure.
void copyTable(Connection& working, const QString& table, const std::function<QString(const QString&)>& match,
               bool replaced, const ImportGroup& g, int& copied, int& overwritten, QStringList& removed);

// Notes in the group the first of its import rows whose LEA the file holds rows of and holds
// rows here already, or -1, and what each of their LEAs holds: what the question before the
// write rests on, and what a merged form's status row keeps.
void lookUp(Connection& working, ImportGroup& group, const QVector<ImportRow>& rows);

// The date `value` (SQL) as a status row stores it: what SQLite reads as a moment in its stored
// spelling (a text already so spelt as it is), anything else unchanged. Needs
// tv_import_stored_moment (addStoredMomentFunction).
QString storedMomentSql(const QString& value);

// Voids the check of the forms that depend on the group's form, on every matching status row of
// an LEA of the group written (rows of temp.tv_import_rows), and names each row whose check it
// cleared in `log`, with the step that checks it again.
void resetDependentForms(Connection& working, const ImportGroup& group, QString& log);

// Writes the groups let through in one transaction: per group the rows the file lacks removed,
// its rows copied, its status rows and notes; then the dependent forms' resets and the side
// tables. Appends each group's log block. `stage` runs after each step (tests fail there).
// Refuses the file (Refusal, nothing written) when a group's LEAs, looked up again inside the
// transaction, no longer hold the rows, row by row, they held when the group was looked up.
void writeImport(Connection& working, LogonRules& rules, const RunContext& ctx, const QVector<ImportRow>& rows,
                 QVector<ImportGroup>& groups, const QDateTime& importTime, QString& log,
                 const std::function<void(const QString&)>& stage);

} // namespace tv::import
