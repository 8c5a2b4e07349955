#include "screens/county/ctlAeCoe_1.h"

using tv::PageField;
using tv::PageLayout;

PageLayout ctlAeCoe_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAeCoe_1");
    l.canvas = QSize(10800, 2400);
    l.frameTop = 120;
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("County of Residence"), {180, 360, 2400, 240})
            .tip(QStringLiteral("County of Residence:")),
        PageField::heading(QStringLiteral("LBLRESCOUNTYID"), QString(), {4250, 360, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESCOUNTYNAME"), QString(), {5040, 360, 0, 0}),
        PageField::heading(QStringLiteral("lblFieldsHH"), QStringLiteral("District of Residence"), {180, 720, 2400, 240})
            .tip(QStringLiteral("District of Residence:")),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTID"), QString(), {4250, 720, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTNAME"), QString(), {5040, 720, 0, 0}),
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
