/*
 * Opens a three-tab class size screen on the entry-screen host, decides which controls can be
 * used, and carries out the steps at closing. The constructor builds the body, loads, then sets
 * the opening state. After that, a choice of grade, period or tab passes through
 * SetCspGradeEditing(), which tests the district's grade span and sets the controls; these
 * handlers load rows only when it answers true. Starting an edit locks the page picker and the
 * commands that would leave the row. Saving from the menu or at closing goes to the handler of the
 * current tab.
 */
#include "screens/district/frmBRL_SD_CSP_NEW.h"

#include "screens/district/BrlSdCspShared.h"

#include "core/ErrorReport.h"
#include "core/FormClose.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "core/modWinHelp.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "printing/mPrintForm.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

using tv::MaskNumBox;
using namespace tv::brlsdcsp;

namespace {

// Grade g of a district's span is the letter at g: kindergarten, grades 1-3, 4-8, 9-12.
const QString kGradeLetters = QStringLiteral("KLLLMMMMMHHHH");
// One help topic for each tab, in the order of the Tab enum; the Help command indexes it with
// currentTab(), so a new tab needs an entry here and a wider range check there.
const int kHelpTopics[] = {53, 54, 118};

} // namespace



// ---- declaration and registration

const tv::EntryScreenDeclaration& frmBRL_SD_CSP_NEW::formDeclaration()
{
    // The lambda runs once, on the first call, so the declaration is complete before any caller
    // gets the reference.
    static const tv::EntryScreenDeclaration declaration = [] {
        tv::EntryScreenDeclaration d;
        d.module = kModule;
        d.table = kTable;
        d.printTable = kTable;
        // No pages and no bar of the host: the tabs bring their own.
        d.buttons = {};
        // The menus must be in place before the next step, which looks up an item by name and
        // writes to it straight away.
        d.menus = tv::EntryScreenDeclaration::standardMenus(false);
        // No edit check: Check/Save is never offered, in the menu as on the pages' bars.
        d.menuItem(QStringLiteral("mnuFile_SaveAndCheck"))->state = tv::EntryButtonState::Never;
        // The rows are keyed and the correction reason asked by the screen's own close.
        d.certified = false;
        return d;
    }();
    return declaration;
}

void frmBRL_SD_CSP_NEW::registerScreen()
{
    tv::registerEntryScreen(kTable, tv::EntryScreen::opener<frmBRL_SD_CSP_NEW>());
}

frmBRL_SD_CSP_NEW::frmBRL_SD_CSP_NEW(const clsGlobalParam& context, QWidget* parent)
    : EntryScreen(formDeclaration(), context, parent)
{
    // The body comes first because formLoad() uses its boxes, lists and buttons, whose pointers
    // are null until they are built. formLoad() comes last so that its enabled states are the ones
    // the user meets.
    buildBody();
    load();
    formLoad();
}

// The strip numbers its pages from 1, hence the inclusive loop. Each page is inset by 2 pixels on
// every side: an area of 800 by 500 gives a page of 796 by 496. A number without a page is
// skipped.
void frmBRL_SD_CSP_NEW::layoutBody(const QRect& area)
{
    // The strip above is the host's; each page takes the rest of the client area.
    for (int i = 1; i <= ctlTabCombo1->PageCount(); ++i)
        if (QWidget* page = ctlTabCombo1->Page(i))
            page->setGeometry(area.adjusted(2, 2, -2, -2));
}

int frmBRL_SD_CSP_NEW::currentTab() const
{
    // Turns the strip's count from 1 into the Tab enum's count from 0: strip index 2 gives 1,
    // Grades4to8. An index of 0 would give -1, which matches no tab in the switches that use this.
    return ctlTabCombo1->CurrentIndex() - 1;
}

