/*
 * Describes section A of the attendance supplement screen as a plan and lets the shared
 * regularAdaPage() turn it into fields. layout() takes the residence labels from ResidenceHeader,
 * adds the section and column headings, and lists seventeen line places in order from A-1 to A-17.
 * Only captions, positions and tips are set here; line numbers, data columns and grade tags are
 * not, so they depend on the shared code and on the order of the list.
 */
#include "screens/district/ctlATT_SD_SUPP_1.h"

#include "screens/shared/ResidenceAttendance.h"
#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;
using tv::residence::LinePlace;

namespace {

// A line of section A; its tool tip is the caption and a colon unless told otherwise.
LinePlace line(const char* caption, int top, bool colon = true)
{
    LinePlace p;
    p.caption = QLatin1String(caption);
    p.top = top;
    // Built from p.caption, which must therefore be set first. Kindergarten gives the tip
    // "Kindergarten:", while Home and Hospital, passed with false, keeps its bare caption.
    p.boxTip = colon ? p.caption + QLatin1Char(':') : p.caption;
    return p;
}

} // namespace

PageLayout ctlATT_SD_SUPP_1::layout()
{
    tv::residence::PagePlan plan;
    plan.name = QStringLiteral("ctlATT_SD_SUPP_1");
    plan.canvas = QSize(10800, 9720);
    plan.frameTop = 120;
    // The residence lines: the host fills the code and name labels (EntryPage::setResidenceLines).
    plan.labels = tv::ResidenceHeader{{180, 60, 3405, 330}, {180, 480, 3765, 330}, 6120, 7140}.fields();
    // Appends to the residence labels assigned just above; a plain assignment here would drop them
    // from the page.
    plan.labels += {
        PageField::heading(QStringLiteral("lblFieldsH(1501)"), QStringLiteral("Regular Elementary and High School (ADA)"),
                           {180, 960, 7995, 330}),
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6825, 960, 1500, 330}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8445, 960, 1500, 330}),
        PageField::heading(QStringLiteral("lblFieldsH(1502)"), QStringLiteral("Extended Year (ADA)  (Divisor 175)"),
                           {180, 7290, 7995, 330}),
    };
    // The position in this list is what identifies a line, so a new entry belongs at its place in
    // the section and the index used below must follow. The gap between 6840 and 7740 leaves room
    // for the extended year heading at 7290.
    plan.lines = {
        line("Kindergarten", 1410),
        line("Grades 1 - 3", 1860),
        line("Grades 4 - 6", 2310),
        line("Grades 7 - 8", 2760),
        line("Grades 9 - 12", 3210),
        line("Continuation Education", 3660),
        line("Opportunity Schools and Full-Day Opportunity Classes", 4110),
        line("Home and Hospital", 4530, false),
        line("Special Education - Special Day Class", 4950),
        line("Special Education - Skilled Nursing Facility [E.C. 56836.16]", 5400, false),
        line("Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 6000, false),
        line("Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 6420, false),
        line("Community Day School (Divisor 70/135/180)", 6840),
        line("Extended Year Special Education - Special Day Class", 7740),
        line("Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", 8160, false),
        line("Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 8640, false),
        line("Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 9060, false),
    };
    // As laid out: A-15's caption and line number sit a little below its boxes.
    plan.lines[14].labelTop = 8220;
    // The plan has to be complete by now, including the changed label top of A-15, since the page
    // is built from it here.
    return tv::residence::regularAdaPage(plan);
}

ctlATT_SD_SUPP_1::ctlATT_SD_SUPP_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
