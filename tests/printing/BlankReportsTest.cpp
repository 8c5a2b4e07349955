/*
 * Checks how the blank copy of an entry form is built and printed, with its keys and header filled
 * in and its figures left empty. Each test starts from a new test database and a filled m_copy,
 * and turn() joins a form, an LEA and that copy into a BlankTurn. The turn then goes through
 * printBlankForm as a whole, or through the steps blankRecord, chooseBlankReport and
 * prepareBlankReport one by one. Tests that must not store anything compare entryRows() from
 * before and after, and finished layouts are held against a golden copy.
 */
#include "PrintingTestSupport.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "printing/BlankReports.h"
#include "printing/ReportEngine.h"

#include <gtest/gtest.h>

using namespace tv::printing;
using tv::Recordset;

namespace {

class BlankReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        // ModeText and gGlobalParam outlive a single test, so both are reset here; otherwise a
        // value left by an earlier test could change a header or the choice of a report.
        ModeText.clear();
        gGlobalParam = clsGlobalParam();
        m_copy.CountyID = 57;
        m_copy.CountyName = "Tallyvane Sample";
        m_copy.DistrictName = "Tallyvane Sample County Office of Education";
        m_copy.ReportYear = 2003;
        m_copy.ReportPeriod = 2;
        m_copy.PeriodText = "P-2";
        m_copy.FiscalYearText = "FY 2003-04";
        m_copy.FormDisplayName = "Attendance School District";
    }
    void TearDown() override { gGlobalParam = clsGlobalParam(); }

    // The returned turn keeps a pointer to m_copy, so it must not outlive the fixture, and a later
    // change of m_copy shows through turns already made. School 0 stands for the district itself.
    BlankTurn turn(const QString& form, int district, int school = 0, const QString& districtType = "ELEMENTARY")
    {
        BlankTurn t;
        t.formName = form;
        t.formTitle = "Title of " + form;
        t.lea = {57, district, school, QVariant(), districtType};
        t.copy = &m_copy;
        return t;
    }
    // Every stored row of the entry tables a blank print could touch.
    QString entryRows()
    {
        // Joins a count and a key sum for each table into one text. A table with a single row of
        // district 72630 in period 2 gives "1:145260;", and coalesce turns the null sum of an
        // empty table into 0, giving "0:0;". A row added, removed or moved to another district or
        // period therefore shows up in a plain string comparison.
        QString all;
        for (const char* table : {"ATT_SD", "ATT_CS_BG_U", "BRL_SD_CSP_NEW"})
            all += m_db->connection()
                       .scalar(QStringLiteral("SELECT count(*) || ':' || coalesce(sum(SCHOOL_DISTRICT_ID * PERIOD_ID), 0) "
                                              "FROM %1").arg(QLatin1String(table)))
                       .toString() +
                   ";";
        return all;
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    clsGlobalParam m_copy;
    tvtest::FixedReportClock m_clock;
};

TEST_F(BlankReportsTest, TheBlankColumnsCarryTheKeysThe213CodesAndNothingElse)
{
    // The probe table mixes key columns, names in other letter case, a figure, and County_Id2,
    // which resembles a key without being one, so that the rule for filling by name can be seen
    // column by column.
    m_db->connection().execute(
        "CREATE TABLE BlankProbe (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, "
        "SCHOOL_ID INTEGER, Code INTEGER, NUM_A DOUBLE, County_Id2 INTEGER, SelpaLocation INTEGER, LicenseNumber INTEGER)");
    BlankTurn t = turn("BlankProbe", 12345);
    // The SELPA county differs from county 57, so a SelpaLocation filled from the wrong county
    // would be noticed.
    t.lea.selpaCounty = 44;
    const QVector<BlankColumn> cols = blankColumns("BlankProbe", t);
    struct Expect {
        const char* name;
        QVariant value;
    };
    // Listed in the column order of the CREATE TABLE above, since the loop compares by position.
    // An empty QVariant means the column must stay null.
    const Expect expected[] = {{"FISCAL_YEAR", 2003},      {"PERIOD_ID", 2}, {"COUNTY_ID", 57}, {"SCHOOL_DISTRICT_ID", 12345},
                               {"SCHOOL_ID", 0},           {"Code", 213},    {"NUM_A", {}},    {"County_Id2", {}},
                               {"SelpaLocation", 44},      {"LicenseNumber", 213}};
    // Stops the test on a different size, because the loop uses the index of cols on expected as
    // well.
    ASSERT_EQ(cols.size(), int(std::size(expected)));
    for (int i = 0; i < cols.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(cols[i].name, QLatin1String(expected[i].name));
        // Nullness is compared before the number: toInt() turns a null into 0, which would make an
        // unfilled column look the same as the wanted SCHOOL_ID of 0.
        EXPECT_EQ(cols[i].value.isNull() || !cols[i].value.isValid(), !expected[i].value.isValid());
        if (expected[i].value.isValid()) {
            EXPECT_EQ(cols[i].value.toInt(), expected[i].value.toInt());
        }
    }
    EXPECT_TRUE(blankColumns("NoSuchTable", t).isEmpty());
}