bool frmBRL_SD_CSP_NEW::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the picker or a Close button gives the focus back to the page, queued so the move
    // that took it is done; another window taking focus moves nothing.
    if (event->type() == QEvent::FocusOut) {
        // The reason is read now because the event is gone by the time the queued call runs. The
        // guarded pointer covers a button destroyed in between.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        const bool picker = watched == static_cast<QObject*>(ctlTabCombo1->cmdCombo());
        if ((picker || watched == cmdClose || watched == cmdClose2 || watched == cmdClose3) &&
            why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this, picker, left = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                const std::array<QWidget*, 3> first{cboGrade, txt_NO_PUPILS_ENROLL, lstAvailableSchools};
                // Read inside the queued call, so it is the tab shown once the focus move is over.
                // It indexes the array above, which therefore has to follow the Tab enum.
                const int tab = currentTab();
                if (!picker) {
                    // A Close button on a page turned away took the new page's focus.
                    if (!left || !left->isVisible())
                        return;
                    // Back to the picker in use (tabs or list) while it can be used.
                    QWidget* strip = ctlTabCombo1->Mode() == QLatin1String("Combo")
                                         ? static_cast<QWidget*>(ctlTabCombo1->cboCtl())
                                         : static_cast<QWidget*>(ctlTabCombo1->tabCtl());
                    if (strip->isEnabled() && strip->isVisible())
                        strip->setFocus(Qt::OtherFocusReason);
                } else if (tab >= 0 && tab < int(first.size())) {
                    first[tab]->setFocus();
                }
            }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks the boxes in a ring. On K-3 it goes from average size to number of
            // classes, then to the fraction for a shorter period, and back to average size; a full
            // period skips the fraction. On 4-8 it swaps between pupils and teachers. With no
            // period chosen, the number of classes has no target.
            QWidget* target = nullptr;
            if (watched == txtAVG_CLASS_ENROLL_SIZE)
                target = txt_NO_CLASSES_SIZE;
            else if (watched == txt_NO_CLASSES_SIZE)
                target = lessThanFull() ? static_cast<QWidget*>(txt_FRACTION)
                                        : (fullPeriod() ? txtAVG_CLASS_ENROLL_SIZE : nullptr);
            else if (watched == txt_FRACTION)
                target = txtAVG_CLASS_ENROLL_SIZE;
            else if (watched == txt_NO_PUPILS_ENROLL)
                target = txt_NO_FULLTIME_TEACHERS;
            else if (watched == txt_NO_FULLTIME_TEACHERS)
                target = txt_NO_PUPILS_ENROLL;
            if (watched == txtAVG_CLASS_ENROLL_SIZE || watched == txt_NO_CLASSES_SIZE || watched == txt_FRACTION ||
                watched == txt_NO_PUPILS_ENROLL || watched == txt_NO_FULLTIME_TEACHERS) {
                if (target && target->isEnabled()) {
                    // Selecting the whole text lets the next key typed replace the old figure.
                    target->setFocus();
                    if (auto* edit = qobject_cast<QLineEdit*>(target))
                        edit->selectAll();
                }
                // Enter is consumed in these five boxes even when the focus stays put, so it does
                // not travel on as a command to the screen.
                return true;
            }
        }
    }
    return EntryScreen::eventFilter(watched, event);
}

// ---- opening

void frmBRL_SD_CSP_NEW::formLoad()
{
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        registerBodyPages({{QStringLiteral("Grades K-3"), QStringLiteral("tabGradesKto3")},
                           {QStringLiteral("Grades 4-8"), QStringLiteral("tabGrades4to8")},
                           {QStringLiteral("Small Schools"), QStringLiteral("tabSmallSchools")}});
        EnableNavButtons(false);
        cmdAddNew->setEnabled(false);
        cmdDelete->setEnabled(false);
        setFraction(false);
        EnableCspFind(false);
        cmdSave->setEnabled(false);
        mnuFile_Save->setEnabled(false);
        txtAVG_CLASS_ENROLL_SIZE->setEnabled(false);
        txt_NO_CLASSES_SIZE->setEnabled(false);
        cmdCancel->setEnabled(false);
        cmdDelete2->setEnabled(false);
        cmdCancel2->setEnabled(false);
        cmdCancel3->setEnabled(false);
        // No edit check: the check buttons and the small schools' delete never do anything.
        for (QPushButton* b : {cmdCheck, Command8, cmdCheckSave3, cmdDelete3})
            b->setEnabled(false);
        FillCspCombos();
        LoadSmallSchools();
        // Comes after the combos and school lists are filled, so that filling them does not leave
        // the screen marked as changed.
        setChanged(false);
        SetCspGradeEditing();
    });
}

QString frmBRL_SD_CSP_NEW::lettersOfDistrict() const
{
    // Both ends are forced into 0 to 12, and a high grade below the low one is raised to it, so at
    // least one letter comes back. Grades 0 to 6 give KLLLMMM; grades 9 to 12 give HHHH.
    const int low = qBound(0, int(GParam.GradeEditLow), 12);
    const int high = qBound(low, int(GParam.GradeEditHigh), 12);
    return kGradeLetters.mid(low, high - low + 1);
}

