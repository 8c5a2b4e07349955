/*
 * Checks the figures and texts that a form's print writes into its report controls, comparing them
 * character by character because columns are lined up with spaces. The fixture's declare() swaps
 * in a simple report that has the named controls, print() sends a form through mPrintForm and
 * returns the first captured page model, and text() reads one control from it. Most tests first
 * change rows of the sample database to reach a certain case. Tests that expect several reports,
 * none, or a print log call mPrintForm themselves.
 */
#include "PrintingTestSupport.h"

#include "core/ErrorReport.h"
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "printing/EntryReportLayout.h"
#include "printing/PrintFigures.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"

#include <gtest/gtest.h>

using namespace tv::report;
using namespace tv::printing;

namespace {

const QString kNbsp(QChar(0x00A0));

// Builds the no-break spaces expected at the start of class size lines, which do not compare equal
// to ordinary spaces.
QString nb(int n)
{
    return QString(n, QChar(0x00A0));
}

// Context of a form for the sample county, P-2 of 2003. User group 2 is the default; the Gate test
// sets 3 for a district's print. School 0 means the form belongs to the district as a whole.
clsGlobalParam contextFor(const char* form, int formNo, int district, int school = 0)
{
    clsGlobalParam g;
    g.formname = QLatin1String(form);
    g.FormNo = formNo;
    g.FormDisplayName = QLatin1String(form);
    g.FormDisplayTitle = QStringLiteral("Form %1").arg(formNo);
    g.CountyID = 57;
    g.CountyName = QStringLiteral("Tallyvane Sample");
    g.DistrictID = district;
    g.SchoolId = school;
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = QStringLiteral("P-2");
    g.FiscalYearText = QStringLiteral("FY 2003-04");
    g.LogonUserGroup = 2;
    g.UserGroup = 2;
    return g;
}

// A report of an entry screen whose layout comes with its screen: the shared heading and footer
// and the named controls its figures fill.
std::unique_ptr<Report> declaredReport(const QString& name, const QStringList& section3, const QStringList& sect65 = {},
                                       const QStringList& section1Extra = {})
{
    // Every label starts with the caption "design", so a test can tell a control the print never
    // touched from one it filled or hid.
    auto r = std::make_unique<Report>(name);
    Section& head = addEntryReportHeading(*r);
    for (const QString& c : section1Extra)
        head.addLabel(c, {0, 1200, 1000, 0}, QStringLiteral("design"));
    Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 600);
    // Each label goes 250 below the last, starting at 250, so those 240 high do not overlap.
    int y = 0;
    for (const QString& c : section3)
        d.addLabel(c, {0, (y += 250), 9000, 240}, QStringLiteral("design")).fixedPitch().noWrap().grow();
    addEntryReportFooter(*r);
    Section& f = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 1500);
    y = 0;
    for (const QString& c : sect65)
        f.addLabel(c, {0, (y += 250), 3000, 240}, QStringLiteral("design"));
    return r;
}

class PrintFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the abort handler by one that does nothing, so that a call of it during a print
        // does not end the test program.
        tv::setAbortHandler([] {});
        // The print run flag and its log are shared by the whole program. A text left in the log
        // would break the exact log comparisons below.
        bBatchPrint = false;
        strPrintLog.clear();
        ModeText.clear();
        gPeriodSetting = QStringLiteral("2");
    }
    void TearDown() override
    {
        // Gives the earlier designers back, so that other tests do not print with the simple
        // reports declared here.
        for (const auto& [name, factory] : m_replaced)
            registerReportDesigner(name, factory);
        bBatchPrint = false;
        strPrintLog.clear();
        gPeriodSetting.clear();
    }
    // Registers a factory for this test and keeps the one it replaced for TearDown. Declare a name
    // once per test, or the test's own factory would be kept as the earlier one.
    void declare(const QString& name, std::function<std::unique_ptr<Report>()> make)
    {
        m_replaced.push_back({name, registerReportDesigner(name, std::move(make))});
    }
    // Prints the form as its screen does and answers what went out.
    PageModel print(const clsGlobalParam& g, const QString& table)
    {
        // The context goes to the print both as the global and as the argument, so the two agree.
        gGlobalParam = g;
        // Drops earlier runs, so that front() is the report of this print and not of one before
        // it.
        m_reports.runs.clear();
        mPrintForm(g, table, false);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The empty
        // model returned below keeps front() from being called on an empty list.
        EXPECT_FALSE(m_reports.runs.empty()) << "nothing went out";
        return m_reports.runs.empty() ? PageModel() : m_reports.runs.front().model;
    }
    QString text(const PageModel& m, const char* control)
    {
        // Looks on page 1 first and then on later pages, stopping at the first match. A control
        // that was not drawn anywhere reads "<hidden>", which differs from one drawn with an empty
        // text.
        const DrawnItem* it = m.item(1, QLatin1String(control));
        if (!it)
            for (int p = 2; p <= m.pageCount() && !it; ++p)
                it = m.item(p, QLatin1String(control));
        return it ? it->text : QStringLiteral("<hidden>");
    }

    tvtest::TestDatabase m_db;
    tvtest::GlobalContextGuard m_guard;
    tvtest::PromptScope m_prompts;
    tvtest::FixedReportClock m_clock;
    tvtest::CapturedReports m_reports;
    std::vector<std::pair<QString, ReportFactory>> m_replaced;
};

