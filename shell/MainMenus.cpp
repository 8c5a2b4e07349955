/*
 * Builds the main window's menu bar from a table of named entries and adjusts it by further
 * tables. The constructor creates the tree in its designed state; applyStartupRules, ToggleMenu
 * and applyLeaListRules then lay their rows over it through apply, each on top of the state it
 * finds, so the order of the calls affects the result. fitAvailability works out enabled states
 * afresh from its argument. Visibility and check marks live in the QAction objects, and some list
 * rules read the marks back. A click ends in onTriggered, which runs the handler stored by
 * setHandler.
 */
#include "shell/MainMenus.h"

#include "core/PromptService.h"
#include "core/WorkModes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace {

// Designed state of an entry, read once in the constructor. Later changes go through apply, which
// takes other bits (Show, Hide, Check and so on); the two sets must not be mixed.
enum Flag : unsigned {
    None = 0,
    Hidden = 1u << 0,
    Checkable = 1u << 1,
    HelpKey = 1u << 2,
};

struct MenuDef {
    const char* name;
    // Must name a row further up the table: the constructor looks up the parent's QMenu while it
    // walks the rows, and an item or separator without an owner would dereference null.
    const char* parent;  // nullptr for the menu bar
    const char* caption; // "-" for a separator
    unsigned flags;
};

