/*
 * Decides whether an entry screen applies to the LEA and year of a context, from the context's own
 * flags and at most one query on qor_leas. Charter screens are tested against a table in which
 * rows of one form are alternatives and the conditions within a row must all hold. District
 * screens are looked up in a fixed list, and small school screens depend on the period and a
 * count. No answer is stored between calls, so each one follows the database as it stands.
 */
#include "core/Applicability.h"

#include "core/clsGlobalParam.h"
#include "platform/Connection.h"

#include <QList>
#include <QStringList>

namespace tv {

namespace {

enum class Funding {
    Any,            // any letter, none too
    NotNullNorNX,   // a letter other than N and X
    NotNullNorLDX,  // a letter other than L, D and X
};

// One way a charter screen applies: every condition of the row must hold.
struct CharterRule {
    const char* form;
    QList<int> fillByDistrict;  // CS_BA_CHARTER_FILL_BY_DIST
    QList<int> charterTypes;    // CHARTER_TYPE
    Funding funding;            // CharterFundingType
};

// EDS_CS shows why a form may have two rows: charter types 1, 5 and 7 pass with any funding, while
// 2, 3, 4 and 6 also need a funding letter other than N and X. Form names must be upper case here,
// as the caller's name is upper-cased before the comparison.
const QList<CharterRule>& charterRules()
{
    static const QList<CharterRule> rules = {
        {"EDS_CS", {0}, {1, 5, 7}, Funding::Any},
        {"EDS_CS", {0}, {2, 3, 4, 6}, Funding::NotNullNorNX},
        {"CS_BA", {0, -1}, {2, 3, 4, 6}, Funding::NotNullNorNX},
        {"ATT_CS_RL", {0}, {6}, Funding::NotNullNorLDX},
        {"ATT_CS_BG_U", {0}, {2, 3, 4, 6}, Funding::NotNullNorNX},
        {"ATTCOECHCCSE", {0}, {1, 5}, Funding::Any},
        {"SCICS", {0}, {1, 5}, Funding::Any},
        {"ATTCSBGCOE", {0}, {1, 5, 7}, Funding::Any},
    };
    return rules;
}

// The district types of ATT_CS_BG_U, exactly as stored.
const QStringList kBlockGrantDistrictTypes = {QStringLiteral("UNIFIED"), QStringLiteral("HIGH"),
                                              QStringLiteral("ELEMENTARY")};

// The district screens an all-charter district keeps.
const QStringList kAllCharterDistrictScreens = {
    QStringLiteral("ATT_SD"),          QStringLiteral("ATT_SD_BS"),        QStringLiteral("ATT_SD_SUPP"),
    QStringLiteral("BRL_SD_CSP_NEW"),  QStringLiteral("BRL_SD_NSES_ADA"),  QStringLiteral("BRL_SD_NSHS_ADA"),
    QStringLiteral("BRL_SD_NSCHS_ADA"), QStringLiteral("SE_ROZER_ROCPH"),  QStringLiteral("GATE"),
    QStringLiteral("HIGHRISKYOUTH"),   QStringLiteral("ROCPSCHOOL"),
};

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// A number column holds one of the codes; a null never does.
bool numberIn(const QVariant& value, const QList<int>& codes)
{
    // A null number may convert to 0, and 0 is one of the fill-in codes, so a null has to be
    // refused before the conversion.
    if (isNull(value))
        return false;
    bool ok = false;
    const int code = value.toInt(&ok);
    return ok && codes.contains(code);
}

bool fundingHolds(const QVariant& value, Funding funding)
{
    if (funding == Funding::Any)
        return true;
    if (isNull(value))
        return false;
    const QString letter = value.toString();
    const QStringList refused = funding == Funding::NotNullNorNX
                                    ? QStringList{QStringLiteral("N"), QStringLiteral("X")}
                                    : QStringList{QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("X")};
    return !refused.contains(letter);  // exact and case-sensitive: "n" is another letter
}

} // namespace

bool IsCharterFormApplicable(const QString& formName, const clsGlobalParam& context, Connection& connection)
{
    const QString form = formName.toUpper();
    // Tested before the query, so an unfitting district type costs no database access.
    if (form == QLatin1String("ATT_CS_BG_U") && !kBlockGrantDistrictTypes.contains(context.DistrictType))
        return false;
    Recordset charter = connection.query(
        QStringLiteral("SELECT SCHOOL_ID, CHARTER_TYPE, CS_BA_CHARTER_FILL_BY_DIST, CharterFundingType FROM qor_leas "
                       "WHERE LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND FISCAL_YEAR = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND STAT_TYPE = 'OPEN'"),
        {context.ReportYear, context.CountyID, context.DistrictID, context.SchoolId});
    if (charter.eof())
        return false;
    for (const CharterRule& rule : charterRules()) {
        if (form != QLatin1String(rule.form))
            continue;
        // For ATT_CS_RL, fill-in flag 0, type 6 and funding N pass, while funding D fails the row;
        // that form has no second row, so the answer is then false.
        if (numberIn(charter.value(2), rule.fillByDistrict) && numberIn(charter.value(1), rule.charterTypes) &&
            fundingHolds(charter.value(3), rule.funding))
            return true;
    }
    return false;
}

bool IsDistrictAttendanceFormApplicable(const QString& formName, const clsGlobalParam& context)
{
    if (!context.AllCharterDistrict)
        return true;
    return kAllCharterDistrictScreens.contains(formName.toUpper());
}

bool IsSmallSchoolFormApplicable(const QString&, const clsGlobalParam& context, Connection& connection)
{
    const QVariant migrant = connection.scalar(
        QStringLiteral("SELECT count(*) FROM qor_leas WHERE LEA_TYPE = 3 AND FISCAL_YEAR = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN' AND MigrantPopulation = -1"),
        {context.ReportYear, context.CountyID, context.DistrictID});
    // The count decides only in period 3: there a count of 0 gives false and 1 or more gives true.
    // Any other period gives true whatever the count.
    return context.ReportPeriod != 3 || migrant.toInt() > 0;
}

} // namespace tv
