#include "core/FormListing.h"

#include "core/FormKinds.h"
#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "platform/Connection.h"

#include <functional>

namespace tv {

namespace {

struct ApplicabilityRule {
    std::function<bool(int userGroup, int logonUserGroup, int districtId)> when;
    const char* column;
    const char* caption;
};

// The first rule that holds decides.
const ApplicabilityRule kApplicability[] = {
    {[](int kind, int logon, int) { return logon == 2 && kind == 4; }, "COE", "Charter School(s)"},
    {[](int kind, int, int) { return kind == 2; }, "COE", "County Offices of Education"},
    {[](int kind, int, int) { return kind == 7; }, "COE", "County Auditor"},
    {[](int kind, int, int) { return kind == 3; }, "SCHD", "District(s)"},
    {[](int kind, int, int district) { return kind == 4 && isCountyOfficeCode(district); }, "COE", "Charter School(s)"},
    {[](int kind, int, int) { return kind == 4; }, "CHARTER", "Charter School(s)"},
    {[](int kind, int, int) { return kind == 5; }, "SELPA", "SELPA LEA(s)"},
    {[](int, int, int) { return true; }, "SCHD", "School District(s)"},
};

// One part of the forms a logon group keeps status rows for: a category and the applicability
// column that must say "Y".
struct StatusPart {
    const char* category;
    const char* column;
};
struct StatusChoice {
    int logonUserGroup;
    QList<StatusPart> parts;
};
const StatusChoice kStatusChoices[] = {
    {2, {{"A", "COE"}, {"A", "SCHD"}, {"CA", "COE"}, {"R", "COE"}, {"R", "SCHD"}, {"T", "COE"}, {"S", "SELPA"}}},
    {7, {{"T", "COE"}}},
    {3, {{"A", "SCHD"}, {"R", "SCHD"}, {"CA", "CHARTER"}, {"S", "SELPA"}}},
    {5, {{"S", "SELPA"}}},
};

// Forms the category listing leaves out, by the P-2 corrections item and the logon group.
struct Exclusion {
    bool correctionP2;
    bool auditor;
    QList<int> forms;
};
const Exclusion kExclusions[] = {
    {true, false, {27, 28}},
    {true, true, {89, 27, 28}},
    {false, true, {89, 30}},
    {false, false, {}},
};

const QString kPeriodCollected = QStringLiteral("instr(upper(f.REPORTING_PERIOD), upper(?)) > 0");

// The catalogue condition that the form is collected in the report year.
QString collectedInYear(Connection& connection, int reportYear)
{
    const QString column = fiscalYearColumn(connection, reportYear);
    return column.isEmpty() ? QStringLiteral("0 = 1") : QStringLiteral("f.") + quoteIdentifier(column) + QStringLiteral(" = 'Y'");
}

QString numberList(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

// The status-row parts of the logon group; empty when it keeps none.
QList<StatusPart> statusParts(const FormListingScope& scope)
{
    if (scope.logonUserGroup == 4) {
        if (!scope.charterAttendanceListed)
            return {};
        return {{"CA", isCountyOfficeCode(scope.districtId) ? "COE" : "CHARTER"}};
    }
    for (const StatusChoice& c : kStatusChoices)
        if (c.logonUserGroup == scope.logonUserGroup)
            return c.parts;
    return {};
}

} // namespace

FormListingScope FormListingScope::from(const clsGlobalParam& context)
{
    FormListingScope s;
    s.userGroup = context.UserGroup;
    s.logonUserGroup = context.LogonUserGroup;
    s.countyId = context.CountyID;
    s.districtId = context.DistrictID;
    s.schoolId = context.SchoolId;
    s.reportYear = context.ReportYear;
    s.reportPeriod = context.ReportPeriod;
    s.periodText = context.PeriodText;
    return s;
}

bool isCountyOfficeCode(qlonglong districtId)
{
    return QString::number(districtId).startsWith(QLatin1String("10"));
}

Applicability applicabilityFor(int userGroup, int logonUserGroup, int districtId)
{
    for (const ApplicabilityRule& r : kApplicability)
        if (r.when(userGroup, logonUserGroup, districtId))
            return {QLatin1String(r.column), QLatin1String(r.caption)};
    return {};
}

QString fiscalYearColumn(Connection& connection, int reportYear)
{
    const QString wanted = QStringLiteral("FY_%1").arg(reportYear);
    for (const ColumnInfo& c : connection.columns(QStringLiteral("ZAV_VELK_FORMS")))
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return c.name;
    return {};
}

namespace {

// The catalogue forms collected in the scope's period and year, narrowed to one form when one is
// given and otherwise to those that apply to the scope's kind of LEA.
void appendFormFilter(QString& sql, QVariantList& params, Connection& connection, const FormListingScope& scope,
                      std::optional<int> formNo)
{
    sql += kPeriodCollected + QStringLiteral(" AND ") + collectedInYear(connection, scope.reportYear);
    params << scope.periodText;
    if (formNo) {
        sql += QStringLiteral(" AND f.FORM_NO = ?");
        params << *formNo;
    } else {
        const Applicability a = applicabilityFor(scope.userGroup, scope.logonUserGroup, scope.districtId);
        sql += QStringLiteral(" AND f.") + quoteIdentifier(a.column) + QStringLiteral(" = 'Y'");
        // Of the district forms a county office lists those it enters for itself: its export carries them.
        if (scope.userGroup == 2)
            sql += QStringLiteral(" AND (f.PROGRAM_TYPE IS NOT 3 OR f.FORM_NO IN (") + numberList(countyOfficeDistrictForms())
                   + QStringLiteral("))");
    }
}

} // namespace

int countApplicableForms(Connection& connection, const FormListingScope& scope, std::optional<int> formNo)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ZAV_VELK_FORMS f WHERE ");
    QVariantList params;
    appendFormFilter(sql, params, connection, scope, formNo);
    if (!formNo && scope.correctionP2)
        sql += QStringLiteral(" AND f.FORM_NO NOT IN (27, 28)");
    return connection.scalar(sql, params).toInt();
}

int Initialize_Forms_status(Connection& connection, const FormListingScope& scope)
{
    const QList<StatusPart> parts = statusParts(scope);
    if (parts.isEmpty())
        return 0;
    QStringList choice;
    QVariantList params{scope.reportYear, scope.reportPeriod, scope.countyId, scope.districtId, scope.schoolId};
    for (const StatusPart& p : parts) {
        choice << QStringLiteral("(f.CATEGORY = ? AND f.") + quoteIdentifier(QLatin1String(p.column)) +
                      QStringLiteral(" = 'Y')");
        params << QLatin1String(p.category);
    }
    params << scope.periodText;
    const QString sql =
        QStringLiteral("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "FORM_NO, PY_FORMS_CORRECTED, PY_REASON_CODE) "
                       "SELECT DISTINCT s.y, s.p, s.c, s.d, s.sc, f.FORM_NO, 'No', 0 "
                       "FROM (SELECT ? AS y, ? AS p, ? AS c, ? AS d, ? AS sc) s, ZAV_VELK_FORMS f WHERE (") +
        choice.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ") + kPeriodCollected + QStringLiteral(" AND ") +
        collectedInYear(connection, scope.reportYear) +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM LEA_FORMS_STATUS x WHERE x.FISCAL_YEAR = s.y "
                       "AND x.PERIOD_ID = s.p AND x.COUNTY_ID = s.c AND x.SCHOOL_DISTRICT_ID = s.d "
                       "AND x.SCHOOL_ID = s.sc AND x.FORM_NO = f.FORM_NO)");
    Transaction transaction(connection);
    const int added = connection.execute(sql, params);
    transaction.commit();
    return added;
}