// The tree in menu order with its designed states.
const MenuDef kTree[] = {
    {"mnuFile", nullptr, "&File", None},
    {"mnuNew_Import", "mnuFile", "&Import", None},
    {"mnuNew_ImportASCII", "mnuNew_Import", "&ASCII File", None},
    {"mnuNew_ImportCertified", "mnuNew_Import", "&Certified Data", None},
    {"mnuNew_Export", "mnuFile", "&Export", None},
    {"mnuNew_ExportASCII", "mnuNew_Export", "&ASCII File", None},
    {"mnuNew_ExportCertified", "mnuNew_Export", "&Certified Data", None},
    {"mnuNew_Sep1", "mnuFile", "-", Hidden},
    {"mnuNew_Print", "mnuFile", "&Print", None},
    {"mnuNew_Reports", "mnuNew_Print", "&Reports", None},
    {"mnuNew_BlankReports", "mnuNew_Print", "&Blank Reports", Checkable},
    {"mnuNew_Certification", "mnuNew_Print", "&Certification", None},
    {"mnunew_BlankCert", "mnuNew_Print", "Blan&k Certification", Checkable},
    {"mnu_Coe_Certification", "mnuNew_Print", "COE C&ertification", None},
    {"mnuNew_SummaryPrint", "mnuNew_Print", "&Summary", None},
    {"mnuPrintCertException", "mnuNew_Print", "Certification E&xception", None},
    {"mnuCertCounty", "mnuPrintCertException", "&County", None},
    {"mnuCertDistrict", "mnuPrintCertException", "&District", None},
    {"mnuCertCharter", "mnuPrintCertException", "C&harter", None},
    {"mnuCertTax", "mnuPrintCertException", "&Auditor", None},
    {"mnuCertSELPA", "mnuPrintCertException", "&SELPA", None},
    {"mnuNew_Sep1s", "mnuNew_Print", "-", Hidden},
    {"mnu_CtyLimits", "mnuNew_Print", "C&ounty Revenue Limits", Hidden | Checkable},
    {"mnu_DstLimits", "mnuNew_Print", "&District Revenue Limits", Hidden | Checkable},
    {"mnu_CharterLmt", "mnuNew_Print", "Ch&arter Revenue Limits", Hidden | Checkable},
    {"mnu_ROCP", "mnuNew_Print", "&ROCP", Hidden | Checkable},
    {"mnuSelpaReports", "mnuNew_Print", "SEL&PA", None},
    {"mnuAB602Report", "mnuSelpaReports", "&AB 602 Estimate", Hidden | Checkable},
    {"mnuNPSLCIEstimateReport", "mnuSelpaReports", "&NPS/LCI Estimate", Checkable},
    {"mnuInfantEntitlementReport", "mnuSelpaReports", "&Infant Entitlement", Checkable},
    {"mnuECPrep", "mnuSelpaReports", "&Extraordinary Cost Pool", Hidden | Checkable},
    {"mnuSNFPrintEstimate", "mnuSelpaReports", "&SNF Estimate", Checkable},
    {"mnuSepStatus", "mnuNew_Print", "-", Hidden},
    {"mnuStatus", "mnuNew_Print", "&LEA Status  Report", Hidden},
    {"mnuAttendanceStatus", "mnuStatus", "&Attendance", None},
    {"mnuRevenueStatus", "mnuStatus", "&Revenue", None},
    {"mnuSelpaStatus", "mnuStatus", "&SELPA", None},
    {"mnuNew_PrinterSetup", "mnuFile", "Printer Set&up", None},
    {"mnuNew_RestoreBackup", "mnuFile", "&Restore Backup...", None},
    {"mnuNew_Sep2", "mnuFile", "-", None},
    {"mnuNew_Logout", "mnuFile", "&Logout", None},
    {"mnuNew_Exit", "mnuFile", "E&xit", None},
    {"mnuPeriod", nullptr, "&Period", None},
    {"mnuPeriod_P1", "mnuPeriod", "P-&1", Checkable},
    {"mnuPeriod_P2", "mnuPeriod", "P-&2", Checkable},
    {"mnuPeriod_Annual", "mnuPeriod", "&Annual", Checkable},
    {"mnu_PY_sep", "mnuPeriod", "-", None},
    {"mnu_PY_Corrected", "mnuPeriod", "&Corrected", None},
    {"mnu_PY_P2", "mnu_PY_Corrected", "&P-2", Checkable},
    {"mnu_PY_Annual", "mnu_PY_Corrected", "&Annual", Checkable},
    {"mnuLEA", nullptr, "&LEA", None},
    {"mnuLEA_COE", "mnuLEA", "&COE", None},
    {"mnuLEA_COE_Attendance", "mnuLEA_COE", "&Attendance", Checkable},
    {"mnuLEA_COE_Revenue", "mnuLEA_COE", "&Revenue Limit", Checkable},
    {"mnuLEA_SD", "mnuLEA", "&School District", None},
    {"mnuLEA_SD_Attendance", "mnuLEA_SD", "&Attendance", Checkable},
    {"mnuLEA_SD_Revenue", "mnuLEA_SD", "&Revenue Limit", Checkable},
    {"mnuLEA_Charter", "mnuLEA", "C&harter School", None},
    {"mnuLEA_Charter_Attendance", "mnuLEA_Charter", "&Attendance", Checkable},
    {"mnuLEA_COE_Auditor", "mnuLEA", "County &Auditor", None},
    {"mnuTAX_SD", "mnuLEA_COE_Auditor", "&Taxes", Checkable},
    {"mnuSELPA", "mnuLEA", "SEL&PA", Checkable},
    {"mnuTool", nullptr, "&Tools", None},
    {"mnuTools_Sep1", "mnuTool", "-", Hidden},
    {"mnuTools_UserInfo", "mnuTool", "&User Information", None},
    {"mnuTools_ContactInfo", "mnuTool", "Contact &Information", None},
    {"mnuTools_Sep2", "mnuTool", "-", Hidden},
    {"mnuSchoolFundingModel", "mnuTool", "Small School Funding &Model", None},
    {"mnuCountyNSS", "mnuTool", "&Necessary Small School Certification Selection", Hidden},
    {"mnuBatchProcess", "mnuTool", "&Calculate Revenue Limit", Hidden},
    {"mnuSELPACalc", "mnuTool", "Calculate &SELPA", None},
    {"AB602", "mnuSELPACalc", "&AB 602 Estimate", Hidden},
    {"mnu_NPSLCIEstimate", "mnuSELPACalc", "&NPS/LCI Estimate", None},
    {"mnu_InfantEntitlement", "mnuSELPACalc", "&Infant Entitlement", None},
    {"mnuECPCalc", "mnuSELPACalc", "&Extraordinary Cost Pool", Hidden},
    {"mnuSNFEstimate", "mnuSELPACalc", "&SNF Estimate", None},
    {"mnusepRecon", "mnuTool", "-", None},
    {"mnuReconciliation", "mnuTool", "&Reconciliation", Checkable},
    {"mnusepForeca", "mnuTool", "-", None},
    {"mnuTools_Forecasting", "mnuTool", "&Forecasting", None},
    {"mnuFY0", "mnuTools_Forecasting", "FY 2003-200&4", Checkable},
    {"mnuFY1", "mnuTools_Forecasting", "FY 2004-200&5", Checkable},
    {"mnuFY2", "mnuTools_Forecasting", "FY 2005-200&6", Checkable},
    {"mnuFY3", "mnuTools_Forecasting", "FY 2006-200&7", Checkable},
    {"mnuTools_Forecasting_Param", "mnuTool", "Forecasting &Parameters", None},
    {"mnuParam", "mnuTools_Forecasting_Param", "&State Parameters", None},
    {"mnuPreload", "mnuTools_Forecasting_Param", "&Preload data", None},
    {"mnuSelpaParams", "mnuTools_Forecasting_Param", "&SELPA Parameters", None},
    {"mnuUploadCertifiedData", "mnuTool", "&Upload Certified Data", None},
    {"mnuHelp", nullptr, "&Help", None},
    {"mnuHelp_Help", "mnuHelp", "&Help", HelpKey},
    {"mnuHelp_About", "mnuHelp", "&About", None},
};

