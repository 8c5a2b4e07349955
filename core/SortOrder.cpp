#include "core/SortOrder.h"

#include "core/clsGlobalParam.h"
#include "core/clsTableCols.h"
#include "platform/Connection.h"

#include <QStringList>

QString GetSortOrder(const clsGlobalParam& context, const QString& table, tv::Connection* connection)
{
    const QString name = table.isEmpty() ? context.formname : table;
    QStringList keys;
    for (const QString& key : clsTableCols(connection).getPKeys(name).toStringList())
        keys << tv::quoteIdentifier(key);
    if (keys.isEmpty())
        return {};
    return QStringLiteral(" Order by ") + keys.join(QStringLiteral(", "));
}
