/*
 * Builds the report of record counts per LEA and form: one query joins the LEAs to their status
 * rows, a pivot turns form numbers into columns, and the rows are grouped by district. The
 * report's boxes are then bound to those columns or hidden, and the headings filled in. Row
 * filters come from the global parameters, while the year, period and version captions come from
 * the copy the caller passes. A null report goes back to the command, which shows the refusal text
 * if there is one.
 */
#include "certification/LeaStatusReports.h"

#include "certification/CertificationSupport.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"

#include <QCoreApplication>

namespace tv::certification {

namespace {

Recordset query(const QString& sql, const QVariantList& params)
{
    return tv::sharedConnection().query(sql, params);
}

// Forms that the attendance command binds beside the layout's, and the SELPA command's cost pool.
const QStringList kReboundForms{QStringLiteral("24"), QStringLiteral("41"), QStringLiteral("45"), QStringLiteral("47"),
                                QStringLiteral("48"), QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("55"),
                                QStringLiteral("100")};

bool correctionsP2()
{
    return gPeriodSetting.compare(QLatin1String("PY_P2"), Qt::CaseInsensitive) == 0;
}

bool correctionsAnnual()
{
    return gPeriodSetting.compare(QLatin1String("PY_ANNUAL"), Qt::CaseInsensitive) == 0;
}

void bind(rptStatus& r, const char* box, int form)
{
    // The data field is the form number as text, naming a column of the pivot. A form bound here
    // must therefore be among the layout's form numbers or in kReboundForms.
    r.control(QStringLiteral("Section1"), QLatin1String(box)).setDataField(QString::number(form)).setVisible(true);
}

void hide(rptStatus& r, const char* box)
{
    r.control(QStringLiteral("Section1"), QLatin1String(box)).setVisible(false);
}

// The attendance report's columns by school count, logon group, period and corrections mode.
void applyColumnRules(rptStatus& r, int schoolCount, int group, int period)
{
    // Go by the number, not the box name: txt49 shows form 41, while form 49 goes to txtBGCOE.
    if (schoolCount > 1) {
        bind(r, "txt45", 45);
        bind(r, "txt49", 41);
        bind(r, "txt50", 50);
        if (group == 2) {
            bind(r, "txtCOOPCHart", 47);
            bind(r, "txtBGCOE", 49);
            bind(r, "txtCOERL", 55);
        } else {
            for (const char* box : {"txtCOOPCHart", "txtBGCOE", "txtCOERL"})
                hide(r, box);
        }
    } else {
        for (const char* box : {"txt45", "txt48", "txt49", "txt50", "txtCOOPCHart", "txtBGCOE", "txtCOERL"})
            hide(r, box);
    }
    if (period == 2)
        bind(r, "txt24", 24);
    else
        hide(r, "txt24");
    if (period != 3 && schoolCount > 1)
        bind(r, "txt48", 48);
    else
        hide(r, "txt48");
    // The corrections modes come last because they override the rules above: in period 2 txt24 has
    // just been bound, and PY_ANNUAL hides it again.
    if (correctionsP2()) {
        hide(r, "txtROCP");
        hide(r, "txt28");
    }
    if (correctionsAnnual()) {
        hide(r, "txt24");
        hide(r, "txt48");
    }
}

} // namespace

std::optional<ShapedRecordset> statusCrosstab(StatusKind kind, const clsGlobalParam& copy)
{
    const clsGlobalParam& g = clsGlobalParam::global();
    const int group = g.LogonUserGroup;
    // Group 2 may have every kind, group 3 only the attendance report. No value means there is no
    // query for the group, which differs from a query that found no rows.
    if (group != 2 && !(group == 3 && kind == StatusKind::Attendance))
        return std::nullopt;

    QString leaRows;
    // The values are matched to the question marks by position. The period comes first because its
    // mark stands in the join, ahead of the year and the kind's own conditions.
    QVariantList values{g.ReportPeriod, g.ReportYear};
    QStringList headings{QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_DISTRICT_NAME"),
                         QStringLiteral("SCHOOL_ID"), QStringLiteral("SCHOOL_NAME")};
    QString selpaColumns;
    switch (kind) {
    case StatusKind::Attendance:
        leaRows = QStringLiteral("a.SCHOOL_ID >= 0 and a.COUNTY_ID = ?");
        values << g.CountyID;
        if (group == 3) {
            leaRows += QStringLiteral(" and a.SCHOOL_DISTRICT_ID = ?");
            values << g.DistrictID;
        }
        break;
    case StatusKind::RevenueLimit:
        leaRows = QStringLiteral("a.SCHOOL_ID = 0 and a.COUNTY_ID = ?");
        values << g.CountyID;
        break;
    case StatusKind::Selpa:
        leaRows = QStringLiteral("(a.AU_COUNTY = ? or a.COUNTY_ID = ?) and a.SELPA_DISTRICTREGION is not null");
        // The county is given twice, once for each of the two marks in the condition.
        values << g.CountyID << g.CountyID;
        selpaColumns = QStringLiteral("a.SELPA_NAME, a.SELPA_DISTRICTREGION, ");
        // The SELPA headings need the extra columns that selpaColumns puts into the select; change
        // the two together.
        headings.prepend(QStringLiteral("SELPA_NAME"));
        headings << QStringLiteral("SELPA_DISTRICTREGION");
        break;
    }
    // A status row counts for its own LEA only: same county, year, district and school.
    const Recordset rows = query(
        QStringLiteral("select a.FISCAL_YEAR, a.COUNTY_ID, %1a.SCHOOL_DISTRICT_ID, a.SCHOOL_DISTRICT_NAME, a.SCHOOL_ID, "
                       "a.SCHOOL_NAME, b.FORM_NO, b.NUM_RECORD from qor a left join Status b on b.PERIOD_ID = ? and "
                       "b.FISCAL_YEAR = a.FISCAL_YEAR and b.COUNTY_ID = a.COUNTY_ID and "
                       "b.SCHOOL_DISTRICT_ID = a.SCHOOL_DISTRICT_ID and b.SCHOOL_ID = a.SCHOOL_ID "
                       "where a.STAT_TYPE = 'OPEN' and a.FISCAL_YEAR = ? and %2 and a.CS_BA_CHARTER_FILL_BY_DIST = 0 "
                       "order by a.SCHOOL_DISTRICT_NAME, a.SCHOOL_DISTRICT_ID, a.SCHOOL_NAME, a.SCHOOL_ID")
            .arg(selpaColumns, leaRows),
        values);
    // The columns come from a fixed list of forms, not from the rows found, so a box bound to a
    // form that no LEA has saved still finds its column. The left join keeps LEAs without any
    // status row, their form number and count being null.
    const Recordset crosstab = tv::pivotRows(rows, headings, QStringLiteral("FORM_NO"), QStringLiteral("NUM_RECORD"),
                                             rptStatus::layoutFormNumbers(kind) + kReboundForms);
    Q_UNUSED(copy);
    return ShapedRecordset(crosstab).groupBy({QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_DISTRICT_NAME")});
}

std::unique_ptr<rptStatus> buildStatusReport(StatusKind kind, const clsGlobalParam& copy, QString* refusal)
{
    const clsGlobalParam& g = clsGlobalParam::global();
    // Cleared first, so that null with an empty refusal means a group without a query, which the
    // command passes over silently.
    if (refusal)
        refusal->clear();
    const std::optional<ShapedRecordset> data = statusCrosstab(kind, copy);
    if (!data)
        return nullptr;
    if (kind == StatusKind::Selpa && data->isEmpty()) {
        if (refusal)
            *refusal = QStringLiteral("No SELPA Found to print. ");
        return nullptr;
    }
    auto report = std::make_unique<rptStatus>(kind);
    report->setDataSource(*data);

    // Counts distinct school numbers in Status, not LEAs: if all the county's status rows carry
    // SCHOOL_ID 0, the count is 1 however many districts there are, and the multi-school columns
    // are hidden.
    if (kind == StatusKind::Attendance) {
        QString sql = QStringLiteral("select distinct SCHOOL_ID from Status where FISCAL_YEAR = ? and PERIOD_ID = ? and "
                                     "COUNTY_ID = ?");
        QVariantList values{g.ReportYear, g.ReportPeriod, g.CountyID};
        if (g.LogonUserGroup != 2) {
            sql += QStringLiteral(" and SCHOOL_DISTRICT_ID = ?");
            values << g.DistrictID;
        }
        applyColumnRules(*report, query(sql, values).recordCount(), g.LogonUserGroup, g.ReportPeriod);
    } else if (kind == StatusKind::Selpa) {
        if (g.ReportPeriod == 3)
            bind(*report, "txtECP", 100);
        else
            hide(*report, "txtECP");
    }

    report->setWindowSize(QSize(740, 520));
    QString county = copy.CountyName;
    if (kind == StatusKind::Selpa) {
        Recordset selpa = query(QStringLiteral("select distinct SELPA_NAME from qor_leas where STAT_TYPE = 'OPEN' and "
                                               "SELPA_AU_REGION = ? and FISCAL_YEAR = ?"),
                                {g.AURegion, copy.ReportYear});
        // The query may give several names; the first is used, and the caption is blank when there
        // is none.
        selpa.moveFirst();
        county = selpa.isEmpty() ? QString() : selpa.value(0).toString();
    }
    report->control(QStringLiteral("Section2"), QStringLiteral("LBLcountyname")).setCaption(county);
    report->control(QStringLiteral("Section2"), QStringLiteral("LBLFISCALYEAR")).setCaption(copy.FiscalYearText);
    report->control(QStringLiteral("Section2"), QStringLiteral("LBLPERIOD")).setCaption(copy.PeriodText);
    report->control(QStringLiteral("Section3"), QStringLiteral("lblVersion")).setCaption(versionLabel(copy));
    report->control(QStringLiteral("Section3"), QStringLiteral("label19"))
        .setCaption(footerTitle(kind != StatusKind::Selpa));
    return report;
}

void ShowLeaStatusReport(StatusKind kind, const clsGlobalParam& copy)
{
    QString refusal;
    std::unique_ptr<rptStatus> report;
    {
        // The guards end with this block, so a refusal is shown only after the main window is
        // enabled again. The report is declared outside it and so outlives them.
        MainWindowDisabled disabled;
        WaitMessage wait(QStringLiteral("Generating Report. Please Wait..."));
        report = buildStatusReport(kind, copy, &refusal);
        // Closed by hand because Show() runs inside the guard's scope, and the wait message would
        // otherwise stay up during the preview.
        wait.close();
        if (report) {
            report->Show();
            return;
        }
    }
    tv::pumpEvents();
    if (!refusal.isEmpty())
        tv::showMessage(refusal);
}

} // namespace tv::certification
