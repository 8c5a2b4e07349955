/*
 * Describes the data entry forms as constant data: for each form its table, its number, its lines
 * with their columns and captions, and which line is the sum of which others. One builder function
 * per form fills a FormRules, allRules gathers the results once, and rulesFor hands out a pointer
 * into that list by table name. From there line finds one line, and parts turns a Sum into the
 * lines it adds, either from an explicit list or through run, which walks the lines in stored
 * order. No row is read or added up here. isBatchStep stands apart and tests a name against a
 * fixed list.
 */
#include "FormRules.h"

#include <QStringList>

namespace sample {

namespace {

// Form 21, the widest of the district attendance forms, with 42 lines in sections A to D. Forms 22
// and 25 are derived from this result, so a line added, renamed or moved in section A or B here
// changes them as well. The order of the calls below matters, because the sums are given as ranges
// and a range is read in the order the lines were appended.
FormRules attSd()
{
    FormRules f;
    f.table = QStringLiteral("ATT_SD");
    f.formNo = 21;
    // Appends one line in the order name, elementary column, high school column, caption. It holds
    // f by reference, so it may be used only while this function runs. Nothing checks for a name
    // that is already there; FormRules::line would then find the earlier one.
    const auto add = [&f](const char* name, const char* elem, const char* high, const char* caption) {
        f.lines.append({QString::fromLatin1(name), QString::fromLatin1(elem), QString::fromLatin1(high),
                        QString::fromLatin1(caption)});
    };
    add("A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "Kindergarten");
    add("A-2", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3", "Grades 1 - 3");
    add("A-3", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6", "Grades 4 - 6");
    add("A-4", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8", "Grades 7 - 8");
    add("A-5", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", "Grades 9 - 12");
    add("A-6", "ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT", "Continuation Education");
    add("A-7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP", "Opportunity Schools and Full-Day Opportunity Classes");
    add("A-8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME", "Home and Hospital");
    add("A-9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS", "Special Education - Special Day Class");
    // The column names of A-10 and A-15 put the grade level at the end instead of in front, which
    // is why both columns are spelled out for each line and not built from a common stem.
    add("A-10", "SpEdSNF56836Elem", "SpLgKBY81777Zdhb", "Special Education - Skilled Nursing Facility [E.C. 56836.16]");
    add("A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366",
        "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836",
        "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution  [E.C. 56836.16]");
    add("A-13", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", "Community Day School (Divisor 70/135/180)");
    add("A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS",
        "Extended Year Special Education - Special Day Class");
    add("A-15", "ExtSpEdSNF56836Elem", "ExxHmGfUKW26556Vehn",
        "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]");
    add("A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution    [E.C. 56836.16]");
    // Section B follows A without a gap because the total B-6 spans both. The range A-1 to B-5
    // picks up the 17 lines of section A and then the first 5 of section B, 22 lines in all. A
    // line inserted between them would join the total without any change to f.sums.
    add("B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA",
        "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)");
    add("B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", "Concurrently Enrolled Secondary Students");
    add("B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "Adults Enrolled, State Apportioned");
    add("B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY",
        "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
        "Participating in Full-Time Independent Study");
    add("B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", "Adults in Correctional Facilities ADA");
    // The total stands after its last part. The range ends at B-5, so the total line never counts
    // itself; moved above B-5 it would become one of its own parts.
    add("B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA Totals (Sum of A-1 through B-5)");
    // Section C holds hours where A and B hold attendance, and it has its own total in C-8. The
    // range for B-6 has ended before these lines, so the two totals share no line.
    add("C-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "Grades K - 12 Core Instruction");
    add("C-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "Grades 7 - 12 Remedial Instruction");
    add("C-3", "ELEM_SUMMERSCHL_RISK_7TO9", "HIGH_SUMMERSCHL_RISK_7TO9",
        "Grades 2 - 9 for Pupils Retained/Recommended for Retention");
    add("C-4", "ELEM_SUMMERSCHL_RISK_2TO6", "HIGH_SUMMERSCHL_RISK_2TO6", "Grades 2 - 6 Pupils at Risk of Retention");
    add("C-5", "ELEM_SUMMERSCHL_VESK_2TO6", "HIGH_SUMMERSCHL_VESK_2TO6", "Grades 2 - 6 Low VESK Score");
    add("C-6", "ELEM_SUMMERSCHL_INT_K4", "HIGH_SUMMERSCHL_INT_K4", "Grades K - 4 Elementary Intensive Reading Program");
    add("C-7", "ELEM_SUMMERSCHL_GRADE7TO8_INT", "HIGH_SUMMERSCHL_GRADE7TO8_INT",
        "Grades 7 - 8 Intensive Algebra Instruction Academies Program");
    add("C-8", "ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT", "Total Supplemental Hours (Sum of C-1 through C-7)");
    // The section D lines take part in no sum. By their captions D-1 to D-3 repeat attendance that
    // is already included in sections A and B, so adding them to B-6 would count it twice.
    add("D-1", "ELEM_ADA_IND_STUDY", "HIGH_ADA_IND_STUDY",
        "ADA For Students on Full-time Independent Study Included in Section A (A-1 through A-7,A-9,A-13)");
    add("D-2", "ELEM_ADA_ARVWORK1", "HIGH_ADA_ARVWORK1",
        "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1");
    add("D-3", "ELEM_ADA_ARVWORK2", "HIGH_ADA_ARVWORK2",
        "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4");
    add("D-4", "ELEM_APPRENTICE_HR", "HIGH_APPRENTICE_HR",
        "Apprentice Hours Pursuant to Section 3074 of the Labor Code");
    add("D-5", "ELEM_CUM_ADA_TOT", "HIGH_CUM_ADA_TOT",
        "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)");
    // Captions are not unique: D-6 and D-8 both read "5th Hour ADA", and D-7 and D-9 share one
    // too. Only the line name or the column tells such lines apart, so a message that shows just
    // the caption would be ambiguous.
    add("D-6", "ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA", "5th Hour ADA");
    add("D-7", "ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA", "6th Hour ADA");
    add("D-8", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", "5th Hour ADA");
    add("D-9", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", "6th Hour ADA");
    add("D-10", "ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR", "Pupil Hours for 7th Hour");
    add("D-11", "ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour");
    // The printed form: B-6 "ADA Totals (Sum of A-1 through B-5)", C-8 "Total Supplemental
    // Hours (Sum of C-1 through C-7)".
    f.sums = {{QStringLiteral("B-6"), QStringLiteral("A-1"), QStringLiteral("B-5"), {}},
              {QStringLiteral("C-8"), QStringLiteral("C-1"), QStringLiteral("C-7"), {}}};
    return f;
}

// Form 22: the lines of form 21's sections A and B per district of residence (A-13 in its own
// columns), and B-7, the cumulative enrolment.
FormRules attSdBs()
{
    // Works on its own copy of form 21, so the changes below do not reach the rules of form 21.
    // Table, number, lines and sums are all replaced before the return, and form 25 in turn starts
    // from the result.
    FormRules f = attSd();
    f.table = QStringLiteral("ATT_SD_BS");
    f.formNo = 22;
    QVector<Line> lines;
    for (const Line& line : f.lines) {
        // The filter goes by the first letter of the name and drops sections C and D, which leaves
        // the 17 lines of A and the 6 of B. It names the sections to drop, not those to keep: a
        // new section E in form 21 would pass through to forms 22 and 25.
        if (line.name.startsWith(QLatin1Char('C')) || line.name.startsWith(QLatin1Char('D')))
            continue;
        // The line is appended first and then changed through last(), so the new column names land
        // in the copy. The line being read is a const reference into f.lines and keeps form 21's
        // columns.
        lines.append(line);
        if (line.name == QLatin1String("A-13")) {
            lines.last().elementary = QStringLiteral("ELEM_SP_EDU_COMM");
            lines.last().high = QStringLiteral("HIGH_SP_EDU_COMM");
        }
    }
    // B-7 is appended after the loop and so stands behind the total B-6. The range A-1 to B-5
    // stops before both, which keeps the enrolment figure out of the attendance total. The form
    // ends up with 24 lines.
    lines.append({QStringLiteral("B-7"), QStringLiteral("ELEM_GRADE1TO12_CUM_ADA"), QStringLiteral("HIGH_GRADE1TO12_CUM_ADA"),
                  QStringLiteral("Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A "
                                 "(A-2,A-3,A-4,A-5)")});
    // The new list replaces the old one only after the loop, since the loop still reads f.lines.
    // The sums have to be replaced along with it: the copied rule for C-8 would otherwise name
    // lines that this form does not have.
    f.lines = lines;
    // The printed form: B-6 "ADA Totals (Sum of A-1 through B-5)".
    f.sums = {{QStringLiteral("B-6"), QStringLiteral("A-1"), QStringLiteral("B-5"), {}}};
    return f;
}

// Form 25: the lines of form 22 per district of residence; B-6 is the sum of A-1 to B-5 as the
// printed form says, and negative figures are errors.
FormRules attSdSupp()
{
    // Only the table and the number differ from form 22. The lines, the A-13 columns, B-7 and the
    // rule for B-6 are inherited, so a change to attSdBs changes this form too; a difference meant
    // for one of them has to be made after this call.
    FormRules f = attSdBs();
    f.table = QStringLiteral("ATT_SD_SUPP");
    f.formNo = 25;
    return f;
}

// Form 111: one row per necessary small elementary school; its two figures may not be negative.
FormRules nsesAda()
{
    FormRules f;
    f.table = QStringLiteral("BRL_SD_NSES_ADA");
    f.formNo = 111;
    // With one figure per line, the column goes in the elementary slot and the high slot stays
    // empty. Code that walks the lines has to skip an empty column name. f.sums is not filled, so
    // the form has no computed line.
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("NumberOfTeacher"), QString(),
                QStringLiteral("Number of FTE Certificated Teachers")},
               {QStringLiteral("A-2"), QStringLiteral("ELEM_ADA_GRADEK8"), QString(), QStringLiteral("Elementary  ADA")}};
    return f;
}

// Form 50: one row per district of residence of a charter school; nothing is computed and
// negative figures are errors.
FormRules csBa()
{
    FormRules f;
    f.table = QStringLiteral("CS_BA");
    f.formNo = 50;
    // By their captions, A-2, A-4 and A-6 each give the classroom-based share of the line directly
    // before them. A plain range over these lines would therefore count that share twice, which
    // matters if a total is ever added to this form.
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("ADA_TOT"), QString(), QStringLiteral("Regular ADA Total")},
               {QStringLiteral("A-2"), QStringLiteral("ClassADA"), QString(),
                QStringLiteral("Classroom-based ADA reported in line A-1")},
               {QStringLiteral("A-3"), QStringLiteral("SpEdRegADA"), QString(),
                QStringLiteral("Special Ed-NonPublic, Nonsectarian Schools/Licensed children's Institutions ADA")},
               {QStringLiteral("A-4"), QStringLiteral("ClassADASpEd"), QString(),
                QStringLiteral("Classroom-based ADA reported in line A-3")},
               {QStringLiteral("A-5"), QStringLiteral("ExtyrADA"), QString(), QStringLiteral("Extended Year ADA Total")},
               {QStringLiteral("A-6"), QStringLiteral("ClassADAExtYr"), QString(),
                QStringLiteral("Classroom-based ADA reported in line A-5")}};
    return f;
}

// Forms 112 and 110: one row per necessary small high or continuation high school; their
// figures may not be negative (the approval date is the screen's own rule).
FormRules nshsAda()
{
    FormRules f;
    f.table = QStringLiteral("BRL_SD_NSHS_ADA");
    f.formNo = 112;
    // The elementary slot means "first column" here and not a grade level: HIGH_ADA_GRADE9TO12 is
    // a high school figure and still sits in it. Code must not conclude from the slot which kind
    // of school a figure belongs to.
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("NumberOfTeacher"), QString(),
                QStringLiteral("Number of FTE Certificated Employees")},
               {QStringLiteral("A-2"), QStringLiteral("HIGH_ADA_GRADE9TO12"), QString(), QStringLiteral("High School ADA")}};
    return f;
}

// Form 110, the continuation high school counterpart of form 112, built in the same way with one
// column per line and no sum.
FormRules nschsAda()
{
    FormRules f;
    f.table = QStringLiteral("BRL_SD_NSCHS_ADA");
    f.formNo = 110;
    // The lines start at A-2, so a line name is not an index into the list: A-2 is element 0. The
    // same column name NumberOfTeacher is A-1 in form 112 and A-2 here, so a name has meaning only
    // together with its form.
    f.lines = {{QStringLiteral("A-2"), QStringLiteral("NumberOfTeacher"), QString(),
                QStringLiteral("Number of FTE Certificated Employees")},
               {QStringLiteral("A-3"), QStringLiteral("HIGH_ADA"), QString(),
                QStringLiteral("High School Continuation Education ADA")}};
    return f;
}

// Form 27: the ROC/P handicapped adults, ADA in the first column and expenditures in the second;
// A-4 is the sum of as the printed form says, and negative figures are errors.
FormRules seRozerRocph()
{
    FormRules f;
    f.table = QStringLiteral("SE_ROZER_ROCPH");
    f.formNo = 27;
    // The two slots carry two different quantities, attendance first and expenditure second, not
    // two grade levels. A sum over these lines has to keep the slots apart, since an ADA figure
    // and an amount of money cannot be added to each other.
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("ADA_HADICAPPED_PERSONS"), QStringLiteral("EXP_HADICAPPED_PERSONS"),
                QStringLiteral("Visually Handicapped Persons")},
               {QStringLiteral("A-2"), QStringLiteral("ADA_DEAF_PERSONS"), QStringLiteral("EXP_DEAF_PERSONS"),
                QStringLiteral("Deaf Persons")},
               {QStringLiteral("A-3"), QStringLiteral("ADA_ORTHO_HANDICAP"), QStringLiteral("EXP_ORTHO_HANDICAP"),
                QStringLiteral("Orthopedically Handicapped Persons")},
               {QStringLiteral("A-4"), QStringLiteral("ADA_TOT"), QStringLiteral("EXP_TOT"),
                QStringLiteral("Total (Sum of A-1 through A-3)")}};
    // One rule serves both columns because it names lines, not columns: parts returns A-1, A-2 and
    // A-3, and each of these carries its ADA column as well as its EXP column.
    f.sums = {{QStringLiteral("A-4"), QStringLiteral("A-1"), QStringLiteral("A-3"), {}}};
    return f;
}

// Form 41: the charter school's resident and non-resident ADA and
// its supplemental hours (B-1 to B-8). The ADA totals add every other line, as their captions say.
FormRules attCsRl()
{
    // Form 41 has 58 lines: A-1 to A-25 for residents, A-26 to A-50 for non-residents, then the
    // hours B-1 to B-8. Within the two attendance blocks a total line is followed by the
    // classroom-based share of the same figure, and that alternation is what the sums at the end
    // rely on.
    FormRules f;
    f.table = QStringLiteral("ATT_CS_RL");
    f.formNo = 41;
    const auto add = [&f](const char* name, const char* elem, const char* high, const char* caption) {
        f.lines.append({QString::fromLatin1(name), QString::fromLatin1(elem), QString::fromLatin1(high),
                        QString::fromLatin1(caption)});
    };
    add("A-1", "ELEM_REGSCHL_KINDER", "", "Total Kindergarten");
    add("A-2", "AdaClassEK", "", "Classroom-based ADA reported in line A-1");
    add("A-3", "ELEM_REGSCHL_GRADE1TO3", "", "Total Grades 1 - 3");
    add("A-4", "AdaClassE1to3", "", "Classroom-based ADA reported in line A-3");
    add("A-5", "ELEM_REGSCHL_GRADE4TO6", "", "Total Grades 4 - 6");
    add("A-6", "AdaClassE4to6", "", "Classroom-based ADA reported in line A-5");
    add("A-7", "ELEM_REGSCHL_GRADE7TO8", "", "Total Grades 7 - 8");
    add("A-8", "AdaClassE7to8", "", "Classroom-based ADA reported in line A-7");
    // The grade 9 to 12 lines fill the high slot and leave the elementary one empty, the reverse
    // of the grade lines before them, so a line may lack either column.
    add("A-9", "", "HIGH_REGSCHL_GRADE9TO12", "Total Grades 9 - 12");
    add("A-10", "", "AdaClassH9to12", "Classroom-based ADA reported in line A-9");
    add("A-11", "ELEM_SP_ED_SP_DAY_CLASS", "HIGH_SP_ED_SP_DAY_CLASS", "Total Special Education - Special Day Class");
    add("A-12", "AdaSpEdDayClassE", "AdaSpEdDayClassH", "Classroom-based ADA reported in line A-11");
    add("A-13", "ELEM_SP_ED_NONPUB_56366", "HIGH_SP_ED_NONPUB_56366", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-14", "AdaSpEdNps56366E", "AdgEaRjBvl96076E", "Classroom-based ADA reported in line A-13");
    add("A-15", "ELEM_SP_ED_NONPUB_56836", "HIGH_SP_ED_NONPUB_56836", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]");
    add("A-16", "AdaSpEdNps56836E", "AdkItRsUpt09057C", "Classroom-based ADA reported in line A-15");
    add("A-17", "SpDayElem", "SpDayHigh", "Extended Year Special Education - Special Day Class");
    add("A-18", "ClassSpDayElem", "ClassSpDayHigh", "Classroom-based ADA reported in line A-17");
    add("A-19", "ExtYrNpNSElem", "ExtYrNpNSHigh", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-20", "ClassExtYrNpNSElem", "ClassExtYrNpNSHigh", "Classroom-based ADA reported in line A-19");
    add("A-21", "ExtYrNpNS1Elem", "ExtYrNpNS1High", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]");
    add("A-22", "ClassExtYrNpNS1Elem", "ClassExtYrNpNS1High", "Classroom-based ADA reported in line A-21");
    add("A-23", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA Totals (Sum of A-1 through A-21 excluding classroom-based ADA lines)");
    add("A-24", "ClassTotElem", "ClassTotHigh", "Classroom-based ADA Totals (Sum of A-2 through A-22 including only classroom-based ADA lines)");
    // A-25 is odd like the resident total lines but lies past A-21, where the list for A-23 ends.
    // The enrolment count therefore stays out of the ADA total; extending that list by two steps
    // would pull in both A-23 itself and this line.
    add("A-25", "ELEM_GRADE1TO12_CUM_ENROLL", "HIGH_GRADE1TO12_CUM_ENROLL", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-3,A-5,A-7,A-9)");
    // The non-resident block repeats the pattern with the parity turned round. Because it starts
    // at 26, its total lines are the even ones (A-26, A-28) and its classroom-based lines the odd
    // ones (A-27, A-29), while the resident block has them the other way about.
    add("A-26", "NRES_ELEM_KINDER", "", "Total Kindergarten");
    add("A-27", "AdaNonResClassEK", "", "Classroom-based ADA reported in line A-26");
    add("A-28", "NRES_ELEM_GRADE1TO3", "", "Total Grades 1 - 3");
    add("A-29", "AdaNonResClassE1to3", "", "Classroom-based ADA reported in line A-28");
    add("A-30", "NRES_ELEM_GRADE4TO6", "", "Total Grades 4 - 6");
    add("A-31", "AdaNonResClassE4to6", "", "Classroom-based ADA reported in line A-30");
    add("A-32", "NRES_ELEM_GRADE7TO8", "", "Total Grades 7 - 8");
    add("A-33", "AdaNonResClassE7to8", "", "Classroom-based ADA reported in line A-32");
    add("A-34", "", "NRES_HIGH_GRADE9TO12", "Total Grades 9 -12");
    add("A-35", "", "AdaNonResClassH9to12", "Classroom-based ADA reported in line A-34");
    add("A-36", "TotSpEdSDCElem", "TotSpEdSDCHigh", "Total Special Education - Special Day Class");
    add("A-37", "ClassTotSpEdSDCElem", "ClassTotSpEdSDCHigh", "Classroom-based ADA reported in line A-36");
    add("A-38", "TotSpEdNPNS56366Elem", "TokNeMeFQKA74364Dtla", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-39", "ClassTotSpEdNPNS56366Elem", "ClqzlMraSjSoFMHK58895Jjpc", "Classroom-based ADA reported in line A-38");
    add("A-40", "TotSpEdNPNS56836Elem", "ToeCfBeWLOH68989Flqt", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]");
    add("A-41", "ClassTotSpEdNPNS56836Elem", "CltpjKrkUeWqPMMI55725Kfoo", "Classroom-based ADA reported in line A-40");
    add("A-42", "SpDayNRElem", "SpDayNRHigh", "Extended Year Special Education - Special Day Class");
    add("A-43", "ClassSpDayNRElem", "ClassSpDayNRHigh", "Classroom-based ADA reported in line A-42");
    add("A-44", "ExtYrNpNSNRElem", "ExtYrNpNSNRHigh", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-45", "ClassExtYrNpNSNRElem", "ClassExtYrNpNSNRHigh", "Classroom-based ADA reported in line A-44");
    add("A-46", "ExtYrNpNS1NRElem", "ExeOnTwUD1KKOdiv", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]");
    add("A-47", "ClassExtYrNpNS1NRElem", "ClassExeOnTwUD1KKOdiv", "Classroom-based ADA reported in line A-46");
    add("A-48", "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT", "ADA Totals (Sum of A-26 through A-46 excluding classroom-based ADA lines)");
    add("A-49", "ClassTotNRElem", "ClassTotNRHigh", "Classroom-based ADA Totals (Sum of A-27 through A-47 including only classroom-based ADA lines)");
    add("A-50", "NRES_ELEM_GRADE1TO12_ENROLL", "NRES_HIGH_GRADE1TO12_ENROLL", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-28,A-30,A-32,A-34)");
    add("B-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "Grades K - 12 Core Instruction");
    add("B-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "Grades 7 - 12 Remedial Instruction");
    add("B-3", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", "Grades 2 - 9 for Pupils Retained / Recommended for Retention");
    add("B-4", "ELEM_SUMMERSCHL_RET_2TO6", "", "Grades 2 - 6 Pupils at Risk of Retention");
    add("B-5", "ELEM_SUMMERSCHL_VESK_2TO6", "", "Grades 2 - 6 Low VESK Score");
    add("B-6", "ELEM_SUMMERSCHL_INT_K4", "", "Grades K - 4 Elementary Intensive Reading Program");
    add("B-7", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", "Grades 7 - 8 Intensive Algebra Instruction Academies Program");
    add("B-8", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "Total Supplemental Instructional Hours (Sum of B-1 through B-7)");
    // Lists the names of alternate lines, with both ends included when they have the same parity.
    // every(1, 21) gives A-1, A-3 and so on to A-21, 11 names, and every(2, 22) gives the 11
    // classroom-based lines next to them. The first argument alone decides which kind of line is
    // collected, so an off-by-one there would swap the two kinds without an error.
    const auto every = [](int first, int last) {
        QStringList names;
        for (int line = first; line <= last; line += 2)
            names << QStringLiteral("A-%1").arg(line);
        return names;
    };
    // The four attendance totals need explicit lists, because a range from A-1 to A-21 would also
    // take A-2, A-4 and the other classroom-based lines and count that attendance twice. When a
    // list is present, parts ignores the first and last names. B-8 has no lines to leave out, so
    // its list stays empty and the range B-1 to B-7 applies.
    f.sums = {{QStringLiteral("A-23"), QStringLiteral("A-1"), QStringLiteral("A-21"), every(1, 21)},
              {QStringLiteral("A-24"), QStringLiteral("A-2"), QStringLiteral("A-22"), every(2, 22)},
              {QStringLiteral("A-48"), QStringLiteral("A-26"), QStringLiteral("A-46"), every(26, 46)},
              {QStringLiteral("A-49"), QStringLiteral("A-27"), QStringLiteral("A-47"), every(27, 47)},
              {QStringLiteral("B-8"), QStringLiteral("B-1"), QStringLiteral("B-7"), {}}};
    return f;
}

// Form 45: a charter school's block-grant rows. Kinds 1 and 11 carry A-1 to A-43 (each grade
// span's total line and its classroom-based line in four sections); kind 2 the supplemental
// hours C-1 to C-7. A-41 adds the total lines, A-42 the classroom-based ones, C-7 C-1 to C-6.
FormRules attCsBgU()
{
    // Builds 50 lines: 40 generated ones, the two totals and the enrolment line of section A, and
    // the seven hour lines of section C. Both kinds of row described above share this one list, so
    // a row of one kind is matched against lines that belong to the other kind as well.
    FormRules f;
    f.table = QStringLiteral("ATT_CS_BG_U");
    f.formNo = 45;
    // Total stems stand at even positions and their classroom-based stems directly after them,
    // with the grade spans in the same order as in captions. The loop depends on this: k % 2 tells
    // the two kinds apart and k / 2 finds the caption. A new span needs a pair here, a caption,
    // and new values for the 10 and the 8 below.
    const char* const stems[10] = {"Kinder", "ClassKinder", "G1to3", "ClassG1to3", "G4to6",
                                   "ClassG4to6", "G7to8", "ClassG7to8", "G9to12", "ClassG9to12"};
    const char* const captions[5] = {"Total Kindergarten", "Total Grades 1 - 3", "Total Grades 4 - 6",
                                     "Total Grades 7 - 8", "Total Grades 9 - 12"};
    QStringList totals;
    QStringList classroom;
    for (int section = 1; section <= 4; ++section) {
        for (int k = 0; k < 10; ++k) {
            // Numbers run on across the sections, ten to each. Section 3 with k = 9 gives 10 * 2 +
            // 9 + 1 = 30, so the line is A-30 and its column is ClassG9to123. The last line,
            // section 4 with k = 9, is A-40, directly before the fixed A-41.
            const int number = 10 * (section - 1) + k + 1;
            const QString name = QStringLiteral("A-%1").arg(number);
            // The section number is simply put behind the stem, so G1to3 in section 2 becomes
            // G1to32. The last digit is the section and not part of the grade span.
            const QString column = QLatin1String(stems[k]) + QString::number(section);
            // Positions 8 and 9 are the grade 9 to 12 pair, the only ones whose column goes in the
            // high slot; the other eight fill the elementary slot.
            const bool high = k >= 8;
            // A total line takes its span's caption, for example k = 6 gives captions[3], "Total
            // Grades 7 - 8". The classroom-based line after it refers back by number: k = 7 in
            // section 1 is line A-8, and its caption names line A-7.
            const QString caption = k % 2 == 0 ? QString::fromLatin1(captions[k / 2])
                                               : QStringLiteral("Classroom-based ADA reported in line A-%1").arg(number - 1);
            f.lines.append({name, high ? QString() : column, high ? column : QString(), caption});
            (k % 2 == 0 ? totals : classroom) << name;
        }
    }
    // The totals and the enrolment line are appended outside the loop, so their names never enter
    // totals or classroom and no total can include itself.
    f.lines.append({QStringLiteral("A-41"), QStringLiteral("RES_ELEM_ADA_TOT"), QStringLiteral("RES_HIGH_ADA_TOT"),
                    QStringLiteral("ADA Totals (Sum of A-1 through A-39 excluding classroom-based ADA lines)")});
    f.lines.append({QStringLiteral("A-42"), QStringLiteral("ClassTotElem"), QStringLiteral("ClassTotHigh"),
                    QStringLiteral("Classroom-based ADA Totals (Sum of A-2 through A-40 including only Classroom-based ADA lines)")});
    f.lines.append({QStringLiteral("A-43"), QStringLiteral("RES_ELEM_GRADE1TO12_ENROLL"),
                    QStringLiteral("RES_HIGH_GRADE1TO12_ENROLL"),
                    QStringLiteral("Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A")});
    const auto add = [&f](const char* name, const char* elem, const char* high, const char* caption) {
        f.lines.append({QString::fromLatin1(name), QString::fromLatin1(elem), QString::fromLatin1(high),
                        QString::fromLatin1(caption)});
    };
    // The form goes from section A straight to C. Lines are found by name and ranges are followed
    // by position, so the missing letter has no effect.
    add("C-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "Grades K - 12 Core Instruction");
    add("C-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "Grades 7 - 12 Remedial Instruction");
    add("C-3", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9",
        "Grades 2 - 9 for Pupils Retained/Recommended for Retention");
    add("C-4", "ELEM_SUMMERSCHL_RET_2TO6", "", "Grades 2 - 6 Pupils at Risk of Retention");
    add("C-5", "ELEM_SUMMERSCHL_VESK_2TO6", "", "Grades 2 - 6 Low VESK Score");
    add("C-6", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", "Grades 7 - 8 Intensive Algebra Instruction Academies Program");
    add("C-7", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "Total Supplemental Instructional Hours (Sum of C-1 through C-6)");
    // totals and classroom decide what A-41 and A-42 add; the first and last names beside them
    // only mark the ends. The third entry has an empty list and so takes the range C-1 to C-6,
    // which stops one line before C-7.
    f.sums = {{QStringLiteral("A-41"), QStringLiteral("A-1"), QStringLiteral("A-39"), totals},
              {QStringLiteral("A-42"), QStringLiteral("A-2"), QStringLiteral("A-40"), classroom},
              {QStringLiteral("C-7"), QStringLiteral("C-1"), QStringLiteral("C-6"), {}}};
    return f;
}

// Form 212: the days and hours of first-time offenders and transitioning youth
// (B-1 to B-5). No caption defines a sum: the calculation leaves the row as it came.
FormRules highRiskYouth()
{
    // Form 212 has ten lines, the same five captions once for section A and once for section B.
    // Since f.sums stays empty, a caller that loops over the sums has nothing to do for this form.
    FormRules f;
    f.table = QStringLiteral("HighRiskYouth");
    f.formNo = 212;
    const char* const captions[] = {"Maximum number of instructional days/year", "Number of Supplemental Academic Hours",
                                    "Number of Non-academic Supervised Activity Hours on instructional days",
                                    "Number of Non-academic Supervised Activity Hours on non-instructional days",
                                    "Total Student Days of Enrollment"};
    // The two arrays run in parallel: columns[i] belongs to captions[i], and both must have five
    // entries to match the bound of the inner loop. An entry added to just one of them would put
    // captions and columns out of step.
    const char* const columns[] = {"NumberOfSchDays", "SuppAcademicHours", "NonAcademicHoursInsDays",
                                   "NonAcademicHoursNonInsDays", "DaysOfEnrollment"};
    for (const char* section : {"A", "B"}) {
        // The section letter selects the column suffix: A-1 reads NumberOfSchDaysFT and B-1 reads
        // NumberOfSchDaysTY. Any letter other than A would get TY, so a third section needs its
        // own case here.
        const QString suffix = QLatin1String(section) == QLatin1String("A") ? QStringLiteral("FT") : QStringLiteral("TY");
        for (int i = 0; i < 5; ++i)
            f.lines.append({QStringLiteral("%1-%2").arg(QLatin1String(section)).arg(i + 1),
                            QLatin1String(columns[i]) + suffix, QString(), QLatin1String(captions[i])});
    }
    return f;
}

// Form 90: the county office's revenue limit data, pages 1 and 2; no totals, negative figures
// are errors.
FormRules countyRevenueLimitFormO()
{
    FormRules f;
    f.table = QStringLiteral("CountyRevenueLimitFormO");
    f.formNo = 90;
    // The entries are name, column and caption, in that order. The column names follow no common
    // pattern, so they are written out in full.
    static const char* const lines[][3] = {
        {"A-1", "NumberOfElementaryClass", "Number of Elementary Classes"},
        {"A-2", "PELRACOE", "PELRA COE Community School Enrollment, October Prior Year"},
        {"A-3", "MbPELRACOE",
         "PELRA Marbrook County High School For the Arts Enrollment, Community School Enrollment, October Prior Year"},
        {"B-1", "ReceiptsCountyBoardSupervisors", "Receipts from County Board of Supervisors [E.C. 1510]"},
        {"B-2", "FederalCategoricalAidOtherThanSpecialEducation", "Federal Categorical Aid other than Special Education"},
        {"B-3", "ApprovedWaiverAmount", "Number of Community Day Schools in the County"},
        {"B-4", "DaysofOperation", "Sum of Days of Operation for all Community Day Schools in the County"},
        {"B-5", "AppPgmCapHrs", "Apprenticeship Program Approved Hours"},
    };
    // The loop puts an empty string between column and caption to fill the high slot. Without it
    // the caption would land in the slot for the high school column.
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    return f;
}

// Form 26: the county office's own attendance, lines A-1 to C-6 with an Elementary and a High
// School figure each; no totals, negative figures are errors.
FormRules attCoe()
{
    FormRules f;
    f.table = QStringLiteral("AttCoe");
    f.formNo = 26;
    // The middle entry is a stem and not a complete column name, since each line has an Elementary
    // and a High column that differ only in that word. Where more text follows the word, it is
    // given after a bar: "Th5hourADA|1" stands for Th5hourADAElementary1 and Th5hourADAHigh1,
    // while "ROCP" stands for ROCPElementary and ROCPHigh.
    static const char* const lines[][3] = {
        {"A-1", "CountySchoolTuitionFund", "County School Tuition Fund"},
        {"A-2", "JuvenileHallsHomesCamps", "Juvenile Halls, Homes and Camps"},
        {"A-3", "CountyGroupHomeInstitutionPupils", "County Group Home and Institution Pupils"},
        {"A-4", "CommunitySchoolsPupils|1", "Community Schools Pupils - Probation referred"},
        {"A-5", "CommunitySchoolsPupils|2", "Community Schools Pupils - Pupils expelled"},
        {"A-6", "CommunitySchoolsPupils|3", "Community Schools Pupils - Homeless"},
        {"A-7", "OpportunitySchools", "Opportunity Schools and Full-day Opportunity Classes"},
        {"A-8", "SpecializedSchools", "Specialized Schools"},
        {"A-9", "TechAGNationalResource", "Technical, Agricultural and Natural Resource Conservation Schools"},
        {"A-10", "ADAStudentsArvSafe", "ADA for Students in Arv-SAFE"},
        {"A-11", "MandatoryExpelledPupils", "Mandatory Expelled Pupils ADA"},
        {"A-12", "AllOtherPupils", "All Other Pupils ADA"},
        {"A-13", "Th5hourADA|1", "5th hour ADA"},
        {"A-14", "Th6hourADA|1", "6th hour ADA"},
        {"A-15", "Th5hourADA|2", "5th hour ADA"},
        {"A-16", "Th6hourADA|2", "6th hour ADA"},
        {"A-17", "Th7hourADA", "Pupil Hours for 7th hour"},
        {"A-18", "Th8hourADA", "Pupil Hours for 8th hour"},
        {"B-1", "ROCP", "ROC/P"},
        {"B-2", "AdultsCorrectionalFacilities", "Adults in Correctional Facilities"},
        {"B-3", "HandicappedAdults", "Handicapped Adults"},
        {"B-4", "Adults", "Adults"},
        {"B-5", "ADAIncludedROCP", "ROC/P ADA included in line B-1"},
        {"B-6", "ADAIncludedAdults", "Adults ADA included in line B-4"},
        {"C-1", "GradesKto12CoreInstruction", "Grades K-12 Core Instruction"},
        {"C-2", "Grades712RemedialInstruction", "Grades 7-12 Remedial Instruction"},
        {"C-3", "GradesK4ElemIntensive", "Grades K-4 Intensive Reading"},
        {"C-4", "Grades7to12CoreInstruction|MbCourt", "Grades 7-12 Core Instruction"},
        {"C-5", "ApprenticeHoursPursuant", "Apprentice Hours"},
        {"C-6", "ADAStudentsonFulltimeIndependentStudy", "ADA of Students on Full-time Independent Study"},
    };
    for (const auto& line : lines) {
        // "stem|suffix": the column is stem + Elementary/High + suffix.
        const QStringList parts = QString::fromLatin1(line[1]).split(QLatin1Char('|'));
        // value(1) returns an empty string when the entry has no bar, where at(1) would be out of
        // range. at(0) is fine in both cases, because split returns at least one part: the whole
        // text if there is no bar.
        const QString suffix = parts.value(1);
        const QString stem = parts.at(0);
        f.lines.append({QLatin1String(line[0]), stem + QStringLiteral("Elementary") + suffix,
                        stem + QStringLiteral("High") + suffix, QLatin1String(line[2])});
    }
    return f;
}

// Form 49: the county office's charter school. Lines are a grade span's total and its
// classroom-based line in four sections, as printed (A-3 Elementary shows Grades1to3High, A-9 High
// School Grades9to12Elementary); A-41 adds the total lines, A-42 the classroom-based ones, B-7
// the hours B-1 to B-6, its two totals crossed as the printed form places them.
FormRules attCsBgCoe()
{
    FormRules f;
    f.table = QStringLiteral("AttCsBgCoe");
    f.formNo = 49;
    // Unlike the helpers of the other forms, this one takes the name as a QString, because the
    // names A-1 to A-40 are put together from a counter.
    const auto add = [&f](const QString& name, const char* elem, const char* high, const char* caption) {
        f.lines.append({name, QString::fromLatin1(elem), QString::fromLatin1(high), QString::fromLatin1(caption)});
    };
    // A line without its name. The name comes from the position in the table, so the order of the
    // entries below is part of the data.
    struct Span {
        const char* elem;
        const char* high;
        const char* caption;
    };
    // Four sections of ten entries each, total and classroom-based lines in turn. The column names
    // of the first section differ in form from those of the other three, so they cannot be
    // generated from stems as form 45 does it.
    const Span sections[4][10] = {
        {{"KindergartenElementary", "", "Total Kindergarten"}, {"KClassRoomADAElem", "", "Classroom-based ADA"},
         {"Grades1to3High", "", "Total Grades 1 - 3"}, {"G1to3ClassRoomADAElem", "", "Classroom-based ADA"},
         {"Grades4to6Elementary", "", "Total Grades 4 - 6"}, {"G4to6ClassRoomADAElem", "", "Classroom-based ADA"},
         {"Grades7to8Elementary", "", "Total Grades 7 - 8"}, {"G7to8ClassRoomADAElem", "", "Classroom-based ADA"},
         {"", "Grades9to12Elementary", "Total Grades 9 - 12"}, {"", "G9to12ClassRoomADAHigh", "Classroom-based ADA"}},
        {{"Kinder2", "", "Total Kindergarten"}, {"ClassKinder2", "", "Classroom-based ADA"},
         {"G1to32", "", "Total Grades 1 - 3"}, {"ClassG1to32", "", "Classroom-based ADA"},
         {"G4to62", "", "Total Grades 4 - 6"}, {"ClassG4to62", "", "Classroom-based ADA"},
         {"G7to82", "", "Total Grades 7 - 8"}, {"ClassG7to82", "", "Classroom-based ADA"},
         {"", "G9to122", "Total Grades 9 - 12"}, {"", "ClassG9to122", "Classroom-based ADA"}},
        {{"Kinder3", "", "Total Kindergarten"}, {"ClassKinder3", "", "Classroom-based ADA"},
         {"G1to33", "", "Total Grades 1 - 3"}, {"ClassG1to33", "", "Classroom-based ADA"},
         {"G4to63", "", "Total Grades 4 - 6"}, {"ClassG4to63", "", "Classroom-based ADA"},
         {"G7to83", "", "Total Grades 7 - 8"}, {"ClassG7to83", "", "Classroom-based ADA"},
         {"", "G9to123", "Total Grades 9 - 12"}, {"", "ClassG9to123", "Classroom-based ADA"}},
        {{"Kinder4", "", "Total Kindergarten"}, {"ClassKinder4", "", "Classroom-based ADA"},
         {"G1to34", "", "Total Grades 1 - 3"}, {"ClassG1to34", "", "Classroom-based ADA"},
         {"G4to64", "", "Total Grades 4 - 6"}, {"ClassG4to64", "", "Classroom-based ADA"},
         {"G7to84", "", "Total Grades 7 - 8"}, {"ClassG7to84", "", "Classroom-based ADA"},
         {"", "G9to124", "Total Grades 9 - 12"}, {"", "ClassG9to124", "Classroom-based ADA"}},
    };
    // The counter runs on through all four sections and ends with A-40, which is why A-41 can
    // follow as a fixed name. Entry 3 of the second section, for example, becomes A-13 and reads
    // G1to32. An entry added or removed in the middle would renumber the lines after it and change
    // which of them are odd, and with that what the two ADA totals add.
    int number = 1;
    for (const auto& section : sections)
        for (const Span& span : section)
            add(QStringLiteral("A-%1").arg(number++), span.elem, span.high, span.caption);
    add(QStringLiteral("A-41"), "ADATotalsElementary", "ADATotalshigh",
        "ADA Totals (Sum of A-1 through A-39 excluding classroom-based ADA lines)");
    add(QStringLiteral("A-42"), "ClassTotElem", "ClassTotHigh",
        "Classroom-based ADA Totals (Sum of A-2 through A-40 including only classroom-based ADA lines)");
    add(QStringLiteral("B-1"), "GradesK12CoreInstructionElementary", "GradesK12CoreInstructionHigh", "Grades K - 12 Core Instruction");
    add(QStringLiteral("B-2"), "Grades7to12RemedialInstructionElementary", "Grades7to12RemedialInstructionHigh",
        "Grades 7 - 12 Remedial Instruction");
    add(QStringLiteral("B-3"), "Grades7to9PupilsRetainedElementary", "Grades7to9PupilsRetainedHigh",
        "Grades 2 - 9 for Pupils Retained/Recommended for Retention");
    add(QStringLiteral("B-4"), "ELEM_SUMMERSCHL_RET_2TO6", "", "Grades 2 - 6 Pupils At Risk of Retention");
    add(QStringLiteral("B-5"), "ELEM_SUMMERSCHL_DORQ_2TO6", "", "Grades 2 - 6 Low DORQ Score");
    add(QStringLiteral("B-6"), "Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary", "",
        "Grades 7 - 8 Intensive Algebra Instruction Academies Program");
    add(QStringLiteral("B-7"), "TotalSupplementalInstructionalHoursHigh", "TotalSupplementalInstructionalHoursElementary",
        "Total Supplemental Instructional Hours      (Sum of B-1 through B-6)");
    // Steps by two from first to last, so the parity of first selects either the total lines or
    // the classroom-based ones.
    const auto every = [](int first, int last) {
        QStringList names;
        for (int line = first; line <= last; line += 2)
            names << QStringLiteral("A-%1").arg(line);
        return names;
    };
    // every(1, 39) names the 20 total lines and every(2, 40) the 20 classroom-based ones; a plain
    // range would mix the two. The hours have no such pairs, so B-7 uses the range B-1 to B-6.
    // Exchanging the two columns of B-7 does not affect this rule, since it refers to lines and
    // not to columns.
    f.sums = {{QStringLiteral("A-41"), QStringLiteral("A-1"), QStringLiteral("A-39"), every(1, 39)},
              {QStringLiteral("A-42"), QStringLiteral("A-2"), QStringLiteral("A-40"), every(2, 40)},
              {QStringLiteral("B-7"), QStringLiteral("B-1"), QStringLiteral("B-6"), {}}};
    return f;
}

// Form 55: the charter school's county-program lines (A), its ROC/P and adult lines (B) and its
// supplemental hours (C); C-8 adds C-1 to C-7 of its column, as form 21's C-8 does.
FormRules sciCs()
{
    FormRules f;
    f.table = QStringLiteral("SciCs");
    f.formNo = 55;
    const auto add = [&f](const char* name, const char* elem, const char* high, const char* caption) {
        f.lines.append({QString::fromLatin1(name), QString::fromLatin1(elem), QString::fromLatin1(high),
                        QString::fromLatin1(caption)});
    };
    // Section A counts in odd numbers up to A-33 and then ends with A-34, so there are 18 lines
    // and the number says nothing about the position. A helper that builds names by stepping
    // through numbers, as forms 41 and 49 use, would miss A-34.
    add("A-1", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "County School Tuition Fund");
    add("A-3", "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh", "Juvenile Halls, Homes, and  Camps");
    add("A-5", "CountyGroupHomeInstitutionPupilsElementary", "CountyGroupHomeInstitutionPupilsHigh",
        "County Group Home and Institution Pupils");
    add("A-7", "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1",
        "Community Schools Pupils - Probation referred or on probation or parole");
    add("A-9", "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2",
        "Community Schools Pupils - Pupils expelled");
    add("A-11", "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3", "Community Schools Pupils - Homeless");
    add("A-13", "OpportunitySchoolsElementary", "OpportunitySchoolsHigh", "Opportunity Schools and Full-day Opportunity Classes");
    add("A-15", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh", "Specialized Schools");
    add("A-17", "TechAGNationalResourceElementary", "TechAGNationalResourceHigh",
        "Technical, Agricultural and Natural Resource Conservation Schools");
    add("A-19", "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh", "ADA for Students in Arv-SAFE");
    add("A-21", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", "Mandatory Expelled Pupils ADA");
    add("A-23", "AllOtherPupilsElementary", "AllOtherPupilsHigh", "All Other Pupils ADA");
    add("A-25", "Th5hourADAElementary1", "Th5hourADAHigh1", "5th hour ADA");
    add("A-27", "Th6hourADAElementary1", "Th6hourADAHigh1", "6th hour ADA");
    add("A-29", "Th5hourADAElementary2", "Th5hourADAHigh2", "5th hour ADA");
    add("A-31", "Th6hourADAElementary2", "Th6hourADAHigh2", "6th hour ADA");
    add("A-33", "Th7hourADAElementary", "Th7hourADAHigh", "Pupil Hours for 7th hour");
    add("A-34", "Th8hourADAElementary", "Th8hourADAHigh", "Pupil Hours for 8th hour");
    add("B-1", "ROCPElementary", "ROCPHigh", "ROC/P");
    add("B-2", "AdultsCorrectionalFacilitiesElementary", "AdultsCorrectionalFacilitiesHigh", "Adults in Correctional Facilities");
    add("B-3", "HandicappedAdultsElementary", "HandicappedAdultsHigh", "Handicapped Adults");
    add("B-4", "AdultsElementary", "AdultsHigh", "Adults");
    add("B-5", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh", "ADA included in ROC/P");
    add("B-6", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh", "ADA included in Adults");
    add("C-1", "GradesKto12CoreInstructionElementary", "GradesKto12CoreInstructionHigh", "Grades K - 12 Core Instruction");
    add("C-2", "Grades712RemedialInstructionElementary", "Grades712RemedialInstructionHigh", "Grades 7 - 12 Remedial Instruction");
    add("C-3", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", "Grades 2 - 9 for Pupils Retained/Recommended for Retention");
    add("C-4", "ELEM_SUMMERSCHL_RET_2TO6", "", "Grades 2 - 6 Pupils at Risk of Retention");
    add("C-5", "ELEM_SUMMERSCHL_VESK_2TO6", "", "Grades 2 - 6 Low VESK Score");
    add("C-6", "GradesK4IntensiveReadingElementary", "GradesK4IntensiveReadingHigh", "Grades K - 4 Elementary Intensive Reading Program");
    add("C-7", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", "Grades 7 - 8 Intensive Algebra Instruction Academies Program");
    add("C-8", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "Total Supplemental Hours (Sum of C-1 through C-7)");
    // The only computed line of the form. The range takes the seven lines from C-1 to C-7 and ends
    // before C-8. Sections A and B have no total, so no rule is given for them.
    f.sums = {{QStringLiteral("C-8"), QStringLiteral("C-1"), QStringLiteral("C-7"), {}}};
    return f;
}

// Form 47: a county-office charter school's community school and special-education ADA by
// district of residence. A-15 adds the programme lines, ..., A-13 of its column and
// A-16 their classroom-based lines, ..., A-14, as the printed captions say.
FormRules attCoeCHCcSe()
{
    FormRules f;
    f.table = QStringLiteral("AttCoeCHCcSe");
    f.formNo = 47;
    static const char* const lines[][4] = {
        {"A-1", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", "County Community Schools"},
        {"A-2", "ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsHigh",
         "Classroom-based ADA reported in line A-1"},
        {"A-3", "SpecialDayClassElementary", "SpecialDayClassHigh", "Special Day Class"},
        {"A-4", "ClassSpecialDayClassElementary", "ClassSpecialDayClassHigh", "Classroom-based ADA reported in line A-3"},
        {"A-5", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh",
         "Special Day Class Extended Year"},
        {"A-6", "ClassSpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearHigh",
         "Classroom-based ADA reported in line A-5"},
        {"A-7", "SpEdNpNs56366Elem", "SpEdNpNs56366High", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]"},
        {"A-8", "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366High", "Classroom-based ADA reported in line A-7"},
        {"A-9", "SpEdExtYr56366Elem", "SpEdExtYr56366High",
         "Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)"},
        {"A-10", "ClassSpEdExtYr56366Elem", "ClassSpEdExtYr56366High", "Classroom-based ADA reported in line A-9"},
        {"A-11", "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
         "Special Ed - Non-Public Schools/Licensed Children's Institution [E.C. 56836.16]"},
        {"A-12", "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", "Classroom-based ADA reported in line A-11"},
        {"A-13", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
         "NonPublicSchoolsLicensedChildrenInstitutionHighExtended",
         "Special Ed -Non-Public Schools/Licensed Children's Institution Extended Year [E.C. 56836.16]"},
        {"A-14", "ClassNPSLCIElementaryExtended", "ClassNPSLCIHighExtended", "Classroom-based ADA reported in line A-13"},
        {"A-15", "TotalADAElementary", "TotalADAHigh", "Total ADA (Sum of A-1 + A-3 + A-5 + A-7 + A-9 + A-11 + A-13)"},
        {"A-16", "ClassTotalADAElementary", "ClassTotalADAHigh",
         "Classroom-based Total ADA (Sum of A-2 + A-4 + A-6 + A-8 + A-10 + A-12 + A-14)"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])});
    // Both totals list their parts by name because the lines of the two kinds alternate. The range
    // A-1 to A-13 would hold 13 lines, six of them classroom-based shares of the line before; the
    // list keeps the seven programme lines. A new pair of lines has to be added to these lists by
    // hand, or the totals will leave it out.
    f.sums = {{QStringLiteral("A-15"), QStringLiteral("A-1"), QStringLiteral("A-13"),
               {QStringLiteral("A-1"), QStringLiteral("A-3"), QStringLiteral("A-5"), QStringLiteral("A-7"),
                QStringLiteral("A-9"), QStringLiteral("A-11"), QStringLiteral("A-13")}},
              {QStringLiteral("A-16"), QStringLiteral("A-2"), QStringLiteral("A-14"),
               {QStringLiteral("A-2"), QStringLiteral("A-4"), QStringLiteral("A-6"), QStringLiteral("A-8"),
                QStringLiteral("A-10"), QStringLiteral("A-12"), QStringLiteral("A-14")}}};
    return f;
}

// Form 29: property taxes per residence. Not the state's formula: the stand-in's Total
// is the sum of.
FormRules tax()
{
    FormRules f;
    f.table = QStringLiteral("Tax");
    f.formNo = 29;
    static const char* const lines[][3] = {
        {"A-1", "Secured", "Secured"},
        {"A-2", "Unsecured", "Unsecured"},
        {"A-3", "HOX", "HOX Subventions"},
        {"A-4", "Subventions", "Misc. Taxes/Other Appropriate Local Revenues or Subventions"},
        {"A-5", "DistributionTimberYieldTax", "Distribution of Timber Yield Taxes"},
        {"A-6", "DistributionPriorYearTax", "Distribution of Prior Year Taxes"},
        {"A-7", "ReleasePriorYearTaxImpound", "Release of Prior Year Tax Impounds [E.C.14240]"},
        {"A-8", "SupplementalTax", "Supplemental Taxes from Increased Assessment"},
        {"A-9", "EducationalRevenueAugmentationFund", "Educational Revenue Augmentation Fund"},
        {"A-10", "PriorYearRestrictedMonie", "Prior Year Restricted Monies [E.C.2558 (e)]"},
        {"A-11", "Total", "Total"},
        {"A-12", "CollegeERAF", "College Districts ERAF"},
        {"A-13", "EstExcessERAF", "Estimated Excess ERAF"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    // The range stops at A-10, so the total at A-11 and the two ERAF lines after it stay out. A
    // tax line that should count has to be placed between A-1 and A-10; one appended at the end of
    // the table would be left out of the total.
    f.sums = {{QStringLiteral("A-11"), QStringLiteral("A-1"), QStringLiteral("A-10"), {}}};
    return f;
}

// Form 30: miscellaneous funds per residence. Not the state's formula: the stand-in's Total
// is A-1 + A-2.
FormRules taxMisc()
{
    FormRules f;
    f.table = QStringLiteral("TaxMisc");
    f.formNo = 30;
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("RoyaltiesBonuses"), QString(),
                QStringLiteral("Royalties and Bonuses")},
               {QStringLiteral("A-2"), QStringLiteral("FederalStateCountyLieuofTaxe"), QString(),
                QStringLiteral("Federal, State, County, or Local Payments in Lieu of Taxes")},
               {QStringLiteral("A-3"), QStringLiteral("Total"), QString(), QStringLiteral("Total")}};
    // parts returns the two lines before the total. Since the range is followed by position, a
    // further fund placed between A-1 and A-2 would be added without a change here.
    f.sums = {{QStringLiteral("A-3"), QStringLiteral("A-1"), QStringLiteral("A-2"), {}}};
    return f;
}

// Form 23: the county office's community school and special-education ADA by district of
// residence. A-8 of each column adds, as its printed caption says.
FormRules attCoeCcSe()
{
    FormRules f;
    f.table = QStringLiteral("AttCoeCcSe");
    f.formNo = 23;
    static const char* const lines[][4] = {
        {"A-1", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", "County Community Schools"},
        {"A-2", "SpecialDayClassElementary", "SpecialDayClassHigh", "Special Day Class"},
        {"A-3", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh",
         "Special Day Class Extended Year"},
        {"A-4", "SpEdNpNs56366Elem", "SpEdNpNs56366High", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]"},
        {"A-5", "SpEdExtYr56366Elem", "SpEdExtYr56366High",
         "Special Ed - Nonpublic, Nonsectarian Schools Extended Year [E.C. 56366(a)(7)"},
        {"A-6", "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
         "Special Ed - Non-Public Schools/Licensed Children's Institution [E.C. 56836.16]"},
        {"A-7", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
         "NonPublicSchoolsLicensedChildrenInstitutionHighExtended",
         "Special Ed - Non-Public Schools/Licensed Children's Institution Extended Year [E.C. 56836.16]"},
        {"A-8", "TotalADAElementary", "TotalADAHigh", "Total ADA (Sum of A-1 through A-7)"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3])});
    // The lines match the programme lines of form 47, but without classroom-based lines between
    // them. A plain range is therefore enough here, where form 47 has to list its parts.
    f.sums = {{QStringLiteral("A-8"), QStringLiteral("A-1"), QStringLiteral("A-7"), {}}};
    return f;
}

// Form 102: the infant units of a SELPA administrative unit, allocated in the first column and
// operated in the second; the totals A-5 add up. The severe and non-severe units and
// the staff lines are listed after them only for the sign check.
FormRules infantFunding()
{
    FormRules f;
    f.table = QStringLiteral("InfantFunding");
    f.formNo = 102;
    // The names A-1 and A-2 occur twice in this form. A look-up by name returns the first entry,
    // InAllocSDC1 for A-1, so the severe and non-severe columns can be reached only by walking the
    // whole list. The allocated and operated lines must therefore stay in front.
    static const char* const lines[][4] = {
        {"A-1", "InAllocSDC1", "InOpSDC1", "Special Day Class (1 Aide)"},
        {"A-2", "InAllocSDC2", "InOpSDC2", "Special Day Class (2 Aides)"},
        {"A-3", "InAllocRs", "InOpRs", "Resource Specialist Programs (1 Aide)"},
        {"A-4", "InAllocDIS", "InOpDIS", "Designated Instruction & Services"},
        {"A-5", "InAllocTotal", "InOpTotal", "Total"},
        {"A-1", "InSeSDC1", "InNSeSDC1", "Special Day Class (1 Aide)"},
        {"A-2", "InSeSDC2", "InNSeSDC2", "Special Day Class (2 Aides)"},
        {"A-6", "InDTSCert", "", "Certificated"},
        {"A-7", "InDTSClass", "", "Classified"},
    };
    for (const auto& l : lines)
        f.lines.append({QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]),
                        QString::fromLatin1(l[3])});
    // The range starts at the first A-1 and stops at A-4, before the total and before the second
    // A-1 and A-2. If the severe and non-severe lines stood above A-4, run would take them into
    // the total as well.
    f.sums.append({QStringLiteral("A-5"), QStringLiteral("A-1"), QStringLiteral("A-4"), {}});
    return f;
}

// Form 88: the county office's attendance allocated to one SELPA per row; no calculation,
// negative figures are errors.
FormRules selpaAdaAlloc()
{
    FormRules f;
    f.table = QStringLiteral("SelpaADAAlloc");
    f.formNo = 88;
    // A-5 is labelled "Total" but has no entry in f.sums, so nothing here ties it to the four
    // lines above it; to a caller it is a figure like the others.
    static const char* const lines[][3] = {
        {"A-1", "AttCOE", "Attendance COE"},
        {"A-2", "AttCOEOP", "Attendance County Operated Programs COE"},
        {"A-3", "DistADA", "Attendance COE allocated to this SELPA"},
        {"A-4", "ADAAdjust", "Attendance County Operated COE allocated to this SELPA"},
        {"A-5", "Total", "Total"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    return f;
}

// Form 89: the share of the county's special-education tax per SELPA; no calculation.
FormRules spEdTaxAlloc()
{
    FormRules f;
    f.table = QStringLiteral("SpEdTaxAlloc");
    f.formNo = 89;
    // A form with a single line and no sum. The line is still needed, because it gives the caller
    // the column and the caption for this figure.
    f.lines.append({QStringLiteral("A-1"), QStringLiteral("TaxPer"), QString(), QStringLiteral("Percentage of Tax Allocation")});
    return f;
}

// Forms 95 and its local twin: the four small high school ROC/P figures of each row; negative
// figures are errors. The user group the caller names is checked in the component itself.
FormRules rocpSchool(const char* table)
{
    // Builds the same lines for whichever table is named, so both tables always have the same
    // columns and captions. The name is copied into a QString, and the pointer need not stay valid
    // after the call.
    FormRules f;
    f.table = QLatin1String(table);
    // Both tables get the number 95, so the form number does not identify a rule uniquely.
    // Look-ups go by table name for that reason among others, and a search by number would stop at
    // the first of the two.
    f.formNo = 95;
    static const char* const lines[][3] = {
        {"A-1", "PriorYearConcurrentlyEnrolledAnnualROCP",
         "Prior Year concurrently enrolled annual ROC/P ADA in the small high school"},
        {"A-2", "TotalGrades9to12ADASmallHighSchool", "Total Grades 9 - 12  ADA in the small high school"},
        {"A-3", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool",
         "Concurrently enrolled ROC/P ADA in the small high school"},
        {"A-4", "NumberROCPCertifiedEmployeesSmallHighSchool",
         "Number of ROC/P Full-time equivalent certificated employees at the small high school"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    return f;
}

// Form 400: the four figures of each skilled nursing facility placement; negative figures are errors.
FormRules seSnf()
{
    FormRules f;
    f.table = QStringLiteral("SeSNF");
    f.formNo = 400;
    // The numbering starts at A-7, so A-7 is element 0 of the list. Use FormRules::line to find a
    // line, not its number.
    static const char* const lines[][3] = {
        {"A-7", "ADA", "ADA"},
        {"A-8", "SpEdCosts", "Special Education Costs"},
        {"A-9", "StudentCount", "Student Count"},
        {"A-10", "RelatedCosts", "Related Costs"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    return f;
}

// Form 100: one extraordinary cost pool claim per row; no calculation, a negative cost or
// threshold is an error.
FormRules seCostPool()
{
    FormRules f;
    f.table = QStringLiteral("SeCostPool");
    f.formNo = 100;
    // Here too the names start in the middle of the form. The two lines are a cost and a threshold
    // it is compared with by meaning, not parts of a sum, and f.sums stays empty.
    f.lines.append({QStringLiteral("A-10"), QStringLiteral("TotalNonPubSinglePlace"), QString(),
                    QStringLiteral("Total Nonpublic School Costs for this Student")});
    f.lines.append({QStringLiteral("A-11"), QStringLiteral("ThreSmallSELPA"), QString(),
                    QStringLiteral("Threshold for Necessary Small SELPAs")});
    return f;
}

// Form 101: the four figures of each nonpublic school or agency placement, both types checked
// together; negative figures are errors.
FormRules seNpsLci()
{
    FormRules f;
    f.table = QStringLiteral("SeNpsLci");
    f.formNo = 101;
    // The same kind of figures as in form 400 under other names: costs are A-10 in both, but ADA
    // is A-9 here and A-7 there. A line name should be quoted together with its form.
    static const char* const lines[][3] = {
        {"A-9", "ADA", "ADA"},
        {"A-10", "TuitionCosts", "Tuition Costs"},
        {"A-11", "PupilCount", "Pupil Count"},
        {"A-12", "RelatedCosts", "Related Costs"},
    };
    for (const auto& l : lines)
        f.lines.append({QLatin1String(l[0]), QLatin1String(l[1]), QString(), QLatin1String(l[2])});
    return f;
}

// Gives access to the one shared list of rules. It is built on the first call and kept for the
// rest of the program; the language guarantees that this happens once even if two threads call at
// the same time. Since the list is const and never changes, pointers into it stay valid between
// calls.
const QVector<FormRules>& allRules()
{
    // A builder takes effect only if it is called here; a form left out of this list is unknown to
    // rulesFor. There are 27 entries, with rocpSchool called twice for its two tables. The order
    // matters only if two entries had the same table name, as the first would then win.
    static const QVector<FormRules> rules{attSd(),   attSdBs(),  attSdSupp(), nsesAda(), csBa(),
                                          nshsAda(), nschsAda(), seRozerRocph(), attCsRl(), attCsBgU(), highRiskYouth(),
                                          attCoe(), attCsBgCoe(), sciCs(), attCoeCHCcSe(), countyRevenueLimitFormO(), tax(), taxMisc(),
                                          attCoeCcSe(), infantFunding(), selpaAdaAlloc(), spEdTaxAlloc(),
                                          rocpSchool("RocpSchool"), rocpSchool("RocpLocalSchool"), seSnf(),
                                          seCostPool(), seNpsLci()};
    return rules;
}

} // namespace

// Returns the first line with exactly this name, upper and lower case being distinct, or nullptr
// if there is none, so the caller has to test the result. The pointer leads into lines and becomes
// invalid when that list is changed or the FormRules is destroyed.
const Line* FormRules::line(const QString& name) const
{
    for (const Line& l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

// Collects the lines from first to last, both included, in stored order. In form 21, run("A-1",
// "B-5") gives 22 lines although the letter changes on the way. If first does not occur, or stands
// only after last, the result is empty; if last does not occur, the run goes on to the end of the
// list.
QVector<const Line*> FormRules::run(const QString& first, const QString& last) const
{
    QVector<const Line*> out;
    bool inside = false;
    for (const Line& l : lines) {
        // Tested before the append so that the first line itself is included. With first equal to
        // last, the line is opened here, appended and closed below, which gives a run of one line.
        if (l.name == first)
            inside = true;
        if (inside)
            out.append(&l);
        // Tested after the append so that the last line is included too. The loop ends at the
        // first line with this name, even if the run has not begun; this is what keeps the
        // repeated names of form 102 out of its total.
        if (l.name == last)
            break;
    }
    return out;
}

// Resolves a sum to the lines it adds, and is the place where the two ways of writing a sum come
// together. The total line itself is not in the result for the forms defined above. The pointers
// refer to the lines of this object and are valid only as long as those are.
QVector<const Line*> FormRules::parts(const Sum& sum) const
{
    // An empty list means "the whole range" and not "nothing to add". A sum whose list was meant
    // to be filled but came out empty would therefore add every line between first and last.
    if (sum.lines.isEmpty())
        return run(sum.first, sum.last);
    QVector<const Line*> out;
    // The result follows the order of the list. A name with no matching line is passed over
    // without a message, so a misspelt name in a rule shows up only as a total that is too small.
    for (const QString& name : sum.lines)
        if (const Line* l = line(name))
            out.append(l);
    return out;
}

// Finds the rules by table name, ignoring case, so "att_sd" finds form 21. The name has to match
// in full: "ATT_SD" does not find ATT_SD_BS. An unknown name gives nullptr, which the caller must
// test for. The pointer refers to the shared list, so it must not be deleted and may be kept.
const FormRules* rulesFor(const QString& name)
{
    // A linear search is enough for a list this short. The loop variable has to be a reference:
    // with a copy, the address returned below would be that of a local object.
    for (const FormRules& rules : allRules())
        if (rules.table.compare(name, Qt::CaseInsensitive) == 0)
            return &rules;
    return nullptr;
}

// Tells whether a name belongs to a fixed set of steps that have no form rules here. No name in
// the set is also a table name of the rules above, so a name can pass this test or be found by
// rulesFor, but not both.
bool isBatchStep(const QString& name)
{
    // Built on the first call and reused afterwards. A step that is missing from this list is
    // reported as unknown, so a new step has to be entered here.
    static const QStringList names{
        QStringLiteral("RevCalc"), QStringLiteral("HandicappedRocpProcess"), QStringLiteral("DistMeals"),
        QStringLiteral("BrlSdNshs"), QStringLiteral("BrlSdNschs"), QStringLiteral("BrlSdRlada"),
        QStringLiteral("DistLoRev"), QStringLiteral("PersSfty"), QStringLiteral("DistBTS"), QStringLiteral("SuppIns"),
        QStringLiteral("HighRiskYouthBP"), QStringLiteral("GateProcess"), QStringLiteral("BasicAidChoiceCalculation"),
        QStringLiteral("BasicAidSupplementCalculation"), QStringLiteral("AeSd"), QStringLiteral("ApprenticePgm"),
        QStringLiteral("RevLtAdj"), QStringLiteral("G48ClsPenalty"), QStringLiteral("GKClsPenaltyO31"),
        QStringLiteral("GKPenalty"), QStringLiteral("G13Penalty"), QStringLiteral("CharterRevenueAdj"),
        QStringLiteral("CdsSd"), QStringLiteral("FundsTr"), QStringLiteral("DistRevLt"),
        QStringLiteral("BasicAidSupplementFunding"), QStringLiteral("BAidGAdj"), QStringLiteral("RocpAllSmallSchl"),
        QStringLiteral("RocpAll"), QStringLiteral("RocpAllSmall"), QStringLiteral("SchA"),
        QStringLiteral("AppSummary"), QStringLiteral("CtyBTS"), QStringLiteral("CtyCDS"),
        QStringLiteral("CtySuppIns"), QStringLiteral("CtyPersSfty"), QStringLiteral("CtyLocRev"),
        QStringLiteral("CountyAdultEd"), QStringLiteral("CtySpClass"), QStringLiteral("CtyRevLmt"),
        QStringLiteral("ADAPenaltyFactorBGU"), QStringLiteral("ADAPenaltyFactorEHS"),
        QStringLiteral("ADAPenaltyFactorRL"), QStringLiteral("ADAPenaltyFactorBGCOE"), QStringLiteral("ADATrackBGU"),
        QStringLiteral("ADATrackEHS"), QStringLiteral("ADATrackRL"), QStringLiteral("ADATrackBGCOE"),
        QStringLiteral("BlockGrantBGUTrack"), QStringLiteral("BlockGrantEHSTrack"),
        QStringLiteral("CatBlkFundBGUTrack"), QStringLiteral("CatBlkFundEhsTrack"), QStringLiteral("InLieuPropTax"),
        QStringLiteral("BlockGrantBGCOETrack"), QStringLiteral("CatBlkFundBGCOETrack"), QStringLiteral("ADACoe"),
        QStringLiteral("ADAScics"), QStringLiteral("ADABGCoeAllocation"), QStringLiteral("ADAAttCoeCHCsSe"),
        QStringLiteral("ADAEhs"), QStringLiteral("ADABguR"), QStringLiteral("ADABguNR"), QStringLiteral("ADARlR"),
        QStringLiteral("ADARlNR"), QStringLiteral("AdaCsBa"), QStringLiteral("BlkFundEHS"), QStringLiteral("WsCsBg"),
        QStringLiteral("CatBlkFundEhs"), QStringLiteral("CatBlkFund"), QStringLiteral("CatBlkFundCoe"),
        QStringLiteral("BlkFund")};
    // Compares whole names without regard to case: "revcalc" is found, while "HighRiskYouth", the
    // table of form 212, is not taken for the step HighRiskYouthBP.
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace sample
