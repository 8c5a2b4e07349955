/*
 * Builds the queries that list open LEAs of the report year. openLeaListing() lists one kind of
 * LEA: LeaListingScope::from() gathers the facts, the first fitting rule supplies a condition, and
 * that is added to a common SELECT. openLeasInLogonScope() instead joins everything one logon
 * covers into a single result. Values are bound by position throughout, so each piece of SQL and
 * its values must be added in the same order.
 */
#include "core/LeaListing.h"

#include "core/clsGlobalParam.h"
#include "platform/Connection.h"

#include <functional>

namespace tv {

namespace {

const QString kStandardColumns = QStringLiteral(
    "SELECTED, PY_LEA_CORRECTED AS CORRECTED, COUNTY_ID, SCHOOL_DISTRICT_ID AS DISTRICT_ID, SCHOOL_ID, COUNTY_NAME, "
    "SCHOOL_DISTRICT_NAME AS DISTRICT_NAME, SCHOOL_NAME, DISTRICT_TYPE, FISCAL_YEAR, COUNTY_ID AS LOCATION_COUNTY_ID, "
    "LOWEST_GRADE, HIGHEST_GRADE, SELPA_AU_REGION, SELPA_DISTRICTREGION AS SELPA_ID, LEA_TYPE");
// SELPA_NAME and SELPA_COUNTY stand before SCHOOL_NAME here, so the columns from there on sit two
// places later than in the standard list. Code that serves both lists should go by name.
const QString kSelpaColumns = QStringLiteral(
    "SELECTED, PY_LEA_CORRECTED AS CORRECTED, COUNTY_ID, SCHOOL_DISTRICT_ID AS DISTRICT_ID, SCHOOL_ID, COUNTY_NAME, "
    "SCHOOL_DISTRICT_NAME AS DISTRICT_NAME, SELPA_NAME, AU_COUNTY AS SELPA_COUNTY, SCHOOL_NAME, DISTRICT_TYPE, "
    "FISCAL_YEAR, COUNTY_ID AS LOCATION_COUNTY_ID, LOWEST_GRADE, HIGHEST_GRADE, SELPA_AU_REGION, "
    "SELPA_DISTRICTREGION AS SELPA_ID, LEA_TYPE");

// A row with either region missing is left out, whether it holds NULL or empty text.
const QString kRegionsGiven =
    QStringLiteral(" AND COALESCE(SELPA_AU_REGION, '') <> '' AND COALESCE(SELPA_DISTRICTREGION, '') <> ''");

// The text starts with " AND" so that it can follow a WHERE clause directly, and params holds one
// value for each "?" in it, in order. A default Condition adds nothing.
struct Condition {
    QString sql;
    QVariantList params;
};

// One line of the listing rules: which logon lists which kind, and the rows it may see.
struct ListingRule {
    int logonUserGroup;
    int userGroup;
    std::function<bool(const LeaListingScope&)> applies;  // empty: always
    std::function<Condition(Connection&, const LeaListingScope&)> condition;
};

const QList<ListingRule>& listingRules()
{
    // A rule is found by the logon's group and the listed group together. Where a pair stands here
    // twice, the applies tests exclude each other, so their order does not matter; a new rule for
    // an existing pair must keep to that or be placed with care, as the first fit wins.
    static const QList<ListingRule> rules = {
        {2, 2, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 2 AND COUNTY_ID = ? AND SCHOOL_ID = 0"), {s.countyId}};
         }},
        {2, 3, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 3 AND COUNTY_ID = ?"), {s.countyId}};
         }},
        // A charter school whose basic aid supplement its district fills in is the district's to report.
        {2, 4, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND CS_BA_CHARTER_FILL_BY_DIST <> -1 AND LEA_TYPE = 4 AND CHARTER_ID = 'Y' "
                                             "AND COUNTY_ID = ?"),
                              {s.countyId}};
         }},
        {2, 7, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 2 AND COUNTY_ID = ? AND SCHOOL_ID = 0"), {s.countyId}};
         }},
        {3, 3, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 3 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                              {s.countyId, s.districtId}};
         }},
        {3, 4, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 4 AND COUNTY_ID = ? AND CHARTER_ID = 'Y' "
                                             "AND SCHOOL_DISTRICT_ID = ?"),
                              {s.countyId, s.districtId}};
         }},
        {4, 4, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 4 AND COUNTY_ID = ? AND CHARTER_ID = 'Y' "
                                             "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                              {s.countyId, s.districtId, s.schoolId}};
         }},
        {7, 7, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE = 2 AND COUNTY_ID = ? AND SCHOOL_ID = 0"), {s.countyId}};
         }},
        {2, 5, [](const LeaListingScope& s) { return s.auCountyId == 0; },
         [](Connection&, const LeaListingScope& s) {
             // The county is matched against AU_COUNTY, so a SELPA row located in another county
             // is listed too. The other rule for this pair matches COUNTY_ID and leaves out type
             // 3; both bind countyId, and auCountyId only chooses between them.
             return Condition{QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND AU_COUNTY = ?") + kRegionsGiven, {s.countyId}};
         }},
        {2, 5, [](const LeaListingScope& s) { return s.auCountyId != 0; },
         [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE IN (2, 5) AND COUNTY_ID = ?") + kRegionsGiven, {s.countyId}};
         }},
        {3, 5, [](const LeaListingScope& s) { return s.selpaAu; },
         [](Connection& c, const LeaListingScope& s) {
             // The regions are looked up by the logon's own district, not by the district the
             // context is on, and each becomes one bound value.
             const QStringList regions = selpaRegionsOf(c, s.logonDistrictId, s.auRegion);
             QVariantList params;
             for (const QString& r : regions)
                 params << r;
             return Condition{QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION") + inList(int(regions.size())) +
                                  kRegionsGiven,
                              params};
         }},
        {3, 5, [](const LeaListingScope& s) { return !s.selpaAu && s.districtType != QLatin1String("SELPA AU"); },
         [](Connection&, const LeaListingScope& s) {
             // Only the SELPA's region is required here, so a row of the district without an
             // SELPA_AU_REGION is still listed.
             return Condition{QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SCHOOL_DISTRICT_ID = ? "
                                             "AND COALESCE(SELPA_DISTRICTREGION, '') <> ''"),
                              {s.logonDistrictId}};
         }},
        {5, 5, {}, [](Connection&, const LeaListingScope& s) {
             return Condition{QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION = ?") + kRegionsGiven,
                              {s.auRegion}};
         }},
    };
    return rules;
}

} // namespace

