#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"

#include <QString>
#include <QVariant>

// The rows of the pick lists in which a user chooses a county, district, school, SELPA unit or
// ROC/P while adding a record. Each list reads the LEA master (and, for the tax forms, the tax
// location tables) for the form, LEA, year, period and user group of the context it is given,
// which is the program's global context unless a caller passes another. Every value is bound.
//
// A list that has no rows comes back empty; a list for a case that has no query of its own
// (a form or tax type the list does not serve) also comes back empty. A refused query throws
// tv::DbError; the caller reports it.

// County offices of the report year: county_id, county.
tv::Recordset getRS_Counties(const clsGlobalParam& g = clsGlobalParam::global());

// Counties of the property-tax forms 29 and 30. Tax type 0: countyid, COUNTY; tax type 1 and
// form 30: COUNTY_ID, COUNTY_NAME.
tv::Recordset getRS_CountiesForTax(int taxType, const clsGlobalParam& g = clsGlobalParam::global());

// Districts of a county: district_id, district, county_id. A county that is Null, empty or not
// above 0 gives no rows.
tv::Recordset getRS_Districts(const QVariant& county, const clsGlobalParam& g = clsGlobalParam::global());

// Necessary small elementary, high and continuation schools of the current district:
// school_id, school_name. The argument is not used.
tv::Recordset getRS_DistrictsNSES(const QVariant& unused = {}, const clsGlobalParam& g = clsGlobalParam::global());
tv::Recordset getRS_DistrictsNSHS(const QVariant& unused = {}, const clsGlobalParam& g = clsGlobalParam::global());
tv::Recordset getRS_DistrictsNSCHS(const QVariant& unused = {}, const clsGlobalParam& g = clsGlobalParam::global());

// Open rows of one SELPA region: SELPA_DISTRICT_ID, SELPA_DISTRICT_NAME, SELPA_SCHOOL_ID,
// HashedValue; with the allocation flag only allocation-program rows, and also SELPA_AU_Region
// and SELPA_DistrictRegion.
tv::Recordset getRS_SELPADistricts(const QString& region, bool allocationOnly, const clsGlobalParam& g = clsGlobalParam::global());

// SELPA administrative units: SELPA_DISTRICT_ID, SELPA_AU_NAME, SELPA_SCHOOL_ID, HashedValue.
// Forms 88 and 89 list the units of the current county and year; other forms every unit of the
// report year outside the region.
tv::Recordset getRS_SELPAAus(const QString& region, const clsGlobalParam& g = clsGlobalParam::global());

// SELPA units of the AB 602 estimate, by the logon's group: a county office every open SELPA unit
// of its county and year, a SELPA those of its own region, any other group none.
// SELPA_DISTRICT_ID, SELPA_DISTRICT_NAME, SELPA_SCHOOL_ID, HashedValue, SELPA_AU_Region and
// SELPA_DistrictRegion, in district-name order.
tv::Recordset getRS_SelpaEstimateUnits(const clsGlobalParam& g = clsGlobalParam::global());

// ROC/Ps of the current county: school_district_id, school_district_name. Empty for user
// groups other than 2 and 3.
tv::Recordset getRS_ROCPCounties(bool small, const clsGlobalParam& g = clsGlobalParam::global());

// Districts of the property-tax forms for a county picked.
tv::Recordset getRS_DistrictsForCOETax(const QVariant& county, int taxType, const clsGlobalParam& g = clsGlobalParam::global());

// Districts taking part in a ROC/P: school_district_id, school_district_name. An empty code gives
// no rows.
tv::Recordset getRS_DistrictsForROCP(const QVariant& rocp, int formNo, const clsGlobalParam& g = clsGlobalParam::global());

// Non-charter schools of a district that belong to a ROC/P: school_id, school_name. An empty
// code gives no rows.
tv::Recordset getRS_SchoolForROCP(const QVariant& district, const QVariant& rocp,
                                  const clsGlobalParam& g = clsGlobalParam::global());

namespace tv {
// The two whole numbers of a SELPA list's HashedValue (" 57500: 0"): district and school.
// Parts that are missing or not numbers give 0.
struct SelpaKey {
    int districtId = 0;
    int schoolId = 0;
};
SelpaKey splitSelpaKey(const QVariant& hashedValue);
} // namespace tv
