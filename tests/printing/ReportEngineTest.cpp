/*
 * Exercises report layout from the outside: a test builds a Report in code, hands it a small
 * recordset, and checks the PageModel that layout() returns for its texts, pages and rectangles.
 * Positions are in twips, and the expected numbers assume a letter page (15840 high) with margins
 * of 720, which leaves a body of 14400. Two tests go beyond the model, one painting a page to an
 * image and one writing a PDF and reading it back. Data source and run-time changes to controls
 * have to be in place before layout() is called. The fit tests compare the engine's quick
 * measurement with a slower one written here.
 */
#include "PrintingTestSupport.h"

#include "printing/ReportEngine.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"
#include "platform/VbFormat.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <QFontMetricsF>
#include <QImage>

using namespace tv::report;

namespace {

tv::FieldInfo fieldOf(const QString& name, tv::FieldType type)
{
    tv::FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

// A hundred schools: four regions of five districts of five schools each. ADA values are
// chosen so that a few print negative and above a thousand.
tv::Recordset hundredSchools()
{
    // Rows come in region and district order, so each region is one run of 25 rows and each
    // district one run of 5: row 42 is region 42 / 25 = 1 (Foothill), district 1000 + 42 / 5 =
    // 1008.
    tv::Recordset rs({fieldOf("REGION", tv::FieldType::Text), fieldOf("DISTRICT_ID", tv::FieldType::Integer),
                      fieldOf("SCHOOL_NAME", tv::FieldType::Text), fieldOf("ADA", tv::FieldType::Double),
                      fieldOf("HOURS", tv::FieldType::Integer)});
    const QStringList regions{"Coast", "Foothill", "Lakes", "Valley"};
    for (int i = 0; i < 100; ++i) {
        const int region = i / 25;
        const int district = 1000 + i / 5;
        double ada = 100.25 * (i % 5 + 1) + i;
        // The formula alone gives 307.75 for row 7 and at most 600.25 (row 99), so without these
        // two fixed values no ADA would print in parentheses or with a thousands separator.
        if (i == 7)
            ada = -12.0;
        if (i == 42)
            ada = 1234.5;
        rs.appendStoredRow({regions[region], district, QStringLiteral("School %1").arg(i + 1, 3, 10, QChar('0')),
                            ada, qlonglong(1000 + 37 * i)});
    }
    return rs;
}

tv::Recordset numbersOf(int count)
{
    // A count of 0 gives a recordset that still has the field N but no rows; the test for a report
    // without rows depends on that.
    tv::Recordset rs({fieldOf("N", tv::FieldType::Integer)});
    for (int i = 1; i <= count; ++i)
        rs.appendStoredRow({qlonglong(i)});
    return rs;
}

// The ADA of row i worked out again, so that expected sums don't come from the recordset under
// test. The formula and both special rows must stay equal to those in hundredSchools(), or every
// sum that includes a changed row fails.
double adaOf(int i)
{
    if (i == 7)
        return -12.0;
    if (i == 42)
        return 1234.5;
    return 100.25 * (i % 5 + 1) + i;
}

// Two nested groups with a total in each footer and one for the whole report. The band heights
// decide where pages break: a district takes 300 + 5 * 300 + 300 = 2100 twips, a region 350 + 5 *
// 2100 + 400 = 11250. Changing a height, a position or a caption here also changes the dump
// compared with the golden file two_group_report.
std::unique_ptr<Report> twoGroupReport()
{
    auto report = std::make_unique<Report>("rptSchoolsByRegion");
    Report& r = *report;
    Section& rh = r.addSection(SectionKind::ReportHeader, "ReportHeader", 500);
    rh.addLabel("lblTitle", {0, 0, 10800, 400}, "Attendance by Region").bold().size(14).center();

    Section& ph = r.addSection(SectionKind::PageHeader, "PageHeader", 700);
    ph.addLabel("lblCounty", {0, 0, 5000, 250}, "County: Tallyvane Sample");
    // %P is the total number of pages, which is known only when the whole report has been laid
    // out. The page footer prints the same text again on the same page.
    ph.addLabel("lblPage", {5800, 0, 5000, 250}, "Page %p of %P").right();
    ph.addLabel("hdrSchool", {600, 350, 4000, 250}, "School").bold();
    ph.addLabel("hdrAda", {5000, 350, 2000, 250}, "ADA").bold().right();
    ph.addLabel("hdrHours", {7400, 350, 2000, 250}, "Hours").bold().right();
    ph.addLine("lnHeader", {0, 650, 10800, 0}, 20);

    // The group added first is the outer one, so regions enclose districts.
    r.addGroup({"REGION"}, "RegionHeader", 350, "RegionFooter", 400);
    r.section("RegionHeader").addField("txtRegion", {0, 50, 5000, 250}, "REGION").bold();
    Section& rf = r.section("RegionFooter");
    rf.addLabel("lblRegionTotal", {0, 50, 4800, 250}, "Region total").bold();
    // The band a sum stands in sets what it covers: the same ADA sum gives a region's total here,
    // a district's in DistrictFooter and the whole county's in ReportFooter.
    rf.addField("txtRegionAda", {5000, 50, 2000, 250}, "ADA", "#,##0.00;(#,##0.00)").sum().bold().right();
    rf.addLine("lnRegion", {5000, 30, 4400, 0});

    r.addGroup({"DISTRICT_ID"}, "DistrictHeader", 300, "DistrictFooter", 300);
    r.section("DistrictHeader").addField("txtDistrict", {300, 20, 3000, 250}, "DISTRICT_ID", "00000");
    Section& df = r.section("DistrictFooter");
    df.addLabel("lblDistrictTotal", {300, 20, 4500, 250}, "District total");
    df.addField("txtDistrictAda", {5000, 20, 2000, 250}, "ADA", "#,##0.00;(#,##0.00)").sum().right();
    df.addField("txtDistrictHours", {7400, 20, 2000, 250}, "HOURS", "#,##0;(#,##0)").sum().right();

    Section& d = r.addSection(SectionKind::Detail, "Detail", 300);
    d.addField("txtSchool", {600, 20, 4000, 250}, "SCHOOL_NAME");
    d.addField("txtAda", {5000, 20, 2000, 250}, "ADA", "#,##0.00;(#,##0.00)").right();
    d.addField("txtHours", {7400, 20, 2000, 250}, "HOURS", "#,##0;(#,##0)").right();

    Section& pf = r.addSection(SectionKind::PageFooter, "PageFooter", 500);
    pf.addLine("lnFooter", {0, 50, 10800, 0}, 20);
    pf.addLabel("lblPrinted", {0, 150, 5000, 250}, "%d  %T");
    pf.addLabel("lblPageOf", {5800, 150, 5000, 250}, "Page %p of %P").right();

    Section& rft = r.addSection(SectionKind::ReportFooter, "ReportFooter", 400);
    rft.addLabel("lblGrand", {0, 50, 4800, 250}, "County total").bold();
    rft.addField("txtGrandAda", {5000, 50, 2000, 250}, "ADA", "#,##0.00;(#,##0.00)").sum().bold().right();
    return report;
}

// Uses the same format string as the ADA fields of twoGroupReport(), so an expected sum can be
// compared as text; -12 becomes "(12.00)". The two must change together.
QString money(double v)
{
    return vb::Format(v, "#,##0.00;(#,##0.00)");
}

} // namespace

TEST(ReportEngine, TwoGroupReportOverAHundredRowsLandsOnTheRightPages)
{
    // Has to be alive while layout() runs, because the page footer prints the date and time.
    // Without it the footer check and the golden file would differ at each run.
    tvtest::FixedReportClock clock;
    auto report = twoGroupReport();
    report->setDataSource(hundredSchools());
    const PageModel model = report->layout();

    ASSERT_EQ(model.pageCount(), 4);
    // Header texts: the title on the first page only, the page header on every page.
    EXPECT_EQ(model.pagesWithText("Attendance by Region"), QList<int>{1});
    EXPECT_EQ(model.pagesWithText("County: Tallyvane Sample"), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(model.hasText(2, "Page 2 of 4"));
    // Header and footer both print this text on page 2, yet the page is listed once:
    // pagesWithText() tells pages, not occurrences.
    EXPECT_EQ(model.pagesWithText("Page 2 of 4").size(), 1);
    EXPECT_TRUE(model.hasText(4, "Page 4 of 4"));
    EXPECT_TRUE(model.hasText(1, "1/15/2004  2:05:09 PM"));

    // Detail values in their formats: a negative in parentheses, thousands separated.
    EXPECT_EQ(model.pagesWithText("(12.00)"), QList<int>{1});
    EXPECT_EQ(model.pagesWithText("1,234.50").size(), 1);
    EXPECT_TRUE(model.hasText(1, "1,000"));  // HOURS of the first school
    EXPECT_TRUE(model.hasText(1, "01000"));  // district codes in their "00000" format

    // Group sums: each region's footer stands on the page where its last school is.
    const QStringList regions{"Coast", "Foothill", "Lakes", "Valley"};
    double grand = 0;
    for (int g = 0; g < 4; ++g) {
        double sum = 0;
        for (int i = g * 25; i < g * 25 + 25; ++i)
            sum += adaOf(i);
        grand += sum;
        // Holds for these band heights only. Page 1 has 14400 - 500 - 700 - 500 = 12700 twips for
        // its bands, enough for the first region's 11250; the 1450 left take the start of the
        // second region, whose end then falls on page 2, and so on.
        const int page = g + 1;
        EXPECT_EQ(model.pagesWithText(QStringLiteral("School %1").arg(g * 25 + 25, 3, 10, QChar('0'))), QList<int>{page});
        std::vector<QString> sums;
        for (const DrawnItem* it : model.itemsOf(page, "RegionFooter"))
            if (it->control == "txtRegionAda")
                sums.push_back(it->text);
        // Stops the test before front() is called on an empty vector, and also fails if a second
        // region's footer lands on the same page.
        ASSERT_EQ(sums.size(), 1u) << "region " << regions[g].toStdString();
        EXPECT_EQ(sums.front(), money(sum)) << "region " << regions[g].toStdString();
        // By number the region headers stand on pages 1, 1, 2 and 3: max(1, g) keeps the first
        // region from asking for page 0. Each list has a single page, so a region's header must
        // not be repeated on the page it runs on to.
        EXPECT_EQ(model.pagesWithText(regions[g]), QList<int>{std::max(1, g)});  // each region after the first starts at the foot of the page before
    }
    // District sums of HOURS: five schools of 1000 + 37 i each.
    const DrawnItem* firstDistrictHours = model.item(1, "txtDistrictHours");
    ASSERT_NE(firstDistrictHours, nullptr);
    // 5000 + 37 * 10 = 5370, printed as "5,370".
    EXPECT_EQ(firstDistrictHours->text, vb::Format(5 * 1000 + 37 * (0 + 1 + 2 + 3 + 4), "#,##0;(#,##0)"));
    EXPECT_EQ(model.pagesWithText(money(grand)), QList<int>{4});

    tvtest::expectGolden(model, "two_group_report");
}

namespace {

// Each row lists its values in the order of the names. The values are variants, so despite the
// function's name tests pass numbers as well as strings.
tv::Recordset textRows(const QStringList& names, const QVector<QVector<QVariant>>& rows)
{
    tv::Recordset rs = tvtest::makeRecordset(names);
    for (const auto& r : rows)
        rs.appendStoredRow(r);
    return rs;
}

} // namespace

TEST(ReportEngine, SectionsAndControlsAreFoundWithoutRegardToCaseAndSetAtRunTime)
{
    Report r("rptNames");
    // This reference is used again after Section3 has been added, and its control's address is
    // compared below, so a report must not move its sections when it gets another.
    Section& head = r.addSection(SectionKind::PageHeader, "Section1", 400);
    head.addLabel("lblFormName", {0, 0, 5000, 250}, "design caption");
    head.addLabel("lblCertKey", {5000, 0, 5000, 250}, "certificate");
    Section& detail = r.addSection(SectionKind::Detail, "Section3", 300);
    detail.addField("txtValue", {0, 0, 3000, 250}, "A", "0.00");
    r.setDataSource(textRows({"A", "B"}, {{1.5, 7}}));

    r.section("SECTION1").control("LBLFORMNAME").setCaption("Run-time title");
    r.control("section1", "lblcertkey").setVisible(false);
    // The field was set up as A with "0.00" and would print 1.50. Pointed at B, whose value is 7,
    // and given the format "000", it prints "007", which shows that layout reads the settings as
    // they are at that moment.
    r.section("Section3").control("TXTVALUE").setDataField("b").setFormat("000");
    EXPECT_EQ(r.findSection("nope"), nullptr);
    EXPECT_EQ(r.findControl("LBLFORMNAME"), &head.control("lblFormName"));
    EXPECT_THROW(r.section("Section9"), ReportError);
    EXPECT_THROW(r.control("Section1", "lblMissing"), ReportError);
    // Names that differ only in case count as the same name, so adding this label must be refused
    // rather than leave two controls that one lookup would match.
    EXPECT_THROW(head.addLabel("LBLFORMNAME", {}, ""), ReportError);

    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    head.addImage("imgLogo", {9000, 0, 800, 400}, logo);

    const PageModel m = r.layout();
    // The hidden certificate label is missing from the list, and the image adds no text to it.
    EXPECT_EQ(m.texts(1), (QStringList{"Run-time title", "007"}));
    const DrawnItem* image = m.item(1, "IMGLOGO");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->kind, DrawnItem::Kind::Image);
    EXPECT_EQ(image->rect, QRect(720 + 9000, 720, 800, 400));
    const QImage page = ReportRenderer::renderPage(m, 1, 72);
    // Samples the middle of the image, turned from twips to pixels at 72 dpi: x = 10120 * 72 /
    // 1440 = 506 and y = 920 * 72 / 1440 = 46. The image covers roughly 486 to 526 by 36 to 56, so
    // rounding at its edges can't disturb the result.
    EXPECT_EQ(page.pixelColor((720 + 9400) * 72 / 1440, (720 + 200) * 72 / 1440), QColor(Qt::red));
}

// A control moves only if it lies below the box that grew. If the message went from 240 to 960
// twips, growth would be 720 and txtBelow would stand at 720 + 320 + 720 = 1760, while txtSide
// stays beside it at 760.
TEST(ReportEngine, GrowingBoxPushesWhatLiesBelowIt)
{
    Report r("rptGrow");
    Section& d = r.addSection(SectionKind::Detail, "Detail", 600);
    d.addField("txtMessage", {0, 40, 2000, 240}, "MSG").grow();
    d.addField("txtSide", {2100, 40, 2000, 240}, "SIDE");
    d.addField("txtBelow", {0, 320, 2000, 240}, "SIDE");
    d.addLine("lnBottom", {0, 590, 4000, 0});
    const QString longText = "This message is long enough that a box two thousand twips wide has to wrap it "
                             "over several lines before all of it can be read.";
    r.setDataSource(textRows({"MSG", "SIDE"}, {{longText, "x"}, {"short", "y"}}));
    const PageModel m = r.layout();

    const auto& items = m.pages[0].items;
    // Two rows of four controls, drawn in the order they were added: items 0 to 3 are the first
    // row, 4 to 7 the second. The indexes below rest on that order.
    ASSERT_EQ(items.size(), 8u);
    const DrawnItem& grown = items[0];
    EXPECT_EQ(grown.text, longText);
    EXPECT_GT(grown.rect.height(), 3 * 240);  // several lines
    const int growth = grown.rect.height() - 240;
    EXPECT_EQ(items[1].rect.top(), 720 + 40);  // beside it: not moved
    EXPECT_EQ(items[2].rect.top(), 720 + 320 + growth);  // below it: pushed down
    EXPECT_EQ(items[3].rect.top(), 720 + 590 + growth);
    EXPECT_EQ(items[4].rect.top(), 720 + 600 + growth + 40);  // the next row starts below the grown band
    EXPECT_EQ(items[4].rect.height(), 240);  // a short text keeps its box
}

// A text too big for its box draws smaller until it fits, never cut at the box's edge; one that
// fits, and one whose box grows, keep their size.
TEST(ReportEngine, ATextThatDoesNotFitItsBoxShrinksToFit)
{
    // One way a text can meet its box, and whether its font is expected to come out smaller than
    // the 9 points that a label without a size of its own gets.
    struct Case {
        const char* name;
        QRect box;
        bool wrap;
        bool grow;
        const char* text;
        bool smaller;
    };
    const Case cases[] = {
        {"fits", {0, 0, 4000, 240}, false, false, "CONTACT NAME", false},
        {"a line too wide", {0, 0, 1200, 240}, false, false, "CONTACT NAME", true},
        {"a code and a charter number that would wrap under the next line", {0, 0, 1300, 240}, true, false,
         "5730037  0601", true},
        {"a long name in a box that grows", {0, 0, 3000, 240}, true, true,
         "District: Tallyvane Sample County Office of Education - Tallyvane County Community Charter", false},
        {"a line the box holds although the box is lower than it", {0, 0, 4000, 150}, false, false, "Page 1 of 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r("rptFit");
        Section& d = r.addSection(SectionKind::ReportHeader, "Head", 600);
        ReportControl& label = d.addLabel("lblText", c.box, QLatin1String(c.text)).bold().grow(c.grow);
        // A label wraps unless told not to, so only the cases without wrapping need a call.
        if (!c.wrap)
            label.noWrap();
        const PageModel m = r.layout();
        const DrawnItem* drawn = m.item(1, "lblText");
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->text, QLatin1String(c.text));
        EXPECT_EQ(drawn->font.pointSize < 9, c.smaller) << drawn->font.pointSize;
        // Shrinking has a floor of 60 percent, here 5.4 points; each of these texts must fit
        // before it gets there.
        EXPECT_GE(drawn->font.pointSize, 9 * 0.6);
        // Asks with the drawn rectangle, not c.box, because the box that grows ends up taller than
        // the case gives it. The last case passes with a box 150 high since a single line is never
        // refused for its height.
        EXPECT_TRUE(ReportEngine::fitsBox(drawn->text, drawn->font, drawn->rect.size(), drawn->wordWrap));
        EXPECT_TRUE(tvtest::textsNotWhole(m).isEmpty()) << tvtest::textsNotWhole(m).join('\n').toStdString();
    }
}

// The fit measures each word and line by its characters' advances before it shapes them; it
// must tell what measuring every piece shaped tells, over generated texts, fonts and boxes.
TEST(ReportEngine, TheFitTellsWhatMeasuringEveryPieceShapedTells)
{
    // An image with as many dots per inch as an inch has twips, so that one measured unit is one
    // twip and widths compare directly with box sizes. The image itself is never painted.
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(tv::report::kTwipsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    // The slow reference answer: every word (when wrapping) or every line (when not) is measured
    // as a whole and must be no wider than the box, then the height of all lines must fit. Blank
    // text fits any box. Half a twip of slack each way absorbs fractions in the metrics.
    const auto shapedFit = [&](const QString& text, const FontSpec& font, const QSize& box, bool wrap) {
        if (text.trimmed().isEmpty())
            return true;
        const QFontMetricsF metrics(ReportEngine::qfont(font), &device);
        const double width = box.width() + 0.5;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList pieces = wrap ? text.split(blanks, Qt::SkipEmptyParts) : text.split(QLatin1Char('\n'));
        for (QString ink : pieces) {
            // Blanks at the end of a line leave no ink, so they must not make it too wide. This
            // matters for unwrapped lines; splitting at blanks has already removed them from
            // words.
            while (!ink.isEmpty() && ink.back().isSpace())
                ink.chop(1);
            if (metrics.horizontalAdvance(ink) > width)
                return false;
        }
        // The rectangle is made practically bottomless so that the wrapped height comes back in
        // full. Unwrapped text needs one line height per piece, so three lines need three even if
        // one of them is short.
        const double need = wrap ? metrics.boundingRect(QRectF(0, 0, std::max(1, box.width()), INT_MAX / 4),
                                                        ReportEngine::textFlags(Qt::AlignLeft | Qt::AlignTop, true), text)
                                       .height()
                                 : metrics.height() * pieces.size();
        // A box lower than one line counts as one line high, so a single line fails only by its
        // width. Two unwrapped lines of 200 each need 400 and don't fit in a box of 300.
        return need <= std::max(double(box.height()), metrics.height()) + 0.5;
    };
    const QStringList words{"District:", "Tallyvane", "County", "Office", "of", "Education", "-", "0601",
                            "5730037", "1,234.50", "(12.00)", "WWWWWWWW", "iiii", "Certificate", "Number:",
                            "Wallace-Ffiona", "\u00e9t\u00e9", "Page", "1", "of", "12"};
    const QStringList families{"Arial", "Times New Roman", "Courier New"};
    // A fixed seed brings a failing case back on the next run. Adding or removing a random() call
    // in the loop changes the cases after it.
    std::mt19937 random(20261229);
    int told = 0, fitting = 0;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int count = 1 + int(random() % 14);
        for (int w = 0; w < count; ++w) {
            // Line breaks and double blanks are mixed in because wrapped and unwrapped texts treat
            // them differently: a newline always ends a line, while a run of blanks is only a gap
            // between words when wrapping.
            if (w)
                text += random() % 9 == 0 ? QStringLiteral("\n") : random() % 5 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            text += words[int(random() % words.size())];
        }
        if (random() % 7 == 0)
            text += QStringLiteral("  ");
        FontSpec font;
        font.family = families[int(random() % families.size())];
        font.fixedPitch = font.family == QLatin1String("Courier New");
        // Gives 6 to 14.5 points in steps of a half.
        font.pointSize = 6 + int(random() % 9) + (random() % 2 ? 0.5 : 0);
        font.bold = random() % 2;
        font.italic = random() % 4 == 0;
        const QSize box(200 + int(random() % 9000), 100 + int(random() % 900));
        const bool wrap = random() % 2;
        SCOPED_TRACE(QStringLiteral("%1 in %2x%3 %4 %5pt").arg(text).arg(box.width()).arg(box.height())
                         .arg(font.family).arg(font.pointSize).toStdString());
        const bool expected = shapedFit(text, font, box, wrap);
        ASSERT_EQ(ReportEngine::fitsBox(text, font, box, wrap), expected);
        // A box grown to the height its text needs only asks whether its words or lines are too wide.
        const QSize grown(box.width(), std::max(box.height(), ReportEngine::textHeight(text, font, box.width(), wrap)));
        // The last argument tells fitsBox() that the height is already enough. The reference still
        // checks it, so this also fails if textHeight() gives less than the wrapped text really
        // needs.
        ASSERT_EQ(ReportEngine::fitsBox(text, font, grown, wrap, true), shapedFit(text, font, grown, wrap));
        ++told;
        fitting += expected;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(fitting, told / 5);
    // Of the 3000 cases more than 600 and fewer than 2400 must fit; a change to the sizes or word
    // counts above that made nearly all answers alike would be caught here.
    EXPECT_LT(fitting, told * 4 / 5);
}

// The sweep's eye: a text wider than its box, and a text crossed by a rule, are both told.
TEST(ReportEngine, TheWholeTextCheckTellsACutTextAndOneUnderARule)
{
    // The model is put together by hand, since layout() would shrink the text until it fits and
    // there would be nothing to tell.
    PageModel m;
    m.reportName = "rptCut";
    Page page;
    page.number = 1;
    DrawnItem text;
    text.section = "Head";
    text.control = "lblSchoolID";
    text.rect = {1000, 1000, 600, 240};
    text.text = "5730037  0601";
    text.font = ReportEngine::resolve({}, {});
    text.wordWrap = true;
    DrawnItem rule;
    rule.kind = DrawnItem::Kind::Rect;
    rule.section = "Head";
    rule.control = "Shape1";
    // At 30 twips high this rectangle is within the 60 that textsNotWhole() still takes for a
    // rule. It runs from 1100 to 1130, through the middle of the text's box at 1000 to 1240.
    rule.rect = {0, 1100, 9000, 30};
    page.items = {text, rule};
    m.pages.push_back(page);
    const QStringList faults = tvtest::textsNotWhole(m);
    // Exactly two, as the box lies well inside the paper, and in this order because the fit is
    // checked before the rules.
    ASSERT_EQ(faults.size(), 2) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults[0].contains("does not fit")) << faults[0].toStdString();
    EXPECT_TRUE(faults[1].contains("under a rule")) << faults[1].toStdString();
}

TEST(ReportEngine, KeepTogetherMovesABandWholeAndPageBreakAfterStartsANewPage)
{
    // Body of a letter page with half-inch margins: 14400 twips. Ten bands of 1350 leave 900.
    for (bool keep : {true, false}) {
        Report r("rptKeep");
        Section& d = r.addSection(SectionKind::Detail, "Detail", 1350);
        d.addField("txtTop", {0, 0, 3000, 250}, "N");
        // The same number in another format, so that the eleventh row prints "11" at its top and
        // "011" further down and the two can be looked for separately. The lower text spans 1000
        // to 1250 of the band, across the cut at 900.
        d.addField("txtBottom", {0, 1000, 3000, 250}, "N", "000");
        d.setKeepTogether(keep);
        r.setDataSource(numbersOf(11));
        const PageModel m = r.layout();
        ASSERT_EQ(m.pageCount(), 2);
        // The eleventh band does not fit in the 900 left: kept together it moves whole, else
        // its first text stays and the second (which the cut would halve) moves.
        EXPECT_EQ(m.pagesWithText("11"), QList<int>{keep ? 2 : 1});
        EXPECT_EQ(m.pagesWithText("011"), QList<int>{2});
    }
    Report r("rptBreak");
    // The break belongs to the group footer, so it applies after rows 2, 3 and 4. The one after
    // the last row has nothing to follow it and must not open a fourth page.
    r.addGroup({"G"}, "GroupHeader", 300, "GroupFooter", 300).footer->setPageBreak(PageBreak::After);
    r.section("GroupHeader").addField("txtG", {0, 0, 3000, 250}, "G");
    r.addSection(SectionKind::Detail, "Detail", 300).addField("txtN", {0, 0, 3000, 250}, "N");
    r.setDataSource(textRows({"G", "N"}, {{"a", 1}, {"a", 2}, {"b", 3}, {"c", 4}}));
    const PageModel m = r.layout();
    ASSERT_EQ(m.pageCount(), 3);  // no blank page after the last group
    EXPECT_EQ(m.texts(1), (QStringList{"a", "1", "2"}));
    EXPECT_EQ(m.texts(2), (QStringList{"b", "3"}));
    EXPECT_EQ(m.texts(3), (QStringList{"c", "4"}));
}

// A heading that fits at the foot of a page above a line that does not goes over the break with
// it; one whose line fits below it stays. The fault: a section's heading stood alone at the foot
// of a page, its lines on the next.
TEST(ReportEngine, AHeadingKeptWithTheTextBelowItNeverEndsAPage)
{
    // The body of a letter page with half-inch margins: 14400 twips.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Report r("rptHeadings");
        // The band is taller than the 14400 of the body, so the break falls inside it. The second
        // heading ends at 14250 and would fit, but its line ends at 14580 and doesn't; the first
        // heading and its line are far from the break and stay on page 1 either way.
        Section& d = r.addSection(SectionKind::Detail, "Section3", 16000);
        d.addLabel("lblFirstHeading", {0, 1000, 6000, 250}, "First section").bold().keepWithNext(keep);
        d.addLabel("lblFirstLine", {0, 1330, 6000, 250}, "First line");
        d.addLabel("lblSecondHeading", {0, 14000, 6000, 250}, "Second section").bold().keepWithNext(keep);
        d.addLabel("lblSecondLine", {0, 14330, 6000, 250}, "Second line");
        d.addLine("lnSecond", {0, 14590, 6000, 0});
        r.setDataSource(numbersOf(1));
        const PageModel m = r.layout();
        ASSERT_EQ(m.pageCount(), 2);
        EXPECT_EQ(m.pagesWithText("First section"), QList<int>{1});
        EXPECT_EQ(m.pagesWithText("First line"), QList<int>{1});
        EXPECT_EQ(m.pagesWithText("Second section"), QList<int>{keep ? 2 : 1});
        EXPECT_EQ(m.pagesWithText("Second line"), QList<int>{2});
    }
}

