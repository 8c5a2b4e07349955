#include "core/StartupChecks.h"

#include "core/SettingsStore.h"
#include "platform/ComponentHost.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

QString databaseSettingFault(const QString& setting)
{
    const QString intro = QStringLiteral("The setting \"Database\" ");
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

QString componentsFolderFault(const QString& programFolder, const QString& componentsFolder)
{
    const QString target = QFileInfo(componentsFolder).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    if (target.isEmpty() || program.isEmpty())
        return {};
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
    static const QString section = QStringLiteral("ComponentTrials");
    ComponentHost::instance().setProbeMemory(
        [](const QString& key) { return SettingsStore::getIn(section, key); },
        [](const QString& key, const QString& stamp) { SettingsStore::saveIn(section, key, stamp); });
}

} // namespace tv
