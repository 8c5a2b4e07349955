#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace tv {

// The scripts compiled into the program: schema files first, then sample data, each in name order.
QStringList databaseScripts();

// Builds a database file from the shipped schema and sample data. The file is written under a
// temporary name and moved into place only when complete. Throws DbError; an existing file is
// never overwritten.
void createDatabase(const QString& path, bool withSampleData = true);

// A table of the shipped schema with its columns, in the order the scripts declare them.
struct ShippedTable {
    QString name;
    QStringList columns;
};
// Every table the program reads, as the shipped schema scripts create it.
QVector<ShippedTable> shippedTables();

// Creates the database when the file is missing; answers whether it did.
bool ensureDatabase(const QString& path);

} // namespace tv
