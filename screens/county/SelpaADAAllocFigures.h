#pragma once

#include "core/clsGlobalParam.h"

#include <QVariant>

// The county office's own attendance that every SELPA row of form 88 shows, read for the county
// office, year and period of the context whatever the row's SELPA. An empty column or total
// counts as 0 and leaves the others counted.
namespace tv::selpaada {

// the 24 counted county-program columns of the county office's form 26 row (the first one
// returned); the fifth- to eighth-hour lines and the later pages never count. No row gives 0.
double countyProgramAttendance(const clsGlobalParam& context);

// elementary plus high total ADA over every form 23 row of the county office.
double countyOperatedAttendance(const clsGlobalParam& context);

// ((A-1 + A-4) + A-2) + A-3, unrounded.
double total(double attCoe, double attCoeOp, double distAda, double adaAdjust);

// Brings and the keys of the stored rows up to date, and the context's certificate
// number, count and change moment with them, in one transaction; the totals stay as saved and
// no status row is written. Answers the number of rows; throws DbError, everything rolled back.
int refreshStoredRows(clsGlobalParam& context);

// The SELPA names of the county's stored rows of the year and period whose total is not
// the total of their lines as they stand: the opening takes the county office's attendance into
// every row and keeps the totals until each row is saved. Empty when every row agrees.
QStringList rowsWithUnsavedTotal(int countyId, int reportYear, int reportPeriod);

// Why a print of those rows is refused, with the step that mends it.
QString unsavedTotalRefusal(const QStringList& selpas);

// The name a new SELPA row stores: the unit's open row, the report year's first; none: empty.
QVariant selpaUnitName(const QVariant& schoolId, const QVariant& districtId, int reportYear);

} // namespace tv::selpaada
