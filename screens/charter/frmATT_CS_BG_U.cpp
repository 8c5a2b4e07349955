#include "screens/charter/frmATT_CS_BG_U.h"

#include "core/BlockGrantRows.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/BlockGrantPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_BG_U_1.h"
#include "screens/charter/ctlATT_CS_BG_U_2.h"
#include "screens/charter/ctlATT_CS_BG_U_3.h"
#include "screens/charter/ctlAttCsBgU4.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "screens/charter/frmCharterBlockGrantPrint.h"
#include "screens/charter/rptATT_CS_BG_U.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace bg = tv::blockgrant;

namespace {

double number(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

bool holdsDate(const QString& dater)
{
    QString text = dater;
    text.remove(QLatin1Char('_'));
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")).isValid() ||
           QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy")).isValid();
}

} // namespace

const tv::EntryScreenDeclaration& frmATT_CS_BG_U::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmATT_CS_BG_U");
        d.captionNamesSchool = true;
        d.table = QStringLiteral("ATT_CS_BG_U");
        d.calculation = QStringLiteral("ATT_CS_BG_U");
        d.editCheck = QStringLiteral("ATT_CS_BG_U");
        d.printTable = QStringLiteral("ATT_CS_BG_U");
        d.notesBySchool = true;
        d.printsStoredRow = true;
        d.titleLine = QStringLiteral("Label1");
        d.pages = {
            {QStringLiteral("ctlATT_CS_BG_U_11"), QStringLiteral("Elementary and High School"), 51,
             tv::declaredPage<ctlATT_CS_BG_U_1>()},
            {QStringLiteral("ctlAttCsBgU4"), QStringLiteral("NPS/LCI ADA"), 52,
             tv::declaredPage<::ctlAttCsBgU4>()},
            {QStringLiteral("ctlATT_CS_BG_U_22"), QStringLiteral("Supplemental Instructional Hours"), 62,
             tv::declaredPage<ctlATT_CS_BG_U_2>()},
            // The days of operation go into the row's track columns by the screen's own rules.
            {QStringLiteral("ctlATT_CS_BG_U_33"), QStringLiteral("Days of Operation"), 42,
             tv::declaredPage<ctlATT_CS_BG_U_3>(), false},
        };
        // An empty screen begins with Add New.
        d.remindAddNew = true;
        d.barTwips = {8895, 495};
        d.panelTwips = {8940, 432};
        d.buttons = tv::recordMoveButtons(0, 150);
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 120, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 120, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6360, 120, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7620, 120, 1152, 312}),
        };
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 120, 795, 285);
        d.newRecord.table = QStringLiteral("ATT_CS_BG_U");
        // The residence is the school's own; the kind is the one chosen. Rows come in key order.
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.chosenKeys.append({QStringLiteral("TYPE"), &NewRecKeys::recordType});
        return d;
    }();
    return declared;
}

void frmATT_CS_BG_U::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_CS_BG_U"), tv::EntryScreen::opener<frmATT_CS_BG_U>());
    blockgrantreports::registerDesigners();
    // The county office's block grant (form 49) asks which of its two reports to print.
    frmCharterBlockGrantPrint::registerPrintChoice();
}

frmATT_CS_BG_U::frmATT_CS_BG_U(const clsGlobalParam& context, QWidget* parent)
    : frmATT_CS_BG_U(context, formDeclaration(), parent)
{
}

frmATT_CS_BG_U::frmATT_CS_BG_U(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                               QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), rsData(rows()), bDirty(bChanged)
{
    Label1 = lblTitle;
    ctlATT_CS_BG_U_11 = page(0);
    ctlAttCsBgU4 = page(1);
    ctlATT_CS_BG_U_22 = qobject_cast<BlockGrantHoursPage*>(page(2));
    ctlATT_CS_BG_U_33 = qobject_cast<BlockGrantTrackPage*>(page(3));
    gbTrackChangeRefused = false;
    connectPages();
    m_showing = true;
    load();
    m_showing = false;
    if (!hasRow())
        strMode = QStringLiteral("AddNew");
    m_daysOfOpMessage = hasRow();
}

