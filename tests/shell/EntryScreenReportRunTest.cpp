/*
 * Drives the printing of entry-screen reports for the marked LEAs and forms, and checks the log
 * text it leaves behind. Three tests go in through the main window's menu and read the finished
 * log from the status handler, two call the dispatcher directly and read the global strPrintLog,
 * and one calls a single print routine by name. Routines, print hooks and the status handler are
 * registered outside the fixture object, so the fixture has to put them in place before a test and
 * take them out after it.
 */
#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "printing/PrintRoutines.h"
#include "printing/mPrintForm.h"
#include "shell/EntryScreenReportRun.h"
#include "shell/LaunchTargets.h"
#include "shell/LeaGridModel.h"
#include "shell/Selection.h"

#include <stdexcept>

namespace {

using tv::printing::PrintRequest;

// The names that recordRoutines() replaces and TearDown() clears. A recorder captures the fixture,
// so a routine recorded under a name that is not in this list would stay registered after the
// fixture is gone.
const char* const kRoutines[] = {"PrintNschsAdaSummary", "PrintNsesAdaSummary", "PrintNshsAdaSummary",
                                 "PrintSciCsTrack", "PrintInfantFundingAllocationData", "PrintInfantFundingTransfer",
                                 "PrintInfantFundingJustification", "PrintEntryScreenReport"};

class EntryScreenReportRunTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        // Another test may have taken the built-in target away; the run is this test's subject.
        tv::registerLaunchTarget(QStringLiteral("PrintEntryScreenReports"), [](const tv::LaunchContext&) {
            // The main window is looked up when the target is launched, so the target can be
            // registered before a test has logged on.
            tv::PrintEntryScreenReports(*frmMain::instance());
        });
        // The handler takes the finished log as text and captures this, so the one it replaces is
        // kept for TearDown() to put back.
        m_previousStatus = tv::setTransferStatusHandler([this](const QString& log) {
            m_logs << log;
            // Has to be read while the handler runs: by the time choose() returns, the window is
            // enabled again.
            m_mainEnabledAtLog = frmMain::instance()->isEnabled();
        });
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousStatus);
        // An empty function leaves the name without a routine; callPrintRoutine() then returns
        // false for it.
        for (const char* name : kRoutines)
            tv::printing::registerPrintRoutine(QLatin1String(name), {});
        tv::printing::unregisterFormPrintHooks(QStringLiteral("GATE"));
        GridsTest::TearDown();
    }

    // Every routine of its own records what it was handed and logs one line.
    void recordRoutines()
    {
        for (const char* name : kRoutines) {
            const QString routine = QLatin1String(name);
            tv::printing::registerPrintRoutine(routine, [this, routine](const PrintRequest& r) {
                // bBatchPrint and PrintOrigin are globals that change once the routine returns, so
                // their values are copied at the moment of the call.
                m_calls << Call{routine, r, bBatchPrint, PrintOrigin};
                // The dispatcher has already written the start of the line; the routine adds its
                // result and the line end.
                strPrintLog += QStringLiteral("\t- printed by ") + routine + QStringLiteral("\r\n");
            });
        }
    }

    // The county office lists the districts, marks three of them and two forms.
    frmMain* markThreeDistrictsAndTwoForms(const char* secondForm)
    {
        // A failed log-on gives a null pointer, which the callers must check before they go on.
        frmMain* main = logOn("Avery Lindqvist");
        if (!main)
            return nullptr;
        choose("mnuLEA_SD_Attendance");
        // Marked out of numeric order on purpose of the order check: a run sorted by number would
        // log 72620 before 72640, while marking order puts 72640 first.
        markDistricts({72610, 72640, 72620});
        // The entry-screen list fills for the current LEA.
        press(grids().leaGrid(), 0, -1);
        for (const char* form : {"ATT_SD", secondForm})
            press(grids().formsGrid(), formRow(QLatin1String(form)), 0);
        return main;
    }

    // What one routine was handed, together with the print globals as they stood during the call.
    struct Call {
        QString routine;
        PrintRequest request;
        bool batch;
        QString origin;
    };
    QVector<Call> m_calls;
    QStringList m_logs;
    // Starts as true, so the check for a disabled window can pass only if the handler ran and saw
    // it disabled.
    bool m_mainEnabledAtLog = true;
    tv::TransferStatusHandler m_previousStatus;
};

