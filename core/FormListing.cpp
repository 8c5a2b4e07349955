/*
 * Builds the SQL that decides which catalogue forms are listed, counted or given status rows, and
 * runs it on the caller's connection. A FormListingScope carries the current LEA, year, period and
 * logon; reach() passes these to the rules in formsReachedSql, and appendFormFilter joins the
 * result to the year and period conditions. The listing joins the catalogue to LEA_FORMS_STATUS,
 * so a form shows there only once it has a row, which Initialize_Forms_status adds. The SQL pieces
 * share the catalogue alias f, and values must be appended in the order of their question marks.
 */
#include "core/FormListing.h"

#include "core/FormKinds.h"
#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "platform/Connection.h"


namespace tv {

namespace {

// A substring match in any letter case: "P-2" is found in "p-1, P-2". The term holds one question
// mark, so its user must append the period text at the matching place.
const QString kPeriodCollected = QStringLiteral("instr(upper(f.REPORTING_PERIOD), upper(?)) > 0");

// The catalogue condition that the form is collected in the report year.
QString collectedInYear(Connection& connection, int reportYear)
{
    const QString column = fiscalYearColumn(connection, reportYear);
    // "0 = 1" keeps the statement valid but matches nothing, so in a year without a column the
    // count is 0 and no status rows are added.
    return column.isEmpty() ? QStringLiteral("0 = 1") : QStringLiteral("f.") + quoteIdentifier(column) + QStringLiteral(" = 'Y'");
}

} // namespace

// The two menu states, correctionP2 and charterAttendanceListed, are not copied and stay false;
// the caller sets them. Until it does, a charter logon (4) gets no status rows from
// Initialize_Forms_status.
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

FormReach FormListingScope::reach() const
{
    FormReach r;
    r.reader = FormReader::Grid;
    r.logonUserGroup = logonUserGroup;
    // The listed kind comes from userGroup, not from the logon: a district logon (3) looking at
    // charter schools (4) gives leaKind 4 with logonUserGroup 3.
    r.leaKind = userGroup;
    r.districtId = districtId;
    r.periodText = periodText;
    r.correctionP2 = correctionP2;
    return r;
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
// given and otherwise to those the grid reaches for the listed kind, of the category when one is given.
void appendFormFilter(QString& sql, QVariantList& params, Connection& connection, const FormListingScope& scope,
                      std::optional<int> formNo, const QString& category)
{
    sql += collectedInYear(connection, scope.reportYear) + QStringLiteral(" AND ");
    // A given form number bypasses the applicability column, the left-out forms and the category;
    // only the year and period still apply.
    if (formNo) {
        sql += kPeriodCollected + QStringLiteral(" AND f.FORM_NO = ?");
        params << scope.periodText << *formNo;
    } else {
        sql += formsReachedSql(scope.reach(), category, QStringLiteral("f"), params);
    }
}

} // namespace

// Counts catalogue rows without looking at LEA_FORMS_STATUS, so the result can exceed what
// openFormListing shows.
int countApplicableForms(Connection& connection, const FormListingScope& scope, std::optional<int> formNo)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ZAV_VELK_FORMS f WHERE ");
    QVariantList params;
    appendFormFilter(sql, params, connection, scope, formNo, QString());
    return connection.scalar(sql, params).toInt();
}

int Initialize_Forms_status(Connection& connection, const FormListingScope& scope)
{
    const QList<FormPart> parts =
        formPartsSavedBy(scope.logonUserGroup, scope.districtId, scope.charterAttendanceListed);
    // With no parts the choice below would become "()", which is not valid SQL.
    if (parts.isEmpty())
        return 0;
    QStringList choice;
    // The order follows the statement: five key values, then one category for each part, then the
    // period text. Logon group 3 has four parts (A, R, CA, S), so ten values are bound.
    QVariantList params{scope.reportYear, scope.reportPeriod, scope.countyId, scope.districtId, scope.schoolId};
    for (const FormPart& p : parts) {
        choice << QStringLiteral("(f.CATEGORY = ? AND f.") + quoteIdentifier(p.column) + QStringLiteral(" = 'Y')");
        params << p.category;
    }
    params << scope.periodText;
    // The key values are bound once, in the subquery s, and reused by NOT EXISTS, which makes a
    // repeated run add 0 rows. DISTINCT keeps a form number held by several catalogue rows from
    // being inserted twice.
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

// The certificate number is masked to 32 bits before it is printed as hex, so 255 shows as
// 000000FF and -1 as FFFFFFFF instead of sixteen digits.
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
    appendFormFilter(sql, params, connection, scope, formNo, category);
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
    // The categories and extra texts go into the SQL as they stand, so categories must be quoted
    // literals and extra must begin with " AND".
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
        // UNION drops repeats, so a form that meets both the COE and the SCHD part of group 2
        // comes once. The ORDER BY sorts the whole union, hence no alias f.
        return connection.query(selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY PROGRAM_TYPE"));
    }
    throw DbError(QStringLiteral("User group %1 has no entry screens of its own.").arg(logonUserGroup));
}

} // namespace tv
