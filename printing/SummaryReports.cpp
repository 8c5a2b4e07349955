#include "printing/SummaryReports.h"

#include "core/PromptService.h"
#include "core/AppInfo.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/ReportEngine.h"
#include "printing/mPrintForm.h"
#include "printing/frmTaxSummary.h"
#include "printing/modReports.h"

#include <QCoreApplication>
#include <QHash>

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::Section;
using tv::report::SectionKind;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kHeading = QStringLiteral("Section1");
const QString kFooter = QStringLiteral("Sec45");

// ---- Report declarations ----

// The district attendance lines, shared by the three district forms.
QVector<SummaryColumn> attSdColumns(int pass)
{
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
    default:
        return {{"D-10", "COMM_AFTER_7TH_HR", 'p', true}, {"D-11", "COMM_AFTER_8TH_HR", 'p', true}};
    }
}

// The basic-aid choice and supplement lines of the second and third report.
QVector<SummaryColumn> residenceColumns(const char* form, int pass)
{
    const bool supplement = QLatin1String(form) == QLatin1String("ATT_SD_SUPP");
    switch (pass) {
    case 1: {
        QVector<SummaryColumn> c = attSdColumns(1);
        if (supplement)
            c.last() = {"A-10", "SP_EDU_NONPUB_56366"};
        return c;
    }
    case 2:
        if (supplement)
            return {{"A-11", "SP_EDU_NONPUB_56836"},       {"A-12", "SP_EDU_COMM"},
                    {"A-13", "EXT_YEAR_SP_EDU_DAY_CLASS"}, {"A-14", "EXT_YEAR_NONPUB_56366"},
                    {"A-15", "EXT_YEAR_NONPUB_56836"},     {"B-1", "REG_OCCU_ADA"},
                    {"B-2", "ADULT_EDU_CONCURR"},          {"B-3", "ADULT_EDU_NOT_CONCURR"},
                    {"B-4", "ADULT_STU_18TH_FULL_STUDY"},  {"B-5", "ADULT_EDU_CORRECTIONAL"}};
        else {
            QVector<SummaryColumn> c = attSdColumns(2);
            c[2] = {"A-13", "SP_EDU_COMM"};
            return c;
        }
    default:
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
    switch (section) {
    case 1:
        return {{"A-1", "RES_KINDER"},       {"A-2", "AdaResClassK", 'c'},    {"A-3", "RES_GRADE1TO3"},
                {"A-4", "AdaResClass1to3", 'c'}, {"A-5", "RES_GRADE4TO6"},     {"A-6", "AdaResClass4to6", 'c'},
                {"A-7", "RES_GRADE7TO8"},    {"A-8", "AdaResClass7to8", 'c'}};
    case 2:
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
    static const char* const numbers[] = {"A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7", "A-8",
                                          "A-9", "A-10", "A-11", "A-12", "A-13", "A-14", "A-15", "A-16"};
    QVector<SummaryColumn> out;
    for (const Line& l : lines) {
        out.append({numbers[out.size()], l.total, 'p', false, l.elem, l.high});
        if (charter)
            out.append({numbers[out.size()], l.classTotal, 'p', false, l.classElem, l.classHigh});
    }
    return out;
}

const QHash<QString, SummaryReportSpec>& specs()
{
    static const QHash<QString, SummaryReportSpec> all = [] {
        QHash<QString, SummaryReportSpec> out;
        auto add = [&out](const char* name, int section, QVector<SummaryColumn> columns, QStringList groupFields) {
            SummaryReportSpec s;
            s.name = QLatin1String(name);
            s.section = section;
            s.columns = std::move(columns);
            s.groupFields = std::move(groupFields);
            out.insert(s.name.toUpper(), s);
            return &out[s.name.toUpper()];
        };
        const QStringList district{QStringLiteral("school_district_id"), QStringLiteral("school_district_name")};
        const QStringList residence = district + QStringList{QStringLiteral("res_county_id"), QStringLiteral("res_county_name")};
        // The fourth and fifth reports are numbered 55 and 66: there is no 44.
        const char* const attSd[] = {"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33",
                                     "rptATT_SDSUMMARY_55", "rptATT_SDSUMMARY_66"};
        for (int pass = 1; pass <= 5; ++pass)
            add(attSd[pass - 1], pass, attSdColumns(pass), district);

        const QVector<SummaryText> residenceDistrict{{"Text21", "res_school_district_id"},
                                                     {"Text22", "res_school_district_name", "", 4000}};
        const char* const basicAid[] = {"rptATT_SD_BSSUMMARY_11", "rptATT_SD_BSSUMMARY_22", "rptATT_SD_BSSUMMARY_33"};
        const char* const supplement[] = {"rptATT_SD_SUPPSUMMARY_11", "rptATT_SD_SUPPSUMMARY_22",
                                          "rptATT_SD_SUPPSUMMARY_33"};
        for (int pass = 1; pass <= 3; ++pass) {
            add(basicAid[pass - 1], pass, residenceColumns("ATT_SD_BS", pass), residence)->detailHead = residenceDistrict;
            add(supplement[pass - 1], pass, residenceColumns("ATT_SD_SUPP", pass), residence)->detailHead =
                residenceDistrict;
        }

        const QVector<SummaryText> school{{"Text17", "school_id", "0000000"}, {"Text20", "school_name", "", 4000}};
        // Pass 5 prints the report numbered 66 and pass 6 the one numbered 77: there is no 55.
        const char* const revenueLimit[] = {"rptATT_CS_RLSUMMARY_11", "rptATT_CS_RLSUMMARY_22", "rptATT_CS_RLSUMMARY_33",
                                            "rptATT_CS_RLSUMMARY_44", "rptATT_CS_RLSUMMARY_66", "rptATT_CS_RLSUMMARY_77"};
        for (int pass = 1; pass <= 6; ++pass)
            add(revenueLimit[pass - 1], pass, revenueLimitColumns(pass), district)->detailTail = school;
        for (int section = 1; section <= 9; ++section) {
            SummaryReportSpec* s = add(QStringLiteral("rptATT_CS_BG_USUMMARY_%1%1").arg(section).toLatin1().constData(),
                                       section, blockGrantColumns(section), district);
            s->detailTail = school;
            s->footerLabels = false;
        }

        // The county-office allocations: a block per allocation row under its district of residence.
        const QStringList residenceNames{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("ResCountyName"),
                                            QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("ResSchoolDistName")};
        const QStringList grandTotals{QStringLiteral("Elementary"), QStringLiteral("High"), QStringLiteral("Grand Total")};
        add("rptATTCOECCSESUMMARY_11", 1, coeAllocationColumns(false), residenceNames)->footerCaptions = grandTotals;
        const QVector<SummaryColumn> charterLines = coeAllocationColumns(true);
        add("rptATTCOECHCCSESUMMARY_11", 1, charterLines.mid(0, 8), residenceNames)->footerCaptions = grandTotals;
        add("rptATTCOECHCCSESUMMARY_22", 2, charterLines.mid(8), residenceNames)->footerCaptions = grandTotals;

        // The tax summaries: one line per district of residence, grouped by its district type.
        const QVector<SummaryText> residenceLine{{"Text1", "RES_SCHOOL_DISTRICT_ID"},
                                                 {"Text2", "ResSchoolDistName", "", 4000}};
        auto tax = [&](const char* name, int section, QVector<SummaryColumn> columns, QStringList legend) {
            SummaryReportSpec* s = add(name, section, std::move(columns), {QStringLiteral("ResDistrictType")});
            s->oneLine = true;
            s->detailHead = residenceLine;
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
        rocp->detailHead = {{"Text1", "SCHOOL_id", "0"}, {"Text2", "HIGHSCHOOL", "", 4000}};
        rocp->ruledTotals = true;
        // A negative figure shows its minus sign.
        rocp->valueFormat = QStringLiteral("#,##0.00");
        rocp->agencyLine = true;
        rocp->groupHeader = QStringLiteral("Section4");
        rocp->groupFooter = QStringLiteral("Section5");
        rocp->subTotal = QStringLiteral("Sub Total");
        rocp->grandTotal = QStringLiteral("Grand Total");
        tax("rptTaxMisc_11", 1,
            {{"A-1", "RoyaltiesBonuses", 'p', true},
             {"A-2", "FederalStateCountyLieuofTaxe", 'p', true},
             {"A-3", "Total", 'p', true}},
            {});
        return out;
    }();
    return all;
}

// ---- The dispatch table ----

// How a branch's header and group bands follow the logon.
enum class HeaderRule {
    DistrictAttendance,  // the district attendance forms
    CharterAttendance,   // the charter attendance forms
    Rocp,                // the district of the main window's copy for every logon
    CharterBasicAid,     // its own shape and report per logon
    Other,
};

struct Series {
    const char* source;   // the view the passes read
    QStringList reports;  // one per pass
};

struct Branch {
    const char* formName;
    bool exactCase;        // compared trimmed as stored; otherwise upper-cased
    int tabs;              // between the display name and the message of its log entries
    QVector<Series> series;
    QStringList groupBy;   // the parent level's columns
    HeaderRule header;
    QVector<int> scopes;   // logon groups the form has a scope for
    bool residenceGroups;  // basic-aid choice and supplement: the group header also names the residence county
    const char* orderBy = "";   // the rows' order within their groups
    bool countyScope = false;   // the whole county whatever the logon
    int emptyTabs = -1;         // tabs of " - No Records to Print" when they differ
};

const QVector<Branch>& branches()
{
    static const QVector<Branch> all = [] {
        const QStringList residence{"COUNTY_ID", "county_name", "school_district_id", "school_district_name",
                                    "res_county_id", "res_county_name"};
        const QStringList chartering{"COUNTY_ID", "county_name", "school_district_id", "school_district_name"};
        const QVector<int> districtScopes{2, 3};
        const QVector<int> charterScopes{2, 3, 4};
        const HeaderRule other = HeaderRule::Other;
        QVector<Branch> b;
        // The tax summaries cover the county for any logon.
        b.append({"TAX", false, 4, {{"Tax", {"rptTaxSUMMARY_11", "rptTaxSUMMARY_22"}}}, {"ResDistrictType"}, other, {},
                  false, "ResSchoolDistName", true, 7});
        b.append({"TAXMISC", false, 2, {{"TaxMisc", {"rptTaxMisc_11"}}}, {"ResDistrictType"}, other, {}, false,
                  "ResSchoolDistName", true, 7});
        // The county-office allocations cover the county for any logon.
        const QStringList residenceGroup{"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName"};
        b.append({"ATTCOECCSE", false, 2, {{"AttCoeCcSeSummary", {"rptATTCOECCSESUMMARY_11"}}}, residenceGroup, other,
                  {}, false, "", true});
        b.append({"ATTCOECHCCSE", false, 2,
                  {{"AttCoeCHCcSeSummary", {"rptATTCOECHCCSESUMMARY_11", "rptATTCOECHCCSESUMMARY_22"}}},
                  residenceGroup, other, {}, false, "", true});
        b.append({"ATT_SD", true, 4,
                  {{"ATT_SD_Summary",
                    {"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33", "rptATT_SDSUMMARY_55",
                     "rptATT_SDSUMMARY_66"}}},
                  {"COUNTY_ID", "county_name", "school_district_id", "SCHOOL_DISTRICT_NAME"},
                  HeaderRule::DistrictAttendance, districtScopes, false});
        b.append({"ATT_SD_BS", true, 3,
                  {{"ATT_SD_BS_Summary", {"rptATT_SD_BSSUMMARY_11", "rptATT_SD_BSSUMMARY_22", "rptATT_SD_BSSUMMARY_33"}}},
                  residence, HeaderRule::DistrictAttendance, districtScopes, true});
        b.append({"ATT_SD_SUPP", true, 4,
                  {{"ATT_SD_SUPP_Summary",
                    {"rptATT_SD_SUPPSUMMARY_11", "rptATT_SD_SUPPSUMMARY_22", "rptATT_SD_SUPPSUMMARY_33"}}},
                  residence, HeaderRule::DistrictAttendance, districtScopes, true});
        b.append({"ATT_CS_RL", true, 3,
                  {{"ATT_CS_RL_Summary",
                    {"rptATT_CS_RLSUMMARY_11", "rptATT_CS_RLSUMMARY_22", "rptATT_CS_RLSUMMARY_33",
                     "rptATT_CS_RLSUMMARY_44", "rptATT_CS_RLSUMMARY_66", "rptATT_CS_RLSUMMARY_77"}}},
                  chartering, HeaderRule::CharterAttendance, charterScopes, false});
        b.append({"ATT_CS_BG_U", true, 3,
                  {{"ATT_CS_BG_U_SUMM_1",
                    {"rptATT_CS_BG_USUMMARY_11", "rptATT_CS_BG_USUMMARY_22", "rptATT_CS_BG_USUMMARY_33",
                     "rptATT_CS_BG_USUMMARY_44", "rptATT_CS_BG_USUMMARY_55"}},
                   {"ATT_CS_BG_U_SUMM_2",
                    {"rptATT_CS_BG_USUMMARY_66", "rptATT_CS_BG_USUMMARY_77", "rptATT_CS_BG_USUMMARY_88",
                     "rptATT_CS_BG_USUMMARY_99"}}},
                  chartering, HeaderRule::CharterAttendance, charterScopes, false});
        // The report follows the logon; the rows come in levels of their own.
        b.append({"CS_BA", true, 4,
                  {{"CS_County", {"rptCSBACOUNTYSUMMARY_11", "rptCS_BASUMMARY_11", "rptCS_BACHARTERSUMMARY_11"}}}, {},
                  HeaderRule::CharterBasicAid, charterScopes, false});
        b.append({"ROCPSCHOOL", false, 1, {{"RocpSchool", {"rptROCPSUMMARY"}}},
                  {"ROP", "ROPNAME", "ROP_DISTRICT", "ROPDISTNAME"}, HeaderRule::Rocp, districtScopes, false, "ROP"});
        return b;
    }();
    return all;
}

const Branch* branchOf(const QString& formName)
{
    const QString trimmed = formName.trimmed();
    for (const Branch& b : branches()) {
        const QString name = QLatin1String(b.formName);
        if (b.exactCase ? trimmed == name : trimmed.toUpper() == name)
            return &b;
    }
    return nullptr;
}

void logEntry(const QString& displayName, int tabs, const QString& message)
{
    strPrintLog += QStringLiteral("\t") + displayName + QString(tabs, QLatin1Char('\t')) + message + kLineEnd + kLineEnd;
}

void setCaption(Report& r, const QString& section, const char* control, const QString& caption)
{
    if (ReportControl* c = r.section(section).findControl(QLatin1String(control)))
        c->setCaption(caption);
}

void addSummaryPageFooter(Report& r, const SummaryReportSpec& spec, int w);

// ---- The charter basic aid supplement ----

const char* const kBasicAidCounty = "rptCSBACOUNTYSUMMARY_11";
const char* const kBasicAidDistrict = "rptCS_BASUMMARY_11";
const char* const kBasicAidCharter = "rptCS_BACHARTERSUMMARY_11";

QString basicAidReportFor(int logonGroup)
{
    return QLatin1String(logonGroup == 4 ? kBasicAidCharter : logonGroup == 3 ? kBasicAidDistrict : kBasicAidCounty);
}

// Its levels: the county, the chartering districts, the counties of residence and the districts
// of residence of the logon's scope. A county office leaves out the districts of its county that
// fill the form for their charters themselves in the report year; a charter school gets its own
// rows of the report year and period.
ShapedRecordset charterBasicAidRows(const clsGlobalParam& g)
{
    tv::Connection& c = tv::sharedConnection();
    const QString where = QStringLiteral(" WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
    const QVariantList scope{g.CountyID, g.ReportYear, g.ReportPeriod};
    const QStringList byPeriod{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID")};
    if (g.LogonUserGroup == 4) {
        const Recordset rows = c.query(QStringLiteral("SELECT * FROM csresDist") + where +
                                           QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                                       scope + QVariantList{g.DistrictID, g.SchoolId});
        return ShapedRecordset(rows).groupBy(byPeriod + QStringList{"SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                                                                    "RES_COUNTY_NAME"},
                                             {}, QStringLiteral("Charter"));
    }
    const bool district = g.LogonUserGroup == 3;
    QString filter;
    QVariantList params = scope;
    if (district) {
        filter = QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.DistrictID;
    } else {
        filter = QStringLiteral(" AND SCHOOL_DISTRICT_ID NOT IN (SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE "
                                "CS_BA_CHARTER_FILL_BY_DIST <> 0 AND COUNTY_ID = ? AND FISCAL_YEAR = ?)");
        params << g.CountyID << g.ReportYear;
    }
    const QStringList byDistrict = byPeriod + QStringList{QStringLiteral("SCHOOL_DISTRICT_ID")};
    const QStringList byResCounty = byDistrict + QStringList{QStringLiteral("RES_COUNTY_ID")};
    const ShapedRecordset county(c.query(QStringLiteral("SELECT * FROM CS_County") + where, scope));
    const ShapedRecordset districts(c.query(QStringLiteral("SELECT * FROM Cs_District") + where + filter, params));
    // A district without rows has nothing to print, not an empty page under a hidden county.
    if (district && districts.isEmpty())
        return {};
    const ShapedRecordset resCounties(c.query(QStringLiteral("SELECT * FROM cs_ResCounty") + where + filter, params));
    const ShapedRecordset resRows(
        c.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(district ? "csresDist" : "csresDist1")) + where + filter,
                params));
    ShapedRecordset resDistricts;
    if (district) {
        resDistricts = resRows.groupBy({"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"}, {},
                                       QStringLiteral("ResDistrict"));
    } else {
        QVector<ShapedRecordset::Sum> sums;
        const char* const ada[] = {"ADA_TOT", "classada", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};
        for (int i = 0; i < 6; ++i)
            sums.append({QLatin1String(ada[i]), QStringLiteral("Aggregate%1").arg(i + 1)});
        resDistricts = resRows.groupBy(byResCounty + QStringList{"RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"},
                                       sums, QStringLiteral("ResDist"));
    }
    // A district's groups of residence districts relate to their county of residence alone.
    const QStringList groupKeys = district ? QStringList{QStringLiteral("RES_COUNTY_ID")} : byResCounty;
    return county.relate(districts, byPeriod, byPeriod, QStringLiteral("District"))
        .relate(resCounties, byDistrict, byDistrict, QStringLiteral("ResCounty"))
        .relate(resDistricts, groupKeys, groupKeys, QString::fromLatin1(district ? "ResDistrict_Grouping" : "ResDist_Grouping"));
}

const char* const kAdaFields[] = {"ADA_TOT", "classada", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};

// The three charter basic aid layouts: the six ADA columns A-1..A-6 beside the residence names.
std::unique_ptr<Report> buildCharterBasicAidReport(const QString& name)
{
    auto r = std::make_unique<Report>(name);
    r->setOrientation(2);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    const int labelWidth = 5000;
    const int col = (w - labelWidth) / 6;
    const int top = head.height;
    head.height = top + 300;
    for (int i = 0; i < 6; ++i)
        head.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {labelWidth + col * i, top + 20, col - 40, 240},
                      QStringLiteral("A-%1").arg(i + 1))
            .fixedPitch()
            .bold()
            .size(8)
            .right();
    const QString format = QStringLiteral("#,##0.00;(#,##0.00)");
    // A county of residence prints with two digits ("07").
    auto idAndName = [](Section& s, const char* id, const char* nameField, bool bold) {
        const QString idFormat = QLatin1String(id) == QLatin1String("RES_COUNTY_ID") ? QStringLiteral("00") : QString();
        s.addField(QStringLiteral("txt%1").arg(QLatin1String(id)), {0, 30, 940, 220}, QLatin1String(id), idFormat)
            .fixedPitch()
            .bold(bold)
            .size(8);
        s.addField(QStringLiteral("txt%1").arg(QLatin1String(nameField)), {1000, 30, 3940, 220}, QLatin1String(nameField))
            .fixedPitch()
            .bold(bold)
            .size(8);
    };
    auto caption = [](Section& s, const QString& text) {
        s.addLabel(QStringLiteral("lbl%1").arg(s.name), {0, 30, 4940, 220}, text).fixedPitch().bold().size(8);
    };
    // The six values of a line, each a field or a sum of the rows below.
    auto values = [&](Section& s, const QStringList& fields, bool sum) {
        for (int i = 0; i < 6; ++i) {
            ReportControl& f = s.addField(QStringLiteral("%1%2").arg(sum ? QStringLiteral("sum") : QStringLiteral("txt"), fields[i]),
                                          {labelWidth + col * i, 30, col - 40, 220}, fields[i], format)
                                   .fixedPitch()
                                   .size(8)
                                   .right()
                                   .bold(sum);
            if (sum)
                f.sum();
        }
    };
    QStringList ada;
    for (const char* f : kAdaFields)
        ada << QLatin1String(f);
    const QString total = QStringLiteral("Total ADA and Classroom based ADA");
    if (name.compare(QLatin1String(kBasicAidCounty), Qt::CaseInsensitive) == 0) {
        r->addGroup({}, QStringLiteral("COE_Header"), 300, QStringLiteral("COE_Footer"), 0);
        r->addGroup({}, QStringLiteral("District_Header"), 300, QStringLiteral("District_Footer"), 300);
        r->addGroup({}, QStringLiteral("ResCounty_Header"), 300, QStringLiteral("ResCounty_Footer"), 0);
        r->addGroup({}, QStringLiteral("ResDist_Grouping_Header"), 280, QStringLiteral("ResDist_Grouping_Footer"), 0);
        r->section(QStringLiteral("COE_Header"))
            .addField(QStringLiteral("txtCOUNTY_ID"), {0, 30, 940, 220}, QStringLiteral("COUNTY_ID"))
            .fixedPitch()
            .bold()
            .size(8);
        idAndName(r->section(QStringLiteral("District_Header")), "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", true);
        idAndName(r->section(QStringLiteral("ResCounty_Header")), "RES_COUNTY_ID", "RES_COUNTY_NAME", true);
        Section& grouping = r->section(QStringLiteral("ResDist_Grouping_Header"));
        idAndName(grouping, "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME", false);
        values(grouping, {"Aggregate1", "Aggregate2", "Aggregate3", "Aggregate4", "Aggregate5", "Aggregate6"}, false);
        Section& districtTotal = r->section(QStringLiteral("District_Footer"));
        caption(districtTotal, total);
        values(districtTotal, ada, true);
        r->addSection(SectionKind::Detail, QStringLiteral("ResDist_Detail"), 0);
    } else if (name.compare(QLatin1String(kBasicAidDistrict), Qt::CaseInsensitive) == 0) {
        r->addGroup({}, QStringLiteral("Section4"), 300, QStringLiteral("Section5"), 300);
        r->addGroup({}, QStringLiteral("Section6"), 300, QStringLiteral("Section7"), 300);
        r->addGroup({}, QStringLiteral("Section8"), 300, QStringLiteral("Section9"), 300);
        r->addGroup({}, QStringLiteral("Section10"), 0, QStringLiteral("Section11"), 280);
        idAndName(r->section(QStringLiteral("Section4")), "COUNTY_ID", "COUNTY_NAME", true);
        idAndName(r->section(QStringLiteral("Section6")), "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", true);
        idAndName(r->section(QStringLiteral("Section8")), "RES_COUNTY_ID", "RES_COUNTY_NAME", true);
        caption(r->section(QStringLiteral("Section5")), QStringLiteral("Grand Total"));
        caption(r->section(QStringLiteral("Section7")), total);
        idAndName(r->section(QStringLiteral("Section11")), "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME", false);
        for (const char* footer : {"Section5", "Section7", "Section9", "Section11"})
            values(r->section(QLatin1String(footer)), ada, true);
        values(r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0), ada, false);
    } else {
        r->addGroup({}, QStringLiteral("Section4"), 300, QStringLiteral("Section5"), 300);
        idAndName(r->section(QStringLiteral("Section4")), "RES_COUNTY_ID", "RES_COUNTY_name", true);
        caption(r->section(QStringLiteral("Section5")), total);
        values(r->section(QStringLiteral("Section5")), ada, true);
        Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 280);
        idAndName(detail, "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_name", false);
        values(detail, ada, false);
    }
    SummaryReportSpec page;
    page.oneLine = true;
    addSummaryPageFooter(*r, page, w);
    r->control(kFooter, QStringLiteral("lblPage")).setCaption(QStringLiteral("Page %p of %P"));
    // The issuing department, where the other summaries show their legend.
    r->section(kFooter)
        .addLabel(QStringLiteral("lblAgency"), {w / 2, 90, w / 2, 220}, tv::report::agencyCaption())
        .fixedPitch()
        .bold()
        .right();
    // Only the district's summary keeps two blanks between the date and the time.
    if (name.compare(QLatin1String(kBasicAidDistrict), Qt::CaseInsensitive) != 0)
        r->control(kFooter, QStringLiteral("lblDate")).setCaption(QStringLiteral("%d %T"));
    return r;
}

// The rows of a series: the source's rows of the logon's scope, grouped by the branch's columns.
// The scope's values are bound; the source is a view of the schema.
ShapedRecordset summaryRows(const Branch& branch, const QString& source, const clsGlobalParam& g)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?")
                      .arg(tv::quoteIdentifier(source));
    QVariantList params{g.CountyID, g.ReportYear, g.ReportPeriod};
    if (branch.header == HeaderRule::Rocp) {
        // A county office with the school-district category sees every district of its county.
        if (!(g.LogonUserGroup == 2 && g.UserGroup == 3)) {
            sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
            params << g.DistrictID;
        }
    } else if (!branch.countyScope && (g.LogonUserGroup == 3 || g.LogonUserGroup == 4)) {
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.DistrictID;
    }
    if (!branch.countyScope && g.LogonUserGroup == 4) {
        sql += QStringLiteral(" AND SCHOOL_ID = ?");
        params << g.SchoolId;
    }
    // The property-tax summary shows the tax type chosen in its dialog.
    if (QLatin1String(branch.formName) == QLatin1String("TAX")) {
        sql += QStringLiteral(" AND TaxType = ?");
        params << intTaxPrintChoice;
    }
    if (QLatin1String(branch.orderBy).size() > 0)
        sql += QStringLiteral(" ORDER BY %1").arg(tv::quoteIdentifier(QLatin1String(branch.orderBy)));
    const Recordset rows = tv::sharedConnection().query(sql, params);
    return ShapedRecordset(rows).groupBy(branch.groupBy);
}

