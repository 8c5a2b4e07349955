#include "platform/PreparedStatement.h"

#include "platform/Connection.h"

#include <sqlite3.h>

namespace tv {

namespace {

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    const QVariant v = toStorage(value);
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : m_db(connection.handle()), m_sql(sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database connection is closed."), {}, sql);
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
        != SQLITE_OK) {
        const QString why = errorText(m_db);
        sqlite3_finalize(m_stmt);
        throw DbError(QStringLiteral("The statement could not be prepared."), why, sql);
    }
    if (!m_stmt)
        throw DbError(QStringLiteral("The statement is empty."), {}, sql);
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(m_stmt);
}

int PreparedStatement::execute(const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size())
        throw DbError(QStringLiteral("The statement expects %1 values but %2 were given.")
                          .arg(expected)
                          .arg(params.size()),
                      {}, m_sql);
    for (int i = 0; i < params.size(); ++i)
        if (bindValue(m_stmt, i + 1, params.at(i)) != SQLITE_OK)
            throw DbError(QStringLiteral("A value could not be bound."), errorText(m_db), m_sql);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString why = errorText(m_db);
        sqlite3_reset(m_stmt);
        throw DbError(QStringLiteral("The statement failed."), why, m_sql);
    }
    sqlite3_reset(m_stmt);
    return sqlite3_changes(m_db);
}

} // namespace tv
