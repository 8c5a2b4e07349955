// Form 55's save checks, row and track writes, calculation and delete, and the delete of the school's hidden rows.
#include "screens/charter/frmSciCs.h"

#include "core/CountyProgramRows.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "platform/MaskDateBox.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlSciCs_1.h"
#include "screens/charter/ctlSciCs_4.h"
#include "screens/charter/SciCsPages.h"
#include "shell/CertKeys.h"
#include "shell/TrackChoice.h"

#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Five placeholders, filled in this order by trackKey. A statement that needs one track appends
// its own TrackNumber condition and binds the number as a further value at the end.
const QString kTrackKey = QStringLiteral(
    "FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");

// The values must stay in the placeholder order of kTrackKey. They are read from the parameter at
// the call, so changing GParam.DistrictID first points the same statement at another district.
QVariantList trackKey(const clsGlobalParam& p)
{
    return {p.ReportYear, p.ReportPeriod, p.CountyID, p.DistrictID, p.SchoolId};
}

} // namespace

// ---- saving

bool frmSciCs::beforeSave(bool)
{
    // The first failing check ends the save attempt: refuse shows its message, moves the focus and
    // returns false, so the later checks can count on the earlier ones.
    AttCsRlQuestionPage* page1 = ctlSciCs_11;
    SciCsTrackPage* track = ctlSciCs_44;
    const bool trackChosen = track->SingleTrack() || track->MultiTrack();
    // Period 3 needs a track mode whatever the cease answer is; the next check asks for one in the
    // other periods only under the answer Yes.
    if (GParam.ReportPeriod == 3 && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), track->option(QStringLiteral("Option1")));
    if (gbOptionDayYes && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), track->option(QStringLiteral("Option1")));
    // This has to come before the zero test below, which a value such as -5 would pass because it
    // is not 0.
    if (QWidget* negative = tv::TrackChoice::negativeDays(*track))
        return refuse(tv::TrackChoice::negativeDaysRefusal(), negative);
    // One of the two day counts is enough: 180 single-track days with 0 multi-track days passes, 0
    // and 0 is refused.
    if (gbOptionDayYes && track->value(SciCsTrackPage::singleTrackDays()) == 0 &&
        track->value(SciCsTrackPage::multiTrackDays()) == 0)
        return refuse(QStringLiteral("Days of Operation must be reported"), tv::TrackChoice::missingDays(*track));
    // On a new row rowShown leaves both options off, so the user has to choose one before the
    // first save.
    if (!page1->OptionNo() && !page1->OptionYes())
        return refuse(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?"),
                      page1->Opt1);
    if (page1->OptionYes()) {
        QString dater = page1->Dater();
        if (!tv::IsValidDaterText(dater))
            return refuse(QStringLiteral("Invalid date provided"), page1->dateBox());
        // The validity check may have rewritten the text. The box takes that form before the
        // fiscal year test, so what is tested is also what the page shows.
        if (dater != page1->Dater())
            page1->setDater(dater);
        if (!tv::IsInFiscalYear(dater, GParam.ReportYear))
            return refuse(QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year."),
                          page1->dateBox());
    }
    // The answer No deletes every stored track row, those the page does not show too: asked first.
    if (!gbOptionDayYes) {
        // The names come from the stored rows, so the user is told of tracks not on the page. A
        // false result stops the save before anything is written.
        if (!charterdays::ceaseNoDeletes(storedTracks()))
            return false;
    }
    return true;
}

// Selects the rows afresh instead of walking m_tracks, which is usually filtered to the one track
// on show and may hold changes not yet stored.
QStringList frmSciCs::storedTracks() const
{
    QStringList names;
    tv::Recordset stored = selectByKey(QStringLiteral("SciCsTrack"));
    stored.setSort(QStringLiteral("TrackNumber"));
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        // The single-track row holds the days the page shows; the tracks' rows are on show one at a time.
        const int track = stored.value(QStringLiteral("TrackNumber")).toInt();
        // Track 3 gives 'A' + 2, so "Track C"; a number outside 1 to 5, such as 7, gives "track
        // number 7".
        if (track != 0)
            names << (track >= 1 && track <= 5 ? QStringLiteral("Track ") + QChar(QLatin1Char('A' + track - 1))
                                               : QStringLiteral("track number %1").arg(track));
    }
    return names;
}

// Deleting a track that is not stored matches no row and does no harm, so callers need not look
// first.
void frmSciCs::deleteTrack(int track)
{
    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCsTrack WHERE ") + kTrackKey +
                                     QStringLiteral(" AND TrackNumber = ?"),
                                 trackKey(GParam) << track);
}

