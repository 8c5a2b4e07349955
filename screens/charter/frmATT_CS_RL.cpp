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
#include "screens/charter/rptATT_CS_RL.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "shell/EntryScreens.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"

#include <QDate>
#include <QDateTime>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString kEmptyDate = QStringLiteral("__/__/____");

// A start date that names a real day (not the untouched mask).
bool isRealDate(const QString& text)
{
    QString probe = text;
    if (!tv::IsValidDaterText(probe))
        return false;
    return probe.replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed() != QLatin1String("/  /");
}

} // namespace

const tv::EntryScreenDeclaration& frmATT_CS_RL::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmATT_CS_RL");
        d.captionNamesSchool = true;
        d.table = QStringLiteral("ATT_CS_RL");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.printsStoredRow = true;
        d.notesBySchool = true;
        d.pages = {
            {QStringLiteral("ctlATT_CS_RL_11"), QStringLiteral("Elementary and High School"), 72,
             tv::declaredPage<ctlATT_CS_RL_1>()},
            {QStringLiteral("ctlATT_CS_RL_22"), QStringLiteral("Supplemental Instructional Hours"), 73,
             tv::declaredPage<ctlATT_CS_RL_2>()},
            // Its boxes show the single-track days or one track's columns: the screen fills it.
            {QStringLiteral("ctlATT_CS_RL_33"), QStringLiteral("Days of Operation"), 74, tv::declaredPage<ctlATT_CS_RL_3>(),
             false},
        };
        return d;
    }();
    return declared;
}

void frmATT_CS_RL::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_CS_RL"), tv::EntryScreen::opener<frmATT_CS_RL>());
    tv::report::registerReportDesigner(QStringLiteral("rptATT_CS_RL"), [] { return std::make_unique<rptATT_CS_RL>(); });
    // The cease line follows the period of the print it serves, not the global one: a run over
    // several LEAs keeps each LEA's own.
    tv::printing::formPrintHooks(QStringLiteral("rptATT_CS_RL")).figures = [](tv::printing::PrintJob& job) {
        if (job.gParam.ReportPeriod == 3)
            if (auto* report = dynamic_cast<rptATT_CS_RL*>(job.report.get()))
                report->hideCeaseLine();
    };
}

frmATT_CS_RL::frmATT_CS_RL(const clsGlobalParam& context, QWidget* parent)
    : frmATT_CS_RL(context, formDeclaration(), parent)
{
}

frmATT_CS_RL::frmATT_CS_RL(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                           QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), rsRecord(rows()),
      ctlATT_CS_RL_11(qobject_cast<AttCsRlQuestionPage*>(page(0))), ctlATT_CS_RL_22(page(1)),
      ctlATT_CS_RL_33(qobject_cast<AttCsRlTrackPage*>(page(2)))
{
    Q_ASSERT(ctlATT_CS_RL_11 && ctlATT_CS_RL_22 && ctlATT_CS_RL_33);
    connectPages();
    bOptionDayWritten = false;
    m_loading = true;
    load();
    m_loading = false;
    // As the first layout after opening does: the pages' enabling follows the answers just loaded
    // (outside Annual a cease answer No closes the whole track page).
    ctlATT_CS_RL_11->SetLEAType(GParam);
    ctlATT_CS_RL_33->SetLEAType(GParam);
}

void frmATT_CS_RL::connectPages()
{
    connect(ctlATT_CS_RL_11, &AttCsRlQuestionPage::optionDayYesChosen, this, &frmATT_CS_RL::onOptionDayYes);
    connect(ctlATT_CS_RL_11, &AttCsRlQuestionPage::optionDayNoChosen, this, &frmATT_CS_RL::onOptionDayNo);
    connect(ctlATT_CS_RL_33, &AttCsRlTrackPage::SingleTrackCheck, this, &frmATT_CS_RL::onSingleTrackCheck);
    connect(ctlATT_CS_RL_33, &AttCsRlTrackPage::MultiTrackCheck, this, &frmATT_CS_RL::onMultiTrackCheck);
    connect(ctlATT_CS_RL_33, &AttCsRlTrackPage::MultiTrackClicked, this, &frmATT_CS_RL::onMultiTrackClicked);
}

