/*
 * Keeps the settings of three small-school entry forms in one table and holds the checks that can
 * refuse them. A caller looks up a form by number and passes the result to editCheckRefusal, which
 * follows the flags and bounds stored there. Both refusal functions answer with the message to
 * show, and an empty string means that nothing stands in the way. The settings are built once and
 * shared, while the district figures are read afresh on each check.
 */
#include "screens/district/SmallSchoolForms.h"

#include "core/FormStatus.h"
#include "core/LeaPickLists.h"
#include "core/clsDataAccess.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskDateBox.h"
#include "printing/SingleFormPrints.h"

namespace tv::smallschools {

namespace {

// Starts with a line break, so it can be appended directly to the reason for a refusal.
const QString kCannotCheck = QStringLiteral("\nCannot process edit check(s) now.");
const QString kEmployeesWarning = QStringLiteral(
    "Warning - The Number of FTE Certificated Employees should be greater than 0 and less than or equal to 15.  You "
    "may enter more than 15, however, it will not increase the overall funding amounts.");

// Settings that a form does not assign keep the defaults of SmallSchoolForm; the continuation
// form, for one, sets no district ADA bounds. A new form has to be filled in here and also added
// to the returned list, or the lookup will not find it.
QVector<SmallSchoolForm> buildForms()
{
    SmallSchoolForm continuation;
    continuation.formNo = 110;
    continuation.table = QStringLiteral("BRL_SD_NSCHS_ADA");
    continuation.schoolLabel = QStringLiteral("School List");
    // Stored as a function, so the school list is fetched when a caller asks for it. Calling it
    // here would freeze the first result, because the table is built only once.
    continuation.candidates = [] { return getRS_DistrictsNSCHS(); };
    continuation.noChoiceMessage = QStringLiteral("Please select a continuation high school");
    continuation.pageInstance = QStringLiteral("ctlBRL_SD_NSCHS_ADA_11");
    continuation.tabCaption = QStringLiteral("Regular ADA");
    continuation.helpContext = 55;
    continuation.reminder = QStringLiteral("If you change the Attendance School District data, \n"
                                           "you must revalidate New Necessary Small Continuation High School - ADA");
    // The ADA bound of 286.49 is the largest two-decimal figure that still rounds to the 286 named
    // in the message; 286.50 would round to 287. The bound of 96.49 in the elementary form matches
    // its 96 in the same way.
    continuation.limits = {
        {QStringLiteral("NumberOfTeacher"), 1, true, 15, kEmployeesWarning},
        {QStringLiteral("HIGH_ADA"), 0, false, 286.49,
         QStringLiteral("Warning - High School Continuation Education ADA should be greater than 0 and less than or "
                        "equal to 286.  You may enter more than 286, however, it will not increase the overall "
                        "funding amounts.")},
    };
    continuation.checksDistrictAttendance = true;
    continuation.printRoutine = QStringLiteral("PrintNschsAdaSummary");
    continuation.approvalDate = true;

    SmallSchoolForm elementary;
    elementary.formNo = 111;
    elementary.table = QStringLiteral("BRL_SD_NSES_ADA");
    elementary.schoolLabel = QStringLiteral("Small Elementary School");
    elementary.candidates = [] { return getRS_DistrictsNSES(); };
    elementary.noChoiceMessage = QStringLiteral("Please select an elementary school");
    elementary.pageInstance = QStringLiteral("ctlBRL_SD_NSES_ADA_11");
    elementary.tabCaption = QStringLiteral("Regular ADA");
    elementary.helpContext = 56;
    elementary.reminder = QStringLiteral("If you change the Attendance School District data, \n"
                                         "you must revalidate Necessary Small Elementary School - ADA");
    elementary.limits = {
        {QStringLiteral("NumberOfTeacher"), 1, true, 4,
         QStringLiteral("Warning - The Number of FTE Certificated Teachers should be greater than 0 and less than or "
                        "equal to 4.  You may enter more than 4, however, it will not increase the overall funding "
                        "amounts.")},
        {QStringLiteral("ELEM_ADA_GRADEK8"), 0, false, 96.49,
         QStringLiteral("Warning - Elementary School ADA should be greater than 0 and less than or equal to 96.  You "
                        "may enter more than 96, however, it will not increase the overall funding amounts.")},
    };
    elementary.newRowFundingModel = 1;
    elementary.checksDistrictAttendance = true;
    elementary.checksDistrictAda = true;
    // Both bounds are exclusive in editCheckRefusal, so 2501 itself is already too large.
    elementary.districtAdaAbove = 0;
    elementary.districtAdaBelow = 2501;
    elementary.printRoutine = QStringLiteral("PrintNsesAdaSummary");

    SmallSchoolForm high;
    high.formNo = 112;
    high.table = QStringLiteral("BRL_SD_NSHS_ADA");
    high.schoolLabel = QStringLiteral("Small High School");
    high.candidates = [] { return getRS_DistrictsNSHS(); };
    high.noChoiceMessage = QStringLiteral("Please select a high school");
    high.pageInstance = QStringLiteral("ctlBRL_SD_NSHS_ADA_11");
    high.tabCaption = QStringLiteral("Regular ADA");
    high.helpContext = 57;
    high.reminder = QStringLiteral("If you change the Attendance School District data, \n"
                                   "you must revalidate Necessary Small High School - ADA");
    high.limits = {
        {QStringLiteral("NumberOfTeacher"), 0, false, 15, kEmployeesWarning},
        {QStringLiteral("HIGH_ADA_GRADE9TO12"), 0, false, 286.49,
         QStringLiteral("Warning - High School ADA should be greater than 0 and less than or equal to 286.  You may "
                        "enter more than 286, however, it will not increase the overall funding amounts.")},
    };
    high.newRowFundingModel = 1;
    high.checksDistrictAttendance = true;
    high.checksDistrictAda = true;
    high.districtAdaAbove = 0;
    high.districtAdaBelow = 2501;
    high.printRoutine = QStringLiteral("PrintNshsAdaSummary");

    return {continuation, elementary, high};
}

// Treats null, empty and all-space values alike. A zero is not blank, which lets the callers tell
// a count of 0 from a missing count.
bool blank(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

// Gives a pointer into a table that is never changed and lives until the program ends, so callers
// may keep it but must not delete it. Numbers other than 110, 111 and 112 give nullptr, which has
// to be tested before use.
const SmallSchoolForm* smallSchoolForm(int formNo)
{
    static const QVector<SmallSchoolForm> forms = buildForms();
    for (const SmallSchoolForm& f : forms)
        if (f.formNo == formNo)
            return &f;
    return nullptr;
}

// The checks run in a fixed order and the first failure decides the message, so a district that
// fails both hears only about its attendance form. A form with neither flag set passes without any
// query.
QString editCheckRefusal(const SmallSchoolForm& form, const clsGlobalParam& g)
{
    if (form.checksDistrictAttendance) {
        // Reads the status of form 21, stored for the district under school id 0, and not the
        // status of the small-school form being checked.
        const Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT last_edit_check_date, num_error, num_record, LAST_MODIFIED_DATE FROM "
                           "lea_forms_status WHERE fiscal_year = ? AND period_id = ? AND county_id = ? AND "
                           "school_district_id = ? AND school_id = 0 AND form_no = 21"),
            {g.ReportYear, g.ReportPeriod, g.CountyID, g.DistrictID});
        // The eof test comes first so that no value is read from an empty result. A missing row, a
        // blank count and a count of 0 all give the same refusal.
        if (status.eof() || blank(status.value(QStringLiteral("num_record"))) ||
            status.value(QStringLiteral("num_record")).toDouble() <= 0)
            return QStringLiteral("No records in Attendance School District.") + kCannotCheck;
        const QVariant checked = status.value(QStringLiteral("last_edit_check_date"));
        const QVariant errors = status.value(QStringLiteral("num_error"));
        const QVariant changed = status.value(QStringLiteral("LAST_MODIFIED_DATE"));
        // Three things are needed: an error count is present, it is not above zero, and
        // checkCoversChange accepts the check date against the last change. A blank error count
        // therefore does not pass, nor does a count of 0 whose check fails that comparison.
        const bool passed = !blank(errors) && errors.toDouble() <= 0 && tv::checkCoversChange(checked, changed);
        if (!passed)
            return QStringLiteral("Attendance School District has not passed the edit check process.") + kCannotCheck;
    }
    if (form.checksDistrictAda) {
        const Recordset flagged = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT school_district_id FROM qor_leas WHERE fiscal_year = ? AND school_district_id = ? "
                           "AND county_id = ? AND stat_type = 'OPEN' AND lea_type = 3 AND EXCEPTION_SD_2501 = -1"),
            {gGlobalParam.ReportYear, gGlobalParam.DistrictID, gGlobalParam.CountyID});
        // The ADA range applies only when the query returns a row. For other districts the totals
        // are not fetched and this check passes.
        if (!flagged.eof()) {
            const double elementary = tv::printing::GetElementaryAdaTotal();
            const double high = tv::printing::GetHighAdaTotal();
            const double total = elementary + high;
            // With bounds 0 and 2501, totals of 0 and 2501 are refused while 0.01 and 2500.99
            // pass. The message spells out both numbers, so changing a form's bounds means
            // changing this text too.
            if (!(total > form.districtAdaAbove && total < form.districtAdaBelow))
                return QStringLiteral("Attendance School District ADA (Elementary + High) must be greater than 0 and "
                                      "less than 2501 to be eligible to complete this entry screen.") +
                       kCannotCheck;
        }
    }
    return {};
}

// Checks the text of the date box and, if it is accepted, hands back a compact form of it. The
// target is left untouched on a refusal and may be null when only the check is wanted.
QString approvalDateRefusal(const QString& shown, int reportYear, QString* written)
{
    const QString invalid = QStringLiteral("Invalid date provided");
    QString text = shown;
    // Underscores become blanks instead of being removed, so month, day and year stay in their
    // positions for typedDate.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Month, day and year as typed in their places, as the date box reads them; together a real
    // date, so a month 13 or a 30th of February is refused, never read as another date.
    const QDate date = MaskDateBox::typedDate(text);
    if (!date.isValid())
        return invalid;
    // Runs after the validity test, so the range check gets a real date and the user learns which
    // of the two problems applies.
    if (!tv::IsInFiscalYear(date, reportYear))
        return QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year.");
    // Hands back the typed text without its blanks, not a reformatted date: "07/4_/2010" would
    // come back as "07/4/2010", with no zero added.
    if (written)
        *written = QString(text).remove(QLatin1Char(' '));
    return {};
}

} // namespace tv::smallschools
