/*
 * Lays out a page of two residence lines and ten attendance lines, the latter driven by one table.
 * layout() walks that table to make caption, code and box for each row, and lineColumns() walks it
 * again for the column names, so the two cannot disagree on order. Totals and their
 * classroom-based parts alternate in the table, and the layout relies on that.
 */
#include "screens/county/ctlAttCoeBgADA_1.h"

#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    const char* column;
    const char* caption;
    // Held apart from the caption because the two are not always alike: A-2's box tip writes
    // "Line" with a capital and ends in a colon.
    const char* boxTip;
    const char* tag;
};

// bind Grades1to3Elementary and Grades9to12High, as the table names them, whatever
// form 49's own lines bind.
const Line kLines[] = {
    {"KindergartenElementary", "Total Kindergarten", "Total Kindergarten:", "elem"},
    {"KClassRoomADAElem", "Classroom-based ADA included in line A-1", "Classroom-based ADA included in Line A-1:", "elem"},
    {"Grades1to3Elementary", "Total Grades 1 - 3", "Total Grades 1 - 3:", "elem"},
    {"G1to3ClassRoomADAElem", "Classroom-based ADA included in line A-3", "Classroom-based ADA included in line A-3",
     "elem"},
    {"Grades4to6Elementary", "Total Grades 4 - 6", "Total Grades 4 - 6:", "elem"},
    {"G4to6ClassRoomADAElem", "Classroom-based ADA included in line A-5", "Classroom-based ADA included in line A-5",
     "elem"},
    {"Grades7to8Elementary", "Total Grades 7 - 8", "Total Grades 7 - 8:", "elem"},
    {"G7to8ClassRoomADAElem", "Classroom-based ADA included in line A-7", "Classroom-based ADA included in line A-7",
     "elem"},
    {"Grades9to12High", "Total Grades 9 - 12", "Total Grades 9 - 12:", "high"},
    {"G9to12ClassRoomADAHigh", "Classroom-based ADA included in line A-9", "Classroom-based ADA included in line A-9",
     "high"},
};

} // namespace

PageLayout ctlAttCoeBgADA_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoeBgADA_1");
    l.canvas = QSize(6960, 5580);
    l.rule = tv::LeaRule::None;
    // A five-digit district code, bold, needs some 600 twips: the names stand a blank further right.
    tv::ResidenceHeader header{{240, 360, 2900, 240}, {240, 720, 2900, 240}, 3300, 4200};
    // Set before fields() is called, which builds the header lines with these names.
    header.countyCaptionName = QStringLiteral("lblFieldsHE");
    header.districtCaptionName = QStringLiteral("lblFieldsHH");
    l.fields = header.fields();
    int n = 0;
    for (const Line& line : kLines) {
        ++n;
        // Lines are 420 twips apart: n = 1 stands at 1200 and n = 10 at 1200 + 420 * 9 = 4980,
        // ending at 5280 within the canvas height of 5580.
        const int top = 1200 + 420 * (n - 1);
        const QString caption = QLatin1String(line.caption);
        // The caption's hint ends in a colon on the total lines.
        PageField label = PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + n), caption, {240, top, 4065, 300});
        // Odd numbers are the total lines only while the table alternates; a single row put in
        // between would shift the colons to the wrong captions.
        l.fields.append(label.tip(n % 2 == 1 ? caption + QLatin1Char(':') : caption));
        l.fields.append(
            PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + n), QStringLiteral("A-%1").arg(n),
                                  {4365, top, 600, 300}));
        // Tab stops count from 0 here, so A-1 has 0 and A-10 has 9.
        l.fields.append(PageField::number(QLatin1String(line.column), {5085, top, 1500, 300}, QLatin1String(line.tag),
                                          QStringLiteral("#,##0.00; (#,##0.00)"))
                            .tip(QLatin1String(line.boxTip))
                            .tabAt(n - 1));
    }
    return l;
}

// Gives the table's own order, which is also the tab order of the boxes.
QStringList ctlAttCoeBgADA_1::lineColumns()
{
    QStringList out;
    for (const Line& line : kLines)
        out << QLatin1String(line.column);
    return out;
}

ctlAttCoeBgADA_1::ctlAttCoeBgADA_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}