// Every series reads a view of the schema and every report of it is declared.
bool built(const Branch& branch)
{
    for (const Series& s : branch.series) {
        try {
            if (tv::sharedConnection().columns(QLatin1String(s.source)).isEmpty())
                return false;
        } catch (const tv::DbError&) {
            return false;  // a view whose table is not there yet
        }
        for (const QString& name : s.reports)
            if (!specs().contains(name.toUpper()) && name != QLatin1String(kBasicAidCounty) &&
                name != QLatin1String(kBasicAidDistrict) && name != QLatin1String(kBasicAidCharter))
                return false;
    }
    return true;
}

void hide(Report& r, const QString& section, const QString& control = {})
{
    if (control.isEmpty())
        r.section(section).setVisible(false);
    else if (ReportControl* c = r.section(section).findControl(control))
        c->setVisible(false);
}

// The district labels and the bands a logon sees, by the branch's rule.
void applyLogonHeader(Report& r, const Branch& branch, const QString& formName, const ShapedRecordset& rows,
                      const clsGlobalParam& g, const clsGlobalParam& mainCopy)
{
    const int group = g.LogonUserGroup;
    if (branch.header == HeaderRule::DistrictAttendance) {
        if (group != 3)
            return;
        const clsGlobalParam& named = formName.trimmed() == QLatin1String("ATT_SD_SUPP") ? mainCopy : g;
        setCaption(r, kHeading, "lblDistrictName", QStringLiteral("District: ") + named.DistrictName);
        setCaption(r, kHeading, "lblDistrictID", QString::number(named.DistrictID));
        if (branch.residenceGroups) {
            hide(r, QStringLiteral("Section6"), QStringLiteral("Text17"));
            hide(r, QStringLiteral("Section6"), QStringLiteral("Text18"));
        } else {
            hide(r, QStringLiteral("Section6"));
            hide(r, QStringLiteral("Section7"));
        }
        return;
    }
    if (branch.header == HeaderRule::CharterBasicAid) {
        setCaption(r, kHeading, "lblCountyName", QStringLiteral("County: ") + g.CountyName);
        if (group == 3) {
            setCaption(r, kHeading, "lblDistrictName", QStringLiteral("District: ") + mainCopy.DistrictName);
            setCaption(r, kHeading, "lblDistrictID", QString::number(mainCopy.DistrictID));
            // The district total "Total ADA and Classroom based ADA" is its last line.
            hide(r, QStringLiteral("Section4"));
            hide(r, QStringLiteral("Section5"));
            hide(r, QStringLiteral("Section6"));
        } else if (group == 4) {
            setCaption(r, kHeading, "lblDistrictName",
                       QStringLiteral("District: ") + g.DistrictName + QStringLiteral(" : ") + g.SchoolName);
            setCaption(r, kHeading, "lblDistrictID", QString::number(mainCopy.DistrictID));
            setCaption(r, kHeading, "lblSchoolID", vb::Format(g.SchoolId, QStringLiteral("0000000")));
        }
        return;
    }
    if (branch.header == HeaderRule::Rocp) {
        setCaption(r, kHeading, "lblDistrictName", QStringLiteral("District: ") + mainCopy.DistrictName);
        setCaption(r, kHeading, "lblDistrictID", QString::number(mainCopy.DistrictID));
        return;
    }
    if (branch.header != HeaderRule::CharterAttendance)
        return;
    switch (group) {
    case 2:
        hide(r, kHeading, QStringLiteral("lblDistrictName"));
        hide(r, kHeading, QStringLiteral("lblDistrictID"));
        break;
    case 3:
        setCaption(r, kHeading, "lblDistrictName", QStringLiteral("District: ") + mainCopy.DistrictName);
        setCaption(r, kHeading, "lblDistrictID", QString::number(mainCopy.DistrictID));
        hide(r, QStringLiteral("Section6"));
        hide(r, QStringLiteral("Section7"));
        break;
    case 4:
        // The chartering district as the first group names it, then the school.
        setCaption(r, kHeading, "lblDistrictName",
                   QStringLiteral("District: ") + rows.value(0, 0, QStringLiteral("school_district_name")).toString() +
                       QStringLiteral(" : ") + g.SchoolName);
        setCaption(r, kHeading, "lblDistrictID", QString::number(mainCopy.DistrictID));
        setCaption(r, kHeading, "lblSchoolID", vb::Format(g.SchoolId, QStringLiteral("0000000")));
        hide(r, QStringLiteral("Section6"));
        hide(r, QStringLiteral("Section7"));
        hide(r, QStringLiteral("Section3"), QStringLiteral("Text17"));
        hide(r, QStringLiteral("Section3"), QStringLiteral("Text20"));
        break;
    default:
        break;
    }
}

