/*
 * Keeps the LEA_FORMS_STATUS row of a form in step with the counts, certificate key and dates held
 * in clsGlobalParam. OnFormOpen loads the row into the context, and the update functions write it
 * back, two of them then tidying its reason code and correction mark. When that clears a
 * correction, the LEA's own mark in qor_leas is recounted. Date readings are cut to whole seconds
 * and compared without a zone, so that a check and a later change can be told apart. A few lookups
 * on the catalogue, schools and notes sit beside these.
 */
#include "core/FormStatus.h"

#include "core/FormKinds.h"
#include "core/FormNotes.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"

#include <QDateTime>

#include <algorithm>

namespace tv {

namespace {

// In memory the zero date means "no date"; the table holds NULL for it. dateOrZero is the way
// back.
QVariant dateOrNull(const QDateTime& value)
{
    return isZeroDate(value) ? QVariant() : QVariant(value);
}

QDateTime dateOrZero(const QVariant& value)
{
    const QDateTime d = value.toDateTime();
    return (value.isNull() || !d.isValid()) ? zeroDate() : d;
}

// How the small school forms find their district row: by school 0, or by no school at all.
enum class DistrictRowTerm { SchoolZero, NoSchool };

// The status row's selection: by school, or on the district's row for the small school forms.
QString statusCondition(const clsGlobalParam& context, bool districtRow, QVariantList& params,
                        DistrictRowTerm term = DistrictRowTerm::SchoolZero)
{
    // The values are appended to params, so those already in it must belong to question marks that
    // come earlier in the statement, such as the one in a SET clause.
    QString where = QStringLiteral(" where FORM_NO = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?");
    params << context.FormNo << context.CountyID << context.DistrictID;
    if (districtRow) {
        if (term == DistrictRowTerm::SchoolZero)
            where += QStringLiteral(" and SCHOOL_ID = 0");
    } else {
        where += QStringLiteral(" and SCHOOL_ID = ?");
        params << context.SchoolId;
    }
    where += QStringLiteral(" and PERIOD_ID = ? and FISCAL_YEAR = ?");
    params << context.ReportPeriod << context.ReportYear;
    return where;
}

// Returns an empty recordset when the form has no row yet; callers test eof() and then add one.
Recordset fetchStatusRow(const clsGlobalParam& context, bool districtRow,
                         DistrictRowTerm term = DistrictRowTerm::SchoolZero)
{
    QVariantList params;
    const QString sql =
        QStringLiteral("SELECT * FROM LEA_FORMS_STATUS") + statusCondition(context, districtRow, params, term);
    return clsDataAccess().GetRecordset(sql, params);
}

// Fills in only the row's key. The caller sets the remaining fields and submits the recordset.
void addStatusRow(Recordset& rs, const clsGlobalParam& context, bool districtRow)
{
    rs.addNew();
    rs.setValue("FISCAL_YEAR", context.ReportYear);
    rs.setValue("PERIOD_ID", context.ReportPeriod);
    rs.setValue("COUNTY_ID", context.CountyID);
    rs.setValue("SCHOOL_DISTRICT_ID", context.DistrictID);
    // The small school forms leave SCHOOL_ID to the column default, 0.
    if (!districtRow)
        rs.setValue("SCHOOL_ID", context.SchoolId);
    rs.setValue("FORM_NO", context.FormNo);
}

// A form that is no correction keeps no reason code the correction reasons lack: a status write
// gives it the code of a form never corrected. A correction where the logon has no corrections
// mode of the period is read and sent by no mode of it: the write clears it, as the correction
// dialog's Delete would, and recounts the LEA's mark.
void clearUnlistedReason(const clsGlobalParam& context, bool districtRow,
                         DistrictRowTerm term = DistrictRowTerm::SchoolZero)
{
    // The reason code goes in first because SET comes before the WHERE that statusCondition
    // builds.
    QVariantList params{kNoCorrectionReason};
    const QString where = statusCondition(context, districtRow, params, term);
    clsDataAccess().ExecuteQuery(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = ?") + where
                                     + QStringLiteral(" and ") + uncorrectedUnlistedReason(),
                                 params);
    if (correctionsModeOffered(context.ReportPeriod, clsGlobalParam::global().LogonUserGroup))
        return;
    // The second statement needs a list of its own: params already holds the first statement's
    // values, and statusCondition appends.
    QVariantList marked{kNoCorrectionReason};
    const QString of = statusCondition(context, districtRow, marked, term);
    // The LEA is recounted only if a correction was really cleared; otherwise its mark cannot have
    // changed through this write. The district's row counts as school 0.
    if (clsDataAccess().ExecuteQuery(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', "
                                                    "PY_REASON_CODE = ?, PY_CORRECTION_NOTE = NULL")
                                         + of + QStringLiteral(" and ") + correctionSql(),
                                     marked)
        > 0)
        RecountLeaCorrection(context.ReportYear, context.ReportPeriod, int(context.CountyID), int(context.DistrictID),
                             districtRow ? 0 : int(context.SchoolId));
}

} // namespace