using M = MainMenus;

struct Effect {
    const char* item;
    unsigned ops;
};

// Start-up rules. `group` 0 means every group; `notGroup` applies to every group but that one.
struct StartupRule {
    int group;
    int notGroup;
    Effect effect;
    bool annualOnly;  // shown in period 3, hidden in the others
};
// Applied from top to bottom, a later row overriding an earlier one for the same item. Logon group
// 3 gets mnuStatus shown but two of its three children hidden, which leaves mnuAttendanceStatus.
// The two period rows carry 0 because applyStartupRules works out their operation.
const StartupRule kStartupRules[] = {
    {0, 2, {"mnu_Coe_Certification", M::Hide}, false},
    {3, 0, {"mnuStatus", M::Show}, false},
    {3, 0, {"mnuSepStatus", M::Show}, false},
    {3, 0, {"mnuRevenueStatus", M::Hide}, false},
    {3, 0, {"mnuSelpaStatus", M::Hide}, false},
    {2, 0, {"mnuCountyNSS", M::Show}, false},
    {2, 0, {"mnuStatus", M::Show}, false},
    {2, 0, {"mnuSepStatus", M::Show}, false},
    {2, 0, {"mnuECPrep", 0}, true},
    {2, 0, {"mnuECPCalc", 0}, true},
    {2, 0, {"mnuBatchProcess", M::Show}, false},
    {2, 0, {"mnuNew_Sep1s", M::Show}, false},
    {2, 0, {"mnu_CtyLimits", M::Show}, false},
    {2, 0, {"mnu_DstLimits", M::Show}, false},
    {2, 0, {"mnu_CharterLmt", M::Show}, false},
    {2, 0, {"mnuTools_Sep2", M::Show}, false},
    {2, 0, {"mnuAB602Report", M::Show}, false},
    {2, 0, {"AB602", M::Show}, false},
    {2, 0, {"mnu_Coe_Certification", M::Show}, false},
    {5, 0, {"mnuAB602Report", M::Show}, false},
    {5, 0, {"AB602", M::Show}, false},
    {0, 0, {"mnu_DstLimits", M::Show}, false},
    {0, 0, {"mnu_CharterLmt", M::Show}, false},
    {0, 0, {"mnuNew_Sep1s", M::Show}, false},
};

