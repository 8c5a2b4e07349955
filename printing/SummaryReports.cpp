#include "printing/SummaryReports.h"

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

const QHash<QString, SummaryReportSpec>& specs()
{
    static const QHash<QString, SummaryReportSpec> all = [] {
        QHash<QString, SummaryReportSpec> out;
        const QStringList district{QStringLiteral("school_district_id"), QStringLiteral("school_district_name")};
        // The fourth and fifth reports are numbered 55 and 66: there is no 44.
        const char* const names[] = {"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33",
                                     "rptATT_SDSUMMARY_55", "rptATT_SDSUMMARY_66"};
        for (int pass = 1; pass <= 5; ++pass) {
            SummaryReportSpec s;
            s.name = QLatin1String(names[pass - 1]);
            s.section = pass;
            s.columns = attSdColumns(pass);
            s.groupFields = district;
            out.insert(s.name.toUpper(), s);
        }
        return out;
    }();
    return all;
}

// ---- The dispatch table ----

struct Branch {
    const char* formName;
    bool exactCase;        // compared trimmed as stored; otherwise upper-cased
    int tabs;              // between the display name and the message of its log entries
    const char* source;    // the view the passes read
    QStringList groupBy;   // the parent level's columns
    QStringList reports;   // one per pass
    bool residenceGroups;  // basic-aid choice and supplement: the group header also names the residence county
};

