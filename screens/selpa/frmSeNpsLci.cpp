/*
 * Declares the nonpublic school and agency placement screen, adds its two print choices and
 * decides when its Save and Copy Data menu items may be used. The declaration supplies the table,
 * key, buttons and menus to the base class, and the constructor then hangs a Report and Summary
 * menu on the Print item before loading. Both choices end in one print routine and differ only by
 * a stored flag.
 */
#include "screens/selpa/frmSeNpsLci.h"

#include "core/modMain.h"
#include "printing/PrintRoutines.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/rptSeNpsLci.h"
#include "shell/EntryScreens.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kTable = QStringLiteral("SeNpsLci");

} // namespace

const tv::EntryScreenDeclaration& frmSeNpsLci::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSeNpsLci");
        d.table = kTable;
        d.key = placementKey();
        d.editCheck = kTable;
        d.printTable = kTable;
        d.noteForm = kTable;
        d.pages = {{QStringLiteral("ctlSeNpsLci_11"), QStringLiteral("NPS/LCI"), 134,
                    tv::declaredPage<ctlSeNpsLci_1>()}};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5020, 60, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6260, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7500, 60, 1152, 312}),
        };
        // The standard menus must be in place before the menuItem calls below, which look up
        // entries in them and change what they find through the returned pointer.
        d.menus = tv::EntryScreenDeclaration::standardMenus();
        // The menu's Check/Save stays off; the button runs the check.
        d.menuItem(QStringLiteral("mnuFile_SaveAndCheck"))->state = State::Never;
        // The menu's Save follows the stored rows (commandAllowed); the button saves a first placement.
        d.menuItem(QStringLiteral("mnuFile_Save"))->state = State::WithRow;
        // Print opens its Report and Summary items.
        d.menuItem(QStringLiteral("mnuFile_Print"))->key = {};
        tv::EntryMenu tools{QStringLiteral("mnuTools"), QStringLiteral("Tools"), {}};
        tools.items.append({QStringLiteral("mnu_Copy"), QStringLiteral("Copy Data"), QKeySequence(Qt::CTRL | Qt::Key_C),
                            true, State::Unchanged});
        // Inserting at size minus one puts Tools just before the last menu. With three menus the
        // index is 2, so Tools becomes the third and the former third moves to fourth. The list
        // must not be empty here.
        d.menus.insert(d.menus.size() - 1, tools);
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.kindList = placementTypeList(false);
        d.ownNewRow = true;
        d.remindAddNew = true;
        return d;
    }();
    return declared;
}

void frmSeNpsLci::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SENPSLCI"), tv::EntryScreen::opener<frmSeNpsLci>());
    registerSeNpsLciReports();
}

// The cast depends on the declaration listing ctlSeNpsLci_1 as its first page.
frmSeNpsLci::frmSeNpsLci(const clsGlobalParam& context, QWidget* parent)
    : PlacementTypeScreen(formDeclaration(), context, {QStringLiteral("NPS"), QStringLiteral("NPA")}, parent),
      ctlSeNpsLci_11(static_cast<ctlSeNpsLci_1*>(page(0)))
{
    // The screen is the menu's parent and deletes it; the two actions belong to the menu in turn.
    auto* print = new QMenu(this);
    mnuPrintReport = print->addAction(QStringLiteral("Report"));
    mnuPrintReport->setObjectName(QStringLiteral("mnuPrintReport"));
    mnuPrintReport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuPrintSummary = print->addAction(QStringLiteral("Summary"));
    mnuPrintSummary->setObjectName(QStringLiteral("mnuPrintSummary"));
    mnuPrintSummary->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuFile_Print->setMenu(print);
    // The keys work while the menu is closed.
    addActions({mnuPrintReport, mnuPrintSummary});
    connect(mnuPrintReport, &QAction::triggered, this, [this] { printChoice(false); });
    connect(mnuPrintSummary, &QAction::triggered, this, [this] { printChoice(true); });
    // Loading comes last, when the page pointer and the print actions are already set.
    load();
}

// printForm takes no argument, so the choice travels in m_printSummary and has to be stored before
// the print command starts.
void frmSeNpsLci::printChoice(bool summary)
{
    m_printSummary = summary;
    mnuFile_Print_Click();
}

void frmSeNpsLci::printForm()
{
    // The scope object lives to the end of the function and so spans the whole print call; as an
    // unnamed temporary it would end before printing began.
    tv::printing::ScreenPrintScope scope;
    mPrintForm(GParam, kTable, m_printSummary);
}

// The two names handled here get their answer without the base class being asked; any other name
// goes to it. For Save, a single row still in the Added state gives false, while two rows, one of
// them new, give true.
bool frmSeNpsLci::commandAllowed(const QString& name) const
{
    // The prior period of P-1 holds nothing to copy.
    if (name == QLatin1String("mnu_Copy"))
        return gGlobalParam.ReportPeriod != 1;
    // Off while the one row is a placement not saved yet.
    if (name == QLatin1String("mnuFile_Save"))
        return !(rows().recordCount() == 1 && rows().rowState() == tv::Recordset::RowState::Added);
    return PlacementTypeScreen::commandAllowed(name);
}

void frmSeNpsLci::extraCommand(const QString& name)
{
    // The permission is tested again at the moment of the command, and unsaved changes block the
    // copy silently. Names other than mnu_Copy do nothing here.
    if (name == QLatin1String("mnu_Copy") && commandAllowed(name) && !bChanged)
        mnu_Copy_Click();
}
