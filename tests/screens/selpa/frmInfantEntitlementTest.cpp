// The infant entitlement batch: the SELPA units in the logon's reach, one transaction per unit,
// the entitlement rows it adds or recalculates and never deletes, its log, and the report.
#include "../../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
#include "core/modValidationCalculation.h"
#include "printing/PrintRoutines.h"
#include "screens/selpa/frmInfantEntitlement.h"
#include "shell/LaunchTargets.h"
#include "platform/Twips.h"
#include "support/RunWindowTest.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The first line expected in a run's log, compared character for character, down to the two dots
// and the double space. The time in it is the one SetUp fixes through setClock, 2004-01-15 at
// 14:05:09, so the two must be changed together.
const QString kHeader = QStringLiteral("Infant Entitlement Calculation.. Date & Time:  Jan-15-2004 14:05:09");

// Runs the batch window over a test database and keeps what it reported. Log texts and progress
// steps arrive through hooks while the run is going on, and the labels are copied out afterwards,
// because the window is gone by the time a test looks at them.
class InfantEntitlement : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    // Grows by one text for each call of the transfer status handler. The tests expect one text
    // for a whole run, however many units it covers, and a test that runs the batch twice has to
    // clear the list in between.
    QStringList logs;
    QStringList progress;

    // The status handler, the clock and the progress watch are set outside any window, so they
    // must be in place before run() builds one. Two of them capture this fixture, which ties their
    // life to it and makes TearDown necessary.
    void SetUp() override
    {
        ComponentStatus(2003, 2);
        m_previousLog = tv::setTransferStatusHandler([this](const QString& text) { logs << text; });
        frmInfantEntitlement::setClock([] { return QDateTime(QDate(2004, 1, 15), QTime(14, 5, 9)); });
        frmInfantEntitlement::setProgressWatch(
            [this](const QString& unit, const QString& percent) { progress << unit + QLatin1Char(' ') + percent; });
    }

    // Takes the hooks out again, since lambdas holding this fixture would otherwise be called
    // after it is gone. The calculation class name is put back here as well as in the test that
    // changes it: a failing ASSERT leaves that test before it reaches its own restore.
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousLog);
        frmInfantEntitlement::setClock({});
        frmInfantEntitlement::setProgressWatch({});
        gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
    }

    // A logon of the group at its own LEA; the LEA highlighted in the main window is another.
    clsGlobalParam logon(int group, int district, int school = 0)
    {
        clsGlobalParam c = tvtest::sampleDistrictContext();
        c.LogonUserGroup = group;
        c.UserGroup = group;
        c.lnglogonCounty = 57;
        c.lnglogonDistrict = district;
        c.lnglogonSchool = school;
        // The highlighted LEA lies in county 56, the logon in county 57. A batch that chose its
        // units by the highlighted LEA would not list the county 57 units that the tests expect.
        c.CountyID = 56;
        c.DistrictID = 56500;
        c.ReportYear = 2003;
        c.ReportPeriod = 2;
        return c;
    }

    // Clicks Start and then lets the event loop turn a few times, so that work the click leaves
    // queued is done before the labels are read. The window is local and dies on return, which is
    // why its texts and enabled state go into members.
    void run(const clsGlobalParam& context)
    {
        frmInfantEntitlement window(context);
        window.show();
        window.cmdStart->click();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        m_batchName = window.lblBatchName->text();
        m_percent = window.lblPercent->text();
        m_enabled = window.isEnabled();
    }

    // Every entitlement row, to show what a run left.
    QString entitlementRows()
    {
        // Turns the whole table into one text, a line per row and a bar between fields, with no
        // filter on unit or period, so a change to rows outside the run shows up too. Sorting by
        // the first seven columns makes two such texts comparable whatever order the rows are
        // stored in.
        QStringList out;
        tv::Recordset rs = db.connection().query("SELECT * FROM INFANTFUNDINGBP ORDER BY 1, 2, 3, 4, 5, 6, 7");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    int unitRows(int period = 2)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM INFANTFUNDINGBP WHERE SCHOOL_DISTRICT_ID = 57500 AND PERIOD_ID = ?", {period})
            .toInt();
    }

    // Adds an open SELPA unit to county 57 for 2003. The name is bound twice, as district name and
    // as SELPA name. The unit gets no allocation rows, yet the batch still counts and logs it.
    void addUnit(int district, const char* name)
    {
        db.connection().execute(
            "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, SCHOOL_ID, "
            "LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, SELPA_NAME, SELECTED, PY_LEA_CORRECTED) VALUES "
            "(2003, 57, 'Tallyvane Sample', ?, ?, 0, 5, 'OPEN', 'SELPA AU', ?, 'No', 'No')",
            {district, QLatin1String(name), QLatin1String(name)});
    }

    QString m_batchName;
    QString m_percent;
    bool m_enabled = false;

