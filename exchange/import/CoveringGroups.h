#pragma once

#include "exchange/import/ImportRows.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace tv {
class Connection;
}

// The other stored groups of a form whose certificate covers rows a write of some of its LEAs
// changes (a district's GATE over its charter school's row, and the county office's own GATE over
// every school's). Both imports find them before their write and, after it, show each one whose
// rows now give another certificate changed after its check, as a save of its rows would leave
// it, with a log line that names it and the step that mends it.
namespace tv::import {

struct Covering {
    QVector<ImportRow> all;  // the import rows, then the covering groups'
    int base = 0;            // the first covering group's
    QVector<qint32> before;  // by covering group: the certificate its rows gave before the write
    QVector<QVariant> checked;
};

// Lists rows[from, end) in temp.tv_import_rows (made by makeImportRowList) by their index, with
// `has`: whether the write brings rows of their LEA.
void listImportRows(Connection& working, const RunContext& ctx, const QVector<ImportRow>& rows, int from, bool has);

// Before the write: the certified groups of the form of rows[first, end) (the import rows
// written, listed in temp.tv_import_rows), other than their LEAs', whose rows agree with their
// certificate and share rows with the write. `sent` is a table expression of the rows the write
// brings of the form's table, beside those stored.
Covering coveringGroups(Connection& working, const RunContext& ctx, const QVector<ImportRow>& rows, int first, int end,
                        const QString& sent);

// After the write: each covering group whose rows now give another certificate is changed after
// its check; answers the log's line of each, `display` the form as the log names it.
QString staleCoveringGroups(Connection& working, const RunContext& ctx, const Covering& covering, const QString& display);

} // namespace tv::import
