/*
 * Prints the district attendance form from a row with a known value in every bound field and
 * checks the captured pages instead of paper. printAllFields() stores the row and its status, sets
 * the global context and returns the page model of the single run. The tests then check texts,
 * page positions, shaded cells and a golden copy. Two more cover an unreachable printer and the
 * lookup of the report by its table name.
 */
#include "AttSdTestSupport.h"

#include "platform/VbFormat.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/district/rptATT_SD.h"
#include "shell/modShell.h"

#include <QDir>

using namespace tv::report;

namespace {

// Fill colour that marks a covered cell; the count below matches it exactly, so another shade
// would not be counted.
const QColor kDark(64, 0, 64);

class AttSdReport : public attsd::ScreenTest {
protected:
    // Form 21 of the ROC/P type 1 district, every field a different value, the first negative; it
    // takes the place of the sample's row and status row of the district.
    PageModel printAllFields(qint32 certificate)
    {
        // Columns, values and placeholders grow together, so the INSERT stays in step with the
        // report's own field list. Field 0 gets -1234.5 and field i gets 100 + 11.25 i: field 1 is
        // 111.25 and field 76 is 955. No two are alike, so a value printed in the wrong place
        // shows.
        const QStringList fields = rptATT_SD::boundFields();
        QStringList columns{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
        QVariantList values{2003, 2, 57, 72640, 0};
        QStringList marks{"?", "?", "?", "?", "?"};
        for (int i = 0; i < fields.size(); ++i) {
            columns << fields[i];
            values << (i == 0 ? QVariant(-1234.5) : QVariant(100.0 + i * 11.25));
            marks << "?";
        }
        db.connection().execute(
            QStringLiteral("INSERT OR REPLACE INTO ATT_SD (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), values);
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                                "VALUES (2003, 2, 57, 72640, 0, 21, 1, ?, '2004-01-15T10:00:00')",
                                {certificate});
        // Must exist before mPrintForm runs, so that the run is recorded.
        tvtest::CapturedReports captured;
        ModeText.clear();
        const clsGlobalParam g = attsd::districtContext(attsd::kRocpOne);
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_SD"), false);
        EXPECT_EQ(captured.runs.size(), 1u);
        // Without a run an empty model is returned, because front() on an empty list is undefined.
        return captured.runs.empty() ? PageModel() : captured.runs.front().model;
    }
};

TEST_F(AttSdReport, PrintsEveryLineOverTwoPagesUnderItsHeading)
{
    // Holds the report's clock still during printing, so a date or time on the page cannot differ
    // from the golden copy.
    tvtest::FixedReportClock clock;
    EXPECT_EQ(rptATT_SD::boundFields().size(), 77);  // 34 in A, 12 in B, 12 in C, 19 in D
    // The certificate is stored as a number and printed as eight hexadecimal digits, with the
    // leading zero kept.
    const PageModel m = printAllFields(0x0A1B2C3D);
    ASSERT_EQ(m.pageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(m.hasText(p, "Certificate Number: 0A1B2C3D")) << p;
        EXPECT_TRUE(m.hasText(p, "District: Millrace Valley Unified")) << p;
        EXPECT_TRUE(m.hasText(p, QStringLiteral("Page %1 of 2").arg(p))) << p;
        EXPECT_TRUE(m.hasText(p, "Tallyvane")) << p;
    }
    EXPECT_EQ(m.pagesWithText("A-1"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("D-11"), QList<int>{2});
    // The negative first field: parentheses in place of the minus sign, and only on page 1.
    EXPECT_EQ(m.pagesWithText("(1,234.50)"), QList<int>{1});
    // This field is expected as a whole number, so the text is built with the same kind of format
    // from its position in the list.
    const int core = rptATT_SD::boundFields().indexOf("ELEM_SUMMERSCHL_GRADEK12_CORE");
    EXPECT_EQ(m.pagesWithText(vb::Format(100.0 + core * 11.25, "#,##0;(#,##0)")).size(), 1);

    // Dark blocks over the cells that do not apply: High School, A-5, A-6 and B-1 to
    // B-5 Elementary, C-4 to C-7 High School, D-2 to D-4 Elementary.
    int blocks = 0;
    for (const Page& p : m.pages)
        for (const DrawnItem& it : p.items)
            blocks += it.kind == DrawnItem::Kind::Rect && it.backColor == kDark;
    EXPECT_EQ(blocks, 18);
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/district/golden"), QStringLiteral("rptATT_SD"));

    // The PDF is for viewing only and is written just when the variable is set; no check depends
    // on it.
    const QString pdfDir = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!pdfDir.isEmpty())
        ReportOutput::writePdf(m, QDir(pdfDir).filePath(QStringLiteral("rptATT_SD.pdf")));
}

TEST_F(AttSdReport, AnUnreachablePrinterGivesOneMessage)
{
    tvtest::UnreachablePrinterScope unreachable;
    rptATT_SD report;
    EXPECT_FALSE(report.PrintReport());
    // Asserted before first() is used, since an empty list has no first element.
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Tallyvane"));
    EXPECT_TRUE(answers().asked.first().text.startsWith(
        QStringLiteral("Cannot print due to a problem with the current printer setup.")));
}

TEST_F(AttSdReport, IsTheDesignerOfFormTable21)
{
    const std::unique_ptr<Report> report = GetReport(QStringLiteral("ATT_SD"));
    // Stops here on an unknown table name, before the pointer is used.
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptATT_SD"));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "txtELEM_REGSCHL_KINDER", "txtHIGH_ADA_TOT", "lblcertkey",
                             "lblformname"})
        EXPECT_NE(report->findControl(QLatin1String(name)), nullptr) << name;
}

} // namespace