// The page footer of every summary report: the product line, the version, "Section n Page %p of
// %P" and the print date; the E/H/T legend where the report has those rows.
void addSummaryPageFooter(Report& r, const SummaryReportSpec& spec, int w)
{
    const int agency = spec.agencyLine ? 240 : 0;
    Section& page = r.addSection(SectionKind::PageFooter, kFooter, 760 + agency);
    page.addRect(QStringLiteral("Shape6"), {0, 0, w, 30}, Qt::black, QColor());
    if (spec.agencyLine)
        page.addLabel(QStringLiteral("Label12"), {0, 90, w / 2, 220}, tv::report::agencyCaption()).fixedPitch().bold();
    page.addLabel(QStringLiteral("label13"), {0, 90 + agency, w / 2, 220}, QStringLiteral("Tallyvane")).fixedPitch().bold();
    if (!spec.oneLine)
        page.addLabel(QStringLiteral("lblLegend"), {w / 2, 90, w / 2, 220},
                      QStringLiteral("E - Elementary   H - High  T - Total"))
            .fixedPitch()
            .bold()
            .right();
    page.addLabel(QStringLiteral("lblVersion"), {0, 330 + agency, 3000, 220}, QStringLiteral("lblVersion"))
        .fixedPitch()
        .bold();
    page.addLabel(QStringLiteral("lblPage"), {0, 330 + agency, w, 220},
                  QStringLiteral("Section %1 Page %p of %P").arg(spec.section))
        .fixedPitch()
        .bold()
        .center();
    page.addLabel(QStringLiteral("lblDate"), {w - 3600, 330 + agency, 3600, 220}, QStringLiteral("%d  %T"))
        .fixedPitch()
        .bold()
        .right();
}

