#pragma once

#include "core/DatabaseLock.h"
#include "core/clsMyCollection.h"
#include "platform/Condition.h"
#include "platform/Connection.h"

#include <QString>
#include <functional>
#include <memory>

// Owner of a connection to one database file. The program's shared connection has one owner:
// the instance in gAdoUtils, made and dropped here; other code reaches it only through
// tv::sharedConnection() (or sharedAdoUtils() to open and close it).
class clsMyAdoUtils {
public:
    // Targets the given file, or the context's database file when empty, by the name a link there
    // leads to (tv::resolvedDatabaseFile). Starts closed.
    // `named`, when given, is the name the file was reached by before it was resolved.
    explicit clsMyAdoUtils(const QString& databaseFile = {}, const QString& named = {});

    // "Data Source=<path>"; the file this instance works on.
    QString ConnectionString;

    // The connection, opened first when it is not open. Throws tv::DbError when it cannot open.
    tv::Connection& Conn();
    // Opens the connection through the file's check (tv::openCheckedDatabase) and throws
    // tv::DatabaseFileError when it is missing, empty, damaged, read-only or in use by another
    // program. The whole file is checked, with progress shown, when the lock taken shows that the
    // last copy on it did not end normally.
    void OpenConn();
    // The program's shared connection holds the file it works on against other running copies:
    // OpenConn then takes the file's lock first (refusing a file another copy holds, naming it)
    // and keeps it while the connection is closed for a copy over the file. The first file held
    // (the working database) stays held whatever is opened after it; another file's lock passes
    // to the next file opened. Both end with this owner.
    void setHoldsDatabase(bool holds) { m_holdsDatabase = holds; }
    // The next OpenConn takes over the lock that copy on another machine left, when its lock
    // file still names it; the user has said that copy no longer writes.
    void takeOverLockOf(const tv::DatabaseHolder& holder) { m_takeOver = holder; }
    bool holdsDatabase() const { return m_holdsDatabase; }
    void CloseConn();
    bool isOpen() const { return m_connection.isOpen(); }
    // Re-targets on another file without opening it; empty text means the context's database
    // file, and the caller's variable receives that path; resolved as the constructor's.
    void ResetMDBFile(QString& path);
    QString databaseFile() const;
    // The working database of the run: the first file held, by its name when it was claimed, and
    // the name it was reached by (a link left a link); empty until one is held.
    QString homeFile() const { return m_home ? m_home->databaseFile() : QString(); }
    QString homeNamed() const { return m_homeNamed; }

    // A live recordset on this connection: rows written through as they are updated.
    tv::Recordset getNewRecordSet(const QString& sql, const QVariantList& params = {});

    // Schema queries
    clsMyCollection getTables();
    clsMyCollection getFields(const QString& table);
    clsMyCollection getPKFields(const QString& table);
    // "NUMBER", "DATE", "STRING" or "OTHER"; "NA" when a name is empty.
    QString getFieldDataType(const QString& table, const QString& column);
    static QString getFieldDataTypeNew(const tv::FieldInfo& field);
    // Value of one column of the first row matching every condition; `column` may start with a
    // nine-character prefix such as "DISTINCT ". Names are checked against the schema, values bound.
    QVariant Dlookup(const QString& column, const QString& table, const tv::Conditions& condition);

    // Where an empty file name leads; the global context sets it at start-up.
    static std::function<QString()>& defaultDatabaseFile();

private:
    // Declared before the connection, so they end after it: letting go of a lock closes a
    // descriptor of its file, which would drop the locks of a connection still open on it.
    std::shared_ptr<tv::DatabaseLock> m_home;
    std::shared_ptr<tv::DatabaseLock> m_lock;
    std::optional<tv::DatabaseHolder> m_takeOver;
    tv::Connection m_connection;
    bool m_holdsDatabase = false;
    QString m_named;      // the name the file in use was reached by
    QString m_homeNamed;  // that of the working database, once held
};

// "Data Source=<path>" and back.
QString makeConnectionString(const QString& path);
QString dataSourceOf(const QString& connectionString);

// The program's shared connection owner and the copy of its connection string.
extern std::unique_ptr<clsMyAdoUtils> gAdoUtils;
extern QString gConnectionString;

// Closes and drops the shared connection. The program calls it before it ends, while the
// application object and Qt's connection registry still exist: left to the end of the process,
// the connection would be closed after that registry is gone, and the process would crash.
void closeSharedConnection();
// Makes the shared owner for the context's database file, closed, replacing any earlier one.
clsMyAdoUtils& makeSharedAdoUtils(const QString& databaseFile = {}, const QString& named = {});
// The shared owner; nullptr before it is made or after it is closed.
clsMyAdoUtils* sharedAdoUtils();

namespace tv {
// The shared connection, opened when needed; throws DbError when there is none.
Connection& sharedConnection();
} // namespace tv