// ToggleMenu: the effect on each item by logon group; columns 2, 7, 3, 4, 5 and any other group.
// What the groups may use is the availability's (kAvailability below).
struct ToggleRow {
    const char* item;
    // Indexed by toggleColumn, not by the group number. 0 leaves the item as it is, which is not
    // the same as hiding it.
    unsigned byGroup[6];
};
// Each item has one row, so the order of the rows is free. Example: mnuSELPA is shown and checked
// for logon group 5, hidden for 7 and 4, and left as found for 2, 3 and the rest.
const ToggleRow kToggleRows[] = {
    {"mnuLEA_COE", {0, M::Hide, M::Hide, M::Hide, M::Hide, 0}},
    {"mnuLEA_COE_Revenue", {M::Show, M::Hide, 0, 0, 0, 0}},
    {"mnuLEA_SD", {0, M::Hide, 0, M::Hide, M::Hide | M::Clear, 0}},
    {"mnuLEA_SD_Attendance", {0, 0, M::Check, 0, 0, M::Check}},
    {"mnuLEA_SD_Revenue", {M::Show, M::Hide, 0, 0, 0, 0}},
    {"mnuLEA_Charter", {0, M::Hide, 0, 0, M::Hide | M::Clear, 0}},
    {"mnuLEA_Charter_Attendance", {0, 0, 0, M::Check, 0, 0}},
    {"mnuLEA_COE_Auditor", {M::Show, M::Show, M::Hide, M::Hide, M::Hide, 0}},
    {"mnuSELPA", {0, M::Hide, 0, M::Hide, M::Show | M::Check, 0}},
    {"mnuTools_Sep1", {M::Hide, M::Hide, M::Hide, M::Hide, 0, 0}},
    {"mnuTools_ContactInfo", {0, M::Hide, 0, 0, 0, 0}},
    {"mnuTools_Sep2", {0, 0, M::Show, M::Hide, 0, 0}},
    {"mnuSchoolFundingModel", {M::Show, 0, M::Show, 0, 0, 0}},
    {"mnuBatchProcess", {0, 0, M::Show, 0, 0, 0}},
    {"mnuSELPACalc", {0, M::Hide, 0, M::Hide, 0, 0}},
    {"mnu_NPSLCIEstimate", {M::Show, 0, M::Show, 0, M::Hide, 0}},
    {"mnuSNFEstimate", {M::Show, 0, M::Show, 0, M::Hide, 0}},
    {"mnu_InfantEntitlement", {M::Show, 0, M::Show, 0, M::Show, 0}},
    {"mnuSelpaReports", {0, M::Hide, 0, M::Hide, 0, 0}},
    {"mnuNPSLCIEstimateReport", {M::Show, 0, M::Show, 0, M::Hide, 0}},
    {"mnuSNFPrintEstimate", {M::Show, 0, M::Show, 0, M::Hide, 0}},
    {"mnuInfantEntitlementReport", {M::Show, 0, M::Show, 0, M::Show, 0}},
    {"mnusepRecon", {0, M::Hide, M::Hide, M::Hide, 0, 0}},
    {"mnusepForeca", {0, 0, M::Hide, M::Hide, 0, 0}},
    {"mnuUploadCertifiedData", {0, M::Hide, M::Hide, M::Hide, 0, 0}},
};
// Follows the column order of kToggleRows, so a new column has to be added in both places. Logon 7
// reads byGroup[1]; a group without its own column, such as 6, reads byGroup[5].
int toggleColumn(int group)
{
    switch (group) {
    case 2: return 0;
    case 7: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 5;
    }
}
// A county-office logon whose list shows SELPAs also gets the SELPA status report.
const Effect kCountyListingSelpa[] = {
    {"mnuStatus", M::Show}, {"mnuSelpaStatus", M::Show}, {"mnuAttendanceStatus", M::Hide}, {"mnuRevenueStatus", M::Hide},
};

// Certification Exception items by logon group 2, 3, 4, 5, 7; other groups leave them.
struct CertRow {
    const char* item;
    bool shownFor[5];
};
// Matched with CertRow::shownFor by position. A new group needs a value here, a column in each row
// of kCertRows and a larger bound in the three places that say 5, the loop in ToggleMenu included.
const int kCertGroups[5] = {2, 3, 4, 5, 7};
const CertRow kCertRows[] = {
    {"mnuCertCounty", {true, false, false, false, false}},
    {"mnuCertDistrict", {true, true, false, false, false}},
    {"mnuCertCharter", {true, true, true, false, false}},
    {"mnuCertTax", {true, false, false, false, true}},
    {"mnuCertSELPA", {true, true, false, true, false}},
};