// Period 1 offers no corrections to anyone, and period 2 none to logon groups 5 and 7. So (2, 3)
// gives true, (2, 7) false and (3, 7) true.
bool correctionsModeOffered(int period, int logonUserGroup)
{
    if (period == 1)
        return false;
    return !(period == 2 && (logonUserGroup == 5 || logonUserGroup == 7));
}

// The value must be a string and match exactly: a boolean true or the text "yes" is no correction.
bool isCorrection(const QVariant& mark)
{
    return mark.typeId() == QMetaType::QString && mark.toString() == QLatin1String("Yes");
}

QString correctionSql(const QString& column)
{
    // IS, not =: no mark reads as no correction, never as unknown.
    return QStringLiteral("(%1 IS 'Yes')").arg(column);
}

// Normalises a mark without inventing one: 'Yes' stays, a missing mark stays missing, and some
// other text such as 'True' becomes 'No'.
QString storedMarkSql(const QString& column)
{
    return QStringLiteral("(CASE WHEN %2 THEN 'Yes' WHEN %1 IS NULL OR %1 IS '' THEN %1 ELSE 'No' END)")
        .arg(column, correctionSql(column));
}

// A code stored as text counts as unlisted even if its digits match a reason. The inner typeof
// test also keeps NULL out of the list, since NOT IN over a list with a NULL is never true and
// would hide unlisted codes.
QString uncorrectedUnlistedReason()
{
    return QStringLiteral("NOT ") + correctionSql()
           + QStringLiteral(" AND PY_REASON_CODE IS NOT NULL AND (typeof(PY_REASON_CODE) "
                            "NOT IN ('integer', 'real') OR PY_REASON_CODE NOT IN (SELECT r.PY_REASON_CODE FROM "
                            "PY_CORRECTION_REASON r WHERE typeof(r.PY_REASON_CODE) = 'integer'))");
}

bool isDistrictRowForm(int formNo)
{
    return formNo == 110 || formNo == 111 || formNo == 112;
}

namespace {

// Holds the replacement clock for the whole process. While it is empty, statusNow uses the system
// time.
std::function<QDateTime()>& statusClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Labels the day and time as UTC without converting them, so readings compare by what the clock
// showed and no hour is skipped or repeated. An invalid part gives an invalid reading.
QDateTime reading(const QDate& day, const QTime& time)
{
    return day.isValid() && time.isValid() ? QDateTime(day, time, Qt::UTC) : QDateTime();
}

} // namespace

// Accepts a date-time, a date or text and answers an invalid QDateTime for null, the zero date and
// text it cannot read. Callers take that as "no reading".
QDateTime statusReading(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDateTime) {
        const QDateTime d = stored.toDateTime();
        if (!d.isValid() || isZeroDate(d))
            return {};
        // Rebuilding the time from hour, minute and second drops the milliseconds, which would
        // otherwise make a value differ from its own stored text.
        return reading(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
    }
    if (stored.typeId() == QMetaType::QDate)
        return reading(stored.toDate(), QTime(0, 0));
    // The text's own date and time: read through a zone, a reading in an hour the zone skips
    // would move.
    const QString text = stored.toString().trimmed();
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) {
        if (text.size() == 10)
            return reading(day, QTime(0, 0));
        // Only the eight characters after the separator are read, so a fraction or zone suffix is
        // ignored: "T14:07:09.250Z" reads as 14:07:09. Text of 11 to 18 characters falls through
        // to no reading.
        if (text.size() >= 19 && (text[10] == QLatin1Char('T') || text[10] == QLatin1Char(' ')))
            return reading(day, QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss")));
        return {};
    }
    // fromString needs the whole text to match, so "1:05:00 PM" fails the first pattern and is
    // read by the second as 13:05:00.
    for (const char* spelt : {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(spelt));
        if (d.isValid())
            return reading(d.date(), d.time());
    }
    return {};
}

