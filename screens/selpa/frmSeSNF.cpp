/*
 * Describes and drives the entry screen over table SeSNF. The static declaration gives
 * PlacementTypeScreen the page, buttons, menus and key; the overrides add what is particular to
 * facilities. Construction hands over the declaration, sets the placement type on the page and
 * then loads. A new row takes its values from the facility dialog, and a shown row has its
 * facility columns pushed to the page. The copy command runs a modal dialog and reads the flag
 * bDataCopied afterwards to decide whether to refresh the main window and reload.
 */
#include "screens/selpa/frmSeSNF.h"

#include "core/FormStatus.h"
#include "core/MainWindowLink.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "printing/modReports.h"
#include "screens/selpa/ctlSeSNF_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmNewRecSNF.h"
#include "screens/selpa/frmSeSNFCopy.h"
#include "screens/selpa/rptSeSNF.h"
#include "shell/EntryScreens.h"

namespace {

const QString kTable = QStringLiteral("SeSNF");

// A null column becomes an empty string, so a missing facility detail reaches the page as blank
// text.
QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The lambda runs once, on the first call; later calls get a reference to the same static object,
// which stays valid until the program ends.
const tv::EntryScreenDeclaration& frmSeSNF::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSeSNF");
        d.table = kTable;
        d.key = PlacementTypeScreen::placementKey();
        d.editCheck = kTable;
        d.printTable = kTable;
        d.noteForm = kTable;
        d.pages = {{QStringLiteral("ctlSeSNF_11"), QStringLiteral("SNF"), 600,
                    tv::declaredPage<ctlSeSNF_1>()}};
        d.barTwips = {9015, 495};
        d.panelTwips = {8940, 432};
        d.buttons = tv::recordMoveButtons(120);
        // These join the move buttons already in the list. Read as left, top, width and height,
        // Check/Save ends at 3900 + 1152 = 5052, clear of Save at 5160, and Close ends at 8832,
        // inside the bar's 9015.
        d.buttons += {
            tv::barButton("cmdEditCheck", "Chec&k/Save", {3900, 60, 1152, 312}, "", State::WithRow),
            tv::barButton("cmdRecalculate", "&Save", {5160, 60, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6360, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7680, 60, 1152, 312}),
        };
        d.menus = tv::EntryScreenDeclaration::standardMenus();
        // The edit check is reached through the button only.
        d.menuItem(QStringLiteral("mnuFile_SaveAndCheck"))->state = State::Never;
        tv::EntryMenu tools{QStringLiteral("mnu_Tools"), QStringLiteral("Tools"), {}};
        tools.items.append({QStringLiteral("mnu_Copy"), QStringLiteral("Copy Data"), QKeySequence(Qt::CTRL | Qt::Key_C),
                            true, State::Unchanged});
        // Tools goes in before the last standard menu. The index size() - 1 relies on
        // standardMenus() having returned at least one menu.
        d.menus.insert(d.menus.size() - 1, tools);
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(840, 87, 795, 285);
        d.ownNewRow = true;
        d.kindList = PlacementTypeScreen::placementTypeList(true);
        return d;
    }();
    return declared;
}

void frmSeSNF::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SESNF"), tv::EntryScreen::opener<frmSeSNF>());
    tv::report::registerReportDesigner(QStringLiteral("rptSeSNF"), [] { return std::make_unique<rptSeSNF>(); });
}

// The base is constructed first, so the declared page exists when page(0) is read; it is the one
// page declared, a ctlSeSNF_1, which is what makes the static_cast valid. load() is called from
// this body because calls made in the base constructor would not reach the overrides of this
// class.
frmSeSNF::frmSeSNF(const clsGlobalParam& context, QWidget* parent)
    : PlacementTypeScreen(formDeclaration(), context, {QStringLiteral("SNF")}, parent),
      ctlSeSNF_11(static_cast<ctlSeSNF_1*>(page(0)))
{
    ctlSeSNF_11->setPlacementType(NpsNpaType);
    load();
}

// Repeats what the constructor did before the first load, so the page keeps the same type as the
// screen after a new choice.
void frmSeSNF::typeChosen()
{
    ctlSeSNF_11->setPlacementType(NpsNpaType);
}