LeaListingScope LeaListingScope::from(const clsGlobalParam& context, const clsGlobalParam& logonContext)
{
    // Everything comes from the working context but logonDistrictId. The two districts may differ,
    // and the SELPA rules for a district logon need the one that logged on.
    LeaListingScope s;
    s.logonUserGroup = context.LogonUserGroup;
    s.userGroup = context.UserGroup;
    s.countyId = context.CountyID;
    s.districtId = context.DistrictID;
    s.schoolId = context.SchoolId;
    s.logonDistrictId = logonContext.DistrictID;
    s.reportYear = context.ReportYear;
    s.auRegion = context.AURegion;
    s.selpaAu = context.bSelpaAu;
    s.auCountyId = context.AuCountyId;
    s.districtType = context.DistrictType;
    return s;
}

QString inList(int count)
{
    // A count of 2 gives " IN (?, ?)". The count must be the number of values the caller binds,
    // and at least 1 for a usable list; selpaRegionsOf() sees to that by never returning an empty
    // list.
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList selpaRegionsOf(Connection& connection, int districtId, const QString& fallbackRegion)
{
    // No fiscal year is asked for, so rows of several years can give the same region more than
    // once. Repeats do no harm inside IN, but they do count towards the number of markers.
    Recordset rows = connection.query(QStringLiteral("SELECT SELPA_AU_REGION FROM qor_leas WHERE LEA_TYPE = 5 "
                                                     "AND SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN'"),
                                      {districtId});
    QStringList regions;
    for (; !rows.eof(); rows.moveNext())
        regions << rows.value(0).toString();
    // The fallback keeps the list from being empty when the district has no open row of type 5.
    if (regions.isEmpty())
        regions << fallbackRegion;
    return regions;
}

Recordset openLeaListing(Connection& connection, const LeaListingScope& scope)
{
    // Stays empty when no rule fits, and the query then has just its common conditions, so a new
    // pair of groups needs a rule of its own.
    Condition extra;
    for (const ListingRule& rule : listingRules()) {
        if (rule.logonUserGroup == scope.logonUserGroup && rule.userGroup == scope.userGroup &&
            (!rule.applies || rule.applies(scope))) {
            extra = rule.condition(connection, scope);
            break;
        }
    }
    const bool selpa = scope.userGroup == 5;
    QString sql = QStringLiteral("SELECT ") + (selpa ? kSelpaColumns : kStandardColumns) +
                  QStringLiteral(" FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ?");
    QVariantList params{scope.reportYear};
    // The rows of a SELPA may lie in several counties, so for that kind the rule alone sets the
    // area.
    if (!selpa) {
        sql += QStringLiteral(" AND COUNTY_ID = ?");
        params << scope.countyId;
    }
    sql += extra.sql;
    // The rule's values follow the common ones, as its text does. For logon group 3 listing group
    // 3 in year 2020, county 10, district 5, the values are 2020, 10, 10, 5: the county is bound
    // once here and once more by the rule.
    params << extra.params;
    sql += selpa ? QStringLiteral(" ORDER BY SELPA_AU_REGION COLLATE NOCASE, SELPA_DISTRICTREGION COLLATE NOCASE")
                 : QStringLiteral(" ORDER BY COUNTY_NAME COLLATE NOCASE, SCHOOL_DISTRICT_NAME COLLATE NOCASE, "
                                  "SCHOOL_NAME COLLATE NOCASE");
    return Recordset::open(connection, sql, params, /*live=*/true);
}

Recordset openLeasInLogonScope(Connection& connection, int logonUserGroup, const clsGlobalParam& logonContext,
                               const clsGlobalParam& context)
{
    // County and district are the logon's, whatever LEA the context is on. The year, and below the
    // school of group 4 and the region of group 5, come from the context.
    const int county = logonContext.CountyID;
    const int district = logonContext.DistrictID;
    const int year = context.ReportYear;
    // Every branch of a UNION starts with this text, so the year has to be bound again for each
    // branch.
    const QString open = QStringLiteral("SELECT * FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ?");
    // Placed after the last branch, it sorts the whole union rather than that branch.
    const QString order = QStringLiteral(" ORDER BY LEA_TYPE, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_DISTRICTREGION");
    // Plain UNION, not UNION ALL: a row that fits two branches, such as a district found by both
    // its COUNTY_ID and its AU_COUNTY, comes out once.
    const QString union_ = QStringLiteral(" UNION ");
    // The district's own row and its charter schools (a charter of type 4 reports elsewhere).
    const QString ownDistrict = open + QStringLiteral(" AND LEA_TYPE = 3 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?");
    const QString ownCharters = open + QStringLiteral(" AND LEA_TYPE = 4 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                      "AND CHARTER_ID = 'Y' AND CHARTER_TYPE <> 4");
    switch (logonUserGroup) {
    case 2:
        // Four branches with a year and a county each make the eight values below. The last branch
        // goes by AU_COUNTY and so adds LEAs administered from this county but located in another.
        return connection.query(
            open + QStringLiteral(" AND LEA_TYPE = 2 AND COUNTY_ID = ?") + union_ + open +
                QStringLiteral(" AND LEA_TYPE = 3 AND COUNTY_ID = ?") + union_ + open +
                QStringLiteral(" AND LEA_TYPE = 4 AND COUNTY_ID = ? AND CHARTER_ID = 'Y' "
                               "AND CS_BA_CHARTER_FILL_BY_DIST <> -1") +
                union_ + open + QStringLiteral(" AND LEA_TYPE IN (2, 3, 5) AND AU_COUNTY = ?") + order,
            {year, county, year, county, year, county, year, county});
    case 3: {
        QString selpaPart;
        // Starts with the year because selpaPart begins with its own copy of the common text.
        QVariantList selpaParams{year};
        if (context.bSelpaAu) {
            const QStringList regions = selpaRegionsOf(connection, district, logonContext.AURegion);
            selpaPart = open + QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION") + inList(int(regions.size())) +
                        kRegionsGiven;
            for (const QString& r : regions)
                selpaParams << r;
        } else {
            selpaPart = open + QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SCHOOL_DISTRICT_ID = ? "
                                              "AND COALESCE(SELPA_DISTRICTREGION, '') <> ''");
            selpaParams << district;
        }
        // The values run in the order of the branches. With two regions A and B they are year,
        // county, district, then year, A, B, then year, county, district: nine in all. Moving a
        // branch means moving its values too.
        return connection.query(ownDistrict + union_ + selpaPart + union_ + ownCharters + order,
                                QVariantList{year, county, district} + selpaParams +
                                    QVariantList{year, county, district});
    }
    case 4:
        return connection.query(open + QStringLiteral(" AND LEA_TYPE = 4 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                      "AND SCHOOL_ID = ? AND CHARTER_ID = 'Y'") +
                                    order,
                                {year, county, district, context.SchoolId});
    case 7:
        return connection.query(open + QStringLiteral(" AND LEA_TYPE = 2 AND COUNTY_ID = ?") + order, {year, county});
    case 5:
        return connection.query(open + QStringLiteral(" AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION = ?") +
                                    kRegionsGiven,
                                {year, context.AURegion});
    default:
        // Thrown rather than returning no rows, so that an unknown group is not mistaken for a
        // logon without LEAs.
        throw DbError(QStringLiteral("User group %1 has no list of LEAs of its own.").arg(logonUserGroup));
    }
}

} // namespace tv