TEST(ClassSizeFields, FieldsFirstFieldAndLineFigures)
{
    // The text is set to the right within the width: "70" in 7 places gets five spaces before it.
    EXPECT_EQ(classsize::field("70", 7), "     70");
    EXPECT_EQ(classsize::field("", 5), "     ");
    // The fault: a figure wider than its field printed as blanks.
    EXPECT_EQ(classsize::field("10,000", 5), "10,000");
    // One and two digits end at the sixth place. Three digits still get five no-break spaces,
    // which makes eight characters and moves the rest of that line to the right.
    EXPECT_EQ(classsize::firstField("35"), nb(4) + "35");
    EXPECT_EQ(classsize::firstField("5"), nb(5) + "5");
    EXPECT_EQ(classsize::firstField("100"), nb(5) + "100");
    struct Case {
        double m;
        bool kindergarten;
        const char* figure;
    };
    // Kindergarten figures are rounded to one decimal and then to a whole number: 2.45 becomes 2.5
    // and 3, but 2.44 becomes 2.4 and 2. Other grades are rounded once, so 2.45 gives 2. A figure
    // above zero never falls below 1, as 0.01 shows, while 0 stays 0.
    const Case cases[] = {{4.92, true, "5"}, {1.00, true, "1"}, {0.50, true, "1"}, {0.01, false, "1"},
                          {2.45, true, "3"},  // rounded twice: 2.5, then 3
                          {2.44, true, "2"}, {2.45, false, "2"}, {2.5, false, "3"}, {0, true, "0"}};
    for (const Case& k : cases)
        EXPECT_EQ(classsize::lineFigure(k.m, k.kindergarten), QLatin1String(k.figure)) << k.m << " " << k.kindergarten;
    // Short text is padded to one more than the width, 6 + 15 = 21 for a width of 20. Text of 20
    // characters or more is left as it is, neither padded nor cut.
    EXPECT_EQ(padRightPastWidth("Sonoma", 20), "Sonoma" + QString(15, ' '));  // 21 characters
    EXPECT_EQ(padRightPastWidth("12345678901234567890", 20), "12345678901234567890");
    EXPECT_EQ(padRightPastWidth("1234567890123456789012345", 20), "1234567890123456789012345");
}

