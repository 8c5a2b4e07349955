#include "printing/SingleFormPrints.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"

#include <QCoreApplication>

namespace tv::printing {

using tv::report::PageBreak;
using tv::report::Report;
using tv::report::ReportError;
using tv::report::Section;
using tv::report::SectionKind;

namespace {

const QString kHeading = QStringLiteral("Section1");
const QString kFooter = QStringLiteral("Sec45");
const QString kLineEnd = QStringLiteral("\r\n");

QString checkedTable(const QString& name)
{
    const QString table = tv::sharedConnection().canonicalTable(name);
    if (table.isEmpty())
        throw ReportError(QStringLiteral("The table %1 is not in the database.").arg(name));
    return tv::quoteIdentifier(table);
}

// The LEA row beside a form row: the form's year, and of a district that is also a SELPA unit
// only the row of its own kind.
QString leaOfRowYear(const QString& t)
{
    return QStringLiteral(" and qor_leas.fiscal_year = %1.fiscal_year "
                          "and qor_leas.lea_type = (select min(l.lea_type) from qor_leas l "
                          "where l.fiscal_year = qor_leas.fiscal_year and l.county_id = qor_leas.county_id "
                          "and l.school_district_id = qor_leas.school_district_id and l.school_id = qor_leas.school_id)")
        .arg(t);
}

std::pair<QString, QVariantList> standardFilter(const QString& tableName, long year, long county, long period,
                                                long district, long school)
{
    clsGlobalParam g;
    g.ReportYear = year;
    g.CountyID = county;
    g.ReportPeriod = period;
    g.DistrictID = district;
    g.SchoolId = school;
    return standardPrintQuery(tableName, g);
}

// The standard filter under a head of its own, with further conditions and their values.
std::pair<QString, QVariantList> withHead(std::pair<QString, QVariantList> q, const QString& head,
                                          const QString& more = {}, const QVariantList& moreValues = {})
{
    static const QString standardHead = QStringLiteral("select * from ");
    Q_ASSERT(q.first.startsWith(standardHead));
    q.first = head + q.first.mid(standardHead.size()) + more;
    q.second += moreValues;
    return q;
}

QString text(const QVariant& v)
{
    return vb::CStr(v);
}

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || vb::CStr(v).isEmpty();
}

Recordset query(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

// One empty row with the fields of the rows the form would print.
Recordset blankRowOf(const Recordset& rows)
{
    Recordset blank(rows.fields());
    blank.addNew();
    blank.update();
    blank.moveFirst();
    return blank;
}

void setCaption(Report& r, const QString& section, const QString& control, const QString& caption)
{
    r.control(section, control).setCaption(caption);
}

bool otherMode()
{
    return gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
}

// The certificate number of the form's status row, when it has one.
void setCertificateCaption(Report& report, const PrintRequest& r)
{
    Recordset status = query(QStringLiteral("select * from LEA_FORMS_STATUS where county_id = ? and "
                                            "school_district_id = ? and fiscal_year = ? and period_id = ? "
                                            "and school_id = ? and form_no = ?"),
                             {qlonglong(r.countyId), qlonglong(r.districtId), qlonglong(r.reportYear),
                              qlonglong(r.reportPeriod), qlonglong(r.schoolId), qlonglong(r.formNo)});
    if (status.recordCount() == 0)
        return;
    status.moveFirst();
    const QVariant number = status.value(QStringLiteral("CERTIFICATE_NUMBER"));
    if (!isEmptyValue(number))
        setCaption(report, kHeading, "lblCertKey", certificateLabelText(qint32(number.toLongLong())));
}

// A run prints directly, a screen previews. The report carries its own orientation; the
// printer's setting is left alone.
void printOrPreview(Report& report, bool batch, QString& failure)
{
    report.setOrientation(1);
    if (batch) {
        QCoreApplication::processEvents();
        if (!report.PrintReport())
            failure = report.lastError();
    } else {
        report.Show();
        bPreviewShown = true;
    }
}

} // namespace

std::pair<QString, QVariantList> BuildRocpPrintQuery(QString& tableKey, QString& tableName, long reportYear,
                                                     long countyId, long reportPeriod, long districtId,
                                                     long schoolId, bool bLongNames, int printSelector, int taxType)
{
    const QString key = tableKey.toUpper();
    auto standard = [&] { return standardFilter(tableName, reportYear, countyId, reportPeriod, districtId, schoolId); };

    if (key == QLatin1String("BRL_SD_CSP_NEW")) {
        const QString t = checkedTable(tableName);
        return {QStringLiteral("select distinct SCHOOL_DISTRICT_ID, PERIOD_ID, FISCAL_YEAR, COUNTY_ID, SCHOOL_ID from %1 "
                               "where fiscal_year = ? and county_id = ? and period_id = ? and school_district_id = ? "
                               "and school_id = ?")
                    .arg(t),
                {qlonglong(reportYear), qlonglong(countyId), qlonglong(reportPeriod), qlonglong(districtId),
                 qlonglong(schoolId)}};
    }
    if (key == QLatin1String("ROCPSCHOOL")) {
        // Every school row of the district, beside the one LEA row of the school asked for.
        const QString t = checkedTable(tableName);
        return {QStringLiteral("select * from %1, qor_leas where qor_leas.school_district_id = ? and qor_leas.county_id = ? "
                               "and %1.fiscal_year = ? and %1.county_id = ? and %1.period_id = ? "
                               "and %1.school_district_id = ? and qor_leas.school_id = ?")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(countyId),
                 qlonglong(reportPeriod), qlonglong(districtId), qlonglong(schoolId)}};
    }
    if (key == QLatin1String("ROCPSCHOOLREVLOCAL") || key == QLatin1String("DISTSCHLLIMITK12")) {
        // The school rows of the district, each beside its own school's LEA row.
        const QString t = checkedTable(key == QLatin1String("ROCPSCHOOLREVLOCAL") ? QStringLiteral("Rocpsummary")
                                                                                  : tableName);
        return {QStringLiteral("select * from %1, qor_leas where %1.school_district_id = ? and %1.county_id = ? "
                               "and %1.fiscal_year = ? and %1.period_id = ? and %1.school_id = qor_leas.school_id "
                               "and qor_leas.school_district_id = %1.school_district_id "
                               "and qor_leas.county_id = %1.county_id")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("ROCPLOCAL")) {
        // A pair prints only when its ROC/P has its approved-ADA row.
        const QString l = checkedTable(QStringLiteral("RocpLocal"));
        const QString a = checkedTable(QStringLiteral("RocpLocalAda"));
        return {QStringLiteral("select qor_leas.*, %1.FISCAL_YEAR, %1.PERIOD_ID, %1.COUNTY_ID, %1.SCHOOL_DISTRICT_ID, "
                               "%1.SCHOOL_ID, %1.ROP, %1.ROP_DISTRICT, %1.ROPNAME, %1.ROPDISTNAME, %1.EstAnnADA, "
                               "%1.ArvWorksADAActual, %2.ArvWORKSADA "
                               "from (%1 inner join %2 on %1.FISCAL_YEAR = %2.FISCAL_YEAR and %1.PERIOD_ID = %2.PERIOD_ID "
                               "and %1.COUNTY_ID = %2.COUNTY_ID and %1.SCHOOL_DISTRICT_ID = %2.SCHOOL_DISTRICT_ID "
                               "and %1.ROP = %2.ROP) "
                               "inner join qor_leas on qor_leas.SCHOOL_ID = %1.SCHOOL_ID "
                               "and qor_leas.SCHOOL_DISTRICT_ID = %1.SCHOOL_DISTRICT_ID "
                               "and qor_leas.COUNTY_ID = %1.COUNTY_ID and qor_leas.FISCAL_YEAR = %1.FISCAL_YEAR "
                               "where %2.SCHOOL_DISTRICT_ID = ? and %1.COUNTY_ID = ? and %1.FISCAL_YEAR = ? "
                               "and %1.PERIOD_ID = ?")
                        .arg(l, a) +
                    leaOfRowYear(l),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("TAX")) {
        const QString t = checkedTable(tableName);
        return withHead(standard(), QStringLiteral("select iif(TaxType=0,'County','School District') as TaxType, * from "),
                        QStringLiteral(" and %1.taxtype = ? order by TaxType, rescountyname, resschooldistname asc").arg(t),
                        {taxType});
    }
    if (key == QLatin1String("SENPSLCI")) {
        const QString head =
            bLongNames
                ? QStringLiteral("select iif(NpsNpaTypeID=0,'NPS','NPA') as NpsNpaTypeID, "
                                 "iif(UserAddedNpsNpa=-1, code || char(13) || Name || ' (User Added)', "
                                 "code || char(13) || Name) as Name, "
                                 "iif(UserAddedLCI=-1, LCIName || ' (User Added)', LCIName) || char(13) || LCIAddress "
                                 "|| char(13) || LCICity || char(13) || LCIState || '  ' || LCIZip as LCIName, * from ")
                : QStringLiteral("select iif(NpsNpaTypeID=0,'NPS','NPA') as NpsNpaTypeID, "
                                 "iif(UserAddedNpsNpa=-1, Name || ' (User Added)', Name) as Name, "
                                 "iif(UserAddedLCI=-1, LCIName || ' (User Added)', LCIName) as LCIName, * from ");
        return withHead(standard(), head);
    }
    if (key == QLatin1String("SECOSTPOOL"))
        return withHead(standard(), QStringLiteral("select iif(UserAdded=-1, Name || ' (User Added)', Name) as Name, * from "));
    if (key == QLatin1String("ATT_CS_BG_U")) {
        const QString t = checkedTable(tableName);
        return withHead(standard(), QStringLiteral("select * from "), QStringLiteral(" and %1.type = 1").arg(t));
    }
    if (key == QLatin1String("SELPAADAALLOC") || key == QLatin1String("SPEDTAXALLOC")) {
        // The whole county, each line beside its residence district's LEA row.
        const bool ada = key == QLatin1String("SELPAADAALLOC");
        const QString t = checkedTable(tableName);
        QString select = QStringLiteral("select %1.COUNTY_ID, qor_leas.COUNTY_NAME, %1.SCHOOL_DISTRICT_ID, %1.SCHOOL_ID, "
                                        "qor_leas.SCHOOL_DISTRICT_NAME, %1.PERIOD_ID, %1.FISCAL_YEAR, "
                                        "%1.RES_SCHOOL_DISTRICT_ID, %1.ResSchoolDistName, ")
                             .arg(t);
        select += ada ? QStringLiteral("%1.AttCOE, %1.AttCOEOP, %1.DistADA, %1.ADAAdjust, %1.Total, * ").arg(t)
                      : QStringLiteral("%1.TaxPer, * ").arg(t);
        const QString leaKinds = ada ? QStringLiteral(" and qor_leas.selpa_au_region is not null "
                                                      "and (qor_leas.lea_type = 5 or qor_leas.lea_type = 3 or qor_leas.lea_type = 2)")
                                     : QStringLiteral(" and qor_leas.lea_type = 5");
        return {select +
                    QStringLiteral("from qor_leas inner join %1 on qor_leas.SCHOOL_ID = %1.SCHOOL_ID "
                                   "and qor_leas.SCHOOL_DISTRICT_ID = %1.RES_SCHOOL_DISTRICT_ID "
                                   "and qor_leas.COUNTY_ID = %1.COUNTY_ID and qor_leas.FISCAL_YEAR = %1.FISCAL_YEAR "
                                   "where %1.COUNTY_ID = ? and %1.PERIOD_ID = ? and %1.FISCAL_YEAR = ?")
                        .arg(t) +
                    leaKinds,
                {qlonglong(countyId), qlonglong(reportPeriod), qlonglong(reportYear)}};
    }
    if (key == QLatin1String("GATE"))
        return withHead(standard(), QStringLiteral("select iif(GateParticipation=1, 'YES', 'No') as GateParticipation, * from "));
    if (key == QLatin1String("ATTCSBGCOE")) {
        if (printSelector == 2) {
            tableKey = QStringLiteral("ATTCSBGCOEADA");
            tableName = QStringLiteral("ATTCSBGCOEADA");
            return standardFilter(tableName, reportYear, countyId, reportPeriod, districtId, schoolId);
        }
        if (printSelector == 1)
            return withHead(standard(), QStringLiteral("select iif(OptionDay=1, 'Yes', 'No') as CEASE, * from "));
        return standard();
    }
    if (key == QLatin1String("ATT_CS_RL"))
        return withHead(standard(), QStringLiteral("select iif(OptionDay=1, 'Yes', 'No') as CEASE, * from "));
    return standard();
}

bool HasTaxRows(long countyId, long districtId, long reportYear, long reportPeriod, int taxType, int printSelector)
{
    if (printSelector == 999)
        return true;
    const Recordset rows = query(QStringLiteral("select * from tax where county_id = ? and school_district_id = ? "
                                                "and fiscal_year = ? and period_id = ? and school_id = 0 and taxtype = ?"),
                                 {qlonglong(countyId), qlonglong(districtId), qlonglong(reportYear),
                                  qlonglong(reportPeriod), taxType});
    if (rows.recordCount() > 0)
        return true;
    if (bPrintFromScreen)
        tv::showMessage(QStringLiteral("No records to print"));
    return false;
}

void PrintEntryScreenReport(const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    const QString procedure = QStringLiteral("PrintEntryScreenReport");
    std::unique_ptr<Report> report = GetReport(r.formName);
    if (!report)
        return;
    // A blank form prints in a run only, and only with one of the two headers.
    const bool blankForm = r.blank && batch && (r.mode == 0 || r.mode == 1);
    const bool genericHeader = r.blank && r.mode == 0;
    Recordset rows;
    QString failure;
    bool noRows = false;
    const bool done = tv::runAction(QStringLiteral("modMain"), procedure, [&] {
        QString key = r.formName;
        QString table = r.formName;
        const auto [sql, params] = BuildRocpPrintQuery(key, table, r.reportYear, r.countyId, r.reportPeriod,
                                                       r.districtId, r.schoolId, false, 0, 0);
        rows = query(sql, params);
        if (blankForm) {
            rows = blankRowOf(rows);
        } else if (r.blank || rows.recordCount() <= 0) {
            noRows = true;
            return;
        }
        rows.moveFirst();
        report->setDataSource(rows);
        setCaption(*report, kHeading, "lblFormName", r.formDisplayTitle);
        const QString yearText = r.fiscalYearText.mid(2);
        if (genericHeader) {
            setCaption(*report, kHeading, "LBLFISCALYEAR", QStringLiteral("Fiscal Year:") + QString(8, QChar(0xA0)));
            setCaption(*report, kHeading, "LBLPERIOD", QString());
        } else {
            setCaption(*report, kHeading, "LBLFISCALYEAR", QStringLiteral("Fiscal Year: ") + yearText);
            setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        }
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        report->setCaption(r.formDisplayName + " \\ " + yearText + " \\ " + r.periodText + " \\ " + r.countyName +
                           " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        if (genericHeader) {
            setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County:"));
            setCaption(*report, kHeading, "lblDistrictName", QStringLiteral("District:"));
        } else {
            // The LEA's names of the report year, its own kind first.
            Recordset lea = query(QStringLiteral("select * from qor_leas where school_district_id = ? and school_id = ? "
                                                 "and county_id = ? and fiscal_year = ? order by lea_type"),
                                  {qlonglong(r.districtId), qlonglong(r.schoolId), qlonglong(r.countyId),
                                   qlonglong(r.reportYear)});
            if (lea.recordCount() > 0) {
                lea.moveFirst();
                setCaption(*report, kHeading, "lblDistrictName",
                           "District: " + text(lea.value(QStringLiteral("school_district_name"))));
                setCaption(*report, kHeading, "lblCountyID", vb::Format(lea.value(QStringLiteral("county_id")), "00"));
                setCaption(*report, kHeading, "lblCountyName", "County: " + text(lea.value(QStringLiteral("county_name"))));
                setCaption(*report, kHeading, "lblDistrictID", text(lea.value(QStringLiteral("school_district_id"))));
            }
        }
        if (!r.blank)
            setCertificateCaption(*report, r);
        printOrPreview(*report, batch, failure);
    });
    if (noRows) {
        if (batch) {
            strPrintLog += QStringLiteral("\t - No Records to Print") + kLineEnd;
        } else {
            ShowWaitMsg(QString());
            QCoreApplication::processEvents();
            tv::showMessage(QStringLiteral("No records to print"));
        }
        return;
    }
    if (!batch)
        return;
    if (!done)
        strPrintLog += QStringLiteral("\t - Print Failed") + kLineEnd;
    else if (!failure.isEmpty())
        strPrintLog += QStringLiteral("\t - Print Failed: ") + failure + kLineEnd;
    else
        strPrintLog += QStringLiteral("\t - Number of Record(s) Printed = ") + QString::number(rows.recordCount()) + kLineEnd;
}

std::unique_ptr<Report> makeRptRocpLocal()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptRocpLocal"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*r);
    // The school number does not belong on a district's ROC/P form.
    r->control(kHeading, QStringLiteral("lblSchoolID")).setVisible(false);
    auto& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 2616);
    d.setKeepTogether().setPageBreak(PageBreak::Before);
    const QString ada = QStringLiteral("#,##0.00;(#,##0.00)");
    d.addLabel(QStringLiteral("Label5"), {36, 111, 2840, 300}, QStringLiteral("ROC/P NAME")).fixedPitch().bold().grow();
    d.addField(QStringLiteral("txtROP"), {3136, 111, 1904, 300}, QStringLiteral("ROP")).fixedPitch().bold().right().grow();
    d.addField(QStringLiteral("txtROPNAME"), {5296, 111, 4640, 300}, QStringLiteral("ROPNAME")).fixedPitch().bold().grow();
    d.addLabel(QStringLiteral("Label6"), {36, 471, 2840, 300}, QStringLiteral("ROC/P DISTRICT")).fixedPitch().bold().grow();
    d.addField(QStringLiteral("txtROP_DISTRICT"), {3136, 471, 1900, 300}, QStringLiteral("ROP_DISTRICT"), QStringLiteral("0;(0)"))
        .fixedPitch()
        .bold()
        .right()
        .grow();
    d.addField(QStringLiteral("txtROPDISTNAME"), {5296, 471, 4636, 300}, QStringLiteral("ROPDISTNAME")).fixedPitch().bold().grow();
    const struct {
        const char* caption;
        const char* line;
        const char* field;
        int top;
    } lines[] = {{"Approved ROC/P ArvWORKS ADA", "A-1", "ArvWORKSADA", 1119},
                 {"School District ROC/P ADA", "A-2", "EstAnnADA", 1551},
                 {"School District ROC/P ArvWORKS ADA", "A-3", "ArvWorksADAActual", 2055}};
    int n = 6;
    for (const auto& line : lines) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, line.top, 5000, 300}, QLatin1String(line.caption)).fixedPitch().grow();
        d.addLabel(QStringLiteral("Label%1").arg(++n), {5300, line.top, 500, 300}, QLatin1String(line.line))
            .fixedPitch()
            .center()
            .grow();
        d.addField(QStringLiteral("txt") + QLatin1String(line.field), {6160, line.top, 1900, 300}, QLatin1String(line.field), ada)
            .fixedPitch()
            .right()
            .grow();
        d.addLine(QStringLiteral("Line%1").arg(n), {6160, line.top + 300, 1900, 0});
    }
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
    return r;
}

