/*
 * Carries out the main window's certification print commands and ties them, with the exception and
 * status reports, to their menu items. The three print commands share one course: validate the
 * selection, open a print run, read the selected rows while the main window is disabled, print,
 * and hand the resulting log to the operation log. Guard objects undo the temporary state, so
 * early returns and exceptions need no cleanup of their own. The registered handlers check the
 * work mode first and then run the command through runAction.
 */
#include "certification/CertificationCommands.h"

#include "certification/CertificationException.h"
#include "certification/CertificationPrints.h"
#include "certification/CertificationSupport.h"
#include "certification/LeaStatusReports.h"
#include "certification/rptCert.h"
#include "certification/rptCertPage.h"
#include "certification/rptNSSCertPage.h"
#include "certification/rptStatus.h"
#include "certification/rptVelkLeaNotes.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WorkModes.h"
#include "core/clsGlobalParam.h"
#include "printing/ReportRenderer.h"
#include "printing/modReports.h"
#include "shell/MainGrids.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/MenuCommands.h"
#include "shell/Selection.h"
#include "shell/frmMain.h"

#include <QDateTime>

using namespace tv::certification;

namespace {

const QString kModule = QStringLiteral("frmMain");

Selection& selectionOf(frmMain& window)
{
    // Commands call this inside runAction, so the exception surfaces there and not in the menu
    // code.
    MainGrids* grids = MainGrids::of(window);
    if (!grids)
        throw std::logic_error("the main window has no grids to select from");
    return grids->selection();
}

// The LEA list's current row, put back when a command ends.
class LeaRowKept {
public:
    // Reads the row at construction, so it must be declared before anything that can move the
    // list. The destructor then also covers early returns and exceptions.
    explicit LeaRowKept(frmMain& window) : m_window(window), m_row(window.lists().leaPosition()) {}
    ~LeaRowKept() { m_window.lists().moveLeaTo(m_row); }

private:
    frmMain& m_window;
    int m_row;
};

void savePositions(frmMain& window)
{
    // Stored in globals, so a later command overwrites them. Without grids the saved form position
    // keeps its earlier value.
    SavedLeaPosition = window.lists().leaPosition();
    if (MainGrids* grids = MainGrids::of(window))
        SavedFormPosition = grids->formPosition();
}

bool noCurrentLea(frmMain& window)
{
    // List positions count from 1 here, so 0 or less means that no row is current. A true result
    // means the user has already been told, and the caller only has to return.
    if (window.lists().leaPosition() >= 1)
        return false;
    tv::showMessage(QStringLiteral("Operation not valid. Cannot continue"), tv::PromptIcon::Critical);
    window.activateWindow();
    return true;
}

void mnuNew_Certification_Click(frmMain& window)
{
    savePositions(window);
    Selection& selection = selectionOf(window);
    selection.mintLEACount = 0;
    selection.mintProgramCount = 0;
    LeaRowKept row(window);
    // The order matters: the current row is checked, and its message shown, only once the
    // selection has passed.
    if (!selection.ValidateSelection(true, true) || noCurrentLea(window))
        return;
    // One print job; without a printer, one PDF file, asked for when the first letter comes.
    const std::unique_ptr<tv::report::PrintRun> run = tv::report::PrintRun::open(QStringLiteral("Certification Letters"));
    const QDateTime started = QDateTime::currentDateTime();
    QStringList notPrinted;
    {
        // The inner block ends before the list of missing letters is shown, so the main window is
        // enabled again by then. The wait message is declared second and therefore goes first when
        // the block is left early.
        MainWindowDisabled disabled;
        WaitMessage wait(QStringLiteral("Printing Certificate..."));
        const Rows leas = selection.GetSelected();
        const Rows programs = selection.GetSelectedProgram();
        if (leas.isEmpty() || programs.isEmpty())
            return;
        // The print fills notPrinted through the pointer, while the returned text goes to the
        // operation log. The wait message is closed between the two steps so that it does not stay
        // up over the log.
        const QString log = PrintCertificationLetters(leas, programs, window.GParam, started, &notPrinted, run.get());
        wait.close();
        tv::TransferStatus(log);
    }
    // Once the window is back: which LEAs got no letter, and what their status lacks.
    if (!notPrinted.isEmpty())
        tv::showMessage((run->pageCount() == 0 ? QStringLiteral("No certification letter was printed")
                                               : QStringLiteral("Not every certification letter was printed"))
                        + QStringLiteral(" for ") + clsGlobalParam::global().PeriodText + QStringLiteral(", ")
                        + clsGlobalParam::global().FiscalYearText + QStringLiteral(".")
                        + QStringLiteral(" A letter needs a form with records, a passed edit check after its last "
                                         "change and a certified export after that edit check.\r\n\r\n")
                        + notPrinted.join(QStringLiteral("\r\n")));
    window.activateWindow();
}

void mnunew_BlankCert_Click(frmMain& window)
{
    Selection& selection = selectionOf(window);
    // Cleared before validation, so that the 1 tested further down can only have been set during
    // this command and not by an earlier blank run.
    selection.mintBlankWithoutLEA = 0;
    savePositions(window);
    // The check mark shows the blank run while it lasts; the run kind itself is handed on.
    MainMenus& menus = window.menus();
    menus.apply(QStringLiteral("mnunew_BlankCert"), MainMenus::Check);
    // A local type with a destructor, because the command has several returns and printing may
    // throw; the menu item must lose its mark in each case.
    struct Unmark {
        MainMenus& menus;
        ~Unmark() { menus.apply(QStringLiteral("mnunew_BlankCert"), MainMenus::Clear); }
    } unmark{menus};
    LeaRowKept row(window);
    if (!selection.ValidateSelection(true, true, Selection::Run::BlankCertification))
        return;
    const std::unique_ptr<tv::report::PrintRun> run = tv::report::PrintRun::open(QStringLiteral("Blank Certification"));
    selection.mintLEACount = 0;
    selection.mintProgramCount = 0;
    // Taken into a local before printing, so the run keeps one answer even if the selection's
    // field changes later.
    const bool withoutLea = selection.mintBlankWithoutLEA == 1;
    const QDateTime started = QDateTime::currentDateTime();
    {
        MainWindowDisabled disabled;
        WaitMessage wait(QStringLiteral("Printing Blank Certification"));
        const Rows leas = selection.GetSelected();
        const Rows programs = selection.GetSelectedProgram();
        if (leas.isEmpty() || programs.isEmpty())
            return;
        const QString log = PrintBlankCertification(leas, programs, withoutLea, window.GParam, started, run.get());
        wait.close();
        tv::TransferStatus(log);
    }
    window.activateWindow();
}

void mnu_Coe_Certification_Click(frmMain& window)
{
    LeaRowKept row(window);
    Selection& selection = selectionOf(window);
    // The first flag is false here, and no LEA rows are read: the print gets the programs only. A
    // current LEA is still required below.
    if (!selection.ValidateSelection(false, true))
        return;
    const std::unique_ptr<tv::report::PrintRun> run = tv::report::PrintRun::open(QStringLiteral("COE Certification"));
    savePositions(window);
    const QDateTime started = QDateTime::currentDateTime();
    {
        MainWindowDisabled disabled;
        WaitMessage wait(QStringLiteral("Printing COE Certification"));
        if (noCurrentLea(window))
            return;
        const Rows programs = selection.GetSelectedProgram();
        if (programs.isEmpty()) {
            // Closed by hand before the message opens. Unlike the other two print commands, this
            // one tells the user about an empty program list.
            wait.close();
            tv::showMessage(Selection::selectProgramsMessage());
            return;
        }
        const QString log = PrintCoeCertification(programs, window.GParam, started, run.get());
        wait.close();
        tv::TransferStatus(log);
    }
    window.activateWindow();
}

// Every certification print works on the certification data; `what` names it in the refusal of
// the other modes.
void registerCommand(const char* item, const char* what, std::function<void(frmMain&)> command)
{
    // Derived from the menu item, so "mnu_Coe_Certification" is reported to runAction as
    // "mnu_Coe_Certification_Click".
    const QString procedure = QLatin1String(item) + QStringLiteral("_Click");
    const QString name = QLatin1String(what);
    // Everything is captured by value, because the handler is kept and called long after this
    // function has returned.
    tv::registerMenuCommand(QLatin1String(item), [procedure, name, command](frmMain& window) {
        if (!tv::servedInThisMode(name, tv::ModeBoundWork::CertifiedData))
            return;
        tv::runAction(kModule, procedure, [&] { command(window); });
    });
}

} // namespace

