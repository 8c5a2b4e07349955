/*
 * Lays out six attendance lines with an Elementary and a High School box each, then narrows which
 * boxes take input for a given district. The layout tags every Elementary box and both totals of
 * B-6 as disabled, which leaves High School B-1 to B-5 to the Grades rule. SetLEAType lets the
 * base class apply that rule and afterwards closes further boxes by the ROC/P type and an LEA
 * flag. It opens nothing itself.
 */
#include "screens/district/ctlATT_SD_2.h"

#include "core/LeaAttributes.h"
#include "core/clsGlobalParam.h"

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kHighGrades = QStringLiteral("9;A;B;C");
const QString kDisabled = QStringLiteral("disabled");

struct Line {
    const char* number;
    const char* caption;
    // Separate from boxTip for the sake of B-6, where the caption's tip is "ADA Totals" and the
    // boxes' is "ADA Totals :"; in the other lines the two are the same.
    const char* captionTip;
    const char* boxTip;
    const char* elem;
    const char* high;
    int top;
    // Height of the caption only; the boxes are 300 high throughout. B-4 has 600 for its long
    // caption, and B-5 starts 720 below it to make room.
    int height;
};

const char* const kB4Tip = "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their "
                           "18th Birthday, Participating in Full-Time Independent Study:";

const Line kLines[] = {
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)",
     "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):",
     "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA", 540, 300},
    {"B-2", "Concurrently Enrolled Secondary Students", "Concurrently Enrolled Secondary Students",
     "Concurrently Enrolled Secondary Students", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", 1380, 300},
    {"B-3", "Adults Enrolled, State Apportioned", "Adults Enrolled, State Apportioned",
     "Adults Enrolled, State Apportioned", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", 1800, 300},
    {"B-4",
     "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since Their 18th Birthday, "
     "Participating in Full-Time Independent Study",
     kB4Tip, kB4Tip, "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY", 2220, 600},
    {"B-5", "Adults in Correctional Facilities ADA", "Adults in Correctional Facilities ADA",
     "Adults in Correctional Facilities ADA", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", 2940, 300},
    {"B-6", "ADA Totals", "ADA Totals", "ADA Totals :", "ELEM_ADA_TOT", "HIGH_ADA_TOT", 3360, 300},
};

// A box tagged disabled allows 10 digits and the others 7, so a stored total too long to be typed
// in an open box still fits.
PageField box(const char* column, const QString& tag, int left, int top, const char* tip, int tabIndex)
{
    const int digits = tag == kDisabled ? 10 : 7;
    return PageField::number(QLatin1String(column), {left, top, 1500, 300}, tag, QString::fromLatin1(PageField::kAmountFormat),
                             2, digits)
        .tip(QLatin1String(tip))
        .tabAt(tabIndex);
}

} // namespace

PageLayout ctlATT_SD_2::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_2");
    l.canvas = QSize(10800, 4020);
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
    };
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), QLatin1String(line.caption),
                                         {180, line.top, 5800, line.height})
                            .tip(QLatin1String(line.captionTip)));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {6100, line.top, 600, 300}));
        l.fields.append(box(line.elem, kDisabled, 6820, line.top, line.boxTip, index));
        // The heading for the adult lines belongs between B-1 at 540 and B-2 at 1380, so it is
        // added right after the first line's Elementary box.
        if (index == 1)
            l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                                               QStringLiteral("Classes for Adults ADA (Divisor 85/135/175)"),
                                               {180, 960, 8000, 300}));
    }
    // A second pass adds the High School boxes after all the Elementary ones, so the index starts
    // again at 0.
    index = 0;
    for (const Line& line : kLines) {
        ++index;
        const QString tag = QLatin1String(line.number) == QLatin1String("B-6") ? kDisabled : kHighGrades;
        // The 6 is the number of rows in kLines: Elementary has tab positions 1 to 6 and High
        // School 7 to 12. A new row needs this offset raised, or positions would be used twice.
        l.fields.append(box(line.high, tag, 8440, line.top, line.boxTip, 6 + index));
    }
    return l;
}

ctlATT_SD_2::ctlATT_SD_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

void ctlATT_SD_2::SetLEAType(const clsGlobalParam& context)
{
    // The base call comes first because the grade rule can open boxes; closings made before it
    // could be undone.
    tv::EntryPage::SetLEAType(context);
    if (context.RocpType == 1 || context.RocpType == 5) {
        setFieldEnabled(QStringLiteral("ELEM_REG_OCCU_ADA"), false);
        setFieldEnabled(QStringLiteral("HIGH_REG_OCCU_ADA"), false);
    }
    // Independent of the ROC/P test above, so both can apply to one district. B-1 to B-4 are then
    // closed and only High School B-5 can still be open, if the grade rule opened it.
    if (tv::leaHasFlag(context, QStringLiteral("AdultEdCOEParticipation"))) {
        for (const char* column : {"HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_STU_18TH_FULL_STUDY"})
            setFieldEnabled(QLatin1String(column), false);
    }
}
