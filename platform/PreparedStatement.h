#pragma once

#include "platform/Recordset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class Connection;

// A statement prepared once and run many times with fresh values, for writes that repeat the
// same statement over many rows. It is reset after every run, so it may serve several
// transactions, but it must not outlive its connection.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds the values to the '?' marks in order, runs the statement to its end and answers the
    // number of rows it changed. Throws DbError with the database's words when it is refused.
    int execute(const QVariantList& params);
    // Binds one value to the mark at `index` (1-based). A mark keeps its value from run to run
    // until it is bound anew, so a statement run over many similar rows need only be handed
    // the values that changed before each execute().
    void bind(int index, const QVariant& value);
    // Runs the statement with the values bound so far, as execute(params) does.
    int execute();
    // Binds the values and answers whether the statement yields a row.
    bool hasRow(const QVariantList& params);
    // Binds the values and hands each row the statement yields to `visit`, its columns read as a
    // row set reads them (by their declared types), one row at a time. Answers the row count.
    qint64 forEachRow(const QVariantList& params, const std::function<void(const QVariantList& row)>& visit);
    // The same, handing `visit` the statement on each row, for a reader of SQLite's own values.
    qint64 forEachStep(const QVariantList& params, const std::function<void(sqlite3_stmt* row)>& visit);
    // Binds the values and answers the rows the statement yields as a disconnected row set, as
    // Connection::query answers them; the columns are described once, and again only after
    // SQLite prepared the statement anew for a changed schema.
    Recordset query(const QVariantList& params);
    // The rowid of the row the connection last inserted.
    qint64 lastInsertRowid() const;
    QString sql() const { return m_sql; }

private:
    Connection* m_connection = nullptr;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    // The bytes of the text values bound, read by SQLite in place until the next binding.
    QList<QByteArray> m_texts;
    bool m_described = false;
    QVector<FieldInfo> m_fields;
    QString m_sourceTable;
};

} // namespace tv