const QVector<Branch>& branches()
{
    static const QVector<Branch> all = [] {
        const QStringList residence{"COUNTY_ID", "county_name", "school_district_id", "school_district_name",
                                    "res_county_id", "res_county_name"};
        QVector<Branch> b;
        b.append({"TAX", false, 4, "", {}, {"rptTaxSummary"}, false});
        b.append({"TAXMISC", false, 4, "", {}, {"rptTaxMiscSummary"}, false});
        b.append({"ATTCOECCSE", false, 3, "AttCoeCcSeSummary", {}, {"rptAttCoeCcSeSummary"}, false});
        b.append({"ATTCOECHCCSE", false, 3, "AttCoeCHCcSeSummary", {}, {"rptAttCoeCHCcSeSummary"}, false});
        b.append({"ATT_SD", true, 4, "ATT_SD_Summary",
                  {"COUNTY_ID", "county_name", "school_district_id", "SCHOOL_DISTRICT_NAME"},
                  {"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33", "rptATT_SDSUMMARY_55",
                   "rptATT_SDSUMMARY_66"},
                  false});
        b.append({"ATT_SD_BS", true, 3, "ATT_SD_BS_Summary", residence,
                  {"rptATT_SD_BSSUMMARY_11", "rptATT_SD_BSSUMMARY_22", "rptATT_SD_BSSUMMARY_33"}, true});
        b.append({"ATT_SD_SUPP", true, 4, "ATT_SD_SUPP_Summary", residence,
                  {"rptATT_SD_SUPPSUMMARY_11", "rptATT_SD_SUPPSUMMARY_22", "rptATT_SD_SUPPSUMMARY_33"}, true});
        b.append({"ATT_CS_RL", true, 4, "ATT_CS_RL_Summary", {}, {"rptATT_CS_RLSUMMARY_11"}, false});
        b.append({"ATT_CS_BG_U", true, 4, "ATT_CS_BG_U_SUMM_1", {}, {"rptATT_CS_BG_USUMMARY_11"}, false});
        b.append({"CS_BA", true, 4, "CS_County", {}, {"rptCS_BASUMMARY"}, false});
        b.append({"ROCPSCHOOL", false, 4, "Rocpsummary", {}, {"rptRocpSchoolSummary"}, false});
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

// The rows of a pass: the source's rows of the scope, grouped by the branch's columns. The
// scope's values are bound; the source is a view of the schema.
ShapedRecordset summaryRows(const Branch& branch, const clsGlobalParam& g)
{
    const QString source = QLatin1String(branch.source);
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?")
                      .arg(tv::quoteIdentifier(source));
    QVariantList params{g.CountyID, g.ReportYear, g.ReportPeriod};
    if (g.LogonUserGroup == 3) {
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.DistrictID;
    }
    const Recordset rows = tv::sharedConnection().query(sql, params);
    return ShapedRecordset(rows).groupBy(branch.groupBy);
}

bool sourceExists(const Branch& branch)
{
    return QLatin1String(branch.source).size() > 0 &&
           !tv::sharedConnection().columns(QLatin1String(branch.source)).isEmpty();
}

} // namespace

QStringList summaryFields(const SummaryColumn& column)
{
    const QString total = QLatin1String(column.total);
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
    const int labelWidth = 400;
    const int n = std::max(1, int(spec.columns.size()));
    const int col = (w - labelWidth) / std::max(n, 10);
    const int top = head.height;
    head.height = top + 300;
    for (int i = 0; i < spec.columns.size(); ++i)
        head.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {labelWidth + col * i, top + 20, col - 40, 240},
                      QLatin1String(spec.columns[i].line))
            .fixedPitch()
            .bold()
            .size(8)
            .right();

    r->addGroup({}, QStringLiteral("Section6"), 300, QStringLiteral("Section7"), 60);
    Section& group = r->section(QStringLiteral("Section6"));
    int x = 0;
    for (int i = 0; i < spec.groupFields.size(); ++i) {
        const int width = i % 2 == 0 ? 1000 : 4000;
        group.addField(QStringLiteral("Text%1").arg(17 + i), {x, 40, width - 60, 220}, spec.groupFields[i])
            .fixedPitch()
            .bold()
            .size(8);
        x += width;
    }

    Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 3 * 240 + 60);
    Section& foot = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3 * 240 + 120);
    const char* const rows[] = {"E", "H", "T"};
    for (int k = 0; k < 3; ++k) {
        detail.addLabel(QStringLiteral("lbl%1").arg(QLatin1String(rows[k])), {0, 20 + 240 * k, labelWidth - 40, 220},
                        QLatin1String(rows[k]))
            .fixedPitch()
            .bold()
            .size(8);
        if (spec.footerLabels)
            foot.addLabel(QStringLiteral("lblSum%1").arg(QLatin1String(rows[k])), {0, 80 + 240 * k, labelWidth - 40, 220},
                          QLatin1String(rows[k]))
                .fixedPitch()
                .bold()
                .size(8);
    }
    foot.addRect(QStringLiteral("ShapeSum"), {0, 20, w, 20}, Qt::black, QColor());
    for (int i = 0; i < spec.columns.size(); ++i) {
        const SummaryColumn& c = spec.columns[i];
        const QString format = c.whole ? QStringLiteral("#,##0;(#,##0)") : QStringLiteral("#,##0.00;(#,##0.00)");
        const QStringList fields = summaryFields(c);
        for (int k = 0; k < 3; ++k) {
            const QRect at{labelWidth + col * i, 20 + 240 * k, col - 40, 220};
            detail.addField(QStringLiteral("txt%1").arg(fields[k]), at, fields[k], format).fixedPitch().size(8).right();
            foot.addField(QStringLiteral("sum%1").arg(fields[k]), at.translated(0, 60), fields[k], format)
                .fixedPitch()
                .size(8)
                .right()
                .sum();
        }
    }

    Section& page = r->addSection(SectionKind::PageFooter, kFooter, 760);
    page.addRect(QStringLiteral("Shape6"), {0, 0, w, 30}, Qt::black, QColor());
    page.addLabel(QStringLiteral("label13"), {0, 90, w / 2, 220}, QStringLiteral("Tallyvane")).fixedPitch().bold();
    page.addLabel(QStringLiteral("lblLegend"), {w / 2, 90, w / 2, 220}, QStringLiteral("E - Elementary   H - High  T - Total"))
        .fixedPitch()
        .bold()
        .right();
    page.addLabel(QStringLiteral("lblVersion"), {0, 330, 3000, 220}, QStringLiteral("lblVersion")).fixedPitch().bold();
    page.addLabel(QStringLiteral("lblPage"), {0, 330, w, 220}, QStringLiteral("Section %1 Page %p of %P").arg(spec.section))
        .fixedPitch()
        .bold()
        .center();
    page.addLabel(QStringLiteral("lblDate"), {w - 3600, 330, 3600, 220}, QStringLiteral("%d  %T")).fixedPitch().bold().right();
    return r;
}

