#include "printing/mPrintForm.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "platform/VbFormat.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "platform/Connection.h"
#include "printing/PrintFigures.h"
#include "printing/ReportRenderer.h"
#include "printing/RunTally.h"
#include "printing/modReports.h"

#include <QCoreApplication>
#include <QHash>

bool bBatchPrint = false;
QString strPrintLog;
bool bPrintFromScreen = false;
qint16 intCharterPrintChoice = 0;
qint16 intTaxPrintChoice = 0;

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::ReportError;

namespace {

const QString kHeading = QStringLiteral("Section1");
const QString kFooter = QStringLiteral("Sec45");
const QString kLineEnd = QStringLiteral("\r\n");

QHash<QString, FormPrintHooks>& hookTable()
{
    static QHash<QString, FormPrintHooks> table = builtInFormPrintHooks();
    return table;
}

const FormPrintHooks& hooksFor(const QString& key)
{
    static const FormPrintHooks none;
    const auto it = hookTable().constFind(key.toUpper());
    return it == hookTable().constEnd() ? none : *it;
}

bool isRocpOrSelpaAllocation(const QString& formKey)
{
    static const QStringList forms{"ROCPLOCAL", "ROCPSCHOOLREVLOCAL", "ROCPSCHOOL", "SELPAADAALLOC", "SPEDTAXALLOC"};
    return forms.contains(formKey);
}

// The fallback block's own list, which lacks ROCPLOCAL.
bool isFallbackAllocation(const QString& formKey)
{
    static const QStringList forms{"ROCPSCHOOLREVLOCAL", "ROCPSCHOOL", "SELPAADAALLOC", "SPEDTAXALLOC"};
    return forms.contains(formKey);
}

bool isInfantForm(int formNo)
{
    return formNo == 100 || formNo == 101 || formNo == 102;
}

// A column of the current row; "table.column" finds a joined column by its origin. A column
// the rows lack is a failure, as the heading's contract says.
QVariant columnValue(const Recordset& rows, const QString& column)
{
    int index = rows.fieldIndex(column);
    const int dot = column.indexOf(QLatin1Char('.'));
    if (index < 0 && dot > 0) {
        const QString table = column.left(dot);
        const QString name = column.mid(dot + 1);
        for (int i = 0; i < rows.fieldCount() && index < 0; ++i) {
            const FieldInfo& f = rows.field(i);
            const QString origin = f.baseColumn.isEmpty() ? f.name : f.baseColumn;
            if (f.baseTable.compare(table, Qt::CaseInsensitive) == 0 && origin.compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        }
    }
    if (index < 0)
        throw ReportError(QStringLiteral("The column %1 is not in the rows to print.").arg(column));
    if (rows.eof() || rows.bof())
        throw ReportError(QStringLiteral("There is no row to read the column %1 from.").arg(column));
    return rows.value(index);
}

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || vb::CStr(v).isEmpty();
}

QString text(const QVariant& v)
{
    return vb::CStr(v);
}

void setCaption(Report& report, const QString& section, const QString& control, const QString& caption)
{
    report.control(section, control).setCaption(caption);
}

Recordset query(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

Recordset& firstRow(PrintJob& job)
{
    job.mainRows.moveFirst();
    return job.mainRows;
}

// The certificate label, when the status row carries a number; otherwise it keeps its designed caption.
void setCertificateCaption(Report& r, const Recordset* status)
{
    if (!status)
        return;
    const QVariant number = status->value(QStringLiteral("CERTIFICATE_NUMBER"));
    if (!isEmptyValue(number))
        setCaption(r, kHeading, "lblCertKey", certificateLabelText(qint32(number.toLongLong())));
}

// District and county captions of an allocation form, which speak for the logged-on LEA.
void setLeaCaptions(Report& r, const clsGlobalParam& g)
{
    setCaption(r, kHeading, "lblDistrictName", "District: " + g.DistrictName);
    setCaption(r, kHeading, "lblCountyID", vb::Format(g.CountyID, "00"));
    setCaption(r, kHeading, "lblCountyName", "County: " + g.CountyName);
}

// District and county captions read from an LEA row; the county number's column is named as the
// row's query names it.
void setLeaCaptions(Report& r, const Recordset& row, const QString& countyIdColumn)
{
    setCaption(r, kHeading, "lblDistrictName", "District: " + text(columnValue(row, "school_district_name")));
    setCaption(r, kHeading, "lblCountyID", vb::Format(columnValue(row, countyIdColumn), "00"));
    setCaption(r, kHeading, "lblCountyName", "County: " + text(columnValue(row, "county_name")));
}

// The school and charter numbers, empty on a district's own row. Returns whether the row is a school's.
bool setSchoolCaption(Report& r, const Recordset& row, const QVariant& school)
{
    if (isEmptyValue(school) || school.toLongLong() == 0) {
        setCaption(r, kHeading, "lblSchoolID", QString());
        return false;
    }
    setCaption(r, kHeading, "lblSchoolID",
               vb::Format(school, "0000000") + "  " + vb::Format(columnValue(row, "charter_no"), "0000"));
    return true;
}

void applyWindowSize(PrintJob& job)
{
    // The platform's preview window is 740 by 520 pixels, whatever the screen.
    job.report->setWindowSize(QSize(740, 520));
}

// ---- heading by table kind and its fallback ----

// The school line of a form heading: an allocation form keeps the logged-on LEA's number, a
// school's own row adds the school's name to the district's.
void setSchoolCaptions(Report& r, const Recordset& row, const clsGlobalParam& g, bool allocation)
{
    const QVariant school = columnValue(row, "qor_leas.school_id");
    if (!setSchoolCaption(r, row, school))
        return;
    if (allocation)
        setCaption(r, kHeading, "lblDistrictID", QString::number(g.DistrictID));
    else if (school.toLongLong() == -1)
        setCaption(r, kHeading, "lblDistrictName", "District: " + text(columnValue(row, "school_district_name")));
    else
        setCaption(r, kHeading, "lblDistrictName",
                   "District: " + text(columnValue(row, "school_district_name")) + " : " +
                       text(columnValue(row, "school_name")));
}

void headingByTableKind(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = job.gParam;
    const bool allocation = isRocpOrSelpaAllocation(job.formKey);

    setCertificateCaption(r, statusRowOf(job));

    Recordset& row = firstRow(job);
    if (allocation)
        setLeaCaptions(r, g);
    else
        setLeaCaptions(r, row, "qor_leas.county_id");

    if (job.formKey == "SECOSTPOOL" || job.formKey == "SENPSLCI" || job.formKey == "SESNF") {
        setCaption(r, kHeading, "lblName", text(columnValue(row, "SELPA_Name")));
        setCaption(r, kHeading, "lblAu", text(columnValue(row, "SELPA_AU_Name")));
        setCaption(r, kHeading, "lblLea", text(columnValue(row, "school_district_name")));
    }

    if (job.formName == QLatin1String("CS_BA")) {
        // A county whose charter schools are filled in by the county office shows the office's code.
        const Recordset filled = query(QStringLiteral("select * from qor_leas where county_id = ? and fiscal_year = ? "
                                                      "and lea_type = 4 and cs_ba_charter_fill_by_dist = -1"),
                                       {g.CountyID, g.ReportYear});
        QString code = QString::number(g.DistrictID);
        if (!filled.isEmpty()) {
            Recordset office = query(
                QStringLiteral("select * from qor_leas where county_id = ? and fiscal_year = ? and lea_type = 2"),
                {g.CountyID, g.ReportYear});
            office.moveFirst();
            code = text(columnValue(office, "school_district_id"));
        }
        setCaption(r, kHeading, "lblDistrictID", code);
    } else if (allocation) {
        setCaption(r, kHeading, "lblDistrictID", QString::number(g.DistrictID));
    } else {
        setCaption(r, kHeading, "lblDistrictID", text(columnValue(row, "qor_leas.school_district_id")));
    }

    setSchoolCaptions(r, row, g, allocation);
}

void fallbackHeading(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = job.gParam;
    const bool allocation = isFallbackAllocation(job.formKey);
    Recordset& row = firstRow(job);

    // The certificate label: when the row carries a key, the number comes from the status row.
    const int certKeyColumn = row.fieldIndex(QStringLiteral("cert_key"));
    if (certKeyColumn >= 0 && !isEmptyValue(row.value(certKeyColumn))) {
        const Recordset* status = nullptr;
        try {
            status = statusRowOf(job);
        } catch (const std::exception&) {
            status = nullptr;  // the label keeps its designed caption
        }
        setCertificateCaption(r, status);
    }

    if (allocation) {
        setLeaCaptions(r, g);
        setCaption(r, kHeading, "lblDistrictID", QString::number(g.DistrictID));
    } else {
        setLeaCaptions(r, row, "qor_leas.county_id");
        setCaption(r, kHeading, "lblDistrictID", text(columnValue(row, "qor_leas.school_district_id")));
    }

    setSchoolCaptions(r, row, g, allocation);
}

QString statusCount(PrintJob& job)
{
    const Recordset* status = statusRowOf(job);
    return status ? text(status->value(QStringLiteral("NUM_RECORD"))) : QString();
}

// Prints the report on the default printer; the log line says what came of it.
void printAndLog(PrintJob& job, const QString& prefix, const QString& count)
{
    tv::pumpEvents();
    if (job.report->PrintReport())
        strPrintLog += prefix + QStringLiteral("- Number of Record(s) Printed = ") + count + kLineEnd;
    else
        logPrintFailed(prefix + QStringLiteral("- "), job.report->lastError());
}

// The class size penalty report's own heading and output.
void classSizePrintPath(PrintJob& job)
{
    fillClassSizeHeading(job);
    job.report->setOrientation(2);
    if (bBatchPrint) {
        // This path's count line has a blank before the dash.
        printAndLog(job, QStringLiteral("\t "), statusCount(job));
        job.report.reset();
    } else {
        job.report->Show();
    }
}

// A charter school's title gets a second line saying whether it is funded directly.
void addDirectFundedLine(PrintJob& job)
{
    const QString kind = text(columnValue(firstRow(job), QStringLiteral("CHARTERFUNDINGTYPE"))).trimmed();
    if (kind.isEmpty())
        return;
    ReportControl& title = job.report->control(kHeading, QStringLiteral("lblFormName"));
    title.setCaption(title.caption + kLineEnd +
                     (kind == QLatin1String("D") ? QStringLiteral(" Direct Funded Charter School -- Yes")
                                                 : QStringLiteral(" Direct Funded Charter School -- No")));
    job.headingText = title.caption;
}

enum class Next { End, Heading, PrintStageOnly };

// Steps up to the window size; a failure here shows the error report and ends the print.
Next prepare(PrintJob& job)
{
    const clsGlobalParam& g = job.gParam;
    job.formName = g.formname;
    job.formKey = g.formname.toUpper();
    job.fiscalYearText = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    job.countyText = QStringLiteral("County : ") + g.CountyName;
    job.districtText = QStringLiteral("District : ") + g.DistrictName;

    const FormPrintHooks& form = hooksFor(job.formKey);
    if (form.beforeReport && !form.beforeReport(job))
        return Next::End;

    if (form.chooseReport)
        job.report = form.chooseReport(job);
    else if (job.formKey == "SENPSLCI" && job.bSummary)
        job.report = tv::report::CreateReport(QStringLiteral("rptSeNpsLciFormSummary"));
    else if (job.formKey == "ATTCSBGCOE" && intCharterPrintChoice == 2)
        job.report = GetReport(QStringLiteral("ATTCSBGCOEADA"));
    else
        job.report = GetReport(job.formName);
    if (!job.report) {
        // A run logs it on the LEA's line rather than stopping at a message for every LEA.
        if (bBatchPrint)
            logNoPrintedLayout(QStringLiteral("\t- "), g.FormDisplayName);
        else
            tv::showNoPrintedLayout(g.FormDisplayName);
        return Next::End;
    }

    const auto [sql, params] = form.mainRowsQuery ? form.mainRowsQuery(job) : standardPrintQuery(job.tableName, g);
    job.mainRows = query(sql, params);

    if (job.mainRows.recordCount() <= 0) {
        if (bBatchPrint && isInfantForm(g.FormNo))
            strPrintLog += QStringLiteral("\t\t\t- No Records to Print") + kLineEnd;
        if (form.onNoRows)
            return form.onNoRows(job) ? Next::PrintStageOnly : Next::End;
        logNoRecords(QStringLiteral("\t- "));
        return Next::End;
    }

    job.report->setDataSource(job.mainRows);

    const FormPrintHooks& designer = hooksFor(job.report->name());
    if (designer.figures)
        designer.figures(job);
    if (designer.printPath) {
        designer.printPath(job);
        return Next::End;
    }
    if (job.report->name().compare(QLatin1String("rptBRL_SD_CSP_NEW"), Qt::CaseInsensitive) == 0) {
        classSizePrintPath(job);
        return Next::End;
    }

    fillHeadingCommonPart(job);
    addDirectFundedLine(job);
    applyWindowSize(job);
    return Next::Heading;
}

} // namespace

// ---- public pieces ----

void registerFormPrintHooks(const QString& key, FormPrintHooks hooks)
{
    hookTable().insert(key.toUpper(), std::move(hooks));
}

void unregisterFormPrintHooks(const QString& key)
{
    hookTable().remove(key.toUpper());
}

FormPrintHooks& formPrintHooks(const QString& key)
{
    return hookTable()[key.toUpper()];
}

QString certificateLabelText(qint32 certificateNumber)
{
    return QStringLiteral("Certificate Number: ") + tv::certificateNumberText(certificateNumber);
}

std::pair<QString, QVariantList> standardPrintQuery(const QString& tableName, const clsGlobalParam& g)
{
    const QString table = tv::sharedConnection().canonicalTable(tableName);
    if (table.isEmpty())
        throw ReportError(QStringLiteral("The table %1 is not in the database.").arg(tableName));
    const QString t = tv::quoteIdentifier(table);
    // The LEA table holds a row per fiscal year, and a district may carry a second row as a
    // SELPA unit: one LEA row per form row, of the form's year and the LEA's own kind.
    const QString sql =
        QStringLiteral("select * from %1, qor_leas where qor_leas.school_district_id = ? and qor_leas.county_id = ? "
                       "and %1.fiscal_year = ? and %1.county_id = ? and %1.period_id = ? "
                       "and %1.school_district_id = ? and %1.school_id = ? "
                       "and qor_leas.school_district_id = ? and qor_leas.school_id = ? "
                       "and qor_leas.fiscal_year = %1.fiscal_year "
                       "and qor_leas.lea_type = (select min(l.lea_type) from qor_leas l "
                       "where l.fiscal_year = qor_leas.fiscal_year and l.county_id = qor_leas.county_id "
                       "and l.school_district_id = qor_leas.school_district_id and l.school_id = qor_leas.school_id)")
            .arg(t);
    return {sql,
            {g.DistrictID, g.CountyID, g.ReportYear, g.CountyID, g.ReportPeriod, g.DistrictID, g.SchoolId,
             g.DistrictID, g.SchoolId}};
}

const Recordset* statusRowOf(PrintJob& job)
{
    if (!job.statusRow) {
        const clsGlobalParam& g = job.gParam;
        job.statusRow = query(QStringLiteral("select * from LEA_FORMS_STATUS where SCHOOL_ID = ? and "
                                             "SCHOOL_DISTRICT_ID = ? and COUNTY_ID = ? and FISCAL_YEAR = ? and "
                                             "PERIOD_ID = ? and FORM_NO = ?"),
                              {g.SchoolId, g.DistrictID, g.CountyID, g.ReportYear, g.ReportPeriod, g.FormNo});
        job.statusRow->moveFirst();
    }
    return job.statusRow->isEmpty() ? nullptr : &*job.statusRow;
}

void fillHeadingCommonPart(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = job.gParam;
    setCaption(r, kHeading, "lblFormName", g.FormDisplayTitle);
    setCaption(r, kHeading, "LBLFISCALYEAR", job.fiscalYearText);
    setCaption(r, kHeading, "LBLPERIOD", g.PeriodText);
    setCaption(r, kFooter, "lblVersion", QString::number(g.ReportYear) + "-" + tv::versionText());
    const bool otherMode = gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
    if (otherMode)
        r.control(kHeading, "lblCertKey").setVisible(false);
    setCaption(r, kFooter, "label4", tv::report::productLine(otherMode));
    r.setCaption(g.FormDisplayName + " \\ " + job.fiscalYearText + " \\ " + g.PeriodText + " \\ " + job.countyText +
                 " \\ " + job.districtText);
}

void fillCommonHeading(PrintJob& job)
{
    fillHeadingCommonPart(job);
    addDirectFundedLine(job);
    applyWindowSize(job);
    try {
        headingByTableKind(job);
    } catch (...) {
        fallbackHeading(job);
    }
}

void fillClassSizeHeading(PrintJob& job)
{
    Report& r = *job.report;
    const clsGlobalParam& g = job.gParam;
    fillHeadingCommonPart(job);
    applyWindowSize(job);

    Recordset lea = query(QStringLiteral("select * from qor_leas where school_id = ? and school_district_id = ? and "
                                         "county_id = ? and fiscal_year = ? order by lea_type"),
                          {g.SchoolId, g.DistrictID, g.CountyID, g.ReportYear});
    lea.moveFirst();
    setLeaCaptions(r, lea, "county_id");
    setCaption(r, kHeading, "lblDistrictID", text(columnValue(lea, "school_district_id")));
    const QVariant school = columnValue(lea, "school_id");
    if (setSchoolCaption(r, lea, school))
        setCaption(r, kHeading, "lblDistrictName",
                   "District: " + text(columnValue(lea, "school_district_name")) + " - " +
                       text(columnValue(lea, "school_name")));
    setCertificateCaption(r, statusRowOf(job));
}

void printStage(PrintJob& job)
{
    const FormPrintHooks& form = hooksFor(job.formKey);
    if (form.printStage) {
        form.printStage(job);
        return;
    }
    if (bBatchPrint) {
        job.report->setOrientation(job.formKey == "CS_BA" ? 2 : 1);
        const bool infant = isInfantForm(job.gParam.FormNo);
        QString count;
        if (!infant && form.countText)
            count = form.countText(job);
        else
            count = statusCount(job);
        printAndLog(job, infant ? QStringLiteral("\t\t\t") : QStringLiteral("\t"), count);
        job.report.reset();
        return;
    }
    const bool summary = job.formKey == "SENPSLCI" && job.bSummary;
    if (summary)
        setCaption(*job.report, kHeading, "lblFormName", QStringLiteral("Summary NPS/LCI Data Entry Report"));
    // The form's orientation holds for this preview only; the printer keeps its own.
    job.report->setOrientation(summary || job.formKey == "CS_BA" ? 2 : 1);
    job.report->Show();
}

} // namespace tv::printing

