/*
 * Builds the two version texts from the build's version numbers and keeps the program folder,
 * which falls back to the executable's folder until another is set.
 */
#include "core/AppInfo.h"

#include <QCoreApplication>

namespace tv {

QString versionText()
{
    return QStringLiteral("%1.%2%3").arg(TV_VERSION_MAJOR).arg(TV_VERSION_MINOR).arg(TV_VERSION_PATCH);
}

QString versionDotted()
{
    return QStringLiteral("%1.%2.%3").arg(TV_VERSION_MAJOR).arg(TV_VERSION_MINOR).arg(TV_VERSION_PATCH);
}

namespace {
// As a function-local static it exists before its first use, even during static initialisation.
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString& set = programFolderOverride();
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
}

} // namespace tv

QString ModeText;