TEST_F(PrintFiguresTest, ClassSizePenaltyReportOfTheSampleDistrict)
{
    const PageModel m = print(contextFor("BRL_SD_CSP_NEW", 24, 72630), "BRL_SD_CSP_NEW");
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    const QString sp = " ";
    // Kindergarten full period: 20, 25, 33 within the limit of 33; 35 above it.
    EXPECT_EQ(text(m, "lblKinderFull"),
              nb(4) + "20" + QString(9, ' ') + "    3" + QString(8, ' ') + "     60" + "     *******     *******\n" +
                  nb(4) + "25" + QString(9, ' ') + "    1" + QString(8, ' ') + "     25" + "     *******     *******\n" +
                  nb(4) + "33" + QString(9, ' ') + "    2" + QString(8, ' ') + "     66" + "     *******     *******\n" +
                  nb(4) + "35" + QString(9, ' ') + "    2" + QString(8, ' ') + "     70" + "     " + "     66" + "     " + "      4\n");
    // Sums of the lines above: 3 + 1 + 2 + 2 = 8 classes and 60 + 25 + 66 + 70 = 221 pupils. The
    // last two columns come from the line of 35 alone: 2 * 33 = 66 allowed, and 70 - 66 = 4 over
    // the limit.
    EXPECT_EQ(text(m, "lblKinderFullTotal"), nb(2) + "Total" + QString(6, ' ') + "      8     " + "       221" +
                                                 "          66" + "           4\n");
    // Partial period: 33 within the limit; 34 with m = 1.00 gives 1; 35 with m = 4.92 gives 5.
    EXPECT_EQ(text(m, "lblKinderLess"),
              nb(4) + "33" + QString(7, ' ') + "    1" + QString(9, ' ') + "**       *******     *******      *******\n" +
                  nb(4) + "34" + QString(7, ' ') + "    2" + QString(9, ' ') + "33" + QString(7, ' ') + "      2" +
                  QString(8, ' ') + "0.50" + "   " + "         1\n" + nb(4) + "35" + QString(7, ' ') + "    3" +
                  QString(9, ' ') + "33" + QString(7, ' ') + "      6" + QString(8, ' ') + "0.82" + "   " +
                  "         5\n");
    // The line of 33 adds its class to 1 + 2 + 3 = 6 but has no excess. The excess is 2 * 1 + 3 *
    // 2 = 8, the fractions are 0.50 + 0.82 = 1.32, and the last column adds the rounded line
    // figures 1 + 5 = 6.
    EXPECT_EQ(text(m, "lblKinderLessTotal"), nb(2) + "Total" + QString(4, ' ') + "      6" + QString(15, ' ') +
                                                 "         8" + "  " + "      1.32" + "   " + "         6\n");
    // Completion: 8 + 6 classes, 221 + 206 pupils, 30.5, excess 4 + 6.
    EXPECT_EQ(text(m, "lblKinderComp"), "\n14\n427\n30.5\n10\n\n");
    // Grades 1-3: m = 2.45 is rounded once, to 2.
    EXPECT_TRUE(text(m, "lblGradeLess").endsWith("0.49   " + QString(9, ' ') + "2\n")) << text(m, "lblGradeLess").toStdString();
    // The third line is pupils divided by classes to one decimal: 337 / 11 = 30.6. The next block
    // has 250 / 9.5 = 26.3, so the number of classes may be a fraction.
    EXPECT_EQ(text(m, "lblGradeComp"), "\n11\n337\n30.6\n4\n\n");
    EXPECT_EQ(text(m, "lblGrade48comp"), "\n250\n9.5\n26.3\n\n");
    EXPECT_EQ(text(m, "lblSmallSchool"),
              "Necessary Small Schools maintained by the district that are excluded from this report:\n\n"
              "5730045 Fox Run Elementary\n5730078 Quail Hollow Elementary\n");
    // Column 4 of each block with its own limit: the grades 1-3 block read "(2)*33" before.
    EXPECT_EQ(text(m, "lblKinderLimit"), "(4) = (2)*33");
    EXPECT_EQ(text(m, "lblGradeLimit"), "(4) = (2)*30");
    tvtest::expectGolden(m, "rptBRL_SD_CSP_NEW");
}

TEST_F(PrintFiguresTest, ClassSizeEmptyGroupsPrintTheirMarks)
{
    // Leaves both the kindergarten and the grades 1 to 3 blocks without rows.
    m_db.connection().execute("DELETE FROM BRL_SD_CSP_NEW WHERE GRADE IN ('K', 'O')");
    const PageModel m = print(contextFor("BRL_SD_CSP_NEW", 24, 72630), "BRL_SD_CSP_NEW");
    // An empty block has no lines at all, while its total line prints asterisks in place of
    // figures, at the same column widths as a filled one.
    EXPECT_EQ(text(m, "lblKinderFull"), "");
    EXPECT_EQ(text(m, "lblKinderFullTotal"),
              nb(2) + "Total" + QString(6, ' ') + "   ****" + "     " + "      ****" + "     *******" + "     *******\n");
    EXPECT_EQ(text(m, "lblGradeFullTotal"),
              nb(2) + "Total" + QString(6, ' ') + " ******" + "     " + "    ******" + "     *******" + "     *******\n");
    EXPECT_EQ(text(m, "lblKinderLessTotal"), nb(2) + "Total" + QString(4, ' ') + " ******" + QString(15, ' ') +
                                                 "   *******" + "     *******" + "      *******\n");
    // The completion block shows zeros and not asterisks, the average included, although there are
    // no classes to divide by.
    EXPECT_EQ(text(m, "lblKinderComp"), "\n0\n0\n0\n0\n\n");
    // A full-period excess of four digits and more reads as a number beside the partial one.
    m_db.connection().execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                              "SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) "
                              "VALUES (2003, 2, 57, 72630, 0, 'K', 0, 50, 70.82352941, 1), "
                              "(2003, 2, 57, 72630, 0, 'K', 1, 45, 1, 1)");
    const PageModel big = print(contextFor("BRL_SD_CSP_NEW", 24, 72630), "BRL_SD_CSP_NEW");
    // 70.82352941 classes of 50 are 17 over the limit of 33 each, which comes to 1,204. The
    // partial row adds 12 * 1 * 1 = 12, so the completion line must reach 1,216, thousands
    // separator and all.
    EXPECT_TRUE(text(big, "lblKinderFullTotal").endsWith("1,204\n"));
    EXPECT_TRUE(text(big, "lblKinderComp").endsWith("\n1,216\n\n")) << text(big, "lblKinderComp").toStdString();
}