// The body of a one-line-per-record report: group header, detail line, captioned group and grand
// sums, and the legend below the grand total.
template <typename FormatOf>
void addOneLineBody(Report& r, const SummaryReportSpec& spec, int labelWidth, int col, int w, FormatOf formatOf)
{
    Section& detail = r.addSection(SectionKind::Detail, QStringLiteral("Section3"), 280);
    Section& groupFoot = r.section(spec.groupFooter);
    Section& foot = r.addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 340 + 240 * int(spec.legend.size()));
    int left = 0;
    for (const SummaryText& t : spec.detailHead) {
        detail.addField(QLatin1String(t.control), {left, 20, t.width - 60, 220}, QLatin1String(t.field),
                        QLatin1String(t.format))
            .fixedPitch()
            .size(8);
        left += t.width;
    }
    if (!spec.subTotal.isEmpty())
        groupFoot.addLabel(QStringLiteral("lblSubTotal"), {0, 40, labelWidth - 60, 220}, spec.subTotal).fixedPitch().bold().size(8);
    foot.addRect(QStringLiteral("ShapeSum"), {0, 20, w, 20}, Qt::black, QColor());
    if (spec.ruledTotals) {
        const QColor rule(64, 64, 64);
        foot.addRect(QStringLiteral("ShapeSumBelow"), {0, 320, w, 15}, rule, rule);
        if (!spec.subTotal.isEmpty()) {
            groupFoot.addRect(QStringLiteral("ShapeSub"), {0, 0, w, 15}, rule, rule);
            groupFoot.addRect(QStringLiteral("ShapeSubBelow"), {0, 288, w, 15}, rule, rule);
            groupFoot.height = std::max(groupFoot.height, 360);
        }
    }
    foot.addLabel(QStringLiteral("lblGrandTotal"), {0, 80, labelWidth - 60, 220}, spec.grandTotal).fixedPitch().bold().size(8);
    for (int i = 0; i < spec.columns.size(); ++i) {
        const SummaryColumn& c = spec.columns[i];
        const QString field = QLatin1String(c.total);
        const QRect at{labelWidth + col * i, 20, col - 40, 220};
        detail.addField(QStringLiteral("txt%1").arg(field), at, field, formatOf(c)).fixedPitch().size(8).right();
        if (!spec.subTotal.isEmpty())
            groupFoot.addField(QStringLiteral("sub%1").arg(field), at.translated(0, 20), field, formatOf(c))
                .fixedPitch()
                .bold()
                .size(8)
                .right()
                .sum();
        foot.addField(QStringLiteral("sum%1").arg(field), at.translated(0, 60), field, formatOf(c))
            .fixedPitch()
            .bold()
            .size(8)
            .right()
            .sum();
    }
    for (int i = 0; i < spec.legend.size(); ++i)
        foot.addLabel(QStringLiteral("lblLegend%1").arg(i + 1), {0, 340 + 240 * i, w, 220}, spec.legend[i])
            .fixedPitch()
            .size(8)
            .noWrap();
}

} // namespace

