/*
 * Builds blank forms from a table of designs. The constructor looks up its entry in kBlanks by
 * designer name, adds the shared heading, draws the title and an empty ruled grid below it in the
 * same section, and then puts the total box into the shared footer. An entry added to the table is
 * listed by designerNames and registered by registerDesigners without further code.
 */
#include "screens/district/rptSmallSchoolBlanks.h"

#include "printing/EntryReportLayout.h"
#include "printing/modReports.h"

using namespace tv::report;

namespace {

struct Column {
    const char* heading;
    int width;  // twips; 0 takes what the others leave
};

struct Blank {
    const char* designer;
    const char* title;
    const char* totalCaption;
    QVector<Column> columns;
};

// A form can have one column of width 0: such a column takes the whole remainder, so a second one
// would push the grid past the page width.
const Blank kBlanks[] = {
    {"rptBRL_SD_NSES_ADA", "School District Report of Average Daily Attendance for New Small Elementary School ADA",
     "ADA Total",
     {{"School Code", 1400}, {"School Name", 0}, {"ADA", 1600}, {"Number of FTE Certificated Teachers", 2300}}},
    {"rptBRL_SD_NSHS_ADA",
     "School District Report of Average Daily Attendance for New Necessary Small High School", "ADA Total",
     {{"School Code", 1400}, {"School Name", 0}, {"ADA", 1600}, {"Number of FTE Certificated Employees", 2300}}},
    {"rptBRL_SD_NSCHS_ADA",
     "School District Report of Average Daily Attendance for New Necessary Continuation High School", "Ada Total",
     {{"School Code", 1400},
      {"School Name", 0},
      {"ADA", 1500},
      {"Date", 1400},
      {"Number of FTE Certificated Employees", 2300}}},
};

constexpr int kGridRows = 20;
constexpr int kRowHeight = 400;
constexpr int kHeadingHeight = 500;

// Matches without regard to case; null tells the constructor to add the shared heading and footer
// and stop.
const Blank* blankOf(const QString& designer)
{
    for (const Blank& b : kBlanks)
        if (designer.compare(QLatin1String(b.designer), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

} // namespace

rptSmallSchoolBlank::rptSmallSchoolBlank(const QString& designerName) : Report(designerName)
{
    const Blank* blank = blankOf(designerName);
    Section& head = addEntryReportHeading(*this);
    head.control(QStringLiteral("Label9")).caption = QStringLiteral("CDS Code");
    const int w = entryReportWidth(*this);
    if (!blank) {
        addEntryReportFooter(*this);
        return;
    }

    // Under the heading, on the page itself (a blank form has no rows to drive a body): the
    // title, then the grid with the column headings in its first ruled row and the rows to fill.
    Section& body = head;
    // body is the heading section under another name, so its height is read here, before the
    // grid's bottom edge replaces it at the end.
    const int top = head.height;
    body.addLabel(QStringLiteral("lblTitle"), {0, top + 120, w, 480}, QLatin1String(blank->title))
        .bold()
        .size(10)
        .center();
    const int gridTop = top + 780;
    const int gridHeight = kHeadingHeight + kGridRows * kRowHeight;
    // With the first form the fixed widths add up to 1400 + 1600 + 2300 = 5300 twips, and the
    // school name column gets w - 5300.
    int fixed = 0;
    for (const Column& c : blank->columns)
        fixed += c.width;
    int x = 0;
    for (int i = 0; i < blank->columns.size(); ++i) {
        const Column& c = blank->columns[i];
        const int width = c.width ? c.width : w - fixed;
        body.addLabel(QStringLiteral("lblCol%1").arg(i + 1), {x + 40, gridTop + 40, width - 80, kHeadingHeight - 80},
                      QLatin1String(c.heading))
            .bold()
            .size(8)
            .center();
        // The first column needs no line, since the grid's rectangle draws its left edge.
        if (i > 0)
            body.addLine(QStringLiteral("linCol%1").arg(i + 1), {x, gridTop, 0, gridHeight});
        x += width;
    }
    body.addRect(QStringLiteral("shpGrid"), {0, gridTop, w, gridHeight});
    // Runs one past the row count: r = 0 rules off the column headings, and r = 20 falls on the
    // grid's bottom edge, 500 + 20 * 400 = 8500 twips down.
    for (int r = 0; r <= kGridRows; ++r)
        body.addLine(QStringLiteral("linRow%1").arg(r + 1), {0, gridTop + kHeadingHeight + r * kRowHeight, w, 0});
    body.height = gridTop + gridHeight + 120;

    // The total box stands above the footer's rule on every page.
    Section& foot = addEntryReportFooter(*this);
    const int boxWidth = 1800;
    const int shift = 420;
    // The controls already in the footer move down before the total box is added, so the box
    // itself stays at the top. It ends at 20 + 340 = 360 twips, inside the 420 made free.
    for (ReportControl& control : foot.controls())
        control.geometry.translate(0, shift);
    foot.addLabel(QStringLiteral("lblAdaTotal"), {w - boxWidth - 1700, 80, 1600, 240}, QLatin1String(blank->totalCaption))
        .bold()
        .right();
    foot.addRect(QStringLiteral("shpAdaTotal"), {w - boxWidth, 20, boxWidth, 340});
    foot.height += shift;
}

QStringList rptSmallSchoolBlank::designerNames()
{
    QStringList names;
    for (const Blank& b : kBlanks)
        names << QLatin1String(b.designer);
    return names;
}

void rptSmallSchoolBlank::registerDesigners()
{
    // The name is captured by value, because the stored factory can run after the loop variable is
    // gone.
    for (const QString& name : designerNames())
        registerReportDesigner(name, [name] { return std::make_unique<rptSmallSchoolBlank>(name); });
}
