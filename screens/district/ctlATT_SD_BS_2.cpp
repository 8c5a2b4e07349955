#include "screens/district/ctlATT_SD_BS_2.h"

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kElemGrades = QStringLiteral("K;O;T;3;4;5;6;7;8");
const QString kHighGrades = QStringLiteral("9;A;B;C");
const QString kDisabled = QStringLiteral("disabled");

const char* const kB4Caption = "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since "
                               "Their 18th Birthday, Participating in Full-Time Independent Study";
const char* const kB4Tip = "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their "
                           "18th Birthday, Participating in Full-Time Independent Study:";

struct Line {
    const char* number;
    const char* caption;
    const char* boxTip;
    const char* captionTip;
    const char* elem;
    QString elemTag;
    int elemTab;
    const char* high;
    QString highTag;
    int top;
    int height;
};

const Line kLines[] = {
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)",
     "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):",
     "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):", "ELEM_REG_OCCU_ADA", kDisabled, 11,
     "HIGH_REG_OCCU_ADA", kHighGrades, 540, 420},
    {"B-2", "Concurrently Enrolled Secondary Students", "Concurrently Enrolled Secondary Students",
     "Concurrently Enrolled Secondary Students", "ELEM_ADULT_EDU_CONCURR", kDisabled, 16, "HIGH_ADULT_EDU_CONCURR",
     kHighGrades, 1410, 420},
    {"B-3", "Adults Enrolled, State Apportioned", "Adults Enrolled, State Apportioned",
     "Adults Enrolled, State Apportioned", "ELEM_ADULT_EDU_NOT_CONCURR", kDisabled, 20, "HIGH_ADULT_EDU_NOT_CONCURR",
     kHighGrades, 1860, 420},
    {"B-4", kB4Caption, kB4Tip, kB4Tip, "ELEM_ADULT_STU_18TH_FULL_STUDY", kDisabled, 24,
     "HIGH_ADULT_STU_18TH_FULL_STUDY", kHighGrades, 2280, 600},
    {"B-5", "Adults in Correctional Facilities ADA", "Adults in Correctional Facilities ADA",
     "Adults in Correctional Facilities ADA", "ELEM_ADULT_EDU_CORRECTIONAL", kDisabled, 28,
     "HIGH_ADULT_EDU_CORRECTIONAL", kHighGrades, 2880, 420},
    {"B-6", "ADA Totals", "ADA Totals:", "ADA Totals", "ELEM_ADA_TOT", kDisabled, 32, "HIGH_ADA_TOT",
     QStringLiteral("high;disabled"), 3510, 420},
    {"B-7", "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A",
     "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A",
     "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A", "ELEM_GRADE1TO12_CUM_ADA",
     kElemGrades, 36, "HIGH_GRADE1TO12_CUM_ADA", kHighGrades, 3960, 420},
};

PageField box(const Line& line, bool high, int tabIndex)
{
    const bool first = QLatin1String(line.number) == QLatin1String("B-1");
    const int left = high ? (first ? 8440 : 8445) : (first ? 6820 : 6825);
    const QString column = QLatin1String(high ? line.high : line.elem);
    const QString tag = high ? line.highTag : line.elemTag;
    if (QLatin1String(line.number) == QLatin1String("B-7"))
        return PageField::number(column, {left, line.top, 1500, 300}, tag, QString::fromLatin1(PageField::kCountFormat),
                                 0, 7)
            .tip(QLatin1String(line.boxTip))
            .tabAt(tabIndex);
    // The boxes no grade opens show the row's figures and allow ten digits, so any of them fits.
    const bool shown = tag.contains(kDisabled);
    return PageField::number(column, {left, line.top, 1500, 300}, tag, QString::fromLatin1(PageField::kAmountFormat),
                             2, shown ? 10 : 7)
        .tip(QLatin1String(line.boxTip))
        .tabAt(tabIndex);
}

} // namespace

PageLayout ctlATT_SD_BS_2::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_BS_2");
    l.canvas = QSize(10800, 4740);
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 330}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 330}),
    };
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        const bool first = index == 1;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), QLatin1String(line.caption),
                                         {180, line.top, 5805, line.height})
                            .tip(QLatin1String(line.captionTip)));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {first ? 6100 : 6105, line.top, 600, 300}));
        l.fields.append(box(line, false, line.elemTab));
        l.fields.append(box(line, true, 36 + index));
        if (first)
            l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                                               QStringLiteral("Classes for Adults ADA (Divisor 85/135/175)"),
                                               {180, 960, 7995, 300}));
    }
    return l;
}

ctlATT_SD_BS_2::ctlATT_SD_BS_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