// ---- necessary small school summaries ----

namespace {

struct SummaryColumn {
    const char* field;
    const char* heading;
    int width;
    const char* format;
    bool right;
};

struct SmallSchoolMember {
    const char* routine;
    long formNo;
    const char* table;
    const char* designer;
    const char* title;
    const char* adaColumn;
    bool countyTotal;
    QVector<SummaryColumn> columns;
};

const QVector<SmallSchoolMember>& smallSchoolMembers()
{
    static const char* const ada = "#,##0.00;(#,##0.00)";
    static const QVector<SmallSchoolMember> members{
        {"PrintNsesAdaSummary", 111, "BRL_SD_NSES_ADA", "rptBRL_SD_NSES_ADASUMMARY_11",
         "Necessary Small Elementary School ADA", "ELEM_ADA_GRADEK8", true,
         {{"school_id", "School ID", 1100, "0000000", false},
          {"school_name", "School Name", 2700, "", false},
          {"school_district_ID", "CDS CODE", 1200, "", false},
          {"school_district_name", "", 2500, "", false},
          {"ELEM_ADA_GRADEK8", "ADA", 1300, ada, true},
          {"numberofteacher", "Number of FTE Certificated Teachers", 1900, "#,##0", true}}},
        {"PrintNshsAdaSummary", 112, "BRL_SD_NSHS_ADA", "rptBRL_SD_NSHS_ADASUMMARY_11", "Necessary Small High School ADA",
         "HIGH_ADA_GRADE9TO12", true,
         {{"school_district_id", "CDS CODE", 1200, "", false},
          {"school_id", "School ID", 1200, "0000000", false},
          {"school_name", "School Name", 4000, "", false},
          {"HIGH_ADA_GRADE9TO12", "ADA", 1500, ada, true},
          {"numberofteacher", "Number of FTE Certificated Employees", 2300, "#,##0", true}}},
        {"PrintNschsAdaSummary", 110, "BRL_SD_NSCHS_ADA", "rptBRL_SD_NSCHS_ADASUMMARY_11",
         "New Necessary Small Continuation High School - ADA", "HIGH_ADA", false,
         {{"school_id", "School ID", 1200, "0000000", false},
          {"school_name", "School Name", 3800, "", false},
          {"HIGH_ADA", "ADA", 1500, ada, true},
          {"dateRapproved", "Date Approved", 1500, "", true},
          {"NumberofTeacher", "Number of FTE Certificated Employees", 2300, "#,##0", true}}},
    };
    return members;
}

const SmallSchoolMember* memberByDesigner(const QString& designer)
{
    for (const SmallSchoolMember& m : smallSchoolMembers())
        if (designer.compare(QLatin1String(m.designer), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

void printSmallSchoolSummary(const SmallSchoolMember& m, const PrintRequest& request)
{
    const clsGlobalParam& g = gGlobalParam;
    const bool fromScreen = PrintOrigin == QLatin1String("FORM");
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    const QString countyText = QStringLiteral("County: ") + g.CountyName;
    const QString districtText = QStringLiteral("District: ") + g.DistrictName;
    bool noRows = false;
    int printed = 0;
    QString failure;
    const bool done = tv::runAction(QStringLiteral("modATT"), QLatin1String(m.routine), [&] {
        const QString view = checkedTable(QLatin1String(m.table) + QStringLiteral("_Summary"));
        const Recordset rows = query(QStringLiteral("select * from %1 where county_id = ? and school_district_id = ? "
                                                    "and fiscal_year = ? and period_id = ?")
                                         .arg(view),
                                     {qlonglong(g.CountyID), qlonglong(request.districtId), qlonglong(g.ReportYear),
                                      qlonglong(g.ReportPeriod)});
        if (rows.recordCount() <= 0) {
            noRows = true;
            return;
        }
        const ShapedRecordset shape =
            ShapedRecordset(rows).groupBy({QStringLiteral("COUNTY_ID"), QStringLiteral("county_name"),
                                           QStringLiteral("DISTRICT_TYPE")});
        std::unique_ptr<Report> report = tv::report::CreateReport(QLatin1String(m.designer));
        if (!report)
            throw ReportError(QStringLiteral("The report %1 is not built.").arg(QLatin1String(m.designer)));
        report->setDataSource(shape);
        Recordset status = query(QStringLiteral("select * from LEA_FORMS_STATUS where school_id = ? and "
                                                "school_district_id = ? and county_id = ? and fiscal_year = ? "
                                                "and period_id = ? and form_no = ?"),
                                 {qlonglong(g.SchoolId), qlonglong(request.districtId), qlonglong(g.CountyID),
                                  qlonglong(g.ReportYear), qlonglong(g.ReportPeriod), qlonglong(m.formNo)});
        status.moveFirst();
        if (!status.isEmpty() && !isEmptyValue(status.value(QStringLiteral("CERTIFICATE_NUMBER"))))
            setCaption(*report, kHeading, "lblcertkey",
                       certificateLabelText(qint32(status.value(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong())));
        setCaption(*report, kHeading, "lblformname", QLatin1String(m.title));
        setCaption(*report, kHeading, "lblFiscalYear", fiscalYear);
        setCaption(*report, kHeading, "lblperiod", g.PeriodText);
        setCaption(*report, kFooter, "lblVersion", QString::number(g.ReportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblcertkey").setVisible(false);
        setCaption(*report, kFooter, "Label4", tv::report::productLine(otherMode()));
        report->setCaption(g.FormDisplayName + " \\ " + fiscalYear + " \\ " + g.PeriodText + " \\ " + countyText +
                           " \\ " + districtText);
        const QString firstCounty = text(shape.value(0, 0, QStringLiteral("county_name")));
        setCaption(*report, kHeading, "Label1",
                   vb::Format(shape.value(0, 0, QStringLiteral("COUNTY_ID")), "00") + "  " + firstCounty);
        // The codes come from the district's own row when the status row is missing.
        setCaption(*report, kHeading, "lblDistrictName", districtText);
        setCaption(*report, kHeading, "lblCountyID",
                   vb::Format(status.isEmpty() ? QVariant(qlonglong(g.CountyID)) : status.value(QStringLiteral("COUNTY_ID")),
                              "00"));
        setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County: ") + firstCounty);
        setCaption(*report, kHeading, "lblDistrictID",
                   status.isEmpty() ? QString::number(request.districtId)
                                    : text(status.value(QStringLiteral("school_district_id"))));
        const QVariant school = status.isEmpty() ? QVariant() : status.value(QStringLiteral("school_id"));
        if (isEmptyValue(school) || school.toLongLong() == 0) {
            setCaption(*report, kHeading, "lblSchoolID", QString());
        } else {
            setCaption(*report, kHeading, "lblSchoolID", vb::Format(school, "0000000"));
            setCaption(*report, kHeading, "lblDistrictName", districtText + " - " + g.SchoolName);
        }
        printOrPreview(*report, !fromScreen, failure);
        if (!fromScreen)
            printed = rows.recordCount();
    });
    if (noRows) {
        if (fromScreen) {
            ShowWaitMsg(QString());
            tv::showMessage(QStringLiteral("No records to print"));
        } else {
            strPrintLog += QStringLiteral("\t-  No Records to Print") + kLineEnd;
        }
        return;
    }
    if (fromScreen)
        return;
    if (!done)
        strPrintLog += QStringLiteral("\t-  Print Failed") + kLineEnd;
    else if (!failure.isEmpty())
        strPrintLog += QStringLiteral("\t-  Print Failed: ") + failure + kLineEnd;
    else
        strPrintLog += QStringLiteral("\t-  Number of Record(s) Printed = ") + QString::number(printed) + kLineEnd;
}

double districtAdaTotal(const QStringList& columns)
{
    const clsGlobalParam& g = gGlobalParam;
    QStringList terms;
    for (const QString& c : columns)
        terms << QStringLiteral("coalesce(%1, 0)").arg(c);
    Recordset rows = query(QStringLiteral("select (%1) as TOT_ADA from ATT_SD where fiscal_year = ? and county_id = ? "
                                          "and period_id = ? and school_district_id = ?")
                               .arg(terms.join(QLatin1Char('+'))),
                           {qlonglong(g.ReportYear), qlonglong(g.CountyID), qlonglong(g.ReportPeriod),
                            qlonglong(g.DistrictID)});
    if (rows.isEmpty())
        return 0;
    rows.moveFirst();
    return rows.value(0).toDouble();
}

} // namespace

void PrintNsesAdaSummary(const PrintRequest& request)
{
    printSmallSchoolSummary(smallSchoolMembers()[0], request);
}

void PrintNshsAdaSummary(const PrintRequest& request)
{
    printSmallSchoolSummary(smallSchoolMembers()[1], request);
}

void PrintNschsAdaSummary(const PrintRequest& request)
{
    printSmallSchoolSummary(smallSchoolMembers()[2], request);
}

std::unique_ptr<Report> makeSmallSchoolSummaryReport(const QString& designerName)
{
    const SmallSchoolMember* m = memberByDesigner(designerName);
    if (!m)
        return nullptr;
    auto r = std::make_unique<Report>(QLatin1String(m->designer));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int top = head.height;
    head.addLabel(QStringLiteral("Label1"), {0, top + 40, 6000, 240}, QString()).fixedPitch().bold();
    head.addLabel(QStringLiteral("lblSubTitle"), {0, top + 320, 6000, 240},
                  m->formNo == 111 ? QStringLiteral("Elementary Grade K 8") : QStringLiteral("High Grade 9 - 12"))
        .fixedPitch()
        .bold();
    int x = 0;
    int n = 0;
    for (const SummaryColumn& c : m->columns) {
        auto& label = head.addLabel(QStringLiteral("lblHead%1").arg(++n), {x, top + 640, c.width - 80, 480},
                                    QLatin1String(c.heading));
        label.fixedPitch().bold().size(8).grow();
        if (c.right)
            label.right();
        x += c.width;
    }
    head.height = top + 1300;
    head.addLine(QStringLiteral("lineHead"), {0, top + 1260, x, 0});

    r->addGroup({}, QStringLiteral("Section6"), 560, QStringLiteral("Section7"), 360);
    Section& group = r->section(QStringLiteral("Section6"));
    group.addField(QStringLiteral("txtCOUNTY_ID"), {0, 40, 600, 220}, QStringLiteral("COUNTY_ID"), QStringLiteral("00"))
        .fixedPitch()
        .bold();
    group.addField(QStringLiteral("txtCOUNTY_NAME"), {700, 40, 5000, 220}, QStringLiteral("COUNTY_NAME")).fixedPitch().bold();
    // The district headings stand over the district's columns where the member prints them.
    int districtLeft = 0;
    int districtNameLeft = 1600;
    for (int i = 0, left = 0; i < m->columns.size(); left += m->columns[i].width, ++i) {
        const QString field = QLatin1String(m->columns[i].field);
        if (field.compare(QLatin1String("school_district_id"), Qt::CaseInsensitive) == 0) {
            districtLeft = left;
            districtNameLeft = left + m->columns[i].width;
        } else if (field.compare(QLatin1String("school_district_name"), Qt::CaseInsensitive) == 0) {
            districtNameLeft = left;
        }
    }
    group.addLabel(QStringLiteral("lblDistrictIdHead"), {districtLeft, 300, 1500, 220}, QStringLiteral("District ID"))
        .fixedPitch()
        .size(8);
    group.addLabel(QStringLiteral("lblDistrictNameHead"), {districtNameLeft, 300, 2600, 220}, QStringLiteral("District Name"))
        .fixedPitch()
        .size(8);

    Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 300);
    x = 0;
    int adaLeft = 0;
    int adaWidth = 0;
    for (const SummaryColumn& c : m->columns) {
        auto& field = detail.addField(QStringLiteral("txt") + QLatin1String(c.field), {x, 40, c.width - 80, 220},
                                      QLatin1String(c.field), QLatin1String(c.format));
        field.fixedPitch().size(8).grow();
        if (c.right)
            field.right();
        if (QLatin1String(c.field) == QLatin1String(m->adaColumn)) {
            adaLeft = x;
            adaWidth = c.width - 80;
        }
        x += c.width;
    }
    Section& groupFoot = r->section(QStringLiteral("Section7"));
    groupFoot.addLabel(QStringLiteral("lblAdaTotal"), {adaLeft - 2000, 60, 1900, 220}, QStringLiteral("ADA Total"))
        .fixedPitch()
        .bold()
        .size(8)
        .right();
    groupFoot.addField(QStringLiteral("txtAdaTotal"), {adaLeft, 60, adaWidth, 220}, QLatin1String(m->adaColumn),
                       QStringLiteral("#,##0.00"))
        .fixedPitch()
        .bold()
        .size(8)
        .right()
        .sum();
    groupFoot.addLine(QStringLiteral("lineAdaTotal"), {adaLeft, 30, adaWidth, 0});
    tv::report::addEntryReportFooter(*r);
    Section& end = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), m->countyTotal ? 360 : 0);
    if (m->countyTotal) {
        end.addLabel(QStringLiteral("lblCountyTotal"), {adaLeft - 2000, 60, 1900, 220}, QStringLiteral("County Total"))
            .fixedPitch()
            .bold()
            .size(8)
            .right();
        end.addField(QStringLiteral("txtCountyTotal"), {adaLeft, 60, adaWidth, 220}, QLatin1String(m->adaColumn),
                     QStringLiteral("#,##0.00"))
            .fixedPitch()
            .bold()
            .size(8)
            .right()
            .sum();
    }
    return r;
}

double GetElementaryAdaTotal()
{
    return districtAdaTotal({QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("ELEM_REGSCHL_GRADE1TO3"),
                             QStringLiteral("ELEM_REGSCHL_GRADE4TO6"), QStringLiteral("ELEM_REGSCHL_GRADE7TO8"),
                             QStringLiteral("ELEM_REGSCHL_OPP"), QStringLiteral("ELEM_REGSCHL_HOME"),
                             QStringLiteral("ELEM_SP_EDU_SP_DAY_CLASS"), QStringLiteral("ELEM_EXT_YEAR_SP_EDU_DAY_CLASS")});
}

double GetHighAdaTotal()
{
    return districtAdaTotal({QStringLiteral("HIGH_REGSCHL_GRADE9TO12"), QStringLiteral("HIGH_REGSCHL_OPP"),
                             QStringLiteral("HIGH_REGSCHL_HOME"), QStringLiteral("HIGH_SP_EDU_SP_DAY_CLASS"),
                             QStringLiteral("HIGH_EXT_YEAR_SP_EDU_DAY_CLASS")});
}

// ---- infant funding reports ----

namespace {

struct InfantReport {
    const char* routine;
    const char* key;
    const char* title;
    const char* blankField;  // the column set to Null on the in-memory blank row
    bool lineBreakAfterCount;
    bool justification;
};

const InfantReport kInfantTransfer{"PrintInfantFundingTransfer", "INFANTFUNDINGTRANSFER", "Infant Units Transferred",
                                   "TrSDC1", false, false};
const InfantReport kInfantAllocationData{"PrintInfantFundingAllocationData", "INFANTFUNDINGALLOCATIONDATA",
                                         "SELPA Infant Funding Ages 0-2 Program Allocation Report", "P2AllocDISOp",
                                         false, false};
const InfantReport kInfantJustification{"PrintInfantFundingJustification", "INFANTFUNDINGJUSTIFICATION",
                                        "SELPA District Infant Funding Ages 0-2 Programmatic Justification",
                                        "Justification", true, true};

std::pair<QString, QVariantList> infantRows(const InfantReport& k, const PrintRequest& r)
{
    const QVariantList keys{qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.districtId),
                            qlonglong(r.reportYear), qlonglong(r.reportPeriod)};
    if (&k == &kInfantAllocationData) {
        // Each member once, beside its parameters of the report year (one row of them), and only
        // in a year that has its state parameters.
        QStringList units;
        for (const char* p : {"P1", "P2"})
            for (const char* op : {"", "Op"})
                for (const char* c : {"AllocSDC1Se", "AllocSDC2Se", "AllocSDC1NSe", "AllocSDC2Nse", "AllocResSplt", "AllocDIS"})
                    units << QStringLiteral("IFA.") + QLatin1String(p) + QLatin1String(c) + QLatin1String(op);
        return {QStringLiteral("select LSP.AU_COUNTY as county_id, IFA.SelpaAUDist as school_district_id, "
                               "LSP.SchoolDistrictName, IFA.SelpaAUDist, %1, LSP.AU_COUNTY, LSP.SDCrate "
                               "from InfantFundingAllocation IFA inner join LeaSelpaParams LSP "
                               "on LSP.school_district_id = IFA.SelpaAUDist and LSP.AU_COUNTY = IFA.COUNTY_ID "
                               "and LSP.FISCAL_YEAR = IFA.FISCAL_YEAR "
                               "and LSP.rowid = (select min(l.rowid) from LeaSelpaParams l where l.FISCAL_YEAR = "
                               "LSP.FISCAL_YEAR and l.AU_COUNTY = LSP.AU_COUNTY and l.school_district_id = "
                               "LSP.school_district_id) "
                               "where IFA.county_id = ? and IFA.school_id = ? and IFA.school_district_id = ? "
                               "and IFA.fiscal_year = ? and IFA.period_id = ? "
                               "and exists (select 1 from Param where Param.FISCAL_YEAR = IFA.FISCAL_YEAR)")
                    .arg(units.join(QStringLiteral(", "))),
                keys};
    }
    if (k.justification)
        return {QStringLiteral("select Justification from InfantFunding where county_id = ? and school_id = ? "
                               "and school_district_id = ? and fiscal_year = ? and period_id = ?"),
                keys};
    return {QStringLiteral("select SelpaAU, SelpaAUName, SelpaAuSchoolId, SelpaDist, SelpaDistrictName, "
                           "SelpaDistSchoolId, TrSDC1, TrSDC2, TrRs, TrDIS, "
                           "iif(TrType = 1, 'Sending SELPA AU', 'Receiving SELPA AU') as SELPACaption, "
                           "iif(TrType = 1, 'Transferring in SELPA District', 'Transferring out SELPA District') "
                           "as DISTRICTCaption from InfantFundingTransfer where county_id = ? and school_id = ? "
                           "and school_district_id = ? and fiscal_year = ? and period_id = ? order by TrType"),
            keys};
}

void printInfantReport(const InfantReport& k, const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    const bool blankForm = r.blank && batch && (r.mode == 0 || r.mode == 1);
    const bool genericHeader = r.blank && r.mode == 0;
    enum class Empty { No, NoRows, Blanks } empty = Empty::No;
    Recordset rows;
    QString failure;
    const bool done = tv::runAction(QStringLiteral("modMain"), QLatin1String(k.routine), [&] {
        std::unique_ptr<Report> report = GetReport(QLatin1String(k.key));
        if (!report)
            throw ReportError(QStringLiteral("The report %1 is not built.").arg(QLatin1String(k.key)));
        const auto [sql, params] = infantRows(k, r);
        rows = query(sql, params);
        if (blankForm) {
            rows = blankRowOf(rows);
        } else if (r.blank || rows.recordCount() <= 0) {
            empty = Empty::NoRows;
            return;
        }
        rows.moveFirst();
        if (k.justification && !blankForm) {
            const QVariant text = rows.value(QStringLiteral("Justification"));
            if (!text.isNull() && vb::CStr(text).trimmed().isEmpty()) {
                empty = Empty::Blanks;
                return;
            }
        }
        report->setDataSource(rows);
        if (!k.justification && blankForm) {
            report->control(QStringLiteral("Section3"), QStringLiteral("lblSELPACaption")).setVisible(true);
            report->control(QStringLiteral("Section3"), QStringLiteral("lblDistrictCaption")).setVisible(true);
        }
        setCaption(*report, kHeading, "lblFormName", QLatin1String(k.title));
        if (genericHeader) {
            setCaption(*report, kHeading, "LBLFISCALYEAR", QStringLiteral("Fiscal Year:") + QString(8, QChar(0xA0)));
            setCaption(*report, kHeading, "LBLPERIOD", QString());
        } else {
            setCaption(*report, kHeading, "LBLFISCALYEAR", r.fiscalYearText);
            setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        }
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        report->setCaption(QStringLiteral("Infant Funding \\ ") + r.fiscalYearText + " \\ " + r.periodText + " \\ " +
                           r.countyName + " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        if (genericHeader) {
            setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County:"));
            setCaption(*report, kHeading, "lblDistrictName", QStringLiteral("District:"));
        } else {
            // The unit's row of the report year, its own kind first.
            Recordset lea = query(QStringLiteral("select * from qor_leas where school_district_id = ? and school_id = ? "
                                                 "and county_id = ? and fiscal_year = ? order by lea_type desc"),
                                  {qlonglong(r.districtId), qlonglong(r.schoolId), qlonglong(r.countyId),
                                   qlonglong(r.reportYear)});
            if (lea.recordCount() > 0) {
                lea.moveFirst();
                setCaption(*report, kHeading, "lblDistrictName",
                           "District: " + text(lea.value(QStringLiteral("school_district_name"))));
                setCaption(*report, kHeading, "lblCountyID", vb::Format(lea.value(QStringLiteral("county_id")), "00"));
                setCaption(*report, kHeading, "lblCountyName", "County: " + text(lea.value(QStringLiteral("county_name"))));
                setCaption(*report, kHeading, "lblDistrictID", text(lea.value(QStringLiteral("school_district_id"))));
                setCaption(*report, kHeading, "lblName", text(lea.value(QStringLiteral("SELPA_Name"))));
                setCaption(*report, kHeading, "lblAu", text(lea.value(QStringLiteral("SELPA_AU_Name"))));
                setCaption(*report, kHeading, "lblLea", text(lea.value(QStringLiteral("school_district_name"))));
            }
        }
        if (!r.blank)
            setCertificateCaption(*report, r);
        printOrPreview(*report, batch, failure);
    });
    if (empty != Empty::No) {
        if (batch) {
            strPrintLog += QStringLiteral("\t - No Records to Print");
            if (empty == Empty::Blanks)
                strPrintLog += kLineEnd;
        } else {
            ShowWaitMsg(QString());
            QCoreApplication::processEvents();
            tv::showMessage(QStringLiteral("No records to print"));
        }
        return;
    }
    if (!batch)
        return;
    const QString end = k.lineBreakAfterCount ? kLineEnd : QString();
    if (!done)
        strPrintLog += QStringLiteral("\t - Print Failed") + end;
    else if (!failure.isEmpty())
        strPrintLog += QStringLiteral("\t - Print Failed: ") + failure + end;
    else
        strPrintLog += QStringLiteral("\t - Number of Record(s) Printed = ") + QString::number(rows.recordCount()) + end;
}

} // namespace

void PrintInfantFundingTransfer(const PrintRequest& request)
{
    printInfantReport(kInfantTransfer, request);
}

void PrintInfantFundingAllocationData(const PrintRequest& request)
{
    printInfantReport(kInfantAllocationData, request);
}

void PrintInfantFundingJustification(const PrintRequest& request)
{
    printInfantReport(kInfantJustification, request);
}

std::unique_ptr<Report> makeInfantReport(const QString& designerName)
{
    const bool transfer = designerName.compare(QLatin1String("rptInfantFundingTransfer"), Qt::CaseInsensitive) == 0;
    const bool justification =
        designerName.compare(QLatin1String("rptInfantFundingJustification"), Qt::CaseInsensitive) == 0;
    const bool allocation =
        designerName.compare(QLatin1String("rptInfantFundingAllocationData"), Qt::CaseInsensitive) == 0;
    if (!transfer && !justification && !allocation)
        return nullptr;
    auto r = std::make_unique<Report>(transfer        ? QStringLiteral("rptInfantFundingTransfer")
                                      : justification ? QStringLiteral("rptInfantFundingJustification")
                                                      : QStringLiteral("rptInfantFundingAllocationData"));
    if (transfer)
        r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = tv::report::addEntryReportHeading(*r);
    // A SELPA unit's report names the SELPA, not the district and its codes.
    for (const char* hidden : {"lblDistrictName", "Label9", "lblCountyID", "lblDistrictID", "lblSchoolID"})
        head.control(QLatin1String(hidden)).setVisible(false);
    const int w = tv::report::entryReportWidth(*r);
    int top = head.height;
    const char* const lines[][2] = {{"Label232", "lblName"}, {"Label233", "lblAu"}, {"Label234", "lblLea"}};
    const char* const captions[] = {"SELPA Name", "SELPA AU", "LEA"};
    for (int i = 0; i < 3; ++i) {
        head.addLabel(QLatin1String(lines[i][0]), {0, top + 60 + 260 * i, 1800, 220}, QLatin1String(captions[i]))
            .fixedPitch()
            .bold();
        head.addLabel(QLatin1String(lines[i][1]), {1900, top + 60 + 260 * i, w - 1900, 220}, QString()).fixedPitch().bold();
    }
    top += 60 + 3 * 260 + 40;
    head.addRect(QStringLiteral("Shape5"), {0, top, w, 30}, Qt::black, QColor());
    head.height = top + 60;

    const QString units = QStringLiteral("#,##0.00;(#,##0.00)");
    if (transfer) {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 2300);
        d.setKeepTogether();
        d.addLine(QStringLiteral("Shape4"), {0, 40, w, 0});
        const struct {
            const char* caption;
            const char* codeField;
            const char* codeFormat;
            const char* nameField;
            const char* fixed;
            const char* fixedCaption;
            int top;
        } parties[] = {{"SELPACaption", "SelpaAU", "00", "SelpaAuName", "lblSelpaCaption", "Sending / Receiving SELPA AU", 120},
                       {"DISTRICTCaption", "SelpaDist", "0;(0)", "SelpaDistrictName", "lblDistrictCaption",
                        "Transfering in / Transfering out SELPA District", 420}};
        for (const auto& p : parties) {
            d.addField(QStringLiteral("txt") + QLatin1String(p.caption), {0, p.top, 4200, 220}, QLatin1String(p.caption))
                .fixedPitch()
                .bold();
            d.addLabel(QLatin1String(p.fixed), {0, p.top, 4200, 220}, QLatin1String(p.fixedCaption))
                .fixedPitch()
                .bold()
                .setVisible(false);
            d.addField(QStringLiteral("txt") + QLatin1String(p.codeField), {4300, p.top, 900, 220},
                       QLatin1String(p.codeField), QLatin1String(p.codeFormat))
                .fixedPitch()
                .right();
            d.addField(QStringLiteral("txt") + QLatin1String(p.nameField), {5400, p.top, w - 5400, 220},
                       QLatin1String(p.nameField))
                .fixedPitch();
        }
        d.addLine(QStringLiteral("Shape3"), {0, 720, w, 0});
        const char* const items[][5] = {{"Item3", "Special Day Class (1 Aide) Severe", "C-1", "txtTrSDC1", "TrSDC1"},
                                        {"Label6", "Special Day Class (2 Aides) Severe", "C-2", "txtTrSDC2", "TrSDC2"},
                                        {"Label5", "Resource Specialist Programs (1 Aide)", "C-3", "txtTrRS", "TrRs"},
                                        {"Label12", "Designated Instruction & Services", "C-4", "txtTrDIS", "TrDIS"}};
        const char* const lineNames[][2] = {{"Item4", "Line7"}, {"Label7", "Line1"}, {"Label10", "Line2"}, {"Label13", "Line3"}};
        int y = 820;
        for (int i = 0; i < 4; ++i) {
            d.addLabel(QLatin1String(items[i][0]), {0, y, 6000, 220}, QLatin1String(items[i][1])).fixedPitch();
            d.addLabel(QLatin1String(lineNames[i][0]), {6100, y, 600, 220}, QLatin1String(items[i][2])).fixedPitch().center();
            d.addField(QLatin1String(items[i][3]), {w - 2000, y, 1900, 220}, QLatin1String(items[i][4]), units)
                .fixedPitch()
                .right();
            d.addLine(QLatin1String(lineNames[i][1]), {w - 2000, y + 240, 1900, 0});
            y += 340;
        }
        d.height = y + 80;
    } else if (allocation) {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 3200);
        d.setKeepTogether();
        d.addField(QStringLiteral("txtCounty_id"), {0, 60, 500, 220}, QStringLiteral("County_id"), QStringLiteral("00"))
            .fixedPitch()
            .bold();
        d.addField(QStringLiteral("txtSchoolDistrictName"), {600, 60, 5400, 220}, QStringLiteral("SchoolDistrictName"))
            .fixedPitch()
            .bold();
        d.addField(QStringLiteral("txtschool_district_id"), {6100, 60, 1200, 220}, QStringLiteral("school_district_id"))
            .fixedPitch()
            .bold();
        d.addLabel(QStringLiteral("lblReference"), {w - 2000, 60, 2000, 220}, QStringLiteral("[E.C. 56432]")).fixedPitch().right();
        d.addLabel(QStringLiteral("lblComparison"), {0, 380, w, 220},
                   QStringLiteral("Comparison of Units Allocated to Units Operated for all settings"))
            .fixedPitch()
            .bold()
            .center();
        const int caption = 4000;
        const int code = 520;
        const int value = 1320;
        const int block = code + 2 * value;
        const char* const periods[] = {"P-1", "P-2"};
        for (int b = 0; b < 2; ++b) {
            const int left = caption + b * (block + 100);
            d.addLabel(QStringLiteral("lblPeriod%1").arg(b + 1), {left, 680, block, 220}, QLatin1String(periods[b]))
                .fixedPitch()
                .bold()
                .center();
            d.addLabel(QStringLiteral("lblAllocated%1").arg(b + 1), {left + code, 940, value - 60, 220},
                       QStringLiteral("Allocated"))
                .fixedPitch()
                .bold()
                .right();
            d.addLabel(QStringLiteral("lblOperated%1").arg(b + 1), {left + code + value, 940, value - 60, 220},
                       QStringLiteral("Operated"))
                .fixedPitch()
                .bold()
                .right();
        }
        const char* const lines[][2] = {{"Special Day Class (1 Aide) Severe", "AllocSDC1Se"},
                                        {"Special Day Class (2 Aides) Severe", "AllocSDC2Se"},
                                        {"Special Day Class (1 Aide) Non-Severe", "AllocSDC1NSe"},
                                        {"Special Day Class (2 Aides) Non-Severe", "AllocSDC2Nse"},
                                        {"Resource Specialist Programs (1 Aide)", "AllocResSplt"},
                                        {"Designated Instruction & Services", "AllocDIS"}};
        int y = 1240;
        for (int i = 0; i < 6; ++i) {
            d.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {0, y, caption - 100, 220}, QLatin1String(lines[i][0]))
                .fixedPitch()
                .size(8);
            for (int b = 0; b < 2; ++b) {
                const int left = caption + b * (block + 100);
                const QString period = b == 0 ? QStringLiteral("P1") : QStringLiteral("P2");
                d.addLabel(QStringLiteral("lblCode%1_%2").arg(i + 1).arg(b + 1), {left, y, code - 60, 220},
                           QStringLiteral("A-%1").arg(i + 1 + 6 * b))
                    .fixedPitch()
                    .size(8)
                    .center();
                for (int o = 0; o < 2; ++o) {
                    const QString field = period + QLatin1String(lines[i][1]) + (o ? QStringLiteral("Op") : QString());
                    const int x = left + code + o * value;
                    d.addField(QStringLiteral("txt") + field, {x, y, value - 60, 220}, field, units)
                        .fixedPitch()
                        .size(8)
                        .right();
                    d.addLine(QStringLiteral("line") + field, {x, y + 230, value - 60, 0});
                }
            }
            y += 300;
        }
        d.addLine(QStringLiteral("lineEnd"), {0, y + 40, w, 0});
        d.height = y + 100;
    } else {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 800);
        d.addLabel(QStringLiteral("Label5"), {0, 60, 5000, 240}, QStringLiteral("Programmatic Justification")).fixedPitch().bold();
        d.addField(QStringLiteral("txtJustification"), {0, 360, w, 240}, QStringLiteral("Justification")).fixedPitch().grow();
    }
    tv::report::addEntryReportFooter(*r);
    if (transfer)
        r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    return r;
}

