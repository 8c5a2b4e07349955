/*
 * Connects menu items to the screens and runs they open, driven by one table. install() gives each
 * item a handler that calls launch(), which finds the item's row and passes it to run(), and run()
 * picks the method for the row's kind. Most of these methods split their work into separately
 * guarded steps, so a failing target does not keep the main window from being enabled again.
 * Imports and entry-screen reports share one way of opening their target, and imports share the
 * reset of the lists afterwards.
 */
#include "shell/ToolLaunchers.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"
#include "shell/LaunchTargets.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"

#include <QPushButton>
#include <functional>
#include <stdexcept>

namespace {

const QString kModule = QStringLiteral("frmMain");

// The kind decides the sequence of steps around the target. A new kind needs a case in run() as
// well.
enum class Kind {
    ReportScreen,     // frmRevReport for the report kind of its item
    ImportAscii,
    ImportCertified,
    EntryReports,     // the entry-screen reports of the selected LEAs
    FundingModel,     // funding model (reloads the lists) and certification selection
    // Just opens the target, after the county check if the row asks for it; the main window is not
    // disabled and the lists are not touched.
    Plain,
};

enum class Guard { None, Printer, LogonCounty };

} // namespace

// One row describes one menu item. The text pointers refer to string literals, so they stay valid
// for the whole program.
struct ToolLaunchers::Launcher {
    // The lookup key in launch(). Several methods also add "_Click" to it to form the procedure
    // name given to runAction.
    const char* item;
    // The name under which the target is tested and opened.
    const char* target;
    Kind kind;
    Guard guard;
    // Read by plain() alone; the methods for the other kinds fix their context in their own code,
    // so changing this flag in their rows has no effect.
    bool contextCopy;     // the target works on the main window's context copy
    // Read by fundingModel() alone.
    bool reloadsLists;    // funding model: both lists again after it
};

namespace {

// Kept by hand next to the table: an item that opens the report screen belongs both here and in a
// ReportScreen row.
const char* const kReportItems[] = {"mnu_CtyLimits",           "mnu_DstLimits",    "mnu_CharterLmt",
                                    "mnu_ROCP",                "mnuAB602Report",   "mnuNPSLCIEstimateReport",
                                    "mnuInfantEntitlementReport", "mnuECPrep",     "mnuSNFPrintEstimate"};

} // namespace

// Item names must be unique, because launch() runs the first match. Some differ only slightly:
// mnuNPSLCIEstimateReport opens the report screen, while mnu_NPSLCIEstimate opens the estimate
// form.
static const ToolLaunchers::Launcher kLaunchers[] = {
    {"mnu_CtyLimits", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnu_DstLimits", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnu_CharterLmt", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnu_ROCP", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuAB602Report", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuNPSLCIEstimateReport", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuInfantEntitlementReport", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuECPrep", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuSNFPrintEstimate", "frmRevReport", Kind::ReportScreen, Guard::Printer, true, false},
    {"mnuNew_ImportASCII", "frmImportAscii", Kind::ImportAscii, Guard::LogonCounty, false, false},
    {"mnuNew_ImportCertified", "frmImport", Kind::ImportCertified, Guard::None, true, false},
    {"mnuNew_Reports", "PrintEntryScreenReports", Kind::EntryReports, Guard::Printer, false, false},
    {"mnuSchoolFundingModel", "frmFEFHFundingModel", Kind::FundingModel, Guard::None, true, true},
    {"mnuCountyNSS", "frmFEFHCountyModel", Kind::FundingModel, Guard::None, true, false},
    {"mnuBatchProcess", "frmBatch", Kind::Plain, Guard::LogonCounty, false, false},
    {"AB602", "frmAB602", Kind::Plain, Guard::LogonCounty, false, false},
    {"mnu_NPSLCIEstimate", "frmNpsLciEstimate", Kind::Plain, Guard::None, true, false},
    {"mnu_InfantEntitlement", "frmInfantEntitlement", Kind::Plain, Guard::None, true, false},
    {"mnuECPCalc", "frmECPBP", Kind::Plain, Guard::None, true, false},
    {"mnuSNFEstimate", "frmSNFEstimate", Kind::Plain, Guard::None, true, false},
    {"mnuUploadCertifiedData", "frmTransfer", Kind::Plain, Guard::None, false, false},
    {"mnuNew_ExportCertified", "frmExport", Kind::Plain, Guard::None, true, false},
};

