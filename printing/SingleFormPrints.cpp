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
    if (key == QLatin1String("ROCPSCHOOLREVLOCAL")) {
        // The LEA's small high school rows, each beside its school's LEA row: the school belongs
        // to the participating district, which need not be the LEA that entered the row. A small
        // high school is never a charter school.
        const QString t = checkedTable(QStringLiteral("Rocpsummary"));
        return {QStringLiteral("select * from %1, qor_leas where %1.school_district_id = ? and %1.county_id = ? "
                               "and %1.fiscal_year = ? and %1.period_id = ? and %1.school_id = qor_leas.school_id "
                               "and qor_leas.county_id = %1.county_id and qor_leas.lea_type = 4 "
                               "and coalesce(qor_leas.charter_id, 'N') <> 'Y'")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("DISTSCHLLIMITK12")) {
        // The school rows of the district, each beside its own school's LEA row.
        const QString t = checkedTable(tableName);
        return {QStringLiteral("select * from %1, qor_leas where %1.school_district_id = ? and %1.county_id = ? "
                               "and %1.fiscal_year = ? and %1.period_id = ? and %1.school_id = qor_leas.school_id "
                               "and qor_leas.school_district_id = %1.school_district_id "
                               "and qor_leas.county_id = %1.county_id")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("ROCPLOCAL")) {
        // Every pair prints; one whose ROC/P has no approved-ADA row prints A-1 empty.
        const QString l = checkedTable(QStringLiteral("RocpLocal"));
        const QString a = checkedTable(QStringLiteral("RocpLocalAda"));
        return {QStringLiteral("select qor_leas.*, %1.FISCAL_YEAR, %1.PERIOD_ID, %1.COUNTY_ID, %1.SCHOOL_DISTRICT_ID, "
                               "%1.SCHOOL_ID, %1.ROP, %1.ROP_DISTRICT, %1.ROPNAME, %1.ROPDISTNAME, %1.EstAnnADA, "
                               "%1.ArvWorksADAActual, %2.ArvWORKSADA "
                               "from (%1 left join %2 on %1.FISCAL_YEAR = %2.FISCAL_YEAR and %1.PERIOD_ID = %2.PERIOD_ID "
                               "and %1.COUNTY_ID = %2.COUNTY_ID and %1.SCHOOL_DISTRICT_ID = %2.SCHOOL_DISTRICT_ID "
                               "and %1.ROP = %2.ROP) "
                               "inner join qor_leas on qor_leas.SCHOOL_ID = %1.SCHOOL_ID "
                               "and qor_leas.SCHOOL_DISTRICT_ID = %1.SCHOOL_DISTRICT_ID "
                               "and qor_leas.COUNTY_ID = %1.COUNTY_ID and qor_leas.FISCAL_YEAR = %1.FISCAL_YEAR "
                               "where %1.SCHOOL_DISTRICT_ID = ? and %1.COUNTY_ID = ? and %1.FISCAL_YEAR = ? "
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
                                 // An empty part prints empty; it never blanks the whole institution.
                                 "iif(UserAddedLCI=-1, coalesce(LCIName, '') || ' (User Added)', coalesce(LCIName, '')) "
                                 "|| char(13) || coalesce(LCIAddress, '') || char(13) || coalesce(LCICity, '') || "
                                 "char(13) || coalesce(LCIState, '') || '  ' || coalesce(LCIZip, '') as LCIName, * from ")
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
    const char* groupTotalFormat;   // the district's "ADA Total"
    const char* countyTotalFormat;  // the "County Total", where the member has one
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
          {"numberofteacher", "Number of FTE Certificated Teachers", 1900, "#,##0", true}},
         ada, "0.00"},
        {"PrintNshsAdaSummary", 112, "BRL_SD_NSHS_ADA", "rptBRL_SD_NSHS_ADASUMMARY_11", "Necessary Small High School ADA",
         "HIGH_ADA_GRADE9TO12", true,
         {{"school_district_id", "CDS CODE", 1200, "", false},
          {"school_id", "School ID", 1200, "0000000", false},
          {"school_name", "School Name", 4000, "", false},
          {"HIGH_ADA_GRADE9TO12", "ADA", 1500, ada, true},
          {"numberofteacher", "Number of FTE Certificated Employees", 2300, "#,##0", true}},
         ada, "0.00;(0.00)"},
        {"PrintNschsAdaSummary", 110, "BRL_SD_NSCHS_ADA", "rptBRL_SD_NSCHS_ADASUMMARY_11",
         "New Necessary Small Continuation High School - ADA", "HIGH_ADA", false,
         {{"school_id", "School ID", 1100, "0000000", false},
          {"school_name", "School Name", 2800, "", false},
          {"school_district_id", "CDS CODE", 1000, "", false},
          {"HIGH_ADA", "ADA", 1400, ada, true},
          // Stored as ISO text (or as typed before); printed as the screen shows it.
          {"dateRapproved", "Date Approved", 1400, "MM/dd/yyyy", true},
          {"NumberofTeacher", "Number of FTE Certificated Employees", 2300, "#,##0", true}},
         "#,##0.00", ""},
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
                       QLatin1String(m->groupTotalFormat))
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
                     QLatin1String(m->countyTotalFormat))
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

// ---- charter county-program attendance with tracks ----