TEST(ReportEngine, BandLongerThanAPageRunsOnWithPageBandsRepeated)
{
    Report r("rptLong");
    r.addSection(SectionKind::PageHeader, "Section1", 500).addLabel("lblHead", {0, 0, 5000, 250}, "Heading");
    Section& d = r.addSection(SectionKind::Detail, "Section3", 23184);  // about 16.1 inches
    for (int line = 0; line < 70; ++line)
        d.addLabel(QStringLiteral("lbl%1").arg(line), {0, 100 + line * 330, 6000, 250},
                   QStringLiteral("Line %1").arg(line + 1));
    d.addRect("shpColumn", {6500, 0, 1400, 23000}, QColor(64, 0, 64), QColor());
    r.addSection(SectionKind::PageFooter, "Sec45", 500).addLabel("lblPage", {0, 100, 5000, 250}, "Page %p of %P");
    r.setDataSource(numbersOf(1));
    const PageModel m = r.layout();

    ASSERT_EQ(m.pageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(m.hasText(p, "Heading"));
        EXPECT_TRUE(m.hasText(p, QStringLiteral("Page %1 of 2").arg(p)));
    }
    // Every line prints once, none is cut, and the order runs on over the break.
    int lastOnFirst = 0;
    for (int line = 1; line <= 70; ++line) {
        const QList<int> pages = m.pagesWithText(QStringLiteral("Line %1").arg(line));
        ASSERT_EQ(pages.size(), 1) << line;
        if (pages.first() == 1)
            lastOnFirst = line;
        else
            EXPECT_GT(line, lastOnFirst);
    }
    EXPECT_GT(lastOnFirst, 30);
    for (const Page& p : m.pages) {
        for (const DrawnItem& it : p.items) {
            if (it.kind == DrawnItem::Kind::Text && it.section == "Section3") {
                // 14620 is where the page footer begins; a text that reached below it would have
                // been cut or printed over the footer.
                EXPECT_LE(it.rect.top() + it.rect.height(), 15840 - 720 - 500) << it.text.toStdString();
            }
        }
    }
    // The tall block is split: each page shows its own part of it.
    const DrawnItem* first = nullptr;
    const DrawnItem* second = nullptr;
    for (const DrawnItem& it : m.pages[0].items)
        if (it.control == "shpColumn")
            first = &it;
    for (const DrawnItem& it : m.pages[1].items)
        if (it.control == "shpColumn")
            second = &it;
    ASSERT_TRUE(first && second);
    // Unlike a text, which moves whole to the next page, a tall rectangle is drawn on both pages
    // and clipped to the part each one shows. Both parts start right under the page header, at
    // 1220.
    EXPECT_FALSE(first->clip.isNull());
    EXPECT_FALSE(second->clip.isNull());
    EXPECT_EQ(first->clip.top(), 720 + 500);
    EXPECT_EQ(second->clip.top(), 720 + 500);
}

