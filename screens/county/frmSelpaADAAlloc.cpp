/*
 * Runs the entry screen whose rows divide a county office's attendance among SELPA units, and
 * brings a row's attendance and total up to date when it is saved. The declaration fixes table,
 * page, menus and button bar; the base class drives the screen and reaches the overrides here. On
 * opening, fetchRows refreshes the stored rows before it reads them, and rowShown hands the
 * current unit to the page. On saving, writeRows takes the attendance again and works out the
 * total before the base class writes. The print hook set in registerScreen turns away a report
 * while saved totals do not match.
 */
#include "screens/county/frmSelpaADAAlloc.h"

#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "printing/RunTally.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/county/SelpaADAAllocFigures.h"
#include "screens/county/ctlSelpaADAAlloc_1.h"
#include "screens/county/rptSelpaADAAlloc.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

QString frmSelpaADAAlloc::openingNotice()
{
    return QStringLiteral("If you change the Attendance COE data or \r\n"
                          "Attendance County Operated Programs COE data, \r\n"
                          "you must revalidate SELPA ADA Allocation");
}

// Built once by the lambda on the first call and then shared by reference, so it must not depend
// on a user, unit or period. frmSpEdTaxAlloc starts from a copy of it: a menu, button, size or key
// changed here changes that screen too, unless that screen sets the same member again.
const tv::EntryScreenDeclaration& frmSelpaADAAlloc::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSelpaADAAlloc");
        d.table = QStringLiteral("SelpaADAAlloc");
        // Copies the name as it stands at this moment, so the table has to be set first. Code that
        // later changes the table must set these copies again.
        d.editCheck = d.table;
        d.printTable = d.table;
        // Every SELPA row of the county office, year and period, whatever the unit's school id.
        d.key = tv::EntryScreenDeclaration::leaPeriodKey();
        d.pages = {{QStringLiteral("ctlSelpaADAAlloc_11"), QStringLiteral("ADA Allocation"), 151,
                    tv::declaredPage<ctlSelpaADAAlloc_1>()}};
        d.menus = {
            {QStringLiteral("mnuFile"),
             QStringLiteral("&File"),
             {
                 {QStringLiteral("mnuFile_Save"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                 {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Check/Save"), QKeySequence(Qt::CTRL | Qt::Key_K)},
                 {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}},
                 {QStringLiteral("mnuFile_Print"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                 {QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Setup"), QKeySequence(Qt::CTRL | Qt::Key_U)},
                 {QStringLiteral("mnuSep2"), QStringLiteral("-"), {}},
                 {QStringLiteral("mnuFile_Close"), QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_E)},
             }},
            {QStringLiteral("mnuNote"),
             QStringLiteral("&Note"),
             {{QStringLiteral("mnuNote_Add"), QStringLiteral("&Add Note"), QKeySequence(Qt::CTRL | Qt::Key_N)}}},
            tv::helpMenu(),
        };
        d.barTwips = {10215, 495};
        d.panelTwips = {10140, 432};
        d.buttons = tv::recordMoveButtons();
        // Appended after the move buttons. Read as left, top, width and height in twips,
        // neighbours stand 108 apart: Save ends at 3780 + 1152 = 4932 and Check/Save starts at
        // 5040. A wider button means moving those to its right.
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            // Alt+C is Cancel's: Check/Save takes K, as Ctrl+K.
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1392, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6540, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7800, 60, 1152, 312}),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.remindAddNew = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        // Ties two columns to the choices of the add-record dialog through pointers to members.
        // The chosen district goes to the residence column; rowShown and writeRows later identify
        // the unit by this pair.
        d.chosenKeys = {{QStringLiteral("SCHOOL_ID"), &NewRecKeys::schoolId},
                        {QStringLiteral("RES_SCHOOL_DISTRICT_ID"), &NewRecKeys::districtId}};
        d.openingMessage = openingNotice();
        return d;
    }();
    return declared;
}

void frmSelpaADAAlloc::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SELPAADAALLOC"), tv::EntryScreen::opener<frmSelpaADAAlloc>());
    tv::report::registerReportDesigner(QStringLiteral("rptSelpaADAAlloc"),
                                       [] { return std::make_unique<rptSelpaADAAlloc>(); });
    // A page whose lines and total disagree never prints, from the screen or in a run: the rows
    // print once the save has made each total that of its lines.
    tv::printing::formPrintHooks(QStringLiteral("SELPAADAALLOC")).beforeReport = [](tv::printing::PrintJob& job) {
        const clsGlobalParam& g = job.gParam;
        // Asks with the county, year and period of the job itself, not those of an open screen. An
        // empty list lets the printing go on; otherwise the hook answers false, and the reason
        // goes to the run's log in a batch or to a message outside one.
        const QStringList selpas = tv::selpaada::rowsWithUnsavedTotal(g.CountyID, g.ReportYear, g.ReportPeriod);
        if (selpas.isEmpty())
            return true;
        const QString why = tv::selpaada::unsavedTotalRefusal(selpas);
        if (bBatchPrint)
            tv::printing::logPrintFailed(QStringLiteral("\t- "), why);
        else
            tv::showMessage(why);
        return false;
    };
}