private:
    tv::TransferStatusHandler m_previousLog;
};

// The design is given in twips, 1440 to the inch, so at a fixed 96 dpi a pixel is 15 twips and the
// width of 9600 becomes 640 pixels. The inner block destroys the window before the override is
// taken off again.
TEST_F(InfantEntitlement, TheWindowHasTheLayoutOfItsDesign)
{
    tv::twips::overrideDpi(96);
    {
        frmInfantEntitlement window(logon(2, 10577));
        EXPECT_EQ(window.objectName(), QStringLiteral("frmInfantEntitlement"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Infant Entitlement Reporting"));
        EXPECT_EQ(window.size(), tv::twips::toPixels(QSize(9600, 2300)));
        EXPECT_EQ(window.Frame1, nullptr);
        tvtest::expectPlaced({
            {window.lblStatus, {120, 360, 7815, 255}},     {window.lblBatchName, {120, 1320, 5400, 255}},
            {window.lblPercent, {6870, 1320, 1065, 255}},  {window.Picture1, {120, 1620, 7815, 255}},
            {window.cmdStart, {8160, 840, 1215, 435}},     {window.cmdClose, {8160, 1440, 1215, 435}},
        });
        for (QLabel* l : {window.lblStatus, window.lblBatchName, window.lblPercent}) {
            EXPECT_TRUE(l->font().bold()) << l->objectName().toStdString();
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
        }
        EXPECT_TRUE(window.lblPercent->alignment() & Qt::AlignRight);
        EXPECT_EQ(window.cmdStart->nextInFocusChain(), window.cmdClose);
        EXPECT_TRUE(window.Shape1->isHidden());
        EXPECT_DOUBLE_EQ(window.barWidthTwips(), 0);
    }
    tv::twips::overrideDpi(0);
}

// The units are added with Birch Hollow first and with the lower id, so neither the order of
// adding nor the order of ids would give the expected list. With the two units of the sample there
// are four, and each finished unit moves the progress by 25 percent.
TEST_F(InfantEntitlement, ACountyOfficeRunsEveryUnitOfItsCountyInNameOrder)
{
    EXPECT_TRUE(tv::hasLaunchTarget(QStringLiteral("frmInfantEntitlement")));
    addUnit(57520, "Birch Hollow SELPA");
    addUnit(57530, "Alder Creek SELPA");
    // The unit starts with two entitlement rows against three allocation rows in P-2. The run
    // therefore has exactly one to add, for district 72620, and the count of 3 further down
    // depends on this start.
    ASSERT_EQ(unitRows(), 2);
    run(logon(2, 10577));

    EXPECT_EQ(progress, (QStringList{"Alder Creek SELPA 25 %", "Birch Hollow SELPA 50 %", "Quarry Ridge SELPA 75 %",
                                     "Tallyvane Sample SELPA 100 %"}));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.at(0), kHeader + QStringLiteral("\r\n\r\n\tLEA - Alder Creek SELPA\r\n\tLEA - Birch Hollow SELPA\r\n"
                                                   "\tLEA - Quarry Ridge SELPA\r\n\tLEA - Tallyvane Sample SELPA\r\n"
                                                   "\r\n\r\nOperation Completed.\r\n"));
    EXPECT_EQ(m_batchName, QStringLiteral("Completed"));
    EXPECT_EQ(m_percent, QStringLiteral("100 %"));
    EXPECT_TRUE(m_enabled);
    EXPECT_TRUE(prompts->asked.isEmpty());

    // One row per allocation row: the new member's row with its keys, figures, name and key.
    EXPECT_EQ(unitRows(), 3);
    tv::Recordset added = db.connection().query(
        "SELECT * FROM INFANTFUNDINGBP WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
        "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0 AND SelpaAuDist = 72620 AND SelpaAuDistSchoolID = 0");
    ASSERT_EQ(added.recordCount(), 1);
    EXPECT_EQ(added.value(QStringLiteral("SchoolDistrictName")).toString(), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(added.value(QStringLiteral("Actual_County")).toInt(), 57);
    EXPECT_DOUBLE_EQ(added.value(QStringLiteral("P2AllocSDC1NSeOp")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(added.value(QStringLiteral("P1P2AllocSDC1NseOp")).toDouble(), 1.375);
    EXPECT_DOUBLE_EQ(added.value(QStringLiteral("P1P2TotalAlloc")).toDouble(), 1.5 + 1 + 0.25);
    EXPECT_FALSE(added.value(QStringLiteral("CERT_KEY")).isNull());
    // A row found again keeps the figures the component does not make and gets its sums.
    EXPECT_DOUBLE_EQ(db.connection()
                         .scalar("SELECT C17 FROM INFANTFUNDINGBP WHERE PERIOD_ID = 2 AND SelpaAuDist = 72630")
                         .toDouble(),
                     56789.0);

    // A second run adds nothing.
    const QString after = entitlementRows();
    // The handler appends, so without this the log of the first run would still be there and the
    // size check below would see 2.
    logs.clear();
    run(logon(2, 10577));
    // The comparison takes in all columns, so a second run that added its figures onto the stored
    // sums instead of working them out anew would fail here, even with the number of rows
    // unchanged.
    EXPECT_EQ(entitlementRows(), after);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.at(0).endsWith(QStringLiteral("Operation Completed.\r\n")));
}

// The allocation row of 72610 is taken away while its entitlement row stays. After the run there
// are still three rows: those of 72610 and 72630 were there before, and 72620 is added. The name
// read for 72610 can then come only from the row kept.
TEST_F(InfantEntitlement, TheBatchNeverDeletesAnEntitlementRow)
{
    db.connection().execute("DELETE FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610");
    run(logon(5, 57500));
    EXPECT_EQ(progress, QStringList{QStringLiteral("Tallyvane Sample SELPA 100 %")});
    EXPECT_EQ(db.connection()
                  .scalar("SELECT SchoolDistrictName FROM INFANTFUNDINGBP WHERE PERIOD_ID = 2 AND SelpaAuDist = 72610")
                  .toString(),
              QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_EQ(unitRows(), 3);
}

// Both causes go through the same sequence: the first attempt fails, Retry fails again, Ignore
// ends the run. Afterwards the table must read as it did before, and the log must name the unit as
// not calculated instead of reporting completion.
TEST_F(InfantEntitlement, AFailedUnitIsLeftAsItWasAndTheLogSaysSo)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
        bool messageFirst;  // a message box comes before each error box
    };
    const Case cases[] = {
        {"a missing component", [] { gCalculateClassName = QStringLiteral("Absent.clsCalculate"); },
         "Cannot create calculation object", true},
        {"a refused write",
         [this] {
             db.connection().execute("CREATE TRIGGER refuse_bp BEFORE INSERT ON INFANTFUNDINGBP "
                                     "BEGIN SELECT RAISE(ABORT, 'entitlement rows are read-only'); END");
         },
         "entitlement rows are read-only", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QString before = entitlementRows();
        logs.clear();
        prompts->asked.clear();
        // Retry runs the unit again from its start; Ignore then ends the run.
        // Each box comes once the unit's write is rolled back.
        QStringList otherWrites;
        // Wraps an answer so that a second connection writes to the database file while the box is
        // still up. If the failed unit's transaction were still open at that moment, its lock
        // would refuse the write and the text would not be "written".
        const auto writeThenAnswer = [&](tv::PromptButton answer) {
            return [&, answer](const tv::PromptRequest&) {
                otherWrites << tvtest::writeFromAnotherProgram(db.path());
                return answer;
            };
        };
        // Answers are used in the order queued. With a missing component the boxes are message,
        // error, message, error: Ok and Retry serve the first two, the default Ignore the rest.
        // With a refused write there are just two error boxes, answered by Retry and Ignore.
        if (c.messageFirst)
            prompts->queue(writeThenAnswer(tv::PromptButton::Ok));
        prompts->queue(writeThenAnswer(tv::PromptButton::Retry));
        prompts->setDefault(tv::PromptButton::Ignore);
        run(logon(5, 57500));
        EXPECT_TRUE(prompts->wasAsked(QLatin1String(c.message)));
        // Only the queued answers make the outside write, so two are expected when a message box
        // comes first and one otherwise. The boxes answered by the default add nothing to the
        // list.
        EXPECT_EQ(otherWrites, QStringList(c.messageFirst ? 2 : 1, QStringLiteral("written")));
        // Counts the error boxes by the name they carry, leaving out the component message. Two
        // means one for the first attempt and one for the retry.
        int boxes = 0;
        for (const auto& a : prompts->asked)
            boxes += a.text.contains(QStringLiteral("InfantEntitlement")) ? 1 : 0;
        EXPECT_EQ(boxes, 2);
        EXPECT_EQ(entitlementRows(), before);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs.at(0).startsWith(kHeader + QStringLiteral("\r\n\r\n\tLEA - Tallyvane Sample SELPA\r\n")));
        EXPECT_TRUE(logs.at(0).contains(QStringLiteral("Operation Failed.")));
        EXPECT_TRUE(logs.at(0).contains(QStringLiteral("Tallyvane Sample SELPA was not calculated")));
        EXPECT_FALSE(logs.at(0).contains(QStringLiteral("Operation Completed.")));
        EXPECT_NE(m_batchName, QStringLiteral("Completed"));
        EXPECT_TRUE(m_enabled);
        // Both causes are removed within the loop, since an absent component would make the second
        // case fail for the first case's reason. The first case creates no trigger, hence IF
        // EXISTS.
        gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
        db.connection().execute("DROP TRIGGER IF EXISTS refuse_bp");
    }
}

TEST_F(InfantEntitlement, NoUnitInReachGivesTheMessageAndNoLog)
{
    struct Case {
        const char* what;
        const char* change;
        int group;
    };
    const Case cases[] = {
        {"a SELPA whose unit is not open", "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 57500", 5},
        {"a district without a unit", "SELECT 1", 3},
        {"a charter school's logon", "SELECT 1", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.connection().execute(QLatin1String(c.change));
        const QString before = entitlementRows();
        prompts->asked.clear();
        logs.clear();
        // Group 5 logs on at the SELPA unit itself, which the first case has just closed; the
        // other groups log on at member district 72610. The closed unit stays closed for the later
        // cases, whose "SELECT 1" changes nothing.
        run(logon(c.group, c.group == 5 ? 57500 : 72610));
        EXPECT_TRUE(prompts->wasAsked(
            QStringLiteral("Since no SELPA AU is listed for this Logon,cannot calculate Infant Entitlement.")));
        EXPECT_TRUE(logs.isEmpty());
        EXPECT_EQ(entitlementRows(), before);
        EXPECT_TRUE(m_enabled);
    }
}

// Asks for the report of unit 57500 for P-2 of 2003, sent straight to the printer. The result
// pointer is left for the caller to set, because it points to a string in the calling test.
tv::printing::PrintRequest entitlementRequest()
{
    tv::printing::PrintRequest r;
    r.tableKey = QStringLiteral("INFANTFUNDINGBP");
    r.formName = QStringLiteral("InfantFundingBP");
    r.countyId = 57;
    r.districtId = 57500;
    r.reportYear = 2003;
    r.reportPeriod = 2;
    r.fiscalYearText = QStringLiteral("FY 2003-04");
    r.periodText = QStringLiteral("P-2");
    r.countyName = QStringLiteral("Tallyvane Sample");
    r.districtName = QStringLiteral("Tallyvane Sample SELPA");
    r.formNo = 102;
    r.printAtOnce = true;
    return r;
}

TEST_F(InfantEntitlement, TheReportOfThreeDistrictsWithItsSummaryAndTotal)
{
    // The batch has to run first: the sample holds two entitlement rows, and the third district's
    // page exists only once its row is added. The fixed report clock then keeps the printed time
    // equal to the one in the golden file.
    run(logon(5, 57500));
    tvtest::PdfPrinterScope printer;
    tvtest::FixedReportClock clock;
    tvtest::CapturedReports captured;
    QString result;
    tv::printing::PrintRequest r = entitlementRequest();
    r.resultText = &result;
    ASSERT_TRUE(tv::printing::callPrintRoutine(QStringLiteral("PrintInfantFundingAllocation"), r));
    EXPECT_EQ(result, QStringLiteral("Report Printed"));
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pagesWithText(QStringLiteral("[E.C. 56432]")).size(), 3);
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/selpa/golden"), QStringLiteral("infant_entitlement"));
}

// A printer that cannot be reached: the printer-setup message is the only one, and nothing
// counts as printed.
TEST_F(InfantEntitlement, TheReportOnAnUnreachablePrinter)
{
    tvtest::UnreachablePrinterScope unreachable;
    QString result;
    tv::printing::PrintRequest r = entitlementRequest();
    r.resultText = &result;
    tv::printing::callPrintRoutine(QStringLiteral("PrintInfantFundingAllocation"), r);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked.front().text.startsWith(QStringLiteral("Cannot print due to a problem with the current printer setup.")));
    EXPECT_NE(result, QStringLiteral("Report Printed"));
}

} // namespace
