#pragma once

#include "platform/DbError.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    int primaryKeyPosition = 0;  // 1-based position in the primary key, 0 when not a key column
    QVariant defaultValue;
};

// One SQLite database file opened through Qt's QSQLITE driver. Queries go through the
// driver's sqlite3 handle, so results carry their origin tables and declared types.
class Connection {
public:
    explicit Connection(const QString& path = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static constexpr int kDefaultBusyTimeoutMs = 5000;

    QString path() const { return m_path; }
    void setPath(const QString& path);  // closes first
    // Opens the file; throws DbError when it is missing, unreadable or not a database.
    // create=true allows a new file to be made. `busyTimeoutMs` is how long reading the schema
    // waits for another process; statements wait as long.
    void open(bool create = false, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    // How long a statement waits for another process's lock before the database refuses it.
    void setBusyTimeout(int milliseconds);
    sqlite3* handle() const { return m_handle; }

    Recordset query(const QString& sql, const QVariantList& params = {});
    // Runs one statement that returns no rows; answers the number of changed rows.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ';' (schema and sample scripts).
    void executeScript(const QString& sql);

    // Schema
    QStringList tables() const;  // user tables in creation order
    bool tableExists(const QString& table) const;
    QVector<ColumnInfo> columns(const QString& table) const;  // in declared order
    QStringList primaryKey(const QString& table) const;       // in key order
    // The table's name as stored, or empty when there is no such table (case-insensitive).
    QString canonicalTable(const QString& table) const;

    // Nested transactions; prefer the Transaction guard. The outermost level is a
    // BEGIN IMMEDIATE, so the write lock is waited for before any work is done; inner levels
    // are savepoints. When the outermost commit is refused (another process still reading),
    // the transaction is rolled back, the depth is 0 again and DbError is thrown.
    void beginSavepoint();
    void releaseSavepoint();
    void rollbackSavepoint();
    int transactionDepth() const { return m_depth; }
    // Tells the outermost transaction now open apart from every earlier one; 0 outside one.
    quint64 currentTransaction() const { return m_depth > 0 ? m_transactionSerial : 0; }

private:
    // Statements are kept prepared by their text, reset after every use, so a statement run again
    // is not prepared (nor its columns looked up) again. A statement in use is never lent twice:
    // a call made while it runs gets one of its own.
    struct CachedStatement;
    class Lease;
    static constexpr size_t kCachedStatements = 200;
    void makeRoomForStatement() const;
    void finalizeCachedStatements();
    void requireOpen() const;
    // Runs a transaction statement; answers SQLite's result code and, on failure, its words and
    // what was found of a file it calls damaged.
    int runControl(const QString& sql, QString* why, DbError::FileVerdict* verdict = nullptr);
    // Rolls back whatever is open and forgets every level.
    void abandonTransaction();
    // The schema look-ups are kept while the schema version stays what it was when they were
    // made; any schema change (this connection's or another's) empties them.
    void dropStaleSchemaLookups() const;
    void forgetSchemaLookups() const;
    QVector<ColumnInfo> readColumns(const QString& storedName) const;
    QString readCanonicalTable(const QString& table) const;

    QString m_path;
    QString m_qtName;
    sqlite3* m_handle = nullptr;
    int m_depth = 0;
    quint64 m_transactionSerial = 0;
    // The outermost level is this connection's own BEGIN (not a savepoint inside a
    // transaction somebody began by hand).
    bool m_ownsTransaction = false;
    // The file holds the table an earlier version kept its claim in: dropped with the first write
    // (kDropPending), in that write's transaction (kDropInTransaction).
    enum { kNoOldClaim, kDropPending, kDropInTransaction } m_oldClaimTable = kNoOldClaim;
    mutable sqlite3_stmt* m_schemaVersion = nullptr;
    mutable qint64 m_lookupsSchemaVersion = -1;
    mutable QHash<QString, QString> m_canonicalCache;           // upper-case name -> stored name or empty
    mutable QHash<QString, QVector<ColumnInfo>> m_columnCache;  // stored name -> columns
    mutable std::map<QString, std::unique_ptr<CachedStatement>> m_statements;
    mutable quint64 m_statementClock = 0;
};

// Rolls back unless commit() is reached.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws DbError when the commit is refused; the changes are then rolled back.
    void commit();

private:
    Connection& m_connection;
    int m_level = 0;  // the connection's depth inside this guard
    bool m_done = false;
};

// The refusal of a statement by SQLite with `rc`, `message` first, carrying SQLite's words and what
// was found of a file it calls damaged (DbError::fileVerdict).
DbError refusedStatement(const QString& message, sqlite3* db, int rc, const QString& sql);
// The error for a statement SQLite refused with `rc`; a busy or locked database is named as such.
DbError statementFailure(int rc, sqlite3* db, const QString& sql);
// Damaged where SQLite refused with `rc` because a file the statement read is damaged, so that the
// code that opened or attached that file can tell it as that file's fault; else Refused.
DbError::Kind refusalKind(int rc);
// SQLite's words for the last failure of `db`, or the true cause where its words mislead. Every
// refusal of a statement is read through here, so a damaged file is told from here once; of a
// refusal as damaged, `verdict` receives what the handler below found of the connection's file.
QString sqliteErrorText(sqlite3* db, DbError::FileVerdict* verdict = nullptr);

// Told of each statement refused because a file it read is damaged (SQLite's "corrupt" and "not a
// database", a malformed schema among them), with the file the connection is open on and SQLite's
// words. SQLite does not say which file of the connection it was: the file itself or one attached
// to it. The handler answers what the check of that file found, and the refusal reaches its
// caller as a DbError of the kind Damaged carrying it (fileVerdict). An empty function tells
// nobody.
using DamagedDatabaseHandler = std::function<DbError::FileVerdict(const QString& databaseFile, const QString& words)>;
void setDamagedDatabaseHandler(DamagedDatabaseHandler handler);

// Tells the message for a database file cut to nothing under the program which backup brings it
// back: the function answers a few words naming it, or nothing.
void setEmptyDatabaseHint(std::function<QString(const QString& databaseFile)> hint);

// Double quotes an identifier for SQL text (identifiers are checked against the schema first).
QString quoteIdentifier(const QString& name);
// Converts a value for binding: dates to ISO-8601 text, booleans to -1/0.
QVariant toStorage(const QVariant& value);
// ISO-8601 text of a date value as stored.
QString isoDateText(const QDateTime& value);

} // namespace tv