bool frmBRL_SD_CSP_NEW::lessThanFull() const
{
    // With no period chosen the index is -1 and both this and fullPeriod() are false, so neither
    // can stand for the negation of the other.
    return cboFullPeriod->currentIndex() == 1;
}

bool frmBRL_SD_CSP_NEW::fullPeriod() const
{
    return cboFullPeriod->currentIndex() == 0;
}

QString frmBRL_SD_CSP_NEW::gradeLetter() const
{
    // Grades 1-3 are O here but L in lettersOfDistrict(), so the two results cannot be compared
    // with each other. No choice gives an empty string.
    switch (cboGrade->currentIndex()) {
    case 0: return QStringLiteral("K");
    case 1: return QStringLiteral("O");
    default: return {};
    }
}

void frmBRL_SD_CSP_NEW::FillCspCombos()
{
    // Signals are held back so that no handler runs on a half-filled list. The order of the items
    // is fixed by the index tests in fullPeriod(), lessThanFull() and gradeLetter().
    const QSignalBlocker a(cboFullPeriod);
    const QSignalBlocker b(cboGrade);
    cboFullPeriod->clear();
    cboFullPeriod->addItems({QStringLiteral("Full Second Period"), QStringLiteral("Less than Full Second Period")});
    // Adding items to an empty combo box selects the first one; -1 undoes that, so the user has to
    // choose.
    cboFullPeriod->setCurrentIndex(-1);
    cboGrade->clear();
    cboGrade->addItems({QStringLiteral("Kindergarten"), QStringLiteral("Grades 1-3")});
    cboGrade->setCurrentIndex(-1);
}

// Answers for the current tab only, and sets that tab's controls on the way, so callers also use
// it just to refresh them. A span of grades 4 to 8 gives MMMMM: K-3 stays closed, while the other
// two tabs open.
bool frmBRL_SD_CSP_NEW::SetCspGradeEditing()
{
    const QString letters = lettersOfDistrict();
    bool editable = false;
    switch (currentTab()) {
    case GradesKto3: {
        const bool period = cboFullPeriod->currentIndex() >= 0;
        editable = period && ((cboGrade->currentIndex() == 0 && letters.contains(QLatin1Char('K'))) ||
                              (cboGrade->currentIndex() == 1 && letters.contains(QLatin1Char('L'))));
        cmdAddNew->setEnabled(editable);
        // Adding is allowed as soon as grade and period fit the span, but the boxes stay closed
        // while the navigator reads "0 of 0", since there is no row to type into.
        const bool boxes = editable && Text2->text() != QLatin1String("0 of 0");
        txtAVG_CLASS_ENROLL_SIZE->setEnabled(boxes);
        txt_NO_CLASSES_SIZE->setEnabled(boxes);
        if (!editable) {
            // Figures of an earlier choice must not stay on view under a grade or period that
            // cannot be edited.
            for (MaskNumBox* box : {txtAVG_CLASS_ENROLL_SIZE, txt_NO_CLASSES_SIZE, txt_FRACTION})
                box->setValue(0);
            cmdDelete->setEnabled(false);
            cmdAddNew->setEnabled(false);
            EnableNavButtons(false);
            txt_FRACTION->setEnabled(false);
            cmdFIND->setEnabled(false);
            Text2->clear();
        }
        break;
    }
    case Grades4to8:
        editable = letters.contains(QLatin1Char('M'));
        txt_NO_PUPILS_ENROLL->setEnabled(editable);
        txt_NO_FULLTIME_TEACHERS->setEnabled(editable);
        break;
    case SmallSchools:
        editable = letters.contains(QLatin1Char('K')) || letters.contains(QLatin1Char('L')) ||
                   letters.contains(QLatin1Char('M'));
        // The list type is spelled out because list widgets and buttons are mixed, and a plain
        // braced list could not settle on one pointer type.
        for (QWidget* w : std::initializer_list<QWidget*>{lstAvailableSchools, lstSelectedSchools, cmdRightAll, cmdRight,
                                                          cmdLeft, cmdLeftAll, cmdSave3})
            w->setEnabled(editable);
        mnuFile_Save->setEnabled(editable);
        break;
    default: break;
    }
    return editable;
}