TEST_F(PrintFiguresTest, TaxTotalsAddTheSumsBeforeRounding)
{
    declare("rptTax", [] {
        return declaredReport("rptTax", {"txtTotal"}, {"A1", "A2", "A3", "A4", "A5", "A6"});
    });
    // Fractions no box takes, to hold the print to rounding the sums, not the figures it shows.
    m_db.connection().execute("UPDATE Tax SET EducationalRevenueAugmentationFund = 0.4 WHERE TaxType = 0 AND RES_SCHOOL_DISTRICT_ID = 10577");
    m_db.connection().execute("UPDATE Tax SET EducationalRevenueAugmentationFund = 0.4 WHERE TaxType = 1 AND RES_SCHOOL_DISTRICT_ID = 72610");
    m_db.connection().execute("UPDATE Tax SET EducationalRevenueAugmentationFund = 0 WHERE TaxType = 1 AND RES_SCHOOL_DISTRICT_ID = 72630");
    // Chooses which part of the tax form is printed. With 0 the footer figures A1 to A6 are
    // filled; with 1, further down, A1 is not drawn.
    intTaxPrintChoice = 0;
    PageModel m = print(contextFor("Tax", 29, 10577), "Tax");
    // A1, A2 and A3 of 0.4 each print 0; their sum prints 1.
    EXPECT_EQ((QStringList{text(m, "A1"), text(m, "A2"), text(m, "A3"), text(m, "A4"), text(m, "A5"), text(m, "A6")}),
              (QStringList{"0", "0", "0", "1", "100", "101"}));
    intTaxPrintChoice = 1;
    m = print(contextFor("Tax", 29, 10577), "Tax");
    EXPECT_EQ(text(m, "A1"), "<hidden>");

    // A print run counts the rows of the chosen tax type.
    bBatchPrint = true;
    tvtest::PdfPrinterScope printer;
    gGlobalParam = contextFor("Tax", 29, 10577);
    mPrintForm(gGlobalParam, "Tax", false);
    // The log holds this one line alone, so the two prints before bBatchPrint was set wrote
    // nothing to it.
    EXPECT_EQ(strPrintLog, "\t- Number of Record(s) Printed = 2\r\n");
}