Recordset openFormListing(Connection& connection, const FormListingScope& scope, std::optional<int> formNo,
                          const QString& category)
{
    // The mark as every reader takes it: "Yes" for a correction, "No" for any other.
    QString sql = QStringLiteral("SELECT f.SELECTED, f.FORM_DISPLAY_NAME, CASE WHEN %1 THEN 'Yes' ELSE 'No' END AS "
                                 "CORRECTED, r.PY_REASON_DESC AS REASON_CODE, ")
                      .arg(correctionSql(QStringLiteral("s.PY_FORMS_CORRECTED")))
                  + QStringLiteral(
        "f.FORM_TITLE1, f.FORM_NAME, f.FORM_NO, "
        "CASE WHEN s.CERTIFICATE_NUMBER IS NULL OR s.CERTIFICATE_NUMBER = '' THEN NULL "
        "ELSE printf('%08X', s.CERTIFICATE_NUMBER & 4294967295) END AS CERTIFICATE_NUMBER, "
        "s.NUM_RECORD, s.NUM_ERROR, s.NUM_WARNING, s.LAST_MODIFIED_DATE, s.LAST_EDIT_CHECK_DATE, s.LAST_EXPORT_DATE, "
        "s.LAST_IMPORT_DATE, s.PY_CORRECTION_NOTE, s.PY_REASON_CODE, f.PROGRAM_TYPE "
        "FROM ZAV_VELK_FORMS f INNER JOIN LEA_FORMS_STATUS s ON s.FORM_NO = f.FORM_NO "
        // A status row whose reason is empty or unknown still lists its form.
        "LEFT JOIN PY_CORRECTION_REASON r ON r.PY_REASON_CODE = s.PY_REASON_CODE "
        "WHERE s.COUNTY_ID = ? AND s.SCHOOL_DISTRICT_ID = ? AND s.SCHOOL_ID = ? AND s.FISCAL_YEAR = ? "
        "AND s.PERIOD_ID = ? AND ");
    QVariantList params{scope.countyId, scope.districtId, scope.schoolId, scope.reportYear, scope.reportPeriod};
    appendFormFilter(sql, params, connection, scope, formNo);
    if (!formNo) {
        const bool auditor = scope.logonUserGroup == 7;
        for (const Exclusion& e : kExclusions) {
            if (e.correctionP2 == scope.correctionP2 && e.auditor == auditor) {
                if (!e.forms.isEmpty())
                    sql += QStringLiteral(" AND f.FORM_NO NOT IN (") + numberList(e.forms) + QLatin1Char(')');
                break;
            }
        }
        if (!category.isEmpty()) {
            sql += QStringLiteral(" AND f.CATEGORY = ?");
            params << category;
        }
    }
    sql += QStringLiteral(" ORDER BY f.FORM_NAME COLLATE NOCASE");
    return Recordset::open(connection, sql, params, /*live=*/true);
}

