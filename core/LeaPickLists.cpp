/*
 * Builds the rows of the pick lists by choosing, from the form, user group, county and similar
 * settings of the context, which fixed SQL text to run on the shared connection. Values given by
 * the caller or the context are bound in placeholder order, so a condition added to a text needs
 * its value added at the matching place in the list. Codes picked by the user arrive as variants
 * and are turned into numbers first, and several functions return an empty recordset without a
 * query when no code is left. The SELPA lists put district and school into one text key, which
 * splitSelpaKey takes apart again.
 */
#include "core/LeaPickLists.h"

#include "core/clsMyAdoUtils.h"

#include <optional>

namespace {

// Binds params to the question marks of sql from left to right. The SQL passed in is assembled
// from fixed pieces, so a piece without placeholders can be put in or left out without touching
// the values.
tv::Recordset run(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

// A code picked in a list or kept in the context: a number, or the text of one. Null, blank and
// other texts are no code.
std::optional<qlonglong> codeOf(const QVariant& value)
{
    // Checked before the conversion so that a database Null and an unset variant are both treated
    // as no code.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // Goes through text so that numbers and typed texts follow one path: " 41 " gives 41, while ""
    // and "4a" fail the conversion. Zero is a code here; a caller that wants to refuse it must
    // test for it.
    const qlonglong code = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

// Counties given as Null or empty text count as -1, which no county has.
qlonglong countyOf(const QVariant& county)
{
    // The fallback keeps the result a plain number, so callers can compare it or bind it without a
    // separate case for a missing county.
    return codeOf(county).value_or(-1);
}

// Ends in "where ", so whatever is appended must start with a condition and not with "and". The
// alias d is part of the text and the appended conditions rely on it. Distinct works on id, name
// and county together, so the many rows of one district shrink to one as long as those three
// agree.
const QString kDistrictColumns =
    QStringLiteral("select distinct d.school_district_id as district_id, d.school_district_name as district, "
                   "d.county_id from qor_leas d where ");

// The district kinds a district of that type may name as residence.
QString districtTypeCondition(const QString& districtType)
{
    // The context may hold the short or the long form, but the column is compared with the long
    // one. The comparison is exact, including upper case. The parentheses keep the "or" from
    // loosening the conditions placed around this piece.
    if (districtType == QLatin1String("ELEM") || districtType == QLatin1String("ELEMENTARY"))
        return QStringLiteral(" and (d.DISTRICT_TYPE = 'ELEMENTARY' or d.DISTRICT_TYPE = 'UNIFIED')");
    if (districtType == QLatin1String("HIGH"))
        return QStringLiteral(" and (d.DISTRICT_TYPE = 'HIGH' or d.DISTRICT_TYPE = 'UNIFIED')");
    // Other types, such as UNIFIED, add no condition, so districts of every type stay in the list.
    return {};
}

// Districts not of basic aid whose grade span overlaps the current district's.
tv::Recordset districtsOverlappingGrades(qlonglong county, const clsGlobalParam& g)
{
    // Reads the span of the context's own district, not of the county picked. School 0 with LEA
    // type 3 selects the row of the district itself instead of its schools.
    tv::Recordset span = run(QStringLiteral("select lowest_grade, highest_grade from qor_leas where fiscal_year = ? "
                                            "and school_id = 0 and county_id = ? and school_district_id = ? "
                                            "and stat_type = 'OPEN' and lea_type = 3"),
                             {g.ReportYear, g.CountyID, g.DistrictID});
    // A missing row or a Null bound is raised as an error because a Null in the comparisons below
    // would match nothing, and the user would see an empty list as if no district overlapped.
    if (span.eof() || span.value(0).isNull() || span.value(1).isNull())
        throw tv::DbError(QStringLiteral("The grade span of district %1 could not be read.").arg(g.DistrictID));
    const QVariant low = span.value(0);
    const QVariant high = span.value(1);
    // Depends on the county of the context, not on the county picked. The piece closes with "and "
    // because it stands in front of another condition.
    const QString courtOrder = g.CountyID == 41 ? QStringLiteral("EXCEPTION_COURTORDER = -1 and ") : QString();
    // Four tests are needed to catch each kind of overlap. With a current span of 7 to 12, a
    // district of 6 to 8 matches because its highest grade 8 lies within 7 to 12. With a current
    // span of 7 to 8, a district of 1 to 12 has neither end inside, and matches only because 7
    // lies between 1 and 12. The bounds are therefore bound as low, high, low, high for the first
    // two tests, then low and high once each for the last two.
    return run(kDistrictColumns + QStringLiteral("d.IS_BASIC_AID <> -1 and ") + courtOrder +
                   QStringLiteral("d.stat_type = 'OPEN' and d.COUNTY_ID = ? "
                                  "and DISTRICT_TYPE in ('ELEMENTARY', 'UNIFIED', 'HIGH') "
                                  "and fiscal_year = ? and d.school_id = 0 "
                                  "and substr(d.school_district_id, 1, 2) <> '10' "
                                  "and (lowest_grade between ? and ? or highest_grade between ? and ? "
                                  "or ? between lowest_grade and highest_grade "
                                  "or ? between lowest_grade and highest_grade) "
                                  "order by d.school_district_name"),
               {county, g.ReportYear, low, high, low, high, low, high});
}

const QString kSelpaKeyColumns = QStringLiteral("Str(d.SCHOOL_DISTRICT_ID) || ':' || Str(d.SCHOOL_ID) as HashedValue");

} // namespace

// The first matching form decides. Form 22 has its own query only when the current county is 41
// and otherwise falls through to the general list at the end. None of the queries sorts, so a
// caller must not count on an order.
tv::Recordset getRS_Counties(const clsGlobalParam& g)
{
    const QString columns = QStringLiteral("select distinct county_id, county_name as county from qor_leas where ");
    if (g.FormNo == 25)
        return run(columns + QStringLiteral("fiscal_year = ? and LEA_TYPE = 2 and EXCEPTION_ATT_SUPP_LIST = -1 "
                                            "and stat_type = 'OPEN'"),
                   {g.ReportYear});
    if (g.FormNo == 22 && g.CountyID == 41)
        return run(columns + QStringLiteral("fiscal_year = ? and LEA_TYPE = 2 and stat_type = 'OPEN' and COUNTY_ID = ?"),
                   {g.ReportYear, g.CountyID});
    // The current county is left out here, so its code is bound ahead of the year.
    if (g.FormNo == 80)
        return run(columns + QStringLiteral("county_id <> ? and fiscal_year = ? and LEA_TYPE = 2 and stat_type = 'OPEN'"),
                   {g.CountyID, g.ReportYear});
    return run(columns + QStringLiteral("fiscal_year = ? and LEA_TYPE = 2 and stat_type = 'OPEN'"), {g.ReportYear});
}

// The tax type matters for form 29 only; form 30 ignores it. For form 29 the report period decides
// which of the two county columns is matched with the current county, and for tax type 0 also
// which table is read.
tv::Recordset getRS_CountiesForTax(int taxType, const clsGlobalParam& g)
{
    const bool earlyPeriod = g.ReportPeriod == 1 || g.ReportPeriod == 2;
    if (g.FormNo == 29 && taxType == 0) {
        if (earlyPeriod)
            return run(QStringLiteral("select distinct loc_county_id as countyid, county_name as COUNTY from taxcoe "
                                      "where county_id = ?"),
                       {g.CountyID});
        // Compared with periods 1 and 2 the two columns change roles: the current county is looked
        // up as loc_county_id and the county_id of the rows found is returned, under the same
        // column names.
        return run(QStringLiteral("select distinct county_id as countyid, county_name as COUNTY from taxcoe1 "
                                  "where loc_county_id = ?"),
                   {g.CountyID});
    }
    if (g.FormNo == 29 && taxType == 1) {
        if (earlyPeriod)
            return run(QStringLiteral("select distinct county_id, county_name from taxsd2 where loc_county_id = ?"),
                       {g.CountyID});
        return run(QStringLiteral("select distinct COUNTY_ID, COUNTY_Name from taxsd2 where county_id = ?"), {g.CountyID});
    }
    if (g.FormNo == 30)
        return run(QStringLiteral("select distinct COUNTY_ID, COUNTY_Name from qor_leas where stat_type = 'OPEN' "
                                  "and lea_type = 2 and county_id = ?"),
                   {g.CountyID});
    return {};
}

// The county comes from the caller, while form, year and district type come from the context. Each
// case differs in the kinds of LEA it admits.
tv::Recordset getRS_Districts(const QVariant& countyArgument, const clsGlobalParam& g)
{
    const qlonglong county = countyOf(countyArgument);
    // Without a county there is nothing to list.
    if (county <= 0)
        return {};
    switch (g.FormNo) {
    case 50:
        // The type condition stands between the two placeholders but has none itself, so the
        // values remain county, then year.
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and d.COUNTY_ID = ?") +
                       districtTypeCondition(g.DistrictType) +
                       QStringLiteral(" and lea_type = 3 and fiscal_year = ? and d.school_id = 0 "
                                      "and substr(d.school_district_id, 1, 2) <> '10' order by d.school_district_name"),
                   {county, g.ReportYear});
    case 25:
        return run(kDistrictColumns +
                       QStringLiteral("EXCEPTION_ATT_SUPP_LIST = -1 and LEA_TYPE = 3 and d.IS_BASIC_AID <> -1 "
                                      "and d.stat_type = 'OPEN' and d.COUNTY_ID = ?") +
                       districtTypeCondition(g.DistrictType) +
                       QStringLiteral(" and fiscal_year = ? and d.school_id = 0 order by d.school_district_name"),
                   {county, g.ReportYear});
    // Admits LEA types 2, 3 and 4 and does not ask for school 0, so school rows take part too;
    // distinct folds those of one district into a single line.
    case 45:
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and d.COUNTY_ID = ? and fiscal_year = ? "
                                                     "and d.school_id <> -1 and (lea_type = 3 or lea_type = 2 or lea_type = 4) "
                                                     "order by d.school_district_name"),
                   {county, g.ReportYear});
    case 26:
        // The report year's rows only, so a district renamed between years is listed once.
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and AdultEdCOEParticipation = -1 "
                                                     "and d.COUNTY_ID = ? and d.fiscal_year = ?"),
                   {county, g.ReportYear});
    case 22:
        return districtsOverlappingGrades(county, g);
    // The test on the first two characters drops ids by their leading digits, whatever their
    // length: 10199 and 1057 both go, 41057 stays. Forms 50 and 22 apply the same test; forms 25,
    // 45 and 26 do not.
    default:
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and d.COUNTY_ID = ? and fiscal_year = ? "
                                                     "and d.school_id = 0 and lea_type = 3 "
                                                     "and substr(d.school_district_id, 1, 2) <> '10' "
                                                     "order by d.school_district_name"),
                   {county, g.ReportYear});
    }
}