TEST_F(PrintFiguresTest, SpecialEducationTaxLeftToAllocate)
{
    // The labels sit in different sections: Label13 and Label14 in the report footer, Label10 in
    // the page heading.
    declare("rptSpEdTaxAlloc", [] { return declaredReport("rptSpEdTaxAlloc", {}, {"Label13", "Label14"}, {"Label10"}); });
    tv::Connection& c = m_db.connection();
    // The county's taxes without a special education ratio: the print stops with the error report.
    c.execute("DELETE FROM Preload WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577");
    // The answer must be queued before the print, because the error prompt comes up while
    // mPrintForm is running. The form is printed directly here, as print() would count a missing
    // report as a failure.
    m_prompts->queue(tv::PromptButton::Ignore);
    gGlobalParam = contextFor("SpEdTaxAlloc", 89, 10577);
    mPrintForm(gGlobalParam, "SpEdTaxAlloc", false);
    EXPECT_TRUE(m_reports.runs.empty());

    // Puts the ratio back as 0.05, so the tax of 250.5 set below gives 250.5 * 0.05 = 12.525, a
    // product with three decimals.
    c.execute("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, SpEdRatio) "
              "VALUES (2003, 57, 10577, 0, 0, 0.05)");
    c.execute("UPDATE Tax SET Total = 250.5 WHERE TaxType = 0 AND RES_COUNTY_ID = 57");
    c.execute("UPDATE Tax SET Total = 0 WHERE TaxType = 0 AND RES_COUNTY_ID = 56");
    struct Case {
        const char* name;
        const char* allocations;  // SQL run first
        const char* label10;
        const char* label13;
        const char* label14;
    };
    // The cases build on each other and must run in this order. The second clears the sample's
    // allocations, the third adds one of 102.5 percent and 1,500, and the fourth keeps it while
    // the taxes go. Label13 is 100 less the percent allocated, so 100 - 102.5 = -2.5. Label14 is
    // the tax less the amount allocated, to two decimals: 12.525 - 1,500 prints as -1,487.48, and
    // 0 - 1,500 as -1,500.00.
    const Case cases[] = {
        {"exact product, sample allocation", "", "12.525", "39.500000000", "-25.31"},
        {"nothing allocated yet", "UPDATE SpEdTaxAlloc SET TaxPer = NULL, TaxAmount = NULL", "12.525", "100.000000000",
         "12.53"},
        {"above a hundred percent",
         "INSERT INTO SpEdTaxAlloc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "RES_SCHOOL_DISTRICT_ID, TaxPer, TaxAmount) VALUES (2003, 2, 57, 10577, 0, 57501, 102.5, 1500)",
         "12.525", "-2.500000000", "-1,487.48"},
        {"no county office taxes", "DELETE FROM Tax WHERE TaxType = 0", "0", "-2.500000000", "-1,500.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (*k.allocations)
            c.execute(QLatin1String(k.allocations));
        // Forgets the prompts recorded so far, among them the error of the first print, so the
        // loop below reports just those of this case.
        m_prompts->asked.clear();
        const PageModel m = print(contextFor("SpEdTaxAlloc", 89, 10577), "SpEdTaxAlloc");
        // Any prompt fails the case and shows its text, which tells more than a wrong label would.
        for (const auto& a : m_prompts->asked)
            ADD_FAILURE() << a.text.toStdString();
        EXPECT_EQ(text(m, "Label10"), QLatin1String(k.label10));
        EXPECT_EQ(text(m, "Label13"), QLatin1String(k.label13));
        EXPECT_EQ(text(m, "Label14"), QLatin1String(k.label14));
    }
}

TEST_F(PrintFiguresTest, GateListsTheCountysParticipatingCharterSchools)
{
    declare("rptGATE", [] { return declaredReport("rptGATE", {"SchoolsList"}); });
    const PageModel m = print(contextFor("GATE", 28, 10577), "Gate");
    // Charter schools of every district, by name; the P-1 participant is not among them.
    EXPECT_EQ(text(m, "SchoolsList"), "Charter Schools Funded Through Revenue Limits\n\n"
                                      "72630    5730011    Bright Meadow Charter\n"
                                      "72610    5730029    Riverstone Academy Charter\n");
    // With no school rows left the county's print hides the list, where it could also have shown a
    // heading with nothing under it.
    m_db.connection().execute("DELETE FROM Gate WHERE SCHOOL_ID <> 0");
    EXPECT_EQ(text(print(contextFor("GATE", 28, 10577), "Gate"), "SchoolsList"), "<hidden>");
    // A district's print builds no list.
    clsGlobalParam district = contextFor("GATE", 28, 10577);
    district.LogonUserGroup = 3;
    // The caption is still "design", so for a district the control is left alone, not hidden as in
    // the county's empty case.
    EXPECT_EQ(text(print(district, "Gate"), "SchoolsList"), "design");
}

TEST_F(PrintFiguresTest, AdultEducationLinesKeepTheirWidthsPlusOne)
{
    declare("rptAttCoe", [] { return declaredReport("rptAttCoe", {"lblAdultEdADAHdng", "lblAdultEdADA"}); });
    // The sample holds the county office's AttCoe row of P-2 2003.
    m_db.connection().execute("UPDATE AeCoe SET ResCountyName = 'Tallyvane Sample Cty' WHERE RES_SCHOOL_DISTRICT_ID = 72640");
    // The county name is padded to 21 characters (16 + 5) and the district name to 41 (26 + 15 and
    // 23 + 18). "Tallyvane Sample Cty" has exactly 20 and gets no padding, so its line runs one
    // character shorter up to the amount.
    const PageModel m = print(contextFor("AttCoe", 26, 10577), "AttCoe");
    EXPECT_EQ(text(m, "lblAdultEdADA"),
              "\nTallyvane Sample" + QString(5, ' ') + " - Larkspur Hollow Elementary" + QString(15, ' ') + "1,234.50" +
                  "\nTallyvane Sample Cty - Millrace Valley Unified" + QString(18, ' ') + "12.25");
    m_db.connection().execute("DELETE FROM AeCoe");
    const PageModel none = print(contextFor("AttCoe", 26, 10577), "AttCoe");
    // Without adult education rows the heading goes as well as the lines, so no title stands over
    // an empty space.
    EXPECT_EQ(text(none, "lblAdultEdADAHdng"), "<hidden>");
    EXPECT_EQ(text(none, "lblAdultEdADA"), "<hidden>");
}

