#include "core/DatabaseBuilder.h"

#include "core/modCOE.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// The scripts live in the static library; its resources must be registered by hand.
static void initDataResources()
{
    Q_INIT_RESOURCE(tvdata);
}

namespace tv {

namespace {
QStringList scriptsIn(const QString& folder)
{
    static const bool registered = (initDataResources(), true);
    Q_UNUSED(registered);
    QDir dir(QStringLiteral(":/data/") + folder);
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// The tables a script inserts rows into or updates.
QStringList tablesWrittenBy(const QString& script)
{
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
            tx.commit();
        } catch (...) {
            c.close();
            QFile::remove(temp);
            throw;
        }
        c.close();
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("The database file %1 could not be written.").arg(path));
    }
}

bool ensureDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        return false;
    createDatabase(path);
    return true;
}

} // namespace tv