// The LEA list's rules by listed group. A rule may depend on the logon group (any of `logon`,
// empty for every one) and on the LEA-kind check marks as they stand when it is reached.
enum class When { Always, SdAttendanceChecked, OnlySdRevenueChecked, NoSdChecked, NoCoeOrSdRevenueChecked };
struct LeaListRule {
    int userGroup;
    std::initializer_list<int> logon;
    When when;
    Effect effect;
};
// The order of the rows is part of the rules, since later rows override earlier ones and
// conditions read the marks left by the rows above. For list 5 with logon 3, mnu_DstLimits is
// first hidden and then shown; with logon 5 the second row is skipped and it stays hidden.
// M::Clear on a submenu such as mnuLEA_SD does not reach its children, whose marks are cleared
// only by rows that name them.
const LeaListRule kLeaListRules[] = {
    {2, {}, When::Always, {"mnuLEA_Charter", M::Clear}},
    {2, {}, When::Always, {"mnuLEA_SD", M::Clear}},
    {2, {}, When::Always, {"mnuLEA_Charter_Attendance", M::Clear}},
    {2, {}, When::Always, {"mnuLEA_SD_Attendance", M::Clear}},
    {2, {}, When::Always, {"mnuLEA_COE_Auditor", M::Show}},
    {2, {}, When::Always, {"mnuLEA_SD_Revenue", M::Show}},
    {2, {}, When::NoCoeOrSdRevenueChecked, {"mnuLEA_COE_Attendance", M::Check}},
    {8, {}, When::Always, {"mnuLEA_Charter", M::Clear}},
    {8, {}, When::Always, {"mnuLEA_SD", M::Clear}},
    {8, {}, When::Always, {"mnuLEA_COE_Attendance", M::Check}},
    {7, {}, When::Always, {"mnuLEA_Charter", M::Clear}},
    {7, {}, When::Always, {"mnuLEA_SD", M::Clear}},
    {7, {}, When::Always, {"mnuLEA_COE", M::Clear}},
    {7, {}, When::Always, {"mnuTAX_SD", M::Check}},
    {6, {}, When::Always, {"mnuLEA_Charter", M::Clear}},
    {6, {}, When::Always, {"mnuLEA_SD", M::Clear}},
    {6, {}, When::Always, {"mnuLEA_COE", M::Clear}},
    {3, {}, When::Always, {"mnuLEA_Charter", M::Clear}},
    {3, {}, When::Always, {"mnuLEA_COE", M::Clear}},
    {3, {2, 3}, When::SdAttendanceChecked, {"mnuLEA_SD_Revenue", M::Show}},
    {3, {2, 3}, When::SdAttendanceChecked, {"mnuTools_Sep2", M::Show}},
    {3, {2, 3}, When::SdAttendanceChecked, {"mnuBatchProcess", M::Show}},
    {3, {2, 3}, When::OnlySdRevenueChecked, {"mnuLEA_SD_Attendance", M::Show}},
    {3, {2, 3}, When::OnlySdRevenueChecked, {"mnuLEA_SD_Revenue", M::Show}},
    {3, {2, 3}, When::OnlySdRevenueChecked, {"mnuTools_Sep2", M::Show}},
    {3, {2, 3}, When::OnlySdRevenueChecked, {"mnuBatchProcess", M::Show}},
    {3, {}, When::NoSdChecked, {"mnuLEA_SD_Attendance", M::Check}},
    {4, {}, When::Always, {"mnuBatchProcess", M::Show}},
    {4, {4}, When::Always, {"mnuLEA_SD_Revenue", M::Hide}},
    {4, {4}, When::Always, {"mnu_DstLimits", M::Hide}},
    {4, {4}, When::Always, {"mnu_CharterLmt", M::Show}},
    {4, {2, 3}, When::Always, {"mnuLEA_SD_Revenue", M::Show}},
    {4, {2, 3}, When::Always, {"mnu_DstLimits", M::Show}},
    {4, {2, 3}, When::Always, {"mnu_CharterLmt", M::Show}},
    {4, {}, When::Always, {"mnuLEA_Charter_Attendance", M::Check}},
    {4, {}, When::Always, {"mnuLEA_SD", M::Clear}},
    {4, {}, When::Always, {"mnuLEA_COE", M::Clear}},
    {5, {}, When::Always, {"mnuSELPA", M::Check}},
    {5, {}, When::Always, {"mnu_DstLimits", M::Hide}},
    {5, {}, When::Always, {"mnu_CharterLmt", M::Hide}},
    {5, {}, When::Always, {"mnuNew_Sep1s", M::Hide}},
    {5, {2, 3}, When::Always, {"mnuLEA_SD_Revenue", M::Show}},
    {5, {2, 3}, When::Always, {"mnu_DstLimits", M::Show}},
    {5, {2, 3}, When::Always, {"mnu_CharterLmt", M::Show}},
    {5, {2, 3}, When::Always, {"mnuNew_Sep1s", M::Show}},
    // After the branch of the group: the auditor's list has no revenue-limit reports of its own.
    {7, {}, When::Always, {"mnu_DstLimits", M::Hide}},
    {7, {}, When::Always, {"mnu_CharterLmt", M::Hide}},
    {7, {2}, When::Always, {"mnuLEA_SD_Revenue", M::Show}},
    {7, {2}, When::Always, {"mnu_DstLimits", M::Show}},
    {7, {2}, When::Always, {"mnu_CharterLmt", M::Show}},
};

