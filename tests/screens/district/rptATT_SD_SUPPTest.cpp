/*
 * Prints the supplementary attendance form, number 25, with one block per district of residence,
 * and checks the captured pages. It shares its fixture with the form 22 report, and the form
 * constant passed to the context selects this one. printSample() stores the status row, sets the
 * globals, prints and hands back the page model. The tests then check paging, texts, shading and a
 * golden copy, and pin the layout figures of the report's sections.
 */
#include "AttSdBsTestSupport.h"

#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/district/rptATT_SD_SUPP.h"
#include "shell/modShell.h"

#include <QSet>

using namespace tv::report;

namespace {

// Only rectangles of exactly this fill are taken as covered cells.
const QColor kDark(64, 0, 64);

class AttSdSuppReport : public attsdbs::ScreenTest {
protected:
    // The status row must be in place before printing, as its number appears in the heading of all
    // pages. The result is the single captured run, or an empty model when nothing was printed.
    PageModel printSample()
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                                "VALUES (2003, 2, 57, 72630, 0, 25, 2, ?, '2004-01-15T10:00:00')",
                                {0x1A2B3C4D});
        tvtest::CapturedReports captured;
        ModeText.clear();
        const clsGlobalParam g = attsdbs::context(attsdbs::kCedarbrook, attsdbs::kForm25);
        // Set to the same context that is passed to the print call, so both sources agree on the
        // form and district.
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_SD_SUPP"), false);
        EXPECT_EQ(captured.runs.size(), 1u);
        return captured.runs.empty() ? PageModel() : captured.runs.front().model;
    }
};

TEST_F(AttSdSuppReport, PrintsOneBlockPerResidenceRowWithNothingCut)
{
    // Fixes the time before anything is printed, so the golden copy stays comparable.
    tvtest::FixedReportClock clock;
    EXPECT_EQ(rptATT_SD_SUPP::boundFields().size(), 52);
    const PageModel m = printSample();
    // Each block begins on a page of its own and, taller than what a page leaves, goes on
    // onto the next one.
    ASSERT_EQ(m.pageCount(), 4);
    // Block one fills pages 1 and 2, block two pages 3 and 4; the texts of the first residence
    // district must stay on page 1 and those of the second on page 3.
    EXPECT_EQ(m.pagesWithText("County of Residence"), (QList<int>{1, 3}));
    EXPECT_EQ(m.pagesWithText("Tallyvane Union High"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("Wrenfield Elementary"), QList<int>{3});
    EXPECT_EQ(m.pagesWithText("1,234.50"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("(3.25)"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("Regular Elementary and High School (ADA)"), (QList<int>{1, 3}));
    EXPECT_EQ(m.pagesWithText("Regional Occupational Centers & Programs (Divisor 85/135/175)").size(), 2);
    EXPECT_EQ(m.pagesWithText("B-7").size(), 2);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(m.hasText(p, "Certificate Number: 1A2B3C4D")) << p;
        EXPECT_TRUE(m.hasText(p, QStringLiteral("Page %1 of 4").arg(p))) << p;
    }
    // The covered cells of each block, counted once where a page break splits one.
    QSet<QString> shaded;
    for (const Page& p : m.pages) {
        for (const DrawnItem& it : p.items) {
            // The key is the block number and the control name. Integer division turns pages 1 and
            // 2 into block 1, and pages 3 and 4 into block 2, so a cell split across pages 1 and 2
            // enters the set once. This relies on two pages per block, as checked above.
            if (it.kind == DrawnItem::Kind::Rect && it.backColor == kDark)
                shaded << QStringLiteral("%1 %2").arg((p.number + 1) / 2).arg(it.control);
            // No line of text is cut at a page's end.
            if (it.kind == DrawnItem::Kind::Text) {
                // A clip smaller than the item's rectangle would mean that a line was cut.
                EXPECT_TRUE(it.clip.isNull() || it.clip == it.rect) << it.control.toStdString() << " " << p.number;
            }
        }
    }
    EXPECT_EQ(shaded.size(), 22);  // eleven per block
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/district/golden"), QStringLiteral("rptATT_SD_SUPP"));
}

TEST_F(AttSdSuppReport, IsTheDesignerOfFormTable25)
{
    const std::unique_ptr<Report> report = GetReport(QStringLiteral("ATT_SD_SUPP"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptATT_SD_SUPP"));
    // Exact layout figures: moving an item or resizing a section fails here directly, with the
    // value named, and not only in the golden comparison.
    EXPECT_EQ(report->section(QStringLiteral("Section1")).height, 1590);
    const Section& block = report->section(QStringLiteral("Section3"));
    EXPECT_EQ(block.height, 13560);
    EXPECT_TRUE(block.keepTogether);
    // Together with a height greater than a page leaves, this gives the two-page blocks the print
    // test expects.
    EXPECT_EQ(block.pageBreak, PageBreak::Before);
    EXPECT_EQ(report->findControl(QStringLiteral("Item3"))->geometry.top(), 111);
    EXPECT_EQ(report->findControl(QStringLiteral("Item8"))->geometry.top(), 471);
    for (const char* name : {"txtRES_COUNTY_ID", "Text1", "txtRES_SCHOOL_DISTRICT_ID", "Text2", "txtELEM_REGSCHL_KINDER",
                             "txtHIGH_GRADE1TO12_CUM_ADA", "lblcertkey", "lblformname"})
        EXPECT_NE(report->findControl(QLatin1String(name)), nullptr) << name;
}

} // namespace
