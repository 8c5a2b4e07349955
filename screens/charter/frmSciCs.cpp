#include "screens/charter/frmSciCs.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "platform/Connection.h"
#include "platform/MaskDateBox.h"
#include "printing/PrintRoutines.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/SciCsPages.h"
#include "screens/charter/ctlSciCs_1.h"
#include "screens/charter/ctlSciCs_2.h"
#include "screens/charter/ctlSciCs_3.h"
#include "screens/charter/ctlSciCs_4.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"

#include <QDate>

namespace {

const QString kEmptyDate = QStringLiteral("__/__/____");

QString trackLabel(int track)
{
    return track == 0 ? QString() : QStringLiteral("Track ") + QChar(QLatin1Char('A' + track - 1));
}

} // namespace

const tv::EntryScreenDeclaration& frmSciCs::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSciCs");
        d.captionNamesSchool = true;
        d.table = QStringLiteral("SciCs");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.noteForm = d.table;
        d.notesBySchool = true;
        d.menus = tv::EntryScreenDeclaration::standardMenus(false);
        d.pages = {
            {QStringLiteral("ctlSciCs_11"), QStringLiteral("Elementary and High School"), 190,
             tv::declaredPage<ctlSciCs_1>()},
            // Pages 2 and 3 keep their designed states for every LEA.
            {QStringLiteral("ctlSciCs_22"), QStringLiteral("ROC/P, Adults and ArvWORKS"), 191,
             tv::declaredPage<ctlSciCs_2>(), true, false},
            {QStringLiteral("ctlSciCs_33"), QStringLiteral("Supplemental Instructional Hours and Other"), 192,
             tv::declaredPage<ctlSciCs_3>(), true, false},
            // Its boxes show one of the track rows: the screen fills and stores it.
            {QStringLiteral("ctlSciCs_44"), QStringLiteral("Days of Operation"), 501,
             tv::declaredPage<ctlSciCs_4>(), false},
        };
        return d;
    }();
    return declared;
}

void frmSciCs::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SciCs"), tv::EntryScreen::opener<frmSciCs>());
}

frmSciCs::frmSciCs(const clsGlobalParam& context, QWidget* parent) : frmSciCs(context, formDeclaration(), parent) {}

frmSciCs::frmSciCs(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration, QWidget* parent)
    : tv::EntryScreen(declaration, context, parent),
      ctlSciCs_11(qobject_cast<AttCsRlQuestionPage*>(page(0))), ctlSciCs_22(page(1)), ctlSciCs_33(page(2)),
      ctlSciCs_44(qobject_cast<SciCsTrackPage*>(page(3)))
{
    Q_ASSERT(ctlSciCs_11 && ctlSciCs_44);
    connectPages();
    m_loading = true;
    load();
    m_loading = false;
    tv::runAction(declaration.module, QStringLiteral("Form_Load"), [this] { offerToDeleteHiddenRows(); });
}

void frmSciCs::connectPages()
{
    connect(ctlSciCs_11, &AttCsRlQuestionPage::optionDayYesChosen, this, &frmSciCs::onOptionDayYes);
    connect(ctlSciCs_11, &AttCsRlQuestionPage::optionDayNoChosen, this, &frmSciCs::onOptionDayNo);
    connect(ctlSciCs_44, &SciCsTrackPage::SingleTrackCheck, this, &frmSciCs::onSingleTrackCheck);
    connect(ctlSciCs_44, &SciCsTrackPage::MultiTrackCheck, this, &frmSciCs::onMultiTrackCheck);
    connect(ctlSciCs_44, &SciCsTrackPage::MultiTrackClicked, this, &frmSciCs::onMultiTrackClicked);
}

int frmSciCs::trackNumber(const QString& track)
{
    for (int n = 1; n <= 5; ++n)
        if (track == trackLabel(n))
            return n;
    return -1;
}

bool frmSciCs::pageEnterable(int index) const
{
    if (index != 3)
        return true;
    return GParam.ReportPeriod == 3 && hasRow() && (ctlSciCs_44->SingleTrack() || ctlSciCs_44->MultiTrack());
}

bool frmSciCs::refuse(const QString& message, QWidget* control)
{
    tv::showMessage(message);
    // The focus goes to what the message asks about, on its page.
    if (control)
        tabStrip()->focusControl(control);
    return false;
}

// ---- showing the row

void frmSciCs::clearTrackPage()
{
    for (const QString& column : ctlSciCs_44->columns())
        ctlSciCs_44->setValue(column, 0);
}