TEST_F(PrintFiguresTest, CharterBlockGrantPrintsItsThreeReportsDirectly)
{
    // The lambda takes the pointer by value. It points to a string literal, so it stays valid
    // after the loop, when the factory is called.
    for (const char* name : {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_22"})
        declare(QLatin1String(name), [name] { return declaredReport(QLatin1String(name), {"txtKinder1"}); });
    declare("rptATT_CS_BG_U_33", [] { return declaredReport("rptATT_CS_BG_U_33", {"lbl200", "txt200", "ln200"}); });
    tvtest::PdfPrinterScope printer;
    const clsGlobalParam g = contextFor("ATT_CS_BG_U", 45, 72630, 5730011);
    gGlobalParam = g;
    // Printed directly, because print() returns the first captured run and this form sends three.
    mPrintForm(g, "ATT_CS_BG_U", false);
    ASSERT_EQ(m_reports.runs.size(), 3u);
    QStringList names;
    for (const auto& run : m_reports.runs) {
        names << run.model.reportName;
        EXPECT_EQ(run.kind, ReportOutput::Kind::Print);  // no preview, even from the screen
        // Bright Meadow is funded directly: every report carries the line, from its own rows.
        EXPECT_EQ(run.model.item(1, "lblformname")->text, "Form 45\n Direct Funded Charter School -- Yes");
        // School code and charter number, two spaces apart, repeated on each of the three reports.
        EXPECT_EQ(run.model.item(1, "lblSchoolID")->text, "5730011  0601");
    }
    EXPECT_EQ(names, (QStringList{"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_22", "rptATT_CS_BG_U_33"}));
    // The control of the cease-operation line is drawn for P-2; the annual print below is compared
    // with this.
    EXPECT_NE(m_reports.runs[2].model.item(1, "lbl200"), nullptr);

    // Annual: the cease-operation line does not print. A print run counts all three row sets.
    m_db.connection().execute("UPDATE ATT_CS_BG_U SET PERIOD_ID = 3");
    clsGlobalParam annual = g;
    // Matches the stored rows, which the update above moved to period 3; with the old period the
    // print would look for rows that are no longer there.
    annual.ReportPeriod = 3;
    gGlobalParam = annual;
    m_reports.runs.clear();
    bBatchPrint = true;
    mPrintForm(annual, "ATT_CS_BG_U", false);
    ASSERT_EQ(m_reports.runs.size(), 3u);
    EXPECT_EQ(m_reports.runs[2].model.item(1, "lbl200"), nullptr);
    // One record from each of the three row sets, added into a single line for the whole form.
    EXPECT_EQ(strPrintLog, "\t- Number of Record(s) Printed = 3\r\n");

    // Only the hours row: one report, and still its count.
    m_db.connection().execute("DELETE FROM ATT_CS_BG_U WHERE TYPE <> 2");
    m_reports.runs.clear();
    // Each print adds to the log, so it is emptied first to hold the count of the next print
    // alone.
    strPrintLog.clear();
    mPrintForm(annual, "ATT_CS_BG_U", false);
    ASSERT_EQ(m_reports.runs.size(), 1u);
    EXPECT_EQ(strPrintLog, "\t- Number of Record(s) Printed = 1\r\n");

    m_db.connection().execute("DELETE FROM ATT_CS_BG_U");
    strPrintLog.clear();
    mPrintForm(annual, "ATT_CS_BG_U", false);
    // A print run reports an empty form in the log with its own line, followed by a count of 0.
    EXPECT_EQ(strPrintLog, "\t- No Records to Print\r\n\t- Number of Record(s) Printed = 0\r\n");
}

} // namespace