void frmBRL_SD_CSP_NEW::cboGrade_Click()
{
    // On K-3 this is true only when both grade and period are chosen, so picking the grade first
    // loads nothing until the period follows.
    if (SetCspGradeEditing())
        LoadCspRows(false, 0);
}

void frmBRL_SD_CSP_NEW::cboFullPeriod_Click()
{
    if (SetCspGradeEditing() && cboGrade->currentIndex() >= 0)
        LoadCspRows(false, 0);
}

void frmBRL_SD_CSP_NEW::tabChanged(int index)
{
    switch (index) {
    case GradesKto3:
        // Refilling drops both choices, so they are put back from the remembered indexes. The
        // grade goes first, while the period is still -1; the rows can load only once the period
        // is set too.
        FillCspCombos();
        if (m_rememberedGrade >= 0 && m_rememberedPeriod >= 0) {
            cboGrade->setCurrentIndex(m_rememberedGrade);
            cboGrade_Click();
            cboFullPeriod->setCurrentIndex(m_rememberedPeriod);
            cboFullPeriod_Click();
        }
        // Menu Save stays off on K-3 until BeginCspEdit() turns it on for a row being typed.
        mnuFile_Save->setEnabled(false);
        SetCspGradeEditing();
        break;
    case Grades4to8: {
        // Taken on entering 4-8, while the combos still hold the K-3 choice that the way back will
        // clear.
        m_rememberedGrade = cboGrade->currentIndex();
        m_rememberedPeriod = cboFullPeriod->currentIndex();
        const bool editable = SetCspGradeEditing();
        mnuFile_Save->setEnabled(editable);
        cmdSave2->setEnabled(editable);
        if (editable)
            LoadCspRows(false, 0);
        break;
    }
    case SmallSchools: {
        const bool editable = SetCspGradeEditing();
        mnuFile_Save->setEnabled(editable);
        cmdSave3->setEnabled(editable);
        break;
    }
    default: break;
    }
}

// ---- states

void frmBRL_SD_CSP_NEW::EnableTabs()
{
    ctlTabCombo1->EnableAllPages();
}

void frmBRL_SD_CSP_NEW::DisableTabOptions()
{
    // Adds 1 because the strip counts its pages from 1. For Grades4to8, which is 1, page 2 is the
    // one left enabled.
    ctlTabCombo1->EnablePageAlone(currentTab() + 1);
}

void frmBRL_SD_CSP_NEW::EnableNavButtons(bool enable)
{
    for (QPushButton* b : {cmdMoveFirst, cmdMoveLast, cmdMovePrevious, cmdMoveNext})
        b->setEnabled(enable);
}

void frmBRL_SD_CSP_NEW::EnableCspFind(bool enable)
{
    txtFIND->setEnabled(enable);
    cmdFIND->setEnabled(enable);
}

void frmBRL_SD_CSP_NEW::setPrintMenus(bool enable)
{
    for (QAction* a : {mnuFile_Print, mnuPrinterSetup, mnuNote_Add})
        a->setEnabled(enable);
}

void frmBRL_SD_CSP_NEW::setPickerEnabled(bool enable)
{
    if (enable)
        ctlTabCombo1->cboCTL_Enable();
    else
        ctlTabCombo1->cboCTL_Disable();
}

void frmBRL_SD_CSP_NEW::setFraction(bool editable)
{
    // Greyed when it cannot be typed in: the full period's fraction is always 1.
    txt_FRACTION->setEnabled(editable);
}

void frmBRL_SD_CSP_NEW::ClearCspFields()
{
    txtAVG_CLASS_ENROLL_SIZE->setValue(0);
    txt_NO_CLASSES_SIZE->setValue(0);
    // A full period starts with its fixed fraction of 1; otherwise the fraction starts at 0 and is
    // for the user to enter.
    txt_FRACTION->setValue(fullPeriod() ? 1 : 0);
}

// Leaves Save and Cancel as the ways on. Changing the tab, grade or period, moving, finding,
// adding or deleting would put another row in the boxes being typed in, so all of these are shut
// off.
void frmBRL_SD_CSP_NEW::BeginCspEdit()
{
    cmdSave->setEnabled(true);
    mnuFile_Save->setEnabled(true);
    cmdCancel->setEnabled(true);
    DisableTabOptions();
    setPickerEnabled(false);
    cmdAddNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    cboGrade->setEnabled(false);
    cboFullPeriod->setEnabled(false);
    setPrintMenus(false);
    EnableNavButtons(false);
    EnableCspFind(false);
}