namespace {
// Shared start of the three school lists, limited to the current district. The tail must begin
// with "and", bring its own ordering and contain no placeholder, since exactly three values are
// bound.
tv::Recordset smallSchools(const QString& tail, const clsGlobalParam& g)
{
    return run(QStringLiteral("select d.school_id, d.school_name from qor_leas d where d.stat_type = 'OPEN' "
                              "and d.fiscal_year = ? and d.county_id = ? and d.school_district_id = ? ") +
                   tail,
               {g.ReportYear, g.CountyID, g.DistrictID});
}
} // namespace

tv::Recordset getRS_DistrictsNSES(const QVariant&, const clsGlobalParam& g)
{
    return smallSchools(QStringLiteral("and EXCEPTION_SD_SCH_2501 = -1 and lea_type = 4 and CHARTER_ID = 'N' "
                                       "and (DISTRICT_TYPE = 'ELEMENTARY' or DISTRICT_TYPE = 'UNIFIED') "
                                       "and (SCHL_TYPE = 'ELEMENTARY' or SCHL_TYPE = 'MIDDLE') order by d.school_name"),
                        g);
}

// The exemption by school id sits inside the school type parentheses, so that school must still be
// open, non-charter, flagged and in the current district to appear.
tv::Recordset getRS_DistrictsNSHS(const QVariant&, const clsGlobalParam& g)
{
    // School 2730133 is listed whatever its school type.
    return smallSchools(QStringLiteral("and EXCEPTION_SD_SCH_2501 = -1 and lea_type = 4 and CHARTER_ID = 'N' "
                                       "and (DISTRICT_TYPE = 'HIGH' or DISTRICT_TYPE = 'UNIFIED') "
                                       "and ((SCHL_TYPE = 'HIGH SCHOOL' or SCHL_TYPE = 'JUNIOR HIGH' "
                                       "or SCHL_TYPE = 'JUVENILE HALL') or school_id = 2730133) order by d.school_name"),
                        g);
}