QStringList summaryFields(const SummaryColumn& column)
{
    const QString total = QLatin1String(column.total);
    if (column.elem && column.high)
        return {QLatin1String(column.elem), QLatin1String(column.high), total};
    switch (column.form) {
    case 's': return {total + "Elem", total + "High", total};
    case 'S': return {total + "Elem", total + "HIGH", total};
    case 'e': return {total + "E", total + "H", total};
    case 'c': {
        const int at = total.indexOf(QLatin1String("Class"));
        const int after = at < 0 ? 0 : at + 5;
        return {total.left(after) + "E" + total.mid(after), total.left(after) + "H" + total.mid(after), total};
    }
    default: {
        QString prefix;
        QString rest = total;
        for (const char* p : {"RES_", "NRES_"})
            if (total.startsWith(QLatin1String(p))) {
                prefix = QLatin1String(p);
                rest = total.mid(prefix.size());
            }
        return {prefix + "ELEM_" + rest, prefix + "HIGH_" + rest, total};
    }
    }
}

std::unique_ptr<Report> buildSummaryReport(const SummaryReportSpec& spec)
{
    auto r = std::make_unique<Report>(spec.name);
    r->setOrientation(2);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    int labelWidth = spec.footerCaptions.isEmpty() ? 400 : 1600;
    if (spec.oneLine) {
        labelWidth = 0;
        for (const SummaryText& t : spec.detailHead)
            labelWidth += t.width;
    }
    const int n = std::max(1, int(spec.columns.size()));
    const int col = (w - labelWidth) / std::max(n, spec.oneLine ? 6 : 10);
    const QString wholeFormat = QStringLiteral("#,##0;(#,##0)");
    const QString valueFormat = spec.valueFormat.isEmpty() ? QStringLiteral("#,##0.00;(#,##0.00)") : spec.valueFormat;
    auto formatOf = [&wholeFormat, &valueFormat](const SummaryColumn& c) { return c.whole ? wholeFormat : valueFormat; };
    const int top = head.height;
    head.height = top + 300;
    for (int i = 0; i < spec.columns.size(); ++i)
        head.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {labelWidth + col * i, top + 20, col - 40, 240},
                      QLatin1String(spec.columns[i].line))
            .fixedPitch()
            .bold()
            .size(8)
            .right();

    r->addGroup({}, spec.groupHeader, 300, spec.groupFooter, spec.subTotal.isEmpty() ? 60 : 300);
    Section& group = r->section(spec.groupHeader);
    int x = 0;
    for (int i = 0; i < spec.groupFields.size(); ++i) {
        const int width = i % 2 == 0 ? 1000 : 4000;
        group.addField(QStringLiteral("Text%1").arg(17 + i), {x, 40, width - 60, 220}, spec.groupFields[i])
            .fixedPitch()
            .bold()
            .size(8);
        x += width;
    }

    if (spec.oneLine) {
        addOneLineBody(*r, spec, labelWidth, col, w, formatOf);
        addSummaryPageFooter(*r, spec, w);
        return r;
    }
    const int headLines = spec.detailHead.isEmpty() ? 0 : 1;
    const int tailLines = spec.detailTail.isEmpty() ? 0 : 1;
    Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), (3 + headLines + tailLines) * 240 + 60);
    auto textLine = [&detail](const QVector<SummaryText>& texts, int top) {
        int left = 0;
        for (const SummaryText& t : texts) {
            detail.addField(QLatin1String(t.control), {left, top, t.width - 60, 220}, QLatin1String(t.field),
                            QLatin1String(t.format))
                .fixedPitch()
                .size(8);
            left += t.width;
        }
    };
    textLine(spec.detailHead, 20);
    textLine(spec.detailTail, 20 + 240 * (3 + headLines));
    const int rowTop = 20 + 240 * headLines;
    Section& foot = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3 * 240 + 120);
    const char* const rows[] = {"E", "H", "T"};
    for (int k = 0; k < 3; ++k) {
        detail.addLabel(QStringLiteral("lbl%1").arg(QLatin1String(rows[k])), {0, rowTop + 240 * k, labelWidth - 40, 220},
                        QLatin1String(rows[k]))
            .fixedPitch()
            .bold()
            .size(8);
        if (spec.footerLabels)
            foot.addLabel(QStringLiteral("lblSum%1").arg(QLatin1String(rows[k])),
                          {0, 80 + 240 * k, spec.footerCaptions.isEmpty() ? labelWidth - 40 : 1600, 220},
                          spec.footerCaptions.value(k, QLatin1String(rows[k])))
                .fixedPitch()
                .bold()
                .size(8);
    }
    foot.addRect(QStringLiteral("ShapeSum"), {0, 20, w, 20}, Qt::black, QColor());
    for (int i = 0; i < spec.columns.size(); ++i) {
        const SummaryColumn& c = spec.columns[i];
        const QString format = formatOf(c);
        const QStringList fields = summaryFields(c);
        for (int k = 0; k < 3; ++k) {
            const QRect at{labelWidth + col * i, 20 + 240 * k, col - 40, 220};
            detail.addField(QStringLiteral("txt%1").arg(fields[k]), at.translated(0, rowTop - 20), fields[k], format)
                .fixedPitch()
                .size(8)
                .right();
            foot.addField(QStringLiteral("sum%1").arg(fields[k]), at.translated(0, 60), fields[k], format)
                .fixedPitch()
                .size(8)
                .right()
                .sum();
        }
    }

    addSummaryPageFooter(*r, spec, w);
    return r;
}

