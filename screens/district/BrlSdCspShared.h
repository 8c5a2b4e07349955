#pragma once

// Keys, texts and small helpers the class-size screen's source files share.

#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace tv::brlsdcsp {

inline const QString kTable = QStringLiteral("BRL_SD_CSP_NEW");
inline const QString kModule = QStringLiteral("frmBRL_SD_CSP_NEW");
inline const QString kAddNewHint = QStringLiteral("Click Add New to add a new record");

// Every query of the screen starts from the district, year and period.
inline const QString kDistrictWhere =
    QStringLiteral(" WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?");

inline QVariantList districtKey(const clsGlobalParam& p)
{
    return {p.ReportYear, p.ReportPeriod, p.CountyID, p.DistrictID};
}

inline QVariantList leaKey(const clsGlobalParam& p)
{
    return districtKey(p) << p.SchoolId;
}

inline QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace tv::brlsdcsp
