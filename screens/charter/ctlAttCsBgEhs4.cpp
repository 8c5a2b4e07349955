/*
 * Builds a fixed page of ten ADA lines, with an Elementary and a High School box on each, from one
 * table. layout() turns a table row into a caption, a line number and two number boxes, and the
 * constructor hands the finished PageLayout to tv::EntryPage. After that only the heading label is
 * touched, so a change to a box is a change to its table row. Whether a box accepts entries is
 * settled by the row's open flag while the layout is built.
 */
#include "screens/charter/ctlAttCsBgEhs4.h"

#include <QLabel>

using tv::PageField;

namespace {

// One box of a line. Only open decides whether layout() calls disabled() on it; the tag is passed
// along unread.
struct Cell {
    const char* column;  // the box is "txt" + column
    const char* tag;
    bool open;
    const char* tip;
};

// top places the line number and both boxes, captionTop the caption alone. That is how B-8 draws
// its caption at 4575 while its boxes stand at 4582.
struct Line {
    const char* number;
    const char* caption;
    int top;
    int captionTop;
    Cell elem;
    Cell high;
};

// The Tags are stored and read by no rule (B-10's do not match their states); the doubled colons
// of four tooltips are as designed.
const Line kLines[] = {
    {"B-1", "Kindergarten", 1320, 1320, {"ELEM_SP_ED_56836_KINDER", "elem", true, "Kindergarten:"},
     {"HIGH_SP_ED_56836_KINDER", "high;disabled", false, "Kindergarten:"}},
    {"B-2", "Classroom-based ADA included in Line B-1", 1786, 1786,
     {"ClassB2Elem", "elem", true, "Classroom-based ADA included in Line B-1:"},
     {"ClassB2High", "high;disabled", false, "Classroom-based ADA included in Line B-1:"}},
    {"B-3", "Grades 1 - 3", 2252, 2252, {"ELEM_SP_ED_56836_1TO3", "elem", true, "Grades 1 - 3:"},
     {"HIGH_SP_ED_56836_1TO3", "disabled;high", false, "Grades 1 - 3::"}},
    {"B-4", "Classroom-based ADA included in Line B-3", 2718, 2718,
     {"ClassB4Elem", "elem", true, "Classroom-based ADA included in Line B-3:"},
     {"ClassB4High", "high;disabled", false, "Classroom-based ADA included in Line B-3:"}},
    {"B-5", "Grades 4 - 6", 3184, 3184, {"ELEM_SP_ED_56836_4to6", "elem", true, "Grades 4 - 6:"},
     {"HIGH_SP_ED_56836_4to6", "disabled;high", false, "Grades 4 - 6::"}},
    {"B-6", "Classroom-based ADA included in Line B-5", 3650, 3650,
     {"ClassB6Elem", "elem", true, "Classroom-based ADA included in Line B-5:"},
     {"ClassB6High", "high;disabled", false, "Classroom-based ADA included in Line B-5:"}},
    {"B-7", "Grades 7 - 8", 4116, 4116, {"ELEM_SP_ED_56836_7to8", "elem", true, "Grades 7 - 8:"},
     {"HIGH_SP_ED_56836_7to8", "disabled;high", false, "Grades 7 - 8::"}},
    {"B-8", "Classroom-based ADA included in Line B-7", 4582, 4575,
     {"ClassB8Elem", "elem", true, "Classroom-based ADA included in Line B-7:"},
     {"ClassB8High", "high;disabled", false, "Classroom-based ADA included in Line B-7:"}},
    {"B-9", "Grades 9 - 12", 5048, 5048, {"ELEM_SP_ED_56836_9to12", "disabled;elem", false, "Grades 9 - 12::"},
     {"HIGH_SP_ED_56836_9to12", "high", true, "Grades 9 - 12:"}},
    {"B-10", "Classroom-based ADA included in Line B-9", 5520, 5520,
     {"ClassB10Elem", "elem", false, "Classroom-based ADA included in Line B-9:"},
     {"ClassB10High", "high;disabled", true, "Classroom-based ADA included in Line B-9:"}},
};

} // namespace

tv::PageLayout ctlAttCsBgEhs4::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlAttCsBgEhs4");
    l.canvas = {10200, 6180};
    l.rule = tv::LeaRule::None;
    // B-10's High School box is tagged "high;disabled" and is still meant to be open, so the tags
    // must not close boxes here.
    l.tagDisables = false;
    QVector<PageField>& f = l.fields;
    f << PageField::heading(QStringLiteral("lblFieldsH"),
                            QStringLiteral("Special Ed-Nonpublic, Nonsectarian Schools/ Licensed Children's Institutions ADA "
                                           "per [E.C. 56836.16] included in Section A"),
                            {180, 660, 6135, 540})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336});
    const int lines = int(std::size(kLines));
    for (int i = 0; i < lines; ++i) {
        const Line& line = kLines[i];
        const QString caption = QString::fromLatin1(line.caption);
        f << PageField::label(QStringLiteral("lblFields%1").arg(i + 1), caption, {120, line.captionTop, 0, 0})
                 .tip(caption + QStringLiteral(":"))
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(i + 1), QString::fromLatin1(line.number),
                                   {6045, line.top, 600, 300});
    }
    // The Elementary column first (tab 1 to 10), then the High School column (11 to 20).
    for (const bool high : {false, true}) {
        for (int i = 0; i < lines; ++i) {
            const Cell& cell = high ? kLines[i].high : kLines[i].elem;
            // Compares the text, not the pointers, and minds the case. If the column is respelled
            // in the table, it must be respelled here too, or the box drops from 10 to 7 without
            // any error.
            const bool wide = QLatin1String(cell.column) == QLatin1String("ELEM_SP_ED_56836_9to12");
            PageField box = PageField::number(QLatin1String(cell.column), {high ? 8385 : 6765, kLines[i].top, 1500, 300},
                                              QLatin1String(cell.tag), QString::fromLatin1(PageField::kAmountFormat), 2,
                                              wide ? 10 : 7);
            // For B-4, i is 3: its Elementary box gets tab 4 and its High School box tab 14. The
            // 11 assumes ten lines; an eleventh row would give two boxes the same tab position.
            box.tip(QLatin1String(cell.tip)).tabAt((high ? 11 : 1) + i);
            if (!cell.open)
                box.disabled();
            // The list takes a copy, so the tip, the tab position and the disabled state have to
            // be set on box before this.
            f << box;
        }
    }
    return l;
}

ctlAttCsBgEhs4::ctlAttCsBgEhs4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The heading text is too long for one line of its 6135 width. The label is found by the name
    // given in layout(); if the two names differ, the heading just stays unwrapped.
    if (auto* heading = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH"))))
        heading->setWordWrap(true);
}
