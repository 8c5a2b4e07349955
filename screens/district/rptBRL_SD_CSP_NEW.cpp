/*
 * Lays out the class size report by placing labels at computed positions; the figures are not set
 * here. The page heading gets two groups of column titles, placed by the text column in which
 * their figures end. The detail section then stacks two blocks of the same shape, for kindergarten
 * and grades 1-3, followed by the grades 4-8 calculation. A running y position carries the layout
 * downwards, so changing a height or offset moves or overlaps what follows.
 */
#include "screens/district/rptBRL_SD_CSP_NEW.h"

#include "printing/EntryReportLayout.h"
#include "printing/modReports.h"

using namespace tv::report;

namespace {

// One character of the 9 point fixed-pitch labels, in twips: the body's columns are counted in it.
constexpr int kChar = 108;
// Height of one text line in twips; at 20 twips to the point this is 12 points.
constexpr int kLine = 240;

struct Heading {
    const char* name;
    const char* text;
    int endColumn;  // the text column its figures end in
    int width;      // in characters
};

// Full-period columns 1 to 5 end in columns 6, 20, 35, 47 and 59 of the class lines; the
// partial-period columns 6 to 11 in 6, 18, 29, 43, 55 and 68.
const Heading kFull[] = {
    {"lblCol1", "1\nAverage Class Enrollment Size", 6, 7},
    {"lblCol2", "2\nNumber of Classes of this Size", 20, 11},
    {"lblCol3", "3\nTotal Pupils Per Class Size\n(1)*(2)", 35, 12},
    {"lblCol4", "4\nApproved limit of Enrollment", 47, 11},
    {"lblCol5", "5\nExcess Enrollment\n(3)-(4)", 59, 11},
};
const Heading kPartial[] = {
    {"lblCol6", "6      Average Class Enrollment Size", 6, 7},
    {"lblCol7", "7       Number of Classes of this Size", 18, 9},
    {"lblCol8", "8     Approved limit of Enrollment", 29, 10},
    {"lblCol9", "9    Excess Enrollment\n[(6)-(8)]*(7) ", 43, 13},
    {"lblCol10", "10     Fraction of Period in Session", 55, 11},
    {"lblCol11", "11     Modified Excess Enrollment\n(9)*(10)", 68, 12},
};

// The leading line break leaves the first line blank, so the four items take five lines, the
// height their label is given.
const char* const kCompletionItems =
    "\r\n12. Total Classes (2)+(7) ...........................................\r\n"
    "13. Total Pupils Enrolled (3)+[(6)*(7)] .............................\r\n"
    "14. Overall Average Class Enrollment Size (13)/(12) .................\r\n"
    "15. Total Excess Enrollment (5)+(11) ................................\r\n";

const char* const kGrade48Items =
    "\r\n1. Total Number of Pupils Enrolled .....................................\r\n"
    "2. Total Number of Full Time Equivalent Classroom Teachers ...............\r\n"
    "3. Average Number of Pupils Enrolled Per Full Time Equivalent Classroom Teacher\r\n";

void addHeadings(Section& s, const Heading* headings, int count, int top, int left)
{
    for (int i = 0; i < count; ++i) {
        const Heading& h = headings[i];
        // The title gets 160 twips more than its characters need.
        const int width = h.width * kChar + 160;
        // Works back from the right edge. Column 2 is 11 * 108 + 160 = 1348 wide and starts at 144
        // + 20 * 108 - 1348 = 956. Column 1 would start at 144 + 648 - 916 = -124, so it is held
        // at 0.
        const int x = std::max(0, left + h.endColumn * kChar - width);
        s.addLabel(QLatin1String(h.name), {x, top, width, 620}, QString::fromLatin1(h.text).replace("\n", "\r\n"))
            .size(7)
            .bold()
            .center();
    }
}

} // namespace

