/*
 * Builds the page of supplemental hours from one table: layout() turns each entry of kLines into a
 * caption, a line number and two number boxes, and the constructor hands the finished layout to
 * tv::EntryPage. Rows, places, formats and enabled states are therefore changed in the table,
 * while the loop holds what the rows have in common. Nothing here calculates or reacts to input.
 */
#include "screens/county/ctlAttCsBgCoe_2.h"

using tv::PageField;

namespace {

constexpr const char* kHours = "#,##0";
// Used by B-4 and B-5 only: a negative count shows in parentheses, so -1234 reads (1,234).
constexpr const char* kSummer = "#,##0;(#,##0)";

// One number box. The open flag alone decides whether layout() disables it; the tag is just passed
// on. The Elementary box of B-6 shows the difference: its tag is "elem", without the word
// disabled, yet it is disabled because open is false.
struct Box {
    const char* column;
    bool open;
    const char* tag;
    int tab;
};

struct Line {
    const char* number;
    int top;
    const char* caption;
    const char* format;
    Box elem;
    Box high;
};

// Tab numbers are unique across both columns and run down Elementary before High School: 1 to 5,
// then 7 to 9 for the boxes that are open. The disabled boxes hold the remaining numbers.
const Line kLines[] = {
    {"B-1", 1080, "Grades K - 12 Core Instruction", kHours, {"GradesK12CoreInstructionElementary", true, "elem", 1},
     {"GradesK12CoreInstructionHigh", true, "high", 7}},
    {"B-2", 1500, "Grades 7 - 12 Remedial Instruction", kHours,
     {"Grades7to12RemedialInstructionElementary", true, "elem", 2}, {"Grades7to12RemedialInstructionHigh", true, "high", 8}},
    {"B-3", 1920, "Grades 2 - 9 for Pupils Retained/Recommended for Retention", kHours,
     {"Grades7to9PupilsRetainedElementary", true, "elem", 3}, {"Grades7to9PupilsRetainedHigh", true, "high", 9}},
    {"B-4", 2400, "Grades 2 - 6 Pupils At Risk of Retention", kSummer, {"ELEM_SUMMERSCHL_RET_2TO6", true, "P2", 4},
     {"HIGH_SUMMERSCHL_RET_2TO6", false, "disabled;high", 39}},
    {"B-5", 2880, "Grades 2 - 6 Low DORQ Score", kSummer, {"ELEM_SUMMERSCHL_DORQ_2TO6", true, "P2", 5},
     {"HIGH_SUMMERSCHL_DORQ_2TO6", false, "disabled;high", 40}},
    {"B-6", 3360, "Grades 7 - 8 Intensive Algebra Instruction Academies Program", kHours,
     {"Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary", false, "elem", 6},
     {"Grades7to8IntensiveAlgebraInstructionAcademiesProgramHigh", false, "high;disabled", 36}},
    {"B-7", 3840, "Total Supplemental Instructional Hours", kHours,
     {"TotalSupplementalInstructionalHoursHigh", false, "elem;disabled", 35},
     {"TotalSupplementalInstructionalHoursElementary", false, "high;disabled", 37}},
};

} // namespace

tv::PageLayout ctlAttCsBgCoe_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlAttCsBgCoe_2");
    l.canvas = {10800, 7380};
    l.rule = tv::LeaRule::None;
    l.tagDisables = false;
    const QString heading = QStringLiteral(
        "Supplemental Instructional Hours [Summer School/Before School/After School/Saturday/Intersession]");
    QVector<PageField>& f = l.fields;
    f << PageField::heading(QStringLiteral("lblFieldsH"), heading, {180, 540, 0, 0})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336});
    for (const Line& line : kLines) {
        const QString caption = QString::fromLatin1(line.caption);
        const QString code = QString::fromLatin1(line.number);
        f << PageField::label(QStringLiteral("lblFields_%1").arg(code), caption, {180, line.top, 0, 195}).tip(caption)
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(code), code, {6255, line.top, 300, 195});
        // Elementary comes first, at left 6825, then High School at 8445, each 5 units right of
        // its column heading.
        for (const bool high : {false, true}) {
            const Box& b = high ? line.high : line.elem;
            // B-1's boxes have a tip worded apart from the caption; the other lines reuse their
            // caption.
            const bool k12 = code == QLatin1String("B-1");
            PageField box = PageField::number(QLatin1String(b.column), {high ? 8445 : 6825, line.top, 1500, 300},
                                              QLatin1String(b.tag), QLatin1String(line.format), 0);
            box.tip(k12 ? QStringLiteral("Grades K-12 Core Instruction:") : caption).tabAt(b.tab);
            if (!b.open)
                box.disabled();
            f << box;
        }
    }
    return l;
}

ctlAttCsBgCoe_2::ctlAttCsBgCoe_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}
