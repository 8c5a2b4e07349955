/*
 * Builds a database file from the SQL scripts compiled in as resources, and reads the same schema
 * scripts as plain text to list their tables and columns. ensureDatabase goes on to createDatabase
 * only when nothing has the file's name yet. There the schema scripts run first, then the sample
 * ones if wanted, all in one transaction on a ".building" file beside the target. That file takes
 * the real name only after the commit and the close, and a failure reaches the caller as a
 * DbError.
 */
#include "core/DatabaseBuilder.h"
#include "core/CertificateOrderUpgrade.h"

#include "core/modCOE.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cctype>

// The scripts live in the static library; its resources must be registered by hand.
static void initDataResources()
{
    // The macro declares a global function, so it cannot be used inside a namespace; that is why
    // this wrapper stands outside tv.
    Q_INIT_RESOURCE(tvdata);
}

namespace tv {

namespace {
QStringList scriptsIn(const QString& folder)
{
    // Runs once, on the first call, and must come before the listing below: unregistered resources
    // would look like an empty folder.
    static const bool registered = (initDataResources(), true);
    Q_UNUSED(registered);
    QDir dir(QStringLiteral(":/data/") + folder);
    QStringList out;
    // Names sort as text, and scripts run in this order: "10_x.sql" would come before "2_x.sql".
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// The tables a script inserts rows into or updates.
QStringList tablesWrittenBy(const QString& script)
{
    // UPDATE counts only at the start of a line, so the one in "ON CONFLICT DO UPDATE SET" does
    // not yield a table called SET.
    static const QRegularExpression written(
        QStringLiteral(R"((?:\bINTO|^\s*UPDATE)\s+["\[]?(\w+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList tables;
    for (const QRegularExpressionMatch& m : written.globalMatch(script))
        if (!tables.contains(m.captured(1), Qt::CaseInsensitive))
            tables << m.captured(1);
    return tables;
}

QString readScript(const QString& resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The script %1 could not be read.").arg(resource));
    return QString::fromUtf8(f.readAll());
}
} // namespace

QVector<ShippedTable> shippedTables()
{
    // The scripts declare one table per CREATE TABLE statement, its quoted columns one or more to
    // a line, closed by a line that starts with ")".
    QVector<ShippedTable> tables;
    for (const QString& script : scriptsIn(QStringLiteral("schema"))) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The script %1 could not be read.").arg(script));
        const QByteArray text = f.readAll();
        bool inTable = false;
        for (qsizetype at = 0; at < text.size();) {
            qsizetype next = text.indexOf('\n', at);
            if (next < 0)
                next = text.size();
            const QByteArrayView line = QByteArrayView(text).sliced(at, next - at).trimmed();
            at = next + 1;
            if (line.startsWith("CREATE TABLE ")) {
                // 13 is the length of "CREATE TABLE ": from `CREATE TABLE "Orders" (` this leaves
                // `"Orders" (`, which is then cut at the parenthesis and stripped of quotes.
                const QByteArrayView name = line.sliced(13).trimmed();
                const qsizetype end = name.indexOf('(');
                QByteArray bare = (end < 0 ? name : name.first(end)).trimmed().toByteArray();
                bare.replace('"', "").replace('[', "").replace(']', "");
                tables.append({QString::fromUtf8(bare), {}});
                inTable = true;
            } else if (inTable && line.startsWith(")")) {
                inTable = false;
            } else if (inTable && line.startsWith('"')) {
                // Columns, one or more to a line: a quoted name followed by its type, where a
                // key's continued column list has names alone.
                int depth = 0;
                qsizetype item = 0;
                for (qsizetype i = 0; i <= line.size(); ++i) {
                    // A comma is supplied one past the end, so the last column of a line is closed
                    // like the others.
                    const char c = i < line.size() ? line.at(i) : ',';
                    if (c == '(')
                        ++depth;
                    else if (c == ')')
                        --depth;
                    // A comma inside parentheses belongs to a type such as DECIMAL(10,2) and does
                    // not end the column.
                    if (c != ',' || depth > 0)
                        continue;
                    const QByteArrayView part = line.sliced(item, i - item).trimmed();
                    item = i + 1;
                    const qsizetype close = part.startsWith('"') ? part.indexOf('"', 1) : -1;
                    // In `"Id" INTEGER` the closing quote is at 3, a space at 4 and a letter at 5,
                    // so Id is a column; a bare `"Id"` from a key's list ends at 3 and is passed
                    // over.
                    if (close > 1 && part.size() > close + 2 && part.at(close + 1) == ' '
                        && std::isalpha(uchar(part.at(close + 2))))
                        tables.last().columns << QString::fromUtf8(part.sliced(1, close - 1));
                }
            }
        }
    }
    return tables;
}

QStringList databaseScripts()
{
    return scriptsIn(QStringLiteral("schema")) + scriptsIn(QStringLiteral("sample"));
}

void createDatabase(const QString& path, bool withSampleData)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("The database file %1 already exists.").arg(path));
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw DbError(QStringLiteral("The folder %1 could not be created.").arg(info.absolutePath()));
    const QString temp = path + QStringLiteral(".building");
    // A build that was cut short may have left this file, and the schema would then run into its
    // tables.
    QFile::remove(temp);
    {
        Connection c(temp);
        c.open(/*create=*/true);
        try {
            Transaction tx(c);
            QStringList scripts = scriptsIn(QStringLiteral("schema"));
            const qsizetype schemaScripts = scripts.size();
            if (withSampleData)
                scripts += scriptsIn(QStringLiteral("sample"));
            QStringList sampleTables;
            for (qsizetype i = 0; i < scripts.size(); ++i) {
                const QString& script = scripts.at(i);
                try {
                    const QString text = readScript(script);
                    if (i >= schemaScripts)
                        sampleTables += tablesWrittenBy(text);
                    c.executeScript(text);
                } catch (const DbError& e) {
                    throw DbError(QStringLiteral("Building the database failed in %1.").arg(QFileInfo(script).fileName()),
                                  e.databaseText());
                }
            }
            // The sample's keys and certificate numbers are made from its rows, as a save makes them,
            // so the scripts need not carry them right.
            if (withSampleData)
                keyStoredRows(c, sampleTables);
            recordCertificateOrder(c);
            tx.commit();
        } catch (...) {
            // The transaction, declared inside the try block, is already destroyed here, so the
            // connection is closed after it and before the file is removed.
            c.close();
            QFile::remove(temp);
            throw;
        }
        c.close();
    }
    // QFile::rename does not overwrite, so a file that took the name during the build stays and
    // this build is discarded.
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("The database file %1 could not be written.").arg(path));
    }
}

bool ensureDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        return false;
    // The default argument applies: a database made here includes the sample data.
    createDatabase(path);
    return true;
}

} // namespace tv