// The 4-8 counterpart of BeginCspEdit(). It does not touch the Save button, which tabChanged() has
// already set from the grade span.
void frmBRL_SD_CSP_NEW::Begin48Edit()
{
    DisableTabOptions();
    setPickerEnabled(false);
    cmdDelete2->setEnabled(false);
    cmdCancel2->setEnabled(true);
    setPrintMenus(false);
}

// ---- host commands, closing

bool frmBRL_SD_CSP_NEW::ownCommand(const QString& name)
{
    // True means the command was dealt with here, even if it ended in a message or did nothing on
    // an unknown tab.
    if (name == QLatin1String("mnuFile_Save")) {
        tv::runAction(kModule, QStringLiteral("mnuFile_Save_Click"), [this] {
            switch (currentTab()) {
            case GradesKto3: cmdSave_Click(); break;
            case Grades4to8: cmdSave2_Click(); break;
            case SmallSchools: SaveSmallSchools(); break;
            default: break;
            }
        });
        return true;
    }
    if (name == QLatin1String("mnuFile_Print")) {
        // The stored rows print, whatever is being typed: class rows or the 4-8 row are needed.
        tv::runAction(kModule, QStringLiteral("mnuFile_Print_Click"), [this] {
            // Also filters on the school key, unlike the district-wide count in closed(), so
            // excluded small schools alone do not make the form printable.
            const int rows = tv::sharedConnection()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW") + kDistrictWhere +
                                             QStringLiteral(" AND SCHOOL_ID = ?"),
                                         leaKey(GParam))
                                 .toInt();
            if (rows == 0) {
                tv::showMessage(QStringLiteral("No records to print"));
                return;
            }
            mPrintForm(GParam, kTable, false);
        });
        return true;
    }
    if (name == QLatin1String("mnuHelp_Help")) {
        tv::runAction(kModule, QStringLiteral("mnuHelp_Help_Click"), [this] {
            const int tab = currentTab();
            if (tab >= 0 && tab < 3)
                tv::ShowHelpSecondary(tv::kHelpFileMain, kHelpTopics[tab]);
        });
        return true;
    }
    return false;
}

bool frmBRL_SD_CSP_NEW::saveAtClose()
{
    // Starts as false, so a path that leaves early, such as refused K-3 input, counts as not saved
    // and the screen is marked as changed again below.
    bool closes = false;
    tv::runAction(kModule, QStringLiteral("Form_QueryUnload"), [&] {
        switch (currentTab()) {
        case GradesKto3:
            if (!figuresTaken() || !CheckCspInputs())
                return;
            cmdSave_Click();
            // The K-3 and 4-8 save handlers return nothing, so their outcome is read from the
            // flags m_k3Saved and m_48Refused. SaveSmallSchools() returns its own.
            closes = m_k3Saved;
            break;
        case Grades4to8:
            cmdSave2_Click();
            closes = !m_48Refused;
            break;
        case SmallSchools: closes = SaveSmallSchools(); break;
        default: break;
        }
    });
    if (closes)
        m_48Refused = false;
    else
        setChanged(true);
    return closes;
}

void frmBRL_SD_CSP_NEW::closed()
{
    tv::runAction(kModule, QStringLiteral("Form_Unload"), [this] {
        tv::Connection& c = tv::sharedConnection();
        const int rows =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW") + kDistrictWhere, districtKey(GParam)).toInt();
        // Set before the write below, which uses a count of 0 to decide whether the form status
        // has to be dealt with as well.
        GParam.NumRecord = qint16(rows);
        // Asked before the close's write, and written in it with the status row.
        const tv::CorrectionAnswer correction =
            tv::PromptCorrectionReason(m_correctionDue ? rows : 0, GParam.ReportYear, GParam.ReportPeriod,
                                       GParam.CountyID, GParam.DistrictID, 0, GParam.FormNo, true);
        m_correctionDue = false;
        gPriorYearMode = false;
        // The closing service, the status step for an empty form and the correction reason go
        // through one runWrite(), so they are handled as a single piece of work.
        runWrite(QStringLiteral("Form_Unload"), QStringLiteral("Recording form 24 at closing failed."), [&] {
            tv::OnFormClose(GParam);
            if (GParam.NumRecord == 0)
                tv::ValidateDeleteFormStatus(GParam);
            tv::RecordCorrectionReason(correction, GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID,
                                       GParam.DistrictID, 0);
        });
    });
}
