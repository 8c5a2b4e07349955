/*
 * Prints the attendance form that has one block per district of residence and checks the captured
 * pages. printSample() adds only the status row and a second-year LEA row; the residence rows are
 * expected from the shared fixture. The page model it returns is checked for block positions, page
 * headings, shading and uncut text, and against a golden copy. A second test pins the section
 * settings that produce this paging.
 */
#include "AttSdBsTestSupport.h"

#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/district/rptATT_SD_BS.h"
#include "shell/modShell.h"

using namespace tv::report;

namespace {

// Exact fill colour by which covered cells are recognised when they are counted.
const QColor kDark(64, 0, 64);

class AttSdBsReport : public attsdbs::ScreenTest {
protected:
    // Stores the status first, because the certificate number in the page heading comes from it,
    // then prints form 22 for Cedarbrook and returns the one captured run, or an empty model if
    // there was none.
    PageModel printSample()
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                                "VALUES (2003, 2, 57, 72630, 0, 22, 2, ?, '2004-01-15T10:00:00')",
                                {0x0B2C3D4E});
        // Another year's row of the LEA: the print joins only the row of the form's year.
        db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE) VALUES "
                                "(2002, 57, 'Tallyvane Sample', 72630, 'Cedarbrook Unified', 0, 3, 'OPEN', 'UNIFIED')");
        // Capturing starts before the print call; a run made earlier would not be recorded.
        tvtest::CapturedReports captured;
        ModeText.clear();
        const clsGlobalParam g = attsdbs::context(attsdbs::kCedarbrook);
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_SD_BS"), false);
        EXPECT_EQ(captured.runs.size(), 1u);
        return captured.runs.empty() ? PageModel() : captured.runs.front().model;
    }
};

TEST_F(AttSdBsReport, PrintsOneBlockPerResidenceRowWithNothingCut)
{
    // Keeps the printed time constant for the golden comparison.
    tvtest::FixedReportClock clock;
    EXPECT_EQ(rptATT_SD_BS::boundFields().size(), 52);
    const PageModel m = printSample();
    // Each block begins on a page of its own and, taller than what a page leaves, goes on
    // onto the next one.
    ASSERT_EQ(m.pageCount(), 4);
    // Two blocks of two pages each: the first takes pages 1 and 2, the second pages 3 and 4, so
    // the block heading appears on 1 and 3 only.
    EXPECT_EQ(m.pagesWithText("County of Residence"), (QList<int>{1, 3}));
    EXPECT_EQ(m.pagesWithText("Tallyvane Union High"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("Millrace Valley Unified"), QList<int>{3});
    EXPECT_EQ(m.pagesWithText("1,234.50"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("(12.00)"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("1,310").size(), 1);
    // Once per block, so a line lost or repeated at the page break would change the count.
    EXPECT_EQ(m.pagesWithText("B-7").size(), 2);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(m.hasText(p, "Certificate Number: 0B2C3D4E")) << p;
        EXPECT_TRUE(m.hasText(p, QStringLiteral("Page %1 of 4").arg(p))) << p;
    }
    int shaded = 0;
    for (const Page& p : m.pages) {
        for (const DrawnItem& it : p.items) {
            // The comparison gives 0 or 1, so this adds one for each dark rectangle.
            shaded += it.kind == DrawnItem::Kind::Rect && it.backColor == kDark;
            // No line of text is cut at a page's end.
            if (it.kind == DrawnItem::Kind::Text) {
                // A text item passes when it has no clip or its clip is its whole rectangle; a
                // smaller clip would mean part of the line is missing.
                EXPECT_TRUE(it.clip.isNull() || it.clip == it.rect) << it.control.toStdString() << " " << p.number;
            }
        }
    }
    EXPECT_EQ(shaded, 22);  // eleven per block
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/district/golden"), QStringLiteral("rptATT_SD_BS"));
}

TEST_F(AttSdBsReport, IsTheDesignerOfFormTable22)
{
    const std::unique_ptr<Report> report = GetReport(QStringLiteral("ATT_SD_BS"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptATT_SD_BS"));
    // Section3 is the block repeated for each residence row. The break before it starts each one
    // on a new page, and a block too tall for that page continues on the next even though
    // keepTogether is set.
    const Section& block = report->section(QStringLiteral("Section3"));
    EXPECT_TRUE(block.keepTogether);
    EXPECT_EQ(block.pageBreak, PageBreak::Before);
    for (const char* name : {"txtRES_COUNTY_ID", "Text1", "txtRES_SCHOOL_DISTRICT_ID", "Text2", "txtELEM_REGSCHL_KINDER",
                             "txtHIGH_GRADE1TO12_CUM_ADA", "lblcertkey", "lblformname"})
        EXPECT_NE(report->findControl(QLatin1String(name)), nullptr) << name;
}

} // namespace
