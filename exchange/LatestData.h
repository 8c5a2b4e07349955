#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tv {
class Connection;
}

// The latest-data file of "Get Latest": after a first line, blocks of one table each (a heading
// line, data lines of the table name and one value per column, an empty line), ended by the line
// "End,". Only the reference lists may be loaded: the LEA master and the nonpublic school, agency
// and institution lists. The whole file is checked first (layout, table, field count, every value
// against its column's type and length, no empty key); only then are its rows written, all in one
// transaction: a row whose key is stored updates that row (an empty value keeps the stored one),
// any other row is added.
namespace tv::exchange {

// The tables a latest-data file may load, spelt as the database spells them.
const QStringList& latestDataTables();

struct LatestDataResult {
    bool loaded = false;  // every block was written
    int line = 0;         // the line that refused the file, when not loaded
    QString reason;       // why, when not loaded
    QStringList blocks;   // per block loaded: its table, in file order
};

// Checks and loads the file's bytes into the database.
LatestDataResult loadLatestData(Connection& connection, const QByteArray& file);

// The log of a run: its header, then one line per loaded block and "Operation Completed.", or
// the refusal with its line and "Import Aborted!".
QString latestDataLog(const LatestDataResult& result, const QString& dateTime);

} // namespace tv::exchange
