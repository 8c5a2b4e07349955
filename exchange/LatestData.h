#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tv {
class Connection;
}

// The latest-data file of "Get Latest": after a first line, blocks of one table each (a heading
// line, data lines of the table name and one value per column, an empty line), ended by the line
// "End,". Only the reference lists may be loaded: the LEA master, the nonpublic school, agency
// and institution lists, the forms catalogue, the certification statements, the page layouts and
// the report data ids. The whole file is checked first (layout, table, field count, every value
// against its column's type, length and meaning, no empty key); then what it changes is summed
// up and, once confirmed, its rows are written, all in one transaction: a row whose key is stored
// updates that row (an empty value keeps the stored one), any other row is added. The summary
// names the LEAs added, closed and changed, and the contacts who can no longer log on for a
// closed LEA.
namespace tv::exchange {

// The tables a latest-data file may load, spelt as the database spells them.
const QStringList& latestDataTables();

struct LatestDataResult {
    bool loaded = false;  // every block was written
    int line = 0;         // the line that refused the file, when not loaded
    QString reason;       // why, when not loaded
    QStringList blocks;   // per block loaded: its table, in file order
    QString summary;      // what the file changes: a line per table ("qor_leas: 12 LEAs added, 1 closed, ..."), the LEAs by name
    bool declined = false;  // the summary was shown and the changes not confirmed: nothing written
    QString backup;         // the log's line naming the backup made before the write, when one was tried
};

// Checks the file's bytes, works out what they change and, when `confirm` (if given) agrees to
// the summary, loads them into the database in one transaction.
LatestDataResult loadLatestData(Connection& connection, const QByteArray& file,
                                const std::function<bool(const QString& summary)>& confirm = {});

// The log of a run: its header, then one line per loaded block and "Operation Completed.", or
// the refusal with its line and "Import Aborted!".
QString latestDataLog(const LatestDataResult& result, const QString& dateTime);

} // namespace tv::exchange