void frmSciCs::ShowTrackRow(int track)
{
    // The shown track's row stays the current one of the rows in memory.
    m_tracks.setFilter(QStringLiteral("TrackNumber = %1").arg(track));
    if (m_tracks.isEmpty()) {
        clearTrackPage();
        return;
    }
    m_tracks.moveFirst();
    showCurrentTrack(true);
}

void frmSciCs::showCurrentTrack(bool withSingleDays)
{
    // The single-track row shows its school days only: program values it may hold are no track's.
    const bool singleRow = m_tracks.value(QStringLiteral("TrackNumber")).toInt() == 0;
    for (const QString& column : ctlSciCs_44->columns()) {
        if (!withSingleDays && column == SciCsTrackPage::singleTrackDays())
            continue;
        if (singleRow && column != SciCsTrackPage::singleTrackDays()) {
            if (column != SciCsTrackPage::multiTrackDays())
                ctlSciCs_44->setValue(column, 0);
            continue;
        }
        const QVariant value = m_tracks.hasField(column) ? m_tracks.value(column) : QVariant();
        ctlSciCs_44->setValue(column, value.isNull() ? 0.0 : value.toDouble());
    }
}

void frmSciCs::showStoredTracks(int preferred)
{
    // No mode: single track empties the list and the waiver, then neither is chosen.
    ctlSciCs_44->setSingleTrack(true);
    ctlSciCs_44->setSingleTrack(false);
    ctlSciCs_44->setMultiTrack(false);
    ctlSciCs_44->setSBEAppWa(0);
    clearTrackPage();
    if (!hasRow())
        return;
    // The first stored row in track order goes onto the track page: the single-track row if
    // there is one, else the preferred track when it is stored, else the lowest track.
    m_tracks.clearFilter();
    m_tracks.moveFirst();
    const QVariant first = m_tracks.eof() ? QVariant() : m_tracks.value(QStringLiteral("TrackNumber"));
    if (first.isNull())
        return;
    int track = first.toInt();
    if (track != 0 && preferred > 0 && m_tracks.find(QStringLiteral("TrackNumber = %1").arg(preferred)))
        track = preferred;
    if (track == 0) {
        ctlSciCs_44->setSingleTrack(true);
        ShowTrackRow(0);
        return;
    }
    ctlSciCs_44->setMultiTrack(true);
    const bool named = track >= 1 && track <= 5;
    if (named) {
        strCurrentTrack = trackLabel(track);
        ctlSciCs_44->setSelectedTrack(strCurrentTrack);
    }
    ShowTrackRow(track);
    if (rows().value(QStringLiteral("CHECKSBEAppWa")).toInt() > 0)
        ctlSciCs_44->setSBEAppWa(1);
    // The track list names tracks A to E only: the row shown is named here instead.
    if (!named)
        tv::showMessage(QStringLiteral("The days of operation shown are stored under track number %1, "
                                       "which is none of Track A to Track E.")
                            .arg(track));
}

void frmSciCs::rowShown()
{
    // Changes the answers made to the rows in memory are dropped with the edits.
    m_tracks = selectByKey(QStringLiteral("SciCsTrack"));
    m_tracks.setSort(QStringLiteral("TrackNumber"));
    const bool wasFilling = m_filling;
    m_filling = true;
    AttCsRlQuestionPage* page1 = ctlSciCs_11;
    const bool annual = GParam.ReportPeriod == 3;
    const bool fresh = m_loading || m_deleted || !hasRow();
    if (fresh) {
        m_deleted = false;
        strCurrentTrack.clear();
    }
    // The answers follow the stored row, after Cancel and a save's refill as at the opening:
    // first year when the stored start date is a date.
    const bool row = hasRow();
    const bool firstYear = row && tv::MaskDateBox::parseDate(rows().value(QStringLiteral("Dater")).toString()).isValid();
    if (!row) {
        // A new row asks the first-year question with the date box open, as the page is made.
        page1->setOptionYes(false);
        page1->setOptionNo(false);
        page1->setDater(kEmptyDate);
        EnableControl(page1->dateBox());
    } else if (firstYear) {
        page1->setOptionYes(true);
    } else {
        page1->setOptionNo(true);
    }
    if (!fresh && page1->OptionNo())
        page1->setDater(kEmptyDate);
    const bool cease = annual || (row && rows().value(QStringLiteral("OptionDay")).toInt() == 1);
    gbOptionDayYes = cease;
    if (cease)
        page1->setOptionDayYes(true);
    else
        page1->setOptionDayNo(true);
    // The mode and the track follow the stored rows; Cancel and a save's refill keep the
    // track shown, when it is stored.
    showStoredTracks(fresh ? 0 : trackNumber(strCurrentTrack));
    page1->SetLEAType(GParam);
    ctlSciCs_44->SetLEAType(GParam);
    gbTrackChangeRefused = false;
    m_filling = wasFilling;
}

