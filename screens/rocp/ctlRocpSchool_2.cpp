/*
 * Provides a page with a single whole-number box, B-1, and lets a host read and set its value from
 * code. The layout names the box after its column, and both accessors reach it by that same name.
 */
#include "screens/rocp/ctlRocpSchool_2.h"

using tv::PageField;

namespace {

// Shared by layout(), the getter and the setter; if the names differed, the accessors would no
// longer address the box.
const QString kColumn = QStringLiteral("EstimatedAnnualADA");

} // namespace

tv::PageLayout ctlRocpSchool_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlRocpSchool_2");
    l.canvas = QSize(10800, 1320);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::label(QStringLiteral("lblFields"), QStringLiteral("Estimated Annual ADA"), {180, 540, 5800, 300}),
        PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("B-1"), {6100, 540, 600, 300}),
        PageField::label(QStringLiteral("lblFields2"), QString(), {6700, 540, 120, 300}),
        // Whole numbers with group separators.
        PageField::number(kColumn, {6820, 540, 1500, 300}, QString(), QStringLiteral("#,##0"), 0),
    };
    return l;
}

ctlRocpSchool_2::ctlRocpSchool_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}

double ctlRocpSchool_2::EstimatedAnnualADA() const
{
    return value(kColumn);
}

void ctlRocpSchool_2::setEstimatedAnnualADA(double v)
{
    setValue(kColumn, v);
}
