#pragma once

#include "platform/Recordset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

// Binds the values to the statement's '?' marks in order, each in the form it is stored in
// (see toStorage). Throws DbError naming `sql` when the number of values differs from the
// number of marks or SQLite refuses a value. With `heldTexts`, the bytes of text values are kept
// there (one array a mark) and SQLite reads them in place: they must stay untouched until the
// statement is reset and bound anew or finalized.
void bindValues(sqlite3_stmt* stmt, const QVariantList& values, const QString& sql,
                QList<QByteArray>* heldTexts = nullptr);

// Binds one value to the mark at `index` (1-based), as bindValues() binds each; with `heldText`,
// the bytes of a text are kept there under the same terms.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, const QString& sql, QByteArray* heldText = nullptr);

// A result column of the current row, read as a row set reads it for a field of `type`.
QVariant readStoredValue(sqlite3_stmt* stmt, int col, FieldType type);

// That value as a whole number, as QVariant::toLongLong makes it; nothing for NULL.
std::optional<qint64> readStoredInteger(sqlite3_stmt* stmt, int col, FieldType type);

// The result columns of a prepared statement as a row set describes them (names, declared
// types, origin tables and columns, key and not-null marks); `sourceTable` receives the origin
// table of the first column that has one.
QVector<FieldInfo> describeResultColumns(sqlite3* db, sqlite3_stmt* stmt, QString* sourceTable);

class Connection;
// The rows of a statement whose first step answered `rc`, read as a row set reads them; `step`
// takes the next step and answers its code.
Recordset readResultRows(const Connection& connection, sqlite3_stmt* stmt, int rc, const QVector<FieldInfo>& fields,
                         const QString& sourceTable, const std::function<int()>& step);

} // namespace tv