// ---- the answers and the track page

void frmSciCs::onOptionDayYes()
{
    gbOptionDayYes = true;
    // Annual asks for the days anyway; otherwise told after a save, or on a screen without a row.
    if (GParam.ReportPeriod != 3 && (bSaved || rows().recordCount() == 0))
        tv::showMessage(QStringLiteral("If you select Yes, days of operation must be reported."));
    ctlSciCs_44->SetLEAType(GParam);
}

void frmSciCs::onOptionDayNo()
{
    gbOptionDayYes = false;
    // The user's answer keeps what the page showed in its track row, in memory: answering Yes
    // again and choosing multi track shows it. Filling the pages copies nothing.
    if (!m_filling && !m_tracks.isEmpty() && !m_tracks.eof()) {
        for (const QString& column : ctlSciCs_44->columns())
            if (m_tracks.hasField(column))
                m_tracks.setValue(column, ctlSciCs_44->value(column));
        m_tracks.update();
    }
    clearTrackPage();
    ctlSciCs_44->setSingleTrack(false);
    ctlSciCs_44->setMultiTrack(false);
    ctlSciCs_44->setSelectedTrack(QString());
    // Without days of operation the row keeps no waiver: the box shows what a save stores.
    ctlSciCs_44->setSBEAppWa(0);
    ctlSciCs_44->SetLEAType(GParam);
}

void frmSciCs::onSingleTrackCheck()
{
    // Filling the pages shows the stored rows itself.
    if (m_filling)
        return;
    // The track last shown stays remembered: Cancel shows it again when it is stored.
    clearTrackPage();
    if (hasRow())
        ShowTrackRow(0);
}

void frmSciCs::onMultiTrackCheck()
{
    ctlSciCs_44->setValue(SciCsTrackPage::singleTrackDays(), 0);
    if (m_tracks.isEmpty())
        return;
    m_tracks.moveFirst();
    if (m_tracks.value(QStringLiteral("TrackNumber")).toInt() >= 1) {
        // With no track in the list no track's figures are shown: the page keeps what it shows
        // (a figure typed there is never replaced by the click).
        const int picked = trackNumber(ctlSciCs_44->SelectedTrack());
        if (picked > 0) {
            m_tracks.setFilter(QStringLiteral("TrackNumber = %1").arg(picked));
            if (m_tracks.isEmpty()) {
                clearTrackPage();
            } else {
                m_tracks.moveFirst();
                showCurrentTrack(false);
                strCurrentTrack = trackLabel(picked);
            }
        }
    }
    // Multi track: track A's row keeps no single-track days (stored with the next save).
    m_tracks.setFilter(QStringLiteral("TrackNumber = 1"));
    if (!m_tracks.isEmpty()) {
        m_tracks.moveFirst();
        m_tracks.setValue(SciCsTrackPage::singleTrackDays(), 0);
        m_tracks.update();
    }
}

void frmSciCs::onMultiTrackClicked()
{
    // The page refuses, and says so, a pick that would hide figures typed for the track shown.
    const int picked = trackNumber(ctlSciCs_44->SelectedTrack());
    if (picked < 0)
        return;
    strCurrentTrack = ctlSciCs_44->SelectedTrack();
    ShowTrackRow(picked);
    // A screen with no row yet has no waiver to show.
    ctlSciCs_44->setSBEAppWa(hasRow() && rows().value(QStringLiteral("CHECKSBEAppWa")).toInt() > 0 ? 1 : 0);
}

// ---- printing (saving and deleting: frmSciCs_Save.cpp)

void frmSciCs::printForm()
{
    tv::printing::PrintRequest request;
    request.countyId = GParam.CountyID;
    request.countyName = GParam.CountyName;
    request.districtId = GParam.DistrictID;
    request.districtName = GParam.DistrictName;
    request.schoolId = GParam.SchoolId;
    request.schoolName = GParam.SchoolName;
    request.reportYear = GParam.ReportYear;
    request.reportPeriod = GParam.ReportPeriod;
    request.fiscalYearText = GParam.FiscalYearText;
    request.periodText = GParam.PeriodText;
    request.formNo = 55;
    request.formName = GParam.formname;
    request.formDisplayName = GParam.FormDisplayName;
    request.origin = QStringLiteral("FORM");
    request.context = &GParam;
    tv::printing::callPrintRoutine(QStringLiteral("PrintSciCsTrack"), request);
}