bool frmATT_CS_RL::pageEnterable(int index) const
{
    if (index != 2)
        return true;
    return GParam.ReportPeriod == 3 && rsRecord.recordCount() > 0 &&
           (ctlATT_CS_RL_33->MultiTrack() || ctlATT_CS_RL_33->SingleTrack());
}

QChar frmATT_CS_RL::trackLetter(const QString& track)
{
    for (const QChar letter : trackLetters()) {
        if (track == QStringLiteral("Track ") + letter)
            return letter;
    }
    return {};
}

double frmATT_CS_RL::stored(const QString& column) const
{
    const QVariant value = rsRecord.value(column);
    return isNumber(value) ? value.toDouble() : 0.0;
}

QWidget* frmATT_CS_RL::trackAnswer() const
{
    return ctlATT_CS_RL_33->option(QStringLiteral("Option1"));
}

QWidget* frmATT_CS_RL::daysBox() const
{
    return tv::TrackChoice::missingDays(*ctlATT_CS_RL_33);
}

bool frmATT_CS_RL::refuse(const QString& message, QWidget* control)
{
    tv::showMessage(message);
    // The focus goes to what the message asks about, on its page.
    if (control)
        tabStrip()->focusControl(control);
    return false;
}

// ---- filling the pages

void frmATT_CS_RL::rowShown()
{
    if (m_loading)
        showLoadedRow();
    else
        showRefilledRow();
    m_deleted = false;
    // The pages' enabling follows the answers and the mode just shown, as after the opening.
    if (!m_loading) {
        ctlATT_CS_RL_11->SetLEAType(GParam);
        ctlATT_CS_RL_33->SetLEAType(GParam);
    }
    bOptionDayWritten = false;
    gbTrackChangeRefused = false;
}

void frmATT_CS_RL::showLoadedRow()
{
    AttCsRlQuestionPage* page1 = ctlATT_CS_RL_11;
    if (!hasRow()) {
        page1->setDater(kEmptyDate);
        fillTrackPage(true);
        answerCeaseByPeriod();
        return;
    }
    if (isRealDate(page1->Dater()))
        page1->setOptionYes(true);
    else
        page1->setOptionNo(true);
    if (rsRecord.value(QStringLiteral("OptionDay")).toInt() == 1) {
        gbOptionDayYes = true;
        page1->setOptionDayYes(true);
    } else {
        gbOptionDayYes = false;
        page1->setOptionDayNo(true);
    }
    // Annual asks for days of operation whatever the row says (page 1 disables the question).
    if (GParam.ReportPeriod == 3) {
        page1->setOptionDayYes(true);
        gbOptionDayYes = true;
    }
    bool multi = false;
    for (const QChar letter : trackLetters())
        multi = multi || stored(letter + QStringLiteral("NumberOfSchDayMT")) > 0;
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    if (multi) {
        track->setMultiTrack(true);
        track->setSingleTrack(false);
        track->setSelectedTrack(QStringLiteral("Track A"));
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            track->setValue(member, stored(QLatin1Char('A') + member));
        strCurrentTrack = QStringLiteral("Track A");
        track->setSBEAppWa(stored(QStringLiteral("CHECKSBEAppWa")) > 0 ? 1 : 0);
    } else {
        fillTrackPage(false);
    }
    if (track->value(AttCsRlTrackPage::singleTrackDays()) == 0 && track->SelectedTrack().isEmpty())
        zeroTrackMembers(true);
}

