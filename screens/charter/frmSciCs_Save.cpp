// Form 55's save checks, row and track writes, calculation and delete.
#include "screens/charter/frmSciCs.h"

#include "core/clsDataAccess.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "platform/MaskDateBox.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlSciCs_1.h"
#include "screens/charter/ctlSciCs_4.h"
#include "screens/charter/SciCsPages.h"
#include "shell/CertKeys.h"

namespace {

const QString kTrackKey = QStringLiteral(
    "FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");

QVariantList trackKey(const clsGlobalParam& p)
{
    return {p.ReportYear, p.ReportPeriod, p.CountyID, p.DistrictID, p.SchoolId};
}

} // namespace

// ---- saving

bool frmSciCs::beforeSave(bool)
{
    AttCsRlQuestionPage* page1 = ctlSciCs_11;
    SciCsTrackPage* track = ctlSciCs_44;
    const bool trackChosen = track->SingleTrack() || track->MultiTrack();
    if (GParam.ReportPeriod == 3 && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), track->option(QStringLiteral("Option1")));
    if (gbOptionDayYes && !trackChosen)
        return refuse(QStringLiteral("Please select a track"), track->option(QStringLiteral("Option1")));
    if (gbOptionDayYes && track->value(SciCsTrackPage::singleTrackDays()) == 0 &&
        track->value(SciCsTrackPage::multiTrackDays()) == 0)
        return refuse(QStringLiteral("Days of Operation must be reported"),
                      track->field(track->MultiTrack() ? SciCsTrackPage::multiTrackDays() : SciCsTrackPage::singleTrackDays()));
    if (!page1->OptionNo() && !page1->OptionYes())
        return refuse(QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?"),
                      page1->Opt1);
    if (page1->OptionYes()) {
        QString dater = page1->Dater();
        if (!tv::IsValidDaterText(dater))
            return refuse(QStringLiteral("Invalid date provided"), page1->dateBox());
        if (dater != page1->Dater())
            page1->setDater(dater);
        if (!tv::IsInFiscalYear(dater, GParam.ReportYear))
            return refuse(QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year."),
                          page1->dateBox());
    }
    return true;
}

void frmSciCs::deleteTrack(int track)
{
    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCsTrack WHERE ") + kTrackKey +
                                     QStringLiteral(" AND TrackNumber = ?"),
                                 trackKey(GParam) << track);
}

void frmSciCs::storeTrack(int track)
{
    clsDataAccess data;
    data.ExecuteQuery(QStringLiteral("INSERT OR IGNORE INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, TrackNumber) VALUES (?, ?, ?, ?, ?, ?)"),
                      trackKey(GParam) << track);
    const QStringList stored = selectByKey(QStringLiteral("SciCsTrack")).fieldNames();
    QStringList sets;
    QVariantList values;
    for (const QString& column : ctlSciCs_44->columns()) {
        if (!stored.contains(column, Qt::CaseInsensitive))
            continue;
        sets << tv::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << ctlSciCs_44->value(column);
    }
    if (sets.isEmpty())
        return;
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
    SciCsTrackPage* page4 = ctlSciCs_44;
    const bool single = page4->value(SciCsTrackPage::singleTrackDays()) > 0;
    const bool multi = page4->value(SciCsTrackPage::multiTrackDays()) > 0;
    int selected = single ? 0 : -1;
    if (multi) {
        row.setValue(QStringLiteral("CHECKSBEAppWa"), page4->SBEAppWa() == 1 ? 1 : 0);
        deleteTrack(0);
        // Without a chosen track the page's values have no row to go to: they are not stored.
        selected = trackNumber(page4->SelectedTrack());
    }
    if (gbOptionDayYes) {
        if (selected >= 0)
            storeTrack(selected);
    } else {
        for (int n = 0; n <= 5; ++n)
            deleteTrack(n);
    }
    if (single)
        for (int n = 1; n <= 5; ++n)
            deleteTrack(n);
    if (multi)
        deleteTrack(0);
    row.setValue(QStringLiteral("OptionDay"), gbOptionDayYes ? 1 : 0);
    storePages();
    // The whole row in the action's transaction.
    clsDataAccess().SubmitRecordset(row);
}

void frmSciCs::calculate()
{
    tv::EntryScreen::calculate();
    tv::Recordset tracks = selectByKey(QStringLiteral("SciCsTrack"));
    if (tracks.recordCount() > 0) {
        SetCertKeysInRs(QStringLiteral("SCICSTRACK"), tracks, false);
        clsDataAccess().SubmitRecordset(tracks);
    }
    GParam.CertKey = getSciCsGroupCertKey(GParam);
    bSaved = true;
}

// ---- deleting

void frmSciCs::deleteRows()
{
    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM SciCsTrack WHERE ") + kTrackKey +
                                     QStringLiteral(" AND TrackNumber BETWEEN 0 AND 5"),
                                 trackKey(GParam));
    tv::EntryScreen::deleteRows();
    m_deleted = true;
}
