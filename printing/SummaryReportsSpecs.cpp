/*
 * Declares, as data, the layouts of the summary reports that share one general design: which
 * labelled lines a report shows, which column feeds each line, and how its groups, details and
 * totals are captioned. The column functions return the lines for one report of a form, and
 * specs() joins them with report names and group fields in a hash built on first use. The print
 * code checks that hash before it prints a form, and a single undeclared report keeps the whole
 * form from printing. The charter basic aid reports are not declared here, since that check
 * accepts them by name.
 */
#include "printing/SummaryReports.h"

#include "printing/SummaryReportsInternal.h"

#include <QHash>

namespace tv::printing::summary {

namespace {

// The district attendance lines, shared by the three district forms.
QVector<SummaryColumn> attSdColumns(int pass)
{
    // The form's lines run on across its reports, ten to a report: pass 2 starts at A-11 and pass
    // 4 at C-8, and the last report holds the two that remain. The labels are written out, not
    // computed, so inserting a line means relabelling those after it. residenceColumns starts from
    // the lists of passes 1 and 2 and replaces entries by position, so their order matters there
    // too.
    switch (pass) {
    case 1:
        return {{"A-1", "REGSCHL_KINDER"},    {"A-2", "REGSCHL_GRADE1TO3"}, {"A-3", "REGSCHL_GRADE4TO6"},
                {"A-4", "REGSCHL_GRADE7TO8"}, {"A-5", "REGSCHL_GRADE9TO12"}, {"A-6", "REGSCHL_CONT"},
                {"A-7", "REGSCHL_OPP"},       {"A-8", "REGSCHL_HOME"},       {"A-9", "SP_EDU_SP_DAY_CLASS"},
                {"A-10", "SpEdSNF56836", 's'}};
    case 2:
        return {{"A-11", "SP_EDU_NONPUB_56366"},       {"A-12", "SP_EDU_NONPUB_56836"},
                {"A-13", "COMM_DAYSCHL"},              {"A-14", "EXT_YEAR_SP_EDU_DAY_CLASS"},
                {"A-15", "ExtSpEdSNF56836", 's'},      {"A-16", "EXT_YEAR_NONPUB_56366"},
                {"A-17", "EXT_YEAR_NONPUB_56836"},     {"B-1", "REG_OCCU_ADA"},
                {"B-2", "ADULT_EDU_CONCURR"},          {"B-3", "ADULT_EDU_NOT_CONCURR"}};
    case 3:
        // The trailing true marks a line that prints whole. It follows the kind letter in the
        // initializer, so a line that sets it has to spell the letter out as well.
        return {{"B-4", "ADULT_STU_18TH_FULL_STUDY"},
                {"B-5", "ADULT_EDU_CORRECTIONAL"},
                {"B-6", "ADA_TOT"},
                {"C-1", "SUMMERSCHL_GRADEK12_CORE", 'p', true},
                {"C-2", "SUMMERSCHL_GRADE7TO12", 'p', true},
                {"C-3", "SUMMERSCHL_RISK_7TO9", 'p', true},
                {"C-4", "SUMMERSCHL_RISK_2TO6", 'p', true},
                {"C-5", "SUMMERSCHL_STAR_2TO6", 'p', true},
                {"C-6", "SUMMERSCHL_INT_K4", 'p', true},
                {"C-7", "SUMMERSCHL_GRADE7TO8_INT", 'p', true}};
    case 4:
        return {{"C-8", "SUMMERSCHL_HR_TOT", 'p', true}, {"D-1", "ADA_IND_STUDY"},
                {"D-2", "ADA_ARVWORK1"},                 {"D-3", "ADA_ARVWORK2"},
                {"D-4", "APPRENTICE_HR"},                {"D-5", "CUM_ADA_TOT", 'p', true},
                {"D-6", "COMM_MAND_5TH_HR_ADA"},         {"D-7", "COMM_MAND_6TH_HR_ADA"},
                {"D-8", "COMM_ALL_OTHR_5TH_HR_ADA"},     {"D-9", "COMM_ALL_OTHR_6TH_HR_ADA"}};
    // Takes pass 5 and also every number outside 1 to 4, so a wrong pass yields these two lines,
    // not an empty report.
    default:
        return {{"D-10", "COMM_AFTER_7TH_HR", 'p', true}, {"D-11", "COMM_AFTER_8TH_HR", 'p', true}};
    }
}

// The basic-aid choice and supplement lines of the second and third report.
QVector<SummaryColumn> residenceColumns(const char* form, int pass)
{
    // The comparison is exact, case included: any other form name gets the lines of the basic-aid
    // choice.
    const bool supplement = QLatin1String(form) == QLatin1String("ATT_SD_SUPP");
    switch (pass) {
    case 1: {
        QVector<SummaryColumn> c = attSdColumns(1);
        // The whole column is replaced, so the 's' kind of the old A-10 goes with it. From here
        // the supplement's numbers run behind those of the attendance form: SP_EDU_NONPUB_56366 is
        // A-11 there and A-10 here, and after the extended-year day class the gap is two, with
        // EXT_YEAR_NONPUB_56366 at A-16 there and A-14 here.
        if (supplement)
            c.last() = {"A-10", "SP_EDU_NONPUB_56366"};
        return c;
    }
    case 2:
        // Having two A lines fewer, the supplement fits B-4 and B-5 on its second report, and its
        // third therefore starts at B-6. The choice form ends its second report at B-3 and starts
        // the third at B-4. A line moved between the two reports has to leave one list and enter
        // the other, or it prints twice or not at all.
        if (supplement)
            return {{"A-11", "SP_EDU_NONPUB_56836"},       {"A-12", "SP_EDU_COMM"},
                    {"A-13", "EXT_YEAR_SP_EDU_DAY_CLASS"}, {"A-14", "EXT_YEAR_NONPUB_56366"},
                    {"A-15", "EXT_YEAR_NONPUB_56836"},     {"B-1", "REG_OCCU_ADA"},
                    {"B-2", "ADULT_EDU_CONCURR"},          {"B-3", "ADULT_EDU_NOT_CONCURR"},
                    {"B-4", "ADULT_STU_18TH_FULL_STUDY"},  {"B-5", "ADULT_EDU_CORRECTIONAL"}};
        else {
            QVector<SummaryColumn> c = attSdColumns(2);
            // Index 2 is the third line of the attendance list, A-13, which reads COMM_DAYSCHL
            // there. The index counts positions, not labels, so a line inserted ahead of it in
            // attSdColumns(2) would make this overwrite the wrong one.
            c[2] = {"A-13", "SP_EDU_COMM"};
            return c;
        }
    default:
        // The third report is written out for both forms instead of taken from attSdColumns(3): it
        // ends with B-7, which the attendance form lacks, and has none of that form's C and D
        // lines.
        if (supplement)
            return {{"B-6", "ADA_TOT"}, {"B-7", "GRADE1TO12_CUM_ADA", 'p', true}};
        return {{"B-4", "ADULT_STU_18TH_FULL_STUDY"},
                {"B-5", "ADULT_EDU_CORRECTIONAL"},
                {"B-6", "ADA_TOT"},
                {"B-7", "GRADE1TO12_CUM_ADA", 'p', true}};
    }
}

// The charter revenue-limit lines; the enrolment lines and the hours print whole.
QVector<SummaryColumn> revenueLimitColumns(int pass)
{
    // Passes 1 to 5 hold ten A lines each, so pass 4 starts at A-31, and the B lines fill the
    // sixth report. A figure is followed by its classroom-based counterpart. Up to A-24 the
    // counterpart has the even number; A-25 stands alone, so from A-26 on it has the odd one, as
    // with NRES_KINDER at A-26 and AdaNonResClassK at A-27.
    switch (pass) {
    case 1:
        return {{"A-1", "REGSCHL_KINDER"},     {"A-2", "AdaClassK", 'c'},   {"A-3", "REGSCHL_GRADE1TO3"},
                {"A-4", "AdaClass1to3", 'c'},  {"A-5", "REGSCHL_GRADE4TO6"}, {"A-6", "AdaClass4to6", 'c'},
                {"A-7", "REGSCHL_GRADE7TO8"},  {"A-8", "AdaClass7to8", 'c'}, {"A-9", "REGSCHL_GRADE9TO12"},
                {"A-10", "AdaClass9to12", 'c'}};
    case 2:
        return {{"A-11", "SP_ED_SP_DAY_CLASS"},     {"A-12", "AdaSpEdDayClass", 'e'}, {"A-13", "SP_ED_NONPUB_56366"},
                {"A-14", "AdaSpEdNps56366", 'e'},  {"A-15", "SP_ED_NONPUB_56836"},   {"A-16", "AdaSpEdNps56836", 'e'},
                {"A-17", "SpDay", 's'},            {"A-18", "ClassSpDay", 's'},       {"A-19", "ExtYrNpNS", 's'},
                {"A-20", "ClassExtYrNpNS", 's'}};
    case 3:
        // The ten-line limit splits a pair here: NRES_GRADE4TO6 closes this report as A-30 and its
        // classroom-based line opens the next as A-31.
        return {{"A-21", "ExtYrNpNS1", 's'},  {"A-22", "ClassExtYrNpNS1", 's'},         {"A-23", "ADA_TOT"},
                {"A-24", "ClassTot", 's'},    {"A-25", "GRADE1TO12_CUM_ENROLL", 'p', true}, {"A-26", "NRES_KINDER"},
                {"A-27", "AdaNonResClassK", 'c'}, {"A-28", "NRES_GRADE1TO3"},         {"A-29", "AdaNonResClass1to3", 'c'},
                {"A-30", "NRES_GRADE4TO6"}};
    case 4:
        return {{"A-31", "AdaNonResClass4to6", 'c'}, {"A-32", "NRES_GRADE7TO8"},
                {"A-33", "AdaNonResClass7to8", 'c'}, {"A-34", "NRES_GRADE9TO12"},
                {"A-35", "AdaNonResClass9to12", 'c'}, {"A-36", "TotSpEdSDC", 's'},
                {"A-37", "ClassTotSpEdSDC", 's'},    {"A-38", "TotSpEdNPNS56366", 's'},
                {"A-39", "ClassTotSpEdNPNS56366", 's'}, {"A-40", "TotSpEdNPNS56836", 's'}};
    case 5:
        return {{"A-41", "ClassTotSpEdNPNS56836", 's'}, {"A-42", "SpDayNR", 's'},
                {"A-43", "ClassSpDayNR", 's'},          {"A-44", "ExtYrNpNSNR", 's'},
                {"A-45", "ClassExtYrNpNSNR", 's'},      {"A-46", "ExtYrNpNS1NR", 's'},
                {"A-47", "ClassExtYrNpNS1NR", 's'},     {"A-48", "NRES_ADA_TOT"},
                {"A-49", "ClassTotNR", 's'},            {"A-50", "NRES_GRADE1TO12_ENROLL", 'p', true}};
    default:
        return {{"B-1", "SUMMERSCHL_GRADEK12_CORE", 'p', true}, {"B-2", "SUMMERSCHL_GRADE7TO12", 'p', true},
                {"B-3", "SUMMERSCHL_RET_7TO9", 'p', true},      {"B-4", "SUMMERSCHL_RET_2TO6", 'p', true},
                {"B-5", "SUMMERSCHL_STAR_2TO6", 'p', true},     {"B-6", "SUMMERSCHL_INT_K4", 'p', true},
                {"B-7", "SUMMERSCHL_7TO8_INT_PGM", 'p', true},  {"B-8", "SUPPL_INS_HR_TOT", 'p', true}};
    }
}

// The charter block-grant lines of the nine reports. Lines have a total field
// of their own, so their "T" row no longer repeats the high-school figure.
QVector<SummaryColumn> blockGrantColumns(int section)
{
    // The form's reports read two views: the dispatch table gives sections 1 to 5 the rows of
    // ATT_CS_BG_U_SUMM_1 and sections 6 to 9 those of ATT_CS_BG_U_SUMM_2. A line moved across that
    // border needs its column in the other view. No section holds more than eight lines.
    switch (section) {
    case 1:
        return {{"A-1", "RES_KINDER"},       {"A-2", "AdaResClassK", 'c'},    {"A-3", "RES_GRADE1TO3"},
                {"A-4", "AdaResClass1to3", 'c'}, {"A-5", "RES_GRADE4TO6"},     {"A-6", "AdaResClass4to6", 'c'},
                {"A-7", "RES_GRADE7TO8"},    {"A-8", "AdaResClass7to8", 'c'}};
    case 2:
        // Some column names carry the line number themselves, such as ClassA12 for A-12 here and
        // ClassB2 for B-2 further down. Renumbering a label does not change which column is read,
        // so the two would then differ.
        return {{"A-9", "RES_GRADE9TO12"}, {"A-10", "AdaResClass9to12", 'c'}, {"A-11", "SpDay", 's'},
                {"A-12", "ClassA12", 's'}, {"A-13", "ExtYrNpNS", 's'},        {"A-14", "ClassA14", 's'},
                {"A-15", "ExtYrNpNS1", 's'}, {"A-16", "ClassA16", 's'}};
    case 3:
        return {{"A-17", "RES_ADA_TOT"}, {"A-18", "ClassTot", 's'}, {"A-19", "RES_GRADE1TO12_ENROLL"},
                {"A-20", "NRES_KINDER"}, {"A-21", "AdaNonResClassK", 'c'}};
    case 4:
        return {{"A-22", "NRES_GRADE1TO3"},         {"A-23", "AdaNonResClass1to3", 'c'}, {"A-24", "NRES_GRADE4TO6"},
                {"A-26", "NRES_GRADE7TO8"},         {"A-27", "AdaNonResClass7to8", 'c'}, {"A-28", "NRES_GRADE9TO12"},
                {"A-29", "AdaNonResClass9to12", 'c'}};
    case 5:
        return {{"A-30", "SpDayNR", 'S'},      {"A-31", "ClassA31", 'S'}, {"A-32", "ExtYrNpNSNR", 'S'},
                {"A-33", "ClassA33", 'S'},     {"A-34", "ExtYrNpNS1NR", 'S'}, {"A-35", "ClassA35", 'S'},
                {"A-36", "NRES_ADA_TOT"},      {"A-37", "ClassTotNR", 'S'}};
    case 6:
        return {{"A-38", "NRES_GRADE1TO12_ENROLL"}, {"B-1", "RES_SP_ED_KINDER"}, {"B-2", "ClassB2", 'S'},
                {"B-3", "RES_SP_ED_56836_1TO3"},    {"B-4", "ClassB4", 'S'},     {"B-5", "RES_SP_ED_56836_4TO6"},
                {"B-6", "ClassB6", 'S'}};
    case 7:
        return {{"B-7", "RES_SP_ED_56836_7TO8"},   {"B-8", "ClassB8", 'S'},  {"B-9", "RES_SP_ED_56836_9TO12"},
                {"B-10", "ClassB10", 'S'},         {"B-11", "NRES_SP_ED_KINDER"}, {"B-12", "ClassB12", 'S'},
                {"B-13", "NRES_SP_ED_56836_1TO3"}, {"B-14", "ClassB14", 'S'}};
    case 8:
        return {{"B-15", "NRES_SP_ED_56836_4TO6"},  {"B-16", "ClassB16", 'S'}, {"B-17", "NRES_SP_ED_56836_7TO8"},
                {"B-18", "ClassB18", 'S'},          {"B-19", "NRES_SP_ED_56836_9TO12"}, {"B-20", "ClassB20", 'S'},
                {"C-1", "SUMMERSCHL_GRADEK12_CORE"}, {"C-2", "SUMMERSCHL_GRADE7TO12"}};
    // Section 9, and any number not listed above, ends up here.
    default:
        return {{"C-3", "SUMMERSCHL_RET_7TO9"}, {"C-4", "SUMMERSCHL_RET_2TO6"}, {"C-5", "G261", 'S'},
                {"C-6", "SUMMERSCHL_STAR_2TO6"}, {"C-7", "G26Star1", 'S'},     {"C-8", "SUMMERSCHL_7TO8_INT_PGM"},
                {"C-9", "SUPPL_INS_HR_TOT"}};
    }
}

// The county-office allocation lines A-1..A-8 and, in the charter variant, each followed by its
// classroom-based line (the same names behind "Class", A-14 shortened).
QVector<SummaryColumn> coeAllocationColumns(bool charter)
{
    // One row holds the three figures of an allocation line (total, elementary, high school) and
    // the same three for its classroom-based line. All six names are listed because they follow no
    // single pattern: the elementary part appears as Elem, Elementary and Elemantary, and in the
    // extended institution row it comes before the word Extended.
    struct Line {
        const char* total;
        const char* elem;
        const char* high;
        const char* classTotal;
        const char* classElem;
        const char* classHigh;
    };
    static const Line lines[] = {
        {"CountyCommunitySchools", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh",
         "ClassCountyCommunitySchools", "ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsHigh"},
        {"SpecialDayClass", "SpecialDayClassElementary", "SpecialDayClassHigh", "ClassSpecialDayClass",
         "ClassSpecialDayClassElementary", "ClassSpecialDayClassHigh"},
        {"SpecialDayClassExtendedYear", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh",
         "ClassSpecialDayClassExtendedYear", "ClassSpecialDayClassExtendedYearElementary",
         "ClassSpecialDayClassExtendedYearHigh"},
        {"SpEdNpNs56366", "SpEdNpNs56366Elem", "SpEdNpNs56366High", "ClassSpEdNpNs56366", "ClassSpEdNpNs56366Elem",
         "ClassSpEdNpNs56366High"},
        {"SpEdExtYr56366", "SpEdExtYr56366Elem", "SpEdExtYr56366High", "ClassSpEdExtYr56366", "ClassSpEdExtYr56366Elem",
         "ClassSpEdExtYr56366High"},
        {"NonPublicSchoolsLicensedChildrenInstitution", "NonPublicSchoolsLicensedChildrenInstitutionElementary",
         "NonPublicSchoolsLicensedChildrenInstitutionHigh", "ClassNonPublicSchoolsLicensedChildrenInstitution",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh"},
        {"NonPublicSchoolsLicensedChildrenInstitutionExtended",
         "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
         "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "ClassNPSLCIExtended",
         "ClassNPSLCIElementaryExtended", "ClassNPSLCIHighExtended"},
        {"TotalADA", "TotalADAElementary", "TotalADAHigh", "ClassTotalADA", "ClassTotalADAElementary",
         "ClassTotalADAHigh"},
    };
    // Sixteen labels cover the longest case, eight allocation rows with two lines each. A ninth
    // row in the table above needs two more labels here, or the charter variant would read past
    // the end.
    static const char* const numbers[] = {"A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7", "A-8",
                                          "A-9", "A-10", "A-11", "A-12", "A-13", "A-14", "A-15", "A-16"};
    QVector<SummaryColumn> out;
    for (const Line& l : lines) {
        // The label is picked by how many lines are already in the list, so one table serves both
        // variants. SpecialDayClass, the second row, is A-2 in the plain variant; in the charter
        // variant it is A-3 and its classroom-based line A-4. TotalADA ends up as A-8 or A-15.
        out.append({numbers[out.size()], l.total, 'p', false, l.elem, l.high});
        if (charter)
            out.append({numbers[out.size()], l.classTotal, 'p', false, l.classElem, l.classHigh});
    }
    return out;
}

} // namespace

const QHash<QString, SummaryReportSpec>& specs()
{
    // Built once, on the first call, and constant from then on, so the returned reference and the
    // entries in it stay good for the rest of the run.
    static const QHash<QString, SummaryReportSpec> all = [] {
        QHash<QString, SummaryReportSpec> out;
        // Files the entry under its upper-case name, so a lookup has to upper-case its key too, as
        // the print code does; the entry's own name keeps its case. A name added twice replaces
        // the earlier entry. The returned pointer lets the caller set further fields, but only
        // until the next add, since inserting into a QHash can move its values.
        auto add = [&out](const char* name, int section, QVector<SummaryColumn> columns, QStringList groupFields) {
            SummaryReportSpec s;
            s.name = QLatin1String(name);
            s.section = section;
            s.columns = std::move(columns);
            s.groupFields = std::move(groupFields);
            out.insert(s.name.toUpper(), s);
            return &out[s.name.toUpper()];
        };
        // The group fields name columns that the dispatch table also groups the form's rows by.
        // The county columns are left out, because the print code captions the county itself from
        // the first group.
        const QStringList district{QStringLiteral("school_district_id"), QStringLiteral("school_district_name")};
        const QStringList residence = district + QStringList{QStringLiteral("res_county_id"), QStringLiteral("res_county_name")};
        // The fourth and fifth reports are numbered 55 and 66: there is no 44.
        const char* const attSd[] = {"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33",
                                     "rptATT_SDSUMMARY_55", "rptATT_SDSUMMARY_66"};
        // The pass picks the lines and the array gives the name, so the two numbers part after the
        // gap: pass 4 declares rptATT_SDSUMMARY_55 with the lines C-8 to D-9, and its section is
        // 4.
        for (int pass = 1; pass <= 5; ++pass)
            add(attSd[pass - 1], pass, attSdColumns(pass), district);

        const QVector<SummaryText> residenceDistrict{{"Text21", "res_school_district_id"},
                                                     {"Text22", "res_school_district_name", "", 4000}};
        const char* const basicAid[] = {"rptATT_SD_BSSUMMARY_11", "rptATT_SD_BSSUMMARY_22", "rptATT_SD_BSSUMMARY_33"};
        const char* const supplement[] = {"rptATT_SD_SUPPSUMMARY_11", "rptATT_SD_SUPPSUMMARY_22",
                                          "rptATT_SD_SUPPSUMMARY_33"};
        for (int pass = 1; pass <= 3; ++pass) {
            // The pointer from add is used within the same statement, before the next add can move
            // the entry.
            add(basicAid[pass - 1], pass, residenceColumns("ATT_SD_BS", pass), residence)->detailHead = residenceDistrict;
            add(supplement[pass - 1], pass, residenceColumns("ATT_SD_SUPP", pass), residence)->detailHead =
                residenceDistrict;
        }

        // Printing looks up Text17 and Text20 by name to hide them for a school logon and silently
        // passes over a name it does not find, so a rename here has to be made there as well. The
        // format pads the school number to seven digits: 12345 shows as 0012345.
        const QVector<SummaryText> school{{"Text17", "school_id", "0000000"}, {"Text20", "school_name", "", 4000}};
        // Pass 5 prints the report numbered 66 and pass 6 the one numbered 77: there is no 55.
        const char* const revenueLimit[] = {"rptATT_CS_RLSUMMARY_11", "rptATT_CS_RLSUMMARY_22", "rptATT_CS_RLSUMMARY_33",
                                            "rptATT_CS_RLSUMMARY_44", "rptATT_CS_RLSUMMARY_66", "rptATT_CS_RLSUMMARY_77"};
        for (int pass = 1; pass <= 6; ++pass)
            add(revenueLimit[pass - 1], pass, revenueLimitColumns(pass), district)->detailTail = school;
        for (int section = 1; section <= 9; ++section) {
            // arg() replaces both %1 markers, so section 4 gives rptATT_CS_BG_USUMMARY_44. The
            // byte array behind constData() lives until the end of this statement, which is enough
            // because add copies the name into a QString.
            SummaryReportSpec* s = add(QStringLiteral("rptATT_CS_BG_USUMMARY_%1%1").arg(section).toLatin1().constData(),
                                       section, blockGrantColumns(section), district);
            s->detailTail = school;
            s->footerLabels = false;
        }

        // The county-office allocations: a block per allocation row under its district of residence.
        const QStringList residenceNames{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("ResCountyName"),
                                            QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("ResSchoolDistName")};
        // The captions go with the elementary, high-school and total figures that an allocation
        // line carries. Their order differs from that of the column initializer, where the total
        // comes first.
        const QStringList grandTotals{QStringLiteral("Elementary"), QStringLiteral("High"), QStringLiteral("Grand Total")};
        add("rptATTCOECCSESUMMARY_11", 1, coeAllocationColumns(false), residenceNames)->footerCaptions = grandTotals;
        // The sixteen charter lines are built in one go and then cut, so their numbering runs on:
        // A-1 to A-8 go to the first report and A-9 to A-16 to the second. The cut falls after an
        // even count, which keeps each total on the same report as its classroom-based line.
        const QVector<SummaryColumn> charterLines = coeAllocationColumns(true);
        add("rptATTCOECHCCSESUMMARY_11", 1, charterLines.mid(0, 8), residenceNames)->footerCaptions = grandTotals;
        add("rptATTCOECHCCSESUMMARY_22", 2, charterLines.mid(8), residenceNames)->footerCaptions = grandTotals;

        // The tax summaries: one line per district of residence, grouped by its district type.
        const QVector<SummaryText> residenceLine{{"Text1", "RES_SCHOOL_DISTRICT_ID"},
                                                 {"Text2", "ResSchoolDistName", "", 4000}};
        // Fills in what the three tax reports have in common; they differ in name, section, lines
        // and legend. It goes through add, so a pointer obtained from an earlier add must not be
        // used after calling it.
        auto tax = [&](const char* name, int section, QVector<SummaryColumn> columns, QStringList legend) {
            SummaryReportSpec* s = add(name, section, std::move(columns), {QStringLiteral("ResDistrictType")});
            s->oneLine = true;
            s->detailHead = residenceLine;
            // Printing hides Section4 and Section5 by these names when the county offices' taxes
            // are chosen, since those print without district-type groups. The names have to agree
            // in both places.
            s->groupHeader = QStringLiteral("Section4");
            s->groupFooter = QStringLiteral("Section5");
            s->subTotal = QStringLiteral("Sub Total");
            s->grandTotal = QStringLiteral("Grand Total");
            s->legend = std::move(legend);
        };
        tax("rptTaxSUMMARY_11", 1,
            {{"A-1", "Secured", 'p', true},
             {"A-2", "Unsecured", 'p', true},
             {"A-3", "HOX", 'p', true},
             {"A-4", "Subventions", 'p', true},
             {"A-5", "DistributionTimberYieldTax", 'p', true}},
            {});
        // The legend is declared on the second report alone and explains the lines of both, A-1 to
        // A-5 on the left and A-6 to A-11 on the right. A-4 and A-5 each take a second row on the
        // left, so a row's left and right entries do not keep a fixed distance: the row that
        // continues A-4 carries A-10.
        tax("rptTaxSUMMARY_22", 2,
            {{"A-6", "DistributionPriorYearTax", 'p', true},
             {"A-7", "ReleasePriorYearTaxImpound", 'p', true},
             {"A-8", "SupplementalTax", 'p', true},
             {"A-9", "EducationalRevenueAugmentationFund", 'p', true},
             {"A-10", "PriorYearRestrictedMonie", 'p', true},
             {"A-11", "Total", 'p', true}},
            {QStringLiteral("A-1  :  Secured                                      "
                            "A-6  :  Distribution of Prior Year Taxes"),
             QStringLiteral("A-2  :  Unsecured                                    "
                            "A-7  :  Release of Prior Year Tax Impounds [E.C. 14240]"),
             QStringLiteral("A-3  :  HOX Subventions                              "
                            "A-8  :  Supplemental Taxes from Increased Assessment"),
             QStringLiteral("A-4  :  Misc Taxes/Other Appropriate                 "
                            "A-9  :  Educational Revenue Augmentation Fund"),
             QStringLiteral("        Local Revenues or Subventions                "
                            "A-10 :  Prior Year Restricted Monies [E.C. 2558(e)]"),
             QStringLiteral("A-5  :  Distribution of Timber Yield Taxes           "
                            "A-11 :  Total"),
             QStringLiteral("        [Revenue and Tax  Code 75.70-75.72]")});
        // The ROC/P summary: one line per small high school under its ROC/P and ROC/P district.
        SummaryReportSpec* rocp = add("rptROCPSUMMARY", 1,
                                      {{"A-1", "PriorYearConcurrentlyEnrolledAnnualROCP"},
                                       {"A-2", "TotalGrades9to12ADASmallHighSchool"},
                                       {"A-3", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool"},
                                       // Full-time equivalents, with two decimals like the ADA.
                                       {"A-4", "NumberROCPCertifiedEmployeesSmallHighSchool"}},
                                      {QStringLiteral("ROP"), QStringLiteral("ROPNAME"), QStringLiteral("ROP_DISTRICT"),
                                       QStringLiteral("ropdistname")});
        rocp->oneLine = true;
        // The school number prints without padding here: 12345 stays 12345, where the charter
        // forms show 0012345.
        rocp->detailHead = {{"Text1", "SCHOOL_id", "0"}, {"Text2", "HIGHSCHOOL", "", 4000}};
        rocp->ruledTotals = true;
        // A negative figure shows its minus sign.
        rocp->valueFormat = QStringLiteral("#,##0.00");
        rocp->agencyLine = true;
        rocp->groupHeader = QStringLiteral("Section4");
        rocp->groupFooter = QStringLiteral("Section5");
        rocp->subTotal = QStringLiteral("Sub Total");
        rocp->grandTotal = QStringLiteral("Grand Total");
        // Comes after the last assignment through rocp, because this call inserts an entry and may
        // move the one rocp points to. Further settings for the ROC/P report belong above it.
        tax("rptTaxMisc_11", 1,
            {{"A-1", "RoyaltiesBonuses", 'p', true},
             {"A-2", "FederalStateCountyLieuofTaxe", 'p', true},
             {"A-3", "Total", 'p', true}},
            {});
        return out;
    }();
    return all;
}

} // namespace tv::printing::summary