// Cut to whole seconds like statusReading, so the two can be compared directly.
QDateTime statusNow()
{
    const QDateTime current = statusClock() ? statusClock()() : QDateTime::currentDateTime();
    const QTime t = current.time();
    return reading(current.date(), QTime(t.hour(), t.minute(), t.second()));
}

// Passing an empty function brings back the system clock.
void setStatusClock(std::function<QDateTime()> clock)
{
    statusClock() = std::move(clock);
}

// Without a check nothing is covered; with a check but no recorded change it is. Equal seconds
// count as covered, which is why changeAfter never answers the check's own second.
bool checkCoversChange(const QVariant& checked, const QVariant& changed)
{
    const QDateTime check = statusReading(checked);
    if (!check.isValid())
        return false;
    const QDateTime change = statusReading(changed);
    return !change.isValid() || check >= change;
}

QDateTime changeAfter(const QVariant& checked)
{
    const QDateTime now = statusNow();
    const QDateTime check = statusReading(checked);
    // With a check at 10:00:05 and the clock at 10:00:05 or earlier, the answer is 10:00:06, so
    // checkCoversChange then says false and the form needs a new check.
    return check.isValid() && now <= check ? check.addSecs(1) : now;
}

// Takes the later of the context's check and the stored one, because the row may hold a check the
// context has not loaded. Using the older one could date the change before the newer check.
QDateTime changeMoment(const clsGlobalParam& context)
{
    QDateTime checked = statusReading(context.EditCheckDate);
    const Recordset stored = fetchStatusRow(context, isDistrictRowForm(clsGlobalParam::global().FormNo));
    if (!stored.eof()) {
        const QDateTime storedCheck = statusReading(stored.value("LAST_EDIT_CHECK_DATE"));
        if (!checked.isValid() || (storedCheck.isValid() && storedCheck > checked))
            checked = storedCheck;
    }
    return changeAfter(checked);
}

void UpdateCOEFormsStatus(const clsGlobalParam& context, bool editCheck)
{
    // The global FormNo decides whether the district's row is used, while the row's key comes from
    // context, so both must name the same form.
    const bool districtRow = isDistrictRowForm(clsGlobalParam::global().FormNo);
    Recordset rs = fetchStatusRow(context, districtRow);
    if (rs.eof()) {
        addStatusRow(rs, context, districtRow);
        // A new row starts as never corrected; an existing row keeps its reason and mark here.
        rs.setValue("PY_REASON_CODE", 0);
        rs.setValue("PY_FORMS_CORRECTED", QStringLiteral("No"));
    }
    rs.setValue("CERTIFICATE_NUMBER", context.CertKey);
    rs.setValue("NUM_RECORD", context.NumRecord);
    rs.setValue("NUM_ERROR", context.NumError);
    rs.setValue("NUM_WARNING", context.NumWarning);
    // Without editCheck the stored check date stays. The modified date is written either way, and
    // a zero date clears it to NULL.
    if (editCheck)
        rs.setValue("LAST_EDIT_CHECK_DATE", dateOrNull(context.EditCheckDate));
    rs.setValue("LAST_MODIFIED_DATE", dateOrNull(context.LastModifiedDate));
    clsDataAccess().SubmitRecordset(rs);
    // Has to follow the submit, because it updates the stored row, which may only just have been
    // added.
    clearUnlistedReason(context, districtRow);
}