TEST_F(EntryScreenReportRunTest, TwoFormsForThreeLeasPrintInSelectionOrderUnderOneLog)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = markThreeDistrictsAndTwoForms("GATE");
    ASSERT_NE(main, nullptr);
    // Full copies taken after the marking, since the run moves the current LEA and form while it
    // works.
    const clsGlobalParam before = gGlobalParam;
    const clsGlobalParam copyBefore = main->GParam;
    const int position = grids().leaPosition();

    choose("mnuNew_Reports");

    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString log = m_logs[0];
    EXPECT_TRUE(log.startsWith("Reports Printing.. Date & Time: ")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("\r\n Print Operation Completed.")) << log.toStdString();
    // Each form's display name once, above its LEA lines in the order the LEAs were marked;
    // a form without rows for an LEA says so on that LEA's line instead of stopping the run.
    const QString body = log.section(QStringLiteral("\r\n\r\n"), 1);
    // Everything up to the first blank line is cut off, because that heading carries the date and
    // time of the run.
    EXPECT_EQ(body.count("Attendance School District\r\n"), 1);
    const qsizetype att = body.indexOf("Attendance School District\r\n");
    const qsizetype gate = body.indexOf("Gifted and Talented Education\r\n");
    ASSERT_GE(att, 0);
    ASSERT_GT(gate, att);
    // Element 0 of the split is the form's heading, so mid(1, 3) gives the lines of the three
    // LEAs.
    const QStringList gateLines = body.mid(gate).split("\r\n").mid(1, 3);
    EXPECT_EQ(gateLines, (QStringList{"\tLEA: 72610\t- No Records to Print", "\tLEA: 72640\t- No Records to Print",
                                      "\tLEA: 72620\t- No Records to Print"}));
    const QStringList attLines = body.mid(att, gate - att).split("\r\n").mid(1, 3);
    ASSERT_EQ(attLines.size(), 3);
    // Only the start of each line is compared, since the result after the tab depends on the data:
    // 72610 has no attendance rows, 72620 has the sample's.
    EXPECT_TRUE(attLines[0].startsWith("\tLEA: 72610\t")) << attLines[0].toStdString();
    EXPECT_TRUE(attLines[1].startsWith("\tLEA: 72640\t")) << attLines[1].toStdString();
    EXPECT_TRUE(attLines[2].startsWith("\tLEA: 72620\t")) << attLines[2].toStdString();
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_FALSE(m_mainEnabledAtLog) << "the window stays disabled until the log is shown";
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(bBatchPrint);
    // The run hands the current LEA and form back as they were.
    EXPECT_EQ(gGlobalParam.DistrictID, before.DistrictID);
    EXPECT_EQ(gGlobalParam.FormNo, before.FormNo);
    EXPECT_EQ(main->GParam.DistrictID, copyBefore.DistrictID);
    EXPECT_EQ(grids().leaPosition(), position);
}

