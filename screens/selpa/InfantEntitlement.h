#pragma once

#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace infant {

// A SELPA administrative unit the entitlement batch works on.
struct EntitlementUnit {
    int countyId = 0;
    int districtId = 0;
    int schoolId = 0;
    QString name;
};

// The open SELPA units of the report year in the logon's reach, by name: a county office's whole
// county, a district's units of its district code, a SELPA its own unit; no unit for any other group.
QVector<EntitlementUnit> entitlementUnits(const clsGlobalParam& context);

// One unit's entitlement rows, in one transaction: each allocation row of the year and period
// gets its entitlement row (added with the seven keys, or found), calculated by the component
// under "INFANTFUNDINGBP", certified and written whole. A missing component or a refused write
// throws, and the transaction leaves the unit's rows as they were. Rows are never deleted.
// Answers the number of allocation rows worked on.
int calculateUnitEntitlement(const EntitlementUnit& unit, int reportYear, int reportPeriod);

// The log's first line, stamped at `at`.
QString entitlementLogHeader(const QDateTime& at);

} // namespace infant