void frmATT_CS_BG_U::connectPages()
{
    if (ctlATT_CS_BG_U_22) {
        connect(ctlATT_CS_BG_U_22, &BlockGrantHoursPage::optionDayYesChosen, this, [this] { onOptionDayYes(); });
        connect(ctlATT_CS_BG_U_22, &BlockGrantHoursPage::optionDayNoChosen, this, [this] { onOptionDayNo(); });
    }
    if (ctlATT_CS_BG_U_33) {
        connect(ctlATT_CS_BG_U_33, &BlockGrantTrackPage::SingleTrackCheck, this, [this] { onSingleTrackCheck(); });
        connect(ctlATT_CS_BG_U_33, &BlockGrantTrackPage::MultiTrackCheck, this, [this] { onMultiTrackCheck(); });
        connect(ctlATT_CS_BG_U_33, &BlockGrantTrackPage::MultiTrackClicked, this, [this] { onMultiTrackClicked(); });
    }
}

bool frmATT_CS_BG_U::pageEnterable(int index) const
{
    // The focus moves into a page only for the kinds it serves; into page 3 only in Annual with a
    // track mode chosen.
    const bool ada = gRecordType == bg::kResident || gRecordType == bg::kNonResident;
    const bool hours = gRecordType == bg::kHoursAndDays;
    switch (index) {
    case 1:
        return ada;
    case 2:
        return hours;
    case 3:
        return hours && GParam.ReportPeriod == 3 && hasRow() && ctlATT_CS_BG_U_33 &&
               (ctlATT_CS_BG_U_33->SingleTrack() || ctlATT_CS_BG_U_33->MultiTrack());
    default:
        return true;
    }
}

// ---- title

QString frmATT_CS_BG_U::typeCaption(int recordType, const QString& districtType, const QString& before)
{
    const bool unified = districtType == QLatin1String("UNIFIED");
    const bool elemHigh = districtType == QLatin1String("ELEMENTARY") || districtType == QLatin1String("HIGH");
    QString body = before;
    if (recordType == bg::kResident) {
        if (unified)
            body = QStringLiteral("Elementary and High School and NPS/LCI ADA - Resident");
        else if (elemHigh)
            body = QStringLiteral("Elementary and High School and NPS/LCI ADA");
    } else if (recordType == bg::kNonResident) {
        body = QStringLiteral("Elementary and High School and NPS/LCI ADA - Non Resident");
    } else if (recordType == bg::kHoursAndDays) {
        body = QStringLiteral("Supplemental Instructional Hours and Days of Operation");
    }
    if (unified)
        return QStringLiteral("Block Grant Unified    -    ") + body;
    if (elemHigh)
        return QStringLiteral("Block Grant Elementary/High    -    ") + body;
    return body;
}

void frmATT_CS_BG_U::SetTypeCaptions()
{
    if (Label1)
        Label1->setText(typeCaption(gRecordType, gGlobalParam.DistrictType, QString()));
}

// ---- showing a row