TEST(ReportEngine, ParentAndChildRowsPrintAsGroupsWithSums)
{
    const tv::Recordset districts =
        textRows({"DISTRICT_ID", "DISTRICT_NAME"}, {{10, "Larkspur"}, {20, "Millrace"}, {30, "Cedarbrook"}});
    // The child rows carry a DISTRICT_ID of their own (the charter's authorising district).
    const tv::Recordset schools =
        textRows({"SCHOOL_DISTRICT_ID", "SCHOOL", "ADA", "DISTRICT_ID"},
                 {{10, "Fox Run", 100.5, 99}, {30, "Lantern", 7.25, 98}, {10, "Ridgeback", 50, 97}});
    Report r("rptShape");
    // A group without fields takes its bands from the levels of the data: one header and footer
    // for each parent row, not for each change of a value.
    r.addGroup({}, "DistrictHeader", 300, "DistrictFooter", 300);
    r.section("DistrictHeader").addField("txtName", {0, 0, 3000, 250}, "DISTRICT_NAME");
    r.section("DistrictHeader").addField("txtId", {3000, 0, 1000, 250}, "DISTRICT_ID");
    r.section("DistrictFooter").addField("txtSum", {3000, 0, 2000, 250}, "ADA", "#,##0.00").sum();
    r.section("DistrictFooter").addField("txtCount", {5000, 0, 2000, 250}, "SCHOOL").aggregateBy(Aggregate::Count);
    Section& d = r.addSection(SectionKind::Detail, "Detail", 300);
    d.addField("txtSchool", {300, 0, 3000, 250}, "SCHOOL");
    d.addField("txtDistrictName", {3300, 0, 3000, 250}, "DISTRICT_NAME");
    // Parent DISTRICT_ID is matched with the child's SCHOOL_DISTRICT_ID. The child rows for 10 are
    // the first and third, so they must be gathered by key and not by position, and the child's
    // own DISTRICT_ID (99, 98, 97) must not replace the parent's in the header.
    r.setDataSource(districts, schools, {"DISTRICT_ID"}, {"SCHOOL_DISTRICT_ID"});
    const PageModel m = r.layout();
    // Group bands show the parent's fields, the detail its child's.
    EXPECT_EQ(m.texts(1), (QStringList{"Larkspur", "10", "Fox Run", "Larkspur", "Ridgeback", "Larkspur", "150.50", "2",
                                       "Millrace", "20", "0.00", "0",  // a parent without children keeps its bands
                                       "Cedarbrook", "30", "Lantern", "Cedarbrook", "7.25", "1"}));
    Report flat("rptFlat");
    // Parent rows need a group to print in; a report without one is refused when the data is set,
    // before any layout.
    EXPECT_THROW(flat.setDataSource(districts, schools, {"DISTRICT_ID"}, {"SCHOOL_DISTRICT_ID"}), ReportError);
}

