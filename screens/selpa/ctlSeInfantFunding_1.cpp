/*
 * Lays out a grid of twelve unit boxes from one table, which also maps each box's property name to
 * a units column. layout() makes the boxes with their tags and closed state, while properties()
 * and unitsColumn() let a caller go through the names and translate each one. The class keeps no
 * state of its own.
 */
#include "screens/selpa/ctlSeInfantFunding_1.h"

using tv::PageField;

namespace {

const char* const kFormat = "#,##0.00; (#,##0.00)";

// property names the box on the page and unitsColumn is the name it translates to; open is the
// state at creation, apart from the tags that the page rule reads.
struct Box {
    const char* property;
    int left;
    int top;
    bool open;
    const char* unitsColumn;
};

// The SDC Operated boxes are tagged "high" like the open ones but are created closed all the same.
const Box kBoxes[] = {
    {"SDC1Allocated", 1305, 960, false, "InAllocSDC1"}, {"SDC1Operated", 3305, 960, false, "InOpSDC1"},
    {"SDC1Severe", 5305, 960, true, "InSeSDC1"},        {"SDC1NonSevere", 7305, 960, true, "InNSeSDC1"},
    {"SDC2Allocated", 1305, 1440, false, "InAllocSDC2"}, {"SDC2Operated", 3310, 1440, false, "InOpSDC2"},
    {"SDC2Severe", 5315, 1440, true, "InSeSDC2"},       {"SDC2NonSevere", 7320, 1440, true, "InNSeSDC2"},
    {"RSPAllocated", 1305, 1920, false, "InAllocRs"},    {"RSPOperated", 3310, 1920, true, "InOpRs"},
    {"DISAllocated", 1305, 2400, false, "InAllocDIS"},   {"DISOperated", 3310, 2400, true, "InOpDIS"},
};

} // namespace

tv::PageLayout ctlSeInfantFunding_1::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlSeInfantFunding_1");
    l.canvas = QSize(9960, 3540);
    // Closes only: the boxes tagged "disabled", and with the district type exactly "Elem" every
    // box tagged "high" (with exactly "high", those tagged "elem": none).
    l.rule = tv::LeaRule::ClosingWords;
    const char* const headings[] = {"Allocated", "Operated", "Severe", "Non Severe"};
    // Headings and boxes are placed by separate numbers, so moving a column means changing both
    // this list and kBoxes.
    const int headingLefts[] = {1680, 3645, 5745, 7560};
    for (int i = 0; i < 4; ++i)
        l.fields.append(PageField::heading(QStringLiteral("lblHeading(%1)").arg(i), QLatin1String(headings[i]),
                                           {headingLefts[i], 600, 0, 0})
                            .tip(QLatin1String(headings[i]) + QLatin1Char(':')));
    const char* const rows[] = {"SDC1", "SDC2", "RSP", "DIS"};
    const int rowTops[] = {1080, 1515, 1965, 2400};
    for (int i = 0; i < 4; ++i)
        l.fields.append(PageField::heading(QStringLiteral("lblRow(%1)").arg(i), QLatin1String(rows[i]),
                                           {180, rowTops[i], 0, 0})
                            .tip(QLatin1String(rows[i]) + QLatin1Char(':')));
    for (const Box& b : kBoxes) {
        // The left edge picks the tag: 1305 marks the allocated column, which is tagged "disabled"
        // as well. Moving that column without changing this test would drop the tag.
        PageField f = PageField::number(QLatin1String(b.property), {b.left, b.top, 1500, 300},
                                        QLatin1String(b.left == 1305 ? "high;disabled" : "high"),
                                        QLatin1String(kFormat));
        // Done before the append, so that the field goes into the layout already closed. It
        // applies to the four allocated and two SDC operated boxes; the other six start open.
        if (!b.open)
            f.disabled();
        l.fields.append(f);
    }
    return l;
}

// Follows the table row by row, closed boxes included.
QStringList ctlSeInfantFunding_1::properties()
{
    QStringList out;
    for (const Box& b : kBoxes)
        out << QLatin1String(b.property);
    return out;
}

// The match is exact, case included: "SDC1Severe" gives "InSeSDC1", and a name not in the table
// gives an empty string.
QString ctlSeInfantFunding_1::unitsColumn(const QString& property)
{
    for (const Box& b : kBoxes)
        if (property == QLatin1String(b.property))
            return QLatin1String(b.unitsColumn);
    return {};
}

ctlSeInfantFunding_1::ctlSeInfantFunding_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}
