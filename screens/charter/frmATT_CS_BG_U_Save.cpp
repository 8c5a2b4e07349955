// Form 45's save: the checks before it, the row write with the days of operation, the
// calculation step and what a committed save leaves on the pages.
#include "screens/charter/frmATT_CS_BG_U.h"

#include "core/BlockGrantRows.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/MaskDateBox.h"
#include "screens/charter/BlockGrantPages.h"
#include "screens/charter/CharterFlags.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"

#include <QRadioButton>
#include <utility>

namespace bg = tv::blockgrant;

namespace {

const QString kStatusP2 =
    QStringLiteral("SELECT LAST_EDIT_CHECK_DATE, NUM_ERROR, NUM_RECORD, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS "
                   "WHERE FISCAL_YEAR = ? AND PERIOD_ID = 2 AND COUNTY_ID = ? AND FORM_NO = 45 AND "
                   "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");

} // namespace

bool frmATT_CS_BG_U::refuse(const QString& message, QWidget* control)
{
    tv::showMessage(message);
    // The focus goes to what the message asks about, on its page.
    if (control)
        tabStrip()->focusControl(control);
    return false;
}

bool frmATT_CS_BG_U::beforeSave(bool)
{
    const bool kind2 = gRecordType == bg::kHoursAndDays;
    const bool single = ctlATT_CS_BG_U_33 && ctlATT_CS_BG_U_33->SingleTrack();
    const bool multi = ctlATT_CS_BG_U_33 && ctlATT_CS_BG_U_33->MultiTrack();
    m_refreshSingleTrack =
        single && !multi && ctlATT_CS_BG_U_33->value(QStringLiteral("NumberOfSchDayST")) == 0;
    const bool noTrack = !single && !multi;
    if (gGlobalParam.ReportPeriod == 3 && kind2 && noTrack)
        return refuse(QStringLiteral("Please select a track"), ctlATT_CS_BG_U_33->option(QStringLiteral("Option1")));
    if (kind2 && ctlATT_CS_BG_U_33)
        if (QWidget* negative = tv::TrackChoice::negativeDays(*ctlATT_CS_BG_U_33))
            return refuse(tv::TrackChoice::negativeDaysRefusal(), negative);
    if (kind2 && gbOptionDayYes) {
        if (noTrack)
            return refuse(QStringLiteral("Please select a track"), ctlATT_CS_BG_U_33->option(QStringLiteral("Option1")));
        if (ctlATT_CS_BG_U_33->value(QStringLiteral("NumberOfSchDayST")) == 0 &&
            ctlATT_CS_BG_U_33->value(QStringLiteral("NumberOfSchDayMT")) == 0)
            return refuse(QStringLiteral("Days of Operation must be reported"),
                          tv::TrackChoice::missingDays(*ctlATT_CS_BG_U_33));
    }
    if (ctlATT_CS_BG_U_22 && ctlATT_CS_BG_U_22->OptionYes()) {
        QString dater = ctlATT_CS_BG_U_22->Dater();
        if (!tv::IsValidDaterText(dater))
            return refuse(QStringLiteral("Invalid date provided"), ctlATT_CS_BG_U_22->dateBox());
        // A date typed with the "/" steps ("9_/2_/2003") is kept without its blanks.
        ctlATT_CS_BG_U_22->setDater(dater);
        if (!tv::IsInFiscalYear(ctlATT_CS_BG_U_22->Dater(), GParam.ReportYear))
            return refuse(QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year."),
                          ctlATT_CS_BG_U_22->dateBox());
    }
    if (kind2 && !(ctlATT_CS_BG_U_22 && (ctlATT_CS_BG_U_22->OptionYes() || ctlATT_CS_BG_U_22->OptionNo())))
        return refuse(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?"),
                      ctlATT_CS_BG_U_22 ? ctlATT_CS_BG_U_22->Opt1 : nullptr);
    if (GParam.ReportPeriod == 3 && multi) {
        const tv::Recordset p2 = clsDataAccess().GetRecordset(
            kStatusP2, {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.SchoolId});
        if (p2.eof() || p2.recordCount() < 1 || p2.value(QStringLiteral("NUM_RECORD")).isNull())
            return refuse(QStringLiteral("Data not available for second period. No data should be reported in the "
                                         "tracks.\r\nCannot Save Record(s) now."));
    }
    // The answer No deletes the days of every stored track of the hours row, those the page never
    // showed too: asked first.
    if (kind2 && !gbOptionDayYes) {
        tv::Recordset stored = selectByKey(declaration().table);
        if (stored.find(QStringLiteral("TYPE = %1").arg(bg::kHoursAndDays)) &&
            !charterdays::ceaseNoDeletes(charterdays::storedTrackNames(
                stored, bg::trackValueNames(), ctlATT_CS_BG_U_33 ? ctlATT_CS_BG_U_33->SelectedTrack() : QString())))
            return false;
    }
    return true;
}

