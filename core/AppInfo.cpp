#include "core/AppInfo.h"

namespace tv {

QString versionText()
{
    return QStringLiteral("%1.%2%3").arg(TV_VERSION_MAJOR).arg(TV_VERSION_MINOR).arg(TV_VERSION_PATCH);
}

QString versionDotted()
{
    return QStringLiteral("%1.%2.%3").arg(TV_VERSION_MAJOR).arg(TV_VERSION_MINOR).arg(TV_VERSION_PATCH);
}

} // namespace tv
