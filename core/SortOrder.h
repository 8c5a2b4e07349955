#pragma once

#include <QString>

class clsGlobalParam;
namespace tv {
class Connection;
}

// " Order by " and the table's key columns joined by ", "; "" for a table without a key. An empty
// table name means the context's formname. Reads the shared connection unless one is given.
QString GetSortOrder(const clsGlobalParam& context, const QString& table, tv::Connection* connection = nullptr);