TEST(ReportEngine, ThreeLevelShapePrintsEachLevelInItsGroupBands)
{
    // Certificates, their LEAs, and each LEA's statement lines: the certificate page's shape.
    const tv::Recordset leas = textRows({"CERTIFICATE", "DISTRICT", "GROUP_NAME", "NAME"},
                                        {{"000000FF", 72610, "ATT_SD", "Larkspur"},
                                         {"000000FF", 72630, "NONE", "Cedarbrook"},
                                         {"FFFFFFFF", 72620, "ATT_SD", "Union High"}});
    // Both lines belong to ATT_SD, so they print under each of the two LEAs in that group, and the
    // LEA marked NONE gets no lines.
    const tv::Recordset lines =
        textRows({"FORM_GROUP", "LINE", "NAME"}, {{"ATT_SD", "Title", "statement"}, {"ATT_SD", "Body", "statement"}});
    // Built from the inside out: the lines are attached to the LEAs first, then the LEAs are
    // gathered by certificate with their DISTRICT values summed as DISTRICTS. For 000000FF that is
    // 72610 + 72630 = 145240.
    const tv::ShapedRecordset shape = tv::ShapedRecordset(leas)
                                          .relate(tv::ShapedRecordset(lines), {"GROUP_NAME"}, {"FORM_GROUP"}, "Command2")
                                          .groupBy({"CERTIFICATE"}, {{"DISTRICT", "DISTRICTS"}});
    Report r("rptNested");
    r.addGroup({}, "CertHeader", 300, "CertFooter", 300);
    r.addGroup({}, "LeaHeader", 300, "LeaFooter", 300);
    r.section("CertHeader").addField("txtCert", {0, 0, 2000, 250}, "CERTIFICATE");
    r.section("CertFooter").addField("txtSum", {0, 0, 2000, 250}, "DISTRICTS");
    // The LEA level shows its own NAME although the statement rows below carry one too.
    r.section("LeaHeader").addField("txtName", {300, 0, 3000, 250}, "NAME");
    r.section("LeaFooter").addField("txtLines", {300, 0, 3000, 250}, "LINE").aggregateBy(Aggregate::Count);
    r.addSection(SectionKind::Detail, "Detail", 300).addField("txtLine", {600, 0, 3000, 250}, "LINE");
    r.setDataSource(shape);
    EXPECT_EQ(r.layout().texts(1), (QStringList{"000000FF", "Larkspur", "Title", "Body", "2",
                                                "Cedarbrook", "0",  // an LEA without lines keeps its bands
                                                "145240", "FFFFFFFF", "Union High", "Title", "Body", "2", "72620"}));
    Report flat("rptTooFewGroups");
    flat.addGroup({}, "OnlyHeader", 300, QString(), 0);
    // The shape has two levels above the detail lines and this report only one group, so the data
    // doesn't fit its bands.
    EXPECT_THROW(flat.setDataSource(shape), ReportError);
}

