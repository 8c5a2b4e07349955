// The helpers the single-form print families share, and the registration of every family.
#include "printing/SingleFormPrints.h"
#include "core/WaitScope.h"
#include "printing/SingleFormPrintHelpers.h"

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

namespace tv::printing::singleform {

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
                                          const QString& more, const QVariantList& moreValues)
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
        tv::pumpEvents();
        if (!report.PrintReport())
            failure = report.lastError();
    } else {
        report.Show();
        bPreviewShown = true;
    }
}

} // namespace tv::printing::singleform

namespace tv::printing {

void registerSingleFormPrints()
{
    singleform::registerSmallSchoolSummaries();
    singleform::registerRocpLocalPrint();
    singleform::registerCountyProgramTrackPrints();
    singleform::registerInfantFundingReports();
}

} // namespace tv::printing
