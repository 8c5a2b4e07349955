/*
 * Drives the infant funding screen, the entitlement batch and the entitlement report as a user
 * would, then checks the rows left in the database. The fixture registers the screens and prints
 * that the menu commands launch and adds helpers for changing tabs and answering the add-record
 * dialog. Dialogs are answered by handlers queued before the click or menu command that opens
 * them, so the queueing order has to match the order in which the dialogs appear. Outcomes reach
 * the test body through local variables that the handlers capture by reference.
 */
#include "../printing/PrintingTestSupport.h"
#include "WalkTestSupport.h"
#include "platform/MaskNumBox.h"
#include "printing/SingleFormPrints.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/frmInfantEntitlement.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmInfantFundingPrintChoice.h"
#include "shell/DataCombo.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "shell/frmRevReport.h"
#include "shell/frmStatus.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace shelltest;
using tvtest::settle;
using tvtest::typeAndLeave;

// The single test below runs as one chain: the period it chooses and the rows it saves carry
// through to the batch and the report, so a step moved or dropped affects the checks after it.
class InfantFundingWalk : public WalkTest {
protected:
    InfantFundingWalk() : WalkTest(QStringLiteral("infant_")) {}

    void SetUp() override
    {
        // The call names GridsTest, the base that WalkTest builds on, so set-up code placed in a
        // WalkTest override would not run for this fixture.
        GridsTest::SetUp();
        // Other launcher tests put stand-ins in place of the built targets and remove them.
        frmInfantEntitlement::registerScreen();
        // The dialog is a local object that lives just as long as execDialog runs. A launch
        // without its own parameters (null globeParam) falls back to the global gGlobalParam.
        tv::registerLaunchTarget(QStringLiteral("frmRevReport"), [](const tv::LaunchContext& launch) {
            frmRevReport dialog(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.reportKind, launch.parent);
            tv::PromptService::instance().execDialog(dialog);
        });
        tv::printing::registerSingleFormPrints();
        frmStatus::install();
    }

    // Tabs are numbered from 1 here while QTabBar counts from 0: clickTab(screen, 2) clicks the
    // middle of tabRect(1).
    static void clickTab(frmInfantFunding& screen, int tab)
    {
        QTabBar* bar = screen.ctlTabCombo1->tabCtl();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
        settle();
    }

    // Answers the add-record dialog by picking the unit (when given) and the district.
    void pickInDialog(const QString& au, const QString& district, const char* shot)
    {
        // The handler runs after this function has returned, so the strings and the shot name are
        // captured by value; references to the parameters would dangle by then. Call this before
        // the click that opens the dialog.
        answerNext<frmNewRec>([=, this](frmNewRec& add) {
            if (!au.isEmpty())
                add.dcoRES_COUNTY_ID->setCurrentIndex(add.dcoRES_COUNTY_ID->findText(au));
            add.dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add.dcoRES_SCHOOL_DISTRICT_ID->findText(district));
            settle();
            picture(add, shot);
            QTest::mouseClick(add.cmdAddNew, Qt::LeftButton);
            return add.result();
        });
    }
};

