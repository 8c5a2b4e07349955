/*
 * Runs the cost pool batch from the main menu as a user would, and checks what it shows and what
 * it stores. The fixture registers the real windows and fixes the clock, so the log can be
 * compared whole. The test logs on, selects the Annual period, queues one callback for each window
 * and then triggers the menu item. The callbacks copy the windows' texts into local variables,
 * which are checked once both windows have closed.
 */
#include "LogonTestSupport.h"

#include "batch/frmECPBP.h"
#include "core/clsGlobalParam.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"
#include "shell/frmStatus.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using shelltest::ShellTest;

namespace {

class EcpMenuTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Other launcher tests put stand-ins in place of the built targets and remove them.
        frmECPBP::registerScreen();
        frmStatus::install();
        frmECPBP::setClock([] { return QDateTime(QDate(2004, 6, 30), QTime(9, 15, 0)); });
    }
    void TearDown() override
    {
        // An empty function takes the fixed clock away, so later tests do not inherit it.
        frmECPBP::setClock({});
        ShellTest::TearDown();
    }
    // Needs a logon first, as it uses the main window without checking for null.
    void choose(const char* item) { frmMain::instance()->menus().item(QLatin1String(item))->trigger(); }
};

TEST_F(EcpMenuTest, ACountyOfficeInTheAnnualPeriodRunsTheBatchAndReadsItsLog)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    choose("mnuPeriod_Annual");
    ASSERT_TRUE(main->menus().isVisible(QStringLiteral("mnuECPCalc")));
    prompts().asked.clear();

    QString batchEnd;
    QString logCaption;
    QString log;
    bool mainDisabledBeneath = false;
    // Callbacks are used in the order they are queued, so the batch window's comes before the
    // log's. Both must be queued before choose(), which returns only after the dialogs have
    // closed.
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmECPBP&>(d);
        // Compares the parent only; no enabled state is read.
        mainDisabledBeneath = window.parent() == main;
        window.cmdStart->click();
        // Read between Start and Close: the expected "Completed|100 %" requires the batch to have
        // finished within the click.
        batchEnd = window.lblBatchName->text() + QLatin1Char('|') + window.lblPercent->text();
        window.cmdClose->click();
        return window.result();
    });
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmStatus&>(d);
        logCaption = window.windowTitle();
        log = window.txtStatus->toPlainText();
        window.cmdClose->click();
        return window.result();
    });
    choose("mnuECPCalc");

    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_EQ(prompts().dialogsShown, (QStringList{"frmECPBP", "frmStatus"}));
    EXPECT_TRUE(mainDisabledBeneath);
    EXPECT_EQ(batchEnd, QStringLiteral("Completed|100 %"));
    EXPECT_EQ(logCaption, QStringLiteral("Status  \\ FY 2003-04 \\ Annual \\ Tallyvane Sample"));
    // The backup's path differs from run to run, so it is found first and then built into the
    // expected log.
    const QString backup = tvtest::expectOneBackup(m_db->path(), QStringLiteral("before extraordinary cost pool batch"));
    EXPECT_EQ(log, QStringLiteral("Extraordinary Cost Pool Process.. Date & Time:  Jun-30-2004 09:15:00\n\n"
                                  "\tLEA - Cedarbrook Joint Unified\n\tLEA - Millrace Valley Unified\n\n\n"
                                  "Operation Completed.\nBackup made before this change: ") +
                       QDir::toNativeSeparators(backup) + QStringLiteral("\n"));
    // The sample threshold for all SELPAs is 6247.88; Millrace's own 4000 is lower.
    tv::Recordset rows = m_db->connection().query(QStringLiteral(
        "SELECT TOLMERAStudentID, Thre FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57 "
        "ORDER BY TOLMERAStudentID"));
    QStringList thresholds;
    for (; !rows.eof(); rows.moveNext())
        thresholds << rows.value(0).toString() + QLatin1Char('=') + rows.value(1).toString();
    EXPECT_EQ(thresholds, (QStringList{"CB0000000101=6247.88", "CB0000000102=6247.88", "MV0000000201=4000",
                                       "MV0000000202=6247.88", "MV0000000203=6247.88"}));
}

} // namespace
