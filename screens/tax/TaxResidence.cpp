#include "screens/tax/TaxResidence.h"

#include "core/clsDataAccess.h"

namespace tv::tax {

void nameResidence(Recordset& rows, int reportYear, int leaType)
{
    const Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME, DISTRICT_TYPE FROM qor_leas WHERE FISCAL_YEAR = ? "
                       "AND STAT_TYPE = 'OPEN' AND LEA_TYPE = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {reportYear, leaType, rows.value(QStringLiteral("RES_COUNTY_ID")),
         rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"))});
    const auto text = [&](const char* column) {
        return names.eof() ? QString() : names.value(QLatin1String(column)).toString();
    };
    rows.setValue(QStringLiteral("ResCountyName"), text("COUNTY_NAME"));
    rows.setValue(QStringLiteral("ResSchoolDistName"), text("SCHOOL_DISTRICT_NAME"));
    rows.setValue(QStringLiteral("ResDistrictType"), text("DISTRICT_TYPE"));
}

} // namespace tv::tax
