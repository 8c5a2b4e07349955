#pragma once

#include "platform/Condition.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>

// Reads rows as disconnected recordsets and writes them back in one transaction. Every call
// works on the given connection, or on the shared one when none is given, so that the writes
// of one user action share that action's transaction.
class clsDataAccess {
public:
    tv::Recordset GetRecordset(const QString& strSQLQuery, const QVariantList& params = {},
                               tv::Connection* objConnection = nullptr);
    // Writes every pending change in one transaction. A refused row rolls the whole batch back,
    // leaves the recordset's changes pending and throws tv::DbError naming the row.
    void SubmitRecordset(tv::Recordset& rsSet, tv::Connection* objConnection = nullptr);
    // Runs a statement that returns no rows; answers the number of changed rows.
    int ExecuteQuery(const QString& strSQLQuery, const QVariantList& params = {},
                     tv::Connection* objConnection = nullptr);
    // Deletes the table's rows, all of them or those matching every condition. The table and
    // the conditions' columns are checked against the schema; the values are bound.
    bool ZapTable(const QString& sTable, const tv::Conditions& sWhere = {}, tv::Connection* objConnection = nullptr);
    // Copies a table's definition (columns and primary key, no data) into another database.
    // Decimal columns become DOUBLE; other indexes are not copied. A declared type that is not a
    // plain type name with an optional size is refused, since it is copied into the statement.
    void AddTable(tv::Connection& dbsNew, const QString& TableName, tv::Connection* source = nullptr);

    QString GetConnectionString() const { return {}; }

private:
    static tv::Connection& use(tv::Connection* given);
};
