#include "printing/SummaryReports.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/ReportEngine.h"
#include "printing/RunTally.h"
#include "printing/SummaryReportsInternal.h"
#include "printing/frmTaxSummary.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"

#include <QCoreApplication>

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::Section;
using tv::report::SectionKind;

using summary::basicAidReportFor;
using summary::charterBasicAidRows;
using summary::kBasicAidCharter;
using summary::kBasicAidCounty;
using summary::kBasicAidDistrict;
using summary::kFooter;
using summary::specs;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kHeading = QStringLiteral("Section1");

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

// A summary that could not be printed: its entry says why, and the run counts it.
void logFailedEntry(const QString& displayName, int tabs, const QString& why)
{
    logEntry(displayName, tabs, QStringLiteral(" - ") + why);
    countFailed(why);
}

void setCaption(Report& r, const QString& section, const char* control, const QString& caption)
{
    if (ReportControl* c = r.section(section).findControl(QLatin1String(control)))
        c->setCaption(caption);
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
        // A source that is there but cannot be read is a failure, told as such, not a missing layout.
        if (tv::sharedConnection().columns(QLatin1String(s.source)).isEmpty())
            return false;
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

} // namespace

bool hasSummary(int formNo)
{
    // The charter block grant is form 45 in the catalogue (43 is a class-size penalty form with no
    // summary): the list once named 43, so no run reached the block grant's summary.
    switch (formNo) {
    case 21: case 22: case 23: case 25: case 29: case 30: case 41: case 45: case 47: case 50: case 95: return true;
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

namespace {

void printSummary(const Branch* branch, const QString& formName, const QString& formTitle, const QString& displayName,
                  const clsGlobalParam& mainCopy)
{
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
        logFailedEntry(displayName, branch->tabs, noPrintedLayout(displayName));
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
            countNothingToPrint(QStringLiteral("No Records to Print"));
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
            tv::pumpEvents();
            if (!r->PrintReport()) {
                logFailedEntry(displayName, branch->tabs, QStringLiteral("Print Failed: ") + unknownCause(r->lastError()));
                return;
            }
        }
    }
    // Logged once the whole summary has gone to the printer, not before.
    logEntry(displayName, branch->tabs, QStringLiteral(" - Report Printed"));
}

} // namespace

void mnuFile_Summary_Print_Click(const QString& formName, const QString& formTitle, const QString& displayName,
                                 const clsGlobalParam& mainCopy)
{
    const Branch* branch = branchOf(formName);
    if (!branch)
        return;
    // A summary whose rows cannot be read is left in the error box and logged as failed. A retry
    // starts the summary again from the run's mark: the series printed before the failure are
    // taken back, not printed twice.
    const RunMark before = runMark();
    const qsizetype logged = strPrintLog.size();
    const auto startAgain = [&] {
        rewindRun(before);
        strPrintLog.truncate(logged);
    };
    QString abandoned;
    if (!tv::runAction(QStringLiteral("frmMain"), QStringLiteral("mnuFile_Summary_Print_Click"),
                       [&] {
                           startAgain();
                           printSummary(branch, formName, formTitle, displayName, mainCopy);
                       },
                       &abandoned)) {
        startAgain();
        logFailedEntry(displayName, branch->tabs, QStringLiteral("Print Failed: ") + unknownCause(abandoned));
    }
}

} // namespace tv::printing