std::unique_ptr<Report> createSummaryReport(const QString& designerName)
{
    for (const char* basicAid : {kBasicAidCounty, kBasicAidDistrict, kBasicAidCharter})
        if (designerName.compare(QLatin1String(basicAid), Qt::CaseInsensitive) == 0)
            return buildCharterBasicAidReport(QLatin1String(basicAid));
    const auto it = specs().constFind(designerName.toUpper());
    return it == specs().constEnd() ? nullptr : buildSummaryReport(*it);
}

bool hasSummary(int formNo)
{
    switch (formNo) {
    case 21: case 22: case 23: case 25: case 29: case 30: case 41: case 43: case 47: case 50: case 95: return true;
    default: return false;
    }
}

QString notApplicableEntry(int formNo, const QString& displayName)
{
    int tabs = 5;
    QString message = QStringLiteral(" - Not Applicable");
    switch (formNo) {
    case 24: case 88: case 89: tabs = 4; message += QLatin1Char(' '); break;
    case 110: case 212: tabs = 1; break;
    case 80: case 111: tabs = 2; break;
    case 28: case 49: case 55: case 90: case 92: case 112: tabs = 3; break;
    case 7: case 27: case 45: case 48: case 100: tabs = 4; break;
    case 26: case 94: case 101: tabs = 6; break;
    default: break;
    }
    return QStringLiteral("\t") + displayName + QString(tabs, QLatin1Char('\t')) + message + kLineEnd + kLineEnd;
}

