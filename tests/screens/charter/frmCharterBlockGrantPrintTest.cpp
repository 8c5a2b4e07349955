// The county-office block grant's print choice: which report form 49 prints.
#include "core/clsGlobalParam.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "screens/charter/frmCharterBlockGrantPrint.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Copies both print globals when constructed, through the default member initializers, and writes
// them back in the destructor, so a test may change them freely and a later test still finds the
// old values.
struct PrintFlagGuard {
    bool fromScreen = bPrintFromScreen;
    qint16 choice = intCharterPrintChoice;
    ~PrintFlagGuard()
    {
        bPrintFromScreen = fromScreen;
        intCharterPrintChoice = choice;
    }
};

} // namespace

TEST(CharterBlockGrantPrint, TheChoiceByClicks)
{
    tvtest::PromptScope prompts;
    PrintFlagGuard guard;
    // One row of the table: the mode to open in, the clicks to make, and what choose() must then
    // return. The clicks take the dialog by reference because it exists only while choose() is
    // running.
    struct Case {
        const char* name;
        bool fromScreen;
        std::function<void(frmCharterBlockGrantPrint&)> clicks;
        int choice;
        bool refused;  // "Please make a selection" was told
    };
    // Captures nothing, so each row can hold its own copy inside its std::function.
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    const Case cases[] = {
        {"Print without a choice is refused, then Close", true,
         [click](frmCharterBlockGrantPrint& d) {
             // With no option checked this click must leave the dialog open, so the row still
             // needs cmdClose to end it. It expects 999, the same result as closing without any
             // click.
             click(d.cmdView);
             EXPECT_TRUE(d.isVisible());
             click(d.cmdClose);
         },
         999, true},
        {"Close after a choice keeps it", true,
         [click](frmCharterBlockGrantPrint& d) {
             click(d.optADA);
             click(d.cmdClose);
         },
         2, false},
        {"Close alone", true, [click](frmCharterBlockGrantPrint& d) { click(d.cmdClose); }, 999, false},
        {"the close box acts as Close", true,
         [click](frmCharterBlockGrantPrint& d) {
             click(d.optBG);
             // Closes the window without going through cmdClose, yet the option checked before it
             // must still come back as 1.
             d.close();
             EXPECT_FALSE(d.isVisible());
         },
         1, false},
        {"the last click wins", false,
         [click](frmCharterBlockGrantPrint& d) {
             // Outside screen mode the close button is hidden, so this row has to leave through
             // cmdView. Clicking optADA and then optBG gives 1, not 2.
             EXPECT_TRUE(d.cmdClose->isHidden());
             click(d.optADA);
             click(d.optBG);
             click(d.cmdView);
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompts object is shared by all rows, so a message recorded by the first row would
        // otherwise count for the later ones.
        prompts->asked.clear();
        bPrintFromScreen = c.fromScreen;
        // Must be queued before choose() is called, since it drives the dialog that choose()
        // opens. Holding c by reference works because the handler runs within the same pass of the
        // loop.
        prompts->queueDialog([&c](QDialog& dialog) {
            auto& d = static_cast<frmCharterBlockGrantPrint&>(dialog);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Block Grant COE"));
            EXPECT_FALSE(d.optBG->isChecked());
            EXPECT_FALSE(d.optADA->isChecked());
            // The visibility checks in the rows mean something only once the dialog is shown; a
            // child of a hidden window is never visible.
            d.show();
            c.clicks(d);
            return d.result();
        });
        EXPECT_EQ(frmCharterBlockGrantPrint::choose(), c.choice);
        EXPECT_EQ(prompts->wasAsked(QStringLiteral("Please make a selection")), c.refused);
    }
}

TEST(CharterBlockGrantPrint, ClosingWithoutAChoicePrintsNothingOfFormFortyNine)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard context;
    PrintFlagGuard guard;
    // Taken by value before registering, because formPrintHooks gives access to the stored entry
    // itself; the copy is assigned back after the print.
    const tv::printing::FormPrintHooks before = tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE"));
    frmCharterBlockGrantPrint::registerPrintChoice();
    clsGlobalParam g = tvtest::sampleDistrictContext();
    g.DistrictID = 10577;
    g.SchoolId = 5730037;
    g.FormNo = 49;
    g.formname = QStringLiteral("ATTCSBGCOE");
    gGlobalParam = g;
    bPrintFromScreen = true;
    // Stays false if no dialog opens, so the empty report list below cannot pass merely because
    // the choice was never offered.
    bool shown = false;
    prompts->queueDialog([&shown](QDialog& dialog) {
        shown = dialog.objectName() == QLatin1String("frmCharterBlockGrantPrint");
        dialog.reject();
        return int(QDialog::Rejected);
    });
    tvtest::CapturedReports captured;
    mPrintForm(g, QStringLiteral("ATTCSBGCOE"), false);
    tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")) = before;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(captured.runs.empty());
    EXPECT_TRUE(prompts->asked.isEmpty());
}

// The main window's report run prints form 49 of each marked LEA through mPrintForm as a batch, not from
// the screen: the choice comes without "&Close", and the option clicked last decides the report.
TEST(CharterBlockGrantPrint, FromTheReportRunTheChoiceHasNoCloseAndTheLastClickPrints)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard context;
    PrintFlagGuard guard;
    // PrintFlagGuard does not cover this flag, so it is saved here and put back by hand at the
    // end. Checks in between should stay EXPECT, as a failing ASSERT would return before the
    // restore.
    const bool batchBefore = bBatchPrint;
    // Registered again (each registration of form 45's screen does so): the choice is still asked once.
    const tv::printing::FormPrintHooks before = tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE"));
    frmCharterBlockGrantPrint::registerPrintChoice();
    frmCharterBlockGrantPrint::registerPrintChoice();
    clsGlobalParam g = tvtest::sampleDistrictContext();
    g.DistrictID = 10577;
    g.SchoolId = 5730037;
    g.FormNo = 49;
    g.formname = QStringLiteral("ATTCSBGCOE");
    gGlobalParam = g;
    struct Case {
        const char* name;
        bool adaLast;
        int choice;
        QStringList reports;
        QString log;
    };
    // For example, adaLast true clicks optBG, then optADA, then cmdView: the choice is 2 and the
    // one report is rptAttCoeBgADA.
    const Case cases[] = {
        {"Block Grant COE last", false, 1, {"rptAttCsBgCoe"}, "\t- Number of Record(s) Printed = 3\r\n"},
        {"ADA Allocation last", true, 2, {"rptAttCoeBgADA"}, "\t- Number of Record(s) Printed = 3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bPrintFromScreen = false;
        bBatchPrint = true;
        // Starts true so that the check for a hidden button passes only if the handler ran and saw
        // it hidden.
        bool closeShown = true;
        bool shown = false;
        prompts->asked.clear();
        prompts->queueDialog([&](QDialog& dialog) {
            auto& d = static_cast<frmCharterBlockGrantPrint&>(dialog);
            shown = d.objectName() == QLatin1String("frmCharterBlockGrantPrint");
            d.show();
            closeShown = d.cmdClose->isVisible();
            QTest::mouseClick(c.adaLast ? d.optBG : d.optADA, Qt::LeftButton);
            QTest::mouseClick(c.adaLast ? d.optADA : d.optBG, Qt::LeftButton);
            QTest::mouseClick(d.cmdView, Qt::LeftButton);
            return d.result();
        });
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        // The log is compared whole, so text left from the previous row would break the match.
        strPrintLog.clear();
        mPrintForm(g, QStringLiteral("ATTCSBGCOE"), false);
        bBatchPrint = false;
        EXPECT_TRUE(shown);
        EXPECT_FALSE(closeShown);
        EXPECT_EQ(intCharterPrintChoice, c.choice);
        QStringList printed;
        for (const auto& run : captured.runs)
            printed << run.model.reportName;
        EXPECT_EQ(printed, c.reports);
        EXPECT_EQ(strPrintLog.toStdString(), c.log.toStdString());
        EXPECT_TRUE(prompts->asked.isEmpty());
    }
    bBatchPrint = batchBefore;
    tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")) = before;
}
