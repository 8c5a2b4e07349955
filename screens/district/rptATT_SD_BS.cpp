/*
 * Supplies the captions and column titles of a report whose line structure comes from the shared
 * residence code. reportBody() turns the captions into lines once, and the constructor and
 * boundFields() both work from that one declaration.
 */
#include "screens/district/rptATT_SD_BS.h"

using namespace tv::report;

namespace {

// Filled by position, so a caption put in the wrong place labels another line's figures. The 13
// regular, 4 extended year, 1 occupational, 4 adult, 1 total and 1 enrollment captions make 24
// lines, which in two columns give the 48 values of a block.
const tv::residence::ReportCaptions kCaptions{
    "Regular Elementary and High School ADA",
    {"Kindergarten", "Grades 1 - 3", "Grades 4 - 6", "Grades 7 - 8", "Grades 9 - 12", "Continuation Education",
     "Opportunity Schools and Full-Day Opportunity Classes", "Home and Hospital",
     "Special Education - Special Day Class", "Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "Community Day School (Divisor 70/135/180)"},
    "Extended Year ADA (Divisor 175)",
    {"Extended Year Special Education - Special Day Class",
     "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56836.16]"},
    "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)",
    "Classes for Adults ADA (Divisor 85/135/175)",
    {"Concurrently Enrolled Secondary Students", "Adults Enrolled, State Apportioned",
     "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
     "Participating in Full-Time Independent Study",
     "Adults in Correctional Facilities ADA"},
    "ADA Totals (Sum of A-1 through B-5)",
    "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)",
};

} // namespace

const EntryReportForm& rptATT_SD_BS::form()
{
    // The last member is empty, so no field is given a separate control name here.
    static const EntryReportForm declared{
        QStringLiteral("rptATT_SD_BS"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        tv::residence::reportBody(kCaptions),
        {},
    };
    return declared;
}

QStringList rptATT_SD_BS::boundFields()
{
    return ResidenceFormReport::boundFields(form());
}

rptATT_SD_BS::rptATT_SD_BS() : ResidenceFormReport(form(), {60, 360})
{
}
