#include "screens/district/ctlATT_SD_SUPP_2.h"

#include "screens/shared/ResidenceAttendance.h"

using tv::PageField;
using tv::PageLayout;
using tv::residence::LinePlace;

namespace {

// A line of section B: its caption, top, the boxes' tool tip and the caption's own.
LinePlace line(const QString& caption, int top, const QString& boxTip, const QString& captionTip)
{
    LinePlace p;
    p.caption = caption;
    p.top = top;
    p.boxTip = boxTip;
    p.captionTip = captionTip;
    return p;
}

} // namespace

PageLayout ctlATT_SD_SUPP_2::layout()
{
    // The ampersand is a character of the caption, no access key.
    const QString b1 = QStringLiteral("Regional Occupational Centers & Programs (Divisor 85/135/175)");
    const QString b2 = QStringLiteral("Concurrently Enrolled Secondary Students");
    const QString b3 = QStringLiteral("Adults Enrolled, State Apportioned");
    const QString b4 = QStringLiteral("Students 21 Years or Older and Students 19 or Older Not continuously Enrolled "
                                      "Since Their 18th Birthday, Participating in Full-Time Independent Study");
    const QString b5 = QStringLiteral("Adults in Correctional Facilities ADA");
    const QString b7 = QStringLiteral("Grades 1-12 Cumulative Enrollment Related to the ADA Reported in Section A");
    const QString colon = QStringLiteral(":");
    tv::residence::PagePlan plan;
    plan.name = QStringLiteral("ctlATT_SD_SUPP_2");
    plan.canvas = QSize(10440, 4470);
    plan.frameTop = 0;
    plan.labels = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
        PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                           QStringLiteral("Classes for Adults (ADA) (Divisor 85/135/175)"), {180, 960, 5805, 300}),
    };
    plan.lines = {
        line(b1, 540, b1 + colon, b1 + colon),
        line(b2, 1380, b2, b2),
        line(b3, 1830, b3, b3),
        line(b4, 2370, b4 + colon, b4 + colon),
        line(b5, 2850, b5, b5),
        line(QStringLiteral("ADA Totals"), 3270, QStringLiteral("ADA Totals:"), QStringLiteral("ADA Totals")),
        line(b7, 3720, b7 + colon, b7 + colon),
    };
    // B-4 wraps: two lines in the font the page was drawn with, three in a wider platform font,
    // so its caption starts a little above its boxes and B-5 stands a little lower to make room.
    plan.lines[3].labelTop = 2340;
    plan.lines[3].captionSize = QSize(5805, 585);
    plan.lines[4].top = 2930;
    plan.lines[0].codeLeft = 6100;
    plan.lines[0].elemLeft = 6820;
    plan.lines[0].highLeft = 8400;
    plan.lines[5].elemTop = 3240;
    plan.lines[6].elemLeft = 6840;
    return tv::residence::otherAdaPage(plan);
}

ctlATT_SD_SUPP_2::ctlATT_SD_SUPP_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