// Unlike the other two school lists, this one does not ask for EXCEPTION_SD_SCH_2501.
tv::Recordset getRS_DistrictsNSCHS(const QVariant&, const clsGlobalParam& g)
{
    return smallSchools(QStringLiteral("and lea_type = 4 and CHARTER_ID = 'N' "
                                       "and (DISTRICT_TYPE = 'HIGH' or DISTRICT_TYPE = 'UNIFIED') "
                                       "and SCHL_TYPE = 'CONTINUATION' order by d.school_name"),
                        g);
}

// Rows are not made distinct, so a district and its schools can each appear; HashedValue tells
// them apart, for instance " 57500: 0" for school 0 of district 57500. Both variants bind the
// year, then the region.
tv::Recordset getRS_SELPADistricts(const QString& region, bool allocationOnly, const clsGlobalParam& g)
{
    const QString columns = QStringLiteral("select d.SCHOOL_DISTRICT_ID as SELPA_DISTRICT_ID, "
                                           "d.SCHOOL_DISTRICT_NAME as SELPA_DISTRICT_NAME, "
                                           "d.SCHOOL_ID as SELPA_SCHOOL_ID, ") +
                            kSelpaKeyColumns;
    if (allocationOnly)
        return run(columns + QStringLiteral(", SELPA_AU_Region, SELPA_DistrictRegion from qor_leas d "
                                            "where d.stat_type = 'OPEN' and d.fiscal_year = ? and d.selpa_au_region = ? "
                                            "and AllocationProgram = -1 order by d.SCHOOL_DISTRICT_NAME"),
                   {g.ReportYear, region});
    return run(columns + QStringLiteral(" from qor_leas d where d.stat_type = 'OPEN' and d.fiscal_year = ? "
                                        "and d.selpa_au_region = ? order by d.SCHOOL_DISTRICT_NAME"),
               {g.ReportYear, region});
}