QString GetSciCsFieldList()
{
    return QStringLiteral(
        "'scics.COUNTY_ID','scics.school_id','CountySchoolTuitionFundElementary',"
        "'CountySchoolTuitionFundHigh','JuvenileHallsHomesCampsElementary','JuvenileHallsHomesCampsHigh',"
        "'CountyGroupHomeInstitutionPupilsElementary','CountyGroupHomeInstitutionPupilsHigh',"
        "'CommunitySchoolsPupilsElementary1','CommunitySchoolsPupilsHigh1',"
        "'CommunitySchoolsPupilsElementary2','ROCPElementary','ROCPHigh','CommunitySchoolsPupilsHigh2',"
        "'CommunitySchoolsPupilsElementary3','CommunitySchoolsPupilsHigh3','OpportunitySchoolsElementary',"
        "'OpportunitySchoolsHigh','SpecializedSchoolsElementary','SpecializedSchoolsHigh',"
        "'TechAGNationalResourceElementary','TechAGNationalResourceHigh',"
        "'AdultsCorrectionalFacilitiesElementary','AdultsCorrectionalFacilitiesHigh',"
        "'HandicappedAdultsElementary','HandicappedAdultsHigh','AdultsElementary',"
        "'MandatoryExpelledPupilsElementary','MandatoryExpelledPupilsHigh','AllOtherPupilsElementary',"
        "'AllOtherPupilsHigh','Th5hourADAElementary1','Th5hourADAHigh1','Th6hourADAElementary1',"
        "'Th6hourADAHigh1','Th5hourADAElementary2','Th5hourADAHigh2','Th6hourADAElementary2','AdultsHigh',"
        "'ADAStudentsArvSafeElementary','ADAStudentsArvSafeHigh','Th6hourADAHigh2','Th7hourADAElementary',"
        "'Th7hourADAHigh','Th8hourADAElementary','Th8hourADAHigh','ADAIncludedROCPElementary',"
        "'ADAIncludedROCPHigh','ADAIncludedAdultsElementary','ADAIncludedAdultsHigh',"
        "'GradesK4IntensiveReadingElementary','GradesK4IntensiveReadingHigh',"
        "'GradesKto12CoreInstructionElementary','GradesKto12CoreInstructionHigh',"
        "'Grades712RemedialInstructionElementary','Grades712RemedialInstructionHigh',"
        "'ApprenticeHoursPursuantHigh','ApprenticeHoursPursuantElementary',"
        "'ClassCountySchoolTuitionFundElementary','ClassCountySchoolTuitionFundHigh',"
        "'ClassJuvenileHallsHomesCampsElementary','ClassJuvenileHallsHomesCampsHigh',"
        "'ClassCountyGroupHomeInstitutionPupilsElementary','ClassCountyGroupHomeInstitutionPupilsHigh',"
        "'ClassCommunitySchoolsPupilsElementary1','ClassCommunitySchoolsPupilsHigh1',"
        "'ClassCommunitySchoolsPupilsElementary2','ClassCommunitySchoolsPupilsHigh2',"
        "'ClassCommunitySchoolsPupilsElementary3','ClassCommunitySchoolsPupilsHigh3',"
        "'ClassOpportunitySchoolsElementary','ClassOpportunitySchoolsHigh',"
        "'ClassSpecializedSchoolsElementary','ClassSpecializedSchoolsHigh',"
        "'ClassTechAGNationalResourceElementary','ClassTechAGNationalResourceHigh',"
        "'ClassADAStudentsArvSafeElementary','ClassADAStudentsArvSafeHigh',"
        "'ClassMandatoryExpelledPupilsElementary','ClassMandatoryExpelledPupilsHigh',"
        "'ClassAllOtherPupilsElementary','ClassAllOtherPupilsHigh','ClassTh5hourADAElementary1',"
        "'ClassTh5hourADAHigh1','ClassTh6hourADAElementary1','ClassTh6hourADAHigh1',"
        "'ClassTh5hourADAElementary2','ClassTh5hourADAHigh2','ClassTh6hourADAElementary2',"
        "'ClassTh6hourADAHigh2','ClassROCPElementary','ClassROCPHigh',"
        "'ClassAdultsCorrectionalFacilitiesElementary','ClassAdultsCorrectionalFacilitiesHigh',"
        "'ClassHandicappedAdultsElementary','ClassHandicappedAdultsHigh','ClassAdultsElementary',"
        "'ClassAdultsHigh','ClassADAIncludedROCPElementary','ClassADAIncludedROCPHigh',"
        "'ClassADAIncludedAdultsElementary','ClassADAIncludedAdultsHigh','ELEM_SUMMERSCHL_RET_7TO9',"
        "'HIGH_SUMMERSCHL_RET_7TO9','ELEM_SUMMERSCHL_RET_2TO6','ELEM_SUMMERSCHL_VESK_2TO6',"
        "'ELEM_SUMMERSCHL_7TO8_INT_PGM','ELEM_SUPPL_INS_HR_TOT','HIGH_SUPPL_INS_HR_TOT','Dater','OptionDay',"
        "'scics.CERT_KEY' ");
}

namespace {

// A line of the county-program block: an elementary and a high column, and when `twin` is set the
// classroom-based twins (the same names after "Class") on the following line number.
struct ProgramLine {
    const char* code;
    const char* caption;
    const char* elementary;  // "": no elementary box
    const char* high;        // "": no high box
    const char* twinCode;    // "": no classroom-based twin
};

// A days-of-operation line of a track and its classroom-based twin.
struct TrackLine {
    int number;  // D-number of the line; the twin is the next one
    const char* caption;
    const char* column;
};

const TrackLine kTrackLines[] = {
    {3, "County School Tuition Fund", "CtySchlTutFund"},
    {5, "Juvenile halls, Homes and Camps", "JuvHallsHomes"},
    {7, "County Group Home and Institution Pupils", "CtyGrpHome"},
    {9, "Community School Pupils - Probation Referred", "CommSchlProbation"},
    {11, "Community School Pupils - Expelled", "CommSchlPup"},
    {13, "Community School Pupils - Homeless", "CommSchlPupHomeless"},
    {15, "Opportunity Schools and Full-day Opportunity Classes", "Opportunity"},
    {17, "Specialized Schools", "SpecializedSchool"},
    {19, "Technical, Agricultural and Natural Resource Conservation Schools", "Technical"},
    {21, "Arv-SAFE", "ArvSafe"},
    {23, "Community Day School - Mandatory Expelled", "CDSMandExp"},
    {25, "Community Day School - All other pupils", "CDSAllOtherPupil"},
    {27, "Community Day School - Mandatory Expelled - 5th Hour ADA", "CDSMandExp5thHr"},
    {29, "Community Day School - Mandatory Expelled - 6th Hour ADA", "CDSMandExp6thHr"},
    {31, "Community Day School - All other pupils - 5th Hour ADA", "CDSAllOtherPupil5thHr"},
    {33, "Community Day School - All other pupils - 6th Hour ADA", "CDSAllOtherPupil6thHr"},
    {35, "Regional Occupational Centers/Programs", "ROCP"},
    {37, "Adults in Correctional Facilities [E.C. 1909]", "AdultsCorr"},
    {39, "Handicapped Adults [E.C. 52570]", "HandicappedAdults"},
    {41, "Adults [E.C. 52616.21]", "Adults"},
    {43, "ArvWORKS ROC/P ADA", "ArvWorksROCP"},
    {45, "ArvWORKS Adult ADA", "ArvWorksAdults"},
};

// The grouping columns of the print, as the field list names them (quotes and blanks dropped).
QStringList sciCsGroupColumns()
{
    QStringList columns;
    for (const QString& item : GetSciCsFieldList().split(QLatin1Char(','))) {
        QString name = item.trimmed();
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2);
        columns << name;
    }
    return columns;
}

} // namespace