void frmATT_CS_BG_U::rowShown()
{
    const bool wasShowing = m_showing;
    m_showing = true;
    // Every way of showing a row comes here (opening, moves, Cancel, a delete): nothing refused yet.
    gbTrackChangeRefused = false;
    // Only Add New shows a row that is not stored yet; any other showing ends new-row mode. The
    // notice on days of operation comes with the row the opening or Add New put on the pages,
    // not with one the user moved to.
    const bool adding = hasRow() && rsData.rowState() == tv::Recordset::RowState::Added;
    bNewRecord = adding;
    m_daysOfOpMessage = adding;
    const bool afterDelete = std::exchange(m_deleted, false);
    if (!hasRow()) {
        // No row, no kind: the pages' kind rules leave them as cleared here.
        gRecordType = 0;
        if (Label1)
            Label1->clear();
        if (ctlATT_CS_BG_U_22) {
            // The first-year question stays open, as on forms 41 and 49: an answer put in here
            // is none the user gave.
            ctlATT_CS_BG_U_22->setOptionYes(false);
            ctlATT_CS_BG_U_22->setOptionNo(false);
            ctlATT_CS_BG_U_22->setOptionDayNo(true);
        }
        gbOptionDayYes = false;
        if (ctlATT_CS_BG_U_33) {
            // The days page is the screen's own to fill: with no row it shows what an opening
            // shows, no mode, track, waiver or figure (a refused figure typed there goes too).
            BlockGrantTrackPage& p = *ctlATT_CS_BG_U_33;
            p.setSingleTrack(false);
            p.setMultiTrack(false);
            p.setSelectedTrack(QString());
            p.setSBEAppWa(0);
            CurrentTrack.clear();
            QStringList figures = bg::trackValueNames();
            figures << QStringLiteral("NumberOfSchDayST");
            for (const QString& name : figures)
                if (tv::MaskNumBox* box = p.numberBox(name))
                    box->clearValue();
        }
        m_showing = wasShowing;
        return;
    }
    gRecordType = rsData.value(QStringLiteral("TYPE")).toInt();
    SetTypeCaptions();
    const bool kind2 = gRecordType == bg::kHoursAndDays;
    // Annual asks for days of operation of every hours row.
    const bool ceased = kind2 && (GParam.ReportPeriod == 3 || rsData.value(QStringLiteral("OptionDay")).toInt() == 1);
    gbOptionDayYes = ceased;
    if (ctlATT_CS_BG_U_22) {
        if (adding && kind2) {
            // A new hours row asks the first-year question: neither answer chosen, the date box
            // open (choosing Yes opens it).
            ctlATT_CS_BG_U_22->setOptionNo(false);
            ctlATT_CS_BG_U_22->setOptionYes(true);
            ctlATT_CS_BG_U_22->setOptionYes(false);
        } else if (holdsDate(ctlATT_CS_BG_U_22->Dater())) {
            ctlATT_CS_BG_U_22->setOptionYes(true);
        } else {
            ctlATT_CS_BG_U_22->setOptionNo(true);
        }
        if (ceased)
            ctlATT_CS_BG_U_22->setOptionDayYes(true);
        else
            ctlATT_CS_BG_U_22->setOptionDayNo(true);
    }
    fillTrackPage();
    // The first row, an hours row that ceased operation with no days stored, asks for its days
    // under multi track when the opening or a delete shows it, and so when it is shown again
    // (Cancel, a save) as a fresh opening would show it; a move to it leaves the mode unchosen.
    // (Only the opening shows a row while m_showing is already set.)
    const bool firstShown = wasShowing || afterDelete || (showingAgain() && rsData.absolutePosition() == 1);
    if (firstShown && kind2 && ctlATT_CS_BG_U_33 && rsData.value(QStringLiteral("OptionDay")).toInt() == 1 &&
        !ctlATT_CS_BG_U_33->SingleTrack() && !ctlATT_CS_BG_U_33->MultiTrack())
        ctlATT_CS_BG_U_33->setMultiTrack(true);
    // The pages' enabling follows the kind of the row shown.
    for (tv::EntryPage* p : pages())
        p->SetLEAType(GParam);
    m_showing = wasShowing;
}

void frmATT_CS_BG_U::loadTrack(char letter)
{
    for (const QString& name : bg::trackValueNames())
        ctlATT_CS_BG_U_33->setValue(name, number(rsData.value(QLatin1Char(letter) + name)));
}

void frmATT_CS_BG_U::fillTrackPage()
{
    if (!ctlATT_CS_BG_U_33)
        return;
    BlockGrantTrackPage& p = *ctlATT_CS_BG_U_33;
    const bool kind2 = gRecordType == bg::kHoursAndDays;
    const double st = number(rsData.value(QStringLiteral("NumberOfSchDayST")));
    if (kind2 && bg::isMultiTrack(rsData)) {
        // A row shown afresh starts at Track A; shown again after a save, Cancel or a delete it
        // keeps the track chosen on the page, with that track's stored values. With none chosen
        // (single track picked meanwhile) Track A's stored values come back, never zeros.
        const QString chosen = p.SelectedTrack();
        const QString track = showingAgain() && bg::trackLetter(chosen) ? chosen : QStringLiteral("Track A");
        p.setMultiTrack(true);
        p.setSingleTrack(false);
        p.setSelectedTrack(track);
        CurrentTrack = track;
        loadTrack(bg::trackLetter(track));
        p.setSBEAppWa(number(rsData.value(QStringLiteral("CHECKSBEAppWa"))) > 0 ? 1 : 0);
        p.setValue(QStringLiteral("NumberOfSchDayST"), 0.0);
    } else {
        CurrentTrack.clear();
        // No track on this row: the list shows none (choosing single track empties it), and
        // no waiver, which only a multi-track school has.
        if (!p.SelectedTrack().isEmpty())
            p.setSingleTrack(true);
        p.setSBEAppWa(0);
        for (const QString& name : bg::trackValueNames())
            p.setValue(name, 0.0);
        p.setValue(QStringLiteral("NumberOfSchDayST"), kind2 ? st : 0.0);
        if (kind2 && st > 0) {
            p.setSingleTrack(true);
        } else {
            p.setSingleTrack(false);
            p.setMultiTrack(false);
        }
    }
}