TEST(ReportEngine, FixedPitchMultiLineLabelKeepsItsColumns)
{
    Report r("rptFixed");
    Section& d = r.addSection(SectionKind::ReportHeader, "Section3", 1200);
    d.addLabel("lblTable", {0, 0, 9000, 1000}, "School        Classes\r\n  Fox Run          12\r\n  Lantern           3")
        .family("Courier New")
        .noWrap();
    const PageModel m = r.layout();
    const DrawnItem* it = m.item(1, "lblTable");
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->font.family, fixedPitchFontFamily());
    // The line ends come in as carriage return and newline and are drawn as a newline alone; the
    // blanks that form the columns are kept.
    EXPECT_EQ(it->text, "School        Classes\n  Fox Run          12\n  Lantern           3");
    EXPECT_FALSE(it->wordWrap);

    QTemporaryDir dir;
    ASSERT_TRUE(ReportOutput::writePdf(m, dir.filePath("fixed.pdf")).ok);
    // Reads the text back out of the PDF, which needs pdftotext on the machine: if it can't be
    // started, waitForFinished() returns false and the test fails. The pattern accepts one or more
    // blanks between columns, because the tool works out the gaps itself.
    QProcess p;
    p.start("pdftotext", {"-layout", dir.filePath("fixed.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("School +Classes\\n +Fox Run +12\\n +Lantern +3"))) << text.toStdString();
}

TEST(ReportEngine, MissingFieldAndNoRowsAreHandled)
{
    Report r("rptFields");
    r.addSection(SectionKind::Detail, "Detail", 300).addField("txtX", {0, 0, 1000, 250}, "NOT_THERE");
    r.addSection(SectionKind::ReportFooter, "Footer", 300).addField("txtSum", {0, 0, 1000, 250}, "N", "0.00").sum();
    r.setDataSource(numbersOf(3));
    // Caught by hand rather than with EXPECT_THROW because the message must name the missing
    // field. setDataSource() accepts the rows; the error comes only when layout() reads the field.
    try {
        r.layout();
        FAIL() << "a field the rows lack must fail the run";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("NOT_THERE"));
    }
    // A hidden control's field isn't read, so the same report now runs, even after the failed
    // attempt, and prints 1 + 2 + 3 = 6.00 in its footer.
    r.section("Detail").control("txtX").setVisible(false);
    EXPECT_EQ(r.layout().texts(1), QStringList{"6.00"});
    // Without rows there is no detail band, but the report footer still prints on a single page
    // and its sum is 0.00, not blank.
    r.setDataSource(numbersOf(0));
    const PageModel empty = r.layout();
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.texts(1), QStringList{"0.00"});
}
