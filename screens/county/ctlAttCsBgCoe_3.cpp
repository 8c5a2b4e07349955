#include "screens/county/ctlAttCsBgCoe_3.h"

tv::PageLayout ctlAttCsBgCoe_3::layout()
{
    // Form 41's lines, boxes, Tags and places; the frame of form 49's pages.
    tv::PageLayout l = ctlATT_CS_RL_3::layout();
    l.name = QStringLiteral("ctlAttCsBgCoe_3");
    l.canvas = {10800, 7380};
    l.frameTop = 0;
    return l;
}

ctlAttCsBgCoe_3::ctlAttCsBgCoe_3(QWidget* parent) : ctlATT_CS_RL_3(layout(), parent) {}