void registerCertificationCommands()
{
    using tv::report::registerReportDesigner;
    rptVelkLeaNotes::registerDesigners();
    rptStatus::registerDesigners();
    // Registered as factories under a name: a new designer object is built at each call, and the
    // caller owns it.
    registerReportDesigner(QStringLiteral("rptCert"), [] { return std::make_unique<rptCert>(); });
    registerReportDesigner(QStringLiteral("rptCertPage"), [] { return std::make_unique<rptCertPage>(); });
    registerReportDesigner(QStringLiteral("rptNSSCertPage"), [] { return std::make_unique<rptNSSCertPage>(); });

    registerCommand("mnuNew_Certification", "Certification", mnuNew_Certification_Click);
    registerCommand("mnunew_BlankCert", "Blank Certification", mnunew_BlankCert_Click);
    registerCommand("mnu_Coe_Certification", "COE Certification", mnu_Coe_Certification_Click);

    // A new exception item needs a row here and an ExceptionKind that scopeOf and typeWord both
    // handle.
    const struct {
        const char* item;
        ExceptionKind kind;
    } exceptions[] = {{"mnuCertCounty", ExceptionKind::County},
                      {"mnuCertDistrict", ExceptionKind::District},
                      {"mnuCertCharter", ExceptionKind::Charter},
                      {"mnuCertSELPA", ExceptionKind::Selpa},
                      {"mnuCertTax", ExceptionKind::Tax}};
    for (const auto& e : exceptions) {
        // Copied out so the handler holds the value itself; the table is local and gone by the
        // time the item is clicked.
        const ExceptionKind kind = e.kind;
        registerCommand(e.item, "Certification Exception", [kind](frmMain& window) {
            ShowCertificationException(kind, window.GParam);
            window.activateWindow();
        });
    }
    // The three items share one name in the mode refusal and differ only in the kind passed on.
    const struct {
        const char* item;
        StatusKind kind;
    } statuses[] = {{"mnuAttendanceStatus", StatusKind::Attendance},
                    {"mnuRevenueStatus", StatusKind::RevenueLimit},
                    {"mnuSelpaStatus", StatusKind::Selpa}};
    for (const auto& s : statuses) {
        const StatusKind kind = s.kind;
        registerCommand(s.item, "LEA Status Report", [kind](frmMain& window) {
            ShowLeaStatusReport(kind, window.GParam);
            window.activateWindow();
        });
    }
}
