/*
 * Lays out the printed attendance form as a table of lines, each tying a caption to an elementary
 * and a high school field. form() wraps that table once for the base class, which builds the
 * report from it, and boundFields() draws its list from the same declaration. The constructor then
 * adds an adult-education block under the finished lines, so it depends on the height the base
 * class has left.
 */
#include "screens/county/rptAttCoe.h"

using namespace tv::report;

namespace {

// The part after the semicolon is for negative values: 1234.5 prints as 1,234.50 and -3 as (3.00).
const char* const kAda = "#,##0.00;(#,##0.00)";
// Whole numbers for lines that count hours: 1234 prints as 1,234 and -12 as (12).
const char* const kHours = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;

// Makes a line with two value cells, in the order of the column headings in form(): elementary
// first, then high school. Swapped arguments would print under the wrong heading without an error.
// Lines that count hours must pass kHours, since the default shows two decimals.
EntryReportLine line(const char* name, const char* caption, const char* elementary, const char* high,
                     const char* format = kAda)
{
    return {name, caption, {{V, elementary}, {V, high}}, format};
}

// The order here is the print order. Similar lines differ just by the digit that ends the field
// name: A-4 to A-6 end in 1 to 3, A-13 and A-14 in 1, A-15 and A-16 in 2. A wrong digit would
// print another pupil group's figures under the caption. Headings and bars carry no cells.
const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Elementary and High School (Use divisors 70/135/175)", {}},
    line("A-1", "County School Tuition Fund [E.C. 2000 and E.C. 46380]", "CountySchoolTuitionFundElementary",
         "CountySchoolTuitionFundHigh"),
    line("A-2", "Juvenile Halls, Homes and Camps [E.C. 14057(b)-14058]", "JuvenileHallsHomesCampsElementary",
         "JuvenileHallsHomesCampsHigh"),
    line("A-3", "County Group Home and Institution Pupils [E.C. 42238.18]", "CountyGroupHomeInstitutionPupilsElementary",
         "CountyGroupHomeInstitutionPupilsHigh"),
    line("A-4",
         "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. 1982]",
         "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1"),
    line("A-5", "Community Schools Pupils - Pupils expelled under [E.C. 48915 (c), E.C. 1981(c)(3), and 1982.5]",
         "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2"),
    line("A-6", "Community Schools Pupils - Homeless [E.C. 1981(d) and E.C. 1981.2]", "CommunitySchoolsPupilsElementary3",
         "CommunitySchoolsPupilsHigh3"),
    line("A-7", "Opportunity Schools and Full-day Opportunity Classes [E.C. 48633-48634]", "OpportunitySchoolsElementary",
         "OpportunitySchoolsHigh"),
    line("A-8", "Specialized Schools [E.C. 58801]", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh"),
    line("A-9", "Technical, Agricultural and Natural Resource Conservation Schools [E.C. 1790]",
         "TechAGNationalResourceElementary", "TechAGNationalResourceHigh"),
    line("A-10", "ADA for Students in Arv-SAFE", "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh"),
    {kEntryHeading, "Community Day School Program [E.C. 48664] (Use divisors 70/135/180)", {}},
    line("A-11", "Mandatory Expelled Pupils ADA", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh"),
    line("A-12", "All Other Pupils ADA", "AllOtherPupilsElementary", "AllOtherPupilsHigh"),
    {kEntryHeading, "Community Day School - Additional Funding", {}},
    {kEntryHeading, "Mandatory Expelled Pupils [E.C. 48915(d)]", {}},
    line("A-13", "5th hour ADA", "Th5hourADAElementary1", "Th5hourADAHigh1"),
    line("A-14", "6th hour ADA", "Th6hourADAElementary1", "Th6hourADAHigh1"),
    {kEntryHeading, "All Other Community Day School Pupils", {}},
    line("A-15", "5th hour ADA", "Th5hourADAElementary2", "Th5hourADAHigh2"),
    line("A-16", "6th hour ADA", "Th6hourADAElementary2", "Th6hourADAHigh2"),
    {kEntryHeading, "After-School Supervised Attendance", {}},
    line("A-17", "Pupil Hours for 7th hour", "Th7hourADAElementary", "Th7hourADAHigh", kHours),
    line("A-18", "Pupil Hours for 8th hour", "Th8hourADAElementary", "Th8hourADAHigh", kHours),
    {kEntryBar, "", {}},
    {kEntryHeading, "ROC/P, Adults and ArvWORKS", {}},
    line("B-1", "ROC/P", "ROCPElementary", "ROCPHigh"),
    line("B-2", "Adults in Correctional Facilities", "AdultsCorrectionalFacilitiesElementary",
         "AdultsCorrectionalFacilitiesHigh"),
    line("B-3", "Handicapped Adults", "HandicappedAdultsElementary", "HandicappedAdultsHigh"),
    line("B-4", "Adults [E.C. 52616.21]", "AdultsElementary", "AdultsHigh"),
    line("B-5", "ROC/P ADA included in line B-1", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh"),
    line("B-6", "Adults ADA included in line B-4", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh"),
    {kEntryBar, "", {}},
    {kEntryHeading, "Supplemental Instructional Hours and Other", {}},
    line("C-1", "Grades K-12 Core Instruction Hours", "GradesKto12CoreInstructionElementary",
         "GradesKto12CoreInstructionHigh", kHours),
    line("C-2", "Grades 7-12 Remedial Instruction Hours", "Grades712RemedialInstructionElementary",
         "Grades712RemedialInstructionHigh", kHours),
    line("C-3", "Grades K-4 Intensive Reading Hours", "GradesK4ElemIntensiveElementary", "GradesK4ElemIntensiveHigh",
         kHours),
    line("C-4", "Grades 7-12 Core Instruction Hours", "Grades7to12CoreInstructionElementaryMbCourt",
         "Grades7to12CoreInstructionHighMbCourt", kHours),
    line("C-5", "Apprentice Hours", "ApprenticeHoursPursuantElementary", "ApprenticeHoursPursuantHigh", kHours),
    line("C-6", "ADA of Students on Full-time Independent Study", "ADAStudentsonFulltimeIndependentStudyElementary",
         "ADAStudentsonFulltimeIndependentStudyHigh"),
};

} // namespace

const EntryReportForm& rptAttCoe::form()
{
    // Takes its copy of kBody on the first call and keeps it. That call must come after this
    // file's globals are set up; made from another file's global initialiser, it could copy a
    // table not yet filled.
    static const EntryReportForm declared{
        QStringLiteral("rptAttCoe"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        kBody,
        {},
    };
    return declared;
}

QStringList rptAttCoe::boundFields()
{
    // The class name is needed because this function hides the base class's one of the same name.
    // The adult-education list is not among these fields, as its label has no field of the row.
    return EntryFormReport::boundFields(form());
}

rptAttCoe::rptAttCoe() : EntryFormReport(form())
{
    // The adult-education list under the lines: the print routine writes one line per district
    // of residence into lblAdultEdADA, which grows to hold them.
    Section& body = section(QStringLiteral("Section3"));
    const int width = entryReportWidth(*this);
    // The old height of the section is where the new block starts. If the lines end at 9000, the
    // heading stands at 9000, the list at 9260 and the section ends at 9560, which leaves 60 below
    // the 240 of the list.
    int y = body.height;
    body.addLabel(QStringLiteral("lblAdultEdADAHdng"), {0, y, width, 240}, QStringLiteral("Adult Education ADA")).bold();
    y += 260;
    // Starts empty and one line high. Without grow() the text for more than one district would not
    // fit in the box.
    body.addLabel(QStringLiteral("lblAdultEdADA"), {0, y, width, 240}, QString()).noWrap().grow();
    body.height = y + 300;
}
