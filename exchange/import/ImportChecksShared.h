#pragma once

#include "exchange/import/ImportChecks.h"

#include <QString>
#include <QVariant>
#include <functional>

// What the import's checks share: the checks on the file's tables and values (ImportChecks.cpp)
// and those on whose rows the file holds and where the write would put them (ImportScopeChecks.cpp).
namespace tv::import::checks {

// Refuses the file, naming the table and the row key where there are any.
[[noreturn]] void refuse(const QString& table, const QVariant& rowKey, const QString& why);

// A faulty row, by its rowid in the file's table (-1: none): told to the export, or refusing.
void fault(CheckScope& s, const QString& table, const QVariant& rowKey, qint64 rowid, const QString& why,
           FaultKind kind = FaultKind::Value);

// The check's query yields (row key, reason) for faulty rows, and the row's rowid third where the
// export can leave it out: the first one refuses (the export is told every one).
void refuseFirst(CheckScope& s, const QString& table, const QString& sql, const QVariantList& params = {},
                 FaultKind kind = FaultKind::Value);

// The form a table's rows belong to: itself, or the parent of a child table.
QString formOf(const QString& table);
bool isFormTable(CheckScope& s, const QString& table);

// Each of the file's tables, with the working table of its name.
void eachTable(CheckScope& s, const std::function<void(const QString& table, const QString& working)>& check);

// What the pass over the values kept of a table's rows, or nothing.
TableRows* passOf(CheckScope& s, const QString& table);

// The checks of whose rows the file holds, in the order they run among the others: after the pass
// over the values, whose kept rows they read.
void leaNotes(CheckScope& s);
void statusRows(CheckScope& s);
void importRows(CheckScope& s);
void exportedStatus(CheckScope& s);
void rowScope(CheckScope& s);
void correctionsAlone(CheckScope& s);

} // namespace tv::import::checks