tv::Recordset getRS_SELPAAus(const QString& region, const clsGlobalParam& g)
{
    const QString tail = QStringLiteral(" from qor_leas d where ");
    // These two forms go by county and year and leave the region argument unused. The unit's name
    // is read from selpa_name here and from the district name for other forms, yet comes back
    // under the same column name.
    if (g.FormNo == 88 || g.FormNo == 89) {
        const QString columns = QStringLiteral("select d.SCHOOL_DISTRICT_ID as SELPA_DISTRICT_ID, "
                                               "d.selpa_name as SELPA_AU_NAME, d.SCHOOL_ID as SELPA_SCHOOL_ID, ") +
                                kSelpaKeyColumns + tail;
        // In counties 36 and 19 the tax allocation lists only the units whose code begins with 10.
        const QString unitCode = g.FormNo == 89 && (g.CountyID == 36 || g.CountyID == 19)
                                     ? QStringLiteral("substr(d.SCHOOL_DISTRICT_ID, 1, 2) = '10' and ")
                                     : QString();
        return run(columns + unitCode +
                       QStringLiteral("d.stat_type = 'OPEN' and lea_type = 5 and selpa_au_region is not null "
                                      "and county_id = ? and fiscal_year = ? order by d.SCHOOL_DISTRICT_NAME"),
                   {g.CountyID, g.ReportYear});
    }
    // Lists the units outside the given region. A row whose region is Null is left out as well,
    // because in SQL a comparison with Null is never true.
    return run(QStringLiteral("select d.SCHOOL_DISTRICT_ID as SELPA_DISTRICT_ID, "
                              "d.SCHOOL_DISTRICT_NAME as SELPA_AU_NAME, d.SCHOOL_ID as SELPA_SCHOOL_ID, ") +
                   kSelpaKeyColumns + tail +
                   QStringLiteral("d.stat_type = 'OPEN' and d.fiscal_year = ? and d.selpa_au_region <> ? and lea_type = 5 "
                                  "order by d.SCHOOL_DISTRICT_NAME"),
               {g.ReportYear, region});
}

