#include "core/clsGlobalParam.h"

#include "core/AppInfo.h"
#include "core/FiscalYearText.h"
#include "core/SettingsStore.h"
#include "core/clsMyAdoUtils.h"

#include <QDir>

clsGlobalParam gGlobalParam;

clsGlobalParam& clsGlobalParam::global()
{
    return gGlobalParam;
}

namespace tv {
QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool isZeroDate(const QDateTime& value)
{
    if (!value.isValid())
        return true;
    // The zero date is a local moment, which is costly to reckon. No zone is a day or more off
    // UTC, so a moment further than that from its date and time read as UTC (or, for a local
    // moment, on another local day than the next or the one before) is another moment.
    constexpr qint64 kDay = 86400000;
    constexpr qint64 kZeroAsUtc = -25569 * kDay;  // 1899-12-30T00:00 UTC
    switch (value.timeSpec()) {
    case Qt::UTC:
    case Qt::OffsetFromUTC:
        if (qAbs(value.toMSecsSinceEpoch() - kZeroAsUtc) > 2 * kDay)
            return false;
        break;
    case Qt::LocalTime:
        if (qAbs(value.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay()) > 1)
            return false;
        break;
    default:
        break;
    }
    return value == zeroDate();
}
} // namespace tv

clsGlobalParam::clsGlobalParam()
{
    // Both years are fixed: an installation handles one fiscal year.
    ReportYear = 2003;
    FiscalYearText = tv::fiscalYearName(ReportYear);
    EditCheckDate = LastModifiedDate = LastExportDate = LastImportDate = tv::zeroDate();
}

void clsGlobalParam::CopyTo(clsGlobalParam& target) const
{
    const qint32 certKey = target.CertKey;
    const bool selpaAu = target.bSelpaAu;
    const bool differentLocation = target.bDifferentSelpaLocation;
    const int auCounty = target.AuCountyId;
    target = *this;
    target.CertKey = certKey;
    target.bSelpaAu = selpaAu;
    target.bDifferentSelpaLocation = differentLocation;
    target.AuCountyId = auCounty;
}

QString clsGlobalParam::MDBFile() const
{
    return ReconciliationMode ? ReconMDBFile() : RegMDBFile();
}

QString clsGlobalParam::RegMDBFile() const
{
    // One file for the whole run: a link pointed elsewhere meanwhile never splits the work.
    if (gAdoUtils && !gAdoUtils->homeFile().isEmpty())
        return gAdoUtils->homeFile();
    // The file itself, as its claim names it; the setting stays as the user wrote it.
    return tv::resolvedDatabaseFile(regularDatabaseIn(tv::programFolder()));
}

QString clsGlobalParam::RegMDBName() const
{
    if (gAdoUtils && !gAdoUtils->homeFile().isEmpty())
        return gAdoUtils->homeNamed();
    return regularDatabaseIn(tv::programFolder());
}

QString clsGlobalParam::regularDatabaseIn(const QString& programFolder)
{
    const QString setting = tv::SettingsStore::get(QStringLiteral("Database"));
    // A relative setting means the same file wherever the program is started from.
    if (!setting.isEmpty())
        return QDir::cleanPath(QDir(programFolder).absoluteFilePath(setting));
    return QDir(programFolder).filePath(QStringLiteral("Data/REZARA.db"));
}

QString clsGlobalParam::ReconMDBFile() const
{
    // The reconciliation file may lie in any folder: while the mode is on, the file open is it.
    if (ReconciliationMode && gAdoUtils && !gAdoUtils->databaseFile().isEmpty())
        return gAdoUtils->databaseFile();
    return QDir(BasePath).filePath(QStringLiteral("Data/REZARA_Recon.db"));
}

QString clsGlobalParam::ExportPath() const
{
    return QDir(BasePath).filePath(QStringLiteral("Export")) + QLatin1Char('/');
}
