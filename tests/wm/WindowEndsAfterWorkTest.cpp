// Run under a real X server with a window manager (run-under-wm.sh): the main window closed by the
// window manager, or destroyed by another client, while work it started waits: the revenue batch
// answering the window inside its write, and the certified import asking its question. The work
// runs to its end, then the program ends.
#include "RealWindowsTest.h"

#include "batch/frmBatch.h"
#include "core/DatabaseBackup.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmMessageBox.h"
#include "exchange/ExportCertified.h"
#include "exchange/frmImport.h"
#include "platform/Connection.h"
#include "shell/LaunchTargets.h"
#include "support/ExchangeSetUp.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

namespace {

using wmtest::End;
using wmtest::endFromOutside;

class WindowEndsAfterWork : public wmtest::RealWindowsTest, public ::testing::WithParamInterface<End> {
protected:
    void SetUp() override
    {
        RealWindowsTest::SetUp();
        m_previousLog = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
    }
    void TearDown() override
    {
        frmBatch::setYieldProbe({});
        frmBatch::setCalculator({});
        tv::setTransferStatusHandler(m_previousLog);
        RealWindowsTest::TearDown();
    }

    // The program ended after the work, as Exit ends it, with the day's backup made then.
    void expectTheProgramEndedAfterTheWork()
    {
        EXPECT_EQ(m_endCalls, 0) << "the program ended inside the work";
        ASSERT_NE(frmMain::instance(), nullptr);
        const QString database = gAdoUtils->databaseFile();
        workEnded();
        EXPECT_EQ(m_endCalls, 1) << "the close was not carried out after the work";
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_EQ(gAdoUtils, nullptr) << "the connection is closed and released";
        EXPECT_TRUE(dialogs().asked.isEmpty()) << dialogs().asked.join(QStringLiteral(" | ")).toStdString();
        const QVector<tv::BackupEntry> backups = tv::listBackups(database);
        EXPECT_TRUE(std::any_of(backups.cbegin(), backups.cend(),
                                [](const tv::BackupEntry& b) { return b.what == QLatin1String("before exit"); }))
            << "no backup at the end";
    }

    static bool openFromTheMainWindow(frmMain& main, const QString& target)
    {
        tv::LaunchContext launch;
        launch.globeParam = &main.GParam;
        launch.parent = &main;
        return tv::openLaunchTarget(target, launch);
    }

    // The batch's calculations are counted, each as one that succeeded.
    static void countCalculations(int& calculations)
    {
        frmBatch::setCalculator([&calculations](const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*,
                                                tv::Connection&, QString*) {
            ++calculations;
            return true;
        });
    }

    // The work wrote one operation log, which tells it completed.
    void expectOneLogSaying(const QString& completed)
    {
        ASSERT_EQ(m_logs.size(), 1);
        EXPECT_TRUE(m_logs[0].contains(completed)) << m_logs[0].toStdString();
    }

    // The sample county's form 21 of one district, exported checked as another installation
    // exports it: every row of it is stored here already.
    QString exportedForm21()
    {
        tv::Connection& c = m_db->connection();
        const clsGlobalParam& g = gGlobalParam;
        const QVariant district = c.scalar(
            "SELECT SCHOOL_DISTRICT_ID FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = 57 "
            "AND SCHOOL_ID = 0 AND FORM_NO = 21 AND NUM_RECORD > 0 ORDER BY SCHOOL_DISTRICT_ID LIMIT 1",
            {g.ReportYear, g.ReportPeriod});
        if (!district.isValid())
            return {};
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                  "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 21",
                  {g.ReportYear, g.ReportPeriod, district});
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Export"));
        QDir().mkpath(folder);
        ExportRun run(c, tvtest::countyOfficeLogon(g.ReportYear, g.ReportPeriod), folder,
                      QStringLiteral("WQX"));
        run.kdfLimits = {1, 8192};  // the least derivation: the file stays in the test
        ExportRun::Request request;
        request.leas = {{district.toString(), QStringLiteral("0000000"), "", "", "57", "NO", "3", "", "", "1"}};
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        request.partial = true;
        request.programExportType = 3;
        const ExportRun::Result result = run.run(request);
        EXPECT_TRUE(result.exported) << result.log.toStdString();
        return result.exported ? QDir(folder).filePath(result.fileName) : QString();
    }

