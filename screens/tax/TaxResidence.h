#pragma once

#include "platform/Recordset.h"
#include "shell/EntryPage.h"

#include <QString>
#include <QVector>

// What the property-tax screens (forms 29 and 30) share about their rows' residences.
namespace tv::tax {

// Copies the names and district type of the current row's residence (RES_COUNTY_ID,
// RES_SCHOOL_DISTRICT_ID) from the report year's open LEA of that type into ResCountyName,
// ResSchoolDistName and ResDistrictType; a residence that is not found leaves them empty.
void nameResidence(Recordset& rows, int reportYear, int leaType);

// The residence header of the two property-tax pages: "County of Residence" and "District of
// Residence" in bold at the left (lblFieldsHE, lblFieldsHH) with their codes (lblCountyID,
// lblDistrictID) and names (lblCountyName, lblDistrictName) sized to their text. The codes stand
// far enough left of the names for a six-digit district code.
QVector<PageField> residenceHeader(int countyTop, int districtTop, int codeLeft, int nameLeft);

// Shows a residence on that header: the county code as "00", the district code as given, the
// county's name from its open districts and the district's from the open county office or
// district with that code, the report year's row first (names change between years). Empty
// texts blank the lines.
void showResidence(const EntryPage& page, const QString& countyId, const QString& districtId, int reportYear);

} // namespace tv::tax