TEST_F(BlankReportsTest, TheBlankRecordIsBuiltInMemoryWhetherOrNotTheLeaHasRows)
{
    const QString before = entryRows();
    // 72630 has district attendance rows for the period; 72620 has none: both give one blank row.
    for (int district : {72630, 72620}) {
        SCOPED_TRACE(district);
        Recordset rows = blankRecord(turn("ATT_SD", district));
        // Ends the test when the row is missing, as the lines below read fields of the current
        // row.
        ASSERT_EQ(rows.recordCount(), 1);
        rows.moveFirst();
        EXPECT_EQ(rows.value("SCHOOL_DISTRICT_ID").toInt(), district);
        EXPECT_EQ(rows.value("FISCAL_YEAR").toInt(), 2003);
        EXPECT_EQ(rows.value("PERIOD_ID").toInt(), 2);
        // The figure must be null and not 0, since a zero would print as a reported figure on a
        // form meant to be filled in by hand.
        EXPECT_TRUE(rows.value("ELEM_REGSCHL_KINDER").isNull());
        // The LEA's names come from its open row behind the form's columns.
        EXPECT_FALSE(rows.value("SCHOOL_DISTRICT_NAME").toString().isEmpty());
    }
    // An LEA without an open row of the year gives no row, and nothing prints.
    m_db->connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 72620");
    // The same district gave one row in the loop above, so the closed status alone accounts for
    // the empty result. printBlankForm then answers NoRows, an outcome of its own beside NoTable
    // and NotBuilt.
    EXPECT_EQ(blankRecord(turn("ATT_SD", 72620)).recordCount(), 0);
    EXPECT_EQ(printBlankForm(turn("ATT_SD", 72620)), BlankOutcome::NoRows);
    EXPECT_EQ(entryRows(), before) << "a blank print writes no row to an entry table";
}

