/*
 * Builds a tall charter school ADA page of 42 lines from one table in which each line has an
 * Elementary and a High School cell. A filled cell becomes a number box in layout(); an empty one
 * becomes a placeholder box that the constructor adds on top of the finished page. The questions
 * at the top and their rules come from AttCsRlQuestionPage, to which SetLEAType and the event
 * filter hand over. The event filter adds one thing: it scrolls back to the top when the focus
 * enters the date or the first entry box of a column.
 */
#include "screens/county/ctlAttCsBgCoe_1.h"

#include "shell/PlaceholderBox.h"

#include <QEvent>
#include <QScrollBar>

using tv::PageField;

namespace {

// One set of positions serves boxes and placeholders alike, so both stay aligned. The Elementary
// boxes end at 6825 + 1500 = 8325, which leaves 120 before the High School ones.
constexpr int kCaptionLeft = 180;
constexpr int kLineLeft = 6105;
constexpr int kElemLeft = 6825;
constexpr int kHighLeft = 8445;
constexpr int kBoxWidth = 1500;
constexpr int kBoxHeight = 300;
// Lines show a blank after the semicolon, as designed.
constexpr const char* kRegularFormat = "#,##0.00; (#,##0.00)";

// One cell of a line: the column its box holds (null: a placeholder), whether the user types in
// it, its stored Tag, tool tip and tab index.
struct Cell {
    // Null is the only mark of an empty cell: layout() skips it, and the constructor and
    // placeholderNames() look for it.
    const char* column;
    bool entry = false;
    const char* tag = "";
    const char* tip = "";
    // Written out per cell because the focus does not follow the table. It starts at the date with
    // 1, runs down the Elementary entry boxes with 2 to 33 and then down the High School ones with
    // 34 to 41. Closed boxes have numbers from 77 up, outside that run.
    int tab = -1;
};

struct Line {
    // The line number is used for the control names, the A- code, the placeholder name and the
    // choice of format, so it must be unique and match the printed form.
    int number;
    int top;
    const char* caption;
    Cell elem;
    Cell high;
};

// Stands for the side a line does not use. A line may have one filler at most, because the
// placeholder is named by the line number alone and only one is made per line.
constexpr Cell kFiller{nullptr};

// Captions and tool tips as stored, with their double blanks, trailing blanks and the tips that
// name another line.
const Line kLines[] = {
    {1, 1440, "Total Kindergarten", {"KindergartenElementary", true, "elem", "Total Kindergarten:", 2},
     {"KindergartenHigh", false, "high;disabled", "Total Kindergarten:", 86}},
    {2, 1860, "Classroom-based ADA included in line A-1",
     {"KClassRoomADAElem", true, "elem", "Classroom-based ADA included in line A-1", 3},
     {"KClassRoomADAHigh", false, "high;disabled", "Classroom-based ADA included in Line A-1:", 87}},
    {3, 2280, "Total Grades 1 - 3", {"Grades1to3High", true, "elem", "Total Grades 1 - 3:", 4},
     {"Grades1to3Elementary", false, "high;disabled", "Total Grades 1 - 3:", 88}},
    {4, 2700, "Classroom-based ADA included in line A-3",
     {"G1to3ClassRoomADAElem", true, "elem", "Classroom-based ADA included in line A-3", 5},
     {"G1to3ClassRoomADAHigh", false, "high;disabled", "Classroom-based ADA included in Line A-3:", 89}},
    {5, 3120, "Total Grades 4 - 6", {"Grades4to6Elementary", true, "elem", "Total Grades 4 - 6:", 6},
     {"Grades4to6High", false, "high;disabled", "Total Grades 4 - 6:", 90}},
    {6, 3540, "Classroom-based ADA included in line A-5",
     {"G4to6ClassRoomADAElem", true, "elem", "Classroom-based ADA included in line A-5", 7},
     {"G4to6ClassRoomADAHigh", false, "high;disabled", "Classroom-based ADA included in Line A-5:", 91}},
    {7, 3960, "Total Grades 7 - 8", {"Grades7to8Elementary", true, "elem", "Total Grades 7 - 8:", 8},
     {"Grades7to8High", false, "high;disabled", "Total Grades 7 - 8:", 92}},
    {8, 4380, "Classroom-based ADA included in line A-7",
     {"G7to8ClassRoomADAElem", true, "elem", "Classroom-based ADA included in line A-7", 9},
     {"G7to8ClassRoomADAHigh", false, "high;disabled", "Classroom-based ADA included in Line A-7:", 93}},
    {9, 4800, "Total Grades 9 - 12", {"Grades9to12High", false, "elem;disabled", "Total Grades 9 - 12:", 77},
     {"Grades9to12Elementary", true, "high", "Total Grades 9 - 12:", 34}},
    {10, 5220, "Classroom-based ADA included in line A-9",
     {"G9to12ClassRoomADAElem", false, "elem;disabled", "Classroom-based ADA included in Line A-9:", 81},
     {"G9to12ClassRoomADAHigh", true, "high", "Classroom-based ADA included in line A-9", 35}},
    {11, 6240, "Total Kindergarten", {"Kinder2", true, "1", "Total Kindergarten", 10}, kFiller},
    {12, 6660, "Classroom-based  ADA included in line A-11",
     {"ClassKinder2", true, "1", "Classroom-based  ADA included in line A-11:", 11}, kFiller},
    {13, 7080, "Total Grades 1 - 3", {"G1to32", true, "1", "Total Grades 1 - 3", 12}, kFiller},
    {14, 7500, "Classroom-based ADA included in line A-13",
     {"ClassG1to32", true, "1", "Classroom-based ADA included in line A-13:", 13}, kFiller},
    {15, 7920, "Total Grades 4 - 6", {"G4to62", true, "1", "Total Grades 4 - 6", 14}, kFiller},
    {16, 8340, "Classroom-based ADA included in line A-15",
     {"ClassG4to62", true, "1", "Classroom-based ADA included in line A-15:", 15}, kFiller},
    {17, 8760, "Total Grades 7 - 8 ", {"G7to82", true, "1", "Total Grades 7 - 8 ", 16}, kFiller},
    {18, 9180, "Classroom-based  ADA included in line A-17",
     {"ClassG7to82", true, "1", "Classroom-based ADA included in line A-13:", 17}, kFiller},
    {19, 9600, "Total Grades 9 - 12", kFiller, {"G9to122", true, "1", "Total Grades 9 - 12", 36}},
    {20, 10020, "Classroom-based ADA included in line A-19", kFiller,
     {"ClassG9to122", true, "1", "Classroom-based ADA included in line A-15:", 37}},
    {21, 10920, "Total Kindergarten", {"Kinder3", true, "1", "Total Kindergarten", 18}, kFiller},
    {22, 11340, "Classroom-based  ADA included in line A-21",
     {"ClassKinder3", true, "1", "Classroom-based  ADA included in line A-11:", 19}, kFiller},
    {23, 11760, "Total Grades 1 - 3", {"G1to33", true, "1", "Total Grades 1 - 3", 20}, kFiller},
    {24, 12180, "Classroom-based ADA included in line A-23",
     {"ClassG1to33", true, "1", "Classroom-based ADA included in line A-13:", 21}, kFiller},
    {25, 12600, "Total Grades 4 - 6", {"G4to63", true, "1", "Total Grades 4 - 6", 22}, kFiller},
    {26, 13020, "Classroom-based ADA included in line A-25",
     {"ClassG4to63", true, "1", "Classroom-based ADA included in line A-15:", 23}, kFiller},
    {27, 13440, "Total Grades 7 and 8", {"G7to83", true, "1", "Total Grades 7 - 8 ", 24}, kFiller},
    {28, 13860, "Classroom-based  ADA included in line A-27",
     {"ClassG7to83", true, "1", "Classroom-based ADA included in line A-13:", 25}, kFiller},
    {29, 14280, "Total Grades 9 - 12", kFiller, {"G9to123", true, "1", "Total Grades 9 - 12", 38}},
    {30, 14700, "Classroom-based ADA included in line A-29", kFiller,
     {"ClassG9to123", true, "1", "Classroom-based ADA included in line A-15:", 39}},
    {31, 15600, "Total Kindergarten", {"Kinder4", true, "1", "Total Kindergarten", 26}, kFiller},
    {32, 16020, "Classroom-based  ADA included in line A-31",
     {"ClassKinder4", true, "1", "Classroom-based  ADA included in line A-11:", 27}, kFiller},
    {33, 16440, "Total Grades 1 - 3", {"G1to34", true, "1", "Total Grades 1 - 3", 28}, kFiller},
    {34, 16860, "Classroom-based ADA included in line A-33",
     {"ClassG1to34", true, "1", "Classroom-based ADA included in line A-13:", 29}, kFiller},
    {35, 17280, "Total Grades 4 - 6",
     {"G4to64", true, "1",
      "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools- [E.C. 56836.16]:", 30},
     kFiller},
    {36, 17700, "Classroom-based ADA included in line A-35",
     {"ClassG4to64", true, "1", "Classroom-based ADA included in line A-15:", 31}, kFiller},
    {37, 18120, "Total Grades 7 - 8 ", {"G7to84", true, "1", "Total Grades 7 - 8 ", 32}, kFiller},
    {38, 18780, "Classroom-based  ADA included in line A-37",
     {"ClassG7to84", true, "1", "Classroom-based ADA included in line A-13:", 33}, kFiller},
    {39, 19200, "Total Grades 9 - 12", kFiller, {"G9to124", true, "1", "Total Grades 9 - 12", 40}},
    {40, 19620, "Classroom-based ADA included in line A-39", kFiller,
     {"ClassG9to124", true, "1", "Classroom-based ADA included in line A-15:", 41}},
    {41, 20160, "ADA Totals", {"ADATotalsElementary", false, "elem;disabled", "ADA Totals:", 85},
     {"ADATotalshigh", false, "high;disabled", "ADA Totals:", 94}},
    {42, 20730, "Classroom-based ADA totals", {"ClassTotElem", false, "W", "Classroom-based ADA totals:", 158},
     {"ClassTotHigh", false, "W", "Classroom-based ADA totals:", 159}},
};

bool regularFormat(int line) { return line <= 10 || line == 41; }

QRect cellRect(bool high, int top) { return {high ? kHighLeft : kElemLeft, top, kBoxWidth, kBoxHeight}; }

} // namespace