void frmATT_CS_BG_U::writeRows()
{
    if (rsData.rowState() == tv::Recordset::RowState::Added) {
        // The residence is the school's own; the form number follows the district type.
        rsData.setValue(QStringLiteral("RES_COUNTY_ID"), GParam.CountyID);
        rsData.setValue(QStringLiteral("RES_SCHOOL_DISTRICT_ID"), GParam.DistrictID);
        rsData.setValue(QStringLiteral("TYPE"), gRecordType);
        rsData.setValue(QStringLiteral("FORM_NO"), bg::formNo(gGlobalParam.DistrictType));
    }
    storePages();
    if (ctlATT_CS_BG_U_33) {
        bg::TrackPageValues page;
        page.singleTrack = ctlATT_CS_BG_U_33->SingleTrack();
        page.multiTrack = ctlATT_CS_BG_U_33->MultiTrack();
        page.selectedTrack = ctlATT_CS_BG_U_33->SelectedTrack();
        // The waiver is a multi-track school's: a single-track row keeps none.
        page.sbeAppWa = page.multiTrack ? ctlATT_CS_BG_U_33->SBEAppWa() : 0;
        page.numberOfSchDayST = ctlATT_CS_BG_U_33->value(QStringLiteral("NumberOfSchDayST"));
        for (const QString& name : bg::trackValueNames())
            page.values.insert(name, ctlATT_CS_BG_U_33->value(name));
        bg::SetTrackPageInRs(rsData, page, gGlobalParam.ReportPeriod, gRecordType, gbOptionDayYes);
    } else {
        rsData.setValue(QStringLiteral("OptionDay"), gRecordType == bg::kHoursAndDays && gbOptionDayYes ? 1 : 0);
    }
    // One write of the whole row, by its full key, inside the save's transaction.
    clsDataAccess().SubmitRecordset(rsData);
}

void frmATT_CS_BG_U::resetDependentForms()
{
    // Form 50 of the same school is computed from these rows: its check no longer holds.
    tv::sharedConnection().execute(
        QStringLiteral("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL WHERE FISCAL_YEAR = ? AND "
                       "PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = 50"),
        {GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID, GParam.SchoolId});
}

void frmATT_CS_BG_U::calculate()
{
    tv::EntryScreen::calculate();
    // A changed P-2 leaves the Annual form's check in doubt.
    if (GParam.ReportPeriod == 2)
        tv::sharedConnection().execute(
            QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = NULL "
                           "WHERE FISCAL_YEAR = ? AND PERIOD_ID = 3 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                           "SCHOOL_ID = ? AND FORM_NO = 45 AND NUM_RECORD IS NOT NULL"),
            {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.SchoolId});
    bNewRecord = false;
    gbTrackChangeRefused = false;
}

void frmATT_CS_BG_U::saved()
{
    // Single track chosen with no days stays chosen after its save, and page 3 applies it again
    // (the refill alone would drop the choice the user saved). Only a committed save does this.
    if (std::exchange(m_refreshSingleTrack, false) && ctlATT_CS_BG_U_33 &&
        ctlATT_CS_BG_U_33->value(QStringLiteral("NumberOfSchDayST")) == 0 && !ctlATT_CS_BG_U_33->MultiTrack()) {
        ctlATT_CS_BG_U_33->setSingleTrack(false);
        ctlATT_CS_BG_U_33->setSingleTrack(true);
        ctlATT_CS_BG_U_33->SetLEAType(GParam);
    }
}

QString frmATT_CS_BG_U::editCheckRefusal()
{
    if (GParam.ReportPeriod != 3)
        return {};
    const tv::Recordset p2 = clsDataAccess().GetRecordset(
        kStatusP2, {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.SchoolId});
    if (p2.eof() || p2.recordCount() < 1)
        return {};
    const QString cannot = QStringLiteral("\nCannot process edit check(s) now.");
    if (p2.value(QStringLiteral("NUM_RECORD")).isNull()) {
        if (ctlATT_CS_BG_U_33 && ctlATT_CS_BG_U_33->MultiTrack())
            return QStringLiteral("Data not available for second period. No data should be reported in the tracks.") +
                   cannot;
        return {};
    }
    const QVariant checked = p2.value(QStringLiteral("LAST_EDIT_CHECK_DATE"));
    const QVariant errors = p2.value(QStringLiteral("NUM_ERROR"));
    const QVariant modified = p2.value(QStringLiteral("LAST_MODIFIED_DATE"));
    const bool notPassed = errors.isNull() || errors.toInt() > 0 || !tv::checkCoversChange(checked, modified);
    if (notPassed) {
        GParam.NumError = 0;
        return QStringLiteral("P-2 has not passed the edit check process.") + cannot;
    }
    return {};
}

tv::ComponentExtras frmATT_CS_BG_U::editCheckExtras() const
{
    return {{QStringLiteral("SingleTrack"), ctlATT_CS_BG_U_33 && ctlATT_CS_BG_U_33->SingleTrack()}};
}