void registerSingleFormPrints()
{
    for (const SmallSchoolMember& m : smallSchoolMembers()) {
        const QString designer = QLatin1String(m.designer);
        tv::report::registerReportDesigner(designer, [designer] { return makeSmallSchoolSummaryReport(designer); });
        registerPrintRoutine(QLatin1String(m.routine), [&m](const PrintRequest& r) { printSmallSchoolSummary(m, r); });
    }
    tv::report::registerReportDesigner(QStringLiteral("rptRocpLocal"), [] { return makeRptRocpLocal(); });
    for (const QString& designer : {QStringLiteral("rptInfantFundingTransfer"), QStringLiteral("rptInfantFundingJustification"),
                                    QStringLiteral("rptInfantFundingAllocationData")})
        tv::report::registerReportDesigner(designer, [designer] { return makeInfantReport(designer); });
    registerPrintRoutine(QStringLiteral("PrintInfantFundingAllocationData"), PrintInfantFundingAllocationData);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingTransfer"), PrintInfantFundingTransfer);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingJustification"), PrintInfantFundingJustification);
    registerPrintRoutine(QStringLiteral("PrintEntryScreenReport"), PrintEntryScreenReport);

    // mPrintForm's rows of the forms with a query of their own; a form whose rows another
    // part already reads keeps that reader.
    static const char* const keys[] = {"ROCPSCHOOL", "ROCPSCHOOLREVLOCAL", "ROCPLOCAL", "DISTSCHLLIMITK12", "TAX",
                                       "SENPSLCI", "SECOSTPOOL", "SELPAADAALLOC", "SPEDTAXALLOC", "GATE",
                                       "ATTCSBGCOE", "ATT_CS_RL", "ATT_CS_BG_U", "BRL_SD_CSP_NEW"};
    for (const char* key : keys) {
        FormPrintHooks& hooks = formPrintHooks(QLatin1String(key));
        if (hooks.mainRowsQuery)
            continue;
        hooks.mainRowsQuery = [](PrintJob& job) {
            const clsGlobalParam& g = job.gParam;
            QString tableKey = job.formKey;
            return BuildRocpPrintQuery(tableKey, job.tableName, g.ReportYear, g.CountyID, g.ReportPeriod, g.DistrictID,
                                       g.SchoolId, job.bSummary, intCharterPrintChoice, intTaxPrintChoice);
        };
    }
    FormPrintHooks& tax = formPrintHooks(QStringLiteral("TAX"));
    if (!tax.beforeReport)
        tax.beforeReport = [](PrintJob& job) {
            const clsGlobalParam& g = job.gParam;
            if (HasTaxRows(g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, intTaxPrintChoice,
                           intCharterPrintChoice))
                return true;
            // A run completes the LEA's log line rather than leaving it without an outcome.
            if (bBatchPrint)
                strPrintLog += QStringLiteral("\t- No Records to Print") + kLineEnd;
            return false;
        };
}

} // namespace tv::printing
