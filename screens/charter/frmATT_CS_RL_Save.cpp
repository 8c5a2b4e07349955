// Form 41's save checks, row write, calculation, edit-check gate and delete.
#include "screens/charter/frmATT_CS_RL.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "platform/MaskDateBox.h"
#include "screens/charter/AttCsRlPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_RL_1.h"
#include "screens/charter/ctlATT_CS_RL_2.h"
#include "screens/charter/ctlATT_CS_RL_3.h"
#include "shell/TrackChoice.h"

#include <QDate>
#include <QDateTime>
#include <QRadioButton>

// ---- saving

bool frmATT_CS_RL::beforeSave(bool)
{
    // Cleared at the start of each save and set again by writeRows, so a save that one of these
    // checks refuses leaves it false.
    bOptionDayWritten = false;
    AttCsRlQuestionPage* page1 = ctlATT_CS_RL_11;
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    const bool annual = GParam.ReportPeriod == 3;
    const bool trackChosen = track->SingleTrack() || track->MultiTrack();
    // Annual needs a track answer whatever the cease answer is; the other periods ask for one only
    // under gbOptionDayYes, further down.
    if (annual && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), trackAnswer());
    // Has to come before the days test below, which compares with exactly 0 and would let a
    // negative number through.
    if (QWidget* negative = tv::TrackChoice::negativeDays(*track))
        return refuse(tv::TrackChoice::negativeDaysRefusal(), negative);
    if (gbOptionDayYes) {
        if (!trackChosen)
            return refuse(QStringLiteral("Please select a track"), trackAnswer());
        // Runs once a track answer is known, since daysBox goes by that answer. One number is
        // enough: 0 and 0 refuses, 175 and 0 passes.
        if (track->value(AttCsRlTrackPage::singleTrackDays()) == 0 && track->value(QStringLiteral("NumberOfSchDayMT")) == 0)
            return refuse(QStringLiteral("Days of Operation must be reported"), daysBox());
    }
    if (!page1->OptionNo() && !page1->OptionYes())
        return refuse(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?"),
                      page1->Opt1);
    // Multi-track data in Annual needs a P-2 status row whose record count is filled in. A count
    // of 0 passes, as only a missing row or a Null refuses; single-track schools skip the query.
    if (annual && track->MultiTrack()) {
        const tv::Recordset p2 = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = 2 AND "
                           "COUNTY_ID = ? AND FORM_NO = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
            {GParam.ReportYear, GParam.CountyID, charterFormNo(), GParam.DistrictID, GParam.SchoolId});
        if (p2.eof() || p2.recordCount() <= 0 || p2.value(QStringLiteral("NUM_RECORD")).isNull())
            return refuse(QStringLiteral("Data not available for second period. No data should be reported in the "
                                         "tracks.\r\nCannot Save Record(s) now."));
    }
    if (page1->OptionYes()) {
        // Only the answer Yes has a date to check. The text goes back to the page before the
        // fiscal-year test, which reads it from there.
        QString dater = page1->Dater();
        if (!tv::IsValidDaterText(dater))
            return refuse(QStringLiteral("Invalid date provided"), page1->dateBox());
        page1->setDater(dater);
        if (!tv::IsInFiscalYear(page1->Dater(), GParam.ReportYear))
            return refuse(QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year."),
                          page1->dateBox());
    }
    // Comes last, so the user is asked about deleting days only when no other check has refused
    // the save.
    return ceaseNoKeepsOrAsks();
}

bool frmATT_CS_RL::ceaseNoKeepsOrAsks()
{
    // The answer No deletes the days of every stored track, those the page does not show too.
    if (gbOptionDayYes)
        return true;
    return charterdays::ceaseNoDeletes(
        charterdays::storedTrackNames(selectByKey(declaration().table), AttCsRlTrackPage::trackMembers(),
                                      ctlATT_CS_RL_33->SelectedTrack()));
}

// Changes rsRecord only; nothing is stored until writeRows submits it. It must run before
// writeRows fills in the shown track, because the zeroing here would wipe that track again.
void frmATT_CS_RL::storeTrackPage()
{
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    const QString daysColumn = AttCsRlTrackPage::singleTrackDays();
    const double days = track->value(daysColumn);
    const bool firstPeriods = GParam.ReportPeriod == 1 || GParam.ReportPeriod == 2;
    // P-1 and P-2 keep no track but the one the save writes next; Annual keeps the stored
    // tracks unless single-track days replace them.
    if (firstPeriods || days > 0) {
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            for (const QChar letter : trackLetters())
                rsRecord.setValue(letter + member, 0.0);
    }
    // The two writes together leave the days when they are above 0, and 0 otherwise, in every
    // period: P-1 with 175 days writes 0 and then 175, Annual with 0 days stays at 0.
    rsRecord.setValue(daysColumn, firstPeriods || days <= 0 ? 0.0 : days);
    if (days > 0)
        rsRecord.setValue(daysColumn, days);
}