// Only updates: a form without a status row stays without one. The row is found by the context's
// own SchoolId, also for the forms that isDistrictRowForm names. Clearing resets the correction
// fields too, while the other branch leaves the counts of errors and warnings alone.
void UpdateSetCOEFormsStatus(const clsGlobalParam& context, bool clear)
{
    QString sql;
    QVariantList params;
    if (clear) {
        sql = QStringLiteral(
            "UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = NULL, NUM_RECORD = NULL, NUM_ERROR = NULL, "
            "NUM_WARNING = NULL, LAST_EDIT_CHECK_DATE = NULL, LAST_EXPORT_DATE = NULL, LAST_MODIFIED_DATE = NULL, "
            "LAST_IMPORT_DATE = NULL, PY_REASON_CODE = 0, PY_CORRECTION_NOTE = NULL, PY_FORMS_CORRECTED = 'No'");
    } else {
        sql = QStringLiteral("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, LAST_MODIFIED_DATE = ?");
        params << context.CertKey << context.NumRecord << dateOrNull(context.LastModifiedDate);
    }
    sql += QStringLiteral(" WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                          "AND SCHOOL_ID = ? AND FORM_NO = ?");
    params << context.ReportYear << context.ReportPeriod << context.CountyID << context.DistrictID
           << context.SchoolId << context.FormNo;
    clsDataAccess().ExecuteQuery(sql, params);
}

// Resets the context only; the stored row is not touched.
void ForgetFormStatus(clsGlobalParam& context)
{
    context.CertKey = 0;
    context.NumRecord = context.NumError = context.NumWarning = 0;
    context.LastModifiedDate = context.EditCheckDate = zeroDate();
}

// Works on school 0 rows only, one statement for each form, and leaves the record count,
// certificate number and modified date in place.
void ClearEditCheckStatus(const clsGlobalParam& context, const QList<int>& formNumbers)
{
    Connection& c = sharedConnection();
    for (int formNo : formNumbers) {
        c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = NULL, NUM_WARNING = NULL, "
                                 "LAST_EDIT_CHECK_DATE = NULL WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                                 "AND FORM_NO = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                  {context.ReportYear, context.ReportPeriod, context.CountyID, formNo, context.DistrictID});
    }
}

void VelkNotesDeletion(int fiscalYear, int districtId, int countyId, int schoolId, const QString& formName,
                       int periodId)
{
    deleteFormNote(sharedConnection(), {fiscalYear, periodId, countyId, districtId, schoolId, formName});
}

int getFormDetails(const QString& formName)
{
    Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT FORM_NO FROM ZAV_VELK_FORMS WHERE UPPER(FORM_NAME) = UPPER(?)"), {formName});
    if (rs.eof())
        throw DbError(QStringLiteral("The form %1 is not in the forms catalogue.").arg(formName));
    return rs.value(0).toInt();
}

