#include "core/DatabaseBuilder.h"

#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
            if (withSampleData)
                scripts += scriptsIn(QStringLiteral("sample"));
            for (const QString& script : scripts) {
                try {
                    c.executeScript(readScript(script));
                } catch (const DbError& e) {
                    throw DbError(QStringLiteral("Building the database failed in %1.").arg(QFileInfo(script).fileName()),
                                  e.databaseText());
                }
            }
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