TEST_F(EntryScreenReportRunTest, AFailingDispatchIsLoggedOnItsLeaLineAndTheRunGoesOn)
{
    tvtest::PdfPrinterScope printer;
    frmMain* main = markThreeDistrictsAndTwoForms("GATE");
    ASSERT_NE(main, nullptr);
    // The print routine fails for one LEA and is cancelled for the others.
    int calls = 0;
    tv::printing::FormPrintHooks failing;
    failing.beforeReport = [&calls](tv::printing::PrintJob& job) -> bool {
        ++calls;
        if (job.gParam.DistrictID == 72610)
            throw std::runtime_error("disk full");
        // Returning false cancels the report without an error, which is logged as "Nothing
        // Printed".
        return false;
    };
    tv::printing::registerFormPrintHooks(QStringLiteral("GATE"), failing);
    // A marked LEA that has no open row of the report year any more fails in the run itself.
    m_db->connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 72640");
    // The answer given to the error boxes; the run then goes on to the next LEA.
    prompts().setDefault(tv::PromptButton::Ignore);

    choose("mnuNew_Reports");

    ASSERT_EQ(m_logs.size(), 1);
    // Two calls for three LEAs: 72610 throws and 72620 is cancelled, while 72640 fails before its
    // hook is reached.
    EXPECT_EQ(calls, 2);
    const QString gate = m_logs[0].mid(m_logs[0].indexOf("Gifted and Talented Education"));
    // The fault: the failure left in the error box was logged "Nothing Printed" and not counted.
    EXPECT_EQ(gate.split("\r\n").mid(1, 3),
              (QStringList{"\tLEA: 72610\t- Print Failed: disk full",
                           "\tLEA: 72640\t- Print Failed: No open LEA 72640-0000000 in 2003",
                           "\tLEA: 72620\t- Nothing Printed"}))
        << m_logs[0].toStdString();
    // The three are 72610 and 72640 under this form and 72640 again under the attendance form, as
    // a closed LEA fails for each form. Cancelled reports and those without records are not
    // counted.
    EXPECT_TRUE(m_logs[0].endsWith(" Print Operation Not Completed: 3 report(s) could not be printed."))
        << m_logs[0].toStdString();
    // Larkspur Hollow has no form 21 (Tallyvane Union High has the sample's).
    EXPECT_TRUE(m_logs[0].contains("\tLEA: 72610\t- No Records to Print\r\n")) << m_logs[0].toStdString();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(bBatchPrint);
}

TEST_F(EntryScreenReportRunTest, NothingMarkedIsRefusedWithoutALog)
{
    tvtest::PdfPrinterScope printer;
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuNew_Reports");
    // Exactly one message is expected, and the run ends before the status handler is called.
    EXPECT_EQ(askedTexts(), QStringList{shelltest::kSelectPrograms});
    EXPECT_TRUE(m_logs.isEmpty());
    EXPECT_TRUE(main->isEnabled());
}

// Each form number reaches its own routine, with the LEA line finished by that routine.
TEST_F(EntryScreenReportRunTest, FormsWithRoutinesOfTheirOwnGoThroughTheRegistry)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    recordRoutines();
    const QStringList lea{"72610", "0000000", "Larkspur Hollow Elementary", "", "57", "No", "3"};
    struct Case {
        int formNo;
        QStringList routines;
        QString origin;  // PrintOrigin while the routine ran
    };
    const Case cases[] = {
        {110, {"PrintNschsAdaSummary"}, "MAIN"},
        {111, {"PrintNsesAdaSummary"}, "MAIN"},
        {112, {"PrintNshsAdaSummary"}, "MAIN"},
        {55, {"PrintSciCsTrack"}, ""},
        {94, {"PrintEntryScreenReport"}, ""},
        {102, {"PrintInfantFundingAllocationData", "PrintInfantFundingTransfer", "PrintInfantFundingJustification"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formNo);
        m_calls.clear();
        // The recorders append to this global, so each case starts from an empty log.
        strPrintLog.clear();
        gGlobalParam.FormNo = c.formNo;
        gGlobalParam.DistrictID = 72610;
        gGlobalParam.formname = QStringLiteral("F%1").arg(c.formNo);
        // The dispatcher is called without the run around it, so the test sets the batch flag
        // itself and takes it back afterwards.
        bBatchPrint = true;
        tv::dispatchEntryReport(lea, *main);
        bBatchPrint = false;
        QStringList reached;
        for (const Call& call : m_calls) {
            reached << call.routine;
            EXPECT_TRUE(call.request.printAtOnce);
            EXPECT_EQ(call.origin, c.origin);
        }
        EXPECT_EQ(reached, c.routines);
        EXPECT_TRUE(PrintOrigin.isEmpty()) << "the origin is emptied after the summary";
        // For form 102 this names just the first of its three routines.
        EXPECT_EQ(QLatin1String(tv::entryReportRoutineOf(c.formNo)), c.routines[0]);
    }
    // A form without a routine of its own falls to the general one.
    EXPECT_EQ(QLatin1String(tv::entryReportRoutineOf(21)), QStringLiteral("mPrintForm"));
}