// ---- answers and tracks

void frmATT_CS_BG_U::onOptionDayYes()
{
    gbOptionDayYes = true;
    if (!m_showing && GParam.ReportPeriod != 3 && (m_daysOfOpMessage || !hasRow()))
        tv::showMessage(QStringLiteral("If you select Yes, days of operation must be reported."));
    if (ctlATT_CS_BG_U_33)
        ctlATT_CS_BG_U_33->SetLEAType(GParam);
}

void frmATT_CS_BG_U::onOptionDayNo()
{
    gbOptionDayYes = false;
    if (!ctlATT_CS_BG_U_33)
        return;
    // The pages alone change: the row shown keeps its stored days until a save (copying page 3
    // into the row here wrote the previous row's days into it during Add New).
    if (!m_showing) {
        for (const QString& name : bg::trackValueNames())
            ctlATT_CS_BG_U_33->setValue(name, 0.0);
        ctlATT_CS_BG_U_33->setValue(QStringLiteral("NumberOfSchDayST"), 0.0);
        ctlATT_CS_BG_U_33->setSingleTrack(false);
        ctlATT_CS_BG_U_33->setMultiTrack(false);
    }
    ctlATT_CS_BG_U_33->SetLEAType(GParam);
}

void frmATT_CS_BG_U::onSingleTrackCheck()
{
    if (!ctlATT_CS_BG_U_33->SingleTrack())
        return;
    for (const QString& name : bg::trackValueNames())
        ctlATT_CS_BG_U_33->setValue(name, 0.0);
    ctlATT_CS_BG_U_33->setSelectedTrack(QString());
    CurrentTrack.clear();
}

void frmATT_CS_BG_U::onMultiTrackCheck()
{
    if (!ctlATT_CS_BG_U_33->MultiTrack())
        return;
    ctlATT_CS_BG_U_33->setValue(QStringLiteral("NumberOfSchDayST"), 0.0);
    if (hasRow())
        if (const char letter = bg::trackLetter(ctlATT_CS_BG_U_33->SelectedTrack()))
            loadTrack(letter);
}

void frmATT_CS_BG_U::onMultiTrackClicked()
{
    if (m_showing)
        return;
    // The page refuses, and says so, a pick that would hide figures typed for the track shown.
    if (!ctlATT_CS_BG_U_33->MultiTrack())
        return;
    ctlATT_CS_BG_U_33->setValue(QStringLiteral("NumberOfSchDayST"), 0.0);
    if (!hasRow())
        return;
    if (const char letter = bg::trackLetter(ctlATT_CS_BG_U_33->SelectedTrack())) {
        CurrentTrack = ctlATT_CS_BG_U_33->SelectedTrack();
        loadTrack(letter);
    }
    ctlATT_CS_BG_U_33->setSBEAppWa(number(rsData.value(QStringLiteral("CHECKSBEAppWa"))) > 0 ? 1 : 0);
}

void frmATT_CS_BG_U::deleteRows()
{
    tv::EntryScreen::deleteRows();
    m_deleted = true;
}

// ---- Add New

std::optional<NewRecKeys> frmATT_CS_BG_U::chooseNewKeys()
{
    const int before = gRecordType;
    std::optional<NewRecKeys> keys = frmNewRec::chooseKeys(declaration().newRecord, GParam, this);
    if (!keys) {
        // The kind the dialog looked at is not the row shown's.
        gRecordType = hasRow() ? rsData.value(QStringLiteral("TYPE")).toInt() : before;
        // On an empty screen the host says how to begin.
        return std::nullopt;
    }
    strMode.clear();
    bNewRecord = true;
    gRecordType = keys->recordType;
    return keys;
}

int frmATT_CS_BG_U::newRowPage() const
{
    // The kind's first tab: page 1 for the ADA rows, page 2 (the third tab) for the hours row.
    return gRecordType == bg::kHoursAndDays ? 3 : 1;
}