QStringList ToolLaunchers::items()
{
    QStringList out;
    for (const Launcher& l : kLaunchers)
        out << QLatin1String(l.item);
    return out;
}

const QStringList& ToolLaunchers::reportItems()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList items = [] {
        QStringList out;
        for (const char* item : kReportItems)
            out << QLatin1String(item);
        return out;
    }();
    return items;
}

QString ToolLaunchers::otherCountyMessage()
{
    return QStringLiteral("Keep your Highlighted County to Logon County and try again.");
}

void ToolLaunchers::install(MainMenus& menus)
{
    for (const Launcher& l : kLaunchers) {
        const QString item = QLatin1String(l.item);
        // The handler holds its own copy of the item name but only a pointer to this object, which
        // must therefore outlive the menu handlers.
        menus.setHandler(item, [this, item] { launch(item); });
    }
}

void ToolLaunchers::launch(const QString& item)
{
    for (const Launcher& l : kLaunchers) {
        if (item == QLatin1String(l.item)) {
            run(l);
            return;
        }
    }
    // Reached only with a name that is not in the table, which is a programming error; the
    // handlers set by install() cannot cause it.
    throw std::logic_error("no launcher item " + item.toStdString());
}

void ToolLaunchers::run(const Launcher& launcher)
{
    switch (launcher.kind) {
    case Kind::ReportScreen: reportScreen(launcher); break;
    case Kind::ImportAscii: importAscii(launcher); break;
    case Kind::ImportCertified: importCertified(launcher); break;
    case Kind::EntryReports: entryScreenReports(launcher); break;
    case Kind::FundingModel: fundingModel(launcher); break;
    case Kind::Plain: plain(launcher); break;
    }
}

bool ToolLaunchers::logonCountyGuard()
{
    // Compares the logon's county with the one in the main window's context. With 19 in the first
    // and 30 in the second, the command is refused with a message.
    if (gGlobalParam.CountyID == m_window.GParam.CountyID)
        return true;
    tv::showMessage(otherCountyMessage(), tv::PromptIcon::Critical);
    return false;
}

// Writes the same global that Selection::SyncRS2SavedValues later reads to find its LEA row.
void ToolLaunchers::savePositions()
{
    // The entry-screen list has no position to keep: it comes back on its first row.
    SavedLeaPosition = m_window.lists().leaPosition();
}

void ToolLaunchers::openOverDisabledWindow(const QString& procedure, const QString& target,
                                           const tv::LaunchContext& context)
{
    // Saving is an action of its own, so a failure there does not stop the target from opening.
    tv::runAction(kModule, procedure, [&] { savePositions(); });
    tv::runAction(kModule, procedure, [&] {
        // The window is still disabled when this method returns, even if opening failed. Each
        // caller has to enable it again.
        m_window.setEnabled(false);
        tv::openLaunchTarget(target, context);
    });
}

void ToolLaunchers::reportScreen(const Launcher& launcher)
{
    const QString item = QLatin1String(launcher.item);
    const QString procedure = item + QStringLiteral("_Click");
    // Every step is guarded separately, so the check mark is cleared even when opening the screen
    // fails.
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    MainMenus& menus = m_window.menus();
    const QString target = QLatin1String(launcher.target);
    // Tested before the menu is touched, so a target that is not built leaves no check mark
    // behind.
    if (!tv::launchTargetBuilt(target))
        return;
    // The check mark shows which report the screen serves while it is open; the kind itself is
    // handed to the screen.
    step([&] { menus.apply(item, MainMenus::Check); });
    // The item name travels with the context and tells the shared screen which of the nine reports
    // to show.
    step([&] { tv::openLaunchTarget(target, {&m_window.GParam, item, &m_window}); });
    step([&] { menus.apply(item, MainMenus::Clear); });
}

