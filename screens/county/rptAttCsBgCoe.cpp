/*
 * Supplies the line table and the few differences that turn the layout of rptATT_CS_RL into
 * another printed form. The constructor passes the table to the base class, which builds the
 * controls, and then rewords four track captions. registerDesigner ties a factory and a print hook
 * to the report's name; the hook adjusts the finished report for the period of the job it serves.
 */
#include "screens/county/rptAttCsBgCoe.h"

#include "printing/mPrintForm.h"
#include "printing/modReports.h"

using namespace tv::report;

namespace {

// The part after the semicolon serves negative values: 1234.5 prints as 1,234.50 and -1234.5 as
// (1,234.50).
const char* const kAda = "#,##0.00;(#,##0.00)";
// Hours print without decimals, so 1234 shows as 1,234.
const char* const kHours = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;
constexpr EntryCell B = EntryCell::Block;
// Unlike Block, which is used without a field here, a DarkValue cell still names one and prints
// its figure.
constexpr EntryCell D = EntryCell::DarkValue;

// An Elementary line (High School shaded) and a High School line (Elementary shaded).
EntryReportLine elem(const char* line, const char* caption, const char* field)
{
    // The helper, not the field's name, decides the column: Grades1to3High goes through here for
    // A-3 and prints under Elementary. The order of the cells has to match the headings in form(),
    // Elementary first.
    return {line, caption, {{V, field}, {B, ""}}, kAda};
}
EntryReportLine high(const char* line, const char* caption, const char* field)
{
    // The shaded cell comes first so that the value lands in the second column, as for A-9 with
    // Grades9to12Elementary. Without the Block cell the value would become the first cell of the
    // line.
    return {line, caption, {{B, ""}, {V, field}}, kAda};
}

// Part A in four sections, then part B; B-6 prints its Elementary value on a dark cell.
const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Regular Elementary and High School", {}},
    elem("A-1", "Total Kindergarten", "KindergartenElementary"),
    elem("A-2", "Classroom-based ADA reported in line A-1", "KClassRoomADAElem"),
    elem("A-3", "Total Grades 1 - 3", "Grades1to3High"),
    elem("A-4", "Classroom-based ADA reported in line A-3", "G1to3ClassRoomADAElem"),
    elem("A-5", "Total Grades 4 - 6", "Grades4to6Elementary"),
    elem("A-6", "Classroom-based ADA reported in line A-5", "G4to6ClassRoomADAElem"),
    elem("A-7", "Total Grades 7 - 8", "Grades7to8Elementary"),
    elem("A-8", "Classroom-based ADA reported in line A-7", "G7to8ClassRoomADAElem"),
    high("A-9", "Total Grades 9 - 12", "Grades9to12Elementary"),
    high("A-10", "Classroom-based ADA reported in line A-9", "G9to12ClassRoomADAHigh"),
    {kEntryHeading, "Extended Year Special Education Special Day Class (Divisor 175 Days )", {}},
    elem("A-11", "Total Kindergarten", "Kinder2"),
    elem("A-12", "Classroom-based ADA reported in line A-11", "ClassKinder2"),
    elem("A-13", "Total Grades 1 - 3", "G1to32"),
    elem("A-14", "Classroom-based ADA reported in line A-13", "ClassG1to32"),
    elem("A-15", "Total Grades 4 - 6", "G4to62"),
    elem("A-16", "Classroom-based ADA reported in line A-15", "ClassG4to62"),
    elem("A-17", "Total Grades 7 - 8", "G7to82"),
    elem("A-18", "Classroom-based ADA reported in line A-17", "ClassG7to82"),
    high("A-19", "Total Grades 9 - 12", "G9to122"),
    high("A-20", "Classroom-based ADA reported in line A-19", "ClassG9to122"),
    {kEntryHeading, "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", {}},
    elem("A-21", "Total Kindergarten", "Kinder3"),
    elem("A-22", "Classroom-based ADA reported in line A-21", "ClassKinder3"),
    elem("A-23", "Total Grades 1 - 3", "G1to33"),
    elem("A-24", "Classroom-based ADA reported in line A-23", "ClassG1to33"),
    elem("A-25", "Total Grades 4 - 6", "G4to63"),
    elem("A-26", "Classroom-based ADA reported in line A-25", "ClassG4to63"),
    elem("A-27", "Total Grades 7 - 8", "G7to83"),
    elem("A-28", "Classroom-based ADA reported in line A-27", "ClassG7to83"),
    high("A-29", "Total Grades 9 - 12", "G9to123"),
    high("A-30", "Classroom-based ADA reported in line A-29", "ClassG9to123"),
    {kEntryHeading, "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", {}},
    elem("A-31", "Total Kindergarten", "Kinder4"),
    elem("A-32", "Classroom-based ADA reported in line A-31", "ClassKinder4"),
    elem("A-33", "Total Grades 1 - 3", "G1to34"),
    elem("A-34", "Classroom-based ADA reported in line A-33", "ClassG1to34"),
    elem("A-35", "Total Grades 4 - 6", "G4to64"),
    elem("A-36", "Classroom-based ADA reported in line A-35", "ClassG4to64"),
    elem("A-37", "Total Grades 7 - 8", "G7to84"),
    elem("A-38", "Classroom-based ADA reported in line A-37", "ClassG7to84"),
    high("A-39", "Total Grades 9 - 12", "G9to124"),
    high("A-40", "Classroom-based ADA reported in line A-39", "ClassG9to124"),
    {"A-41", "ADA Totals (Sum of A-1 through A-39 excluding classroom-based ADA lines)",
     {{V, "ADATotalsElementary"}, {V, "ADATotalshigh"}}, kAda},
    {"A-42", "Classroom-based ADA Totals (Sum of A-2 through A-40 including only classroom-based ADA lines)",
     {{V, "ClassTotElem"}, {V, "ClassTotHigh"}}, kAda},
    {kEntryHeading, "Supplemental Instructional Hours Summer School/Before School/After School/Saturday/Intersession", {}},
    {"B-1", "Grades K - 12 Core Instruction",
     {{V, "GradesK12CoreInstructionElementary"}, {V, "GradesK12CoreInstructionHigh"}}, kHours},
    {"B-2", "Grades 7 - 12 Remedial Instruction",
     {{V, "Grades7to12RemedialInstructionElementary"}, {V, "Grades7to12RemedialInstructionHigh"}}, kHours},
    {"B-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention",
     {{V, "Grades7to9PupilsRetainedElementary"}, {V, "Grades7to9PupilsRetainedHigh"}}, kHours},
    {"B-4", "Grades 2 - 6 Pupils At Risk of Retention", {{V, "ELEM_SUMMERSCHL_RET_2TO6"}, {B, ""}}, kHours},
    {"B-5", "Grades 2 - 6 Low DORQ Score", {{V, "ELEM_SUMMERSCHL_DORQ_2TO6"}, {B, ""}}, kHours},
    {"B-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program",
     {{D, "Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary"}, {B, ""}}, kHours},
    {"B-7", "Total Supplemental Instructional Hours      (Sum of B-1 through B-6)",
     {{V, "TotalSupplementalInstructionalHoursHigh"}, {V, "TotalSupplementalInstructionalHoursElementary"}}, kHours},
};

