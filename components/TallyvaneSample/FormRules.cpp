#include "FormRules.h"

#include <QStringList>

namespace sample {

namespace {

FormRules attSd()
{
    FormRules f;
    f.table = QStringLiteral("ATT_SD");
    f.formNo = 21;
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
    add("A-10", "SpEdSNF56836Elem", "SpEdSNF56836High", "Special Education - Skilled Nursing Facility [E.C. 56836.16]");
    add("A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366",
        "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836",
        "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution  [E.C. 56836.16]");
    add("A-13", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", "Community Day School (Divisor 70/135/180)");
    add("A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS",
        "Extended Year Special Education - Special Day Class");
    add("A-15", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High",
        "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]");
    add("A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]");
    add("A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution    [E.C. 56836.16]");
    add("B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA",
        "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)");
    add("B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", "Concurrently Enrolled Secondary Students");
    add("B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "Adults Enrolled, State Apportioned");
    add("B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY",
        "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
        "Participating in Full-Time Independent Study");
    add("B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", "Adults in Correctional Facilities ADA");
    add("B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA Totals (Sum of A-1 through B-5)");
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
    add("D-6", "ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA", "5th Hour ADA");
    add("D-7", "ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA", "6th Hour ADA");
    add("D-8", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", "5th Hour ADA");
    add("D-9", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", "6th Hour ADA");
    add("D-10", "ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR", "Pupil Hours for 7th Hour");
    add("D-11", "ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour");
    // The printed form: B-6 "ADA Totals (Sum of A-1 through B-5)", C-8 "Total Supplemental
    // Hours (Sum of C-1 through C-7)".
    f.sums = {{QStringLiteral("B-6"), QStringLiteral("A-1"), QStringLiteral("B-5")},
              {QStringLiteral("C-8"), QStringLiteral("C-1"), QStringLiteral("C-7")}};
    return f;
}

// Form 22: the lines of form 21's sections A and B per district of residence (A-13 in its own
// columns), and B-7, the cumulative enrolment.
FormRules attSdBs()
{
    FormRules f = attSd();
    f.table = QStringLiteral("ATT_SD_BS");
    f.formNo = 22;
    QVector<Line> lines;
    for (const Line& line : f.lines) {
        if (line.name.startsWith(QLatin1Char('C')) || line.name.startsWith(QLatin1Char('D')))
            continue;
        lines.append(line);
        if (line.name == QLatin1String("A-13")) {
            lines.last().elementary = QStringLiteral("ELEM_SP_EDU_COMM");
            lines.last().high = QStringLiteral("HIGH_SP_EDU_COMM");
        }
    }
    lines.append({QStringLiteral("B-7"), QStringLiteral("ELEM_GRADE1TO12_CUM_ADA"), QStringLiteral("HIGH_GRADE1TO12_CUM_ADA"),
                  QStringLiteral("Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A "
                                 "(A-2,A-3,A-4,A-5)")});
    f.lines = lines;
    // The printed form: B-6 "ADA Totals (Sum of A-1 through B-5)".
    f.sums = {{QStringLiteral("B-6"), QStringLiteral("A-1"), QStringLiteral("B-5")}};
    return f;
}

// Form 25: the lines of form 22 per district of residence; B-6 is the sum of A-1 to B-5 as the
// printed form says, and negative figures are errors.
FormRules attSdSupp()
{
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
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("NumberOfTeacher"), QString(),
                QStringLiteral("Number of FTE Certificated Teachers")},
               {QStringLiteral("A-2"), QStringLiteral("ELEM_ADA_GRADEK8"), QString(), QStringLiteral("Elementary  ADA")}};
    return f;
}

// Forms 112 and 110: one row per necessary small high or continuation high school; their
// figures may not be negative (the approval date is the screen's own rule).
FormRules nshsAda()
{
    FormRules f;
    f.table = QStringLiteral("BRL_SD_NSHS_ADA");
    f.formNo = 112;
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("NumberOfTeacher"), QString(),
                QStringLiteral("Number of FTE Certificated Employees")},
               {QStringLiteral("A-2"), QStringLiteral("HIGH_ADA_GRADE9TO12"), QString(), QStringLiteral("High School ADA")}};
    return f;
}

FormRules nschsAda()
{
    FormRules f;
    f.table = QStringLiteral("BRL_SD_NSCHS_ADA");
    f.formNo = 110;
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
    f.lines = {{QStringLiteral("A-1"), QStringLiteral("ADA_HADICAPPED_PERSONS"), QStringLiteral("EXP_HADICAPPED_PERSONS"),
                QStringLiteral("Visually Handicapped Persons")},
               {QStringLiteral("A-2"), QStringLiteral("ADA_DEAF_PERSONS"), QStringLiteral("EXP_DEAF_PERSONS"),
                QStringLiteral("Deaf Persons")},
               {QStringLiteral("A-3"), QStringLiteral("ADA_ORTHO_HANDICAP"), QStringLiteral("EXP_ORTHO_HANDICAP"),
                QStringLiteral("Orthopedically Handicapped Persons")},
               {QStringLiteral("A-4"), QStringLiteral("ADA_TOT"), QStringLiteral("EXP_TOT"),
                QStringLiteral("Total (Sum of A-1 through A-3)")}};
    f.sums = {{QStringLiteral("A-4"), QStringLiteral("A-1"), QStringLiteral("A-3")}};
    return f;
}

const QVector<FormRules>& allRules()
{
    static const QVector<FormRules> rules{attSd(),   attSdBs(),  attSdSupp(), nsesAda(),
                                          nshsAda(), nschsAda(), seRozerRocph()};
    return rules;
}

} // namespace

const Line* FormRules::line(const QString& name) const
{
    for (const Line& l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

QVector<const Line*> FormRules::run(const QString& first, const QString& last) const
{
    QVector<const Line*> out;
    bool inside = false;
    for (const Line& l : lines) {
        if (l.name == first)
            inside = true;
        if (inside)
            out.append(&l);
        if (l.name == last)
            break;
    }
    return out;
}

const FormRules* rulesFor(const QString& name)
{
    for (const FormRules& rules : allRules())
        if (rules.table.compare(name, Qt::CaseInsensitive) == 0)
            return &rules;
    return nullptr;
}

bool isBatchStep(const QString& name)
{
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
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace sample
