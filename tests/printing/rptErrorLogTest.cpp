/*
 * Checks the edit check report, rptErrorLog, through the page model it lays out. The caller sets
 * GParam, sorts the findings, hands them over with setDataSource, and calls Init before layout,
 * since Init fills the header and decides which columns show. Preview takes the context and
 * unsorted findings and does all of this in one call. The header also depends on the mode globals,
 * which ModeReset sets and clears around a test.
 */
#include "PrintingTestSupport.h"

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "printing/ReportRenderer.h"
#include "printing/rptErrorLog.h"
#include "shell/modShell.h"

#include <gtest/gtest.h>

using namespace tv::report;

namespace {

// Findings as the edit-check component returns them, in no particular order.
tv::Recordset findings()
{
    // LINE_NAME is the text the report prints, while Line_Name2 pads the number: as text A-09
    // sorts before A-10, but A-9 would sort after it.
    tv::Recordset rs = tvtest::makeRecordset({"FiscalYear", "LINE_NAME", "Line_Name2", "Column_No", "CAPTION",
                                              "ERROR_TYPE", "Error_Msg", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID",
                                              "SCHOOL_ID", "WHERE_CLAUSE"});
    rs.appendStoredRow({2003, "A-9", "A-09", 2, "Special Education - Special Day Class", "W",
                        "High school ADA is more than ten percent above last period.", 7, 123, 5730011, ""});
    rs.appendStoredRow({2003, "A-1", "A-01", 1, "Kindergarten", "E", "Kindergarten ADA cannot be negative.", 7, 123,
                        5730011, ""});
    rs.appendStoredRow({2003, "B-6", "B-06", 1, "ADA Totals (Sum of A-1 through B-5)", "E",
                        "The total does not equal the sum of its lines. Check each line of sections A and B and save "
                        "the form again before the edit check is run once more.",
                        7, 123, 5730011, ""});
    // This is the one row with a where clause. Empty clauses sort first, so it comes last although
    // its line is A-1.
    rs.appendStoredRow({2003, "A-1", "A-01", 2, "Kindergarten", "W", "Kindergarten ADA is zero.", 57, 72610, 0,
                        "RES_COUNTY_ID = 57"});
    return rs;
}

// County 7 and district 123 are short enough to show the padding: the header prints 07 and 123,
// the detail row 00123. SchoolName is set even with SchoolId 0, so a district header that wrongly
// added the school would be noticed.
clsGlobalParam districtContext()
{
    clsGlobalParam g;
    g.formname = "ATT_SD";
    g.FormNo = 21;
    g.FormDisplayName = "ATT_SD";
    g.FormDisplayTitle = "School District ADA";
    g.CountyID = 7;
    g.CountyName = "Alder";
    g.DistrictID = 123;
    g.DistrictName = "Larkspur Hollow Elementary";
    g.SchoolId = 0;
    g.SchoolName = "School A";
    g.ReportYear = 2003;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    return g;
}

// Looks at page 1 only, and tells a hidden control from one drawn with empty text; the school
// label uses both states.
QString text(const PageModel& m, const QString& control)
{
    const DrawnItem* it = m.item(1, control);
    return it ? it->text : QStringLiteral("<hidden>");
}

// The destructor also runs when a test leaves early at a failed ASSERT, so a mode set in one test
// cannot change the product line in the next.
struct ModeReset {
    ModeReset()
    {
        ModeText.clear();
        gPeriodSetting = "2";
        gGlobalParam = clsGlobalParam();
    }
    ~ModeReset()
    {
        ModeText.clear();
        gPeriodSetting.clear();
        gGlobalParam = clsGlobalParam();
    }
};

} // namespace

