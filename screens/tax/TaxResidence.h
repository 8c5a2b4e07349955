#pragma once

#include "platform/Recordset.h"

// What the property-tax screens (forms 29 and 30) share about their rows' residences.
namespace tv::tax {

// Copies the names and district type of the current row's residence (RES_COUNTY_ID,
// RES_SCHOOL_DISTRICT_ID) from the report year's open LEA of that type into ResCountyName,
// ResSchoolDistName and ResDistrictType; a residence that is not found leaves them empty.
void nameResidence(Recordset& rows, int reportYear, int leaType);

} // namespace tv::tax
