/*
 * Describes section B of the basic-aid choice attendance screen as a plan and leaves the making of
 * the fields to the shared otherAdaPage(). layout() sets the name, the canvas, the headings and
 * seven line places, then adjusts single places by index before it passes the plan on. The plan
 * gives no line numbers or data columns, so the order of the lines has to be the one
 * otherAdaPage() expects.
 */
#include "screens/district/ctlATT_SD_BS_2.h"

#include "screens/shared/ResidenceAttendance.h"

using tv::PageField;
using tv::PageLayout;
using tv::residence::LinePlace;

namespace {

// The box and caption tips are passed separately because they can differ: ADA Totals has a colon
// in the tip of its boxes but not in that of its caption. The height is that of the caption only.
LinePlace line(const char* caption, int top, const char* boxTip, const char* captionTip, int height = 420)
{
    LinePlace p;
    p.caption = QLatin1String(caption);
    p.top = top;
    p.boxTip = QLatin1String(boxTip);
    p.captionTip = QLatin1String(captionTip);
    p.captionSize = QSize(5805, height);
    return p;
}

} // namespace

PageLayout ctlATT_SD_BS_2::layout()
{
    // Used for both tips of B-4. The caption is written out separately because its text is not
    // identical. That caption is given a height of 600, so from its top at 2280 it ends at 2880,
    // just where B-5 starts.
    const char* const b4 = "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since "
                           "Their 18th Birthday, Participating in Full-Time Independent Study:";
    const char* const b7 = "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A";
    tv::residence::PagePlan plan;
    plan.name = QStringLiteral("ctlATT_SD_BS_2");
    plan.canvas = QSize(10800, 4740);
    plan.labels = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 330}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 330}),
        PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                           QStringLiteral("Classes for Adults ADA (Divisor 85/135/175)"), {180, 960, 7995, 300}),
    };
    plan.lines = {
        line("Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 540,
             "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):",
             "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):"),
        line("Concurrently Enrolled Secondary Students", 1410, "Concurrently Enrolled Secondary Students",
             "Concurrently Enrolled Secondary Students"),
        line("Adults Enrolled, State Apportioned", 1860, "Adults Enrolled, State Apportioned",
             "Adults Enrolled, State Apportioned"),
        line("Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since "
             "Their 18th Birthday, Participating in Full-Time Independent Study",
             2280, b4, b4, 600),
        line("Adults in Correctional Facilities ADA", 2880, "Adults in Correctional Facilities ADA",
             "Adults in Correctional Facilities ADA"),
        line("ADA Totals", 3510, "ADA Totals:", "ADA Totals"),
        line(b7, 3960, b7, b7),
    };
    // B-1 stands a little left of the other lines.
    plan.lines[0].codeLeft = 6100;
    // With these values the B-1 boxes line up with the column headings, which also start at 6820
    // and 8440.
    plan.lines[0].elemLeft = 6820;
    plan.lines[0].highLeft = 8440;
    // Indexes count from zero, so 5 is B-6, the totals line. A line inserted above it would move
    // this tag to the wrong line.
    plan.lines[5].highTag = QStringLiteral("high;disabled");
    return tv::residence::otherAdaPage(plan);
}

ctlATT_SD_BS_2::ctlATT_SD_BS_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
