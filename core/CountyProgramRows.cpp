/*
 * One query selects the district codes inside the database, and the code after it only copies its
 * single column into a list.
 */
#include "core/CountyProgramRows.h"

#include "platform/Connection.h"
#include "platform/Recordset.h"

namespace tv {

QList<int> unlistedCountyProgramDistricts(Connection& db, int year, int period, int county, int district, int school)
{
    // Values bind by position: school comes before district here, the reverse of the parameters,
    // and as both are integers a swap would go unnoticed. The LEA match takes no period.
    const Recordset found = db.query(
        QStringLiteral("SELECT DISTINCT s.SCHOOL_DISTRICT_ID FROM SciCs AS s WHERE s.FISCAL_YEAR = ? AND "
                       "s.PERIOD_ID = ? AND s.COUNTY_ID = ? AND s.SCHOOL_ID = ? AND s.SCHOOL_DISTRICT_ID <> ? AND "
                       "NOT EXISTS (SELECT 1 FROM qor_leas AS l WHERE l.FISCAL_YEAR = s.FISCAL_YEAR AND "
                       "l.COUNTY_ID = s.COUNTY_ID AND l.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND "
                       "l.SCHOOL_ID = s.SCHOOL_ID) ORDER BY 1"),
        {year, period, county, school, district});
    QList<int> districts;
    for (int r = 0; r < found.storedRowCount(); ++r)
        districts << found.storedValue(r, 0).toInt();
    return districts;
}

} // namespace tv
