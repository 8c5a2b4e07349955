#include "screens/selpa/ctlInfantFunding_3.h"

tv::PageLayout ctlInfantFunding_3::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_3");
    l.canvas = QSize(8895, 4515);
    l.rule = tv::LeaRule::None;
    return l;
}

ctlInfantFunding_3::ctlInfantFunding_3(QWidget* parent) : tv::EntryPage(layout(), parent) {}