// Makes the track's row if it is missing, then updates it. INSERT OR IGNORE leaves an existing row
// as it is, so columns the page does not have keep their values. This relies on a unique key over
// the six columns; without one each call would add a row.
void frmSciCs::storeTrack(int track)
{
    clsDataAccess data;
    data.ExecuteQuery(QStringLiteral("INSERT OR IGNORE INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, TrackNumber) VALUES (?, ?, ?, ?, ?, ?)"),
                      trackKey(GParam) << track);
    // Only the field names are wanted here: they tell which of the page's columns the table has.
    const QStringList stored = selectByKey(QStringLiteral("SciCsTrack")).fieldNames();
    QStringList sets;
    QVariantList values;
    for (const QString& column : ctlSciCs_44->columns()) {
        // A page column the table lacks would make the whole UPDATE fail. Case is ignored because
        // SQL column names do not depend on it.
        if (!stored.contains(column, Qt::CaseInsensitive))
            continue;
        sets << tv::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << ctlSciCs_44->value(column);
    }
    // With no column to set, the statement would have an empty SET list, which is not valid SQL.
    if (sets.isEmpty())
        return;
    // The values are bound by position: first the page's values in the order of the SET list, then
    // the five key values, then the track number.
    data.ExecuteQuery(QStringLiteral("UPDATE SciCsTrack SET ") + sets.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE ") + kTrackKey + QStringLiteral(" AND TrackNumber = ?"),
                      values << trackKey(GParam) << track);
}

void frmSciCs::writeRows()
{
    tv::Recordset& row = rows();
    if (!hasRow()) {
        row.addNew();
        for (const tv::EntryKeyColumn& key : declaration().key)
            row.setValue(key.column, key.value(GParam));
        row.setValue(QStringLiteral("CHECKSBEAppWa"), 0);
    }
    // What the answers changed in the track rows in memory, before the rules below.
    // A copy: a save that fails keeps them pending for the next.
    if (m_tracks.hasPendingChanges()) {
        tv::Recordset pending = m_tracks;
        clsDataAccess().SubmitRecordset(pending);
    }
    // The day counts above zero decide what is stored, not the mode option chosen on the page.
    SciCsTrackPage* page4 = ctlSciCs_44;
    const bool single = page4->value(SciCsTrackPage::singleTrackDays()) > 0;
    const bool multi = page4->value(SciCsTrackPage::multiTrackDays()) > 0;
    // The track number to store, or -1 for none: 0 with single-track days, 3 with multi-track days
    // and "Track C" picked, -1 with multi-track days and nothing picked.
    int selected = single ? 0 : -1;
    // The waiver is a multi-track school's: a row without track days keeps none.
    row.setValue(QStringLiteral("CHECKSBEAppWa"), multi && page4->SBEAppWa() == 1 ? 1 : 0);
    if (multi) {
        deleteTrack(0);
        // Without a chosen track the page's values have no row to go to: they are not stored.
        selected = trackNumber(page4->SelectedTrack());
    }
    // Yes stores the one track on the page; No removes rows 0 to 5, which also drops pending
    // changes submitted above for them.
    if (gbOptionDayYes) {
        if (selected >= 0)
            storeTrack(selected);
    } else {
        for (int n = 0; n <= 5; ++n)
            deleteTrack(n);
    }
    // A school has either the single-track row or rows of tracks. Starting at 1 spares row 0,
    // which may have just been stored.
    if (single)
        for (int n = 1; n <= 5; ++n)
            deleteTrack(n);
    if (multi)
        deleteTrack(0);
    // Stored as 1 or 0. Outside period 3, rowShown reads it back to choose the cease answer.
    row.setValue(QStringLiteral("OptionDay"), gbOptionDayYes ? 1 : 0);
    storePages();
    // The whole row in the action's transaction.
    clsDataAccess().SubmitRecordset(row);
}

// The base calculation runs first. The track rows are then selected again, because writeRows
// changed them by SQL and m_tracks does not hold those changes.
void frmSciCs::calculate()
{
    tv::EntryScreen::calculate();
    tv::Recordset tracks = selectByKey(QStringLiteral("SciCsTrack"));
    if (tracks.recordCount() > 0) {
        SetCertKeysInRs(QStringLiteral("SCICSTRACK"), tracks, false);
        clsDataAccess().SubmitRecordset(tracks);
    }
    GParam.CertKey = getSciCsGroupCertKey(GParam);
    // From now on, answering Yes to the cease question outside period 3 shows the reminder that
    // days must be reported.
    bSaved = true;
}