// The county condition is in the shared part, so group 5 gets the units that lie in both its
// region and the current county. The base ends with a blank so that either the region condition or
// the ordering can follow directly.
tv::Recordset getRS_SelpaEstimateUnits(const clsGlobalParam& g)
{
    const QString base = QStringLiteral("select d.SCHOOL_DISTRICT_ID as SELPA_DISTRICT_ID, d.selpa_name as SELPA_DISTRICT_NAME, "
                                        "d.SCHOOL_ID as SELPA_SCHOOL_ID, ") +
                         kSelpaKeyColumns +
                         QStringLiteral(", SELPA_AU_Region, SELPA_DistrictRegion from qor_leas d where d.stat_type = 'OPEN' "
                                        "and d.LEA_TYPE = 5 and d.fiscal_year = ? and d.COUNTY_ID = ? ");
    const QString order = QStringLiteral("order by d.SCHOOL_DISTRICT_NAME");
    if (g.LogonUserGroup == 2)
        return run(base + order, {g.ReportYear, g.CountyID});
    if (g.LogonUserGroup == 5)
        return run(base + QStringLiteral("and d.selpa_au_region = ? ") + order, {g.ReportYear, g.CountyID, g.AURegion});
    return {};
}

tv::Recordset getRS_ROCPCounties(bool small, const clsGlobalParam& g)
{
    if (g.UserGroup != 2 && g.UserGroup != 3)
        return {};
    // A group 3 user sees only the small ROC/P the context names, whereas group 2 gets the small
    // ones of the whole county from the next query, which also returns the rocp column.
    if (small && g.UserGroup == 3)
        return run(QStringLiteral("select distinct school_district_id, school_district_name from qor_leas "
                                  "where county_id = ? and school_district_id = ? and fiscal_year = ? "
                                  "and LEA_TYPE = 6 and ROCP_SMALL = 1 and stat_type = 'OPEN' "
                                  "order by school_district_name"),
                   {g.CountyID, g.RocpId, g.ReportYear});
    if (small)
        return run(QStringLiteral("select distinct school_district_id, school_district_name, rocp from qor_leas "
                                  "where county_id = ? and fiscal_year = ? and ROCP_TYPE = 1 and LEA_TYPE = 6 "
                                  "and ROCP_SMALL = 1 and stat_type = 'OPEN' order by school_district_name"),
                   {g.CountyID, g.ReportYear});
    // Without the small flag both groups are limited to the ROC/P of the context.
    return run(QStringLiteral("select distinct school_district_id, school_district_name from qor_leas "
                              "where county_id = ? and school_district_id = ? and fiscal_year = ? "
                              "and LEA_TYPE = 6 and stat_type = 'OPEN' order by school_district_name"),
               {g.CountyID, g.RocpId, g.ReportYear});
}

tv::Recordset getRS_DistrictsForCOETax(const QVariant& countyArgument, int taxType, const clsGlobalParam& g)
{
    const qlonglong county = countyOf(countyArgument);
    if (g.FormNo == 29 && taxType == 0)
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and d.county_id = ? and d.fiscal_year = ? "
                                                     "and d.school_id = 0 and lea_type = 2 "
                                                     "order by d.school_district_name"),
                   {county, g.ReportYear});
    // For the current county its own districts are read from the LEA master. Any other county is
    // looked up in taxsd as a pair with the current one, and select * returns whatever columns
    // that table has, so the column set depends on the county picked.
    if (g.FormNo == 29 && taxType == 1) {
        if (county == g.CountyID)
            return run(QStringLiteral("select distinct d.school_district_id as school_district_id, "
                                      "d.school_district_name as school_district_name, d.county_id from qor_leas d "
                                      "where d.stat_type = 'OPEN' and d.county_id = ? and d.fiscal_year = ? "
                                      "and d.school_id = 0 and lea_type = 3 order by d.school_district_name"),
                       {g.CountyID, g.ReportYear});
        return run(QStringLiteral("select * from taxsd where county_id = ? and loc_county_id = ?"), {county, g.CountyID});
    }
    if (g.FormNo == 30)
        return run(kDistrictColumns + QStringLiteral("d.stat_type = 'OPEN' and d.county_id = ? and d.fiscal_year = ? "
                                                     "and d.school_id = 0 and (lea_type = 2 or lea_type = 3) "
                                                     "order by d.school_district_name"),
                   {g.CountyID, g.ReportYear});
    return {};
}

