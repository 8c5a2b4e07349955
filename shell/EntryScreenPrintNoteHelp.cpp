/*
 * Runs the print, printer setup, note and help commands of an entry screen, each inside runAction
 * under its own procedure name. Printing must pass two checks before printForm hands the screen's
 * context and print table on. Help turns the current tab into a topic number.
 */
#include "shell/EntryScreen.h"

#include "core/ErrorReport.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/modWinHelp.h"
#include "printing/mPrintForm.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmFormNote.h"

namespace tv {

void EntryScreen::mnuFile_Print_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuFile_Print_Click"), [this] {
        // Unsaved entries block printing unless the declaration says that the screen prints its
        // stored row.
        if (bChanged && !m_declaration.printsStoredRow) {
            showMessage(QStringLiteral("Current record not saved and cannot be printed"));
            return;
        }
        const Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE fiscal_year = ? AND county_id = ? "
                           "AND school_district_id = ? AND period_id = ? AND school_id = ? AND form_no = ?"),
            {GParam.ReportYear, GParam.CountyID, GParam.DistrictID, GParam.ReportPeriod, GParam.SchoolId,
             GParam.FormNo});
        // A missing status row, a null date and a blank date all mean there is nothing to print.
        // eof is tested first, so a value is read only from a row that exists.
        if (status.eof() || status.value(QStringLiteral("LAST_MODIFIED_DATE")).isNull() ||
            status.value(QStringLiteral("LAST_MODIFIED_DATE")).toString().trimmed().isEmpty()) {
            showMessage(QStringLiteral("No records to print"));
            return;
        }
        printForm();
    });
}

void EntryScreen::printForm()
{
    mPrintForm(GParam, m_declaration.printTable, false);
}

void EntryScreen::mnuPrinterSetup_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuPrinterSetup_Click"), [this] { ShowPrinterSetup(this); });
}

void EntryScreen::mnuNote_Add_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuNote_Add_Click"),
              [this] { frmFormNote::ShowFormNote(GParam, this); });
}

int EntryScreen::helpTopic(int page) const
{
    return m_declaration.pages.at(page).helpContext;
}

void EntryScreen::mnuHelp_Help_Click()
{
    runAction(m_declaration.module, QStringLiteral("mnuHelp_Help_Click"), [this] {
        const int page = ctlTabCombo1->CurrentIndex();
        // Tabs count from 1 and pages from 0: with three pages, tabs 1 to 3 give indexes 0 to 2,
        // while 0 or 4 opens nothing. This keeps the index given to helpTopic in range, as at()
        // there requires.
        if (page < 1 || page > m_declaration.pages.size())
            return;
        const int topic = helpTopic(page - 1);
        // A page without a topic of its own opens the screen's topic, named by its window.
        if (topic > 0)
            ShowHelpSecondary(kHelpFileMain, topic);
        else
            ShowHelpKeyword(kHelpFileMain, m_declaration.module);
    });
}

} // namespace tv
