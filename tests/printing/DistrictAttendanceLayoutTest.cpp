/*
 * Declares a two-column attendance form as a table of rows, turns it into a report and prints it
 * from a stored record to check how the engine pages and draws it. makeFullAttendanceReport walks
 * kBody from top to bottom and places each row under the last. boundFields walks the same table to
 * name the database columns, so drawn boxes and stored values stay in step. The test puts this
 * report in as the designer of rptATT_SD, prints through mPrintForm and reads the captured page
 * model. It gives the previous designer back before it checks the result.
 */
#include "PrintingTestSupport.h"

#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "printing/EntryReportLayout.h"
#include "printing/ReportRenderer.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "shell/modShell.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tv::report;

// The printed district attendance form, declared in full as a check that the engine expresses
// such a layout: a detail band longer than a page, dark bars, dark blocks over cells that do
// not apply, wrapped captions and formatted values.
namespace {

// The part after the semicolon formats negative numbers, so -1234.5 prints as (1,234.50).
const char* const kAda = "#,##0.00;(#,##0.00)";
// Hours have no decimal places: a stored fraction is rounded for print, and the test checks that
// no point appears.
const char* const kHours = "#,##0;(#,##0)";

// One printed row of the form. Headings and bars have no boxes, so they carry empty texts for the
// cells and a null format that is never read.
struct BodyRow {
    const char* line;     // "A-1", or "heading" / "bar"
    const char* caption;
    const char* elem;     // field; "block", "block:FIELD" (a block over a bound box), "fill:FIELD"
    const char* high;
    const char* format;
};

// The order here is the print order and also the order of boundFields(), which fixes the value
// each field gets in the test. Adding, moving or removing a row changes those values, the field
// count of 77, possibly the 18 dark blocks, and the golden layout.
const BodyRow kBody[] = {
    {"heading", "Regular Elementary and High School ADA", "", "", nullptr},
    {"A-1", "Kindergarten", "ELEM_REGSCHL_KINDER", "block:HIGH_REGSCHL_KINDER", kAda},
    {"A-2", "Grades 1 - 3", "ELEM_REGSCHL_GRADE1TO3", "block:HIGH_REGSCHL_GRADE1TO3", kAda},
    {"A-3", "Grades 4 - 6", "ELEM_REGSCHL_GRADE4TO6", "block:HIGH_REGSCHL_GRADE4TO6", kAda},
    {"A-4", "Grades 7 - 8", "ELEM_REGSCHL_GRADE7TO8", "block:HIGH_REGSCHL_GRADE7TO8", kAda},
    {"A-5", "Grades 9 - 12", "block:ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", kAda},
    {"A-6", "Continuation Education", "block:ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT", kAda},
    {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP", kAda},
    {"A-8", "Home and Hospital", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME", kAda},
    {"A-9", "Special Education - Special Day Class", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS", kAda},
    {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", "SpEdSNF56836Elem", "SpEdSNF56836High", kAda},
    {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366", kAda},
    {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution  [E.C. 56836.16]", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836", kAda},
    {"A-13", "Community Day School (Divisor 70/135/180)", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", kAda},
    {"heading", "Extended Year ADA (Divisor 175)", "", "", nullptr},
    {"A-14", "Extended Year Special Education - Special Day Class", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", kAda},
    {"A-15", "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High", kAda},
    {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366", kAda},
    {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution    [E.C. 56836.16]", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836", kAda},
    {"bar", "", "", "", nullptr},
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", "block:ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA", kAda},
    {"heading", "Classes for Adults ADA (Divisor 85/135/175)", "", "", nullptr},
    {"B-2", "Concurrently Enrolled Secondary Students", "block:ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", kAda},
    {"B-3", "Adults Enrolled, State Apportioned", "block:ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", kAda},
    {"B-4", "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, Participating in Full-Time Independent Study", "block:ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY", kAda},
    {"B-5", "Adults in Correctional Facilities ADA", "block:ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", kAda},
    {"B-6", "ADA Totals (Sum of A-1 through B-5)", "ELEM_ADA_TOT", "HIGH_ADA_TOT", kAda},
    {"bar", "", "", "", nullptr},
    {"heading", "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession", "", "", nullptr},
    {"C-1", "Grades K - 12 Core Instruction", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", kHours},
    {"C-2", "Grades 7 - 12 Remedial Instruction", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", kHours},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", "ELEM_SUMMERSCHL_RISK_7TO9", "HIGH_SUMMERSCHL_RISK_7TO9", kHours},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", "ELEM_SUMMERSCHL_RISK_2TO6", "block", kHours},
    {"C-5", "Grades 2 - 6 Low VESK Score", "ELEM_SUMMERSCHL_VESK_2TO6", "block", kHours},
    {"C-6", "Grades K - 4 Elementary Intensive Reading Program", "fill:ELEM_SUMMERSCHL_INT_K4", "block", kHours},
    {"C-7", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", "fill:ELEM_SUMMERSCHL_GRADE7TO8_INT", "block", kHours},
    {"C-8", "Total Supplemental Hours (Sum of C-1 through C-7)", "ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT", kHours},
    {"bar", "", "", "", nullptr},
    {"D-1", "ADA For Students on Full-time Independent Study Included in Section A (A-1 through A-7,A-9,A-13)", "ELEM_ADA_IND_STUDY", "HIGH_ADA_IND_STUDY", kAda},
    {"D-2", "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1", "block", "HIGH_ADA_ARVWORK1", kAda},
    {"D-3", "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4", "block", "HIGH_ADA_ARVWORK2", kAda},
    {"D-4", "Apprentice Hours Pursuant to Section 3074 of the Labor Code", "block", "HIGH_APPRENTICE_HR", kHours},
    {"D-5", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)", "ELEM_CUM_ADA_TOT", "HIGH_CUM_ADA_TOT", kHours},
    {"heading", "Community Day School - Additional Funds (Divisor 70/135/180)", "", "", nullptr},
    {"heading", "Mandatory Expelled Pupils- [E.C. 48915(d)]", "", "", nullptr},
    {"D-6", "5th Hour ADA", "ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA", kAda},
    {"D-7", "6th Hour ADA", "ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA", kAda},
    {"heading", "All Other Community Day School Pupils", "", "", nullptr},
    {"D-8", "5th Hour ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", kAda},
    {"D-9", "6th Hour ADA", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", kAda},
    {"heading", "After-School Supervised Attendance", "", "", nullptr},
    {"D-10", "Pupil Hours for 7th Hour", "ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR", kHours},
    {"D-11", "Pupil Hours for 8th Hour", "ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR", kHours},
};

// Shared by the blocks and the filled boxes; the test finds the blocks by comparing with this
// colour.
const QColor kDark(64, 0, 64);

// Text boxes of rows carry the names the form gave them.
QString boxName(const QString& field)
{
    // Four fields have box names that do not follow from the field; every other box is "txt" plus
    // its field, such as txtELEM_ADA_TOT.
    static const QHash<QString, QString> renamed{{"SpEdSNF56836Elem", "Text1"}, {"SpEdSNF56836High", "Text2"},
                                                 {"ExtSpEdSNF56836Elem", "Text3"}, {"ExtSpEdSNF56836High", "Text4"}};
    return renamed.value(field, "txt" + field);
}

// Keeps a running y for the top of the next row and adds that row's height after placing it, so a
// longer caption pushes down everything below it. The caller owns the new report.
std::unique_ptr<Report> makeFullAttendanceReport()
{
    auto report = std::make_unique<Report>("rptATT_SD");
    Report& r = *report;
    r.defaultFont.family = "Courier New";
    r.addSection(SectionKind::ReportHeader, "Section2", 0);
    addEntryReportHeading(r);
    // The starting height is a minimum; it is raised after the loop if the rows need more.
    Section& body = r.addSection(SectionKind::Detail, "Section3", 23184);
    // The columns must not overlap: captions end at 5040 before the line numbers at 5100, those
    // end at 6100 before the elementary boxes at 6250, and those end at 8122 before the high
    // school boxes at 8350, which end at 10222.
    const int captionW = 5040, lineX = 5100, lineW = 1000, elemX = 6250, highX = 8350, valueW = 1872;
    int y = 60;
    int n = 0;
    for (const BodyRow& row : kBody) {
        const QString line = QLatin1String(row.line);
        const QString caption = QLatin1String(row.caption);
        // Counts headings and bars as well, before any continue, so that each row has its own
        // number and names such as Label101 or Shape119 do not repeat.
        ++n;
        if (line == "bar") {
            // The bar is 6250 + 2 * 1872 + 250 = 10244 wide, just past the right edge of the high
            // school column, so it closes off the whole table. It uses a fixed step of 160 because
            // it has no caption to measure.
            body.addRect(QStringLiteral("Shape%1").arg(100 + n), {0, y + 40, elemX + 2 * valueW + 250, 40}, Qt::black, QColor());
            y += 160;
            continue;
        }
        // Rounds up to whole lines of 44 characters: 44 give (44 + 43) / 44 = 1 line and 45 give
        // 2. The estimate depends on the caption width and font, so a change of either calls for
        // another divisor.
        const int lines = std::max(1, int((caption.size() + 43) / 44));
        const int height = lines * 240 + 80;
        if (line == "heading") {
            body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, captionW, lines * 240}, caption).bold();
            // True for the first row alone, as y only grows. The column titles sit beside the
            // first heading, so kBody has to begin with one for them to appear.
            if (y == 60) {
                body.addLabel("lblElementary", {elemX, y, valueW, 240}, "Elementary").bold().right();
                body.addLabel("lblHighSchool", {highX, y, valueW, 240}, "High School").bold().right();
            }
            y += height;
            continue;
        }
        body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, captionW, lines * 240}, caption);
        // The dash is taken out of the control's name but stays in its caption: line A-1 is named
        // lblA1.
        body.addLabel(QStringLiteral("lbl%1").arg(line).remove('-'), {lineX, y, lineW, 240}, line).center();
        // Draws one cell from its spec. A plain field gives a box; "fill:FIELD" gives a box with a
        // dark ground; "block:FIELD" gives the dark box and a rectangle over it; "block" gives the
        // rectangle alone. Each of them gets a rule below.
        const auto cell = [&](const QString& spec, int x) {
            QString field = spec;
            const bool block = spec.startsWith("block");
            const bool fill = spec.startsWith("fill:");
            // Leaves the bare field name, or nothing for a plain "block", which then gets no box.
            // Names without a prefix pass unchanged because no field in kBody starts with block or
            // fill.
            field.remove(QRegularExpression("^(block|fill):?"));
            if (!field.isEmpty()) {
                ReportControl& box = body.addField(boxName(field), {x, y, valueW, 240}, field, QLatin1String(row.format)).right();
                if (block || fill)
                    box.fill(kDark);
            }
            if (block)
                body.addRect(QStringLiteral("Shape%1x%2").arg(100 + n).arg(x), {x, y - 20, valueW, 260}, kDark, QColor());
            // The x position is part of the name, since both cells of a row share the same n and
            // their lines would otherwise have equal names.
            body.addLine(QStringLiteral("Line%1x%2").arg(100 + n).arg(x), {x, y + 250, valueW, 0}, 10);
        };
        cell(QLatin1String(row.elem), elemX);
        cell(QLatin1String(row.high), highX);
        y += height;
    }
    // Stretches the band to hold the last row plus a margin of 60 when the rows run past the
    // starting height.
    body.height = std::max(body.height, y + 60);
    addEntryReportFooter(r);
    r.addSection(SectionKind::ReportFooter, "Sect65", 0);
    return report;
}

// Fields in print order, the elementary cell before the high school cell of each row. The prefix
// rule must match the one in makeFullAttendanceReport; a field under a block is included, as its
// box is still bound and needs a column.
QStringList boundFields()
{
    QStringList fields;
    for (const BodyRow& row : kBody)
        for (const char* spec : {row.elem, row.high}) {
            QString f = QLatin1String(spec);
            f.remove(QRegularExpression("^(block|fill):?"));
            if (!f.isEmpty())
                fields << f;
        }
    return fields;
}

} // namespace

TEST(DistrictAttendanceLayout, FullFormPrintsOverTwoPagesWithItsHeading)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::FixedReportClock clock;
    tvtest::CapturedReports captured;
    ModeText.clear();
    gPeriodSetting = "2";
    // Keeps the designer that was registered before, because the registration is shared with other
    // tests.
    const ReportFactory previous = registerReportDesigner("rptATT_SD", [] { return makeFullAttendanceReport(); });

    const QStringList fields = boundFields();
    ASSERT_EQ(fields.size(), 77);  // 34 in A, 12 in B, 12 in C, 19 in D
    // The five keys come first and line up with the five values below; the loop then adds one
    // column and one value per field.
    QStringList columns{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    QVariantList values{2003, 2, 57, 72640, 0};
    for (int i = 0; i < fields.size(); ++i) {
        columns << fields[i];
        // The first field, kindergarten on line A-1, is negative to bring out the brackets of
        // kAda. The others rise by 11.25, from 111.25 at index 1 to 955 at index 76, so each box
        // has a figure of its own.
        values << (i == 0 ? QVariant(-1234.5) : QVariant(100.0 + i * 11.25));
    }
    // One placeholder per column, 5 + 77 = 82, so the values are bound and not written into the
    // SQL text.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    // Millrace Valley's form 21 and status row take the place of the sample's.
    db.connection().execute(QStringLiteral("INSERT OR REPLACE INTO ATT_SD (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), values);
    // The certificate is stored as a number and printed as eight hexadecimal digits with the
    // leading zero kept, which the check for 0A1B2C3D relies on. FORM_NO 21 is the same number as
    // g.FormNo below.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, 72640, 0, 21, 1, ?)",
                            {qint32(0x0A1B2C3D)});

    clsGlobalParam g;
    g.formname = "ATT_SD";
    g.FormNo = 21;
    g.FormDisplayName = "ATT_SD";
    g.FormDisplayTitle = "School District - Revenue Limit ADA and Supplemental Instructional Hours";
    g.CountyID = 57;
    g.CountyName = "Tallyvane Sample";
    g.DistrictID = 72640;
    g.DistrictName = "Millrace Valley Unified";
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    mPrintForm(g, "ATT_SD", false);
    // Put back before the checks of the capture, because a failing ASSERT leaves the function at
    // once.
    registerReportDesigner("rptATT_SD", previous);
    gPeriodSetting.clear();

    // Ends the test if nothing or more than one report went out, since front() needs a captured
    // run.
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel m = captured.runs.front().model;
    ASSERT_EQ(m.pageCount(), 2);
    // Pages count from 1. The heading texts must be on both, not just where the body starts.
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(m.hasText(p, "Certificate Number: 0A1B2C3D")) << p;
        EXPECT_TRUE(m.hasText(p, "County: Tallyvane Sample")) << p;
        EXPECT_TRUE(m.hasText(p, QStringLiteral("Page %1 of 2").arg(p))) << p;
    }
    // The first line of the form belongs on page 1 and the last on page 2, which shows that the
    // one detail band was split.
    EXPECT_EQ(m.pagesWithText("A-1"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("D-11"), QList<int>{2});
    EXPECT_EQ(m.pagesWithText("(1,234.50)"), QList<int>{1});
    // The field has index 46, after 34 fields in A and 12 in B, so its value is 100 + 46 * 11.25 =
    // 617.5. The fraction makes the check for a missing point meaningful.
    const int core = fields.indexOf("ELEM_SUMMERSCHL_GRADEK12_CORE");
    const QString hours = vb::Format(100.0 + core * 11.25, kHours);
    EXPECT_FALSE(hours.contains('.'));
    EXPECT_EQ(m.pagesWithText(hours).size(), 1);
    // Counts dark rectangles over both pages: 6 in A (A-1 to A-6), 5 in B (B-1 to B-5), 4 in C
    // (C-4 to C-7) and 3 in D (D-2 to D-4) make 18. The fill boxes of C-6 and C-7 are not among
    // them.
    int blocks = 0;
    for (const Page& p : m.pages)
        for (const DrawnItem& it : p.items)
            blocks += it.kind == DrawnItem::Kind::Rect && it.backColor == kDark;
    EXPECT_EQ(blocks, 18);
    tvtest::expectGolden(m, "att_sd_full_form");
}