std::unique_ptr<Report> createSummaryReport(const QString& designerName)
{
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
    if (g.LogonUserGroup != 2 && g.LogonUserGroup != 3) {
        logEntry(displayName, branch->tabs, QStringLiteral(" - Not Applicable"));
        return;
    }
    // The property-tax summary asks first whose taxes it shows; a cancel prints and logs nothing.
    if (QLatin1String(branch->formName) == QLatin1String("TAX")) {
        ShowWaitMsg(QString());
        if (frmTaxSummary::ask() == 999)
            return;
    }
    if (!sourceExists(*branch) || !createSummaryReport(branch->reports.value(0))) {
        logEntry(displayName, branch->tabs, QStringLiteral(" - Not yet implemented"));
        return;
    }
    const ShapedRecordset rows = summaryRows(*branch, g);
    if (rows.isEmpty()) {
        logEntry(displayName, branch->tabs, QStringLiteral(" - No Records to Print"));
        return;
    }
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    const bool otherMode = g.ReconciliationMode || g.ForecastingMode;
    bool allPrinted = true;
    QString failure;
    for (const QString& name : branch->reports) {
        std::unique_ptr<Report> r = createSummaryReport(name);
        if (!r) {
            allPrinted = false;
            failure = QStringLiteral(" - Not yet implemented");
            break;
        }
        r->setDataSource(rows);
        r->setOrientation(2);
        setCaption(*r, kHeading, "lblFormName", formTitle);
        setCaption(*r, kHeading, "LBLFISCALYEAR", fiscalYear);
        setCaption(*r, kHeading, "LBLPERIOD", mainCopy.PeriodText);
        setCaption(*r, kFooter, "lblVersion", QString::number(mainCopy.ReportYear) + QStringLiteral("-") + tv::versionText());
        setCaption(*r, kFooter, "label13", tv::report::productLine(otherMode));
        // The county of the first group, whatever the logon.
        setCaption(*r, kHeading, "lblCountyID", vb::Format(rows.value(0, 0, QStringLiteral("COUNTY_ID")), QStringLiteral("00")));
        setCaption(*r, kHeading, "lblCountyName",
                   QStringLiteral("County: ") + rows.value(0, 0, QStringLiteral("county_name")).toString());
        if (g.LogonUserGroup == 3) {
            const clsGlobalParam& named = formName.trimmed() == QLatin1String("ATT_SD_SUPP") ? mainCopy : g;
            setCaption(*r, kHeading, "lblDistrictName", QStringLiteral("District: ") + named.DistrictName);
            setCaption(*r, kHeading, "lblDistrictID", QString::number(named.DistrictID));
            if (branch->residenceGroups) {
                r->control(QStringLiteral("Section6"), QStringLiteral("Text17")).setVisible(false);
                r->control(QStringLiteral("Section6"), QStringLiteral("Text18")).setVisible(false);
            } else {
                r->section(QStringLiteral("Section6")).setVisible(false);
                r->section(QStringLiteral("Section7")).setVisible(false);
            }
        }
        QCoreApplication::processEvents();
        if (!r->PrintReport()) {
            allPrinted = false;
            failure = QStringLiteral(" - Print Failed: ") + r->lastError();
            break;
        }
    }
    // Logged once the whole summary has gone to the printer, not before.
    logEntry(displayName, branch->tabs, allPrinted ? QStringLiteral(" - Report Printed") : failure);
}

} // namespace tv::printing