TEST_F(EntryScreenReportRunTest, InfantFundingPrintsThreeReportsEachUnderItsHeading)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    recordRoutines();
    // Dropping the first two characters of "FY 2003-04" leaves " 2003-04" with its leading blank,
    // hence the two blanks after the colon in the expected heading. The texts come from the
    // window's GParam, the form number from gGlobalParam.
    main->GParam.FiscalYearText = QStringLiteral("FY 2003-04");
    main->GParam.PeriodText = QStringLiteral("P-2");
    main->GParam.ReportPeriod = 2;
    gGlobalParam.FormNo = 102;
    gGlobalParam.DistrictID = 72610;
    // Stands for the line the run has begun; the dispatcher must append to it, not replace it.
    strPrintLog = QStringLiteral("\tLEA: 72610-3");
    tv::dispatchEntryReport({"72610", "0000000", "", "", "57", "No", "3"}, *main);
    EXPECT_EQ(strPrintLog, QStringLiteral("\tLEA: 72610-3"
                                          "\r\n\t\t Infant Funding Allocation \t- printed by PrintInfantFundingAllocationData\r\n"
                                          "\r\n\t\t Infant Funding Transfer \t- printed by PrintInfantFundingTransfer\r\n"
                                          "\r\n\t\t Infant Funding Justification \t- printed by PrintInfantFundingJustification\r\n"));
    ASSERT_EQ(m_calls.size(), 3);
    EXPECT_EQ(m_calls[0].request.tableKey, QStringLiteral("INFANTFUNDINGALLOCATIONDATA"));
    EXPECT_EQ(m_calls[1].request.tableKey, QStringLiteral("INFANTFUNDINGTRANSFER"));
    EXPECT_EQ(m_calls[2].request.tableKey, QStringLiteral("INFANTFUNDINGJUSTIFICATION"));
    // From the third character on, as the heading of every entry-screen report takes it.
    EXPECT_EQ(m_calls[0].request.fiscalYearText, QStringLiteral("Fiscal Year:  2003-04"));
    EXPECT_EQ(m_calls[0].request.periodText, QStringLiteral("P-2"));
    // The mode is 1 although ReportPeriod is 2, so it is not the period number itself.
    EXPECT_EQ(m_calls[0].request.mode, 1);
}

TEST_F(EntryScreenReportRunTest, ARoutineNotRegisteredIsLoggedInARunAndToldOnAScreenAsNoPrintedLayout)
{
    strPrintLog = QStringLiteral("\tLEA: 72610");
    // Taken away here, as a routine that has no layout.
    tv::printing::registerPrintRoutine(QStringLiteral("PrintSciCsTrack"), {});
    clsGlobalParam context;
    context.FormDisplayName = QStringLiteral("Charter School Track");
    PrintRequest r;
    // The request holds a pointer, so the context must outlive both calls; its FormDisplayName
    // appears in both messages.
    r.context = &context;
    r.printAtOnce = true;
    EXPECT_FALSE(tv::printing::callPrintRoutine(QStringLiteral("PrintSciCsTrack"), r));
    EXPECT_EQ(strPrintLog, QStringLiteral("\tLEA: 72610\t- Charter School Track: no printed layout in this program\r\n"));
    // With printAtOnce off the same refusal goes to a message box instead of the log; the return
    // value is false either way.
    r.printAtOnce = false;
    EXPECT_FALSE(tv::printing::callPrintRoutine(QStringLiteral("PrintSciCsTrack"), r));
    EXPECT_EQ(askedTexts(), QStringList{"Charter School Track has no printed layout in this program."});
    // The log is a global and would otherwise carry this text into the next test.
    strPrintLog.clear();
}

} // namespace
