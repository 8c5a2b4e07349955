#pragma once

#include "exchange/import/FileRows.h"
#include "exchange/import/ImportRows.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <functional>
#include <map>
#include <memory>

namespace tv {
class Connection;
}

namespace tv::import {

class LogonRules;

// What a fault the checks tell is, for the export to choose the step that mends it.
enum class FaultKind {
    Value,           // a value or row its table refuses
    ReasonCode,      // a status row's correction reason no list here holds
    CorrectionMark,  // a status row's correction mark of the other mode
    UnlistedLea,     // a row of an LEA that is not an open LEA of the LEA list
    NoteKind,        // an LEA note of a kind the program does not make
    RowKey,          // a row whose key or certificate its values do not give
    EmptyKey,        // a row with an empty key column, which only a write from outside makes
};

// What the checks read and what they leave for the write: the import rows, in the order of their
// groups and LEAs, also listed in the working connection's temp.tv_import_rows.
struct CheckScope {
    Connection& working;  // with the copy attached as tv_file
    Connection& file;     // the copy itself
    const RunContext& ctx;
    LogonRules& rules;
    QHash<QString, QPair<int, QString>> forms;  // upper catalogue form -> its number and working table
    QVector<QPair<QString, QString>> tables;    // the file's tables and the working tables of their names
    QVector<ImportRow> rows;
    QHash<QString, QString> keyFaults;  // file table -> its first row whose CERT_KEY its values do not give
    // What the pass over the import and status rows (by the table's name in upper case) kept of
    // them for the checks after it.
    std::map<QString, std::unique_ptr<TableRows>> passed = {};
    QVector<InfoRow> info = {};  // the import rows as stored, in the order of `rows`
    QSet<LeaKey> exported = {};  // the forms and LEAs of the import rows, as status rows name them
    QVector<int> counts = {};    // the rows the file holds of each import row, as its status row counts them
    // The import rows a receiver in corrections mode leaves out, each with its line: their status
    // rows are no corrections. Listed with `has` false, so the write passes over them.
    QHash<int, QString> leftOut = {};
    // Set by the export, which holds the file it builds to the same checks before writing it:
    // each faulty row is told here with the file table's rowid, what kind of fault it is and the
    // refusal's text, and the checks go on. The rules of who receives the file (the logon's cases and scope, its
    // corrections mode) are the receiver's, so they are left out. A fault that names no row
    // still refuses (Refusal).
    std::function<void(const QString& table, qint64 rowid, FaultKind kind, const QString& why)> tell = {};
};

// Runs the declared checks in order; the first that finds a fault refuses the file (Refusal)
// naming its table, row key and reason. Nothing is written but the copy's one mending by the
// logon rules and the temporary list of import rows.
void runChecks(CheckScope& scope);

// The catalogue's forms that have a table in the working database, with the table's own
// spelling, by the form's name in upper case (fixed tables left out): CheckScope::forms.
QHash<QString, QPair<int, QString>> catalogueForms(Connection& working);

// The names of the checks, in the order they run.
QStringList checkNames();

} // namespace tv::import