void ToolLaunchers::afterImport(const QString& procedure, bool secondEnable)
{
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    tv::MainLists& lists = m_window.lists();
    // The reload comes first because the moves below must act on the new rows. The window is
    // disabled again here, so the method does not depend on the state its caller left.
    step([&] {
        m_window.setEnabled(false);
        m_window.RefreshTopandBottomGrid(false);
    });
    step([&] {
        // The form list goes to its first row before the LEA list does. Row 0 is the first LEA
        // row, whereas moveLeaTo counts from 1.
        lists.moveFormsToFirst();
        lists.setLeaRow(0);
    });
    step([&] {
        m_window.setEnabled(true);
        // The second attempt is made only for the ASCII import, and only if the window is still
        // disabled after the first.
        if (secondEnable && !m_window.isEnabled()) {
            tv::Time_Process();
            m_window.setEnabled(true);
        }
    });
    step([&] {
        // With the window enabled again, these controls are switched off one by one, so the form
        // list cannot be used straight after an import.
        m_window.cmdSelection(0)->setEnabled(false);
        m_window.cmdSelection(1)->setEnabled(false);
        lists.setFormsGridEnabled(false);
    });
    step([&] { m_window.activateWindow(); });
}

void ToolLaunchers::importAscii(const Launcher& launcher)
{
    const QString procedure = QStringLiteral("mnuNew_ImportASCII_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    // The county is checked before the target, so a user in another county gets the refusal first.
    if (!logonCountyGuard())
        return;
    const QString target = QLatin1String(launcher.target);
    if (!tv::launchTargetBuilt(target))
        return;
    // Must be read before the import, because afterImport() sends the LEA list to its first row.
    const int remembered = m_window.lists().leaPosition();
    // It works from the global context; no owner, as the main window is disabled beneath it.
    openOverDisabledWindow(procedure, target, {nullptr, QString(), nullptr});
    afterImport(procedure, true);
    // Comes last, so the move is made in the reloaded list and is not undone by the reset.
    step([&] { m_window.lists().moveLeaTo(remembered); });
}

void ToolLaunchers::importCertified(const Launcher& launcher)
{
    const QString procedure = QStringLiteral("mnuNew_ImportCertified_Click");
    const QString target = QLatin1String(launcher.target);
    if (!tv::launchTargetBuilt(target))
        return;
    // Unlike the ASCII import, this one receives the main window's context, and the LEA list stays
    // on its first row afterwards.
    openOverDisabledWindow(procedure, target, {&m_window.GParam, QString(), nullptr});
    afterImport(procedure, false);
}

void ToolLaunchers::entryScreenReports(const Launcher& launcher)
{
    const QString procedure = QStringLiteral("mnuNew_Reports_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    const QString target = QLatin1String(launcher.target);
    if (!tv::launchTargetBuilt(target))
        return;
    // The run checks the selection itself and makes each printed LEA current in turn; the LEA
    // current before is current again afterwards.
    const int remembered = m_window.lists().leaPosition();
    // Leaves the window disabled; the next step enables it, whether or not the run succeeded. The
    // lists are not reloaded, since afterImport() is not called.
    openOverDisabledWindow(procedure, target, {nullptr, QString(), nullptr});
    step([&] { m_window.setEnabled(true); });
    step([&] { m_window.lists().moveLeaTo(remembered); });
    step([&] { m_window.activateWindow(); });
}

void ToolLaunchers::fundingModel(const Launcher& launcher)
{
    const QString procedure = QLatin1String(launcher.item) + QStringLiteral("_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    const QString target = QLatin1String(launcher.target);
    if (!tv::launchTargetBuilt(target))
        return;
    // Disables the window directly instead of through openOverDisabledWindow, so the saved LEA
    // position is left as it was.
    step([&] { m_window.setEnabled(false); });
    step([&] { tv::openLaunchTarget(target, {&m_window.GParam, QString(), nullptr}); });
    step([] { tv::Time_Process(); });
    step([&] { m_window.setEnabled(true); });
    // True only for mnuSchoolFundingModel. The reload waits until the window is enabled again, and
    // mnuCountyNSS ends without one.
    if (launcher.reloadsLists)
        step([&] { m_window.RefreshTopandBottomGrid(true); });
}

void ToolLaunchers::plain(const Launcher& launcher)
{
    const QString procedure = QLatin1String(launcher.item) + QStringLiteral("_Click");
    // The guard runs outside the action, so a refusal ends the command before anything is opened.
    if (launcher.guard == Guard::LogonCounty && !logonCountyGuard())
        return;
    tv::runAction(kModule, procedure, [&] {
        // The row's flag chooses the context: frmExport gets the main window's copy, while
        // frmBatch gets a null pointer. The main window is passed as owner in both cases.
        tv::openLaunchTarget(QLatin1String(launcher.target),
                             {launcher.contextCopy ? &m_window.GParam : nullptr, QString(), &m_window});
    });
}
