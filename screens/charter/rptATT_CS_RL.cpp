/*
 * Builds a two-column entry report from a static table of lines and then makes room around it. The
 * base class lays out the lines it is given; the constructor body shifts that result down, puts
 * two underlined answers into the gap and has TrackDaysReportSection append its part below. The
 * cease controls are later looked up by name, so the names listed in ceaseLine and those used in
 * the constructor have to agree. A derived report can reuse the same frame by passing its own
 * lines to the protected constructor.
 */
#include "screens/charter/rptATT_CS_RL.h"

#include "screens/charter/TrackDaysReportSection.h"

using namespace tv::report;

namespace {

// The part after the semicolon formats negative values: 1234.5 prints as 1,234.50 and -3 as
// (3.00).
const char* const kAda = "#,##0.00;(#,##0.00)";
const char* const kCount = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;
// Cells are positional, Elementary first and High School second, so a line with a value in one
// column still lists a B cell for the other. A-9 is {B, V}: without the leading B,
// HIGH_REGSCHL_GRADE9TO12 would land in the Elementary column. A B cell binds no column, hence its
// empty name.
constexpr EntryCell B = EntryCell::Block;
constexpr EntryCell D = EntryCell::DarkValue;

// Lines A-1 to B-8: code, caption, Elementary cell, High School cell, format. B-6 and B-7
// print their Elementary value on a dark cell.
const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Regular Elementary and High School - Resident", {}},
    {"A-1", "Total Kindergarten", {{V, "ELEM_REGSCHL_KINDER"}, {B, ""}}, kAda},
    {"A-2", "Classroom-based ADA reported in line A-1", {{V, "AdaClassEK"}, {B, ""}}, kAda},
    {"A-3", "Total Grades 1 - 3", {{V, "ELEM_REGSCHL_GRADE1TO3"}, {B, ""}}, kAda},
    {"A-4", "Classroom-based ADA reported in line A-3", {{V, "AdaClassE1to3"}, {B, ""}}, kAda},
    {"A-5", "Total Grades 4 - 6", {{V, "ELEM_REGSCHL_GRADE4TO6"}, {B, ""}}, kAda},
    {"A-6", "Classroom-based ADA reported in line A-5", {{V, "AdaClassE4to6"}, {B, ""}}, kAda},
    {"A-7", "Total Grades 7 - 8", {{V, "ELEM_REGSCHL_GRADE7TO8"}, {B, ""}}, kAda},
    {"A-8", "Classroom-based ADA reported in line A-7", {{V, "AdaClassE7to8"}, {B, ""}}, kAda},
    {"A-9", "Total Grades 9 - 12", {{B, ""}, {V, "HIGH_REGSCHL_GRADE9TO12"}}, kAda},
    {"A-10", "Classroom-based ADA reported in line A-9", {{B, ""}, {V, "AdaClassH9to12"}}, kAda},
    {"A-11", "Total Special Education - Special Day Class", {{V, "ELEM_SP_ED_SP_DAY_CLASS"}, {V, "HIGH_SP_ED_SP_DAY_CLASS"}}, kAda},
    {"A-12", "Classroom-based ADA reported in line A-11", {{V, "AdaSpEdDayClassE"}, {V, "AdaSpEdDayClassH"}}, kAda},
    {"A-13", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", {{V, "ELEM_SP_ED_NONPUB_56366"}, {V, "HIGH_SP_ED_NONPUB_56366"}}, kAda},
    {"A-14", "Classroom-based ADA reported in line A-13", {{V, "AdaSpEdNps56366E"}, {V, "AdaSpEdNps56366H"}}, kAda},
    {"A-15", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", {{V, "ELEM_SP_ED_NONPUB_56836"}, {V, "HIGH_SP_ED_NONPUB_56836"}}, kAda},
    {"A-16", "Classroom-based ADA reported in line A-15", {{V, "AdaSpEdNps56836E"}, {V, "AdaSpEdNps56836H"}}, kAda},
    {kEntryHeading, "Extended Year ADA  (Divisor 175)", {}},
    {"A-17", "Extended Year Special Education - Special Day Class", {{V, "SpDayElem"}, {V, "SpDayHigh"}}, kAda},
    {"A-18", "Classroom-based ADA reported in line A-17", {{V, "ClassSpDayElem"}, {V, "ClassSpDayHigh"}}, kAda},
    {"A-19", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools            [E.C. 56366(a)(7)]", {{V, "ExtYrNpNSElem"}, {V, "ExtYrNpNSHigh"}}, kAda},
    {"A-20", "Classroom-based ADA reported in line A-19", {{V, "ClassExtYrNpNSElem"}, {V, "ClassExtYrNpNSHigh"}}, kAda},
    {"A-21", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", {{V, "ExtYrNpNS1Elem"}, {V, "ExtYrNpNS1High"}}, kAda},
    {"A-22", "Classroom-based ADA reported in line A-21", {{V, "ClassExtYrNpNS1Elem"}, {V, "ClassExtYrNpNS1High"}}, kAda},
    {"A-23", "ADA Totals (Sum of A-1 through A-21 excluding classroom-based ADA lines)", {{V, "ELEM_ADA_TOT"}, {V, "HIGH_ADA_TOT"}}, kAda},
    {"A-24", "Classroom-based ADA Totals (Sum of A-2 through A-22 including only classroom-based ADA lines)", {{V, "ClassTotElem"}, {V, "ClassTotHigh"}}, kAda},
    {"A-25", "Grade 1-12 Cumulative Enrollment Related to      the ADA Reported in Section A (A-3,A-5,A-7,A-9)", {{V, "ELEM_GRADE1TO12_CUM_ENROLL"}, {V, "HIGH_GRADE1TO12_CUM_ENROLL"}}, kCount},
    {kEntryHeading, "Regular Elementary and High School - Non-Resident", {}},
    {"A-26", "Total Kindergarten", {{V, "NRES_ELEM_KINDER"}, {B, ""}}, kAda},
    {"A-27", "Classroom-based ADA reported in line A-26", {{V, "AdaNonResClassEK"}, {B, ""}}, kAda},
    {"A-28", "Total Grades 1 - 3", {{V, "NRES_ELEM_GRADE1TO3"}, {B, ""}}, kAda},
    {"A-29", "Classroom-based ADA reported in line A-28", {{V, "AdaNonResClassE1to3"}, {B, ""}}, kAda},
    {"A-30", "Total Grades 4 - 6", {{V, "NRES_ELEM_GRADE4TO6"}, {B, ""}}, kAda},
    {"A-31", "Classroom-based ADA reported in line A-30", {{V, "AdaNonResClassE4to6"}, {B, ""}}, kAda},
    {"A-32", "Total Grades 7 - 8", {{V, "NRES_ELEM_GRADE7TO8"}, {B, ""}}, kAda},
    {"A-33", "Classroom-based ADA reported in line A-32", {{V, "AdaNonResClassE7to8"}, {B, ""}}, kAda},
    {"A-34", "Total Grades 9 -12", {{B, ""}, {V, "NRES_HIGH_GRADE9TO12"}}, kAda},
    {"A-35", "Classroom-based ADA reported in line A-34", {{B, ""}, {V, "AdaNonResClassH9to12"}}, kAda},
    {"A-36", "Total Special Education - Special Day Class", {{V, "TotSpEdSDCElem"}, {V, "TotSpEdSDCHigh"}}, kAda},
    {"A-37", "Classroom-based ADA reported in line A-36", {{V, "ClassTotSpEdSDCElem"}, {V, "ClassTotSpEdSDCHigh"}}, kAda},
    {"A-38", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", {{V, "TotSpEdNPNS56366Elem"}, {V, "TotSpEdNPNS56366High"}}, kAda},
    {"A-39", "Classroom-based ADA reported in line A-38", {{V, "ClassTotSpEdNPNS56366Elem"}, {V, "ClassTotSpEdNPNS56366High"}}, kAda},
    {"A-40", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", {{V, "TotSpEdNPNS56836Elem"}, {V, "TotSpEdNPNS56836High"}}, kAda},
    {"A-41", "Classroom-based ADA reported in line A-40", {{V, "ClassTotSpEdNPNS56836Elem"}, {V, "ClassTotSpEdNPNS56836High"}}, kAda},
    {kEntryHeading, "Extended Year ADA  (Divisor 175)", {}},
    {"A-42", "Extended Year Special Education - Special Day Class", {{V, "SpDayNRElem"}, {V, "SpDayNRHigh"}}, kAda},
    {"A-43", "Classroom-based ADA reported in line A-42", {{V, "ClassSpDayNRElem"}, {V, "ClassSpDayNRHigh"}}, kAda},
    {"A-44", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools                 [E.C. 56366(a)(7)]", {{V, "ExtYrNpNSNRElem"}, {V, "ExtYrNpNSNRHigh"}}, kAda},
    {"A-45", "Classroom-based ADA reported in line A-44", {{V, "ClassExtYrNpNSNRElem"}, {V, "ClassExtYrNpNSNRHigh"}}, kAda},
    {"A-46", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools             [E.C. 56836.16]", {{V, "ExtYrNpNS1NRElem"}, {V, "ExtYrNpNS1NRHigh"}}, kAda},
    {"A-47", "Classroom-based ADA reported in line A-46", {{V, "ClassExtYrNpNS1NRElem"}, {V, "ClassExtYrNpNS1NRHigh"}}, kAda},
    {"A-48", "ADA Totals (Sum of A-26 through A-46 excluding classroom-based ADA lines)", {{V, "NRES_ELEM_ADA_TOT"}, {V, "NRES_HIGH_ADA_TOT"}}, kAda},
    {"A-49", "Classroom-based ADA Totals (Sum of A-27 through A-47 including only classroom-based ADA lines)", {{V, "ClassTotNRElem"}, {V, "ClassTotNRHigh"}}, kAda},
    {"A-50", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-28,A-30,A-32,A-34)", {{V, "NRES_ELEM_GRADE1TO12_ENROLL"}, {V, "NRES_HIGH_GRADE1TO12_ENROLL"}}, kCount},
    {kEntryBar, "", {}},
    {kEntryHeading, "Supplemental Instruction Hours Summer School/Before School/After School/Saturday/Intersession", {}},
    {"B-1", "Grades K - 12 Core Instruction", {{V, "ELEM_SUMMERSCHL_GRADEK12_CORE"}, {V, "HIGH_SUMMERSCHL_GRADEK12_CORE"}}, kCount},
    {"B-2", "Grades 7 - 12 Remedial Instruction", {{V, "ELEM_SUMMERSCHL_GRADE7TO12"}, {V, "HIGH_SUMMERSCHL_GRADE7TO12"}}, kCount},
    {"B-3", "Grades 2 - 9 for Pupils Retained / Recommended for Retention", {{V, "ELEM_SUMMERSCHL_RET_7TO9"}, {V, "HIGH_SUMMERSCHL_RET_7TO9"}}, kCount},
    {"B-4", "Grades 2 - 6 Pupils at Risk of Retention", {{V, "ELEM_SUMMERSCHL_RET_2TO6"}, {B, ""}}, kCount},
    {"B-5", "Grades 2 - 6 Low VESK Score", {{V, "ELEM_SUMMERSCHL_VESK_2TO6"}, {B, ""}}, kCount},
    {"B-6", "Grades K - 4 Elementary Intensive Reading Program", {{D, "ELEM_SUMMERSCHL_INT_K4"}, {B, ""}}, kCount},
    {"B-7", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", {{D, "ELEM_SUMMERSCHL_7TO8_INT_PGM"}, {B, ""}}, kCount},
    {"B-8", "Total Supplemental Instructional Hours       (Sum of B-1 through B-7)", {{V, "ELEM_SUPPL_INS_HR_TOT"}, {V, "HIGH_SUPPL_INS_HR_TOT"}}, kCount},
};

// The room above the lines for the cease-operation line and the start date.
constexpr int kTopLines = 760;
// Height of the two answer boxes. Each underline is drawn 250 below the top of its box, so it runs
// 50 inside the bottom edge.
constexpr int kBox = 300;

// The track lines C-3 to C-12: caption and column stem.

} // namespace

// Built on the first call and shared by reference afterwards. It copies kBody, so the first call
// has to come after this file's globals are initialised, not from a static initialiser elsewhere.
const EntryReportForm& rptATT_CS_RL::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptATT_CS_RL"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        kBody,
        {},
    };
    return declared;
}

// Label, answer and underline belong together: a control added to the cease line has to be listed
// here too, or it stays on the page when the rest is hidden.
QStringList rptATT_CS_RL::ceaseLine()
{
    return {QStringLiteral("Lbl200"), QStringLiteral("Txt200"), QStringLiteral("Ln200")};
}

// Only visibility changes. Positions and the section height stay as built, so the start date and
// the lines below do not move up. Nothing in this class shows the line again, so a report object
// that has been hidden once stays that way until a caller makes the controls visible.
void rptATT_CS_RL::hideCeaseLine()
{
    for (const QString& name : ceaseLine())
        control(QStringLiteral("Section3"), name).setVisible(false);
}

rptATT_CS_RL::rptATT_CS_RL() : rptATT_CS_RL(form()) {}

// The base constructor has already placed the table in Section3 when this body runs. The order
// below matters: shift the table, read the column position, add the answers, then append the
// tracks.
rptATT_CS_RL::rptATT_CS_RL(const EntryReportForm& lines) : EntryFormReport(lines)
{
    Section& body = section(QStringLiteral("Section3"));
    // Runs before the answers are added, since it moves whatever the section holds at that moment;
    // later, it would push the answers down as well. The shift of 760 clears the lower answer box,
    // which ends at 420 + 300 = 720. The section height is not changed here, so it is made up for
    // further down.
    for (ReportControl& c : body.controls())
        c.geometry.translate(0, kTopLines);
    const int right = entryReportWidth(*this);
    // The answers print in the High School column.
    const ReportControl* high = body.findControl(QStringLiteral("lblHighSchool"));
    // A derived form may have no column headed High School; the answers then take a 1900 wide
    // strip at the right edge. Position and width are copied out before any control is added, so
    // nothing below relies on the pointer staying valid.
    const int valueLeft = high ? high->geometry.x() : right - 1900;
    const int valueWidth = high ? high->geometry.width() : 1900;

    // The two answers above the lines.
    body.addLabel(QStringLiteral("Lbl200"), {0, 60, valueLeft - 240, 240},
                  QStringLiteral("Did the charter school cease operation during the current fiscal year?"))
        .bold();
    // CEASE, like Dater below, is bound here and does not appear in form(). A column list derived
    // from form() alone would miss both, so the data behind the print has to supply them
    // separately.
    body.addField(QStringLiteral("Txt200"), {valueLeft, 60, valueWidth, kBox}, QStringLiteral("CEASE")).right();
    body.addLine(QStringLiteral("Ln200"), {valueLeft, 60 + 250, valueWidth, 0}, 10);
    // The label stops 240 short of the value column, which keeps the caption clear of the date.
    body.addLabel(QStringLiteral("Label8"), {0, 420, valueLeft - 240, 240},
                  QStringLiteral("Enter Date (month, day, year) that instruction commenced"))
        .bold();
    body.addField(QStringLiteral("Text1"), {valueLeft, 420, valueWidth, kBox}, QStringLiteral("Dater"),
                  QStringLiteral("mm/dd/yyyy"))
        .right();
    body.addLine(QStringLiteral("Line9"), {valueLeft, 420 + 250, valueWidth, 0}, 10);

    // Days of operation and the tracks below the lines.
    int y = body.height + kTopLines;
    // The starting y is the old table height plus the shift applied above, which is where the
    // moved lines now end. The letter C is fixed here, following sections A and B of the table, so
    // a derived form with its own lines gets C as well. The returned y is the bottom of what was
    // added.
    y = TrackDaysReportSection{QLatin1Char('C'), kAda, true, true}.add(body, y, right);
    // The height has to be set last, from the final y. Otherwise the section would still have the
    // height of the table alone, although its controls now reach much further down; the extra 60
    // is a bottom margin.
    body.height = y + 60;
}
