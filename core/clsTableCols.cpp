#include "core/clsTableCols.h"

#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

tv::Connection& clsTableCols::connection() const
{
    return m_connection ? *m_connection : tv::sharedConnection();
}

clsMyCollection clsTableCols::getCols(const QString& table) const
{
    clsMyCollection out;
    for (const tv::ColumnInfo& c : connection().columns(table))
        out.Add(c.name);
    return out;
}

clsMyCollection clsTableCols::getPKeys(const QString& table) const
{
    clsMyCollection out;
    for (const QString& key : connection().primaryKey(table))
        out.Add(key);
    return out;
}
