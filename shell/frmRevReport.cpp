/*
 * Prints or previews reports for the LEAs picked in one list and the programs picked in another.
 * The menu item passed to the constructor is turned into ReportKind, which selects the captions,
 * the query for each list and, by way of the logon's user group, how much of the county is
 * offered. List items carry ids, names, keys and headings in their data roles, and cmdPrint_Click
 * works from those roles. It runs every chosen program for every chosen LEA, selects the print
 * routine by the program's upper-case title and gathers the answers into a log. Preview takes the
 * same path with bPreview set and one item allowed from each list.
 */
#include "shell/frmRevReport.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "printing/PrintRoutines.h"
#include "printing/RunTally.h"
#include "printing/ReportRenderer.h"
#include "printing/mPrintForm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

const QString kModule = QStringLiteral("frmRevReport");
const QString kLineEnd = QStringLiteral("\r\n");

// Turns an invalid or null database value into an empty string, so callers can join the result to
// other text without a check.
QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

// The texts that differ between report kinds. A null logHeading also leaves out the time and the
// tally's closing line, since cmdPrint_Click adds all of these together.
struct KindText {
    int kind;
    const char* caption;
    const char* leaLabel;
    const char* programsLabel;  // null: unchanged
    const char* logHeading;     // null: the log has no heading
};

// The label "Charter School(s)" of kind 21 is more than a caption: cmdPrint_Click compares
// lblLea's text with it to choose the request for direct-funded reports. Change both together.
const KindText kKinds[] = {
    {1, "County Revenue Limits - Reports", "County Offices of Education", nullptr,
     "County Revenue Limits - Reports Printing.. Date & Time:  "},
    {21, "Charter Revenue Limits - Reports", "Charter School(s)", nullptr,
     "Charter Revenue Limits - Reports Printing.. Date & Time:  "},
    {2, "District Revenue Limits - Reports", "District(s)", nullptr,
     "District Revenue Limits - Reports Printing.. Date & Time:  "},
    {22, "ROCP - Reports", "ROCP(s)", nullptr, nullptr},
    {3, "AB 602 - Reports", "SELPA(s)", nullptr, "AB 602 - Reports Printing.. Date & Time:  "},
    {4, "NPS/LCI Estimate Report", "SELPA LEA(s)", "Reports", "NPS/LCI Estimate - Reports Printing.. Date & Time:  "},
    {41, "Extraordinary Cost Pool Report", "SELPA LEA(s)", "Reports", nullptr},
    {5, "Infant Entitlement Report", "SELPA AU(s)", "Reports", "Infant Entitlement - Reports Printing.. Date & Time:  "},
};

