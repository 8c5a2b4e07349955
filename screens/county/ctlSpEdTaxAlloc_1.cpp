/*
 * Lays out one percentage box under a SELPA heading whose code and name start empty. The
 * constructor finds those two labels and notes where the name starts; setSelpa() then fills them
 * through the lookup shared with ctlSelpaADAAlloc_1.
 */
#include "screens/county/ctlSpEdTaxAlloc_1.h"

#include "screens/county/ctlSelpaADAAlloc_1.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

PageLayout ctlSpEdTaxAlloc_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSpEdTaxAlloc_1");
    // Wide enough for a long SELPA name after the code.
    l.canvas = QSize(10800, 2400);
    l.rule = tv::LeaRule::None;
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("SELPA"), {180, 360, 600, 195}));
    // The constructor finds this label and the next by these names. The code has 390 units before
    // the name begins.
    l.fields.append(PageField::heading(QStringLiteral("lblCountyID"), QString(), {6690, 360, 0, 195}));
    l.fields.append(PageField::heading(QStringLiteral("lblCountyName"), QString(), {7080, 360, 0, 195}));
    l.fields.append(PageField::label(QStringLiteral("lblFields"), QStringLiteral("Percentage of Tax Allocation"),
                                     {180, 1740, 6000, 195}));
    l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(0)"), QStringLiteral("A-1"), {6375, 1740, 300, 195}));
    l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(1)"), QStringLiteral("%"), {6795, 1740, 150, 195}));
    // Three digits before the point and nine after it.
    l.fields.append(PageField::number(QStringLiteral("TaxPer"), {7065, 1740, 1500, 300}, QString(),
                                      QStringLiteral("#,##0.000000000"), 9, 3)
                        .tabAt(0));
    return l;
}

ctlSpEdTaxAlloc_1::ctlSpEdTaxAlloc_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Either pointer is null if no QLabel has that name, and showSelpa() then returns without
    // showing anything.
    lblCountyID = qobject_cast<QLabel*>(control(QStringLiteral("lblCountyID")));
    lblCountyName = qobject_cast<QLabel*>(control(QStringLiteral("lblCountyName")));
    if (lblCountyID)
        lblCountyID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Taken before the first setSelpa(), which may push the name right of a long code. Measuring
    // from this fixed start lets the name move back when a shorter code follows.
    if (lblCountyName)
        m_nameLeft = lblCountyName->x();
}

void ctlSpEdTaxAlloc_1::setSelpa(const QString& districtId, int schoolId, int reportYear)
{
    // A code of "7" shows as "07"; one that isn't a number shows as it stands, with an empty name.
    ctlSelpaADAAlloc_1::showSelpa(*this, lblCountyID, lblCountyName, m_nameLeft, districtId, schoolId, reportYear);
}

double ctlSpEdTaxAlloc_1::taxPer() const
{
    return value(QStringLiteral("TaxPer"));
}
