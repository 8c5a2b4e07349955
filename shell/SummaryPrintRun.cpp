/*
 * Prints the summaries of the marked forms as one print run and shows a single log at the end. The
 * marks and the current LEA are checked first, while the main window is still enabled; it is
 * disabled only for the printing itself. Each form is then looked up and printed in its own
 * guarded action, and the outcome gathers in the global strPrintLog. At the end the run is
 * finished, the log is put together, and the window and the current LEA are restored.
 */
#include "shell/SummaryPrintRun.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "printing/ReportRenderer.h"
#include "printing/RunTally.h"
#include "printing/SummaryReports.h"
#include "printing/mPrintForm.h"
#include "shell/MainGrids.h"
#include "shell/MainLists.h"
#include "shell/Selection.h"
#include "shell/frmMain.h"

#include <QDateTime>
#include <QLocale>

namespace tv {

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kProcedure = QStringLiteral("mnuNew_SummaryPrint_Click");
const QString kLineEnd = QStringLiteral("\r\n");

QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

} // namespace

void mnuNew_SummaryPrint_Click(frmMain& window)
{
    MainGrids* grids = MainGrids::of(window);
    if (!grids)
        return;
    Selection& selection = grids->selection();
    const int rememberedLea = grids->leaPosition();
    SavedFormPosition = grids->formPosition();
    SavedLeaPosition = rememberedLea;
    // A position below 1 means no LEA was current at the start, so there is no row to go back to.
    auto backToLea = [&] {
        if (rememberedLea > 0)
            grids->moveLeaTo(rememberedLea);
    };

    // ValidateSelection has already told the user what to mark. An LEA mark is not asked for,
    // since the summaries cover the logon's scope.
    if (!selection.ValidateSelection(false, true))
        return;
    // Marked forms alone are not enough: the run also needs a current LEA.
    if (grids->leaPosition() < 1) {
        showMessage(QStringLiteral("Operation not valid. Cannot continue"), PromptIcon::Critical);
        window.activateWindow();
        return;
    }
    // Taken before printing, so the log shows when the run began. The C locale keeps the month
    // names in English on every system.
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM-dd-yyyy hh:mm:ss"));
    // The log is a global that the summaries append to, so text left from an earlier run must go
    // first.
    strPrintLog.clear();
    // Only a tax dialog cancelled in this run keeps its log from showing.
    intTaxPrintChoice = 0;
    const Selection::Rows programs = selection.GetSelectedProgram();
    if (programs.isEmpty()) {
        showMessage(Selection::selectProgramsMessage());
        window.setEnabled(true);
        ShowWaitMsg(QString());
        backToLea();
        window.activateWindow();
        return;
    }

    // The run is one print job; without a printer, one PDF file the user chooses when the first
    // page comes.
    const std::unique_ptr<report::PrintRun> run = report::PrintRun::open(QStringLiteral("Summary Reports"));
    window.setEnabled(false);
    printing::RunTally tally;
    for (const QStringList& program : programs) {
        tally.setItem(program.value(0));
        // Each form on its own: a failure is reported, logged, and the run goes on with the next.
        // A failure inside a summary is logged by the summary itself.
        QString cause;
        // An exception inside the action comes back as false with its text in cause, so one
        // failing form does not end the loop or leave the window disabled.
        const bool done = runAction(kModule, kProcedure, [&] {
            const Recordset form = sharedConnection().query(
                QStringLiteral("SELECT * FROM zav_velk_forms WHERE form_no = ?"), {program.value(1).toInt()});
            // A form missing from the table is raised as an error, so it takes the same logging
            // path as a failed print.
            if (form.recordCount() <= 0)
                throw std::runtime_error(program.value(0).toStdString() + " is not in the list of forms.");
            const int formNo = form.value(QStringLiteral("form_no")).toInt();
            const QString displayName = text(form.value(QStringLiteral("form_display_name")));
            // A form without a summary is not a failure; it only gets a line in the log.
            if (printing::hasSummary(formNo))
                printing::mnuFile_Summary_Print_Click(text(form.value(QStringLiteral("form_name"))),
                                                      text(form.value(QStringLiteral("form_title1"))), displayName,
                                                      window.GParam);
            else
                strPrintLog += printing::notApplicableEntry(formNo, displayName);
        }, &cause);
        if (!done) {
            strPrintLog += QStringLiteral("\t") + program.value(0) + QStringLiteral("\t - ");
            printing::logPrintFailed(QString(), cause, kLineEnd + kLineEnd);
        }
    }
    // The run is closed before the log is written because the closing line reports its result.
    const report::OutputResult finished = run->finish();
    const QString log = QStringLiteral("Summary Reports Printing.. Date & Time: ") + stamp + kLineEnd + kLineEnd +
                        strPrintLog + kLineEnd + kLineEnd + QStringLiteral(" ") +
                        tally.ending(QStringLiteral("Print Operation"), finished);
    // Cleared only after its text has been copied into log.
    strPrintLog.clear();
    ShowWaitMsg(QString());
    // 999 marks a cancelled tax dialog: the log is then dropped, but the window is restored as
    // usual.
    if (intTaxPrintChoice != 999)
        TransferStatus(log);
    window.setEnabled(true);
    backToLea();
    window.activateWindow();
}

} // namespace tv
