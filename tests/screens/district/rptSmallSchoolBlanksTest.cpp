/*
 * Checks the printed small-school forms in two ways: the empty blanks that GetReport builds from a
 * table name, and the filled summaries that callPrintRoutine prints for a sample district. Both
 * tests walk a table of cases, look for expected texts on page 1 of a page model and then compare
 * the whole model with a golden file. The summaries take their county, district, period and form
 * number from the global gGlobalParam, so it is filled before each routine is called.
 */
#include "core/clsGlobalParam.h"
#include "core/AppInfo.h"
#include "printing/PrintRoutines.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "printing/modReports.h"
#include "screens/district/rptSmallSchoolBlanks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tv::report;

namespace {

// The blank forms of the three small-school forms, found by their forms' tables as the
// blank-forms print and GetReport ask for them, against their golden page models.
TEST(SmallSchoolBlanks, EachFormsBlankHasItsTitleColumnsGridAndTotalBox)
{
    struct Case {
        const char* table;
        const char* designer;
        const char* title;
        QStringList columns;
        const char* total;
    };
    const Case cases[] = {
        {"BRL_SD_NSES_ADA", "rptBRL_SD_NSES_ADA",
         "School District Report of Average Daily Attendance for New Small Elementary School ADA",
         {"School Code", "School Name", "ADA", "Number of FTE Certificated Teachers"}, "ADA Total"},
        {"BRL_SD_NSHS_ADA", "rptBRL_SD_NSHS_ADA",
         "School District Report of Average Daily Attendance for New Necessary Small High School",
         {"School Code", "School Name", "ADA", "Number of FTE Certificated Employees"}, "ADA Total"},
        {"BRL_SD_NSCHS_ADA", "rptBRL_SD_NSCHS_ADA",
         "School District Report of Average Daily Attendance for New Necessary Continuation High School",
         {"School Code", "School Name", "ADA", "Date", "Number of FTE Certificated Employees"}, "Ada Total"},
    };
    // Stands for the whole loop, so a date or time printed on a form cannot make the golden
    // comparison depend on the day of the run.
    tvtest::FixedReportClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::unique_ptr<Report> report = GetReport(QLatin1String(c.table));
        // A null report ends the test here, since the lines below dereference it.
        ASSERT_TRUE(report);
        EXPECT_EQ(report->name(), QLatin1String(c.designer));
        const PageModel m = report->layout();
        EXPECT_EQ(m.pageCount(), 1);
        EXPECT_TRUE(m.hasText(1, QLatin1String(c.title)));
        EXPECT_TRUE(m.hasText(1, QStringLiteral("CDS Code")));
        for (const QString& column : c.columns)
            EXPECT_TRUE(m.hasText(1, column)) << column.toStdString();
        EXPECT_TRUE(m.hasText(1, QLatin1String(c.total)));
        EXPECT_NE(m.item(1, QStringLiteral("shpAdaTotal")), nullptr);
        // The golden's name is the designer name without its first three letters, in lower case:
        // rptBRL_SD_NSES_ADA is compared with brl_sd_nses_ada.
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/district/golden"),
                               QString::fromLatin1(c.designer).mid(3).toLower());
    }
}

// The summaries Print previews from the high and continuation screens, over the sample's rows:
// the headings, the school's fields in their formats and the district's ADA total.
TEST(SmallSchoolSummaries, HighAndContinuationSummariesOfTheSampleDistricts)
{
    struct Case {
        const char* routine;
        int district;
        const char* districtName;
        int formNo;
        const char* golden;
        QStringList texts;
    };
    const Case cases[] = {
        {"PrintNshsAdaSummary", 72620, "Tallyvane Union High", 112, "summary_brl_sd_nshs_ada",
         {"High Grade 9 - 12", "CDS CODE", "School ID", "School Name", "Number of FTE Certificated Employees",
          "5730052", "Ridgeback High", "241.60", "12", "ADA Total", "County Total"}},
        {"PrintNschsAdaSummary", 72630, "Cedarbrook Joint Unified", 110, "summary_brl_sd_nschs_ada",
         {"High Grade 9 - 12", "CDS CODE", "Date Approved", "5730060", "Lantern Continuation High", "64.25",
          "09/15/2003", "4", "ADA Total"}},
    };
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::FixedReportClock clock;
    tvtest::PdfPrinterScope printer;
    ModeText.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // Starts each case from a default context, so no field set for the first district reaches
        // the second.
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.DistrictID = c.district;
        gGlobalParam.DistrictName = QLatin1String(c.districtName);
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        gGlobalParam.FormNo = c.formNo;
        // Made anew for each case, so the count of one run below belongs to this routine alone.
        tvtest::CapturedReports captured;
        PrintOrigin = QStringLiteral("MAIN");
        tv::printing::PrintRequest request;
        request.districtId = c.district;
        EXPECT_TRUE(tv::printing::callPrintRoutine(QLatin1String(c.routine), request));
        // Must hold before front() is called, which is undefined on an empty container.
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        for (const QString& text : c.texts)
            EXPECT_TRUE(m.hasText(1, text)) << text.toStdString();
        // The two summaries differ in their totals: form 112 lists County Total among its expected
        // texts, while form 110 must not print it.
        if (c.formNo == 110) {
            EXPECT_FALSE(m.hasText(1, QStringLiteral("County Total")));
        }
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/district/golden"), QLatin1String(c.golden));
    }
    // Both strings are globals that outlive the test, so they are emptied for the tests that run
    // after it.
    PrintOrigin.clear();
    strPrintLog.clear();
}

} // namespace
