#include "screens/charter/ctlATT_CS_BG_U_1.h"

#include "core/BlockGrantRows.h"
#include "platform/Twips.h"
#include "screens/charter/BlockGrantPages.h"

#include <QEvent>
#include <QScrollBar>

using tv::PageField;

namespace {

constexpr int kCaptionLeft = 180;
constexpr int kCaptionWidth = 5800;
constexpr int kLineLeft = 6100;
constexpr int kLineWidth = 600;
constexpr int kElemLeft = 6820;
constexpr int kHighLeft = 8440;
constexpr int kBoxWidth = 1500;
constexpr int kBoxHeight = 300;

// The stem and the section digit make the column name: "G9to12" in section 1 is "G9to121", the box
// that the event filter watches.
struct Row {
    const char* stem;     // column stem; the section digit follows
    const char* caption;  // rows 1, 3, 5, 7, 9; the classroom-based rows name the line above
    bool high;            // the High School column
};

// The order carries meaning: the index gives the line number within a section, a row without a
// caption refers to the line above it, and tabPosition expects the two High School rows at indexes
// 8 and 9.
const Row kRows[10] = {
    {"Kinder", "Total Kindergarten ", false},   {"ClassKinder", nullptr, false},
    {"G1to3", "Total Grades 1 - 3 ", false},    {"ClassG1to3", nullptr, false},
    {"G4to6", "Total Grades 4 - 6 ", false},    {"ClassG4to6", nullptr, false},
    {"G7to8", "Total Grades 7 - 8 ", false},    {"ClassG7to8", nullptr, false},
    {"G9to12", "Total Grades 9 - 12 ", true},   {"ClassG9to12", nullptr, true},
};

const char* const kTitles[4] = {
    "Regular Elementary and High School",
    "Extended Year Special Education Special Day Class (Divisor 175 Days)",
    "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]  (Divisor 175 Days)",
    "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]  (Divisor 175 Days)",
};
const int kTitleTops[4] = {420, 5160, 9840, 14520};

int lineTop(int line)
{
    if (line <= 10)
        return 960 + 420 * (line - 1);
    if (line == 11)
        return 5520;
    if (line <= 20)
        return 6060 + 420 * (line - 12);
    if (line <= 30)
        return 10320 + 420 * (line - 21);
    if (line <= 40)
        return 15120 + 420 * (line - 31);
    return line == 41 ? 19560 : line == 42 ? 20010 : 20460;
}

QString lineCaption(int line, const Row& row)
{
    if (row.caption)
        return QString::fromLatin1(row.caption);
    // The classroom-based part of the line above, with the printed form's three odd spellings.
    if (line == 2)
        return QStringLiteral("Classroom-based ADA Included in line A-1");
    if (line == 22 || line == 28)
        return QStringLiteral("Classroom-based  ADA included in line A-%1").arg(line - 1);
    return QStringLiteral("Classroom-based ADA included in line A-%1").arg(line - 1);
}

// The column-wise tab order: the elementary boxes of all sections, the elementary enrolment,
// the high-school boxes, the high-school enrolment.
int tabPosition(int section, int rowIndex)
{
    // Elementary boxes take 1 to 32: section 4, index 7 gives 1 + 24 + 7 = 32. The elementary
    // enrolment box has 33, the high-school boxes run from 34 to 41 and their enrolment box has
    // 42. Another row or section would collide with these fixed numbers.
    if (!kRows[rowIndex].high)
        return 1 + (section - 1) * 8 + rowIndex;
    return 34 + (section - 1) * 2 + (rowIndex - 8);
}

QRect box(bool high, int line)
{
    return {high ? kHighLeft : kElemLeft, lineTop(line), kBoxWidth, kBoxHeight};
}

} // namespace