void frmATT_CS_RL::showRefilledRow()
{
    AttCsRlQuestionPage* page1 = ctlATT_CS_RL_11;
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    if (!hasRow()) {
        // Nothing stored: Cancel shows the screen as the opening does, the first-year question
        // unanswered with the date box open (an answer put in here would let Save pass its
        // question unasked); a delete answers it No. The cease answer follows the period either
        // way (a Yes clicked stayed after Cancel); no track mode, track or waiver.
        answerCeaseByPeriod();
        if (m_deleted) {
            page1->setOptionNo(true);
        } else {
            page1->setOptionYes(false);
            page1->setOptionNo(false);
            EnableControl(page1->dateBox());
        }
        page1->setDater(kEmptyDate);
        track->setSingleTrack(false);
        track->setMultiTrack(false);
        track->setSelectedTrack(QString());
        track->setSBEAppWa(0);
        strCurrentTrack.clear();
        fillTrackPage(true);
        return;
    }
    // The cease answer from the row, as the opening takes it (Annual forcing Yes). Set quietly:
    // its handlers would take the track page, still showing the entries being dropped, into the
    // row before it is refilled.
    {
        const bool yes = GParam.ReportPeriod == 3 || rsRecord.value(QStringLiteral("OptionDay")).toInt() == 1;
        const QSignalBlocker quiet(page1);
        if (yes)
            page1->setOptionDayYes(true);
        else
            page1->setOptionDayNo(true);
        gbOptionDayYes = yes;
    }
    // Page 1 was filled from the row: the first-year answer follows its start date.
    const QString dater = page1->Dater();
    page1->setOptionNo(false);
    page1->setDater(dater);
    if (isRealDate(dater))
        page1->setOptionYes(true);
    else
        page1->setOptionNo(true);
    bool multi = false;
    for (const QChar letter : trackLetters())
        multi = multi || stored(letter + QStringLiteral("NumberOfSchDayMT")) > 0;
    if (multi) {
        showMultiTrackRow();
    } else {
        // The mode the stored row carries, as a fresh opening shows it: single track when it
        // stores single-track days, else none; a track chosen meanwhile goes with its figures.
        track->setSingleTrack(false);
        track->setMultiTrack(false);
        track->setSBEAppWa(0);
        zeroTrackMembers(true);
        fillTrackPage(false);
        if (stored(AttCsRlTrackPage::singleTrackDays()) <= 0 && track->SingleTrack())
            track->setSingleTrack(false);
    }
    if (track->value(AttCsRlTrackPage::singleTrackDays()) == 0 && track->SelectedTrack().isEmpty())
        zeroTrackMembers(true);
}

void frmATT_CS_RL::answerCeaseByPeriod()
{
    // Annual asks for days of operation of every school; the other periods begin on No.
    gbOptionDayYes = GParam.ReportPeriod == 3;
    if (gbOptionDayYes)
        ctlATT_CS_RL_11->setOptionDayYes(true);
    else
        ctlATT_CS_RL_11->setOptionDayNo(true);
}

void frmATT_CS_RL::showMultiTrackRow()
{
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    track->setMultiTrack(true);
    track->setSingleTrack(false);
    for (const QString& member : AttCsRlTrackPage::trackMembers())
        track->setValue(member, stored(QLatin1Char('A') + member));
    track->setMultiTrack(true);
    track->setSingleTrack(false);
    // A page that shows no track (single track chosen meanwhile) comes back on Track A, as the
    // opening shows it: zeros under no track would leave the days unreportable.
    if (track->SelectedTrack().isEmpty())
        track->setSelectedTrack(QStringLiteral("Track A"));
    loadShownTrack(true);
    track->setSBEAppWa(stored(QStringLiteral("CHECKSBEAppWa")) > 0 ? 1 : 0);
}

void frmATT_CS_RL::fillTrackPage(bool clear)
{
    AttCsRlTrackPage* track = ctlATT_CS_RL_33;
    const QString days = AttCsRlTrackPage::singleTrackDays();
    const bool row = hasRow();
    QStringList fields{days};
    fields += AttCsRlTrackPage::trackMembers();
    for (const QString& field : fields) {
        if (clear) {
            track->setValue(field, 0);
            continue;
        }
        // The screen's own period: the global one may belong to another screen's work.
        if (GParam.ReportPeriod == 1 || GParam.ReportPeriod == 2) {
            track->setValue(field, 0);
        } else if (GParam.ReportPeriod == 3) {
            if (track->value(days) > 0)
                singleTrackSwitch();
            track->setValue(days, row ? stored(days) : 0);
        }
        if (gbOptionDayYes) {
            if (track->value(days) > 0)
                singleTrackSwitch();
            track->setValue(days, row ? stored(days) : 0);
        }
    }
    if (row && stored(days) > 0)
        track->setValue(days, stored(days));
}