// Which items can be used, from the mode, the logon group and the LEA list alone. An item no rule
// names is always usable; a rule greys its item for the logon groups outside its list (Only) or
// in it (AllBut), in the modes that do not serve its work, and while the LEA list is empty.
enum class Groups { Any, Only, AllBut };
// Each item may have one row only, because fitAvailability writes the result of a row outright: a
// second row for the same item would replace the first one's answer instead of narrowing it.
struct AvailabilityRule {
    const char* item;
    Groups groups;
    std::initializer_list<int> listed;
    std::optional<tv::ModeBoundWork> work;  // the modes that serve it; none: every mode
    bool needsLeas;
};
using W = tv::ModeBoundWork;
// Greying is separate from visibility: for logon 4 and 5, mnuLEA_SD is greyed by its row here and
// also hidden by kToggleRows.
const AvailabilityRule kAvailability[] = {
    {"mnuNew_Import", Groups::Any, {}, W::CertifiedData, true},
    {"mnuNew_Export", Groups::Any, {}, W::CertifiedData, true},
    {"mnuNew_Print", Groups::Any, {}, {}, true},
    {"mnuNew_Certification", Groups::Any, {}, W::CertifiedData, false},
    {"mnuNew_BlankReports", Groups::Any, {}, W::CertifiedData, false},
    {"mnunew_BlankCert", Groups::Any, {}, W::CertifiedData, false},
    {"mnu_Coe_Certification", Groups::Any, {}, W::CertifiedData, false},
    {"mnuPrintCertException", Groups::Any, {}, W::CertifiedData, false},
    {"mnuStatus", Groups::Any, {}, W::CertifiedData, false},
    {"mnuPeriod", Groups::Any, {}, {}, true},
    {"mnuLEA_COE", Groups::Only, {2, 7}, {}, false},
    {"mnuLEA_SD", Groups::AllBut, {4, 5}, {}, false},
    {"mnuTools_ContactInfo", Groups::Any, {}, {}, true},
    {"mnuReconciliation", Groups::Any, {}, W::Reconciliation, false},
    {"mnuTools_Forecasting", Groups::Any, {}, W::Forecasting, false},
    {"mnuTools_Forecasting_Param", Groups::Any, {}, W::ForecastingParameters, false},
    {"mnuPreload", Groups::AllBut, {5, 7}, {}, false},
    {"mnuSelpaParams", Groups::AllBut, {4, 7}, {}, false},
    {"mnuUploadCertifiedData", Groups::Any, {}, W::CertifiedData, false},
};

const char* const kCountyTaxOnlyHidden[] = {
    "mnuCertDistrict", "mnuCertCharter", "mnuCertSELPA", "mnuStatus", "mnu_CtyLimits", "mnu_DstLimits",
    "mnu_CharterLmt", "mnu_ROCP", "mnuLEA_COE", "mnuLEA_SD", "mnuLEA_Charter", "mnuSELPA", "mnuSELPACalc",
    "mnuSelpaReports", "mnuNew_Sep1s", "mnuNew_Sep1",
};

struct CaptionRow {
    int userGroup;
    const char* caption;
};
const CaptionRow kLeaListCaptions[] = {
    {2, "County Offices of Education"},
    {8, "County Offices of Education"},
    {7, "County Auditor"},
    {6, "County Offices of Education - Charter School(s)"},
    {3, "School District(s)"},
    {4, "Charter School(s)"},
    {5, "SELPA LEA(s)"},
};

} // namespace

// Builds the menus in the order of kTree, which is thus the order on screen. `bar` must not be
// null: it is also the parent of each QMenu, nested ones included, because addMenu does not take
// ownership.
MainMenus::MainMenus(QMenuBar* bar, QObject* parent) : QObject(parent)
{
    // Collected before anything is built, because a row does not say whether it is a submenu; that
    // follows from later rows naming it as their parent. A row that none names, such as mnuSELPA,
    // becomes a plain item.
    QSet<QString> parents;
    for (const MenuDef& d : kTree)
        if (d.parent)
            parents.insert(QLatin1String(d.parent));

    for (const MenuDef& d : kTree) {
        const QString name = QLatin1String(d.name);
        const QString caption = QLatin1String(d.caption);
        QAction* action = nullptr;
        QMenu* owner = d.parent ? m_menus.value(QLatin1String(d.parent)) : nullptr;
        if (parents.contains(name)) {
            auto* menu = new QMenu(caption, bar);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            action = owner ? owner->addMenu(menu) : bar->addMenu(menu);
        } else if (caption == QLatin1String("-")) {
            action = owner->addSeparator();
        } else {
            action = owner->addAction(caption);
            connect(action, &QAction::triggered, this, [this, name, action] { onTriggered(name, action); });
        }
        action->setObjectName(name);
        action->setCheckable(d.flags & Checkable);
        action->setVisible(!(d.flags & Hidden));
        if (d.flags & HelpKey)
            action->setShortcut(QKeySequence(Qt::Key_F1));
        m_items.insert(name, action);
        if (d.parent)
            m_parents.insert(name, QLatin1String(d.parent));
        m_order.append(name);
    }
}

// The lookup behind apply, the state queries and setHandler. An unknown name throws
// std::logic_error instead of being ignored, so a misspelt name in a rule table shows up when its
// row is first applied, not when the menus are built.
QAction* MainMenus::item(const QString& name) const
{
    QAction* action = m_items.value(name);
    if (!action)
        throw std::logic_error("no menu item " + name.toStdString());
    return action;
}