    QStringList m_logs;

private:
    tv::TransferStatusHandler m_previousLog;
};

// The fault: a main window lost while the batch answered it inside an LEA's write ended the program
// there: the end's backup threw "a backup was asked for inside a write transaction" out of the
// batch, or, with the day's backup made, the main window and the shared connection went under
// the running batch, whose window is the main window's child. The window manager's close was
// never carried out.
TEST_P(WindowEndsAfterWork, TheRevenueBatchWritingRunsToItsEndThenTheProgramEnds)
{
    frmMain* main = logOnPlaced("Avery Lindqvist");  // the county office
    ASSERT_NE(main, nullptr);
    frmBatch::registerScreen();
    int calculations = 0;
    countCalculations(calculations);
    bool endedInsideTheWrite = false;
    frmBatch::setYieldProbe([&](frmBatch& batch) {
        if (endedInsideTheWrite || tv::sharedConnection().transactionDepth() == 0)
            return;
        endedInsideTheWrite = true;
        // As the run's own pump answers the window.
        tv::WaitScope answering(&batch);
        endFromOutside(*main, GetParam());
    });
    bool batchShown = false;
    bool leftOpen = false;
    dialogs().next.push_back([&](QDialog& dialog) {
        auto& batch = dynamic_cast<frmBatch&>(dialog);
        batchShown = true;
        batch.cboBatch->setCurrentIndex(batch.cboBatch->findText(QStringLiteral("Charter Revenue Limit")));
        batch.cmdStart->click();
        closeIfLeftOpen(dialog, leftOpen);
    });
    ASSERT_TRUE(openFromTheMainWindow(*main, QStringLiteral("frmBatch")));

    ASSERT_TRUE(batchShown);
    EXPECT_FALSE(leftOpen) << "the close was not carried out after the run";
    EXPECT_TRUE(endedInsideTheWrite) << "the run never wrote";
    EXPECT_GT(calculations, 1) << "the run stopped at the close";
    expectOneLogSaying(QStringLiteral("Operation Completed."));
    expectTheProgramEndedAfterTheWork();
}

// The fault: the window manager's close of the main window during the question was never carried
// out: the import and its log finished and the program ran on.
TEST_P(WindowEndsAfterWork, TheCertifiedImportsQuestionIsAnsweredAndTheImportEndsThenTheProgramEnds)
{
    frmMain* main = logOnPlaced("Avery Lindqvist");  // the county office
    ASSERT_NE(main, nullptr);
    const QString file = exportedForm21();
    ASSERT_FALSE(file.isEmpty());
    frmImport::registerScreen();
    QString question;
    bool leftOpen = false;
    dialogs().next.push_back([&](QDialog& dialog) {
        auto& screen = dynamic_cast<frmImport&>(dialog);
        dialogs().next.push_back([&file](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(file);
            files.accept();
        });
        dialogs().next.push_back([&](QDialog& asking) {
            auto& box = dynamic_cast<frmMessageBox&>(asking);
            question = box.message();
            endFromOutside(*main, GetParam());
            box.cmdAction(0)->click();  // Yes
        });
        screen.cmdfile->click();
        closeIfLeftOpen(dialog, leftOpen);
    });
    ASSERT_TRUE(openFromTheMainWindow(*main, QStringLiteral("frmImport")));

    EXPECT_FALSE(leftOpen) << "the close was not carried out after the import";
    EXPECT_EQ(question, QStringLiteral("Record for Attendance School District already exists, Overwrite?"));
    expectOneLogSaying(QStringLiteral("Import Operation Completed."));
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("Number of Records Overwritten = 1"))) << m_logs[0].toStdString();
    expectTheProgramEndedAfterTheWork();
}

// The main window destroyed as work begins, heard in the events the work itself lets in (its
// first repaint, its progress): the work runs to its end and is stored, then the program ends as
// after the main window's close. The fault: a window lost while the program pumped events outside a
// wait was closed there, in the middle of the work.
class WindowLostInsideTheWork : public WindowEndsAfterWork {};