void frmATT_CS_RL::singleTrackSwitch()
{
    // Choosing single track runs its handler; only a page already on single track needs the call.
    const bool already = ctlATT_CS_RL_33->SingleTrack();
    ctlATT_CS_RL_33->setSingleTrack(true);
    ctlATT_CS_RL_33->setMultiTrack(false);
    if (already)
        onSingleTrackCheck();
}

bool frmATT_CS_RL::loadShownTrack(bool remember)
{
    const QString shown = ctlATT_CS_RL_33->SelectedTrack();
    const QChar letter = trackLetter(shown);
    if (letter.isNull())
        return false;
    if (remember)
        strCurrentTrack = shown;
    for (const QString& member : AttCsRlTrackPage::trackMembers())
        ctlATT_CS_RL_33->setValue(member, stored(letter + member));
    return true;
}

void frmATT_CS_RL::zeroTrackMembers(bool withSingleTrackDays)
{
    for (const QString& member : AttCsRlTrackPage::trackMembers())
        ctlATT_CS_RL_33->setValue(member, 0);
    if (withSingleTrackDays)
        ctlATT_CS_RL_33->setValue(AttCsRlTrackPage::singleTrackDays(), 0);
}

// ---- the answers and the track page

void frmATT_CS_RL::onOptionDayYes()
{
    if (!ctlATT_CS_RL_11->OptionDayYes())
        return;
    gbOptionDayYes = true;
    if (tellsDaysOnYes())
        tv::showMessage(QStringLiteral("If you select Yes, days of operation must be reported."));
    ctlATT_CS_RL_33->SetLEAType(GParam);
}

bool frmATT_CS_RL::tellsDaysOnYes() const
{
    if (GParam.ReportPeriod == 3)
        return false;
    return bOptionDayWritten || rsRecord.recordCount() == 0;
}

void frmATT_CS_RL::onOptionDayNo()
{
    gbOptionDayYes = false;
    ctlATT_CS_RL_33->SetLEAType(GParam);
    // Opening sets the answer before it fills the track page: the page's zeros must not
    // replace the stored days and tracks of the row being opened.
    if (rsRecord.recordCount() >= 1 && !m_loading)
        storeTrackPage();
    zeroTrackMembers(true);
    ctlATT_CS_RL_33->setSingleTrack(false);
    ctlATT_CS_RL_33->setMultiTrack(false);
    ctlATT_CS_RL_33->SetLEAType(GParam);
}

void frmATT_CS_RL::onSingleTrackCheck()
{
    if (!ctlATT_CS_RL_33->SingleTrack())
        return;
    zeroTrackMembers(false);
    ctlATT_CS_RL_33->setSelectedTrack(QString());
}

void frmATT_CS_RL::onMultiTrackCheck()
{
    if (!ctlATT_CS_RL_33->MultiTrack())
        return;
    ctlATT_CS_RL_33->setValue(AttCsRlTrackPage::singleTrackDays(), 0);
    if (rsRecord.recordCount() >= 1)
        loadShownTrack(false);
}

void frmATT_CS_RL::onMultiTrackClicked()
{
    // The page refuses, and says so, a pick that would hide figures typed for the track shown.
    if (!ctlATT_CS_RL_33->MultiTrack())
        return;
    ctlATT_CS_RL_33->setValue(AttCsRlTrackPage::singleTrackDays(), 0);
    if (rsRecord.recordCount() >= 1) {
        loadShownTrack(true);
        ctlATT_CS_RL_33->setSBEAppWa(stored(QStringLiteral("CHECKSBEAppWa")) > 0 ? 1 : 0);
    }
}

// Saving and deleting: frmATT_CS_RL_Save.cpp.

const QString& frmATT_CS_RL::trackLetters()
{
    static const QString letters = QStringLiteral("ABCDE");
    return letters;
}

bool frmATT_CS_RL::isNumber(const QVariant& value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}