// `has` must come first: isSeparator goes through item, which throws for an unknown name.
bool MainMenus::isLeaf(const QString& name) const
{
    return has(name) && !m_menus.contains(name) && !isSeparator(name);
}

bool MainMenus::isSeparator(const QString& name) const
{
    return item(name)->isSeparator();
}

// Works through the bits in a fixed order, so when both of a pair are given the second wins: Show
// | Hide ends hidden. With 0 nothing changes. Hiding keeps the check mark, and isChecked goes on
// answering true for a hidden item; a rule that wants both gone says Hide | Clear.
void MainMenus::apply(const QString& name, unsigned ops)
{
    QAction* action = item(name);
    if (ops & Show)
        action->setVisible(true);
    if (ops & Hide)
        action->setVisible(false);
    if (ops & Enable)
        action->setEnabled(true);
    if (ops & Disable)
        action->setEnabled(false);
    if (ops & Check)
        action->setChecked(true);
    if (ops & Clear)
        action->setChecked(false);
}

bool MainMenus::isChecked(const QString& name) const
{
    return item(name)->isChecked();
}

// Answers the item's own setting: an item inside a hidden submenu still counts as visible, since
// hiding a submenu changes its own entry alone.
bool MainMenus::isVisible(const QString& name) const
{
    return item(name)->isVisible();
}

bool MainMenus::isEnabled(const QString& name) const
{
    return item(name)->isEnabled();
}

void MainMenus::setHandler(const QString& name, std::function<void()> handler)
{
    // Called for its exception alone; otherwise a handler under an unknown name would be stored
    // and no click would reach it.
    item(name);
    // Replaces an earlier handler of the same name. It must be callable, because onTriggered runs
    // what it finds without testing for an empty function.
    m_handlers.insert(name, std::move(handler));
}

// Qt flips a checkable item before it emits `triggered`, so the first step flips it back: an
// unchecked P-1 arrives checked, becomes unchecked again and gets its mark only if the handler
// sets it. An item without a handler passes its caption to showNotInThisProgram with the '&' taken
// out, "E&xit" becoming "Exit".
void MainMenus::onTriggered(const QString& name, QAction* action)
{
    // A check mark changes only when a command sets it, never by the click itself.
    if (action->isCheckable())
        action->setChecked(!action->isChecked());
    const auto handler = m_handlers.constFind(name);
    if (handler == m_handlers.constEnd()) {
        tv::showNotInThisProgram(action->text().remove(QLatin1Char('&')));
        return;
    }
    // A copy: the handler may rebuild the menus (logout) while it runs.
    const std::function<void()> run = *handler;
    run();
}

// Lays the rules over the state it finds and does not go back to the designed one. If mnuStatus
// was shown for logon 3, a later call for logon 4, which has no row for it, leaves it shown;
// another logon therefore needs newly built menus.
void MainMenus::applyStartupRules(int logonUserGroup, int reportPeriod)
{
    for (const StartupRule& r : kStartupRules) {
        if (r.group != 0 && r.group != logonUserGroup)
            continue;
        if (r.notGroup != 0 && r.notGroup == logonUserGroup)
            continue;
        // In a period row the table's 0 is replaced: logon 2 has mnuECPrep and mnuECPCalc shown in
        // period 3 and hidden in period 1 or 2. One of the two bits is set either way, so a
        // repeated call with another period corrects the earlier result.
        unsigned ops = r.effect.ops;
        if (r.annualOnly)
            ops = reportPeriod == 3 ? Show : Hide;
        apply(QLatin1String(r.effect.item), ops);
    }
}

// Applies three tables that share no item, so their order is free. `userGroup`, the listed group,
// matters only when it is 5 and the logon group is 2.
void MainMenus::ToggleMenu(int logonUserGroup, int userGroup)
{
    // Has to precede the table: the row for this item shows it for logon 2 and 3 and holds 0
    // elsewhere, so for other groups this line is what hides it.
    apply(QStringLiteral("mnuSchoolFundingModel"), Hide);
    const int column = toggleColumn(logonUserGroup);
    for (const ToggleRow& r : kToggleRows)
        if (r.byGroup[column])
            apply(QLatin1String(r.item), r.byGroup[column]);
    if (logonUserGroup == 2 && userGroup == 5)
        for (const Effect& e : kCountyListingSelpa)
            apply(QLatin1String(e.item), e.ops);
    // At most one pass gets beyond the test. Logon 4 matches at g = 2, which shows mnuCertCharter
    // and hides the other four; a logon outside kCertGroups leaves all five as they were.
    for (int g = 0; g < 5; ++g) {
        if (kCertGroups[g] != logonUserGroup)
            continue;
        for (const CertRow& r : kCertRows)
            apply(QLatin1String(r.item), r.shownFor[g] ? Show : Hide);
    }
}

