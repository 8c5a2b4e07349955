/*
 * Prints the blank forms chosen in the main window as one job and hands over a log of the run.
 * After the selection is validated, an outer loop walks the LEA rows and an inner one the marked
 * forms; each form goes either to a named print routine or to printBlankForm. What could not be
 * printed is kept twice, as text for the log and as entries in the tally, and the two must stay in
 * step. Each form is a turn of its own, so a failure in one does not end the run.
 */
#include "shell/BlankReportsRun.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/frmWait.h"
#include "platform/VbFormat.h"
#include "printing/BlankReports.h"
#include "printing/PrintRoutines.h"
#include "printing/ReportRenderer.h"
#include "printing/RunTally.h"
#include "printing/mPrintForm.h"
#include "shell/MainGrids.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/Selection.h"
#include "shell/frmMain.h"

#include <QDateTime>
#include <QLocale>

namespace tv {

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kProcedure = QStringLiteral("mnuNew_BlankReports_Click");
const QString kItem = QStringLiteral("mnuNew_BlankReports");
const QString kLineEnd = QStringLiteral("\r\n");

QString text(const QVariant& v)
{
    // Invalid and null values both become empty text, so a column that at() did not find reads as
    // empty.
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

QVariant at(const Recordset& rows, int row, const char* name)
{
    // Reads by row index and leaves the current row alone. A missing column gives an invalid
    // value, which toInt() turns into 0.
    const int i = rows.fieldIndex(QLatin1String(name));
    return i < 0 ? QVariant() : rows.storedValue(row, i);
}

QString mark(const Recordset& rows, int row)
{
    // Upper case makes "Yes" and "YES" equal; a null mark is empty and matches neither YES nor NO.
    return text(at(rows, row, "SELECTED")).toUpper();
}

// The special routines' request for a blank print of the LEA row.
printing::PrintRequest blankRequest(const Recordset& leas, int lea, const Recordset& forms, int form,
                                    const clsGlobalParam& copy, bool programsOnly)
{
    printing::PrintRequest r;
    r.countyId = at(leas, lea, "COUNTY_ID").toInt();
    r.countyName = text(at(leas, lea, "COUNTY_NAME"));
    r.districtId = at(leas, lea, "DISTRICT_ID").toInt();
    r.districtName = text(at(leas, lea, "DISTRICT_NAME"));
    r.schoolId = at(leas, lea, "SCHOOL_ID").toInt();
    r.schoolName = text(at(leas, lea, "SCHOOL_NAME"));
    r.reportYear = copy.ReportYear;
    r.reportPeriod = copy.ReportPeriod;
    r.periodText = copy.PeriodText;
    r.formNo = at(forms, form, "FORM_NO").toInt();
    r.formName = text(at(forms, form, "FORM_NAME"));
    r.formDisplayName = text(at(forms, form, "FORM_DISPLAY_NAME"));
    r.formDisplayTitle = text(at(forms, form, "FORM_TITLE1"));
    r.printAtOnce = true;
    r.blank = true;
    r.mode = programsOnly ? 0 : 1;
    // Only the address is kept, so the parameters must outlive the request.
    r.context = &copy;
    return r;
}

} // namespace

void mnuNew_BlankReports_Click(frmMain& window)
{
    MainGrids* grids = MainGrids::of(window);
    if (!grids)
        return;
    Selection& selection = grids->selection();
    MainMenus& menus = window.menus();
    // Zeroed before the selection is checked, because the run reads it afterwards and takes 1 to
    // mean programs without LEAs.
    selection.mintBlankWithoutLEA = 0;
    SavedFormPosition = grids->formPosition();
    SavedLeaPosition = grids->leaPosition();
    menus.apply(kItem, MainMenus::Check);
    // From here on each way out has to call this, or the menu item stays checked.
    auto clearMark = [&] { menus.apply(kItem, MainMenus::Clear); };

    if (!selection.ValidateSelection(true, true, Selection::Run::BlankReports)) {
        clearMark();
        return;
    }
    // The way out when nothing is selected: no print job has been opened yet and no log is
    // written.
    auto endQuietly = [&] {
        window.setEnabled(true);
        ShowWaitMsg(QString());
        selection.SyncRS2SavedValues();
        window.activateWindow();
        clearMark();
    };
    selection.mintLEACount = 0;
    selection.mintProgramCount = 0;
    // GetSelected() is evaluated first, so the count is read after the call; zeroing it above
    // keeps a count from an earlier run out of the test.
    if (selection.GetSelected().isEmpty() || selection.mintLEACount == 0) {
        endQuietly();
        return;
    }
    if (selection.GetSelectedProgram().isEmpty()) {
        endQuietly();
        return;
    }
    // The run is one print job; without a printer, one PDF file the user chooses when the first
    // page comes.
    const std::unique_ptr<report::PrintRun> run = report::PrintRun::open(QStringLiteral("Blank Reports"));
    const bool programsOnly = selection.mintBlankWithoutLEA == 1;
    // The C locale keeps month names in English on any machine. The time is that of the start of
    // the run, though the log is put together at its end.
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM-dd-yyyy hh:mm:ss"));

    // Copies, so that walking them leaves the grids where they are.
    const Recordset leas = grids->rsDist();
    const Recordset forms = grids->rsForm();
    // A reference in spite of its name: it reads the window's live parameters, and requests and
    // turns hold its address.
    const clsGlobalParam& copy = window.GParam;

    window.setEnabled(false);
    ShowWaitMsg(QStringLiteral("Printing Blank Reports..."));
    QString leaList;
    QString programList;
    QString notPrinted;
    printing::RunTally tally;
    for (int lea = 0; lea < leas.storedRowCount(); ++lea) {
        const QString leaMark = mark(leas, lea);
        // Without LEAs a row marked NO will also do, since it only carries the forms through one
        // pass.
        if (leaMark == QLatin1String("YES") || (programsOnly && leaMark == QLatin1String("NO"))) {
            // District 1234 gives "01234", and with school 5678 "01234-0005678". User group 5 gets
            // the SELPA_ID instead of the school, and a school of 0 adds nothing.
            QString leaText = vb::Format(at(leas, lea, "DISTRICT_ID"), QStringLiteral("00000"));
            if (gGlobalParam.UserGroup == 5)
                leaText += QStringLiteral("-") + text(at(leas, lea, "SELPA_ID"));
            else if (at(leas, lea, "SCHOOL_ID").toLongLong() != 0)
                leaText += QStringLiteral("-") + vb::Format(at(leas, lea, "SCHOOL_ID"), QStringLiteral("0000000"));
            if (!programsOnly)
                leaList += QStringLiteral("\t") + leaText + kLineEnd;
            // Started afresh for each LEA, so the log lists the programs once and not once per
            // LEA.
            programList.clear();
            for (int form = 0; form < forms.storedRowCount(); ++form) {
                if (mark(forms, form) != QLatin1String("YES"))
                    continue;
                const QString formName = text(at(forms, form, "FORM_NAME"));
                const QString displayName = text(at(forms, form, "FORM_DISPLAY_NAME"));
                programList += QStringLiteral("\t") + displayName + kLineEnd;
                const QString who = QStringLiteral("\t") + (programsOnly ? QString() : leaText + QStringLiteral(" "));
                // mid(1) drops the leading tab, which belongs to the log's layout and not to the
                // tally's item.
                tally.setItem(who.mid(1) + displayName);
                // The "Not Printed" line of a report; a text that names the report stands alone.
                auto line = [&](const QString& report, const QString& why) {
                    notPrinted += who + (why == noPrintedLayout(report) ? why : report + QStringLiteral(" - ") + why) +
                                  kLineEnd;
                };
                // Writes one outcome to both the log text and the tally; failed decides whether
                // the tally counts a failure or merely nothing to print.
                auto note = [&](const QString& report, const QString& why, bool failed) {
                    line(report, why);
                    if (failed)
                        tally.failed(why);
                    else
                        tally.nothingToPrint(why);
                };
                // A routine of its own tells the run's tally what it did not print.
                auto callRoutine = [&](const QString& routine, const QString& report, const printing::PrintRequest& r) {
                    if (!printing::hasPrintRoutine(routine)) {
                        note(report, noPrintedLayout(report), true);
                        return;
                    }
                    // Remembers where the tally and the print log stood, to tell what this one
                    // call adds.
                    const qsizetype told = tally.entries().size();
                    const qsizetype from = strPrintLog.size();
                    printing::callPrintRoutine(routine, r);
                    // The routine's own log text is cut off again; its tally entries are turned
                    // into lines instead. If the tally held 4 entries and now holds 6, entries 4
                    // and 5 are written. line() is used and not note(), which would count them a
                    // second time.
                    strPrintLog.truncate(from);
                    for (qsizetype i = told; i < tally.entries().size(); ++i)
                        line(report, tally.entries().at(i).why);
                };
                // Each turn on its own: a failure is reported and the run goes on with the next.
                QString cause;
                // The three marks are taken together before the turn begins, so that startAgain
                // can put the tally, the text and the print log back to the same point. Leaving
                // one out would list an abandoned attempt beside the next.
                const printing::RunMark told = tally.mark();
                const qsizetype notedBefore = notPrinted.size();
                const qsizetype loggedBefore = strPrintLog.size();
                const auto startAgain = [&] {
                    tally.rewind(told);
                    notPrinted.truncate(notedBefore);
                    strPrintLog.truncate(loggedBefore);
                };
                const bool done = runAction(kModule, kProcedure, [&] {
                    // A retry tells the run only what the turn tells this time.
                    startAgain();
                    const QString upper = formName.toUpper();
                    // Two forms have routines of their own; for the others the pointer stays null
                    // and the code below decides.
                    const char* routine = upper == QLatin1String("ROCPLOCAL") ? "PrintEntryScreenReport"
                                          : upper == QLatin1String("SCICS")   ? "PrintSciCsTrack"
                                                                              : nullptr;
                    if (routine) {
                        printing::PrintRequest r = blankRequest(leas, lea, forms, form, copy, programsOnly);
                        r.fiscalYearText = copy.FiscalYearText;
                        r.tableKey = formName;
                        callRoutine(QLatin1String(routine), displayName, r);
                        return;
                    }
                    if (upper == QLatin1String("INFANTFUNDING")) {
                        static const char* const reports[][3] = {
                            {"PrintInfantFundingAllocationData", "INFANTFUNDINGALLOCATIONDATA", "Infant Funding Allocation"},
                            {"PrintInfantFundingTransfer", "INFANTFUNDINGTRANSFER", "Infant Funding Transfer"},
                            {"PrintInfantFundingJustification", "INFANTFUNDINGJUSTIFICATION", "Infant Funding Justification"}};
                        // One form row prints three reports, each with its own request and its own
                        // Not Printed lines, so a missing routine for one does not hold back the
                        // others.
                        for (const auto& report : reports) {
                            printing::PrintRequest r = blankRequest(leas, lea, forms, form, copy, programsOnly);
                            r.tableKey = QLatin1String(report[1]);
                            // Drops the first two characters of the fiscal year text and puts a
                            // label in front; the routines above get the text unchanged.
                            r.fiscalYearText = QStringLiteral("Fiscal Year: ") + copy.FiscalYearText.mid(2);
                            r.formNo = 102;
                            callRoutine(QLatin1String(report[0]), QLatin1String(report[2]), r);
                        }
                        return;
                    }
                    printing::BlankTurn turn;
                    turn.formName = formName;
                    turn.formTitle = text(at(forms, form, "FORM_TITLE1"));
                    turn.programsOnly = programsOnly;
                    turn.lea = {at(leas, lea, "COUNTY_ID"), at(leas, lea, "DISTRICT_ID"), at(leas, lea, "SCHOOL_ID"),
                                at(leas, lea, "SELPA_COUNTY"), text(at(leas, lea, "DISTRICT_TYPE"))};
                    turn.copy = &copy;
                    QString failure;
                    // Having no rows or no blank form counts as nothing to print, while a missing
                    // layout or a failed print counts as a failure. Printed adds no note.
                    switch (printing::printBlankForm(turn, nullptr, &failure)) {
                    case printing::BlankOutcome::Printed: break;
                    case printing::BlankOutcome::NoRows: note(displayName, QStringLiteral("No Records to Print"), false); break;
                    case printing::BlankOutcome::NoBlankForm: note(displayName, QStringLiteral("no blank form"), false); break;
                    case printing::BlankOutcome::NoTable:
                    case printing::BlankOutcome::NotBuilt: note(displayName, noPrintedLayout(displayName), true); break;
                    case printing::BlankOutcome::PrintFailed:
                        note(displayName, QStringLiteral("Print Failed: ") + printing::unknownCause(failure), true);
                        break;
                    }
                }, &cause);
                // If two of three reports had noted something before the third failed, those notes
                // go and a single failure line stands for the turn.
                if (!done) {
                    // Left in the error box: the turn is one failure, whatever it told before.
                    startAgain();
                    note(displayName, QStringLiteral("Print Failed: ") + printing::unknownCause(cause), true);
                }
            }
        }
        // Leaves after the first stored row, so without LEAs a form is not repeated for each of
        // them.
        if (programsOnly)
            break;
    }

    // The job is finished before the log is put together, because the closing lines depend on its
    // result.
    const report::OutputResult finished = run->finish();
    QString log = QStringLiteral("Blank Reports Printing.. Date & Time: ") + stamp + kLineEnd + kLineEnd;
    if (!programsOnly)
        log += QStringLiteral("Selected LEA(s) ") + kLineEnd + kLineEnd + leaList + kLineEnd;
    log += QStringLiteral("Selected Program(s)") + kLineEnd + kLineEnd + programList + kLineEnd;
    if (!notPrinted.isEmpty())
        log += QStringLiteral("Not Printed") + kLineEnd + kLineEnd + notPrinted + kLineEnd;
    log += tally.ending(QStringLiteral("Print Operation"), finished);
    // Can be reset here because programsOnly took its value before the loop.
    selection.mintBlankWithoutLEA = 0;
    ShowWaitMsg(QString());
    TransferStatus(log);
    window.setEnabled(true);
    selection.SyncRS2SavedValues();
    window.activateWindow();
    clearMark();
}

} // namespace tv
