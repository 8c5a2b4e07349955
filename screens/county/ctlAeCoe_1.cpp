/*
 * Lays out a page of two residence lines, built by tv::ResidenceHeader, above one two-decimal ADA
 * box, and hands it to tv::EntryPage on construction.
 */
#include "screens/county/ctlAeCoe_1.h"

#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;

PageLayout ctlAeCoe_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAeCoe_1");
    l.canvas = QSize(10800, 2400);
    l.frameTop = 120;
    l.rule = tv::LeaRule::None;
    tv::ResidenceHeader header{{180, 360, 2400, 240}, {180, 720, 2400, 240}, 4250, 5040};
    // Both caption names must be set before fields() builds the header's list from them.
    header.countyCaptionName = QStringLiteral("lblFieldsHE");
    header.districtCaptionName = QStringLiteral("lblFieldsHH");
    l.fields = header.fields();
    // Added to the header's fields, not assigned, which would drop them. The code ends at 4545 +
    // 600 = 5145, where the box begins.
    l.fields += {
        PageField::label(QStringLiteral("lblFields(1001)"), QStringLiteral("Adult Education ADA"), {180, 1740, 2500, 300})
            .tip(QStringLiteral("Adult Education ADA")),
        PageField::lineNumber(QStringLiteral("lblFields1(1501)"), QStringLiteral("A-1"), {4545, 1740, 600, 300}),
        PageField::number(QStringLiteral("ADA"), {5145, 1740, 1500, 300}, QStringLiteral("high"),
                          QStringLiteral("#,##0.00; (#,##0.00)"))
            .tip(QStringLiteral("Adult Education ADA"))
            .tabAt(1),
    };
    return l;
}

ctlAeCoe_1::ctlAeCoe_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}