// Reads and sets check marks in the same pass, so the result depends on the marks at entry. For
// list 3 and logon 2 with only mnuLEA_SD_Revenue checked, the OnlySdRevenueChecked rows show both
// district items, mnuTools_Sep2 and mnuBatchProcess. With neither district mark set those rows are
// skipped, and the last row checks mnuLEA_SD_Attendance.
void MainMenus::applyLeaListRules(int userGroup, int logonUserGroup)
{
    auto checked = [this](const char* name) { return isChecked(QLatin1String(name)); };
    for (const LeaListRule& r : kLeaListRules) {
        if (r.userGroup != userGroup)
            continue;
        if (r.logon.size() != 0 && std::find(r.logon.begin(), r.logon.end(), logonUserGroup) == r.logon.end())
            continue;
        bool applies = true;
        switch (r.when) {
        case When::Always: break;
        case When::SdAttendanceChecked: applies = checked("mnuLEA_SD_Attendance"); break;
        case When::OnlySdRevenueChecked:
            applies = !checked("mnuLEA_SD_Attendance") && checked("mnuLEA_SD_Revenue");
            break;
        case When::NoSdChecked: applies = !checked("mnuLEA_SD_Attendance") && !checked("mnuLEA_SD_Revenue"); break;
        // The district attendance mark is not tested, as a row above has just cleared it. A
        // district revenue mark survives those rows and keeps COE attendance from being checked.
        case When::NoCoeOrSdRevenueChecked:
            applies = !checked("mnuLEA_COE_Attendance") && !checked("mnuLEA_COE_Revenue") && !checked("mnuLEA_SD_Revenue");
            break;
        }
        if (applies)
            apply(QLatin1String(r.effect.item), r.effect.ops);
    }
}

// Group, mode and LEA list must all allow an item, and the result is written either way, so a call
// depends on `state` alone and can be repeated after each change. With no LEAs listed,
// mnuNew_Print and mnuPeriod are greyed for every logon and mode.
void MainMenus::fitAvailability(const Availability& state)
{
    for (const AvailabilityRule& r : kAvailability) {
        const bool listed = std::find(r.listed.begin(), r.listed.end(), state.logonUserGroup) != r.listed.end();
        // One comparison serves both kinds. For mnuLEA_COE, Only {2, 7}, logon 3 gives true ==
        // false and the item is greyed; for mnuPreload, AllBut {5, 7}, logon 3 gives false ==
        // false and it is usable.
        bool usable = r.groups == Groups::Any || (r.groups == Groups::Only) == listed;
        if (r.work && !tv::modeServes(state.mode, *r.work))
            usable = false;
        if (r.needsLeas && !state.leasListed)
            usable = false;
        QAction* action = item(QLatin1String(r.item));
        action->setEnabled(usable);
        // A submenu's own window follows, so that enabling the main window, which enables every
        // child window, never makes a greyed submenu usable again.
        if (QMenu* menu = m_menus.value(QLatin1String(r.item)))
            menu->setEnabled(usable);
    }
}

// Only hides, and other rules can show these items again: applyStartupRules shows mnu_DstLimits
// for every logon, and applyLeaListRules does so for list 7 with logon 2. To last, this call must
// come after them.
void MainMenus::CountyTaxOnlyMenu()
{
    for (const char* name : kCountyTaxOnlyHidden)
        apply(QLatin1String(name), Hide);
}

// Groups 2 and 8 share one text. A group without a row, such as 1, gets a null QString.
QString MainMenus::leaListCaption(int userGroup)
{
    for (const CaptionRow& r : kLeaListCaptions)
        if (r.userGroup == userGroup)
            return QLatin1String(r.caption);
    return {};
}

// These are all the checkable items below mnuLEA in kTree, so a new one there has to be added here
// by hand. The list is built on the first call and shared afterwards, which keeps the returned
// reference valid.
const QStringList& MainMenus::leaKindItems()
{
    static const QStringList items = {
        QStringLiteral("mnuLEA_Charter_Attendance"), QStringLiteral("mnuLEA_SD_Revenue"),
        QStringLiteral("mnuLEA_SD_Attendance"),      QStringLiteral("mnuLEA_COE_Revenue"),
        QStringLiteral("mnuLEA_COE_Attendance"),     QStringLiteral("mnuTAX_SD"),
        QStringLiteral("mnuSELPA"),
    };
    return items;
}