// Form 49 writes the grade spans of its track lines without blanks.
const char* const kTrackCaptions[][2] = {
    {"LabelC5", "Grades 1-3"}, {"LabelC7", "Grades 4-6"}, {"LabelC9", "Grades 7-8"}, {"LabelC11", "Grades 9-12"}};

} // namespace

const EntryReportForm& rptAttCsBgCoe::form()
{
    // Takes its copy of kBody on the first call. kBody is filled during program start-up, so
    // form() must not be reached from another file's static initialiser, where the table could
    // still be empty.
    static const EntryReportForm declared{
        QStringLiteral("rptAttCsBgCoe"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        kBody,
        {},
    };
    return declared;
}

rptAttCsBgCoe::rptAttCsBgCoe() : rptATT_CS_RL(form())
{
    // The labels come from the base class's layout, so its constructor has to run first; the loop
    // then overwrites their captions, for example LabelC5 with "Grades 1-3". A pair added to the
    // table must name a control that Section3 already holds.
    for (const auto& label : kTrackCaptions)
        control(QStringLiteral("Section3"), QLatin1String(label[0])).setCaption(QLatin1String(label[1]));
}

void rptAttCsBgCoe::registerDesigner()
{
    // The factory takes no arguments, so a newly made report does not know which period it will
    // print. That is why the cease line is dealt with later, in the hook. Both registrations must
    // use the same name.
    registerReportDesigner(QStringLiteral("rptAttCsBgCoe"), [] { return std::make_unique<rptAttCsBgCoe>(); });
    // The cease line follows the period of the print it serves, as form 41's does.
    tv::printing::formPrintHooks(QStringLiteral("rptAttCsBgCoe")).figures = [](tv::printing::PrintJob& job) {
        // Period 3 is the Annual period. The change is made on this job's own report object, so
        // prints of other periods keep the line. The cast gives null when the job holds no report
        // or one of another type, and the hook then does nothing.
        if (job.gParam.ReportPeriod == 3)
            if (auto* report = dynamic_cast<rptAttCsBgCoe*>(job.report.get()))
                report->hideCeaseLine();
    };
}