tv::PageLayout ctlATT_CS_BG_U_1::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlATT_CS_BG_U_1");
    // The canvas must reach below the last line, whose boxes end at 20460 + 300 = 20760.
    l.canvas = {10440, 21105};
    l.frameTop = 60;
    l.rule = tv::LeaRule::None;
    QVector<PageField>& f = l.fields;
    f << PageField::heading(QStringLiteral("lblFieldsH"), QString::fromLatin1(kTitles[0]), {kCaptionLeft, kTitleTops[0], 6000, 240})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {kElemLeft, 660, kBoxWidth, 240})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {kHighLeft, 660, kBoxWidth, 240});
    for (int section = 1; section <= 4; ++section) {
        // The first section's title was already added above, together with the column headings.
        // The titles of sections 3 and 4 are long and get double height.
        if (section > 1)
            f << PageField::heading(QStringLiteral("lblFieldsT%1").arg(section), QString::fromLatin1(kTitles[section - 1]),
                                    {kCaptionLeft, kTitleTops[section - 1], 9800, section >= 3 ? 480 : 240});
        for (int k = 0; k < 10; ++k) {
            const int line = 10 * (section - 1) + k + 1;
            const QString caption = lineCaption(line, kRows[k]);
            const QString number = QStringLiteral("A-%1").arg(line);
            f << PageField::label(QStringLiteral("lblFields%1").arg(line), caption, {kCaptionLeft, lineTop(line), kCaptionWidth, 0})
              << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(line), number, {kLineLeft, lineTop(line), kLineWidth, 240})
              << PageField::number(QLatin1String(kRows[k].stem) + QString::number(section), box(kRows[k].high, line),
                                   QStringLiteral("1"))
                     .tip(caption)
                     .tabAt(tabPosition(section, k));
        }
    }
    // These lines fill both columns, which is why the placeholder loop in the constructor ends at
    // 40.
    const struct {
        int line;
        const char* caption;
        const char* elem;
        const char* high;
        bool total;
    } closing[] = {
        {41, "ADA Totals", "RES_ELEM_ADA_TOT", "RES_HIGH_ADA_TOT", true},
        {42, "Classroom-based ADA totals", "ClassTotElem", "ClassTotHigh", true},
        {43, "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", "RES_ELEM_GRADE1TO12_ENROLL",
         "RES_HIGH_GRADE1TO12_ENROLL", false},
    };
    for (const auto& c : closing) {
        const QString caption = QString::fromLatin1(c.caption);
        f << PageField::label(QStringLiteral("lblFields%1").arg(c.line), caption, {kCaptionLeft, lineTop(c.line), kCaptionWidth, 0})
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(c.line), QStringLiteral("A-%1").arg(c.line),
                                   {kLineLeft, lineTop(c.line), kLineWidth, 240});
        for (const bool high : {false, true}) {
            const QString column = QLatin1String(high ? c.high : c.elem);
            if (c.total) {
                // Shown and bound, never typed in: the calculation fills them.
                f << PageField::number(column, box(high, c.line), QStringLiteral("W")).tip(caption).disabled();
            } else {
                // Tag "1" puts the enrolment boxes under the same kind rule as the ADA boxes,
                // while the "W" of the totals is no number and leaves them disabled.
                f << PageField::number(column, box(high, c.line), QStringLiteral("1"),
                                       QString::fromLatin1(PageField::kCountFormat), 0, 9)
                         .tip(caption)
                         .tabAt(high ? 42 : 33);
            }
        }
    }
    return l;
}

ctlATT_CS_BG_U_1::ctlATT_CS_BG_U_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The cells a line does not use: grey, 0.00, never bound, never in the tab order.
    for (int line = 1; line <= 40; ++line) {
        const Row& row = kRows[(line - 1) % 10];
        blockgrantpages::addPlaceholder(this, QStringLiteral("Unused%1").arg(line), box(!row.high, line),
                                        QStringLiteral("W"), lineCaption(line, row));
    }
    // Reaching the high-school column shows the top of the page, where that column begins.
    if (QWidget* first = field(QStringLiteral("G9to121")))
        first->installEventFilter(this);
}

bool ctlATT_CS_BG_U_1::eventFilter(QObject* watched, QEvent* event)
{
    // The base class handles the event first, so the scroll to the top comes last and stands. Its
    // result is returned unchanged, which means that scrolling does not consume the focus event.
    const bool handled = tv::EntryPage::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && watched == field(QStringLiteral("G9to121")) && vScroll())
        vScroll()->setValue(vScroll()->minimum());
    return handled;
}

// The context is not used; the row kind alone decides.
void ctlATT_CS_BG_U_1::SetLEAType(const clsGlobalParam&)
{
    blockgrantpages::applyAdaKindRule(*this);
}
