/*
 * Draws ten ADA lines in two columns, where one cell of each line is a bound box and the opposite
 * one a placeholder. layout() declares the captions, line numbers and bound boxes; once the base
 * page exists, the constructor adds the placeholders through blockgrantpages::addPlaceholder. Both
 * walk the same table and use the same lineTop(), which keeps the two cells of a line level.
 * Opening and closing the fields is left to the shared rule that SetLEAType calls.
 */
#include "screens/charter/ctlAttCsBgU4.h"

#include "screens/charter/BlockGrantPages.h"

#include <QLabel>

using tv::PageField;

namespace {

// Left edges of the two columns. A line's bound box and its placeholder must take opposite ones,
// or they would lie on top of each other.
constexpr int kElemLeft = 6840;
constexpr int kHighLeft = 8460;

// The high flag places both cells. B-9 has it set, so its bound box goes to 8460 and its
// placeholder to 6840; for B-1 it is the other way round.
struct Line {
    const char* number;
    const char* caption;
    const char* column;       // the bound box
    bool high;                // the bound box is in the High School column
    const char* placeholder;  // the other cell
    const char* placeholderTag;
    const char* placeholderTip;
    int placeholderDigits;    // before the point
    const char* tip;
};

// The placeholders' tooltips write "Line" where the fields' write "line", as designed.
const Line kLines[] = {
    {"B-1", "Kindergarten", "RES_ELEM_SP_ED_KINDER", false, "unused1", "high;disabled",
     "Special Education ADA Included in A-1:", 10, "Special Education ADA Included in A-1:"},
    {"B-2", "Classroom-based ADA included in line B-1", "ClassB2Elem", false, "unused2", "high;disabled",
     "Classroom-based ADA included in Line B-1:", 7, "Classroom-based ADA included in line B-1:"},
    {"B-3", "Grades 1 - 3", "RES_ELEM_SP_ED_56836_1TO3", false, "unused3", "high;disabled", "Grades 1 - 3:", 10,
     "Grades 1 - 3:"},
    {"B-4", "Classroom-based ADA included in line B-3", "ClassB4Elem", false, "unused4", "high;disabled",
     "Classroom-based ADA included in Line B-3:", 7, "Classroom-based ADA included in line B-3:"},
    {"B-5", "Grades 4 - 6", "RES_ELEM_SP_ED_56836_4TO6", false, "unused5", "high;disabled", "Grades 4 - 6:", 10,
     "Grades 4 - 6:"},
    {"B-6", "Classroom-based ADA included in line B-5", "ClassB6Elem", false, "unused6", "high;disabled",
     "Classroom-based ADA included in Line B-5:", 7, "Classroom-based ADA included in line B-5:"},
    {"B-7", "Grades 7 - 8", "RES_ELEM_SP_ED_56836_7TO8", false, "unused7", "high;disabled", "Grades 7 - 8:", 10,
     "Grades 7 - 8:"},
    {"B-8", "Classroom-based ADA included in line B-7", "ClassB8Elem", false, "unused8", "high;disabled",
     "Classroom-based ADA included in Line B-7:", 7, "Classroom-based ADA included in line B-7:"},
    {"B-9", "Grades 9 - 12", "RES_HIGH_SP_ED_56836_9TO12", true, "unused9", "elem;disabled", "Grades 9 - 12:", 10,
     "Grades 9 - 12:"},
    {"B-10", "Classroom-based ADA included in line B-9", "ClassB10High", true, "unused110", "elem",
     "Classroom-based ADA included in Line B-9:", 7, "Classroom-based ADA included in line B-9:"},
};

// Takes a zero-based index: B-1 is 0 and gives 1320, B-10 is 9 and gives 4560. With boxes 300 high
// this leaves 60 between lines, and the last box ends at 4860, inside the canvas height of 5100.
int lineTop(int index)
{
    return 1320 + 360 * index;
}

} // namespace

tv::PageLayout ctlAttCsBgU4::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlAttCsBgU4");
    l.canvas = {10440, 5100};
    // The layout itself carries no LEA rule; the fields' state comes from SetLEAType.
    l.rule = tv::LeaRule::None;
    l.tagDisables = false;
    QVector<PageField>& f = l.fields;
    f << PageField::heading(QStringLiteral("lblFieldsH"),
                            QStringLiteral("Special Ed-Nonpublic, Nonsectarian Schools/Licensed Children's Institutions ADA "
                                           "per E.C. 56836.16 included in Section A"),
                            {180, 720, 6735, 480})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336});
    // Counts from 1, since it also numbers the label names and the tab order; lineTop() therefore
    // gets tab - 1.
    int tab = 1;
    for (const Line& line : kLines) {
        const int top = lineTop(tab - 1);
        const QString caption = QString::fromLatin1(line.caption);
        // Sized to their text: in the designed width a classroom-based caption wraps onto the
        // next line's.
        f << PageField::label(QStringLiteral("lblFields%1").arg(tab), caption, {240, top, 0, 0})
                 .tip(caption + QStringLiteral(":"))
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(tab), QString::fromLatin1(line.number),
                                   {6165, top, 600, 300})
          << PageField::number(QLatin1String(line.column), {line.high ? kHighLeft : kElemLeft, top, 1500, 300},
                               QStringLiteral("1"))
                 .tip(QString::fromLatin1(line.tip))
                 .tabAt(tab);
        ++tab;
    }
    return l;
}

// layout() is static, so it can run before the base is constructed. The placeholders need the
// finished page and are added in the body, which also keeps them out of the layout's field list.
ctlAttCsBgU4::ctlAttCsBgU4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    if (auto* heading = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH"))))
        heading->setWordWrap(true);
    // Zero-based here, unlike tab in layout(), so it goes to lineTop() unchanged.
    int index = 0;
    for (const Line& line : kLines) {
        blockgrantpages::addPlaceholder(this, QLatin1String(line.placeholder),
                                        {line.high ? kElemLeft : kHighLeft, lineTop(index), 1500, 300},
                                        QLatin1String(line.placeholderTag), QLatin1String(line.placeholderTip), line.placeholderDigits);
        ++index;
    }
}

// The context is not read and the base version is not called: the shared rule gets the page alone
// and decides the state of the fields.
void ctlAttCsBgU4::SetLEAType(const clsGlobalParam&)
{
    blockgrantpages::applyAdaKindRule(*this);
}