Recordset openFormsInLogonScope(Connection& connection, int logonUserGroup, int reportYear)
{
    struct Part {
        const char* column;
        const char* categories;  // nullptr: any category
    };
    struct Scope {
        int logonUserGroup;
        QList<Part> parts;
        const char* extra;
    };
    static const Scope scopes[] = {
        {2, {{"COE", "'A', 'T', 'CA', 'R'"}, {"SCHD", "'A', 'R'"}, {"SELPA", "'S'"}}, ""},
        {3, {{"SCHD", "'A', 'R'"}, {"SELPA", "'S'"}, {"CHARTER", nullptr}}, ""},
        {4, {{"COE", "'CA'"}}, ""},
        {5, {{"SELPA", "'S'"}}, ""},
        {7, {{"COE", "'T'"}}, " AND f.FORM_NO <> 89"},
    };
    const QString year = collectedInYear(connection, reportYear);
    for (const Scope& s : scopes) {
        if (s.logonUserGroup != logonUserGroup)
            continue;
        QStringList selects;
        for (const Part& p : s.parts) {
            QString select = QStringLiteral("SELECT f.* FROM ZAV_VELK_FORMS f WHERE f.") +
                             quoteIdentifier(QLatin1String(p.column)) + QStringLiteral(" = 'Y' AND ") + year;
            if (p.categories)
                select += QStringLiteral(" AND f.CATEGORY IN (") + QLatin1String(p.categories) + QLatin1Char(')');
            selects << select + QLatin1String(s.extra);
        }
        return connection.query(selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY PROGRAM_TYPE"));
    }
    throw DbError(QStringLiteral("User group %1 has no entry screens of its own.").arg(logonUserGroup));
}

} // namespace tv