TEST_F(WindowLostInsideTheWork, TheRevenueBatchRunsToItsEndThenTheProgramEnds)
{
    frmMain* main = logOnPlaced("Avery Lindqvist");  // the county office
    ASSERT_NE(main, nullptr);
    frmBatch::registerScreen();
    int calculations = 0;
    countCalculations(calculations);
    wmtest::EndHeard heard(*main);
    int stepsAfterTheLoss = 0;
    frmBatch::setYieldProbe([&](frmBatch&) {
        if (heard.heard)
            ++stepsAfterTheLoss;
    });
    bool leftOpen = false;
    dialogs().next.push_back([&](QDialog& dialog) {
        auto& batch = dynamic_cast<frmBatch&>(dialog);
        batch.cboBatch->setCurrentIndex(batch.cboBatch->findText(QStringLiteral("Charter Revenue Limit")));
        closeIfLeftOpen(dialog, leftOpen);
        wmtest::destroyUnheard(*main);
        batch.cmdStart->click();
    });
    ASSERT_TRUE(openFromTheMainWindow(*main, QStringLiteral("frmBatch")));

    EXPECT_FALSE(leftOpen) << "the close was not carried out after the run";
    EXPECT_TRUE(heard.heard);
    EXPECT_GT(stepsAfterTheLoss, 1) << "the loss was not heard inside the run";
    EXPECT_GT(calculations, 1) << "the run stopped at the loss";
    expectOneLogSaying(QStringLiteral("Operation Completed."));
    expectTheProgramEndedAfterTheWork();
}

TEST_F(WindowLostInsideTheWork, TheCertifiedImportRunsToItsEndAndIsStoredThenTheProgramEnds)
{
    frmMain* main = logOnPlaced("Avery Lindqvist");  // the county office
    ASSERT_NE(main, nullptr);
    const QString file = exportedForm21();
    ASSERT_FALSE(file.isEmpty());
    const QString database = m_db->path();
    // The exported district's rows, changed here since: the import brings them back.
    const QString exported = QStringLiteral(
        "(FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) IN (SELECT FISCAL_YEAR, PERIOD_ID, "
        "COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND "
        "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00')");
    ASSERT_GT(m_db->connection().scalar("SELECT count(*) FROM ATT_SD WHERE " + exported).toInt(), 0);
    m_db->connection().execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = -1 WHERE " + exported);
    frmImport::registerScreen();
    bool leftOpen = false;
    bool asked = false;
    dialogs().next.push_back([&](QDialog& dialog) {
        auto& screen = dynamic_cast<frmImport&>(dialog);
        dialogs().next.push_back([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(file);
            wmtest::destroyUnheard(*main);
            files.accept();
        });
        dialogs().next.push_back([&](QDialog& asking) {
            asked = true;
            dynamic_cast<frmMessageBox&>(asking).cmdAction(0)->click();  // Yes
        });
        screen.cmdfile->click();
        closeIfLeftOpen(dialog, leftOpen);
    });
    ASSERT_TRUE(openFromTheMainWindow(*main, QStringLiteral("frmImport")));

    EXPECT_FALSE(leftOpen) << "the close was not carried out after the import";
    EXPECT_TRUE(asked);
    expectOneLogSaying(QStringLiteral("Import Operation Completed."));
    expectTheProgramEndedAfterTheWork();
    tv::Connection check(database);
    check.open();
    EXPECT_EQ(check.scalar("SELECT count(*) FROM ATT_SD WHERE ELEM_REGSCHL_KINDER = -1 AND " + exported).toInt(), 0)
        << "the imported rows were not stored";
}

INSTANTIATE_TEST_SUITE_P(Ends, WindowEndsAfterWork, ::testing::Values(End::WindowManagerClose, End::Destroyed),
                         [](const ::testing::TestParamInfo<End>& info) {
                             return info.param == End::WindowManagerClose ? std::string("ClosedByTheWindowManager")
                                                                          : std::string("DestroyedFromOutside");
                         });

} // namespace
