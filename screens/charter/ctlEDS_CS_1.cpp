/*
 * Lays out two whole-number pupil counts from a small table and leaves everything else to
 * tv::EntryPage. Each row becomes a wrapped caption, a line number, an empty label and a count
 * box, and the constructor does no more than pass the layout on.
 */
#include "screens/charter/ctlEDS_CS_1.h"

using tv::PageField;
using tv::PageLayout;

namespace {

// Caption and tip are kept apart because they differ: the tips end in a colon, and A-1's is
// capitalised differently.
struct Row {
    const char* number;
    const char* column;
    const char* caption;
    const char* tip;
    int top;
    int captionHeight;
};

// The tops are set by hand around the caption heights: A-1 ends at 1140, before A-2 starts at
// 1260, and A-2 ends at 2160 on a canvas of 2640. A taller caption means moving what follows.
const Row kRows[] = {
    {"A-1", "PUPIL_FREE_MEAL",
     "Pupils who are eligible for free and reduced price meals pursuant to federal eligibility criteria",
     "Pupils Who Are Eligible for Free and Reduced Price Meals pursuant to federal eligibility criteria:", 540, 600},
    {"A-2", "ENGLISH_LEARNERS",
     "English Language Learners. Children who do not speak English or whose natural language is not English and who "
     "are not able to perform ordinary classroom work in English",
     "English Language Learners. Children who do not speak English or whose natural language is not English and who "
     "are not able to perform ordinary classroom work in English:",
     1260, 900},
};

} // namespace

PageLayout ctlEDS_CS_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlEDS_CS_1");
    l.canvas = QSize(10800, 2640);
    // The boxes' Tag "high" is no enabling word here: nothing decides them.
    l.rule = tv::LeaRule::None;
    // Raised before use, so A-1 gets lblFields(1001), lblFields1(1501) and tab 1.
    int index = 0;
    for (const Row& row : kRows) {
        ++index;
        const QString tip = QLatin1String(row.tip);
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), QLatin1String(row.caption),
                                         {180, row.top, 5800, row.captionHeight})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(row.number), {6100, row.top, 600, 300}));
        // Holds no text; it fills the strip from 6700 to the box at 6820.
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields2(%1)").arg(1500 + index), QString(),
                                              {6700, row.top, 120, 300}));
        l.fields.append(PageField::number(QLatin1String(row.column), {6820, row.top, 1500, 300}, QStringLiteral("high"),
                                          QString::fromLatin1(PageField::kCountFormat), 0, 7)
                            .tip(tip)
                            .tabAt(index));
    }
    return l;
}

ctlEDS_CS_1::ctlEDS_CS_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
