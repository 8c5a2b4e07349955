#include "screens/selpa/ctlInfantFunding_2.h"

tv::PageLayout ctlInfantFunding_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_2");
    l.canvas = QSize(10560, 5700);
    l.rule = tv::LeaRule::None;
    return l;
}

ctlInfantFunding_2::ctlInfantFunding_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}
