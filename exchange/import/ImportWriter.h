#pragma once

#include "exchange/import/ImportRows.h"

#include <QDateTime>
#include <functional>

namespace tv {
class Connection;
}

namespace tv::import {

class LogonRules;

// One form group of the import rows [first, end): whether the file holds rows of each LEA, and
// what the write did.
struct ImportGroup {
    QString name, display;
    int first = 0, end = 0;
    bool write = false;  // the user let it be written
    int copied = 0, overwritten = 0;
    QStringList removed;  // working rows the file's replaced forms no longer hold
};

// Class of a form for the status row: 2 merged forms, 3 and 1 replaced ones.
int formClass(const QString& formName);

// Marks the import rows whose LEA the file holds rows of, and answers whether any row of the
// group's LEAs is stored here already (for the question before the write).
bool listAndLookUp(Connection& working, const ImportGroup& group, const QVector<ImportRow>& rows);

// Writes the groups let through in one transaction: per group the rows the file lacks removed,
// its rows copied, its status rows and notes; then the dependent forms' resets and the side
// tables. Appends each group's log block. `stage` runs after each step (tests fail there).
void writeImport(Connection& working, LogonRules& rules, const RunContext& ctx, const QVector<ImportRow>& rows,
                 QVector<ImportGroup>& groups, const QDateTime& importTime, QString& log,
                 const std::function<void(const QString&)>& stage);

} // namespace tv::import
