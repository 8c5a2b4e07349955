#pragma once

#include "support/TestSupport.h"

#include <QApplication>

namespace placementstest {

// Millrace Valley Unified holds three school and two agency placements in P-1 2003; Larkspur
// Hollow Elementary one of each; Wrenfield Elementary belongs to no SELPA unit.
constexpr int kMillrace = 72640;
constexpr int kLarkspur = 72610;
constexpr int kWrenfield = 72650;

inline clsGlobalParam placementContext(int district = kMillrace, int period = 1)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = district;
    c.DistrictName = district == kMillrace    ? QStringLiteral("Millrace Valley Unified")
                     : district == kLarkspur  ? QStringLiteral("Larkspur Hollow Elementary")
                     : district == kWrenfield ? QStringLiteral("Wrenfield Elementary")
                                              : QStringLiteral("District %1").arg(district);
    c.ReportPeriod = period;
    c.PeriodText = QStringLiteral("P-%1").arg(period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 101;
    c.formname = QStringLiteral("SeNpsLci");
    c.FormDisplayName = QStringLiteral("Nonpublic School and Licensed Children's Institution Placements");
    c.FormDisplayTitle = c.FormDisplayName;
    return c;
}

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

} // namespace placementstest