void mnuFile_Summary_Print_Click(const QString& formName, const QString& formTitle, const QString& displayName,
                                 const clsGlobalParam& mainCopy)
{
    const Branch* branch = branchOf(formName);
    if (!branch)
        return;
    const clsGlobalParam& g = gGlobalParam;
    ShowWaitMsg(QStringLiteral("Generating the Report and Printing..."));
    struct HideWait {
        ~HideWait() { ShowWaitMsg(QString()); }
    } hideWait;
    // A logon group the form gives no scope would otherwise print an empty text.
    const bool rocpScope = branch->header != HeaderRule::Rocp ||
                           (g.LogonUserGroup == 3 && g.UserGroup == 3) ||
                           (g.LogonUserGroup == 2 && (g.UserGroup == 2 || g.UserGroup == 3));
    if ((!branch->scopes.isEmpty() && !branch->scopes.contains(g.LogonUserGroup)) || !rocpScope) {
        logEntry(displayName, branch->tabs, QStringLiteral(" - Not Applicable"));
        return;
    }
    // The property-tax summary asks first whose taxes it shows; a cancel prints and logs nothing.
    if (QLatin1String(branch->formName) == QLatin1String("TAX")) {
        ShowWaitMsg(QString());
        if (frmTaxSummary::ask() == 999)
            return;
    }
    if (!built(*branch)) {
        logEntry(displayName, branch->tabs, QStringLiteral(" - ") + noPrintedLayout(displayName));
        return;
    }
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    const bool otherMode = g.ReconciliationMode || g.ForecastingMode;
    for (const Series& series : branch->series) {
        // A series without rows ends the form: what earlier series printed stays printed.
        const bool basicAid = branch->header == HeaderRule::CharterBasicAid;
        const ShapedRecordset rows =
            basicAid ? charterBasicAidRows(g) : summaryRows(*branch, QLatin1String(series.source), g);
        if (rows.isEmpty()) {
            ShowWaitMsg(QString());
            logEntry(displayName, branch->emptyTabs < 0 ? branch->tabs : branch->emptyTabs,
                     QStringLiteral(" - No Records to Print"));
            return;
        }
        const QStringList reports = basicAid ? QStringList{basicAidReportFor(g.LogonUserGroup)} : series.reports;
        for (const QString& name : reports) {
            std::unique_ptr<Report> r = createSummaryReport(name);
            r->setDataSource(rows);
            r->setOrientation(2);
            setCaption(*r, kHeading, "lblFormName", formTitle);
            setCaption(*r, kHeading, "LBLFISCALYEAR", fiscalYear);
            setCaption(*r, kHeading, "LBLPERIOD", mainCopy.PeriodText);
            setCaption(*r, kFooter, "lblVersion",
                       QString::number(mainCopy.ReportYear) + QStringLiteral("-") + tv::versionText());
            setCaption(*r, kFooter, "label13", tv::report::productLine(otherMode));
            if (branch->header == HeaderRule::Other || branch->header == HeaderRule::Rocp) {
                setCaption(*r, kHeading, "lblDistrictName", QStringLiteral("District: ") + g.DistrictName);
                setCaption(*r, kHeading, "lblDistrictID", QString::number(g.DistrictID));
                setCaption(*r, kHeading, "lblCountyID", vb::Format(g.CountyID, QStringLiteral("00")));
                setCaption(*r, kHeading, "lblCountyName", QStringLiteral("County: ") + g.CountyName);
            } else {
                // The county of the first group, whatever the logon.
                setCaption(*r, kHeading, "lblCountyID",
                           vb::Format(rows.value(0, 0, QStringLiteral("COUNTY_ID")), QStringLiteral("00")));
                setCaption(*r, kHeading, "lblCountyName",
                           QStringLiteral("County: ") + rows.value(0, 0, QStringLiteral("county_name")).toString());
            }
            applyLogonHeader(*r, *branch, formName, rows, g, mainCopy);
            if (branch->header == HeaderRule::Rocp)
                r->setCaption(QStringList{displayName, fiscalYear, mainCopy.PeriodText,
                                          QStringLiteral("County: ") + mainCopy.CountyName,
                                          QStringLiteral("District: ") + mainCopy.DistrictName}
                                  .join(QStringLiteral(" \\ ")));
            if (QLatin1String(branch->formName) == QLatin1String("TAX")) {
                setCaption(*r, kHeading, "lblFormName",
                           formTitle + (intTaxPrintChoice == 0 ? QStringLiteral(" - County") : QStringLiteral(" - District")));
                // The county offices' taxes print without district-type groups.
                if (intTaxPrintChoice == 0) {
                    hide(*r, QStringLiteral("Section4"));
                    hide(*r, QStringLiteral("Section5"));
                }
            }
            QCoreApplication::processEvents();
            if (!r->PrintReport()) {
                logEntry(displayName, branch->tabs, QStringLiteral(" - Print Failed: ") + r->lastError());
                return;
            }
        }
    }
    // Logged once the whole summary has gone to the printer, not before.
    logEntry(displayName, branch->tabs, QStringLiteral(" - Report Printed"));
}

} // namespace tv::printing
