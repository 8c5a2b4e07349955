#pragma once

#include "core/clsMyCollection.h"

namespace tv {
class Connection;
}

// Column and primary-key names of a table, read from the schema of the current database.
class clsTableCols {
public:
    // Reads through the given connection, or the shared one when none is given.
    explicit clsTableCols(tv::Connection* connection = nullptr) : m_connection(connection) {}
    clsMyCollection getCols(const QString& table) const;   // in the table's column order
    clsMyCollection getPKeys(const QString& table) const;  // in key order

private:
    tv::Connection& connection() const;
    tv::Connection* m_connection;
};