frmSelpaADAAlloc::frmSelpaADAAlloc(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAlloc(rows()),
      ctlSelpaADAAlloc_11(static_cast<ctlSelpaADAAlloc_1*>(page(0)))
{
    // Called here because virtual calls made while the base class is being built would not reach
    // this class's overrides. By now the page pointer that rowShown uses and the flag that
    // fetchRows tests are set. The cast above is unchecked, so page 0 must stay a
    // ctlSelpaADAAlloc_1.
    load();
}

tv::Recordset frmSelpaADAAlloc::fetchRows()
{
    if (!m_refreshed) {
        // Set before the attempt, so a failed refresh is not tried again by later fetches and its
        // warning appears once per screen.
        m_refreshed = true;
        // The stored rows take the county office's attendance as it stands now; a refresh that
        // cannot be written leaves them, and their keys, as they were.
        try {
            tv::selpaada::refreshStoredRows(GParam);
        } catch (const tv::DbError& e) {
            const QString reason = e.databaseText().isEmpty() ? e.message() : e.databaseText();
            tv::showMessage(QStringLiteral("The attendance of the county office could not be brought up to date on the "
                                           "SELPA rows: %1\n\nThe rows are shown as last saved.")
                                .arg(reason),
                            tv::PromptIcon::Warning);
        }
    }
    return tv::EntryScreen::fetchRows();
}


void frmSelpaADAAlloc::rowShown()
{
    // With no row, the page gets an empty district code and school 0 instead of keeping the unit
    // shown before.
    const bool row = hasRow();
    ctlSelpaADAAlloc_11->setSelpa(row ? rsAlloc.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toString() : QString(),
                                  row ? rsAlloc.value(QStringLiteral("SCHOOL_ID")).toInt() : 0, GParam.ReportYear);
    // A row just added shows the county office's attendance before anything is typed.
    if (row && rsAlloc.rowState() == tv::Recordset::RowState::Added) {
        ctlSelpaADAAlloc_11->setValue(QStringLiteral("AttCOEOP"), tv::selpaada::countyOperatedAttendance(GParam));
        ctlSelpaADAAlloc_11->setValue(QStringLiteral("AttCOE"), tv::selpaada::countyProgramAttendance(GParam));
    }
}

void frmSelpaADAAlloc::writeRows()
{
    ctlSelpaADAAlloc_1* p = ctlSelpaADAAlloc_11;
    if (rsAlloc.rowState() == tv::Recordset::RowState::Added) {
        // The unit's name of the report year first; an unnamed unit leaves the name empty.
        const QVariant name = tv::selpaada::selpaUnitName(rsAlloc.value(QStringLiteral("SCHOOL_ID")),
                                                          rsAlloc.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")),
                                                          GParam.ReportYear);
        if (name.isValid())
            rsAlloc.setValue(QStringLiteral("ResSchoolDistName"), name);
    }
    // Every save takes the county office's attendance as it stands now.
    p->setValue(QStringLiteral("AttCOEOP"), tv::selpaada::countyOperatedAttendance(GParam));
    p->setValue(QStringLiteral("AttCOE"), tv::selpaada::countyProgramAttendance(GParam));
    // The total reads both attendance figures back from the page, so they must be set first; in
    // the other order it would belong to the earlier attendance. The base class writes last, when
    // name, attendance and total are in place.
    p->setValue(QStringLiteral("Total"),
                tv::selpaada::total(p->value(QStringLiteral("AttCOE")), p->value(QStringLiteral("AttCOEOP")),
                                    p->value(QStringLiteral("DistADA")), p->value(QStringLiteral("ADAAdjust"))));
    tv::EntryScreen::writeRows();
}

void frmSelpaADAAlloc::calculate()
{
    // The base class calculates first: counts it leaves in GParam are then cleared, which clearing
    // them before the call would not do.
    tv::EntryScreen::calculate();
    // The save itself reports no findings; Check/Save counts them afterwards.
    GParam.NumError = 0;
    GParam.NumWarning = 0;
}
