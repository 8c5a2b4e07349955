/*
 * Builds and shows the certification exception report: the yes/no answers and comments held in
 * VelkLeaNotes for one report year, period and report type. The logon group, always read from the
 * global context, and the identifiers in the passed copy are first turned into a scope, which is a
 * piece of SQL with its values. exceptionAnswers runs that scope and groups the rows, and
 * buildExceptionReport fills the report and names the viewer's LEA in the heading. A missing scope
 * and an empty result both give no report, but they can differ in whether the user gets a message.
 * Values travel as bound parameters, so their order must follow the placeholders.
 */
#include "certification/CertificationException.h"

#include "certification/CertificationSupport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/VbFormat.h"

#include <QCoreApplication>

namespace tv::certification {

namespace {

Recordset query(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

// "?, ?, ?" for n values.
QString marks(int n)
{
    // For n = 0 this returns an empty text, which would leave "in ()" in the SQL. The callers
    // therefore test their list first or put a fallback value into it.
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Collects the distinct non-null values of one column in row order. Nulls must go, since a null
// bound into an "in" list matches no row.
QVariantList column(const Recordset& source, const QString& name, const QVariant& except = {})
{
    QVariantList values;
    // The source is const, and walking the rows needs a recordset that can be moved.
    Recordset rs = source;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(name);
        if (v.isNull() || !v.isValid())
            continue;
        if (except.isValid() && compareValues(v, except) == 0)
            continue;
        if (!values.contains(v))
            values << v;
    }
    return values;
}

// The values must stand in the order of the placeholders in the condition; the query appends year,
// period and type after them.
struct Scope {
    QString where;  // conditions on VelkLeaNotes, with '?' for each value
    QVariantList values;
    // An SQL expression, not a plain column name; its result is selected as SCHOOL_ID.
    QString schoolColumn;
    // True puts the two-digit county number in front of the district number; false selects the
    // bare district number.
    bool displayDistrict = true;
};

// The two expressions differ for negative numbers: a SCHOOL_ID of -1 becomes blank here but stays
// -1 in the next one. Both blank a 0.
const QString kSchoolBelowOne = QStringLiteral("case when SCHOOL_ID <= 0 then '' else SCHOOL_ID end");
const QString kSchoolZero = QStringLiteral("case when SCHOOL_ID = 0 then '' else SCHOOL_ID end");

// The SELPA answers a logon may see; nothing when a SELPA has no other LEA in its region.
std::optional<Scope> selpaScope(const clsGlobalParam& copy)
{
    // Two contexts are in use: the logon's group and rights come from the global one, the
    // identifiers mostly from the copy.
    const clsGlobalParam& g = clsGlobalParam::global();
    const qint64 C = copy.CountyID, D = copy.DistrictID, S = copy.SchoolId;
    Scope s;
    s.schoolColumn = kSchoolBelowOne;
    switch (g.LogonUserGroup) {
    case 2: {
        // The county offices, districts and SELPAs of other counties whose unit lies in this county.
        const QVariantList others = column(
            query(QStringLiteral("select SCHOOL_DISTRICT_ID from qor_leas where COUNTY_ID <> ? and AU_COUNTY = ? and "
                                 "FISCAL_YEAR = ? and LEA_TYPE in (2, 3, 5) and STAT_TYPE = 'OPEN'"),
                  {C, C, copy.ReportYear}),
            QStringLiteral("SCHOOL_DISTRICT_ID"));
        // The outer bracket is needed because the query appends "and" conditions, which bind
        // tighter than "or". With two other units the text becomes "(COUNTY_ID = ? or
        // (SCHOOL_DISTRICT_ID in (?, ?) and SCHOOL_ID <= 0))", with the county and then the two
        // districts as values.
        s.where = QStringLiteral("(COUNTY_ID = ?");
        s.values = {C};
        if (!others.isEmpty()) {
            s.where += QStringLiteral(" or (SCHOOL_DISTRICT_ID in (%1) and SCHOOL_ID <= 0)").arg(marks(int(others.size())));
            s.values += others;
        }
        s.where += QLatin1Char(')');
        return s;
    }
    case 3: {
        // Without this right the logon sees its own district only, with no lookup of regions.
        if (!g.bSelpaAu) {
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?");
            s.values = {C, D};
            s.schoolColumn = kSchoolZero;
            return s;
        }
        QVariantList regions = column(query(QStringLiteral("select SELPA_AU_REGION from qor_leas where LEA_TYPE = 5 and "
                                                           "SCHOOL_DISTRICT_ID = ? and STAT_TYPE = 'OPEN'"),
                                            {D}),
                                      QStringLiteral("SELPA_AU_REGION"));
        // The fallback also guarantees at least one placeholder for the "in" list of the next
        // query.
        if (regions.isEmpty())
            regions << copy.AURegion;
        const QVariantList members = column(
            query(QStringLiteral("select distinct SCHOOL_DISTRICT_ID from qor_leas where LEA_TYPE in (3, 2, 5) and "
                                 "SELPA_AU_REGION in (%1) and SELPA_AU_REGION is not null and SELPA_DISTRICTREGION is "
                                 "not null and STAT_TYPE = 'OPEN' and SCHOOL_DISTRICT_ID <> ?")
                      .arg(marks(int(regions.size()))),
                  regions + QVariantList{D}),
            QStringLiteral("SCHOOL_DISTRICT_ID"));
        // The member query leaves out the logon's own district, so both branches add it back. With
        // members, the own district counts with all its schools, the others only with rows whose
        // SCHOOL_ID is 0 or less.
        if (members.isEmpty()) {
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?");
            s.values = {C, D};
        } else {
            s.where = QStringLiteral("(SCHOOL_DISTRICT_ID = ? or (SCHOOL_DISTRICT_ID in (%1) and SCHOOL_ID <= 0))")
                          .arg(marks(int(members.size())));
            s.values = QVariantList{D} + members;
        }
        return s;
    }
    case 5: {
        const QVariantList members = column(
            query(QStringLiteral("select SCHOOL_DISTRICT_ID from qor_leas where LEA_TYPE in (3, 2, 5) and "
                                 "SELPA_AU_REGION = ? and SCHOOL_DISTRICT_ID <> ? and SELPA_AU_REGION is not null and "
                                 "SELPA_DISTRICTREGION is not null and STAT_TYPE = 'OPEN'"),
                  {g.AURegion, D}),
            QStringLiteral("SCHOOL_DISTRICT_ID"));
        // The one empty scope that buildExceptionReport reports as silent, so the user sees no
        // message.
        if (members.isEmpty())
            return std::nullopt;
        s.where = QStringLiteral("((SCHOOL_DISTRICT_ID in (%1) and SCHOOL_ID <= 0) or (SCHOOL_DISTRICT_ID = ? and "
                                 "SCHOOL_ID = ?))")
                      .arg(marks(int(members.size())));
        // Members come first because their list stands before the own district and school in the
        // condition.
        s.values = members + QVariantList{D, S};
        // The school column is blank on every row of this scope, the logon's own included.
        s.schoolColumn = QStringLiteral("''");
        return s;
    }
    default:
        return std::nullopt;
    }
}

// An empty result means that this logon group has no view of the chosen kind, which is different
// from a view without rows. County and tax do not test the group at all.
std::optional<Scope> scopeOf(ExceptionKind kind, const clsGlobalParam& copy)
{
    const int group = clsGlobalParam::global().LogonUserGroup;
    const qint64 C = copy.CountyID, D = copy.DistrictID, S = copy.SchoolId;
    Scope s;
    s.schoolColumn = kSchoolBelowOne;
    switch (kind) {
    case ExceptionKind::County:
    case ExceptionKind::Tax:
        s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?");
        s.values = {C, D};
        return s;
    case ExceptionKind::District:
        if (group == 2) {
            s.where = QStringLiteral("COUNTY_ID = ?");
            s.values = {C};
        } else if (group == 3) {
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?");
            s.values = {C, D};
        } else {
            return std::nullopt;
        }
        return s;
    case ExceptionKind::Charter:
        if (group == 2) {
            // Keeps school rows only; rows with 0 or a negative SCHOOL_ID do not appear in the
            // charter report.
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_ID > 0");
            s.values = {C};
        } else if (group == 3) {
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_ID > 0 and SCHOOL_DISTRICT_ID = ?");
            s.values = {C, D};
        } else if (group == 4) {
            s.where = QStringLiteral("COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?");
            s.values = {C, D, S};
            s.schoolColumn = kSchoolZero;
            // A group 4 logon sees a single school, and its district number is shown without the
            // county prefix.
            s.displayDistrict = false;
        } else {
            return std::nullopt;
        }
        return s;
    case ExceptionKind::Selpa:
        return selpaScope(copy);
    }
    // Reached only when the value matches none of the cases above.
    return std::nullopt;
}

QString typeWord(ExceptionKind kind)
{
    // The word serves twice: it is compared with the TYPE column and printed in the report title.
    // Changing one for the title would also change which rows are found.
    switch (kind) {
    case ExceptionKind::County: return QStringLiteral("COUNTY");
    case ExceptionKind::District: return QStringLiteral("DISTRICT");
    case ExceptionKind::Charter: return QStringLiteral("CHARTER");
    case ExceptionKind::Selpa: return QStringLiteral("SELPA");
    case ExceptionKind::Tax: return QStringLiteral("TAX");
    }
    return {};
}

// The LEA row the heading names: the viewer's own LEA (the county office for the county and
// auditor reports). The report year's row comes first when the LEA has several.
Recordset headerRow(ExceptionKind kind, const clsGlobalParam& copy)
{
    const int group = clsGlobalParam::global().LogonUserGroup;
    const qint64 C = copy.CountyID, D = copy.DistrictID, S = copy.SchoolId;
    QString where;
    QVariantList values;
    // The conditions here choose the heading only, not the answers. County, tax and any pairing
    // not listed, such as a charter report for group 2, fall through to the county office row.
    if (kind == ExceptionKind::Selpa) {
        where = QStringLiteral("SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and COUNTY_ID = ?");
        values = {D, S, C};
    } else if (kind == ExceptionKind::District && group == 2) {
        where = QStringLiteral("LEA_TYPE = 2 and STAT_TYPE = 'OPEN' and SCHOOL_ID = 0 and COUNTY_ID = ?");
        values = {C};
    } else if (kind == ExceptionKind::District && group == 3) {
        where = QStringLiteral("LEA_TYPE = 3 and STAT_TYPE = 'OPEN' and SCHOOL_ID = 0 and COUNTY_ID = ? and "
                               "SCHOOL_DISTRICT_ID = ?");
        values = {C, D};
    } else if (kind == ExceptionKind::Charter && group == 3) {
        where = QStringLiteral("SCHOOL_DISTRICT_ID = ? and LEA_TYPE = 3 and COUNTY_ID = ?");
        values = {D, C};
    } else if (kind == ExceptionKind::Charter && group == 4) {
        where = QStringLiteral("SCHOOL_ID > 0 and STAT_TYPE = 'OPEN' and CHARTER_ID = 'Y' and LEA_TYPE = 4 and "
                               "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and COUNTY_ID = ?");
        values = {D, S, C};
    } else {
        where = QStringLiteral("LEA_TYPE = 2 and COUNTY_ID = ?");
        values = {C};
    }
    // The comparison is true for the report year's row, and "desc" sorts true before false.
    // LEA_TYPE then settles ties, so the lowest type is read first. The year is bound last because
    // its placeholder follows the condition.
    Recordset rs = query(QStringLiteral("select * from qor_leas where %1 order by FISCAL_YEAR = ? desc, LEA_TYPE").arg(where),
                         values + QVariantList{copy.ReportYear});
    rs.moveFirst();
    return rs;
}

void setCaption(tv::report::Report& r, const char* section, const char* control, const QString& text)
{
    r.control(QLatin1String(section), QLatin1String(control)).setCaption(text);
}

} // namespace

std::optional<ShapedRecordset> exceptionAnswers(ExceptionKind kind, const clsGlobalParam& copy)
{
    // No scope is handed on as no value, while a scope without matching rows gives an empty
    // recordset; buildExceptionReport treats the two differently.
    const std::optional<Scope> scope = scopeOf(kind, copy);
    if (!scope)
        return std::nullopt;
    // A null answer also becomes 'NO', since the comparison with 1 is then not true and the case
    // falls to its else part.
    QString columns = QStringLiteral(
        "case when Qn1 = 1 then 'YES' else 'NO' end as qn1, case when Qn2 = 1 then 'YES' else 'NO' end as qn2, "
        "case when Qn3 = 1 then 'YES' else 'NO' end as qn3, case when Qn4 = 1 then 'YES' else 'NO' end as qn4, ");
    columns += scope->schoolColumn + QStringLiteral(" as SCHOOL_ID, ");
    // County 7 with district 12345 becomes "07  12345", and county 34 gives "34  12345".
    if (scope->displayDistrict)
        columns += QStringLiteral("case when COUNTY_ID < 10 then '0' || COUNTY_ID || '  ' || SCHOOL_DISTRICT_ID else "
                                  "COUNTY_ID || '  ' || SCHOOL_DISTRICT_ID end as SCHOOL_DISTRICT_ID, ");
    else
        columns += QStringLiteral("SCHOOL_DISTRICT_ID, ");
    columns += QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME, TYPE, "
                              "Qn1Comments, Qn2Comments, Qn3Comments, Qn4Comments");
    // The sort columns carry the table name because SCHOOL_DISTRICT_ID and SCHOOL_ID are also
    // aliases of the display texts. Unqualified, the order could follow the prefixed or blanked
    // text instead of the stored numbers.
    const Recordset answers = query(
        QStringLiteral("select %1 from VelkLeaNotes where %2 and FISCAL_YEAR = ? and PERIOD_ID = ? and TYPE = ? "
                       "order by VelkLeaNotes.COUNTY_ID, VelkLeaNotes.SCHOOL_DISTRICT_ID, VelkLeaNotes.SCHOOL_ID")
            .arg(columns, scope->where),
        scope->values + QVariantList{copy.ReportYear, copy.ReportPeriod, typeWord(kind)});
    // The names are part of the key as well. Where the scope blanks SCHOOL_ID on every row, the
    // district and the names still keep the groups apart.
    return ShapedRecordset(answers).groupBy(
        {QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
         QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID"), QStringLiteral("SCHOOL_DISTRICT_NAME"),
         QStringLiteral("SCHOOL_NAME")});
}

std::unique_ptr<rptVelkLeaNotes> buildExceptionReport(ExceptionKind kind, const clsGlobalParam& copy, bool* silent)
{
    // Cleared first so that each return leaves a defined value; callers that do not need the
    // answer may pass null.
    if (silent)
        *silent = false;
    const std::optional<ShapedRecordset> answers = exceptionAnswers(kind, copy);
    if (!answers) {
        // Set only for a SELPA report of group 5 without a scope. When a scope exists but finds no
        // rows, it stays false and the user is told.
        if (silent)
            *silent = kind == ExceptionKind::Selpa && clsGlobalParam::global().LogonUserGroup == 5;
        return nullptr;
    }
    if (answers->isEmpty())
        return nullptr;

    auto report = std::make_unique<rptVelkLeaNotes>(kind);
    report->setDataSource(*answers);
    const QString fiscalYear = fiscalYearLabel(copy);
    setCaption(*report, "Section1", "lblformname", QStringLiteral("Certification Exception Report - ") + typeWord(kind));
    setCaption(*report, "Section1", "lblFiscalYear", fiscalYear);
    setCaption(*report, "Section1", "lblperiod", copy.PeriodText);
    setCaption(*report, "Sec45", "lblVersion", versionLabel(copy));
    setCaption(*report, "Sec45", "Label4", footerTitle());
    report->setCaption(QStringList{QStringLiteral("Certification Exception Report"), fiscalYear, copy.PeriodText,
                                   QStringLiteral("County : ") + copy.CountyName,
                                   QStringLiteral("District : ") + copy.DistrictName}
                           .join(QStringLiteral(" \\ ")));
    report->setWindowSize(QSize(740, 520));

    const Recordset lea = headerRow(kind, copy);
    // Without a matching LEA the report is still shown, and these heading fields keep the captions
    // they already have.
    if (!lea.isEmpty()) {
        const QVariant school = lea.value(QStringLiteral("SCHOOL_ID"));
        const QString district = lea.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
        setCaption(*report, "Section1", "lblCountyName",
                   QStringLiteral("County: ") + lea.value(QStringLiteral("COUNTY_NAME")).toString());
        setCaption(*report, "Section1", "lblCountyID", vb::Format(lea.value(QStringLiteral("COUNTY_ID")), QStringLiteral("00")));
        setCaption(*report, "Section1", "lblDistrictID", vb::CStr(lea.value(QStringLiteral("SCHOOL_DISTRICT_ID"))));
        // A null school counts as 0: the heading then names the district alone. Group 5 gets this
        // form whatever its school number is.
        if (clsGlobalParam::global().LogonUserGroup == 5 || school.isNull() || school.toLongLong() == 0) {
            setCaption(*report, "Section1", "lblSchoolID", QString());
            setCaption(*report, "Section1", "lblDistrictName", QStringLiteral("District: ") + district);
        } else {
            // School 123456 with charter number 45 is shown as "0123456  0045".
            setCaption(*report, "Section1", "lblSchoolID",
                       vb::Format(school, QStringLiteral("0000000")) + QStringLiteral("  ") +
                           vb::Format(lea.value(QStringLiteral("CHARTER_NO")), QStringLiteral("0000")));
            // A school of -1 passes the test for 0 above, so it is caught here and the school name
            // is left out. Any other number gives "District: ", the district, " : " and the school
            // name.
            setCaption(*report, "Section1", "lblDistrictName",
                       school.toLongLong() == -1 ? QStringLiteral("District: ") + district
                                                 : QStringLiteral("District: ") + district + QStringLiteral(" : ") +
                                                       lea.value(QStringLiteral("SCHOOL_NAME")).toString());
        }
    }
    return report;
}

// The report is built while the main window is disabled and the wait message is up. With a report
// the method returns from inside the block; without one it leaves the block first and then decides
// about the message.
void ShowCertificationException(ExceptionKind kind, const clsGlobalParam& copy)
{
    std::unique_ptr<rptVelkLeaNotes> report;
    bool silent = false;
    {
        MainWindowDisabled disabled;
        WaitMessage wait(QStringLiteral("Printing Certificate Exception Report..."));
        report = buildExceptionReport(kind, copy, &silent);
        // Closed before the preview opens, so that the wait message does not stay up beside it.
        wait.close();
        if (report) {
            // The preview comes out landscape; the printer keeps its own setting.
            report->setOrientation(2);
            report->Show();
            return;
        }
    }
    // The guards have ended here, so pending window events are handled with the main window
    // enabled before the message box opens.
    tv::pumpEvents();
    if (!silent)
        tv::showMessage(QStringLiteral("No records to print"));
}

} // namespace tv::certification
