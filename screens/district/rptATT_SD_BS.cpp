#include "screens/district/rptATT_SD_BS.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";
const char* const kCount = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;
constexpr EntryCell O = EntryCell::BlockOver;


// Height of the residence lines and their bar above the lines of the form.
constexpr int kResidenceHeight = 760;

const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Regular Elementary and High School ADA", {}},
    {"A-1", "Kindergarten", {{V, "ELEM_REGSCHL_KINDER"}, {O, "HIGH_REGSCHL_KINDER"}}, kAda},
    {"A-2", "Grades 1 - 3", {{V, "ELEM_REGSCHL_GRADE1TO3"}, {O, "HIGH_REGSCHL_GRADE1TO3"}}, kAda},
    {"A-3", "Grades 4 - 6", {{V, "ELEM_REGSCHL_GRADE4TO6"}, {O, "HIGH_REGSCHL_GRADE4TO6"}}, kAda},
    {"A-4", "Grades 7 - 8", {{V, "ELEM_REGSCHL_GRADE7TO8"}, {O, "HIGH_REGSCHL_GRADE7TO8"}}, kAda},
    {"A-5", "Grades 9 - 12", {{O, "ELEM_REGSCHL_GRADE9TO12"}, {V, "HIGH_REGSCHL_GRADE9TO12"}}, kAda},
    {"A-6", "Continuation Education", {{O, "ELEM_REGSCHL_CONT"}, {V, "HIGH_REGSCHL_CONT"}}, kAda},
    {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", {{V, "ELEM_REGSCHL_OPP"}, {V, "HIGH_REGSCHL_OPP"}},
     kAda},
    {"A-8", "Home and Hospital", {{V, "ELEM_REGSCHL_HOME"}, {V, "HIGH_REGSCHL_HOME"}}, kAda},
    {"A-9", "Special Education - Special Day Class", {{V, "ELEM_SP_EDU_SP_DAY_CLASS"}, {V, "HIGH_SP_EDU_SP_DAY_CLASS"}},
     kAda},
    {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     {{V, "SpEdSNF56836Elem"}, {V, "SpEdSNF56836High"}}, kAda},
    {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     {{V, "ELEM_SP_EDU_NONPUB_56366"}, {V, "HIGH_SP_EDU_NONPUB_56366"}}, kAda},
    {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]",
     {{V, "ELEM_SP_EDU_NONPUB_56836"}, {V, "HIGH_SP_EDU_NONPUB_56836"}}, kAda},
    {"A-13", "Community Day School (Divisor 70/135/180)", {{V, "ELEM_SP_EDU_COMM"}, {V, "HIGH_SP_EDU_COMM"}}, kAda},
    {kEntryHeading, "Extended Year ADA (Divisor 175)", {}},
    {"A-14", "Extended Year Special Education - Special Day Class",
     {{V, "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS"}, {V, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS"}}, kAda},
    {"A-15", "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     {{V, "ExtSpEdSNF56836Elem"}, {V, "ExtSpEdSNF56836High"}}, kAda},
    {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     {{V, "ELEM_EXT_YEAR_NONPUB_56366"}, {V, "HIGH_EXT_YEAR_NONPUB_56366"}}, kAda},
    {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56836.16]",
     {{V, "ELEM_EXT_YEAR_NONPUB_56836"}, {V, "HIGH_EXT_YEAR_NONPUB_56836"}}, kAda},
    {kEntryBar, "", {}},
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)",
     {{O, "ELEM_REG_OCCU_ADA"}, {V, "HIGH_REG_OCCU_ADA"}}, kAda},
    {kEntryHeading, "Classes for Adults ADA (Divisor 85/135/175)", {}},
    {"B-2", "Concurrently Enrolled Secondary Students", {{O, "ELEM_ADULT_EDU_CONCURR"}, {V, "HIGH_ADULT_EDU_CONCURR"}},
     kAda},
    {"B-3", "Adults Enrolled, State Apportioned",
     {{O, "ELEM_ADULT_EDU_NOT_CONCURR"}, {V, "HIGH_ADULT_EDU_NOT_CONCURR"}}, kAda},
    {"B-4",
     "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
     "Participating in Full-Time Independent Study",
     {{O, "ELEM_ADULT_STU_18TH_FULL_STUDY"}, {V, "HIGH_ADULT_STU_18TH_FULL_STUDY"}}, kAda},
    {"B-5", "Adults in Correctional Facilities ADA",
     {{O, "ELEM_ADULT_EDU_CORRECTIONAL"}, {V, "HIGH_ADULT_EDU_CORRECTIONAL"}}, kAda},
    {"B-6", "ADA Totals (Sum of A-1 through B-5)", {{V, "ELEM_ADA_TOT"}, {V, "HIGH_ADA_TOT"}}, kAda},
    {"B-7", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)",
     {{V, "ELEM_GRADE1TO12_CUM_ADA"}, {V, "HIGH_GRADE1TO12_CUM_ADA"}}, kCount},
};

} // namespace

const EntryReportForm& rptATT_SD_BS::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptATT_SD_BS"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        kBody,
        {},
    };
    return declared;
}

QStringList rptATT_SD_BS::boundFields()
{
    return QStringList{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("RES_COUNTY_NAME"),
                       QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_NAME")} +
           EntryFormReport::boundFields(form());
}

rptATT_SD_BS::rptATT_SD_BS() : EntryFormReport(form())
{
    // Each row is one block, on a page of its own: the residence above the lines of the form.
    Section& block = section(QStringLiteral("Section3"));
    for (ReportControl& control : block.controls())
        control.geometry.translate(0, kResidenceHeight);
    block.height += kResidenceHeight;
    block.setKeepTogether().setPageBreak(PageBreak::Before);
    const int w = entryReportWidth(*this);
    const auto caption = [&block](const char* name, int top, const char* text) {
        block.addLabel(QLatin1String(name), {0, top, 2840, 240}, QLatin1String(text)).bold();
    };
    caption("Item3", 60, "County of Residence");
    block.addField(QStringLiteral("txtRES_COUNTY_ID"), {3000, 60, 1900, 240}, QStringLiteral("RES_COUNTY_ID"),
                   QStringLiteral("00"))
        .bold()
        .right();
    // The names print as stored.
    block.addField(QStringLiteral("Text1"), {5100, 60, w - 5100, 240}, QStringLiteral("RES_COUNTY_NAME")).bold();
    caption("Item8", 360, "District of Residence");
    block.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), {3000, 360, 1900, 240},
                   QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("0;(0)"))
        .bold()
        .right();
    block.addField(QStringLiteral("Text2"), {5100, 360, w - 5100, 240}, QStringLiteral("RES_SCHOOL_DISTRICT_NAME"))
        .bold();
    block.addRect(QStringLiteral("Shape4"), {0, 660, w, 40}, Qt::black, QColor());
}