tv::PageLayout ctlAttCsBgCoe_1::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlAttCsBgCoe_1");
    // The last line starts at 20730 and its boxes end at 21030, so little room is left below. A
    // line added at the end needs a taller canvas.
    l.canvas = {10800, 21165};
    l.frameTop = 120;
    l.rule = tv::LeaRule::None;
    // The Tags are kept as stored, some with the word disabled in them, but closing a box is left
    // to the entry flag of its cell.
    l.tagDisables = false;
    // A reference to the list inside l; a copy here would leave the returned layout without
    // fields.
    QVector<PageField>& f = l.fields;
    // Fixed fields come first, then the table lines. The option rectangles passed to
    // questionOptions() stand in two pairs: those at 120 line up with the question on ceasing
    // operation, those at 480 with the question on the first year.
    f << PageField::heading(QStringLiteral("lblFieldsH2"),
                            QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                            {200, 120, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH1"), QStringLiteral("Is this Charter School in its First Year of Operation?"),
                            {kCaptionLeft, 480, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH0"),
                            QStringLiteral("Enter Date (month, day, year) that instruction commenced"), {kCaptionLeft, 720, 0, 0})
      << PageField::heading(QStringLiteral("lblFields1_14"), QStringLiteral("A"), {7980, 720, 135, 195})
      << PageField::date(QStringLiteral("Dater"), {kHighLeft, 720, kBoxWidth, kBoxHeight}).tabAt(1)
      << questionOptions({8445, 120, 735, 195}, {9240, 120, 615, 195}, {8440, 480, 735, 195}, {9240, 480, 615, 195}, true)
      << PageField::heading(QStringLiteral("lblFieldsH1501"), QStringLiteral("Regular Elementary and High School"),
                            {kCaptionLeft, 1140, 0, 0})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {kElemLeft, 1140, kBoxWidth, 195})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {kHighLeft, 1140, kBoxWidth, 195})
      << PageField::heading(QStringLiteral("lblFieldsX1"),
                            QStringLiteral("Extended Year Special Education Special Day Class (Divisor 175 Days)"),
                            {kCaptionLeft, 5760, 0, 0})
      << PageField::heading(
             QStringLiteral("lblFieldsX2"),
             QStringLiteral("Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)] (Divisor 175 Days)"),
             {kCaptionLeft, 10440, 0, 0})
      << PageField::heading(
             QStringLiteral("lblFieldsX3"),
             QStringLiteral("Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16] (Divisor 175 Days)"),
             {kCaptionLeft, 15120, 0, 0});
    for (const Line& line : kLines) {
        f << PageField::label(QStringLiteral("lblFields%1").arg(line.number), QString::fromLatin1(line.caption),
                              {kCaptionLeft, line.top, 0, 0})
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(line.number), QStringLiteral("A-%1").arg(line.number),
                                   {kLineLeft, line.top, 600, kBoxHeight});
        // Elementary is appended before High School on each line. Fields are therefore added line
        // by line, while the focus runs column by column through the tab indexes.
        for (const bool high : {false, true}) {
            const Cell& cell = high ? line.high : line.elem;
            if (!cell.column)
                continue;
            PageField box = PageField::number(QLatin1String(cell.column), cellRect(high, line.top), QLatin1String(cell.tag),
                                              QString::fromLatin1(regularFormat(line.number) ? kRegularFormat
                                                                                            : PageField::kAmountFormat));
            box.tip(QString::fromLatin1(cell.tip)).tabAt(cell.tab);
            if (!cell.entry)
                box.disabled();
            f << box;
        }
    }
    return l;
}

