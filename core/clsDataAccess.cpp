/*
 * Passes queries, statements and recordset write-backs to a connection, and builds the SQL for
 * emptying a table and for copying a table's definition. Each operation picks its connection
 * through use(), so a call without one can open the shared connection, or throw when that has no
 * owner. Table names put into built SQL are first looked up in the schema and then quoted, because
 * an identifier cannot be bound as a parameter.
 */
#include "core/clsDataAccess.h"

#include "core/clsMyAdoUtils.h"

#include <QRegularExpression>

tv::Connection& clsDataAccess::use(tv::Connection* given)
{
    return given ? *given : tv::sharedConnection();
}

tv::Recordset clsDataAccess::GetRecordset(const QString& strSQLQuery, const QVariantList& params,
                                          tv::Connection* objConnection)
{
    return use(objConnection).query(strSQLQuery, params);
}

void clsDataAccess::SubmitRecordset(tv::Recordset& rsSet, tv::Connection* objConnection)
{
    rsSet.writeBack(use(objConnection));
}

int clsDataAccess::ExecuteQuery(const QString& strSQLQuery, const QVariantList& params,
                                tv::Connection* objConnection)
{
    return use(objConnection).execute(strSQLQuery, params);
}

bool clsDataAccess::ZapTable(const QString& sTable, const tv::Conditions& sWhere, tv::Connection* objConnection)
{
    tv::Connection& c = use(objConnection);
    const QString stored = c.canonicalTable(sTable);
    if (stored.isEmpty())
        throw tv::DbError(QStringLiteral("The table %1 does not exist.").arg(sTable));
    QVariantList params;
    // whereClause also fills params with the values its text refers to, so it has to run before
    // execute is called.
    const QString where = tv::whereClause(c, stored, sWhere, params);
    c.execute(QStringLiteral("DELETE FROM %1").arg(tv::quoteIdentifier(stored)) + where, params);
    // Failure is reported by exception, so true does not tell whether any row was deleted.
    return true;
}

void clsDataAccess::AddTable(tv::Connection& dbsNew, const QString& TableName, tv::Connection* source)
{
    tv::Connection& from = use(source);
    const QString stored = from.canonicalTable(TableName);
    if (stored.isEmpty())
        throw tv::DbError(QStringLiteral("The table %1 does not exist.").arg(TableName));
    QStringList defs;
    QStringList keys;
    // A type name, optionally with one or two sizes: "TEXT(30)", "DECIMAL(12, 2)", "DOUBLE PRECISION".
    static const QRegularExpression plainType(
        QStringLiteral("^([A-Z][A-Z0-9_]*( +[A-Z][A-Z0-9_]*)*( *\\( *[+-]?[0-9]+ *(, *[+-]?[0-9]+ *)?\\))?)?$"));
    for (const tv::ColumnInfo& c : from.columns(stored)) {
        QString type = c.declaredType.trimmed();
        // The match is case-sensitive and accepts an empty type, which leaves the column without
        // one in the copy.
        if (!plainType.match(type).hasMatch())
            throw tv::DbError(QStringLiteral("The column %1 of %2 has the type \"%3\", which cannot be copied.")
                                  .arg(c.name, stored, c.declaredType));
        // The size goes too: "DECIMAL(12, 2)" becomes plain "DOUBLE".
        if (type.startsWith(QLatin1String("DECIMAL")) || type.startsWith(QLatin1String("NUMERIC")))
            type = QStringLiteral("DOUBLE");
        QString def = tv::quoteIdentifier(c.name);
        if (!type.isEmpty())
            def += ' ' + type;
        if (c.notNull)
            def += QStringLiteral(" NOT NULL");
        defs << def;
    }
    keys = from.primaryKey(stored);
    if (!keys.isEmpty()) {
        QStringList quoted;
        for (const QString& k : keys)
            quoted << tv::quoteIdentifier(k);
        // A table-level clause holds a key of several columns as well, such as PRIMARY KEY ("A",
        // "B").
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(", "));
    }
    // Runs only after every column has passed, so a refused type leaves the target database
    // unchanged. A table already there under this name makes the statement fail.
    dbsNew.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(tv::quoteIdentifier(stored), defs.join(", ")));
}