void frmATT_CS_RL::writeRows()
{
    if (!hasRow()) {
        rsRecord.addNew();
        for (const tv::EntryKeyColumn& key : declaration().key)
            rsRecord.setValue(key.column, key.value(GParam));
    }
    tv::SetValuesInRs(rsRecord, ctlATT_CS_RL_11->Controls());
    tv::SetValuesInRs(rsRecord, ctlATT_CS_RL_22->Controls());
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    const QString daysColumn = AttCsRlTrackPage::singleTrackDays();
    const double days = track->value(daysColumn);
    // Single-track days clear every track column, in any period and under either cease answer.
    if (days > 0 && track->SingleTrack()) {
        storeTrackPage();
    } else {
        // Skipped under Yes, so that stored tracks the page does not show survive. With track A
        // stored and "Track B" shown, a multi-track save under Yes writes B's columns and leaves
        // A's alone.
        if (!gbOptionDayYes)
            storeTrackPage();
        if (days == 0 && track->MultiTrack())
            rsRecord.setValue(daysColumn, 0.0);
    }
    const QString shown = track->SelectedTrack();
    if (days == 0 && shown.isEmpty()) {
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            for (const QChar letter : trackLetters())
                rsRecord.setValue(letter + member, 0.0);
    } else {
        // "Track C" writes the columns whose names begin with C. Days above 0 with no track shown
        // also reach this branch; the letter is then null and no track column is written.
        const QChar letter = trackLetter(shown);
        if (!letter.isNull()) {
            for (const QString& member : AttCsRlTrackPage::trackMembers())
                rsRecord.setValue(letter + member, track->value(member));
        }
        // The waiver is a multi-track school's: a single-track row keeps none.
        rsRecord.setValue(QStringLiteral("CHECKSBEAppWa"), track->MultiTrack() && track->SBEAppWa() == 1 ? 1 : 0);
    }
    // Fills only the gaps, so that a row with tracks holds a number in each track column; numbers
    // already there are kept.
    if (track->MultiTrack() || !shown.isEmpty()) {
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            for (const QChar letter : trackLetters())
                if (!isNumber(rsRecord.value(letter + member)))
                    rsRecord.setValue(letter + member, 0.0);
    }
    rsRecord.setValue(QStringLiteral("OptionDay"), gbOptionDayYes ? 1 : 0);
    bOptionDayWritten = true;
    // The whole row in the action's transaction: a refused write leaves nothing of it.
    clsDataAccess().SubmitRecordset(rsRecord);
}

void frmATT_CS_RL::calculate()
{
    tv::EntryScreen::calculate();
    // A P-2 save makes the Annual data of the school unchecked, when it has been counted.
    if (GParam.ReportPeriod == 2) {
        // The parameters go by position, and here the school comes before the district, unlike in
        // the SELECTs on this table. NUM_RECORD is left as it is, so the Annual row still shows
        // that it was counted.
        clsDataAccess().ExecuteQuery(
            QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = NULL "
                           "WHERE FISCAL_YEAR = ? AND PERIOD_ID = 3 AND COUNTY_ID = ? AND FORM_NO = ? AND "
                           "SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ? AND NUM_RECORD IS NOT NULL"),
            {GParam.ReportYear, GParam.CountyID, charterFormNo(), GParam.SchoolId, GParam.DistrictID});
    }
}

QString frmATT_CS_RL::editCheckRefusal()
{
    if (GParam.ReportPeriod != 3)
        return {};
    const tv::Recordset p2 = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LAST_EDIT_CHECK_DATE, NUM_ERROR, NUM_RECORD, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS "
                       "WHERE FISCAL_YEAR = ? AND PERIOD_ID = 2 AND COUNTY_ID = ? AND FORM_NO = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
        {GParam.ReportYear, GParam.CountyID, charterFormNo(), GParam.DistrictID, GParam.SchoolId});
    // A missing P-2 status row is no obstacle here, whereas in beforeSave it refuses a multi-track
    // save.
    if (p2.eof())
        return {};
    if (p2.value(QStringLiteral("NUM_RECORD")).isNull()) {
        // An uncounted P-2 holds back multi-track data only; a school without the multi-track
        // answer goes on to its check.
        if (!ctlATT_CS_RL_33->MultiTrack())
            return {};
        return QStringLiteral("Data not available for second period. No data should be reported in the tracks.\r\n"
                              "Cannot process edit check(s) now.");
    }
    const QVariant checked = p2.value(QStringLiteral("LAST_EDIT_CHECK_DATE"));
    const QVariant errors = p2.value(QStringLiteral("NUM_ERROR"));
    const QVariant modified = p2.value(QStringLiteral("LAST_MODIFIED_DATE"));
    // Null is tested first because toInt() turns it into 0, which would pass for a check without
    // errors. A count of 0 still fails when checkCoversChange rejects the two dates.
    const bool failed = errors.isNull() || errors.toInt() > 0 || !tv::checkCoversChange(checked, modified);
    if (!failed)
        return {};
    GParam.NumError = 0;
    return QStringLiteral("P-2 has not passed the edit check process.\r\nCannot process edit check(s) now.");
}

tv::ComponentExtras frmATT_CS_RL::editCheckExtras() const
{
    return {{QStringLiteral("SingleTrack"), ctlATT_CS_RL_33->SingleTrack()}};
}

// ---- deleting

void frmATT_CS_RL::deleteRows()
{
    tv::EntryScreen::deleteRows();
    // Set after the base call, so an exception thrown there leaves it false.
    m_deleted = true;
}