void PrintSciCsTrack(const PrintRequest& request)
{
    const clsGlobalParam& g = gGlobalParam;
    // Only the exact "FORM" previews.
    const bool preview = request.origin == QLatin1String("FORM");
    const QString title = QStringLiteral("Attendance COE Charter School - Revenue Limit");
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    const QString countyText = QStringLiteral("County: ") + g.CountyName;
    const QString districtText = QStringLiteral("District: ") + g.DistrictName;
    bool noRows = false;
    int printed = 0;
    QString failure;
    const bool done = tv::runAction(QStringLiteral("modATT"), QStringLiteral("PrintSciCsTrack"), [&] {
        const QString view = checkedTable(QStringLiteral("ScicsIncludeTrack"));
        const Recordset rows = query(QStringLiteral("select * from %1 where \"scics.school_id\" = ? "
                                                    "and \"scics.school_district_id\" = ? and \"scics.county_id\" = ? "
                                                    "and \"scics.fiscal_year\" = ? and \"scics.period_id\" = ? "
                                                    "order by TrackNumber")
                                         .arg(view),
                                     {qlonglong(g.SchoolId), qlonglong(request.districtId), qlonglong(g.CountyID),
                                      qlonglong(g.ReportYear), qlonglong(g.ReportPeriod)});
        if (rows.recordCount() <= 0 && !preview) {
            noRows = true;
            return;
        }
        const ShapedRecordset shape = ShapedRecordset(rows).groupBy(sciCsGroupColumns());
        std::unique_ptr<Report> report = tv::report::CreateReport(QStringLiteral("rptSciCsTrack"));
        if (!report)
            throw ReportError(QStringLiteral("The report rptSciCsTrack is not built."));
        report->setDataSource(shape);
        report->setOrientation(1);
        Recordset status = query(QStringLiteral("select * from LEA_FORMS_STATUS where school_id = ? and "
                                                "school_district_id = ? and county_id = ? and fiscal_year = ? "
                                                "and period_id = ? and form_no = 55"),
                                 {qlonglong(g.SchoolId), qlonglong(request.districtId), qlonglong(g.CountyID),
                                  qlonglong(g.ReportYear), qlonglong(g.ReportPeriod)});
        status.moveFirst();
        if (!status.isEmpty() && !isEmptyValue(status.value(QStringLiteral("CERTIFICATE_NUMBER"))))
            setCaption(*report, kHeading, "lblcertkey",
                       certificateLabelText(qint32(status.value(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong())));
        // Without track rows the track block shows 0.00 on every line.
        const Recordset tracks = query(QStringLiteral("select * from SciCsTrack where school_id = ? and "
                                                      "school_district_id = ? and county_id = ? and fiscal_year = ? "
                                                      "and period_id = ?"),
                                       {qlonglong(g.SchoolId), qlonglong(g.DistrictID), qlonglong(g.CountyID),
                                        qlonglong(g.ReportYear), qlonglong(g.ReportPeriod)});
        const bool zeros = tracks.isEmpty();
        for (int i = 1; i <= 46; ++i)
            report->control(QStringLiteral("Section3"), QStringLiteral("lblScics%1").arg(i)).setVisible(zeros);
        setCaption(*report, kHeading, "lblformname", title);
        setCaption(*report, kHeading, "lblFiscalYear", fiscalYear);
        setCaption(*report, kHeading, "lblperiod", g.PeriodText);
        setCaption(*report, kFooter, "lblVersion", QString::number(g.ReportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblcertkey").setVisible(false);
        setCaption(*report, kFooter, "Label4", tv::report::productLine(otherMode()));
        report->setCaption(g.FormDisplayName + " \\ " + fiscalYear + " \\ " + g.PeriodText + " \\ " + countyText +
                           " \\ " + districtText);
        // The codes come from the district's own values when the status row is missing.
        setCaption(*report, kHeading, "lblDistrictName", districtText);
        setCaption(*report, kHeading, "lblCountyID",
                   vb::Format(status.isEmpty() ? QVariant(qlonglong(g.CountyID)) : status.value(QStringLiteral("COUNTY_ID")),
                              "00"));
        setCaption(*report, kHeading, "lblCountyName", countyText);
        setCaption(*report, kHeading, "lblDistrictID",
                   status.isEmpty() ? QString::number(request.districtId)
                                    : text(status.value(QStringLiteral("school_district_id"))));
        const QVariant school = status.isEmpty() ? QVariant(qlonglong(g.SchoolId)) : status.value(QStringLiteral("school_id"));
        if (isEmptyValue(school) || school.toLongLong() == 0) {
            setCaption(*report, kHeading, "lblSchoolID", QString());
        } else {
            setCaption(*report, kHeading, "lblSchoolID", vb::Format(school, "0000000"));
            setCaption(*report, kHeading, "lblDistrictName", districtText + " - " + g.SchoolName);
        }
        printOrPreview(*report, !preview, failure);
        printed = shape.rowCount(0);
    });
    if (preview)
        return;
    if (noRows)
        strPrintLog += QStringLiteral("\t-  No Records to Print") + kLineEnd;
    else if (!done)
        strPrintLog += QStringLiteral("\t-  Print Failed") + kLineEnd;
    else if (!failure.isEmpty())
        strPrintLog += QStringLiteral("\t-  Print Failed: ") + failure + kLineEnd;
    else
        strPrintLog += QStringLiteral("\t-  Number of Record(s) Printed = ") + QString::number(printed) + kLineEnd;
}

std::unique_ptr<Report> makeRptSciCsTrack()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptSciCsTrack"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    const QString ada = QStringLiteral("#,##0.00;(#,##0.00)");

    // The county-program lines of the school, once per county-program row.
    r->addGroup({}, QStringLiteral("Section4"), 0, QStringLiteral("Section5"), 0);
    Section& lines = r->section(QStringLiteral("Section4"));
    const int caption = 3900;
    const int code = 480;
    const int value = 1250;
    const int firstCode = caption + 60;
    const int elementaryLeft = firstCode + code;
    const int twinCode = elementaryLeft + 2 * value + 80;
    const int twinLeft = twinCode + code;
    int y = 60;
    auto columnHeadings = [&] {
        const struct {
            const char* name;
            int left;
            const char* caption;
        } headings[] = {{"lblElementary", elementaryLeft, "Elementary"},
                        {"lblHigh", elementaryLeft + value, "High"},
                        {"lblClassElementary", twinLeft, "Elementary"},
                        {"lblClassHigh", twinLeft + value, "High"}};
        lines.addLabel(QStringLiteral("lblClassroomBased"), {twinCode, y, w - twinCode, 220},
                       QStringLiteral("Classroom-based ADA Included in line"))
            .fixedPitch()
            .size(8)
            .bold()
            .center();
        y += 240;
        for (const auto& h : headings)
            lines.addLabel(QLatin1String(h.name), {h.left, y, value - 60, 220}, QLatin1String(h.caption))
                .fixedPitch()
                .size(8)
                .bold()
                .right();
        y += 280;
    };
    int headingNumber = 0;
    auto heading = [&](const char* text) {
        lines.addLabel(QStringLiteral("lblGroup%1").arg(++headingNumber), {0, y, w, 220}, QLatin1String(text))
            .fixedPitch()
            .size(8)
            .bold();
        y += 260;
    };
    auto box = [&](const QString& field, int left) {
        lines.addField(QStringLiteral("txt") + field, {left, y, value - 60, 220}, field, ada).fixedPitch().size(8).right();
        lines.addLine(QStringLiteral("line") + field, {left, y + 225, value - 60, 0});
    };
    auto programLines = [&](std::initializer_list<ProgramLine> list) {
        for (const ProgramLine& l : list) {
            lines.addLabel(QStringLiteral("lblCaption") + QLatin1String(l.code), {0, y, caption, 220}, QLatin1String(l.caption))
                .size(8)
                .grow();
            lines.addLabel(QStringLiteral("lblCode") + QLatin1String(l.code), {firstCode, y, code - 40, 220},
                           QLatin1String(l.code))
                .fixedPitch()
                .size(8)
                .center();
            if (*l.elementary)
                box(QLatin1String(l.elementary), elementaryLeft);
            if (*l.high)
                box(QLatin1String(l.high), elementaryLeft + value);
            if (*l.twinCode) {
                lines.addLabel(QStringLiteral("lblCode") + QLatin1String(l.twinCode), {twinCode, y, code - 40, 220},
                               QLatin1String(l.twinCode))
                    .fixedPitch()
                    .size(8)
                    .center();
                box(QStringLiteral("Class") + QLatin1String(l.elementary), twinLeft);
                box(QStringLiteral("Class") + QLatin1String(l.high), twinLeft + value);
            }
            y += 280;
        }
    };
    columnHeadings();
    heading("County School Programs (70/135/175)");
    programLines({
        {"A-1", "County School Tuition Fund", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "A-2"},
        {"A-3", "Juvenile Halls, Homes, and Camps", "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh", "A-4"},
        {"A-5", "County Group Home and Institution Pupils", "CountyGroupHomeInstitutionPupilsElementary",
         "CountyGroupHomeInstitutionPupilsHigh", "A-6"},
        {"A-7", "Community Schools Pupils - Probation Referred, on Probation or Parole", "CommunitySchoolsPupilsElementary1",
         "CommunitySchoolsPupilsHigh1", "A-8"},
        {"A-9", "Community Schools Pupils - Expelled", "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2",
         "A-10"},
        {"A-11", "Community Schools Pupils - Homeless", "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3",
         "A-12"},
        {"A-13", "Opportunity Schools and Full-day Opportunity Classes", "OpportunitySchoolsElementary",
         "OpportunitySchoolsHigh", "A-14"},
        {"A-15", "Specialized Schools", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh", "A-16"},
        {"A-17", "Technical, Agricultural and Natural Resource Conservation Schools", "TechAGNationalResourceElementary",
         "TechAGNationalResourceHigh", "A-18"},
        {"A-19", "Arv-SAFE", "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh", "A-20"},
    });
    heading("Community Day School Program (70/135/180)");
    programLines({
        {"A-21", "Mandatory Expelled Pupils ADA", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", "A-22"},
        {"A-23", "All Other Pupils ADA", "AllOtherPupilsElementary", "AllOtherPupilsHigh", "A-24"},
        {"A-25", "Mandatory Expelled Pupils - 5th Hour ADA", "Th5hourADAElementary1", "Th5hourADAHigh1", "A-26"},
        {"A-27", "Mandatory Expelled Pupils - 6th Hour ADA", "Th6hourADAElementary1", "Th6hourADAHigh1", "A-28"},
        {"A-29", "All Other Pupils - 5th Hour ADA", "Th5hourADAElementary2", "Th5hourADAHigh2", "A-30"},
        {"A-31", "All Other Pupils - 6th Hour ADA", "Th6hourADAElementary2", "Th6hourADAHigh2", "A-32"},
        {"A-33", "After-school Supervised Attendance - Pupil Hours for 7th Hour", "Th7hourADAElementary",
         "Th7hourADAHigh", ""},
        {"A-34", "After-school Supervised Attendance - Pupil Hours for 8th Hour", "Th8hourADAElementary",
         "Th8hourADAHigh", ""},
    });
    heading("Regional Occupational Programs and Adult Education (85/135/175 and 70/135/175)");
    programLines({
        {"B-1", "Regional Occupational Centers/Programs", "ROCPElementary", "ROCPHigh", "B-2"},
        {"B-3", "Adults in Correctional Facilities", "AdultsCorrectionalFacilitiesElementary",
         "AdultsCorrectionalFacilitiesHigh", "B-4"},
        {"B-5", "Handicapped Adults", "HandicappedAdultsElementary", "HandicappedAdultsHigh", "B-6"},
        {"B-7", "Adults", "AdultsElementary", "AdultsHigh", "B-8"},
        {"B-9", "ArvWORKS ADA Included in the ROC/P Line", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh", "B-10"},
        {"B-11", "ArvWORKS ADA Included in the Adults Line", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh", "B-12"},
    });
    heading("Instructional Hours");
    programLines({
        {"C-1", "Grades K - 12 Core Instruction", "GradesKto12CoreInstructionElementary", "GradesKto12CoreInstructionHigh", ""},
        {"C-2", "Grades 7 - 12 Remedial Instruction", "Grades712RemedialInstructionElementary",
         "Grades712RemedialInstructionHigh", ""},
        {"C-3", "Supplemental Hours - Retained, Grades 7 to 9", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", ""},
        {"C-4", "Supplemental Hours - Retained, Grades 2 to 6", "ELEM_SUMMERSCHL_RET_2TO6", "", ""},
        {"C-5", "Supplemental Hours - At Risk of Retention, Grades 2 to 6", "ELEM_SUMMERSCHL_VESK_2TO6", "", ""},
        {"C-6", "Grades K - 4 Elementary Intensive Reading", "GradesK4IntensiveReadingElementary", "", ""},
        {"C-7", "Supplemental Hours - Grades 7 to 8 Intensive Program", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", ""},
        {"C-8", "Total Supplemental Instructional Hours", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", ""},
        {"C-9", "Apprentice Hours", "ApprenticeHoursPursuantElementary", "ApprenticeHoursPursuantHigh", ""},
    });
    lines.height = y + 60;

    // One block per track: its school days and its days of operation per program.
    Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    d.setKeepTogether();
    const int dayValue = 1250;
    const int dayCaption = 5600;
    const int dayCode = dayCaption + 60;
    const int dayLeft = dayCode + code;
    const int dayTwinCode = dayLeft + dayValue + 200;
    const int dayTwinLeft = dayTwinCode + code;
    d.addLine(QStringLiteral("lineTrack"), {0, 40, w, 0}, 30);
    d.addLabel(QStringLiteral("lblTrack"), {0, 120, 1200, 220}, QStringLiteral("TRACK")).fixedPitch().size(8).bold();
    d.addField(QStringLiteral("txtMyTrack"), {1300, 120, 3000, 220}, QStringLiteral("MyTrack")).fixedPitch().size(8).bold();
    d.addLabel(QStringLiteral("lblSchoolDays"), {0, 420, dayCaption, 220},
               QStringLiteral("Number of school days from July 1 through June 30"))
        .size(8);
    auto day = [&](int number, const QString& field, int left) {
        const QRect at{left, y, dayValue - 60, 220};
        d.addField(QStringLiteral("txt") + field, at, field, QStringLiteral("#,##0.00;(#,##0.00)")).fixedPitch().size(8).right();
        // Over the value: 0.00 when the school has no track rows.
        d.addLabel(QStringLiteral("lblscics%1").arg(number), at, QStringLiteral("0.00")).fixedPitch().size(8).right();
        d.addLine(QStringLiteral("line") + field, {left, y + 225, dayValue - 60, 0});
    };
    y = 160;
    d.addLabel(QStringLiteral("lblSingleTrack"), {dayLeft, y, dayValue - 60, 220}, QStringLiteral("Single Track"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    d.addLabel(QStringLiteral("lblMultiTrack"), {dayTwinLeft, y, dayValue - 60, 220}, QStringLiteral("Multi Track"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    y = 420;
    d.addLabel(QStringLiteral("lblCodeD-1"), {dayCode, y, code - 40, 220}, QStringLiteral("D-1")).fixedPitch().size(8).center();
    day(1, QStringLiteral("NumberOfSchDayST"), dayLeft);
    d.addLabel(QStringLiteral("lblCodeD-2"), {dayTwinCode, y, code - 40, 220}, QStringLiteral("D-2")).fixedPitch().size(8).center();
    day(2, QStringLiteral("NumberOfSchDayMT"), dayTwinLeft);
    y += 340;
    d.addLabel(QStringLiteral("lblDaysOfOperation"), {0, y, dayCaption, 220}, QStringLiteral("Days of Operation"))
        .fixedPitch()
        .size(8)
        .bold();
    d.addLabel(QStringLiteral("lblClassroomDays"), {dayTwinCode, y, code + dayValue - 60, 220}, QStringLiteral("Classroom-based"))
        .fixedPitch()
        .size(8)
        .bold()
        .right();
    y += 280;
    for (const TrackLine& l : kTrackLines) {
        const QString column = QLatin1String(l.column);
        d.addLabel(QStringLiteral("lblCaptionD-%1").arg(l.number), {0, y, dayCaption, 220}, QLatin1String(l.caption)).size(8);
        d.addLabel(QStringLiteral("lblCodeD-%1").arg(l.number), {dayCode, y, code - 40, 220},
                   QStringLiteral("D-%1").arg(l.number))
            .fixedPitch()
            .size(8)
            .center();
        day(l.number, column, dayLeft);
        d.addLabel(QStringLiteral("lblCodeD-%1").arg(l.number + 1), {dayTwinCode, y, code - 40, 220},
                   QStringLiteral("D-%1").arg(l.number + 1))
            .fixedPitch()
            .size(8)
            .center();
        day(l.number + 1, QStringLiteral("Class") + column, dayTwinLeft);
        y += 260;
    }
    d.height = y + 80;
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    return r;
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

// The SELPA unit's heading lines from its LEA row of the report year, its own kind first.
void setSelpaHeader(Report& report, const PrintRequest& r)
{
    Recordset lea = query(QStringLiteral("select * from qor_leas where school_district_id = ? and school_id = ? "
                                         "and county_id = ? and fiscal_year = ? order by lea_type desc"),
                          {qlonglong(r.districtId), qlonglong(r.schoolId), qlonglong(r.countyId), qlonglong(r.reportYear)});
    if (lea.recordCount() <= 0)
        return;
    lea.moveFirst();
    setCaption(report, kHeading, "lblDistrictName", "District: " + text(lea.value(QStringLiteral("school_district_name"))));
    setCaption(report, kHeading, "lblCountyID", vb::Format(lea.value(QStringLiteral("county_id")), "00"));
    setCaption(report, kHeading, "lblCountyName", "County: " + text(lea.value(QStringLiteral("county_name"))));
    setCaption(report, kHeading, "lblDistrictID", text(lea.value(QStringLiteral("school_district_id"))));
    setCaption(report, kHeading, "lblName", text(lea.value(QStringLiteral("SELPA_Name"))));
    setCaption(report, kHeading, "lblAu", text(lea.value(QStringLiteral("SELPA_AU_Name"))));
    setCaption(report, kHeading, "lblLea", text(lea.value(QStringLiteral("school_district_name"))));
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
            setSelpaHeader(*report, r);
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

void PrintInfantFundingAllocation(const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    QString result;
    const bool done = tv::runAction(QStringLiteral("modMain"), QStringLiteral("PrintInfantFundingAllocation"), [&] {
        const QString formName = r.formName.isEmpty() ? r.tableKey : r.formName;
        std::unique_ptr<Report> report = GetReport(formName);
        if (!report || report->name() != QLatin1String("rptInfantFundingAllocation"))
            throw ReportError(QStringLiteral("%1 is not the infant entitlement report.").arg(formName));
        const QString table = checkedTable(QStringLiteral("INFANTFUNDINGBP"));
        Recordset rows = query(QStringLiteral("select IFP.*, EdpNumber.* from %1 IFP, EdpNumber "
                                              "where upper(EdpNumber.TableName) = 'INFANTFUNDINGBP' and IFP.COUNTY_ID = ? "
                                              "and IFP.SCHOOL_ID = ? and IFP.SCHOOL_DISTRICT_ID = ? and IFP.FISCAL_YEAR = ? "
                                              "and IFP.PERIOD_ID = ?")
                                   .arg(table),
                               {qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.districtId),
                                qlonglong(r.reportYear), qlonglong(r.reportPeriod)});
        if (rows.recordCount() <= 0) {
            result = QStringLiteral("No Records to Print");
            return;
        }
        // The summary: one line per member district.
        QString list1, list2, list3;
        if (!r.blank) {
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                list1 += vb::Format(rows.value(QStringLiteral("Actual_County")), "00") + QString(5, QLatin1Char(' ')) +
                         vb::Format(rows.value(QStringLiteral("SelpaAuDist")), "00000") + QString(5, QLatin1Char(' ')) +
                         text(rows.value(QStringLiteral("SchoolDistrictName"))) + kLineEnd;
                list2 += vb::Format(rows.value(QStringLiteral("C17")), "#,##0") + kLineEnd;
                list3 += QStringLiteral("$") + kLineEnd;
            }
        }
        rows.moveFirst();
        report->setDataSource(rows);
        setCaption(*report, kHeading, "lblFormName", QStringLiteral("SELPA Infant Funding Ages 0-2 Program Report"));
        setCaption(*report, kHeading, "LBLFISCALYEAR", r.fiscalYearText);
        setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        report->setCaption(QStringLiteral("Infant Funding \\ ") + r.fiscalYearText + " \\ " + r.periodText + " \\ " +
                           r.countyName + " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        setSelpaHeader(*report, r);
        setCaption(*report, QStringLiteral("Section6"), "lblList1", list1);
        setCaption(*report, QStringLiteral("Section6"), "lblList2", list2);
        setCaption(*report, QStringLiteral("Section6"), "lblList3", list3);
        QString failure;
        printOrPreview(*report, batch, failure);
        result = failure.isEmpty() ? QStringLiteral("Report Printed") : QStringLiteral("Print Failed");
    });
    // A step abandoned in the error box never counts as printed.
    if (!done)
        result = QStringLiteral("Print Failed");
    if (r.resultText)
        *r.resultText = result;
}

namespace {

// Units allocated and operated in the six settings, P-1 and P-2 side by side (lines A-1 to
// A-12), from `top` down; answers the top of what follows.
int addUnitComparison(Section& d, int top, int w)
{
    const QString units = QStringLiteral("#,##0.00;(#,##0.00)");
    d.addLabel(QStringLiteral("lblComparison"), {0, top, w, 220},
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
        d.addLabel(QStringLiteral("lblPeriod%1").arg(b + 1), {left, top + 300, block, 220}, QLatin1String(periods[b]))
            .fixedPitch()
            .bold()
            .center();
        d.addLabel(QStringLiteral("lblAllocated%1").arg(b + 1), {left + code, top + 560, value - 60, 220},
                   QStringLiteral("Allocated"))
            .fixedPitch()
            .bold()
            .right();
        d.addLabel(QStringLiteral("lblOperated%1").arg(b + 1), {left + code + value, top + 560, value - 60, 220},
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
    int y = top + 860;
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
    return y;
}

// One line of the entitlement report's lower blocks: a heading when it has no code.
struct EntitlementLine {
    const char* code;
    const char* caption;
    const char* allocated;  // "": no box in the allocated column
    const char* operated;
};

// The entitlement of one member district: the units compared as on the allocation report,
// their averages, the rates and ratios, and the entitlement lines; the summary of every member
// and the SELPA total in the report footer.
void addEntitlementBody(Report& r, int w)
{
    Section& d = r.addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    d.setPageBreak(PageBreak::Before);
    d.addField(QStringLiteral("txtActual_County"), {0, 60, 500, 220}, QStringLiteral("Actual_County"), QStringLiteral("00"))
        .fixedPitch()
        .bold();
    d.addField(QStringLiteral("txtSelpaAuDist"), {600, 60, 900, 220}, QStringLiteral("SelpaAuDist"), QStringLiteral("00000"))
        .fixedPitch()
        .bold();
    d.addField(QStringLiteral("txtSchoolDistrictName"), {1600, 60, 5400, 220}, QStringLiteral("SchoolDistrictName"))
        .fixedPitch()
        .bold();
    d.addLabel(QStringLiteral("lblReference"), {w - 2000, 60, 2000, 220}, QStringLiteral("[E.C. 56432]")).fixedPitch().right();
    int y = addUnitComparison(d, 380, w);

    // Right-hand columns of the lower blocks.
    const int value = 1500;
    const int operatedLeft = w - value;
    const int allocatedLeft = operatedLeft - value - 100;
    const int codeLeft = allocatedLeft - 640;
    const int captionWidth = codeLeft - 100;
    int n = 0;
    auto heading = [&](const QString& caption, bool centred) {
        auto& l = d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {0, y, centred ? w : captionWidth, 220}, caption);
        l.fixedPitch().bold().grow();
        if (centred)
            l.center();
        y += 280;
    };
    auto columnHeadings = [&] {
        d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {allocatedLeft, y, value - 60, 220}, QStringLiteral("Allocated"))
            .fixedPitch()
            .bold()
            .right();
        d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {operatedLeft, y, value - 60, 220}, QStringLiteral("Operated"))
            .fixedPitch()
            .bold()
            .right();
        y += 280;
    };
    auto lines = [&](std::initializer_list<EntitlementLine> list, const QString& format, bool dollar) {
        for (const EntitlementLine& l : list) {
            if (!*l.code) {
                heading(QLatin1String(l.caption), false);
                continue;
            }
            const QString code = QLatin1String(l.code);
            d.addLabel(QStringLiteral("lblCaption") + code, {0, y, captionWidth, 220}, QLatin1String(l.caption))
                .size(8)
                .grow();
            d.addLabel(QStringLiteral("lblCode") + code, {codeLeft, y, 540, 220}, code).fixedPitch().size(8).center();
            for (const auto& [field, left] : {std::pair{l.allocated, allocatedLeft}, std::pair{l.operated, operatedLeft}}) {
                if (!*field)
                    continue;
                if (dollar)
                    d.addLabel(QStringLiteral("lblDollar") + QLatin1String(field), {left, y, 200, 220}, QStringLiteral("$"))
                        .fixedPitch()
                        .size(8);
                d.addField(QStringLiteral("txt") + QLatin1String(field), {left + 200, y, value - 260, 220},
                           QLatin1String(field), format)
                    .fixedPitch()
                    .size(8)
                    .right();
                d.addLine(QStringLiteral("line") + QLatin1String(field), {left + 200, y + 230, value - 260, 0});
            }
            y += 300;
        }
    };

    y += 160;
    heading(QStringLiteral("Average Units"), true);
    heading(QStringLiteral("(P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2"), true);
    d.addLabel(QStringLiteral("lblNote"), {0, y, w, 220},
               QStringLiteral("(For funding, take the lesser units of each column, in each setting. To calculate,compare the "
                              "sum of P1 and P2 Allocated divided by 2, and the sum of P1 and P2 Operated, divided by 2. "
                              "Except for DIS FTE, compare the sum of P1 and P2 Allocated, divided by 2, to DIS FTE Operated "
                              "an estimation through June of current fiscal year)"))
        .size(7)
        .grow();
    y += 680;
    columnHeadings();
    lines({{"A-13", "Special Day Class (1 Aide) Severe", "P1P2AllocSDC1Se", "P1P2AllocSDC1SeOp"},
           {"A-14", "Special Day Class (2 Aides) Severe", "P1P2AllocSDC2Se", "P1P2AllocSDC2SeOp"},
           {"A-15", "Special Day Class (1 Aide) Non-Severe", "P1P2AllocSDC1NSe", "P1P2AllocSDC1NseOp"},
           {"A-16", "Special Day Class (2 Aides) Non-Severe", "P1P2AllocSDC2Nse", "P1P2AllocSDC2NseOp"},
           {"A-17", "Resource Specialist Programs (1 Aide)", "P1P2AllocResSplt", "P1P2AllocResSpltOp"},
           {"A-18", "Designated Instruction & Services", "P1P2AllocDIS", ""},
           {"A-19", "Designated Instruction & Services Full - Time Equivalents (Certified Units + (Classified Units * B-12/B-10))",
            "", "P1P2AllocDISOp"},
           {"A-20", "TOTAL", "P1P2TotalAlloc", "P1P2TotalOp"}},
          QStringLiteral("#,##0.00;(#,##0.00)"), false);
    y += 100;
    d.addLine(QStringLiteral("lineRates"), {0, y, w, 0});
    y += 80;
    heading(QStringLiteral("Rates & Ratios"), false);
    y -= 280;
    columnHeadings();
    const QString amounts = QStringLiteral("#,##0;(#,##0)");
    lines({{"B-1", "Base COLA Amount Increase - Special Day Class", "", "COLASDC"},
           {"B-2", "Base COLA Amount Increase - Resource Specialist Program", "", "COLARSP"},
           {"B-3", "Base COLA Amount Increase - Designated Instruction & Services", "", "COLADIS"},
           {"B-4", "Base COLA Amount -  Aides", "", "COLAAides"},
           {"", "Special Day Class Base Rate -", "", ""},
           {"B-5", "Prior Year SDC Base Rate", "", "SDCrate"},
           {"B-6", "SDC Base Rate (B-1 + B-5)", "", "CYSDCrate"},
           {"", "Resource Specialist Program Base Rate -", "", ""},
           {"B-7", "Prior Year RSP Base Rate", "", "RSPrate"},
           {"B-8", "RSP Base Rate (B-2 + B-7)", "", "CYRSPrate"},
           {"", "Designated Instruction & Services Base Rate -", "", ""},
           {"B-9", "Prior Year DIS Base Rate", "", "DISrate"},
           {"B-10", "DIS Base Rate (B-3 + B-9)", "", "CYDISrate"},
           {"", "Aide Base Rate -", "", ""},
           {"B-11", "Prior Year Aide Base Rate", "", "AideRate"},
           {"B-12", "Aide Base Rate 1 (B-4 + B-11)", "", "CY1AideRate"},
           {"B-13", "Aide Base Rate 2 (B-12 * 2)", "", "CY2AideRate"}},
          amounts, true);
    lines({{"B-14", "Support Services Ratio (SSR)", "", "SSR"},
           {"B-15", "Non-Severe Support Services Ratio (NSSSR)", "", "NSSSR"},
           {"B-16", "Severe Support Services Ratio (SSSR)", "", "SSSR"}},
          QStringLiteral("#,##0.0000;(#,##0.0000)"), false);
    y += 100;
    d.addLine(QStringLiteral("lineEntitlement"), {0, y, w, 0});
    y += 80;
    heading(QStringLiteral("Calculation of Funding for Instructional Personnel Service Units"), false);
    lines({{"", "Special Day Class Severe Units", "", ""},
           {"C-1",
            "Special Day Class (1 Aide) - Severe Infant Units (Use lesser of the average units of P1 and P2 Allocated vs "
            "Operated) Lesser of A-13 * (B-6 + B-12)",
            "", "C1"},
           {"C-2",
            "Special Day Class (2 Aides) - Severe Infant Units (Use Lesser of the average units of P1 and P2 Allocated Vs "
            "Operated) Lesser of A-14 * (B-6 + B-13)",
            "", "C2"},
           {"C-3", "Sub-Total SDC Severe Infant Entitlement      (C-1 + C-2)", "", "C3"},
           {"C-4", "Severe Support Services Entitlement (C-3 * B-16)", "", "C4"},
           {"C-5", "TOTAL SDC Severe Entitlement (C-3 + C-4)", "", "C5"},
           {"", "Special Day Class Non-Severe Units", "", ""},
           {"C-6",
            "Special Day Class (1 Aide) - Non - Severe Infant Units (Use lesser of the average units of P1 and P2 Allocated "
            "vs Operated) Lesser of A-15 * (B-6 + B-12)",
            "", "C6"},
           {"C-7",
            "Special Day Class (2 Aides) - Non - Severe Infant Units (Use Lesser of the average units of P1 and P2 Allocated "
            "Vs Operated) Lesser of A-16 * (B-6 + B-13)",
            "", "C7"},
           {"C-8", "Sub-Total SDC Non - Severe Infant Entitlement          (C-6 + C-7)", "", "C8"},
           {"C-9", "Non Severe Support Services Entitlement (C-8 * B-15)", "", "C9"},
           {"C-10", "TOTAL SDC Non-Severe Entitlement (C-8 + C-9)", "", "C10"},
           {"", "Resource Specialist Program Units", "", ""},
           {"C-11",
            "Resource Specialist Program (1 Aide) - Unit Calculation (Use lesser of the average units of P1 and P2 "
            "Allocated vs Operated) Lesser of A-17 * (B-8 + B-12)",
            "", "C11"},
           {"C-12", "Non Severe Support Services Entitlement (C-11 * B-15)", "", "C12"},
           {"C-13", "TOTAL RSP Entitlement (C-11 + C-12)", "", "C13"},
           {"", "Designated Instruction & Services Units", "", ""},
           {"C-14",
            "Designated Instruction & Services Units Calculation (DIS FTE for Classified Employees converted when averaging "
            "P1/P2 DIS Operated Units) Lesser of A-18 or A-19 * B-10",
            "", "C14"},
           {"C-15", "Non Severe Support Services Entitlement (C-14 * B-15)", "", "C15"},
           {"C-16", "TOTAL DIS Entitlement (C-14 + C-15)", "", "C16"},
           {"C-17", "Total State Infant Program Entitlement (C-5 + C-10 + C-13 + C-16)", "", "C17"}},
          amounts, true);
    d.height = y + 60;

    tv::report::addEntryReportFooter(r);
    Section& f = r.addSection(SectionKind::ReportFooter, QStringLiteral("Section6"), 0);
    f.setPageBreak(PageBreak::Before);
    f.addLabel(QStringLiteral("lblSummary"), {0, 60, w, 240}, QStringLiteral("SUMMARY")).fixedPitch().bold().center();
    f.addLabel(QStringLiteral("lblList1"), {0, 420, allocatedLeft - 100, 220}, QString()).fixedPitch().size(8).grow();
    f.addLabel(QStringLiteral("lblList3"), {operatedLeft, 420, 200, 220}, QStringLiteral("$")).fixedPitch().size(8).grow();
    f.addLabel(QStringLiteral("lblList2"), {operatedLeft + 200, 420, value - 260, 220}, QString())
        .fixedPitch()
        .size(8)
        .right()
        .grow();
    // Twenty ruled lines with their "$" under the list, for members written in by hand.
    int rule = 900;
    for (int i = 0; i < 20; ++i, rule += 260) {
        f.addLine(QStringLiteral("Extra%1").arg(3 * i + 1), {0, rule, allocatedLeft - 100, 0});
        f.addLabel(QStringLiteral("Extra%1").arg(3 * i + 2), {operatedLeft, rule - 220, 200, 220}, QStringLiteral("$"))
            .fixedPitch()
            .size(8);
        f.addLine(QStringLiteral("Extra%1").arg(3 * i + 3), {operatedLeft + 200, rule, value - 260, 0});
    }
    const int total = rule + 60;
    f.addLine(QStringLiteral("lineTotal"), {operatedLeft, total - 60, value - 60, 0});
    f.addLabel(QStringLiteral("lblTotal"), {0, total, allocatedLeft - 100, 220}, QStringLiteral("Total SELPA Infant Program Entitlement"))
        .fixedPitch()
        .bold();
    f.addLabel(QStringLiteral("lblTotalDollar"), {operatedLeft, total, 200, 220}, QStringLiteral("$")).fixedPitch().bold();
    f.addField(QStringLiteral("Function1"), {operatedLeft + 200, total, value - 260, 220}, QStringLiteral("C17"),
               QStringLiteral("#,##0"))
        .fixedPitch()
        .bold()
        .right()
        .sum();
    f.height = total + 320;
}

} // namespace

std::unique_ptr<Report> makeInfantReport(const QString& designerName)
{
    const bool transfer = designerName.compare(QLatin1String("rptInfantFundingTransfer"), Qt::CaseInsensitive) == 0;
    const bool justification =
        designerName.compare(QLatin1String("rptInfantFundingJustification"), Qt::CaseInsensitive) == 0;
    const bool allocation =
        designerName.compare(QLatin1String("rptInfantFundingAllocationData"), Qt::CaseInsensitive) == 0;
    const bool entitlement = designerName.compare(QLatin1String("rptInfantFundingAllocation"), Qt::CaseInsensitive) == 0;
    if (!transfer && !justification && !allocation && !entitlement)
        return nullptr;
    auto r = std::make_unique<Report>(transfer        ? QStringLiteral("rptInfantFundingTransfer")
                                      : justification ? QStringLiteral("rptInfantFundingJustification")
                                      : allocation    ? QStringLiteral("rptInfantFundingAllocationData")
                                                      : QStringLiteral("rptInfantFundingAllocation"));
    if (transfer)
        r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    else if (entitlement)
        r->addSection(SectionKind::ReportHeader, QStringLiteral("Section5"), 0);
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
    if (entitlement) {
        addEntitlementBody(*r, w);
        return r;
    }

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
        int y = addUnitComparison(d, 380, w);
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
    tv::report::registerReportDesigner(QStringLiteral("rptSciCsTrack"), [] { return makeRptSciCsTrack(); });
    registerPrintRoutine(QStringLiteral("PrintSciCsTrack"), PrintSciCsTrack);
    for (const QString& designer : {QStringLiteral("rptInfantFundingTransfer"), QStringLiteral("rptInfantFundingJustification"),
                                    QStringLiteral("rptInfantFundingAllocationData"), QStringLiteral("rptInfantFundingAllocation")})
        tv::report::registerReportDesigner(designer, [designer] { return makeInfantReport(designer); });
    registerPrintRoutine(QStringLiteral("PrintInfantFundingAllocationData"), PrintInfantFundingAllocationData);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingTransfer"), PrintInfantFundingTransfer);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingJustification"), PrintInfantFundingJustification);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingAllocation"), PrintInfantFundingAllocation);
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