TEST_F(BlankReportsTest, TheBlockGrantFormReadsItsRealRowOrGetsLabelsOnAnInMemoryRow)
{
    const QString before = entryRows();
    // One LEA with the values its row must carry: formNo, cease, typo and typo1 are compared with
    // columns FORM_NO, CEASE, TYPO and TYPO1, and report with the name of the chosen design.
    struct Case {
        int district;
        int school;
        const char* districtType;
        int formNo;
        const char* cease;
        const char* typo;
        const char* typo1;
        const char* report;
    };
    const Case cases[] = {
        // A real row (type 1, form 45) with its figures, which the report hides.
        {72630, 5730011, "UNIFIED", 45, "No", "Elementary and High School - NPS/LCI ADA - Resident", "Block Grant - Unified",
         "rptATT_CS_BG_U"},
        // No row: a unified district's in-memory row is form 45, another district's form 43.
        {72630, 5730045, "UNIFIED", 45, "No", "Supplemental Instructional Hours and Days of Operation", "Block Grant - Unified",
         "rptATT_CS_BG_U"},
        {72610, 5730029, "ELEMENTARY", 43, "No", "Supplemental Instructional Hours and Days of Operation",
         "Block Grant - Elementary/High School", "rptATT_CS_BG_E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.school);
        // The form name stays ATT_CS_BG_U in each case. The district type is what varies, and it
        // decides between form 45 and form 43 when the school has no stored row.
        const BlankTurn t = turn("ATT_CS_BG_U", c.district, c.school, c.districtType);
        Recordset rows = blankRecord(t);
        ASSERT_EQ(rows.recordCount(), 1);
        rows.moveFirst();
        EXPECT_EQ(rows.value("FORM_NO").toInt(), c.formNo);
        EXPECT_EQ(rows.value("CEASE").toString(), QLatin1String(c.cease));
        EXPECT_EQ(rows.value("TYPO").toString(), QLatin1String(c.typo));
        EXPECT_EQ(rows.value("TYPO1").toString(), QLatin1String(c.typo1));
        const auto report = chooseBlankReport(t);
        // The design name is compared when chooseBlankReport returns a report; the row checks
        // above hold without one.
        if (report) {
            EXPECT_EQ(report->name(), QLatin1String(c.report));
        }
    }
    EXPECT_EQ(entryRows(), before);
}

TEST_F(BlankReportsTest, AFormWithoutATableOrReportIsToldApartFromAPrintedOne)
{
    // Counts the jobs sent to the printer, so the test can show that the two refused forms sent
    // none: three calls must leave a count of 1.
    tvtest::PdfPrinterScope printer;
    EXPECT_EQ(printBlankForm(turn("NoSuchTable", 72610)), BlankOutcome::NoTable);
    // Unlike the form before it, this one gets past the table check and stops at the missing
    // report, hence the different outcome.
    EXPECT_EQ(printBlankForm(turn("Param", 72610)), BlankOutcome::NotBuilt);
    EXPECT_EQ(printBlankForm(turn("ATT_SD", 72610)), BlankOutcome::Printed);
    EXPECT_EQ(printer.jobs, 1);
}

// Reports of computed results bind columns no form's table holds. The fault: their blank print
// threw "The field LineItem1 of Section3.txtLineItem1 is not in the rows of report rptBrlSdRlada.".
TEST_F(BlankReportsTest, ReportsOfComputedResultsAreAnsweredNoBlankFormWithoutAnError)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    tvtest::PromptScope prompts;
    for (const char* form : {"BrlSdRlada", "HighRiskYouthBP", "SeNpsLciEstimateReport", "SeNpsLciReport"}) {
        SCOPED_TRACE(form);
        // Starts at a value the test does not want. If printBlankForm throws, the assignment never
        // happens and the outcome check fails too, instead of passing on a value left from the
        // form before.
        BlankOutcome outcome = BlankOutcome::PrintFailed;
        EXPECT_NO_THROW(outcome = printBlankForm(turn(form, 72630)));
        EXPECT_EQ(outcome, BlankOutcome::NoBlankForm);
    }
    // The answer must come before any output: no printer job, no captured report and no question
    // to the user.
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_TRUE(captured.runs.empty());
    EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(BlankReportsTest, Form21PrintsBlankWithTheLeaHeaderAndNoFigures)
{
    tvtest::PdfPrinterScope printer;
    std::unique_ptr<tv::report::Report> report;
    // The second argument hands the printed report over to the test, which can then examine its
    // layout and controls after the job has gone out.
    ASSERT_EQ(printBlankForm(turn("ATT_SD", 72630), &report), BlankOutcome::Printed);
    const tv::report::PageModel model = report->layout();
    EXPECT_EQ(report->control("Section1", "lblCertKey").visible, false);
    EXPECT_EQ(report->control("Section1", "lblDistrictName").caption, "District: Cedarbrook Joint Unified");
    // The caption shows the bare years after two spaces, although m_copy holds the text with its
    // FY prefix.
    EXPECT_EQ(report->control("Section1", "lblFiscalYear").caption, "Fiscal Year:  2003-04");
    tvtest::expectGolden(model, "blank_att_sd");
}

TEST_F(BlankReportsTest, TheClassSizeWorksheetPrintsLandscapeAsAStaticForm)
{
    tvtest::PdfPrinterScope printer;
    std::unique_ptr<tv::report::Report> report;
    ASSERT_EQ(printBlankForm(turn("BRL_SD_CSP_NEW", 72610), &report), BlankOutcome::Printed);
    // The design name does not follow from the table name here, so the mapping is checked by
    // itself.
    EXPECT_EQ(report->name(), "rptJ7_1TO3_BLANK");
    // Orientation 2 is landscape; the upright blanks in the next test expect 1.
    EXPECT_EQ(report->orientation(), 2);
    // A special form's school label is the code alone; a district has none.
    EXPECT_EQ(report->control("Section1", "lblSchoolID").caption, "");
    tvtest::expectGolden(report->layout(), "blank_j7_1to3");
}

// The ROC/P school blank and the charter basic aid blank over the real ROCPSCHOOLREVLOCAL and
// CS_BA tables, with the header of an LEA and the bare header.
TEST_F(BlankReportsTest, TheRocpSchoolAndCharterBasicAidBlanksWithLeaAndBareHeaders)
{
    struct Case {
        const char* form;
        const char* design;
        bool programsOnly;
        const char* golden;
    };
    const Case cases[] = {{"ROCPSCHOOLREVLOCAL", "rptRocpSchoolBlank", false, "blank_rocp_school"},
                          {"CS_BA", "rptCS_BA_Blank", true, "blank_cs_ba_programs_only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        BlankTurn t = turn(c.form, 72630, 5730011);
        t.programsOnly = c.programsOnly;
        // Calls the steps of a blank print one at a time instead of printBlankForm, so nothing
        // goes to a printer. The report and the row must both exist before prepareBlankReport can
        // fill the header.
        auto report = chooseBlankReport(t);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->name(), QLatin1String(c.design));
        const Recordset rows = blankRecord(t);
        ASSERT_EQ(rows.recordCount(), 1);
        prepareBlankReport(*report, rows, t);
        EXPECT_EQ(report->orientation(), 1);
        // With programsOnly the header keeps its prefixes but names no LEA, although the turn
        // carries a district and a school. Without it the same LEA is printed in full.
        if (c.programsOnly) {
            EXPECT_EQ(report->control("Section1", "lblCountyName").caption, "County: ");
            EXPECT_EQ(report->control("Section1", "lblDistrictName").caption, "District: ");
            // The gap after the colon is eight no-break spaces (0xA0); ordinary spaces would look
            // alike and still fail the comparison.
            EXPECT_EQ(report->control("Section1", "lblFiscalYear").caption, "Fiscal Year:" + QString(8, QChar(0xA0)));
            EXPECT_FALSE(report->control("Section1", "lblPeriod").visible);
        } else {
            EXPECT_EQ(report->control("Section1", "lblDistrictName").caption, "District: Cedarbrook Joint Unified");
            EXPECT_EQ(report->control("Section1", "lblSchoolID").caption, "5730011");
        }
        tvtest::expectGolden(report->layout(), QLatin1String(c.golden));
    }
}

TEST_F(BlankReportsTest, TheGeneralPathNamesTheSchoolAndItsCharterNumber)
{
    const BlankTurn t = turn("ATT_SD", 72630, 5730011);
    auto report = chooseBlankReport(t);
    ASSERT_NE(report, nullptr);
    prepareBlankReport(*report, blankRecord(t), t);
    // With a school in the turn, the label joins the district and school names by " : ", where a
    // turn for the district alone shows just the district.
    EXPECT_EQ(report->control("Section1", "lblDistrictName").caption,
              "District: Cedarbrook Joint Unified : Bright Meadow Charter");
    // The two spaces after the code separate it from the charter number, whose value is left open
    // here. The caption is added to the message so that a failure shows what was printed.
    EXPECT_TRUE(report->control("Section1", "lblSchoolID").caption.startsWith("5730011  ")) 
        << report->control("Section1", "lblSchoolID").caption.toStdString();
    EXPECT_EQ(report->control("Section1", "lblCountyID").caption, "57");
}

} // namespace