Recordset getSchoolList(const QString& tableName)
{
    Connection& c = sharedConnection();
    // A table name cannot be bound, so it is first resolved to a table that exists and then quoted
    // into the SQL.
    const QString table = c.canonicalTable(tableName);
    if (table.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist.").arg(tableName));
    return c.query(QStringLiteral("SELECT a.school_id, a.school_name FROM qor_leas a, %1 b "
                                  "WHERE a.school_id = b.school_id AND b.county_id = ? AND b.school_district_id = ? "
                                  "AND b.fiscal_year = ? AND b.period_id = ?")
                       .arg(quoteIdentifier(table)),
                   {clsGlobalParam::global().CountyID, clsGlobalParam::global().DistrictID, clsGlobalParam::global().ReportYear, clsGlobalParam::global().ReportPeriod});
}

// Answers true as soon as one allocated and operated pair differs, and false when all pairs are
// equal or have an empty side. For example 5 against 4 gives true, and 5 against NULL is passed
// over.
bool bTab4CheckPassed(const Recordset& infantRow)
{
    static const char* pairs[][2] = {
        {"InAllocSDC1", "InOpSDC1"}, {"InAllocSDC2", "InOpSDC2"}, {"InAllocRs", "InOpRs"}, {"InAllocDIS", "InOpDIS"}};
    for (const auto& pair : pairs) {
        const QVariant allocated = infantRow.value(QString::fromLatin1(pair[0]));
        const QVariant operated = infantRow.value(QString::fromLatin1(pair[1]));
        // A pair with an empty side does not count as differing.
        if (allocated.isNull() || operated.isNull())
            continue;
        if (compareValues(allocated, operated) != 0)
            return true;
    }
    return false;
}

// Loads counts and dates for the form being opened. A missing row gives zeros and zero dates, so
// nothing from the form opened before remains in those fields; NULL counts also read as 0. CertKey
// is not touched.
void OnFormOpen(clsGlobalParam& context)
{
    Recordset rs = sharedConnection().query(
        QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?"),
        {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID, context.SchoolId,
         context.FormNo});
    if (rs.eof()) {
        context.NumRecord = context.NumError = context.NumWarning = 0;
        context.LastModifiedDate = context.EditCheckDate = zeroDate();
        return;
    }
    context.NumRecord = qint16(rs.value("NUM_RECORD").toInt());
    context.NumError = qint16(rs.value("NUM_ERROR").toInt());
    context.NumWarning = qint16(rs.value("NUM_WARNING").toInt());
    context.LastModifiedDate = dateOrZero(rs.value("LAST_MODIFIED_DATE"));
    context.EditCheckDate = dateOrZero(rs.value("LAST_EDIT_CHECK_DATE"));
}

void UpdateFormStatus(const clsGlobalParam& context)
{
    const bool districtRow = isDistrictRowForm(clsGlobalParam::global().FormNo);
    // This writer finds the small school forms' row without any school term.
    Recordset rs = fetchStatusRow(context, districtRow, DistrictRowTerm::NoSchool);
    if (rs.eof())
        addStatusRow(rs, context, districtRow);
    rs.setValue("NUM_RECORD", context.NumRecord);
    rs.setValue("NUM_ERROR", context.NumError);
    rs.setValue("NUM_WARNING", context.NumWarning);
    rs.setValue("CERTIFICATE_NUMBER", context.CertKey);
    // A zero date here means "leave the stored date", unlike in UpdateCOEFormsStatus, where it
    // clears the modified date.
    if (!isZeroDate(context.EditCheckDate))
        rs.setValue("LAST_EDIT_CHECK_DATE", context.EditCheckDate);
    if (!isZeroDate(context.LastModifiedDate))
        rs.setValue("LAST_MODIFIED_DATE", context.LastModifiedDate);
    clsDataAccess().SubmitRecordset(rs);
    clearUnlistedReason(context, districtRow, DistrictRowTerm::NoSchool);
}

// Narrows by logon: groups 2 and 7 get the whole county, a district logon on its own list the
// whole district, and the rest one school. Logon 3 with UserGroup 4 therefore yields five terms
// and five values.
QString GetWhereClause(const clsGlobalParam& context, QVariantList& params)
{
    QString where = QStringLiteral(" WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ?");
    params << context.ReportPeriod << context.ReportYear << context.CountyID;
    const int logon = context.LogonUserGroup;
    if (logon == 2 || logon == 7)
        return where;
    where += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
    params << context.DistrictID;
    if (logon == 3 && context.UserGroup == 3)
        return where;
    where += QStringLiteral(" AND SCHOOL_ID = ?");
    params << context.SchoolId;
    return where;
}

void RecountLeaCorrection(int fiscalYear, int periodId, int countyId, int districtId, int schoolId)
{
    // The scope text must begin with " AND", as it is added to the end of the WHERE clause.
    RecountLeaCorrections(fiscalYear, periodId, countyId, QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                          {districtId, schoolId});
}

// Rewrites the mark of each LEA in scope to 'Yes' or 'No', so it also removes a mark whose last
// correction is gone. The period's question mark sits inside the EXISTS and is bound first, then
// year and county, then scopeParams in the order of scope's question marks.
void RecountLeaCorrections(int fiscalYear, int periodId, int countyId, const QString& scope,
                           const QVariantList& scopeParams)
{
    sharedConnection().execute(
        QStringLiteral("UPDATE qor_leas SET PY_LEA_CORRECTED = CASE WHEN EXISTS (SELECT 1 FROM LEA_FORMS_STATUS s "
                       "WHERE s.FISCAL_YEAR = qor_leas.FISCAL_YEAR AND s.PERIOD_ID = ? "
                       "AND s.COUNTY_ID = qor_leas.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = qor_leas.SCHOOL_DISTRICT_ID "
                       "AND s.SCHOOL_ID = qor_leas.SCHOOL_ID AND %1 "
                       // Only a form a screen of the LEA lists: a mark no screen reaches would
                       // show the LEA corrected with every form it lists saying "No".
                       "AND EXISTS (SELECT 1 FROM ZAV_VELK_FORMS f WHERE f.FORM_NO = s.FORM_NO AND %2)) "
                       "THEN 'Yes' ELSE 'No' END WHERE FISCAL_YEAR = ? AND COUNTY_ID = ?")
                .arg(correctionSql(QStringLiteral("s.PY_FORMS_CORRECTED")),
                     leaReachesFormSql(QStringLiteral("f"), QStringLiteral("qor_leas")))
            + scope,
        QVariantList{periodId, fiscalYear, countyId} + scopeParams);
}

} // namespace tv
