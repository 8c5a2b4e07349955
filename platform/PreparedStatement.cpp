/*
 * Compiles one SQLite statement and runs it repeatedly with new parameter values. A run binds,
 * steps and then resets, on success and on failure alike, because SQLite refuses to bind to a
 * statement still in mid-run. A failed step leaves as a DbError, built before the reset. The
 * result's column description is kept between calls of query.
 */
#include "platform/PreparedStatement.h"

#include "platform/Connection.h"
#include "platform/ValueBinding.h"

#include <sqlite3.h>

namespace tv {

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : m_connection(&connection), m_db(connection.handle()), m_sql(sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database connection is closed."), {}, sql);
    const QByteArray text = sql.toUtf8();
    if (const int rc =
            sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        rc != SQLITE_OK) {
        const DbError refused = refusedStatement(QStringLiteral("The statement could not be prepared."), m_db, rc, sql);
        sqlite3_finalize(m_stmt);
        throw refused;
    }
    // SQLite reports success but gives no statement for text holding only blanks or comments.
    if (!m_stmt)
        throw DbError(QStringLiteral("The statement is empty."), {}, sql);
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(m_stmt);
}

int PreparedStatement::execute(const QVariantList& params)
{
    bindValues(m_stmt, params, m_sql, &m_texts);
    return execute();
}

// Indexes count from 1. With three parameters, bind(2) on an empty m_texts makes three slots and
// uses the second; an index past the last parameter gets no slot.
void PreparedStatement::bind(int index, const QVariant& value)
{
    if (m_texts.size() < index)
        m_texts.resize(sqlite3_bind_parameter_count(m_stmt));
    bindValue(m_stmt, index, value, m_sql, index <= m_texts.size() ? &m_texts[index - 1] : nullptr);
}

// A reset keeps the bindings, so a parameter not bound again runs with its previous value.
int PreparedStatement::execute()
{
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        DbError failure = statementFailure(rc, m_db, m_sql);
        sqlite3_reset(m_stmt);
        throw failure;
    }
    sqlite3_reset(m_stmt);
    // SQLite counts per connection: after a statement other than INSERT, UPDATE or DELETE this is
    // still the earlier one's count.
    return sqlite3_changes(m_db);
}

// One step answers the question; the reset abandons the remaining rows.
bool PreparedStatement::hasRow(const QVariantList& params)
{
    bindValues(m_stmt, params, m_sql, &m_texts);
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        DbError failure = statementFailure(rc, m_db, m_sql);
        sqlite3_reset(m_stmt);
        throw failure;
    }
    sqlite3_reset(m_stmt);
    return rc == SQLITE_ROW;
}

qint64 PreparedStatement::forEachRow(const QVariantList& params, const std::function<void(const QVariantList& row)>& visit)
{
    const int columns = sqlite3_column_count(m_stmt);
    QVector<FieldType> types;
    for (int c = 0; c < columns; ++c) {
        // Null for a column computed by an expression, which has no declared type.
        const char* declared = sqlite3_column_decltype(m_stmt, c);
        types << fieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString());
    }
    QVariantList row(columns);
    return forEachStep(params, [&](sqlite3_stmt* stmt) {
        // The values are assigned in place; a row the visitor kept is copied first.
        QVariant* values = row.data();
        for (int c = 0; c < columns; ++c)
            values[c] = readStoredValue(stmt, c, types[c]);
        visit(row);
    });
}

qint64 PreparedStatement::forEachStep(const QVariantList& params, const std::function<void(sqlite3_stmt* row)>& visit)
{
    bindValues(m_stmt, params, m_sql, &m_texts);
    qint64 count = 0;
    int rc;
    try {
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            ++count;
            visit(m_stmt);
        }
    } catch (...) {
        // An exception from the visitor would otherwise leave the statement open on its current
        // row.
        sqlite3_reset(m_stmt);
        throw;
    }
    if (rc != SQLITE_DONE) {
        DbError failure = statementFailure(rc, m_db, m_sql);
        sqlite3_reset(m_stmt);
        throw failure;
    }
    sqlite3_reset(m_stmt);
    return count;
}

Recordset PreparedStatement::query(const QVariantList& params)
{
    bindValues(m_stmt, params, m_sql, &m_texts);
    const auto step = [this] {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            DbError failure = statementFailure(rc, m_db, m_sql);
            sqlite3_reset(m_stmt);
            throw failure;
        }
        return rc;
    };
    const int rc = step();
    // The first step must come before this, as stepping is what recompiles after a schema change.
    // Reading the counter also zeroes it; tested first, it is cleared even on the first run.
    if (sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 1) != 0 || !m_described) {
        m_fields = describeResultColumns(m_db, m_stmt, &m_sourceTable);
        m_described = true;
    }
    try {
        Recordset rows = readResultRows(*m_connection, m_stmt, rc, m_fields, m_sourceTable, step);
        sqlite3_reset(m_stmt);
        return rows;
    } catch (...) {
        sqlite3_reset(m_stmt);
        throw;
    }
}

// Belongs to the connection, so another statement's later insert changes it.
qint64 PreparedStatement::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

} // namespace tv