// Returns the column values for a new row, or nothing when the dialog yields no facility. The hint
// to use Add New appears only if no row is on screen; backing out over an existing row stays
// silent.
std::optional<tv::EntryScreen::NewRowChoice> frmSeSNF::chooseNewRow()
{
    const std::optional<SnfFacility> facility = frmNewRecSNF::chooseFacility(GParam, this);
    if (!facility) {
        if (!hasRow())
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
        return std::nullopt;
    }
    NewRowChoice choice;
    // The userAdded flag is written as -1 or 0, so a test of the column against 1 would miss the
    // added facilities.
    choice.values = {
        {QStringLiteral("SelpaLocation"), facility->selpaLocation},
        {QStringLiteral("SNFName"), facility->name},
        {QStringLiteral("SNFAddress"), facility->address},
        {QStringLiteral("SNFCity"), facility->city},
        {QStringLiteral("SNFState"), facility->state},
        {QStringLiteral("SNFZip"), facility->zip},
        {QStringLiteral("SNFLicenseNumber"), facility->licenseNumber},
        {QStringLiteral("UserAddedSNF"), facility->userAdded ? -1 : 0},
    };
    // The dialog knows the stored rows; a facility added and not saved yet is known only here.
    choice.sameColumns = {QStringLiteral("SelpaLocation"), QStringLiteral("SNFName"), QStringLiteral("SNFLicenseNumber")};
    choice.listedMessage = QStringLiteral("A record for this SNF already exists");
    return choice;
}

// Without a row the empty facility is still sent, which clears the details of the one shown
// before.
void frmSeSNF::rowShown()
{
    PlacementTypeScreen::rowShown();
    SnfFacility shown;
    if (hasRow()) {
        const tv::Recordset& r = rows();
        shown.name = text(r.value(QStringLiteral("SNFName")));
        shown.address = text(r.value(QStringLiteral("SNFAddress")));
        shown.city = text(r.value(QStringLiteral("SNFCity")));
        shown.state = text(r.value(QStringLiteral("SNFState")));
        shown.zip = text(r.value(QStringLiteral("SNFZip")));
        shown.licenseNumber = text(r.value(QStringLiteral("SNFLicenseNumber")));
    }
    ctlSeSNF_11->showFacility(shown);
}

// The notes belong to the LEA's form for the period and not to one facility, which is why their
// deletion waits until rowsLeft is false.
void frmSeSNF::recordDeletion(bool rowsLeft)
{
    PlacementTypeScreen::recordDeletion(rowsLeft);
    // The notes go whenever the type shown loses its last row, rows of another type or not.
    if (!rowsLeft)
        tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, 0, kTable, GParam.ReportPeriod);
}

bool frmSeSNF::commandAllowed(const QString& name) const
{
    // P-1 has no period before it to copy from.
    if (name == QLatin1String("mnu_Copy"))
        return GParam.ReportPeriod != 1;
    return PlacementTypeScreen::commandAllowed(name);
}

// Names other than mnu_Copy are ignored here, and the base version is not called.
void frmSeSNF::extraCommand(const QString& name)
{
    if (name == QLatin1String("mnu_Copy"))
        copyPriorPeriod();
}

void frmSeSNF::copyPriorPeriod()
{
    // Existence is all that matters, so one row is enough. In period 2 the query looks at period
    // 1.
    const tv::Recordset prior = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT 1 FROM SeSNF WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? LIMIT 1"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod - 1});
    if (prior.eof()) {
        tv::showMessage(QStringLiteral("Data does not exist"));
        return;
    }
    // Cleared before the dialog runs, so that a value left from an earlier copy cannot pass for
    // the result of this one.
    bDataCopied = false;
    frmSeSNFCopy dialog(GParam, this);
    tv::PromptService::instance().execDialog(dialog);
    if (!bDataCopied)
        return;
    bDataCopied = false;
    if (tv::MainWindowLink* main = tv::MainWindowLink::current()) {
        main->RefreshLEAs();
        main->refresh_dgForms();
        // The reload would leave the grid on its first LEA, not the one whose form is open.
        main->restoreLeaRow();
    }
    // The period as the copy left it, with the type chosen again.
    reload();
}