// ---- deleting

void frmSciCs::deleteRows()
{
    // The track rows go first, then the base class does its own delete.
    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCsTrack WHERE ") + kTrackKey +
                                     QStringLiteral(" AND TrackNumber BETWEEN 0 AND 5"),
                                 trackKey(GParam));
    tv::EntryScreen::deleteRows();
    // The next rowShown sees this flag, clears it and starts afresh, so the track shown before the
    // delete is not preferred again.
    m_deleted = true;
}

namespace {

// Codes 12 and 34 become "12 and 34"; a single code stands alone.
QString districtCodes(const QList<int>& districts)
{
    QStringList codes;
    for (int d : districts)
        codes << QString::number(d);
    return codes.join(QStringLiteral(" and "));
}

} // namespace

// The constructor runs this once, after the row is loaded. It lists the districts, asks, lists
// them again inside the write and deletes those on both lists.
void frmSciCs::offerToDeleteHiddenRows()
{
    // No screen shows these rows, and the charter batch refuses the school while one is stored.
    const auto unlisted = [this] {
        // Runs the query anew at each call. In the delete loop it is called once, before
        // GParam.DistrictID changes, so the swapped district does not affect the list.
        return tv::unlistedCountyProgramDistricts(tv::sharedConnection(), GParam.ReportYear, GParam.ReportPeriod,
                                                  GParam.CountyID, GParam.DistrictID, GParam.SchoolId);
    };
    const QList<int> offered = unlisted();
    if (offered.isEmpty())
        return;
    const bool one = offered.size() == 1;
    const QString codes = districtCodes(offered);
    const QString rows = one ? QStringLiteral("the row") : QStringLiteral("the rows");
    // All seven values go in with one arg call, so a percent sign and digit in the school name is
    // not taken for a placeholder. %3 and %4 are each used twice.
    const QString question =
        QStringLiteral("%1 also has %2 of county program attendance for this year and period under the "
                       "district %3 %4, which the LEA list does not give the school. No screen shows "
                       "%5, and the charter batch does not calculate the school while %6 stored.\r\n\r\n"
                       "Delete %7 under district %3 %4? The row of this screen stays.")
            .arg(GParam.SchoolName.trimmed(), one ? QStringLiteral("a row") : QStringLiteral("rows"),
                 one ? QStringLiteral("code") : QStringLiteral("codes"), codes,
                 one ? QStringLiteral("it") : QStringLiteral("them"),
                 one ? QStringLiteral("it is") : QStringLiteral("they are"), rows);
    // Any answer but Yes leaves the rows stored, and the question comes back at the next opening.
    if (tv::askBeforeLoss(question, QStringLiteral("Delete?")) != tv::PromptButton::Yes)
        return;
    const QString failure = QStringLiteral("Deleting form %1 failed.").arg(GParam.FormNo);
    QList<int> deleted;
    const bool done = runWrite(QStringLiteral("Form_Load"), failure, [&] {
        deleted.clear();
        const clsGlobalParam own = GParam;
        // Read again inside the write: only what is still such a row, and was asked about, goes.
        for (int district : unlisted()) {
            // A district that turned up after the question was asked is left alone, since the user
            // did not agree to its deletion.
            if (!offered.contains(district))
                continue;
            // Set before the district changes, so the screen's own parameters come back at the end
            // of each pass, also when a statement throws.
            const auto restore = qScopeGuard([&] { GParam = own; });
            // Each as a delete on its own LEA's screen would: its tracks, status row, checks and notes.
            GParam.DistrictID = district;
            clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCsTrack WHERE ") + kTrackKey, trackKey(GParam));
            // Only a district whose SciCs row was really deleted is named in the closing message.
            if (clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCs WHERE ") + kTrackKey, trackKey(GParam)) > 0)
                deleted << district;
            // Must run while GParam still holds the other district, so before the guard restores
            // it.
            recordDeletion(false);
        }
    });
    if (!done || deleted.isEmpty())
        return;
    // The wording follows what was deleted, not what was offered: two offered and one deleted
    // reads "The row ... is deleted".
    const bool oneDeleted = deleted.size() == 1;
    tv::showMessage(QStringLiteral("%1 under district %2 %3 %4 deleted. Run the charter batch again to calculate "
                                   "the school.")
                        .arg(oneDeleted ? QStringLiteral("The row") : QStringLiteral("The rows"),
                             oneDeleted ? QStringLiteral("code") : QStringLiteral("codes"), districtCodes(deleted),
                             oneDeleted ? QStringLiteral("is") : QStringLiteral("are")));
}
