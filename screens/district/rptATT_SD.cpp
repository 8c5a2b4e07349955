/*
 * Describes the body of a printed form as data: a table of lines, each with a number, a caption,
 * its cells and a number format. form() joins that table with the column titles and a few control
 * names into one declaration. The constructor passes this declaration to the base class, and
 * boundFields() draws the field names from it, so the printed lines and the field list share one
 * source.
 */
#include "screens/district/rptATT_SD.h"

using namespace tv::report;

namespace {

// The part before the semicolon is for positive values and zero, the part after it for negative
// ones, which get parentheses instead of a minus sign. So 1234.5 reads 1,234.50 and -1234.5 reads
// (1,234.50). The numbered lines of sections A and B use it, as do those of section D that report
// ADA.
const char* const kAda = "#,##0.00;(#,##0.00)";
// The same pattern without decimals, so 1234 reads 1,234. It serves section C, the hour lines D-4,
// D-10 and D-11, and also D-5, which reports enrollment.
const char* const kHours = "#,##0;(#,##0)";

// Short aliases keep the table readable. The first cell of a line belongs to Elementary and the
// second to High School, the order of the titles in form().
constexpr EntryCell V = EntryCell::Value;
// Holds the place of a cell without a field. It cannot be dropped in front of a value: D-2 starts
// with it so that HIGH_ADA_ARVWORK1 comes second, under High School, and not first, under
// Elementary.
constexpr EntryCell B = EntryCell::Block;
// Unlike the plain block, this one names a field, which still counts as bound. It stands where a
// line does not apply to a column, such as Grades 9 - 12 under Elementary in A-5. The 77 bound
// fields are 64 V, 11 O and 2 D cells.
constexpr EntryCell O = EntryCell::BlockOver;
// Used in C-6 and C-7 for the Elementary cell, which has a field, next to a plain block for High
// School.
constexpr EntryCell D = EntryCell::DarkValue;

// Sections A to D in print order, Elementary then High School.
const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Regular Elementary and High School ADA", {}},
    {"A-1", "Kindergarten", {{V, "ELEM_REGSCHL_KINDER"}, {O, "HIGH_REGSCHL_KINDER"}}, kAda},
    {"A-2", "Grades 1 - 3", {{V, "ELEM_REGSCHL_GRADE1TO3"}, {O, "HIGH_REGSCHL_GRADE1TO3"}}, kAda},
    {"A-3", "Grades 4 - 6", {{V, "ELEM_REGSCHL_GRADE4TO6"}, {O, "HIGH_REGSCHL_GRADE4TO6"}}, kAda},
    {"A-4", "Grades 7 - 8", {{V, "ELEM_REGSCHL_GRADE7TO8"}, {O, "HIGH_REGSCHL_GRADE7TO8"}}, kAda},
    {"A-5", "Grades 9 - 12", {{O, "ELEM_REGSCHL_GRADE9TO12"}, {V, "HIGH_REGSCHL_GRADE9TO12"}}, kAda},
    {"A-6", "Continuation Education", {{O, "ELEM_REGSCHL_CONT"}, {V, "HIGH_REGSCHL_CONT"}}, kAda},
    {"A-7",
     "Opportunity Schools and Full-Day Opportunity Classes",
     {{V, "ELEM_REGSCHL_OPP"}, {V, "HIGH_REGSCHL_OPP"}},
     kAda},
    {"A-8", "Home and Hospital", {{V, "ELEM_REGSCHL_HOME"}, {V, "HIGH_REGSCHL_HOME"}}, kAda},
    {"A-9",
     "Special Education - Special Day Class",
     {{V, "ELEM_SP_EDU_SP_DAY_CLASS"}, {V, "HIGH_SP_EDU_SP_DAY_CLASS"}},
     kAda},
    {"A-10",
     "Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     {{V, "SpEdSNF56836Elem"}, {V, "SpEdSNF56836High"}},
     kAda},
    {"A-11",
     "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     {{V, "ELEM_SP_EDU_NONPUB_56366"}, {V, "HIGH_SP_EDU_NONPUB_56366"}},
     kAda},
    {"A-12",
     "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution  [E.C. 56836.16]",
     {{V, "ELEM_SP_EDU_NONPUB_56836"}, {V, "HIGH_SP_EDU_NONPUB_56836"}},
     kAda},
    {"A-13", "Community Day School (Divisor 70/135/180)", {{V, "ELEM_COMM_DAYSCHL"}, {V, "HIGH_COMM_DAYSCHL"}}, kAda},
    {kEntryHeading, "Extended Year ADA (Divisor 175)", {}},
    {"A-14",
     "Extended Year Special Education - Special Day Class",
     {{V, "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS"}, {V, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS"}},
     kAda},
    {"A-15",
     "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]",
     {{V, "ExtSpEdSNF56836Elem"}, {V, "ExtSpEdSNF56836High"}},
     kAda},
    {"A-16",
     "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
     {{V, "ELEM_EXT_YEAR_NONPUB_56366"}, {V, "HIGH_EXT_YEAR_NONPUB_56366"}},
     kAda},
    {"A-17",
     "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution    [E.C. 56836.16]",
     {{V, "ELEM_EXT_YEAR_NONPUB_56836"}, {V, "HIGH_EXT_YEAR_NONPUB_56836"}},
     kAda},
    {kEntryBar, "", {}},
    {"B-1",
     "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)",
     {{O, "ELEM_REG_OCCU_ADA"}, {V, "HIGH_REG_OCCU_ADA"}},
     kAda},
    {kEntryHeading, "Classes for Adults ADA (Divisor 85/135/175)", {}},
    {"B-2",
     "Concurrently Enrolled Secondary Students",
     {{O, "ELEM_ADULT_EDU_CONCURR"}, {V, "HIGH_ADULT_EDU_CONCURR"}},
     kAda},
    {"B-3",
     "Adults Enrolled, State Apportioned",
     {{O, "ELEM_ADULT_EDU_NOT_CONCURR"}, {V, "HIGH_ADULT_EDU_NOT_CONCURR"}},
     kAda},
    {"B-4",
     "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
     "Participating in Full-Time Independent Study",
     {{O, "ELEM_ADULT_STU_18TH_FULL_STUDY"}, {V, "HIGH_ADULT_STU_18TH_FULL_STUDY"}},
     kAda},
    {"B-5",
     "Adults in Correctional Facilities ADA",
     {{O, "ELEM_ADULT_EDU_CORRECTIONAL"}, {V, "HIGH_ADULT_EDU_CORRECTIONAL"}},
     kAda},
    {"B-6", "ADA Totals (Sum of A-1 through B-5)", {{V, "ELEM_ADA_TOT"}, {V, "HIGH_ADA_TOT"}}, kAda},
    {kEntryBar, "", {}},
    {kEntryHeading,
     "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession",
     {}},
    {"C-1",
     "Grades K - 12 Core Instruction",
     {{V, "ELEM_SUMMERSCHL_GRADEK12_CORE"}, {V, "HIGH_SUMMERSCHL_GRADEK12_CORE"}},
     kHours},
    {"C-2",
     "Grades 7 - 12 Remedial Instruction",
     {{V, "ELEM_SUMMERSCHL_GRADE7TO12"}, {V, "HIGH_SUMMERSCHL_GRADE7TO12"}},
     kHours},
    {"C-3",
     "Grades 2 - 9 for Pupils Retained/Recommended for Retention",
     {{V, "ELEM_SUMMERSCHL_RISK_7TO9"}, {V, "HIGH_SUMMERSCHL_RISK_7TO9"}},
     kHours},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", {{V, "ELEM_SUMMERSCHL_RISK_2TO6"}, {B}}, kHours},
    {"C-5", "Grades 2 - 6 Low VESK Score", {{V, "ELEM_SUMMERSCHL_VESK_2TO6"}, {B}}, kHours},
    {"C-6", "Grades K - 4 Elementary Intensive Reading Program", {{D, "ELEM_SUMMERSCHL_INT_K4"}, {B}}, kHours},
    {"C-7",
     "Grades 7 - 8 Intensive Algebra Instruction Academies Program",
     {{D, "ELEM_SUMMERSCHL_GRADE7TO8_INT"}, {B}},
     kHours},
    {"C-8",
     "Total Supplemental Hours (Sum of C-1 through C-7)",
     {{V, "ELEM_SUMMERSCHL_HR_TOT"}, {V, "HIGH_SUMMERSCHL_HR_TOT"}},
     kHours},
    {kEntryBar, "", {}},
    {"D-1",
     "ADA For Students on Full-time Independent Study Included in Section A (A-1 through A-7,A-9,A-13)",
     {{V, "ELEM_ADA_IND_STUDY"}, {V, "HIGH_ADA_IND_STUDY"}},
     kAda},
    {"D-2",
     "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1",
     {{B}, {V, "HIGH_ADA_ARVWORK1"}},
     kAda},
    {"D-3",
     "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4",
     {{B}, {V, "HIGH_ADA_ARVWORK2"}},
     kAda},
    {"D-4", "Apprentice Hours Pursuant to Section 3074 of the Labor Code", {{B}, {V, "HIGH_APPRENTICE_HR"}}, kHours},
    {"D-5",
     "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)",
     {{V, "ELEM_CUM_ADA_TOT"}, {V, "HIGH_CUM_ADA_TOT"}},
     kHours},
    {kEntryHeading, "Community Day School - Additional Funds (Divisor 70/135/180)", {}},
    {kEntryHeading, "Mandatory Expelled Pupils- [E.C. 48915(d)]", {}},
    {"D-6", "5th Hour ADA", {{V, "ELEM_COMM_MAND_5TH_HR_ADA"}, {V, "HIGH_COMM_MAND_5TH_HR_ADA"}}, kAda},
    {"D-7", "6th Hour ADA", {{V, "ELEM_COMM_MAND_6TH_HR_ADA"}, {V, "HIGH_COMM_MAND_6TH_HR_ADA"}}, kAda},
    {kEntryHeading, "All Other Community Day School Pupils", {}},
    {"D-8", "5th Hour ADA", {{V, "ELEM_COMM_ALL_OTHR_5TH_HR_ADA"}, {V, "HIGH_COMM_ALL_OTHR_5TH_HR_ADA"}}, kAda},
    {"D-9", "6th Hour ADA", {{V, "ELEM_COMM_ALL_OTHR_6TH_HR_ADA"}, {V, "HIGH_COMM_ALL_OTHR_6TH_HR_ADA"}}, kAda},
    {kEntryHeading, "After-School Supervised Attendance", {}},
    {"D-10", "Pupil Hours for 7th Hour", {{V, "ELEM_COMM_AFTER_7TH_HR"}, {V, "HIGH_COMM_AFTER_7TH_HR"}}, kHours},
    {"D-11", "Pupil Hours for 8th Hour", {{V, "ELEM_COMM_AFTER_8TH_HR"}, {V, "HIGH_COMM_AFTER_8TH_HR"}}, kHours},
};

} // namespace

const EntryReportForm& rptATT_SD::form()
{
    // Built once, on the first call, from kBody. As kBody is itself set up during static
    // initialisation, form() must not be called from a static initialiser in another file, which
    // could run before the table exists. The field names in the pairs below have to match those of
    // lines A-10 and A-15.
    static const EntryReportForm declared{
        QStringLiteral("rptATT_SD"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        kBody,
        // The boxes of lines keep the names they had on the form.
        {{QStringLiteral("SpEdSNF56836Elem"), QStringLiteral("Text1")},
         {QStringLiteral("SpEdSNF56836High"), QStringLiteral("Text2")},
         {QStringLiteral("ExtSpEdSNF56836Elem"), QStringLiteral("Text3")},
         {QStringLiteral("ExtSpEdSNF56836High"), QStringLiteral("Text4")}},
    };
    return declared;
}

QStringList rptATT_SD::boundFields()
{
    // The base class is named because this version without arguments hides the one that takes a
    // form.
    return EntryFormReport::boundFields(form());
}

// form() may be called before the base class is constructed, because it is static and uses no
// member of the object.
rptATT_SD::rptATT_SD() : EntryFormReport(form()) {}
