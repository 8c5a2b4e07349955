/*
 * Turns a table of eight instruction-hour lines into a page layout and passes it to the general
 * entry page. Each row yields a caption, a line number and two boxes whose open state is written
 * in the table. The class adds no behaviour after construction, so a change to what can be entered
 * is a change to kLines.
 */
#include "screens/charter/ctlATT_CS_RL_2.h"

using tv::PageField;

namespace {

// One of a line's two boxes. The open flag decides entry, and the tag may say otherwise: B-7's
// elementary box is tagged "elem" and is closed.
struct Box {
    const char* column;
    bool open;
    const char* tag;
    int left;
};

// The number is text because it cannot be worked out from the row's place: B-5 is left out, so the
// fifth row is B-6.
struct Line {
    const char* number;
    int top;
    const char* caption;
    int captionWidth;  // as printed; on screen the caption is sized to its text
    Box elem;
    Box high;
};

// B-6 binds the VESK columns: the boxes are named after them (the line's caption as on form 21).
const Line kLines[] = {
    {"B-1", 1380, "Grades K - 12 Core Instruction", 2130,
     {"ELEM_SUMMERSCHL_GRADEK12_CORE", true, "elem", 6825}, {"HIGH_SUMMERSCHL_GRADEK12_CORE", true, "high", 8445}},
    {"B-2", 1800, "Grades 7 - 12 Remedial Instruction", 2445,
     {"ELEM_SUMMERSCHL_GRADE7TO12", true, "elem", 6825}, {"HIGH_SUMMERSCHL_GRADE7TO12", true, "high", 8445}},
    {"B-3", 2220, "Grades 2 - 9 for Pupils Retained / Recommended for Retention", 5805,
     {"ELEM_SUMMERSCHL_RET_7TO9", true, "elem", 6825}, {"HIGH_SUMMERSCHL_RET_7TO9", true, "high", 8445}},
    {"B-4", 2640, "Grades 2 - 6 Pupils At Risk of Retention", 2805,
     {"ELEM_SUMMERSCHL_RET_2TO6", true, "P2", 6825}, {"HIGH_SUMMERSCHL_RET_2TO6", false, "disabled;high", 8445}},
    {"B-6", 3120, "Grades 2 - 6 Low VESK Score", 2160,
     {"ELEM_SUMMERSCHL_VESK_2TO6", true, "P2", 6825}, {"HIGH_SUMMERSCHL_VESK_2TO6", false, "disabled;high", 8445}},
    {"B-7", 3600, "Grades K - 4 Elementary Intensive Reading Program", 3675,
     {"ELEM_SUMMERSCHL_INT_K4", false, "elem", 6840}, {"HIGH_SUMMERSCHL_INT_K4", false, "disabled;high", 8445}},
    {"B-8", 4020, "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 4380,
     {"ELEM_SUMMERSCHL_7TO8_INT_PGM", false, "elem", 6825}, {"HIGH_SUMMERSCHL_7TO8_INT_PGM", false, "disabled;high", 8445}},
    {"B-9", 4560, "Total Supplemental Instructional Hours", 2730,
     {"ELEM_SUPPL_INS_HR_TOT", false, "elem", 6840}, {"HIGH_SUPPL_INS_HR_TOT", false, "high", 8445}},
};

} // namespace

// Static, so the constructor can call it while the base is still waiting for its argument.
tv::PageLayout ctlATT_CS_RL_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlATT_CS_RL_2");
    l.canvas = {10800, 6780};
    l.rule = tv::LeaRule::None;
    // The tags are kept as data, and the open flags alone close boxes.
    l.tagDisables = false;
    // Held in a variable because the same words serve as the heading's text and its tip.
    const QString heading = QStringLiteral(
        "Supplemental Instruction Hours - Summer School/Before School/After School/Saturday/Intersession");
    QVector<PageField>& f = l.fields;
    f << PageField::heading(QStringLiteral("lblFieldsH"), heading, {180, 660, 0, 0}).tip(heading)
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336});
    // Counts rows from 0 and is unrelated to the printed number: B-6 has index 4, which gives
    // lblFields1011, lblFields1_1511 and tab positions 22 and 30. Inserting a row shifts the names
    // and tabs of those after it.
    int index = 0;
    for (const Line& line : kLines) {
        // QLatin1String compares the characters; a bare == on the two pointers would compare
        // addresses. B-3 is the one line whose tip ends in a colon.
        const bool b3 = QLatin1String(line.number) == QLatin1String("B-3");
        const QString tip = QString::fromLatin1(line.caption) + (b3 ? QStringLiteral(":") : QString());
        f << PageField::label(QStringLiteral("lblFields%1").arg(1007 + index), QString::fromLatin1(line.caption),
                              {180, line.top, 0, 0})
                 .tip(tip)
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(1507 + index), QString::fromLatin1(line.number),
                                   {6105, line.top, 600, 300});
        for (const bool high : {false, true}) {
            const Box& b = high ? line.high : line.elem;
            PageField box = PageField::number(QLatin1String(b.column), {b.left, line.top, 1500, 300}, QLatin1String(b.tag),
                                              QString::fromLatin1(PageField::kCountFormat), 0, b.open ? 7 : 10);
            // Elementary boxes take 18 to 25 and high school boxes 26 to 33. A ninth row would
            // give its elementary box 26, already used by B-1's high school box.
            box.tip(tip).tabAt((high ? 26 : 18) + index);
            // Closes both boxes of the total line B-9 as well as those of B-7 and B-8.
            if (!b.open)
                box.disabled();
            f << box;
        }
        ++index;
    }
    return l;
}

ctlATT_CS_RL_2::ctlATT_CS_RL_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}