// Gives null for a kind without a row, such as the 0 that kindOf returns for an unknown menu item,
// so callers test the pointer first.
const KindText* kindText(int kind)
{
    for (const KindText& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// Catalogue rows that stand for fixed sets of reports: title and key of each.
struct FixedEntry {
    // Compared with the row's FORM_NAME after that has been put into upper case; a lower-case
    // letter here would never match.
    const char* formName;  // upper case
    int onlyKind;          // 0: any kind
    int notKind;           // 0: none excluded
    // Each pair is the title shown in the list and a key of two parts around a bar.
    // "PersSfty|School District PERS Report" gives the table key "PersSfty" and the heading
    // "School District PERS Report".
    QVector<QPair<const char*, const char*>> items;
};

// fillPrograms takes the first entry whose form name and kind both fit. SUPPINS stands here twice:
// under kind 21 the first is ruled out by notKind and the second fits by onlyKind, while under any
// other kind it is the other way round. BLKFUND, BLKFUNDEHS and WSCSBG have an entry for kind 21
// only, so elsewhere such a row shows its own title.
const QVector<FixedEntry>& fixedEntries()
{
    static const QVector<FixedEntry> all = {
        {"PERSSFTY", 0, 0,
         {{"School District PERS", "PersSfty|School District PERS Report"},
          {"School District PERS Safety Personnel", "PersSfty|School District PERS Safety Personnel Report"}}},
        {"G48CLSPENALTY", 0, 0, {{"Class Size Penalty", "G48ClsPenalty|Class Size Penalty Report"}}},
        {"SUPPINS", 0, 21,
         {{"School District Core Academic Program Funding", "SuppIns|School District Core Academic Program Funding"},
          {"School District Pupil Promotion Retention for Grades 2-9",
           "SuppIns|School District Pupil Promotion Retention for Grades 2-9"},
          {"School District Remedial Program Funding", "SuppIns|School District Remedial Program Funding"}}},
        {"SUPPINS", 21, 0,
         {{"(Direct-Funded) Charter School Core Academic Program Funding",
           "SuppIns|(Direct-Funded) Charter School Core Academic Program Funding"},
          {"(Direct-Funded) Charter School Pupil Promotion and Retention for Grades 2-9",
           "SuppIns|(Direct-Funded) Charter School Pupil Promotion and Retention for Grades 2-9"},
          {"(Direct-Funded) Charter School Remedial Program Funding",
           "SuppIns|(Direct-Funded) Charter School Remedial Program Funding"}}},
        {"BLKFUNDEHS", 21, 0,
         {{"Charter School Block Grant Funding EHS", "BlkFundEhs|Charter School Block Grant Funding EHS"},
          {"Charter School Block Grant Funding EHS - Single Track Adjustment",
           "BlkFundEhs|Charter School Block Grant Funding EHS - Single Track Adjustment"}}},
        {"BLKFUND", 21, 0,
         {{"Charter School Block Grant Funding COE", "BlkFund|Charter School Block Grant Funding COE"},
          {"Charter School Block Grant Funding COE - Single Track Adjustment",
           "BlkFund|Charter School Block Grant Funding COE - Single Track Adjustment"}}},
        {"WSCSBG", 21, 0,
         {{"Charter School Block Grant Funding  Unified", "WsCsBg|Charter School Block Grant Funding  Unified"},
          {"Charter School Block Grant Funding Unified - Single Track Adjustment",
           "WsCsBg|Charter School Block Grant Funding Unified - Single Track Adjustment"}}},
        {"CTYSUPPINS", 0, 0,
         {{"County Core Academic Program Funding", "CtySuppIns|County Core Academic Program Funding"},
          {"County Core Academic Program Funding - High School For the Arts",
           "CtySuppIns|County Core Academic Program Funding - High School For the Arts"},
          {"County Remedial Program Funding", "CtySuppIns|County Remedial Program Funding"}}},
        {"REVLTADJ", 0, 0,
         {{"Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only",
           "RevLtAdj|Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only"},
          {"Revenue Limit Adjustments - Special Adjustment Calculation - Fernhollow Only",
           "RevLtAdj|Revenue Limit Adjustments - Special Adjustment Calculation - Fernhollow Only"},
          {"Revenue Limit Adjustments - Federal Impact Aid Calculation - Velloran Only",
           "RevLtAdj|Revenue Limit Adjustments - Federal Impact Aid Calculation - Velloran Only"}}},
    };
    return all;
}

// The charter report titles that go to the routine with the school as the LEA.
const QStringList& charterTitles()
{
    // Titles are matched whole and in upper case, spacing included: the two spaces in "FUNDING
    // UNIFIED" match the two in the WSCSBG entry's title. Tidying one side alone would send the
    // report down the general branch, with the id passed as an LEA code instead of a school.
    static const QStringList all = {
        "CHARTER SCHOOL BLOCK GRANT FUNDING  UNIFIED", "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING EHS",
        "CHARTER SCHOOL BLOCK GRANT FUNDING COE", "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING COE",
        "CHARTER SCHOOL BLOCK GRANT FUNDING EHS", "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING UNIFIED",
        "CHARTER SCHOOL BLOCK GRANT FUNDING COE REVENUE LIMIT", "ADA ADJUSTMENT WORKSHEET - REVENUE LIMIT - RESIDENT",
        "ADA ADJUSTMENT WORKSHEET - REVENUE LIMIT - NON-RESIDENT",
        "ADA ADJUSTMENT WORKSHEET - CHARTER COE REVENUE LIMIT ADA (NOT INCLUDED IN COE REVENUE LIMIT)",
        "ADA ADJUSTMENT WORKSHEET - BLOCK GRANT COE", "ADA ADJUSTMENT WORKSHEET - BLOCK GRANT - EHS",
        "ADA ADJUSTMENT WORKSHEET - BLOCK GRANT UNIFIED - RESIDENT",
        "ADA ADJUSTMENT WORKSHEET - BLOCK GRANT UNIFIED - NON-RESIDENT",
        "ADA ADJUSTMENT WORKSHEET - BLOCK GRANT COE - ALLOCATION",
        "ADA ADJUSTMENT WORKSHEET - COUNTY OPERATED CHARTER SCHOOLS PROGRAM",
        "ADA ADJUSTMENT WORKSHEET - CHARTER COE REVENUE LIMIT",
        "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT EHS",
        "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT UNIFIED",
        "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - REVENUE LIMIT",
        "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT COE",
        "ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT - EHS", "ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT UNIFED",
        "ADA ADJUSTMENT WORKSHEET - TRACK - REVENUE LIMIT", "ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT COE",
        "ADA ADJUSTMENT WORKSHEET - BASIC AID SUPPLEMENTAL", "CHARTER SCHOOL BLOCK GRANT FUNDING EHS - TRACK ADJUSTMENT",
        "CHARTER SCHOOL BLOCK GRANT FUNDING UNIFIED - TRACK ADJUSTMENT",
        "CHARTER SCHOOL BLOCK GRANT FUNDING COE - TRACK ADJUSTMENT", "CHARTER SCHOOL FUNDING - REVENUE LIMIT - TRACK",
        "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING COE - TRACK ADJUSTMENT",
        "CHARTER SCHOOL CATEGORICAL FUNDING - REVENUE LIMIT - TRACK",
        "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING UNIFIED - TRACK ADJUSTMENT",
        "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING EHS - TRACK ADJUSTMENT",
        "CHARTER SCHOOL BLOCK GRANT FUNDING EHS - SINGLE TRACK ADJUSTMENT",
        "CHARTER SCHOOL BLOCK GRANT FUNDING COE - SINGLE TRACK ADJUSTMENT",
        "CHARTER SCHOOL BLOCK GRANT FUNDING UNIFIED - SINGLE TRACK ADJUSTMENT"};
    return all;
}

const QStringList& directFundedTitles()
{
    // These titles take the charter request only while the dialog lists charter schools.
    // "APPORTIONMENT SUMMARY" has no charter wording of its own, and for the other kinds it goes
    // the general way.
    static const QStringList all = {
        "(DIRECT-FUNDED) CHARTER SCHOOL CORE ACADEMIC PROGRAM FUNDING",
        "(DIRECT-FUNDED) CHARTER SCHOOL INTENSIVE ALGEBRA INSTRUCTION ACADEMIES PROGRAM FUNDING",
        "(DIRECT-FUNDED) CHARTER SCHOOL PUPIL PROMOTION AND RETENTION FOR GRADES 2-9",
        "(DIRECT-FUNDED) CHARTER SCHOOL REMEDIAL PROGRAM FUNDING", "APPORTIONMENT SUMMARY"};
    return all;
}

// The single-LEA reports and the setting that names their LEA (or county).
struct SingleLea {
    const char* title;
    // Name under which the id is looked up in the settings; defaultValue is handed to the same
    // lookup.
    const char* setting;
    const char* defaultValue;
    // True when the setting holds a county, compared with the context's CountyID; false when it
    // holds a district, compared with the id of each chosen LEA.
    bool county;
};

const SingleLea kSingleLea[] = {
    {"REVENUE LIMIT ADJUSTMENTS - SPECIAL ADJUSTMENT CALCULATION - FERNHOLLOW ONLY", "FernhollowDistrictId", "", false},
    {"REVENUE LIMIT ADJUSTMENTS - SPECIAL ADJUSTMENT CALCULATION - BRIMSOL ONLY", "BrimsolDistrictId", "", false},
    {"REVENUE LIMIT ADJUSTMENTS - FEDERAL IMPACT AID CALCULATION - VELLORAN ONLY", "VelloranDistrictId", "", false},
    {"COUNTY CORE ACADEMIC PROGRAM FUNDING - HIGH SCHOOL FOR THE ARTS", "ArtsHighSchoolCountyId", "19", true},
};

// "AB 602" is compared exactly as written, the other titles without regard to case. "INFANT
// ENTITLEMENT" is in the list too, but cmdPrint_Click sends it to a routine of its own.
bool hiddenValueTitle(const QString& first)
{
    static const QStringList upper = {"LEA DETAIL SNF ESTIMATE REPORT", "LEA DETAIL NPS/LCI ESTIMATE REPORT",
                                      "SELPA TOTAL NPS/LCI ESTIMATE REPORT", "INFANT ENTITLEMENT",
                                      "EXTRAORDINARY COST POOL CLAIM"};
    return first == QLatin1String("AB 602") || upper.contains(first.toUpper());
}

} // namespace

// Two menu items share kind 4, so code that must tell the SNF report from the NPS/LCI one looks at
// m_item and not at ReportKind. An unknown item gives 0, for which both lists stay empty.
int frmRevReport::kindOf(const QString& item)
{
    static const QHash<QString, int> kinds = {
        {"mnu_CtyLimits", 1},  {"mnu_CharterLmt", 21},         {"mnu_DstLimits", 2},
        {"mnu_ROCP", 22},      {"mnuAB602Report", 3},          {"mnuNPSLCIEstimateReport", 4},
        {"mnuSNFPrintEstimate", 4}, {"mnuECPrep", 41},         {"mnuInfantEntitlementReport", 5}};
    return kinds.value(item, 0);
}

// The widgets are built first and Form_Load is called last, since it writes to the labels and
// fills the lists. The item name must be stored by then, as the kind is derived from it.
frmRevReport::frmRevReport(const clsGlobalParam& context, const QString& reportItem, QWidget* parent)
    : QDialog(parent), m_context(context), m_item(reportItem)
{
    setObjectName(QStringLiteral("frmRevReport"));
    setModal(true);
    auto toPixels = [](int twips) { return tv::twips::toPixelsX(twips); };
    // Positions and sizes are given in twips and converted to pixels. The two lists are 4815 wide
    // each, at 120 and 5160, which leaves 120 free at the right edge: 5160 + 4815 = 9975 of 10095.
    setFixedSize(toPixels(10095), toPixels(5655));
    lblLea = new QLabel(this);
    lblLea->setGeometry(toPixels(120), toPixels(240), toPixels(4815), toPixels(300));
    lstleas = new QListWidget(this);
    lstleas->setObjectName(QStringLiteral("lstleas"));
    lstleas->setGeometry(toPixels(120), toPixels(600), toPixels(4815), toPixels(4350));
    Label1 = new QLabel(QStringLiteral("Available Programs"), this);
    Label1->setGeometry(toPixels(5160), toPixels(240), toPixels(4815), toPixels(300));
    lstPrograms = new QListWidget(this);
    lstPrograms->setObjectName(QStringLiteral("lstPrograms"));
    lblLea->setBuddy(lstleas);
    Label1->setBuddy(lstPrograms);
    lstPrograms->setGeometry(toPixels(5160), toPixels(600), toPixels(4815), toPixels(4350));
    for (QListWidget* list : {lstleas, lstPrograms}) {
        // Both lists allow several rows in either mode. The limit of one LEA and one program for a
        // preview is checked only when the button is pressed.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A name longer than the list is wide wraps onto a second line: cut, several read alike.
        list->setWordWrap(true);
        // Without a horizontal bar the view's width is the limit at which names wrap, and the
        // Adjust mode below lays the items out again when that width changes.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setResizeMode(QListView::Adjust);
    }
    lblStatus1 = new QLabel(this);
    lblStatus1->setGeometry(toPixels(120), toPixels(5040), toPixels(6120), toPixels(555));
    cmdPrintPreview = new QPushButton(QStringLiteral("P&rint Preview"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // The row of buttons starts where the status label ends (120 + 6120) and ends level with the
    // programs list: the steps of 1320 and 1263 put Close at 8823, and 8823 + 1152 = 9975.
    int left = 6240;
    for (QPushButton* b : {cmdPrintPreview, cmdPrint, cmdClose}) {
        // "Print Preview" takes the room up to the next button: at 1152 it lost its last letters.
        b->setGeometry(toPixels(left), toPixels(5040), toPixels(b == cmdPrintPreview ? 1290 : 1152), toPixels(312));
        left += b == cmdPrintPreview ? 1320 : 1263;
        // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter
        // in a list does not start a print run.
        b->setAutoDefault(false);
    }
    connect(cmdPrint, &QPushButton::clicked, this, [this] { tv::runAction(kModule, "cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    connect(cmdPrintPreview, &QPushButton::clicked, this,
            [this] { tv::runAction(kModule, "cmdPrintPreview_Click", [this] { cmdPrintPreview_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    Form_Load();
}

// The order matters: ReportKind is set before the captions and both fill methods, which all read
// it. The dialog is disabled while the lists are being filled.
void frmRevReport::Form_Load()
{
    setEnabled(false);
    lblStatus1->clear();
    ReportKind = kindOf(m_item);
    const clsGlobalParam& g = m_context;
    const KindText* k = kindText(ReportKind);
    QString caption = k ? QLatin1String(k->caption) : QString();
    caption += QStringLiteral(" \\ ") + g.FiscalYearText + QStringLiteral(" \\ ") + g.PeriodText + QStringLiteral(" \\ ") +
               g.CountyName;
    // These kinds work within one district or SELPA, so the title names the district after the
    // county.
    if (ReportKind == 4 || ReportKind == 41 || ReportKind == 5)
        caption += QStringLiteral(" \\ ") + g.DistrictName;
    tv::setTitleWithNames(*this, caption);
    if (k) {
        lblLea->setText(QLatin1String(k->leaLabel));
        // Without a label of its own the kind keeps "Available Programs" from the constructor.
        if (k->programsLabel)
            Label1->setText(QLatin1String(k->programsLabel));
    }
    // A list's own accessible interface does not read its buddy's caption.
    lstleas->setAccessibleName(lblLea->text());
    lstPrograms->setAccessibleName(Label1->text());
    fillLeas();
    fillPrograms();
    setEnabled(true);
}

// Builds one query from the kind and the logon's group, then turns its rows into list items. An
// early return leaves the list empty, which emptyListMessage reports for the menu items it knows.
// Each condition added to where needs its value added to params at the same moment, since the
// question marks are filled in order.
void frmRevReport::fillLeas()
{
    const clsGlobalParam& g = m_context;
    const int group = g.LogonUserGroup;
    QString where;
    QVariantList params;
    QString order = QStringLiteral("SCHOOL_DISTRICT_NAME");
    QString nameColumn = QStringLiteral("SCHOOL_DISTRICT_NAME");
    bool withSchoolField = false;
    // Open LEAs of the report year that belong to a SELPA, narrowed by one column. The scope is a
    // column name joined into the SQL, so it must come from a literal in this method; the value is
    // bound as a parameter.
    auto selpaMembers = [&](const QString& scope, const QVariant& value) {
        where = QStringLiteral("STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION IS NOT NULL "
                               "AND SELPA_DISTRICTREGION IS NOT NULL AND ") + scope + QStringLiteral(" = ?");
        params = {g.ReportYear, value};
        order = QStringLiteral("SELPA_AU_REGION, SELPA_DISTRICTREGION");
    };
    switch (ReportKind) {
    case 1:
        where = QStringLiteral("LEA_TYPE = 2 AND STAT_TYPE = 'OPEN' AND COUNTY_ID = ?");
        params = {g.CountyID};
        break;
    case 21:
        if (group < 2 || group > 4)
            return;
        where = QStringLiteral("LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND CHARTER_ID = 'Y' AND COUNTY_ID = ?");
        params = {g.CountyID};
        // The scope narrows as the group number rises: group 2 gets the county's charter schools,
        // 3 those of its own district, 4 its own school. For group 4 the parameters are county,
        // district and school, in that order.
        if (group >= 3) {
            where += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
            params << g.DistrictID;
        }
        if (group == 4) {
            where += QStringLiteral(" AND SCHOOL_ID = ?");
            params << g.SchoolId;
        }
        order = QStringLiteral("SCHOOL_NAME");
        break;
    case 2:
        where = QStringLiteral("LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' AND COUNTY_ID = ?");
        params = {g.CountyID};
        // Only group 2 sees every district of the county; any other group is held to its own.
        if (group != 2) {
            where += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
            params << g.DistrictID;
        }
        break;
    case 22:
        where = QStringLiteral("LEA_TYPE = 6 AND STAT_TYPE = 'OPEN' AND COUNTY_ID = ?");
        params = {g.CountyID};
        break;
    case 3:
        // Other groups get no SELPA and, by the same test in fillPrograms, no program either.
        if (group != 2 && group != 5)
            return;
        where = QStringLiteral("FISCAL_YEAR = ? AND LEA_TYPE = 5 AND SELPA_AU_REGION IS NOT NULL AND STAT_TYPE = 'OPEN' "
                               "AND COUNTY_ID = ?");
        params = {g.ReportYear, g.CountyID};
        // Group 5 is held to its own SELPA, which takes both ids, school and district, to name.
        if (group == 5) {
            where += QStringLiteral(" AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?");
            params << g.SchoolId << g.DistrictID;
        }
        order = QStringLiteral("SCHOOL_DISTRICT_ID, SCHOOL_ID DESC");
        // The name shown here is the SELPA's and not the district's; the id still comes from
        // SCHOOL_DISTRICT_ID.
        nameColumn = QStringLiteral("SELPA_NAME");
        withSchoolField = true;
        break;
    case 4:
    case 41:
        // Kinds 4 and 41 share the county scope of group 2. The narrower scopes for groups 3 and 5
        // exist for kind 4 alone, so kind 41 lists nothing for them.
        withSchoolField = true;
        if (group == 2)
            // The context copy leaves these two out; the global context holds them.
            selpaMembers(gGlobalParam.AuCountyId == 0 ? QStringLiteral("AU_COUNTY") : QStringLiteral("COUNTY_ID"), g.CountyID);
        else if (ReportKind == 4 && (group == 5 || (group == 3 && gGlobalParam.bSelpaAu)))
            selpaMembers(QStringLiteral("SELPA_AU_REGION"), g.AURegion);
        else if (ReportKind == 4 && group == 3) {
            where = QStringLiteral("STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND LEA_TYPE IN (3, 2, 5) "
                                   "AND SCHOOL_DISTRICT_ID = ? AND SELPA_DISTRICTREGION IS NOT NULL");
            params = {g.ReportYear, g.DistrictID};
            order = QStringLiteral("SELPA_AU_REGION, SELPA_DISTRICTREGION");
        } else {
            // No scope for this logon: nothing listed rather than every LEA of the state.
            return;
        }
        break;
    case 5:
        if (group != 2 && group != 3 && group != 5)
            return;
        where = QStringLiteral("STAT_TYPE = 'OPEN' AND LEA_TYPE = 5 AND FISCAL_YEAR = ? AND COUNTY_ID = ?");
        params = {g.ReportYear, g.CountyID};
        // Groups 3 and 5 are held to their district, and group 5 also to its school by the next
        // condition.
        if (group == 3 || group == 5) {
            where += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
            params << g.DistrictID;
        }
        if (group == 5) {
            where += QStringLiteral(" AND SCHOOL_ID = ?");
            params << g.SchoolId;
        }
        withSchoolField = true;
        break;
    default: return;
    }
    // The kinds read without a year hold an LEA once per year it has rows: one item per LEA, by
    // its row of the report year (its latest where it has none).
    const bool everyYear = ReportKind == 1 || ReportKind == 2 || ReportKind == 21 || ReportKind == 22;
    QString sql = QStringLiteral("SELECT * FROM qor_leas WHERE ") + where;
    // The rows of each LEA are numbered with the report year first and then from the latest year
    // down, and only number 1 is kept. With rows for years 3, 4 and 6, report year 4 picks the row
    // of year 4, while report year 5 finds no match and picks year 6.
    if (everyYear) {
        sql = QStringLiteral("SELECT * FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY COUNTY_ID, SCHOOL_DISTRICT_ID, "
                             "SCHOOL_ID ORDER BY FISCAL_YEAR = ? DESC, FISCAL_YEAR DESC) AS tv_year_pick FROM qor_leas "
                             "WHERE ") +
              where + QStringLiteral(") WHERE tv_year_pick = 1");
        // The year's question mark stands in the inner SELECT, ahead of those in where, so its
        // value must go to the front of the list.
        params.prepend(g.ReportYear);
    }
    const tv::Recordset rows =
        tv::sharedConnection().query(sql + QStringLiteral(" ORDER BY ") + order, params);
    for (int r = 0; r < rows.storedRowCount(); ++r) {
        auto at = [&](const char* name) { return rows.storedValue(r, rows.fieldIndex(QLatin1String(name))); };
        QString id = text(at("SCHOOL_DISTRICT_ID"));
        QString name = text(rows.storedValue(r, rows.fieldIndex(nameColumn)));
        // For charter schools the id is the school's own, padded to seven digits: 12345 shows as
        // "0012345". Reading it back with toLong gives 12345 again. cmdPrint_Click relies on this
        // when it passes the id as the school.
        if (ReportKind == 21) {
            id = vb::Format(at("SCHOOL_ID"), QStringLiteral("0000000"));
            name = text(at("SCHOOL_NAME"));
        }
        // The joined text is for reading only. Its parts are kept apart in the data roles, so the
        // spacing may change without touching the print run.
        auto* item = new QListWidgetItem(id + QStringLiteral("     ") + name, lstleas);
        item->setToolTip(item->text());
        item->setData(IdRole, id);
        item->setData(NameRole, name);
        // Left empty for the kinds that do not print by this field; toLong then reads it as 0.
        item->setData(SchoolRole, withSchoolField ? text(at("SCHOOL_ID")) : QString());
        // The county office is a single LEA, so the first row is enough.
        if (ReportKind == 1)
            break;
    }
    // For county offices and charter schools the first row is selected, so the user need only pick
    // a program.
    if (lstleas->count() > 0 && (ReportKind == 1 || ReportKind == 21))
        lstleas->item(0)->setSelected(true);
}

// Reads the report catalogue for the kind and lists its titles, replacing some rows by the fixed
// sets. The condition is made of literals alone, with no parameters. A kind or group without a
// condition returns before the query.
void frmRevReport::fillPrograms()
{
    const int group = m_context.LogonUserGroup;
    QString condition;
    switch (ReportKind) {
    case 1: condition = QStringLiteral("coe = 'S' AND SELPA NOT IN ('Ss1', 'Ss2', 'Ss3', 'Y')"); break;
    case 21: condition = QStringLiteral("charter = 'S'"); break;
    case 2: condition = QStringLiteral("schd = 'S' AND FORM_NO NOT IN (39, 42, 43)"); break;
    case 22: condition = QStringLiteral("SCHD = 'RS'"); break;
    case 3:
        if (group != 2 && group != 5)
            return;
        condition = QStringLiteral("SELPA = 'S'");
        break;
    // Kind 4 serves two menu items: the SNF item gets just its one form, while the other item gets
    // both SELPA codes for group 2 and, for other groups, the 'Ss1' forms without the SNF one.
    case 4:
        if (m_item == QLatin1String("mnuSNFPrintEstimate"))
            condition = QStringLiteral("SELPA = 'Ss1' AND form_name = 'SeSNFEstimateReport'");
        else if (group == 2)
            condition = QStringLiteral("SELPA IN ('Ss1', 'Ss2')");
        else
            condition = QStringLiteral("SELPA = 'Ss1' AND form_name <> 'SeSNFEstimateReport'");
        break;
    case 41:
        if (group != 2)
            return;
        condition = QStringLiteral("FORM_NO = 100");
        break;
    case 5: condition = QStringLiteral("SELPA IN ('Ss3')"); break;
    default: return;
    }
    // The values are read by position below, so the order of the three columns must stay: display
    // name, form name, title.
    const tv::Recordset rows = tv::sharedConnection().query(
        QStringLiteral("SELECT FORM_DISPLAY_NAME, FORM_NAME, FORM_TITLE1 FROM zav_velk_forms WHERE ") + condition +
        QStringLiteral(" ORDER BY FORM_DISPLAY_NAME"));
    auto add = [this](const QString& title, const QString& key) {
        auto* item = new QListWidgetItem(title, lstPrograms);
        // The list's width is the dialog's: a long title ends past its edge, so it shows whole
        // where the pointer rests.
        item->setToolTip(title);
        // Splits at the first bar only, so a heading may hold further bars. A key without a bar
        // gets an empty heading.
        const int bar = key.indexOf(QLatin1Char('|'));
        item->setData(KeyRole, bar < 0 ? key : key.left(bar));
        item->setData(HeadingRole, bar < 0 ? QString() : key.mid(bar + 1));
    };
    for (int r = 0; r < rows.storedRowCount(); ++r) {
        const QString display = text(rows.storedValue(r, 0));
        const QString name = text(rows.storedValue(r, 1));
        const QString title = text(rows.storedValue(r, 2));
        // The condition for kind 3 can bring in more rows than wanted; the only one kept is the
        // row shown as "AB 602".
        if (ReportKind == 3 && display != QLatin1String("AB 602"))
            continue;
        const FixedEntry* fixed = nullptr;
        // Kinds 3 and 5 show the catalogue's own titles, even where a form name has a fixed set.
        if (ReportKind != 3 && ReportKind != 5)
            for (const FixedEntry& e : fixedEntries())
                if (name.toUpper() == QLatin1String(e.formName) && (e.onlyKind == 0 || e.onlyKind == ReportKind) &&
                    (e.notKind == 0 || e.notKind != ReportKind)) {
                    fixed = &e;
                    break;
                }
        // One catalogue row becomes as many list items as the set has titles; a PERSSFTY row gives
        // two. A row without a set is listed once, its key built in the same two-part form.
        if (fixed) {
            for (const auto& pair : fixed->items)
                add(QLatin1String(pair.first), QLatin1String(pair.second));
        } else {
            add(display, name + QStringLiteral("|") + title);
        }
    }
}

QString frmRevReport::emptyListMessage() const
{
    // Keyed by menu item, so the two items of kind 4 each name their own report. County limits,
    // district limits and AB 602 have no message, and for them an empty list is shown without
    // comment.
    static const QHash<QString, QString> messages = {
        {"mnuNPSLCIEstimateReport", "Since no Selpa is listed for this Logon, cannot Print NPS/LCI Estimate report."},
        {"mnuSNFPrintEstimate", "Since no Selpa is listed for this Logon, cannot Print SNF Estimate report."},
        {"mnu_CharterLmt", "Since no Charter is listed for this Logon, cannot Print reports."},
        {"mnuInfantEntitlementReport", "Since no Selpa is listed for this Logon, cannot Print Infant Entitlement report."},
        {"mnuECPrep", "Since no Selpa is listed for this Logon, cannot Print Extraordinary Cost Pool report."},
        {"mnu_ROCP", "Since no ROCP is listed for this Logon, cannot Print  report."}};
    return lstleas->count() == 0 ? messages.value(m_item) : QString();
}

// The message waits for the next turn of the event loop, so the dialog is on the screen before the
// message covers it. The text is captured by value because this method has returned by then, and
// with the dialog as context the call is dropped if the dialog is gone first.
void frmRevReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QString message = emptyListMessage();
    if (!message.isEmpty())
        QTimer::singleShot(0, this, [message] { tv::showMessage(message); });
}

void frmRevReport::cmdPrintPreview_Click()
{
    bPreview = true;
    // The destructor clears the flag on every way out, an exception included. A flag left set
    // would turn the next Print into a preview.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{bPreview};
    cmdPrint_Click();
}

void frmRevReport::cmdClose_Click()
{
    close();
}

// Checks the selection, then runs each program for each LEA and reports at the end. A routine that
// throws costs one log line and not the run. Printing ends in the log passed to TransferStatus; a
// preview that showed nothing ends in a message instead.
void frmRevReport::cmdPrint_Click()
{
    const clsGlobalParam& g = m_context;
    // The loop below lets events through, and a disabled dialog keeps a second click from starting
    // another run inside this one.
    setEnabled(false);
    // However the run ends, the dialog is usable again.
    const auto enableAgain = qScopeGuard([this] {
        lblStatus1->clear();
        setEnabled(true);
    });
    bPreviewShown = false;
    lblStatus1->clear();
    // Enables the dialog before the message goes up. The guard above would do so only once this
    // method returns, which is after the message call.
    auto refuse = [this](const QString& message) {
        setEnabled(true);
        tv::showMessage(message);
    };
    struct Lea {
        QString id, name, school;
    };
    // The selection is copied into plain values before anything is printed, so the run does not
    // depend on the lists once it has started.
    QVector<Lea> leas;
    for (int i = 0; i < lstleas->count(); ++i)
        if (lstleas->item(i)->isSelected())
            leas.append({lstleas->item(i)->data(IdRole).toString(), lstleas->item(i)->data(NameRole).toString(),
                         lstleas->item(i)->data(SchoolRole).toString()});
    if (leas.isEmpty())
        return refuse(bPreview ? QStringLiteral("Select an LEA and try again")
                               : QStringLiteral("Select one or more LEA(s) and try again"));
    // The order of the checks decides which message is seen: LEAs are tested before programs, and
    // an empty selection before one that is too large.
    if (bPreview && leas.size() > 1)
        return refuse(QStringLiteral("Only one LEA can be selected for print preview. Try again"));
    struct Program {
        QString title, key, heading;
    };
    QVector<Program> programs;
    for (int i = 0; i < lstPrograms->count(); ++i)
        if (lstPrograms->item(i)->isSelected())
            programs.append({lstPrograms->item(i)->text(), lstPrograms->item(i)->data(KeyRole).toString(),
                             lstPrograms->item(i)->data(HeadingRole).toString()});
    if (programs.isEmpty())
        return refuse(bPreview ? QStringLiteral("Select a program and try again")
                               : QStringLiteral("Select one or more program(s) and try again"));
    if (bPreview && programs.size() > 1)
        return refuse(QStringLiteral("Only one program can be selected for print preview. Try again"));
    // Reading leas[0] is possible only because an empty selection has already been refused.
    // Numbers are compared and not texts, so leading zeros in the id make no difference.
    const bool ownDistrict = [&] { return leas[0].id.toDouble() == double(g.DistrictID); }();
    // A preview of the SELPA total for another district is refused at once; in a print run the
    // same pair is merely logged as "Not Applicable" and the rest goes on.
    if (bPreview && m_item == QLatin1String("mnuNPSLCIEstimateReport") &&
        programs[0].title.toUpper() == QLatin1String("SELPA TOTAL NPS/LCI ESTIMATE REPORT") && !ownDistrict)
        return refuse(QStringLiteral("Accessible only by COE"));

    // Fills the fields that the calls below have in common. The caller decides which id counts as
    // the LEA and which as the school, because charter reports swap the two roles.
    auto request = [&](const Program& p, const Lea& lea, long leaCode, long schoolId, int variant) {
        tv::printing::PrintRequest r;
        r.reportYear = g.ReportYear;
        r.reportPeriod = g.ReportPeriod;
        r.countyId = g.CountyID;
        r.countyName = g.CountyName;
        r.leaCode = leaCode;
        // The LEA code serves as the district id as well, so a request made for a charter school
        // carries 0 in both.
        r.districtId = leaCode;
        r.districtName = lea.name;
        r.schoolId = schoolId;
        r.reportTitle = p.title;
        r.reportHeading = p.heading;
        r.tableKey = p.key;
        r.fiscalYearText = g.FiscalYearText;
        r.periodText = g.PeriodText;
        r.reportVariant = variant;
        r.printAtOnce = !bPreview;
        // Only a pointer to the dialog's own context is passed on, so the request must not outlive
        // the dialog.
        r.context = &g;
        return r;
    };
    // Runs one request and returns the text for its log line. The request is taken by value, since
    // resultText is pointed at a local variable that ends with this call.
    auto call = [](const char* routine, tv::printing::PrintRequest r) {
        QString result;
        r.resultText = &result;
        if (!tv::printing::hasPrintRoutine(QLatin1String(routine))) {
            // The same text is both counted and returned. The note lambda recognises a missing
            // layout by comparing with exactly this text, so a different wording here would go
            // unnoticed there.
            tv::printing::countFailed(tv::noPrintedLayout(r.reportTitle));
            return tv::noPrintedLayout(r.reportTitle);
        }
        // Taken before the routine starts, so that a throw can take back whatever it had counted
        // by then; the request then counts as one failure and not several.
        const tv::printing::RunMark mark = tv::printing::runMark();
        try {
            tv::printing::callPrintRoutine(QLatin1String(routine), r);
        } catch (...) {
            // The request is one failed line, whatever the routine told before it threw; the
            // run goes on with the next request.
            tv::printing::rewindRun(mark);
            const QString why = QStringLiteral("Print Failed: ") +
                                tv::printing::unknownCause(
                                    tv::errorFromException(std::current_exception(), kModule, QLatin1String(routine))
                                        .description);
            tv::printing::countFailed(why);
            return why;
        }
        return result;
    };
    auto line = [](const QString& id, const QString& result) {
        return QStringLiteral("\tLEA - ") + id + QStringLiteral("\t\t") + result + kLineEnd;
    };

    // A print run is one print job; without a printer, one PDF file the user chooses when the
    // first page comes.
    std::unique_ptr<tv::report::PrintRun> run;
    // A preview opens no run, so the pointer stays null and is tested again at the end.
    if (!bPreview)
        run = tv::report::PrintRun::open(windowTitle());
    // The reports that have no printed layout, and whether every line said so.
    QStringList noLayout;
    // Stays true until some line says anything other than the missing layout. A run of one report
    // without a layout and one that printed turns it false, and the short message is not shown.
    bool onlyNoLayout = true;
    auto note = [&](const Program& p, const QString& result) {
        if (result == tv::noPrintedLayout(p.title)) {
            if (!noLayout.contains(result))
                noLayout << result;
        } else {
            onlyNoLayout = false;
        }
        return result;
    };
    // Collects what the print calls count as done or failed. It is told the title and LEA before
    // each request, so that a failure can be named by them later.
    tv::printing::RunTally tally;
    QString log;
    for (const Program& p : programs) {
        log += kLineEnd + p.title + kLineEnd;
        // Every comparison below uses this form, so the tables of titles must be in upper case.
        const QString upper = p.title.toUpper();
        for (const Lea& lea : leas) {
            // Lets waiting events be handled between requests, such as the painting of the status
            // label, which would otherwise stand still during a long run.
            tv::pumpEvents();
            lblStatus1->setText(QStringLiteral("Printing [") + p.title + QStringLiteral("]"));
            tally.setItem(p.title + QStringLiteral(", LEA - ") + lea.id);
            // Ids come from the item data, never cut from the list text.
            const long id = lea.id.toLong();
            const long school = lea.school.toLong();
            QString result;
            bool ownLine = false;
            // This must come first: the title is also one that hiddenValueTitle accepts, and the
            // next branch would print it for any district.
            if (upper == QLatin1String("SELPA TOTAL NPS/LCI ESTIMATE REPORT") && lea.id.toDouble() != double(g.DistrictID)) {
                result = QStringLiteral("Not Applicable");
            } else if (hiddenValueTitle(p.title) && upper != QLatin1String("INFANT ENTITLEMENT")) {
                result = call("mPrintRevReport", request(p, lea, id, school, 0));
            } else if (upper == QLatin1String("INFANT ENTITLEMENT")) {
                tv::printing::PrintRequest r = request(p, lea, id, school, 0);
                r.formNo = 102;
                r.mode = 1;
                result = call("PrintInfantFundingAllocation", r);
            } else if (const auto single = std::find_if(std::begin(kSingleLea), std::end(kSingleLea),
                                                        [&](const SingleLea& s) { return upper == QLatin1String(s.title); });
                       single != std::end(kSingleLea)) {
                // This branch writes its own log line, so the common one after the chain is
                // skipped; otherwise the LEA would be logged twice.
                ownLine = true;
                const QString setting = tv::SettingsStore::get(QLatin1String(single->setting), QLatin1String(single->defaultValue));
                const bool applies = !setting.isEmpty() && (single->county ? setting.toDouble() == double(g.CountyID)
                                                                           : setting.toDouble() == lea.id.toDouble());
                log += line(lea.id, note(p, applies ? call("mPrintRevReport", request(p, lea, id, g.SchoolId, 0))
                                                    : QStringLiteral("No Records to Print")));
            } else if (charterTitles().contains(upper)) {
                // The list id is a school here, so it goes in as the school and the LEA code is 0.
                // An item shown as "0012345" is requested as school 12345.
                result = call("mPrintRevReport", request(p, lea, 0, id, 0));
            } else if (directFundedTitles().contains(upper) && lblLea->text() == QLatin1String("Charter School(s)")) {
                // The same swap of ids as for the charter titles, but with report variant 4.
                result = call("mPrintRevReport", request(p, lea, 0, id, 4));
            } else {
                // Everything else prints by the LEA's id, with the school taken from the logon's
                // context and not from the list.
                result = call("mPrintRevReport", request(p, lea, id, g.SchoolId, 0));
            }
            tv::pumpEvents();
            if (!ownLine)
                log += line(lea.id, note(p, result));
        }
    }
    // Finishing comes before the log is completed, since the closing line needs to know how the
    // output ended. A preview has no run and passes an empty result.
    const tv::report::OutputResult finished = run ? run->finish() : tv::report::OutputResult{};
    // Preview and print say the same of reports without a layout, and neither asked for a file;
    // a print run's log follows, as after every run.
    if (onlyNoLayout && !noLayout.isEmpty()) {
        // Each missing layout is named once, however many LEAs were chosen. A preview is over
        // after this message, while a print run goes on to its log.
        lblStatus1->clear();
        setEnabled(true);
        tv::showMessage(noLayout.join(kLineEnd));
        if (bPreview)
            return;
    }
    // The heading, time and closing line are put around the log only after the loop, when the
    // tally is complete. Month names come from the C locale, so they stay English on any system.
    if (const KindText* k = kindText(ReportKind); k && k->logHeading)
        log = QLatin1String(k->logHeading) +
              QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM-dd-yyyy hh:mm:ss")) + kLineEnd +
              kLineEnd + log + kLineEnd + kLineEnd +
              tally.ending(QStringLiteral("Operation"), finished);
    if (!bPreview) {
        tv::TransferStatus(log + kLineEnd);
    } else if (!bPreviewShown) {
        // The dialog is enabled before the message for the same reason as in refuse. Failures are
        // listed with their item and reason; with none counted, the user hears that there were no
        // records.
        setEnabled(true);
        QStringList failed;
        for (const tv::printing::RunTally::Entry& e : tally.entries())
            if (e.failed)
                failed << e.item + QStringLiteral(": ") + e.why;
        tv::showMessage(failed.isEmpty() ? QStringLiteral("No records to print") : failed.join(kLineEnd));
        bPreviewShown = false;
    }
    lblStatus1->clear();
    setEnabled(true);
}