rptBRL_SD_CSP_NEW::rptBRL_SD_CSP_NEW() : Report(QStringLiteral("rptBRL_SD_CSP_NEW"))
{
    setOrientation(2);
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = addEntryReportHeading(*this);
    const int w = page().printableWidth();
    // The shared heading has already set the height, so the column titles begin below it.
    const int top = head.height + 60;
    head.addLabel("lblFullHeading", {0, top, 6700, 220}, QStringLiteral("Classes Maintained for the Full Second Period"))
        .bold()
        .size(8);
    head.addLabel("lblLessHeading", {7300, top, 7000, 220},
                  QStringLiteral("Classes Maintained for Less than the Full Second Period"))
        .bold()
        .size(8);
    // The counts must match the array sizes. The left edge of 144 is also that of the body lines,
    // so the full-period titles sit over their figures.
    addHeadings(head, kFull, 5, top + 240, 144);
    addHeadings(head, kPartial, 6, top + 240, 7300);
    head.addRect("Shape3", {0, top + 900, w, 30}, Qt::black, QColor());
    head.height = top + 960;

    Section& body = addSection(SectionKind::Detail, QStringLiteral("Section3"), 7000);
    auto title = [&body](const char* name, int y, const char* text) {
        body.addLabel(QLatin1String(name), {144, y, 9000, kLine}, QLatin1String(text)).bold();
    };
    // These labels start empty. Fixed pitch makes the character columns count, and noWrap keeps a
    // row of figures on one line.
    auto lines = [&body](const char* name, int y, int left = 144, int width = 7600) -> ReportControl& {
        return body.addLabel(QLatin1String(name), {left, y, width, kLine}, QString()).fixedPitch().noWrap().grow();
    };
    lines("lblSmallSchool", 0, 144, 12000);
    int y = 300;
    const struct {
        const char* group;
        const char* full;
        const char* fullTotal;
        const char* less;
        const char* lessTotal;
        const char* compCaption;
        const char* comp;
        const char* titles[3];
        const char* limitName;
        const char* limit;  // column 4 of the block: kindergarten classes hold 33, grades 1-3 classes 30
    } blocks[] = {
        {"Kinder", "lblKinderFull", "lblKinderFullTotal", "lblKinderLess", "lblKinderLessTotal", "Label28",
         "lblKinderComp",
         {"Kindergarten Classes Maintained for the Full Second Period",
          "Kindergarten Classes Maintained for Less than the Full Second Period",
          "Kindergarten Excess Enrollment Calculation"},
         "lblKinderLimit", "(4) = (2)*33"},
        {"Grade", "lblGradeFull", "lblGradeFullTotal", "lblGradeLess", "lblGradeLessTotal", "Label29", "lblGradeComp",
         {"Grades 1-3 Classes Maintained for the Full Second Period",
          "Grades 1-3 Classes Maintained for Less than the Full Second Period",
          "Grades 1-3 Excess Enrollment Calculation"},
         "lblGradeLimit", "(4) = (2)*30"},
    };
    // Runs from 1 to 6 across the two blocks, which is why the title after the loop is lblHead7.
    int n = 0;
    for (const auto& b : blocks) {
        title(qPrintable(QStringLiteral("lblHead%1").arg(++n)), y, b.titles[0]);
        // This is a printed formula, not a calculation: two classes would mean a limit of 66 for
        // kindergarten and 60 for grades 1-3.
        body.addLabel(QLatin1String(b.limitName), {9300, y, 1600, kLine}, QLatin1String(b.limit)).bold().size(8);
        lines(b.full, y + 260);
        lines(b.fullTotal, y + 520);
        title(qPrintable(QStringLiteral("lblHead%1").arg(++n)), y + 820, b.titles[1]);
        lines(b.less, y + 1080);
        lines(b.lessTotal, y + 1340);
        title(qPrintable(QStringLiteral("lblHead%1").arg(++n)), y + 1640, b.titles[2]);
        body.addLabel(QLatin1String(b.compCaption), {144, y + 1900, 7800, 5 * kLine}, QLatin1String(kCompletionItems))
            .fixedPitch()
            .noWrap();
        // Starts at the same height as the captions so that the rows line up, and at 8000, just
        // right of the caption label, which ends at 144 + 7800 = 7944.
        lines(b.comp, y + 1900, 8000, 1600).right();
        // The captions end at 1900 + 5 * 240 = 3100, which leaves 100 twips before the next block.
        // The blocks start at 300 and 3500, and the grades 4-8 part at 6700.
        y += 3200;
    }
    title("lblHead7", y, "Grades 4-8 Average Enrollment Calculation");
    body.addLabel("Label30", {144, y + 260, 8300, 4 * kLine}, QLatin1String(kGrade48Items)).fixedPitch().noWrap();
    lines("lblGrade48comp", y + 260, 8500, 1600).right();
    // Replaces the provisional 7000 with the real end of the layout: 6700 + 260 + 1200 = 8160.
    body.height = y + 260 + 5 * kLine;

    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
}

void rptBRL_SD_CSP_NEW::registerDesigner()
{
    // Registers a factory, so each request for this name gets a new report object that the caller
    // owns.
    registerReportDesigner(QStringLiteral("rptBRL_SD_CSP_NEW"), [] { return std::make_unique<rptBRL_SD_CSP_NEW>(); });
}