// Gives the names the constructor uses, in the same order: Unused11 to Unused40. The test and the
// name pattern must stay the same in both places, or the list would name boxes that do not exist.
QStringList ctlAttCsBgCoe_1::placeholderNames()
{
    QStringList names;
    for (const Line& line : kLines) {
        if (!line.elem.column || !line.high.column)
            names << QStringLiteral("Unused%1").arg(line.number);
    }
    return names;
}

// The base class gets the finished layout first; placeholders and event filters come afterwards,
// since the filters need the boxes to exist.
ctlAttCsBgCoe_1::ctlAttCsBgCoe_1(QWidget* parent) : AttCsRlQuestionPage(layout(), parent)
{
    for (const Line& line : kLines) {
        if (line.elem.column && line.high.column)
            continue;
        tv::addPlaceholderBox(this, QStringLiteral("Unused%1").arg(line.number), cellRect(!line.high.column, line.top),
                              QString::fromLatin1(PageField::kAmountFormat));
    }
    // The start date and the first box of each column bring the top of the page back into view.
    for (const char* column : {"Dater", "KindergartenElementary", "Grades9to12Elementary"}) {
        // A name without a box is passed over, so a changed column name in this list would only
        // lose the scrolling, with no error.
        if (QWidget* box = field(QLatin1String(column)))
            box->installEventFilter(this);
    }
}

// No column rule is added here: the whole context goes to the rules tied to the questions.
void ctlAttCsBgCoe_1::SetLEAType(const clsGlobalParam& context)
{
    applyQuestionRules(context);
}

bool ctlAttCsBgCoe_1::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs first and its result is returned unchanged, so the scrolling below does
    // not swallow the event or hide it from the box.
    const bool handled = AttCsRlQuestionPage::eventFilter(watched, event);
    // Tab from ClassG7to84 (33, at 18780) leads to Grades9to12Elementary (34, at 4800), far up the
    // page. Going to the minimum shows the questions and column headings again, not just the box.
    // The test on vScroll() covers a page without a scroll bar.
    if (event->type() == QEvent::FocusIn && vScroll()) {
        // These names repeat the list in the constructor, and both must change together: a box has
        // to be watched there and recognised here. Grades9to12Elementary is right for the High
        // School column, as it is the first entry box on that side.
        for (const char* column : {"Dater", "KindergartenElementary", "Grades9to12Elementary"}) {
            if (watched == field(QLatin1String(column)))
                vScroll()->setValue(vScroll()->minimum());
        }
    }
    return handled;
}