TEST(EditCheckReport, RendersSortedFindingsUnderItsHeader)
{
    ModeReset mode;
    tvtest::FixedReportClock clock;
    rptErrorLog report;
    report.GParam = districtContext();
    tv::Recordset rows = findings();
    // Sorts the recordset in place, so it has to come before the report is given the rows.
    rptErrorLog::SortFindings(rows);
    report.setDataSource(rows);
    report.Init();
    const PageModel m = report.layout();

    ASSERT_EQ(m.pageCount(), 1);
    for (const char* heading : {"Edit Check Report", "Line No", "Field Caption", "Type", "Message", "Comments/Note",
                                   "CDS CODE", "Note:"})
        EXPECT_TRUE(m.hasText(1, heading)) << heading;
    EXPECT_EQ(text(m, "lblFormName"), "School District ADA");
    EXPECT_EQ(text(m, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(text(m, "lblPeriod"), "P-2");
    EXPECT_EQ(text(m, "lblCountyID"), "07");
    EXPECT_EQ(text(m, "lblDistrictID"), "123");
    EXPECT_EQ(text(m, "lblSchoolID"), "");
    EXPECT_EQ(text(m, "lblCountyName"), "County: Alder");
    EXPECT_EQ(text(m, "lblDistrictName"), "District: Larkspur Hollow Elementary");
    EXPECT_EQ(text(m, "lblVersion"), "2003-3.18");
    EXPECT_EQ(text(m, "label4"), "Tallyvane");
    EXPECT_EQ(text(m, "Label1"), "Page 1 of 1");
    EXPECT_TRUE(m.hasText(1, " 1. Error ( Type E ) message(s)  will stop you from Exporting data."));
    EXPECT_TRUE(m.hasText(1, " 2. Warning ( Type W ) message(s) will not stop you from Exporting data."));

    // Sorted by where clause, residence county and district, line and column.
    QStringList lines, types, messages;
    // Items come in drawing order, so the three lists run in step, one entry for each finding.
    for (const DrawnItem* it : m.itemsOf(1, "Section1")) {
        if (it->control == "LINE_NAME")
            lines << it->text;
        if (it->control == "ERROR_TYPE")
            types << it->text;
        if (it->control == "Error_msg")
            messages << it->text;
    }
    // The rows for county 7 come first as A-1, A-9, B-6, then the A-1 row for county 57. The types
    // tell the two A-1 lines apart: E for the first, W for the last.
    EXPECT_EQ(lines, (QStringList{"A-1", "A-9", "B-6", "A-1"}));
    EXPECT_EQ(types, (QStringList{"E", "W", "E", "W"}));
    EXPECT_EQ(messages.last(), "Kindergarten ADA is zero.");
    EXPECT_TRUE(m.hasText(1, "00123"));  // residence district in its "00000" format
    EXPECT_FALSE(m.hasText(1, "5730011"));  // the school column is hidden
    EXPECT_FALSE(m.hasText(1, "RES_COUNTY_ID = 57"));  // and so is the where clause
    tvtest::expectGolden(m, "edit_check_report");
}

TEST(EditCheckReport, InitFillsTheHeaderByFormAndSchool)
{
    ModeReset mode;
    struct Case {
        QString formname;
        int formNo;
        int schoolId;
        QString schoolLabel;  // "<hidden>" when not drawn
        QString districtLine;
        QStringList shownFields;  // of SCHOOL_ID, WHERE_CLAUSE, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID
    };
    const QString district = "District: Larkspur Hollow Elementary";
    // The form name is compared with its case: with form 30 and school 89 alike, BRL_SD_NSES_ADA
    // leaves the school blank, while the lower-case name prints 0000089 and adds the school to the
    // district line. Forms 95 and 102 hide the label altogether, and form 89 shows none of the
    // four columns.
    const Case cases[] = {
        {"ATT_SD", 21, 0, "", district, {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"ATT_CS_RL", 41, 89, "0000089", district + " :  School A", {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"BRL_SD_NSES_ADA", 30, 89, "", district, {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"brl_sd_nses_ada", 30, 89, "0000089", district + " :  School A", {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"InfantFunding", 102, 89, "<hidden>", district, {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"X95", 95, 89, "<hidden>", district, {"SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"X100", 100, 0, "", district, {"WHERE_CLAUSE", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"X400", 400, 0, "", district, {"WHERE_CLAUSE", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"X45", 45, 0, "", district, {"WHERE_CLAUSE", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}},
        {"X89", 89, 0, "", district, {}},
    };
    for (const Case& c : cases) {
        // A new report for each case, so that a column hidden for one form does not stay hidden
        // for the next.
        rptErrorLog report;
        report.GParam = districtContext();
        report.GParam.formname = c.formname;
        report.GParam.FormNo = c.formNo;
        report.GParam.SchoolId = c.schoolId;
        tv::Recordset rows = findings();
        // Leaves one finding, whose where clause is empty. The column still counts as shown when
        // its control is drawn, so visibility is tested and not content.
        rows.setFilter("LINE_NAME = 'B-6'");
        report.setDataSource(rows);
        report.Init();
        const PageModel m = report.layout();
        EXPECT_EQ(text(m, "lblSchoolID"), c.schoolLabel) << c.formname.toStdString();
        EXPECT_EQ(text(m, "lblDistrictName"), c.districtLine) << c.formname.toStdString();
        // Filled in the fixed order of the loop, which the expected lists in the table must
        // follow.
        QStringList shown;
        for (const char* f : {"SCHOOL_ID", "WHERE_CLAUSE", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"})
            if (m.item(1, f))
                shown << f;
        EXPECT_EQ(shown, c.shownFields) << c.formname.toStdString();
        EXPECT_EQ(report.windowSize(), QSize(740, 520));
    }
}

TEST(EditCheckReport, ProductLineNamesTheModeWithoutTheCorrectionsSuffix)
{
    ModeReset mode;
    // In mPrintForm's heading a PY_ period adds the Corrections suffix; this report leaves it out.
    gPeriodSetting = "PY_ANNUAL";
    ModeText = "Reconciliation Mode";
    gGlobalParam.ReconciliationMode = true;
    rptErrorLog report;
    report.GParam = districtContext();
    report.setDataSource(findings());
    report.Init();
    EXPECT_EQ(text(report.layout(), "label4"), "Tallyvane - Reconciliation Mode");
    // ModeText still holds the reconciliation wording, so the plain line shows that the flag
    // decides. It also shows that a second Init sets the caption anew and does not add to the old
    // one.
    gGlobalParam.ReconciliationMode = false;
    report.Init();
    EXPECT_EQ(text(report.layout(), "label4"), "Tallyvane");
}

TEST(EditCheckReport, PreviewShowsTheSortedFindingsModally)
{
    ModeReset mode;
    // A preview has to open without any printer installed and without asking about it.
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    tvtest::CapturedReports captured;
    QString title;
    // Queued ahead of the call because Preview returns only after its dialog has closed.
    prompts->queueDialog([&](QDialog& dialog) {
        title = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    rptErrorLog::Preview(districtContext(), findings());
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Preview);
    EXPECT_EQ(captured.runs.front().model.page.orientation, QPageLayout::Portrait);
    // The title joins the context's texts as they are, with the FY prefix and no County or
    // District captions, unlike the title of a form preview.
    EXPECT_EQ(title, "ATT_SD \\ FY 2003-04 \\ P-2 \\ Alder \\ Larkspur Hollow Elementary");
    EXPECT_TRUE(prompts->asked.isEmpty());

    // A recordset without the sort columns makes SortFindings throw, so a caller never goes on
    // with findings left in their incoming order.
    tv::Recordset lacking({tv::FieldInfo{}});
    EXPECT_THROW(rptErrorLog::SortFindings(lacking), tv::DbError);
}
