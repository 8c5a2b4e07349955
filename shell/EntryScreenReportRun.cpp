/*
 * Prints the selected forms for the selected LEAs in one run, form by form and, within a form, LEA
 * by LEA. A form is read into gGlobalParam, makeLeaCurrent adds the LEA, and the result is copied
 * to the window's GParam before dispatchEntryReport picks a routine by form number. Log lines
 * gather in the shared strPrintLog, which is moved into the report text and emptied after each
 * form. Both contexts are restored before the job is finished and the log is shown.
 */
#include "shell/EntryScreenReportRun.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"
#include "printing/PrintRoutines.h"
#include "printing/ReportRenderer.h"
#include "printing/RunTally.h"
#include "printing/mPrintForm.h"
#include "shell/MainGrids.h"
#include "shell/Selection.h"
#include "shell/frmMain.h"

#include <QDateTime>
#include <QLocale>

namespace tv {

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kProcedure = QStringLiteral("PrintEntryScreenReports");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kWaitText = QStringLiteral("Printing Reports");

QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

long number(const QString& t)
{
    return long(vb::Val(t));
}

// For these forms makeLeaCurrent sets both the school's id and its name.
bool schoolLevelForm(long formNo)
{
    switch (formNo) {
    case 55: case 47: case 41: case 43: case 45: case 48: case 49: case 50: return true;
    default: return false;
    }
}

// These forms take the school's id without its name, and their log lines show column 6 of the
// selection row where others show the school code.
bool infantForm(long formNo)
{
    return formNo == 100 || formNo == 101 || formNo == 102;
}

// Makes the LEA of a selection row current in the global context.
void makeLeaCurrent(const Selection::Rows::value_type& lea, long formNo)
{
    clsGlobalParam& g = gGlobalParam;
    // The county, district and school come from columns 4, 0 and 1 of the selection row, the year
    // from the context. Only an open LEA of that year is found.
    const Recordset row = sharedConnection().query(
        QStringLiteral("SELECT * FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                       "AND SCHOOL_ID = ? AND stat_type = 'OPEN'"),
        {qlonglong(g.ReportYear), qlonglong(number(lea.value(4))), qlonglong(number(lea.value(0))),
         qlonglong(number(lea.value(1)))});
    // Thrown before anything is assigned, so the context is not left with a mix of two LEAs. The
    // caller's runAction turns it into a failure line for this LEA.
    if (row.recordCount() <= 0)
        throw std::runtime_error(QStringLiteral("No open LEA %1-%2 in %3")
                                     .arg(lea.value(0), lea.value(1))
                                     .arg(g.ReportYear)
                                     .toStdString());
    g.DistrictID = row.value(QStringLiteral("school_district_id")).toInt();
    g.CountyID = row.value(QStringLiteral("county_id")).toInt();
    g.ReportYear = row.value(QStringLiteral("fiscal_year")).toInt();
    g.CountyName = text(row.value(QStringLiteral("county_name")));
    g.DistrictName = text(row.value(QStringLiteral("school_district_name")));
    if (schoolLevelForm(formNo)) {
        g.SchoolId = row.value(QStringLiteral("SCHOOL_ID")).toInt();
        g.SchoolName = text(row.value(QStringLiteral("school_name")));
    } else if (infantForm(formNo)) {
        g.SchoolId = row.value(QStringLiteral("SCHOOL_ID")).toInt();
    } else {
        // The 0 clears a school id left by an LEA or form before, so that it does not reach a form
        // that is not kept by school.
        g.SchoolId = 0;
    }
}

// The start of an LEA's log line; the routine called next completes it.
QString leaLine(const Selection::Rows::value_type& lea, long formNo)
{
    // District 12 with school 1234 gives "LEA: 12-0001234" after the tab, the code padded to seven
    // digits; a school code of 0 is left out, giving "LEA: 12".
    QString line = QStringLiteral("\tLEA: ") + lea.value(0);
    if (infantForm(formNo))
        line += QStringLiteral("-") + lea.value(6);
    else if (number(lea.value(1)) != 0)
        line += QStringLiteral("-") + vb::Format(qlonglong(number(lea.value(1))), QStringLiteral("0000000"));
    return line;
}

// The LEA's ids and names come from the global context, the period and year texts from the
// window's copy. The request keeps a pointer to that copy, so the copy must live until the routine
// has returned.
printing::PrintRequest infantRequest(const QString& key, const clsGlobalParam& copy)
{
    const clsGlobalParam& g = gGlobalParam;
    printing::PrintRequest r;
    r.tableKey = key;
    r.districtId = g.DistrictID;
    r.countyId = g.CountyID;
    r.reportYear = g.ReportYear;
    r.reportPeriod = copy.ReportPeriod;
    // The first two characters of the year text are dropped before the label is put in front.
    r.fiscalYearText = QStringLiteral("Fiscal Year: ") + copy.FiscalYearText.mid(2);
    r.periodText = copy.PeriodText;
    r.countyName = g.CountyName;
    r.districtName = g.DistrictName;
    r.schoolId = g.SchoolId;
    r.formNo = g.FormNo;
    r.printAtOnce = true;
    r.blank = false;
    r.mode = 1;
    r.context = &copy;
    return r;
}

// Only the district is passed on; the school of the selection row plays no part in these
// summaries.
void smallSchoolSummary(const char* routine, const Selection::Rows::value_type& lea)
{
    printing::PrintRequest r;
    r.districtId = number(lea.value(0));
    r.origin = QStringLiteral("MAIN");
    r.printAtOnce = true;
    PrintOrigin = QStringLiteral("MAIN");
    // PrintOrigin is global, so it is cleared when the function is left, by an exception too;
    // otherwise the next routine would still find MAIN in it.
    struct Reset {
        ~Reset() { PrintOrigin.clear(); }
    } reset;
    printing::callPrintRoutine(QLatin1String(routine), r);
}

} // namespace

void dispatchEntryReport(const QStringList& lea, frmMain& window)
{
    const clsGlobalParam& g = gGlobalParam;
    const clsGlobalParam& copy = window.GParam;
    // Most of the branches build a request of their own, while the default hands over the window's
    // copy. Both contexts must therefore already describe this LEA and form when the function is
    // called.
    switch (g.FormNo) {
    case 110: smallSchoolSummary("PrintNschsAdaSummary", lea); return;
    case 111: smallSchoolSummary("PrintNsesAdaSummary", lea); return;
    case 112: smallSchoolSummary("PrintNshsAdaSummary", lea); return;
    case 55: {
        printing::PrintRequest r;
        r.districtId = number(lea.value(0));
        r.origin = QStringLiteral("MAIN");
        r.printAtOnce = true;
        printing::callPrintRoutine(QStringLiteral("PrintSciCsTrack"), r);
        return;
    }
    case 102: {
        static const struct {
            const char* heading;
            const char* routine;
            const char* key;
        } reports[] = {
            {" Infant Funding Allocation ", "PrintInfantFundingAllocationData", "INFANTFUNDINGALLOCATIONDATA"},
            {" Infant Funding Transfer ", "PrintInfantFundingTransfer", "INFANTFUNDINGTRANSFER"},
            {" Infant Funding Justification ", "PrintInfantFundingJustification", "INFANTFUNDINGJUSTIFICATION"},
        };
        // One call prints three reports, each under its own heading in the log. An exception in
        // one of them skips the rest, and the caller then logs the LEA as a whole as failed.
        for (const auto& report : reports) {
            strPrintLog += kLineEnd + QStringLiteral("\t\t") + QLatin1String(report.heading);
            printing::callPrintRoutine(QLatin1String(report.routine),
                                       infantRequest(QLatin1String(report.key), copy));
        }
        return;
    }
    case 94: {
        printing::PrintRequest r;
        r.countyId = copy.CountyID;
        r.countyName = copy.CountyName;
        // The district and school are taken from the selection row, not from the context. For this
        // form makeLeaCurrent has set the context's school id to 0, yet a row with school 1234
        // still gives a request for school 1234.
        r.districtId = number(lea.value(0));
        r.districtName = lea.value(2);
        r.schoolId = number(lea.value(1));
        r.schoolName = lea.value(3);
        r.reportYear = copy.ReportYear;
        r.fiscalYearText = copy.FiscalYearText;
        r.reportPeriod = copy.ReportPeriod;
        r.periodText = copy.PeriodText;
        r.formNo = g.FormNo;
        r.formName = g.formname;
        r.tableKey = g.formname;
        r.formDisplayName = g.FormDisplayName;
        r.formDisplayTitle = g.FormDisplayTitle;
        r.printAtOnce = true;
        r.blank = false;
        r.mode = 0;
        r.context = &copy;
        printing::callPrintRoutine(QStringLiteral("PrintEntryScreenReport"), r);
        return;
    }
    default: mPrintForm(copy, g.formname, false); return;
    }
}

// Follows the same form numbers as the switch in dispatchEntryReport; a form given another routine
// there must be changed here as well.
const char* entryReportRoutineOf(long formNo)
{
    switch (formNo) {
    case 110: return "PrintNschsAdaSummary";
    case 111: return "PrintNsesAdaSummary";
    case 112: return "PrintNshsAdaSummary";
    case 55: return "PrintSciCsTrack";
    case 102: return "PrintInfantFundingAllocationData";
    case 94: return "PrintEntryScreenReport";
    default: return "mPrintForm";
    }
}

void PrintEntryScreenReports(frmMain& window)
{
    MainGrids* grids = MainGrids::of(window);
    if (!grids)
        return;
    Selection& selection = grids->selection();
    const QString startText = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM-dd-yyyy hh:mm:ss"));
    // The log and the counters are cleared before the checks, so a refused run does not keep those
    // of the run before.
    strPrintLog.clear();
    selection.mintLEACount = 0;
    selection.mintProgramCount = 0;

    if (grids->leaPosition() < 1) {
        showMessage(QStringLiteral("Operation not valid. Cannot continue"), PromptIcon::Critical);
        return;
    }
    // Ends a refused run with the window enabled, in front and without a wait message, whatever
    // state it was in.
    auto refuse = [&](const QString& message) {
        showMessage(message);
        window.setEnabled(true);
        ShowWaitMsg(QString());
        window.activateWindow();
    };
    const Selection::Rows leas = selection.GetSelected();
    if (leas.isEmpty()) {
        refuse(QStringLiteral("Select one or more LEA(s) and try again"));
        return;
    }
    const Selection::Rows programs = selection.GetSelectedProgram();
    if (programs.isEmpty()) {
        refuse(Selection::selectProgramsMessage());
        return;
    }

    // The run makes each LEA current in turn; the user's current LEA and form come back at the end.
    const clsGlobalParam savedGlobal = gGlobalParam;
    // Both contexts are saved after the last early return, so the returns above have nothing to
    // restore.
    const clsGlobalParam savedCopy = window.GParam;

    // Every LEA's reports go into one print job; without a printer, one PDF file the user chooses
    // when the first page comes.
    const std::unique_ptr<report::PrintRun> run = report::PrintRun::open(QStringLiteral("Entry Screen Reports"));
    ShowWaitMsg(kWaitText);
    window.setEnabled(false);
    printing::RunTally tally;
    QString reportText;
    for (const QStringList& program : programs) {
        tally.setItem(program.value(0));
        QString cause;
        // A failed lookup leaves formKnown false and the reason in cause, and the run goes on with
        // the next form.
        const bool formKnown = runAction(kModule, kProcedure, [&] {
            const Recordset form = sharedConnection().query(
                QStringLiteral("SELECT * FROM zav_velk_forms WHERE form_no = ?"), {qlonglong(number(program.value(1)))});
            if (form.recordCount() <= 0)
                throw std::runtime_error(program.value(0).toStdString() + " is not in the list of forms.");
            clsGlobalParam& g = gGlobalParam;
            g.FormNo = form.value(QStringLiteral("form_no")).toInt();
            g.FormDisplayName = text(form.value(QStringLiteral("form_display_name")));
            g.formname = text(form.value(QStringLiteral("form_name")));
            g.FormDisplayTitle = text(form.value(QStringLiteral("form_title1")));
        }, &cause);
        // The display name belongs to this form only if the lookup worked; after a failure the
        // context can still name the form before, so the name in the selection is used.
        QString programBlock = (formKnown ? gGlobalParam.FormDisplayName : program.value(0)) + kLineEnd;
        if (!formKnown)
            printing::logPrintFailed(QStringLiteral("\t- "), cause);
        // An unknown form gets an empty list of LEAs, and so one failure line rather than one for
        // each LEA.
        for (const QStringList& lea : formKnown ? leas : Selection::Rows()) {
            tally.setItem(gGlobalParam.FormDisplayName + QStringLiteral(", ") + leaLine(lea, gGlobalParam.FormNo).trimmed());
            // These two marks are where a retry and a final failure both return to. If the log
            // holds 40 characters here and a failed attempt brings it to 65, cutting it back to 40
            // removes just this LEA's 25.
            const qsizetype logged = strPrintLog.size();
            const printing::RunMark told = tally.mark();
            // A failure left in the error box is logged on the LEA's line, once, and the run goes
            // on with the next one; a retry starts the line, and what it told the run, again.
            const bool done = runAction(kModule, kProcedure, [&] {
                strPrintLog.truncate(logged);
                tally.rewind(told);
                struct BatchPrint {
                    // The flag is raised only around the dispatch and falls again even when a
                    // routine throws.
                    BatchPrint() { bBatchPrint = true; }
                    ~BatchPrint() { bBatchPrint = false; }
                };
                // The order is fixed: the LEA goes into the global context, then into the window's
                // copy, and only then may the dispatch read the two.
                makeLeaCurrent(lea, gGlobalParam.FormNo);
                gGlobalParam.CopyTo(window.GParam);
                strPrintLog += leaLine(lea, gGlobalParam.FormNo);
                {
                    BatchPrint batch;
                    dispatchEntryReport(lea, window);
                }
                // A routine whose choice was cancelled leaves the line open; the next LEA starts
                // on a line of its own.
                if (!strPrintLog.endsWith(kLineEnd)) {
                    strPrintLog += QStringLiteral("\t- Nothing Printed") + kLineEnd;
                    printing::countNothingToPrint(QStringLiteral("Nothing Printed"));
                }
            }, &cause);
            if (!done) {
                strPrintLog.truncate(logged);
                tally.rewind(told);
                strPrintLog += leaLine(lea, gGlobalParam.FormNo);
                printing::logPrintFailed(QStringLiteral("\t- "), cause);
            }
            ShowWaitMsg(QString());
            ShowWaitMsg(kWaitText);
        }
        strPrintLog += kLineEnd;
        // The log is taken over only after the form's last LEA, so cutting it back above never
        // touches the text of earlier forms.
        programBlock += strPrintLog;
        reportText += programBlock + kLineEnd;
        strPrintLog.clear();
    }

    gGlobalParam = savedGlobal;
    window.GParam = savedCopy;
    // The job is finished before the closing text is built, because tally.ending needs its result.
    const report::OutputResult finished = run->finish();
    const QString finalText = QStringLiteral("Reports Printing.. Date & Time: ") + startText + kLineEnd + kLineEnd +
                              reportText + kLineEnd + QStringLiteral(" ") +
                              tally.ending(QStringLiteral("Print Operation"), finished);
    ShowWaitMsg(QString());
    TransferStatus(finalText);
    window.setEnabled(true);
    window.activateWindow();
}

} // namespace tv