void mPrintForm(const clsGlobalParam& gParam, const QString& tableName, bool bSummary)
{
    using namespace tv::printing;
    // A step left in the error box: a run says so on the LEA's line and counts it.
    auto abandoned = [](const tv::ErrorInfo& info) {
        if (bBatchPrint)
            logPrintFailed(QStringLiteral("\t- "), info.description);
    };
    // A retry tells and prints only what the new try does.
    const RunMark told = runMark();
    for (;;) {
        rewindRun(told);
        PrintJob job(gParam);
        job.tableName = tableName;
        job.bSummary = bSummary;
        Next next = Next::End;
        try {
            next = prepare(job);
        } catch (...) {
            const tv::ErrorInfo info =
                tv::errorFromException(std::current_exception(), QStringLiteral("modMain"), QStringLiteral("mPrintForm"));
            if (tv::ReportError(info) == tv::ErrorChoice::Retry)
                continue;
            abandoned(info);
            return;
        }
        if (next == Next::End)
            return;
        if (next == Next::PrintStageOnly) {
            try {
                printStage(job);
            } catch (...) {
                const tv::ErrorInfo info = tv::errorFromException(std::current_exception(), QStringLiteral("modMain"),
                                                                  QStringLiteral("mPrintForm"));
                if (tv::ReportError(info) == tv::ErrorChoice::Retry)
                    continue;
                abandoned(info);
            }
            return;
        }
        // From here a failure fills the fallback heading and runs the print stage once more,
        // from the run's mark, so that nothing the failed stage printed prints twice; a failure
        // after that goes to the caller.
        try {
            headingByTableKind(job);
            printStage(job);
        } catch (...) {
            if (!job.report)
                throw;
            rewindRun(told);
            fallbackHeading(job);
            printStage(job);
        }
        return;
    }
}
