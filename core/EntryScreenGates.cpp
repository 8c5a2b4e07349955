/*
 * Decides whether an entry screen may open for the current LEA by running the gate steps listed
 * for that screen. decideEntryScreen finds the upper-cased name in a fixed table and hands each
 * step to passes, which answers from the context, the LEA grid row or the database. The first step
 * that fails refuses the screen, and the steps after it do not run. Two of the steps also write
 * district grades into the context, so a decision can change what the caller passed in.
 */
#include "core/EntryScreenGates.h"

#include "core/Applicability.h"
#include "core/clsGlobalParam.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"

#include <QList>

namespace tv {

namespace {

enum class Step {
    DistrictAttendance,  // IsDistrictAttendanceFormApplicable
    SmallSchool,         // IsSmallSchoolFormApplicable
    Charter,             // IsCharterFormApplicable
    DistrictTypeIn,      // the context's district type is one of the texts, exactly
    DistrictGrades,      // reads the district row's grades into the context; never refuses
    GradesUpTo8,         // DistrictGrades, then refused when the lowest grade is above 8
    RocpSmallSchool,     // county office: type not 3 and small; district: type 2 or 3 and small
    RocpLocal,           // county office: type 1; district: type 2 or 3
    DistrictCode10,      // the grid row's district code begins with 10
    DistrictCodeNot10,   // it does not, and is not empty
    LogonCountyOffice,   // the logon group is 2
    SelpaOwnRegion,      // the grid row's SELPA district region is its administrative-unit region
    Query,               // a row of qor_leas answers the condition
};

// The table fills these members by position, so their order matters: a Query step has to write {}
// for texts to reach its condition.
struct GateStep {
    Step step;
    QStringList texts = {};  // DistrictTypeIn
    // Appended after an AND, so a condition with an OR in it has to carry its own brackets.
    QString condition = {};  // Query: further condition on qor_leas, values bound by queryParams
    int queryKind = 0;
};

// Each kind fixes which values anyRow binds after the year, and in what order. Counting from 1
// keeps the kinds apart from GateStep's default 0, for which only the year is bound.
enum QueryKind { DistrictOnly = 1, CountyOnly, InfantSelpa };

// Compared whole and with case, so each accepted spelling has to be listed: "Unified" would match
// none of these.
const QStringList kElementaryTypes{"ELEM", "ELEMENTARY", "UNIFIED", "UNIF"};
const QStringList kHighTypes{"HIGH", "UNIFIED", "UNIF"};
const QStringList kAllTypes{"HIGH", "UNIFIED", "UNIF", "ELEM", "ELEMENTARY"};

struct EntryScreen {
    // Must be written in upper case, since it is compared with the upper-cased form name and would
    // otherwise never be found.
    const char* name;
    // Run from first to last. An empty list lets the screen open for whichever LEA is current.
    QList<GateStep> gate;
};

// The table copies the type lists above when it is first asked for, so it must not be called while
// other files' static objects are still being set up.
const QList<EntryScreen>& entryScreens()
{
    // Stands first in the gates that use it, so a district it refuses never reaches their own
    // queries or has its grades read into the context.
    const GateStep attendance{Step::DistrictAttendance};
    const GateStep charter{Step::Charter};
    static const QList<EntryScreen> screens = {
        {"BRL_SD_CSP_NEW", {attendance, {Step::GradesUpTo8}}},
        {"BRL_SD_NSES_ADA", {attendance, {Step::DistrictTypeIn, kElementaryTypes}, {Step::SmallSchool}}},
        {"BRL_SD_NSHS_ADA", {attendance, {Step::DistrictTypeIn, kHighTypes}, {Step::SmallSchool}}},
        {"BRL_SD_NSCHS_ADA", {attendance, {Step::DistrictTypeIn, kHighTypes}}},
        {"SMALL SCHOOL FUNDING MODEL", {attendance, {Step::DistrictTypeIn, kAllTypes}}},
        {"ATT_SD", {attendance, {Step::DistrictGrades}}},
        {"ATT_SD_BS",
         {attendance, {Step::Query, {}, "lea_type = 3 AND is_basic_aid_CHOICE = -1 AND school_district_id = ?", DistrictOnly}}},
        {"ATT_SD_SUPP",
         {attendance, {Step::Query, {}, "lea_type = 3 AND school_district_id = ? AND EXCEPTION_ATT_SUPP = -1", DistrictOnly}}},
        {"SE_ROZER_ROCPH",
         {attendance,
          {Step::Query, {}, "DISTRICT_TYPE <> 'ELEMENTARY' AND lea_type IN (2, 3) AND school_district_id = ?", DistrictOnly}}},
        {"GATE", {attendance}},
        {"HIGHRISKYOUTH",
         {attendance, {Step::Query, {}, "HighRiskYouth = -1 AND lea_type IN (2, 3) AND school_district_id = ?", DistrictOnly}}},
        {"ROCPSCHOOL", {attendance, {Step::RocpSmallSchool}}},
        {"EDS_CS", {charter}},
        {"ATT_CS_BG_U", {charter}},
        {"ATT_CS_RL", {charter}},
        {"CS_BA", {charter}},
        {"ATTCSBGCOE", {charter}},
        {"SCICS", {charter}},
        {"ATTCOECHCCSE", {charter}},
        {"ATTCOE", {}},
        {"ATTCOECCSE", {}},
        {"ROCPLOCAL", {{Step::RocpLocal}}},
        // Its rows are the same ROC/P and district pairs as form 94's, entered by the same LEAs.
        {"ROCPDISTRICT", {{Step::RocpLocal}}},
        {"COUNTYREVENUELIMITFORMO", {}},
        {"ROCPSCHOOLREVLOCAL", {attendance, {Step::RocpSmallSchool}}},
        {"CROSSCTYREVLT", {}},
        {"DISTRICTLIMITK12", {}},
        {"TAX", {{Step::DistrictCode10}}},
        {"TAXMISC", {}},
        {"SPEDTAXALLOC", {{Step::Query, {}, "lea_type = 2 AND selpaTax = -1 AND county_id = ?", CountyOnly}}},
        {"SELPAADAALLOC",
         {{Step::LogonCountyOffice}, {Step::Query, {}, "lea_type = 2 AND selpaada = -1 AND county_id = ?", CountyOnly}}},
        {"SECOSTPOOL", {}},
        {"SENPSLCI", {}},
        {"SESNF", {{Step::DistrictCodeNot10}}},
        {"INFANTFUNDING",
         {{Step::SelpaOwnRegion},
          {Step::Query, {},
           "lea_type = 5 AND InfantProgram = -1 AND SCHOOL_DISTRICT_ID = ? AND county_id = ? AND school_id = ?",
           InfantSelpa}}},
    };
    return screens;
}

// Text of nothing but spaces counts as empty, while a stored 0 is a value.
bool isNullOrEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// A column the row does not have and a null cell both give an empty text, so callers need no check
// of their own.
QString cellText(const QVariantMap& leaRow, const char* column)
{
    const QVariant v = leaRow.value(QLatin1String(column));
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

// The first two characters of the grid row's district code, taken as a number, are 10.
bool districtCodeIs10(const QVariantMap& leaRow)
{
    return vb::Val(cellText(leaRow, "district_id").left(2)) == 10;
}

// Asks whether at least one open row of the report year meets the step's condition.
bool anyRow(Connection& connection, const GateStep& step, const clsGlobalParam& context)
{
    // Values are bound by position: the year belongs to the placeholder in the fixed part of the
    // statement, so it comes first and the condition's own values follow.
    QVariantList params{context.ReportYear};
    switch (step.queryKind) {
    case DistrictOnly:
        params << context.DistrictID;
        break;
    case CountyOnly:
        params << context.CountyID;
        break;
    case InfantSelpa:
        // The same order as the placeholders in the INFANTFUNDING condition: district, county,
        // school. Reordering one side alone would compare the wrong columns.
        params << context.DistrictID << context.CountyID << context.SchoolId;
        break;
    }
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM qor_leas WHERE fiscal_year = ? AND stat_type = 'OPEN' AND ") +
                           step.condition,
                       params)
               .toInt() > 0;
}

// Copies the district's grade range into the context, and its small-district mark too when
// smallDistrict is set.
void readDistrictGrades(Connection& connection, clsGlobalParam& context, bool smallDistrict)
{
    Recordset district = connection.query(QStringLiteral("SELECT LOWEST_GRADE, HIGHEST_GRADE, SMALL_DISTRICT FROM qor_leas "
                                                         "WHERE fiscal_year = ? AND stat_type = 'OPEN' AND lea_type = 3 "
                                                         "AND school_district_id = ?"),
                                          {context.ReportYear, context.DistrictID});
    if (district.eof())
        return;  // the grade members keep their values
    const QVariant low = district.value(0);
    const QVariant high = district.value(1);
    // A blank grade opens the range on its side: 0 for the lowest and 12 for the highest. Text
    // that is not a number reads as 0 on either side.
    context.GradeEditLow = qint16(isNullOrEmpty(low) ? 0 : low.toInt());
    context.GradeEditHigh = qint16(isNullOrEmpty(high) ? 12 : high.toInt());
    if (smallDistrict) {
        const QVariant small = district.value(2);
        context.SmallDistrict = !isNullOrEmpty(small) && small.toInt() != 0;
    }
}

// Answers one step. The context is not const because the two grade steps write to it.
bool passes(const GateStep& step, const QString& form, clsGlobalParam& context, const QVariantMap& leaRow,
            Connection& connection)
{
    switch (step.step) {
    case Step::DistrictAttendance:
        return IsDistrictAttendanceFormApplicable(form, context);
    case Step::SmallSchool:
        return IsSmallSchoolFormApplicable(form, context, connection);
    case Step::Charter:
        return IsCharterFormApplicable(form, context, connection);
    case Step::DistrictTypeIn:
        return step.texts.contains(context.DistrictType);
    case Step::DistrictGrades:
        readDistrictGrades(connection, context, false);
        return true;
    case Step::GradesUpTo8:
        readDistrictGrades(connection, context, true);
        // A lowest grade of 8 passes and 9 is refused; a blank one was read as 0 and passes. With
        // no district row, the value already in the context decides.
        return context.GradeEditLow <= 8;
    case Step::RocpSmallSchool:
        // The same type means different things by user group: type 1 with a small ROC/P passes for
        // group 2 but not for group 3, and type 3 the other way round. Groups other than these two
        // are refused.
        if (context.UserGroup == 2)
            return context.RocpType != 3 && context.SmallRocp;
        if (context.UserGroup == 3)
            return (context.RocpType == 2 || context.RocpType == 3) && context.SmallRocp;
        return false;
    case Step::RocpLocal:
        if (context.UserGroup == 2)
            return context.RocpType == 1;
        if (context.UserGroup == 3)
            return context.RocpType == 2 || context.RocpType == 3;
        return false;
    case Step::DistrictCode10:
        return districtCodeIs10(leaRow);
    case Step::DistrictCodeNot10:
        // An empty code is tested for first, because it does not begin with 10 either and would
        // pass. A row without a district code therefore satisfies neither this step nor
        // DistrictCode10.
        return !cellText(leaRow, "district_id").isEmpty() && !districtCodeIs10(leaRow);
    case Step::LogonCountyOffice:
        return context.LogonUserGroup == 2;
    case Step::SelpaOwnRegion:
        return cellText(leaRow, "selpa_id") == cellText(leaRow, "selpa_au_region");
    case Step::Query:
        return anyRow(connection, step, context);
    }
    // Reached only by a step without a case above, so a new Step refuses its screen until it is
    // handled here.
    return false;
}

// The rules that name who enters the form, with the sentence that says so.
QString whoEntersBy(Step step)
{
    return step == Step::LogonCountyOffice ? QStringLiteral("Only the county office enters this screen.") : QString();
}

} // namespace

// The context may come back changed even from a refusal, as when GradesUpTo8 reads the grades and
// then finds the lowest too high.
GateOutcome decideEntryScreen(const QString& formName, clsGlobalParam& context, const QVariantMap& leaRow,
                              Connection& connection, QString* whoEnters)
{
    const QString form = formName.toUpper();
    for (const EntryScreen& screen : entryScreens()) {
        if (form != QLatin1String(screen.name))
            continue;
        for (const GateStep& step : screen.gate)
            if (!passes(step, form, context, leaRow, connection)) {
                // Written on refusal only, and set to an empty text when the failed step names
                // nobody. For the other outcomes the caller's string stays as it was.
                if (whoEnters)
                    *whoEnters = whoEntersBy(step.step);
                return GateOutcome::Refused;
            }
        return GateOutcome::Applicable;
    }
    return GateOutcome::NoEntry;
}

QStringList entryScreenNames()
{
    QStringList names;
    for (const EntryScreen& screen : entryScreens())
        names << QLatin1String(screen.name);
    return names;
}

} // namespace tv