// The sample SELPA's contact in P-2: allocates units to a fourth district, records a transfer in
// from the SELPA of the neighbouring county, previews the allocation report, runs the infant
// entitlement batch, reads its log and previews the entitlement report from the SELPA print menu.
TEST_F(InfantFundingWalk, AllocateTransferPrintCalculateAndPreviewTheEntitlement)
{
    // A machine with a printer: the previews and the print menu ask for one.
    tvtest::PdfPrinterScope printer;
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    // P-2 has to be chosen before the screen opens, since the counts further down look for
    // PERIOD_ID = 2.
    choose("mnuPeriod_P2");
    settle();

    // Set from inside the queued preview, so it is declared outside the screen's handler and read
    // once openForm has returned.
    bool previewed = false;
    const bool walked = openForm<frmInfantFunding>(
        QStringLiteral("Tallyvane Sample SELPA"), QStringLiteral("InfantFunding"), [&](frmInfantFunding& screen) {
            picture(screen, "opened");

            clickTab(screen, 2);
            EXPECT_EQ(screen.Text2->text(), QStringLiteral("1 of 3"));
            picture(screen, "allocation");
            // An empty unit leaves the dialog's unit box as it opened; just the district is
            // picked.
            pickInDialog({}, QStringLiteral("Millrace Valley Unified"), "allocation_add");
            QTest::mouseClick(screen.cmdAddNew2, Qt::LeftButton);
            settle();
            ctlInfantFunding_2& allocation = *screen.ctlInfantFunding_22;
            typeAndLeave(allocation.numberBox(QStringLiteral("P1AllocSDC1Se")), QStringLiteral("1.5"));
            typeAndLeave(allocation.numberBox(QStringLiteral("P2AllocSDC1Se")), QStringLiteral("2"));
            typeAndLeave(allocation.numberBox(QStringLiteral("P2AllocSDC1SeOp")), QStringLiteral("1.75"));
            picture(screen, "allocation_typed");
            // This click also stores the new row: the position goes from "1 of 3" on opening to "4
            // of 4", three rows plus the one added.
            QTest::mouseClick(screen.cmdRecalculate2, Qt::LeftButton);
            settle();
            EXPECT_EQ(screen.Text2->text(), QStringLiteral("4 of 4"));
            picture(screen, "allocation_saved");

            clickTab(screen, 3);
            screen.cboTranType->setFocus();
            // The choice is made with the arrow key, so the combo needs the focus first, and the
            // check below confirms that one step down lands on "In".
            QTest::keyClick(screen.cboTranType, Qt::Key_Down);  // "In"
            settle();
            EXPECT_EQ(screen.cboTranType->currentText(), QStringLiteral("In"));
            // The fault: the boxes kept the names of the captions before the choice.
            EXPECT_TRUE(screen.ctlInfantFunding_33->numberBox(QStringLiteral("TrSDC1"))->accessibleName().endsWith(
                QStringLiteral("Transfer in Units")))
                << screen.ctlInfantFunding_33->numberBox(QStringLiteral("TrSDC1"))->accessibleName().toStdString();
            picture(screen, "transfer_in");
            pickInDialog(QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Larkspur Hollow Elementary"),
                         "transfer_add");
            QTest::mouseClick(screen.cmdAddNew2, Qt::LeftButton);
            settle();
            typeAndLeave(screen.ctlInfantFunding_33->numberBox(QStringLiteral("TrSDC1")), QStringLiteral("1"));
            typeAndLeave(screen.ctlInfantFunding_33->numberBox(QStringLiteral("TrRs")), QStringLiteral("0.5"));
            QTest::mouseClick(screen.cmdRecalculate2, Qt::LeftButton);
            settle();
            EXPECT_EQ(screen.ctlInfantFunding_33->SelpaAuName(), QStringLiteral("Ashgrove Valley SELPA"));
            picture(screen, "transfer_saved");

            answerNext<frmInfantFundingPrintChoice>([&](frmInfantFundingPrintChoice& choice) {
                choice.optAllocationData->setChecked(true);
                picture(choice, "print_choice");
                // Queued inside the print choice's handler, right before View is clicked, so that
                // it meets the preview that the click opens.
                queuePreview(previewed, "allocation_preview");
                QTest::mouseClick(choice.cmdView, Qt::LeftButton);
                settle();
                // The choice dialog stays open after a preview, so it has to be closed explicitly
                // before the handler can return its result.
                EXPECT_TRUE(choice.isVisible());
                QTest::mouseClick(choice.cmdClose, Qt::LeftButton);
                return choice.result();
            });
            screen.mnuFile_Print->trigger();
            settle();
            // Closes the funding screen itself, so that openForm can return and the checks below
            // can run.
            QTest::mouseClick(screen.cmdClose2, Qt::LeftButton);
            settle();
        });
    EXPECT_TRUE(walked);
    EXPECT_TRUE(previewed);
    // Three allocations at the start plus Millrace Valley Unified make 4; the transfer saved on
    // the other tab does not add to this count.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500"),
              QStringLiteral("4"));

    // Tools > Calculate SELPA > Infant Entitlement, then the log.
    QString batchEnd, log;
    // Two answers are queued ahead of one menu command: the batch window comes first, then the log
    // window.
    answerNext<frmInfantEntitlement>([&](frmInfantEntitlement& window) {
        QTest::mouseClick(window.cmdStart, Qt::LeftButton);
        settle();
        // Both labels are read before Close is clicked and joined with a bar, so one comparison
        // covers the name and the percentage: "Completed|100 %".
        batchEnd = window.lblBatchName->text() + QLatin1Char('|') + window.lblPercent->text();
        picture(window, "entitlement_done");
        QTest::mouseClick(window.cmdClose, Qt::LeftButton);
        return window.result();
    });
    answerNext<frmStatus>([&](frmStatus& window) {
        log = window.txtStatus->toPlainText();
        picture(window, "entitlement_log");
        return int(QDialog::Rejected);
    });
    choose("mnu_InfantEntitlement");
    settle();
    EXPECT_EQ(batchEnd, QStringLiteral("Completed|100 %"));
    EXPECT_TRUE(log.contains(QStringLiteral("LEA - Tallyvane Sample SELPA"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Operation Completed."))) << log.toStdString();
    // The batch leaves 4 rows for this district and period, the same number as the allocations
    // counted above.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM INFANTFUNDINGBP WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500"),
              QStringLiteral("4"));

    // The SELPA print menu's Infant Entitlement report, previewed.
    bool entitlementPreviewed = false;
    answerNext<frmRevReport>([&](frmRevReport& report) {
        // Guards item(0), which is null in an empty list; the loop over the programs needs no such
        // check because it simply does not run at a count of 0.
        if (report.lstleas->count() > 0)
            report.lstleas->item(0)->setSelected(true);
        for (int i = 0; i < report.lstPrograms->count(); ++i)
            report.lstPrograms->item(i)->setSelected(true);
        settle();
        picture(report, "entitlement_report_dialog");
        // Unlike queuePreview, this helper takes the click as a callable and returns the outcome
        // directly, so the report can be closed straight afterwards.
        entitlementPreviewed =
            preview([&report] { QTest::mouseClick(report.cmdPrintPreview, Qt::LeftButton); }, "entitlement_preview");
        QTest::mouseClick(report.cmdClose, Qt::LeftButton);
        return report.result();
    });
    choose("mnuInfantEntitlementReport");
    settle();
    EXPECT_TRUE(entitlementPreviewed);
    // Runs just when a check has already failed, so it cannot turn a passing test into a failing
    // one; it adds the text of each prompt asked, which may show where the walk left its path.
    if (HasFailure())
        for (const auto& a : prompts().asked)
            ADD_FAILURE() << "asked: " << a.text.toStdString();
}
