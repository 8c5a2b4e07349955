/*
 * Looks at what a start depends on and puts what is wrong into words. The checks return an empty
 * text when they find no fault, and otherwise a message for the caller to show; they show nothing
 * and change nothing themselves. The schema check needs a connection that is already open, while
 * the others work from paths and strings alone. The last function instead hands the component host
 * two callbacks that read and write the settings store.
 */
#include "core/StartupChecks.h"

#include "core/DatabaseBuilder.h"
#include "core/SettingsStore.h"
#include "platform/ComponentHost.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace tv {

namespace {

bool isControl(QChar c)
{
    // This category takes in codes 0 to 31 and also 127 to 159, so tabs and line breaks count.
    return c.category() == QChar::Other_Control;
}

} // namespace

QString databaseSettingFault(const QString& setting)
{
    const QString intro = QStringLiteral("The setting \"Database\" ");
    // Looked for before blanks, because trimmed() strips tabs and line breaks too: D:\x followed
    // by a line feed is told as code 10 at position 5, counted from 1, not as a blank nobody can
    // see.
    for (qsizetype i = 0; i < setting.size(); ++i) {
        if (isControl(setting.at(i)))
            return intro
                   + QStringLiteral("holds a control character (code %1) at position %2; a file path cannot hold one. "
                                    "Correct the setting.")
                         .arg(setting.at(i).unicode())
                         .arg(i + 1);
    }
    if (setting != setting.trimmed())
        return intro
               + QStringLiteral("has blanks before or after the path:\n\"%1\"\nRemove them from the setting.").arg(setting);
    return {};
}

QString databaseSchemaFault(Connection& connection)
{
    sqlite3* db = connection.handle();
    for (const ShippedTable& table : shippedTables()) {
        // Held in a variable so that the bytes behind constData() outlive every call made for this
        // table.
        const QByteArray name = table.name.toUtf8();
        // With no column named, SQLite only tells whether the table exists. Naming "main" keeps a
        // temporary or attached table of the same name from answering for it.
        if (sqlite3_table_column_metadata(db, "main", name.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr)
            != SQLITE_OK)
            return QStringLiteral("table %1 is missing").arg(table.name);
        for (const QString& column : table.columns)
            if (sqlite3_table_column_metadata(db, "main", name.constData(), column.toUtf8().constData(), nullptr,
                                              nullptr, nullptr, nullptr, nullptr)
                != SQLITE_OK)
                return QStringLiteral("column %1 of table %2 is missing").arg(column, table.name);
    }
    return {};
}

QString danglingDatabaseLinkFault(const QString& databaseFile)
{
    const QFileInfo place(databaseFile);
    // exists() follows the link, so only a link that leads nowhere goes on; a plain file, or no
    // file at all, is no fault here.
    if (!place.isSymLink() || place.exists())
        return {};
    // A share may refuse to tell where a link leads.
    if (place.symLinkTarget().isEmpty())
        return QStringLiteral("The database place\n%1\nis a symbolic link whose target cannot be read here. No database "
                              "is made there; correct the link or remove it.")
            .arg(QDir::toNativeSeparators(databaseFile));
    return QStringLiteral("The database place\n%1\nis a symbolic link to\n%2\nwhere there is no file. No database "
                          "is made there; correct the link or remove it.")
        .arg(QDir::toNativeSeparators(databaseFile), QDir::toNativeSeparators(place.symLinkTarget()));
}

QString componentsFolderFault(const QString& programFolder, const QString& componentsFolder)
{
    const QString target = QFileInfo(componentsFolder).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so there is nothing to compare.
    if (target.isEmpty() || program.isEmpty())
        return {};
    // The closing slash keeps a sibling folder out: D:/Prog2/parts begins with D:/Prog but not
    // with D:/Prog/. A drive root such as D:/ already ends in one, and a second would match
    // nothing.
    if (target.startsWith(program.endsWith(QLatin1Char('/')) ? program : program + QLatin1Char('/')))
        return {};
    return QStringLiteral("The components folder\n%1\nleads to\n%2\noutside the program folder.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(componentsFolder)), QDir::toNativeSeparators(target));
}

QString unwritableSettingsText(const QString& settingsFile)
{
    return QStringLiteral("The settings file\n%1\ncannot be written: a period chosen in this session will not be "
                          "kept.")
        .arg(QDir::toNativeSeparators(settingsFile));
}

void rememberComponentTrialsInSettings()
{
    // Static, so the callbacks can use it without capturing it, after this function has returned.
    static const QString section = QStringLiteral("ComponentTrials");
    ComponentHost::instance().setProbeMemory(
        [](const QString& key) { return SettingsStore::getIn(section, key); },
        [](const QString& key, const QString& stamp) { SettingsStore::saveIn(section, key, stamp); });
}

} // namespace tv