// The form is taken from the argument and not from the context, while the user group, year and
// county do come from the context. The order of the bound values changes from query to query, with
// the ROC/P code first for form 94 and last for forms 95 and 96.
tv::Recordset getRS_DistrictsForROCP(const QVariant& rocpArgument, int formNo, const clsGlobalParam& g)
{
    const std::optional<qlonglong> rocp = codeOf(rocpArgument);
    if (!rocp)
        return {};
    const QString columns = QStringLiteral("select distinct school_district_id, school_district_name from qor_leas "
                                           "where stat_type = 'OPEN' ");
    const bool district = g.UserGroup == 3;
    const bool county = g.UserGroup == 2;
    if (formNo == 94 && district)
        return run(columns + QStringLiteral("and rocp = ? and fiscal_year = ? and school_id = 0 "
                                            "and (lea_type = 3 or lea_type = 2) order by school_district_name"),
                   {*rocp, g.ReportYear});
    // Group 2 is held to LEA type 2 within its own county; the group 3 query above takes types 2
    // and 3 with no county limit.
    if (formNo == 94 && county)
        return run(columns + QStringLiteral("and rocp = ? and fiscal_year = ? and school_id = 0 and county_id = ? "
                                            "and lea_type = 2 order by school_district_name"),
                   {*rocp, g.ReportYear, g.CountyID});
    if (formNo == 95 && district)
        return run(columns + QStringLiteral("and fiscal_year = ? and school_id = 0 and county_id = ? "
                                            "and school_district_id = ? and ROCP_SMALL = 1 and lea_type = 3 and rocp = ?"),
                   {g.ReportYear, g.CountyID, g.DistrictID, *rocp});
    if ((formNo == 95 || formNo == 96) && county)
        return run(columns + QStringLiteral("and fiscal_year = ? and school_id = 0 and county_id = ? and lea_type = 3 "
                                            "and ROCP_SMALL = 1 and rocp = ? order by school_district_name"),
                   {g.ReportYear, g.CountyID, *rocp});
    // Wider than form 95 for the same group: all small ROC/P districts of the county taking part,
    // not just the current district.
    if (formNo == 96 && district)
        return run(columns + QStringLiteral("and fiscal_year = ? and school_id = 0 and county_id = ? "
                                            "and ROCP_SMALL = 1 and lea_type = 3 and rocp = ?"),
                   {g.ReportYear, g.CountyID, *rocp});
    return {};
}

tv::Recordset getRS_SchoolForROCP(const QVariant& districtArgument, const QVariant& rocpArgument,
                                  const clsGlobalParam& g)
{
    const std::optional<qlonglong> district = codeOf(districtArgument);
    const std::optional<qlonglong> rocp = codeOf(rocpArgument);
    // Both codes are needed, so the list stays empty until a district and a ROC/P have been
    // chosen. A code of 0 passes this test and is looked up like any other.
    if (!district || !rocp)
        return {};
    return run(QStringLiteral("select distinct school_id, school_name from qor_leas where stat_type = 'OPEN' "
                              "and school_district_id = ? and fiscal_year = ? and lea_type = 4 "
                              "and charter_id = 'N' and Rocp = ? order by school_name"),
               {*district, g.ReportYear, *rocp});
}

namespace tv {

// Counterpart of the key column built for the SELPA lists. For " 57500: 0" the colon is at
// position 6, so the left part " 57500" gives 57500 and the rest " 0" gives 0. A text without a
// colon is read as a district alone, with school 0.
SelpaKey splitSelpaKey(const QVariant& hashedValue)
{
    const QString text = hashedValue.toString();
    const int colon = int(text.indexOf(QLatin1Char(':')));
    SelpaKey key;
    const QString district = colon < 0 ? text : text.left(colon);
    const QString school = colon < 0 ? QString() : text.mid(colon + 1);
    // The parts may carry blanks around the digits, as in the example. A failed conversion,
    // including a number too large for int, gives 0, so a caller cannot tell a bad key from a real
    // 0.
    key.districtId = district.trimmed().toInt();
    key.schoolId = school.trimmed().toInt();
    return key;
}

} // namespace tv
