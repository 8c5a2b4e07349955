// The district summaries of the necessary small schools (elementary, high, continuation high).
#include "printing/SingleFormPrints.h"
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
#include "printing/RunTally.h"

#include <QCoreApplication>

namespace tv::printing {

using namespace singleform;

namespace {

// One printed column. The width is the full step to the next column; heading and value are drawn
// 80 narrower, which leaves the gap between neighbours. A column with an empty heading stands
// under the heading on its left, as the district name does beside the CDS code.
struct SummaryColumn {
    const char* field;
    const char* heading;
    int width;
    const char* format;
    bool right;
};

// Everything that sets one summary apart from the others: the print routine, the layout and the
// registration all read it from here. formNo picks both the status row and the subtitle. adaColumn
// must be spelled exactly as in columns, case included, because the layout finds the place of the
// totals by that match.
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

// The order is fixed: the three public print routines pick their member by index 0, 1 and 2. The
// vector is a const static, so references and pointers to its members stay valid after the call,
// which the registered routines need.
const QVector<SmallSchoolMember>& smallSchoolMembers()
{
    // The part after the semicolon formats negative values, so 1234.5 prints as 1,234.50 and -12.5
    // as (12.50).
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

// Ignores case in the name and answers null for a name no member has, which
// makeSmallSchoolSummaryReport passes on as a null report.
const SmallSchoolMember* memberByDesigner(const QString& designer)
{
    for (const SmallSchoolMember& m : smallSchoolMembers())
        if (designer.compare(QLatin1String(m.designer), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// Does all the work inside runAction and carries the result out through captured locals: noRows
// for an empty result, failure for a print that returned an error, abandoned for a routine that
// was left early. The message or log line is chosen only after the action has ended.
void printSmallSchoolSummary(const SmallSchoolMember& m, const PrintRequest& request)
{
    const clsGlobalParam& g = gGlobalParam;
    const bool fromScreen = PrintOrigin == QLatin1String("FORM");
    // Drops the first two characters of the year text, so a text such as 2004-05 would show as
    // 04-05.
    const QString fiscalYear = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
    const QString countyText = QStringLiteral("County: ") + g.CountyName;
    const QString districtText = QStringLiteral("District: ") + g.DistrictName;
    bool noRows = false;
    int printed = 0;
    QString failure;
    QString abandoned;
    const bool done = tv::runAction(QStringLiteral("modATT"), QLatin1String(m.routine), [&] {
        // The rows come from a view named after the member's table, such as
        // BRL_SD_NSES_ADA_Summary. checkedTable throws when the database has no such name, so the
        // select below is built only from a name found in the schema.
        const QString view = checkedTable(QLatin1String(m.table) + QStringLiteral("_Summary"));
        const Recordset rows = query(QStringLiteral("select * from %1 where county_id = ? and school_district_id = ? "
                                                    "and fiscal_year = ? and period_id = ?")
                                         .arg(view),
                                     {qlonglong(g.CountyID), qlonglong(request.districtId), qlonglong(g.ReportYear),
                                      qlonglong(g.ReportPeriod)});
        if (rows.recordCount() <= 0) {
            // This return leaves only the lambda, so the flag has to tell the code after the
            // action why no report was made.
            noRows = true;
            return;
        }
        // These keys form the report's group level: a change of district type within the county
        // starts a new group with its own ADA total.
        const ShapedRecordset shape =
            ShapedRecordset(rows).groupBy({QStringLiteral("COUNTY_ID"), QStringLiteral("county_name"),
                                           QStringLiteral("DISTRICT_TYPE")});
        std::unique_ptr<Report> report = tv::report::CreateReport(QLatin1String(m.designer));
        if (!report)
            throw ReportError(QStringLiteral("The report %1 is not built.").arg(QLatin1String(m.designer)));
        report->setDataSource(shape);
        // The status row is looked up with the school of the global context, not with the schools
        // being listed. It is optional: it supplies the certificate number and the codes of the
        // heading, and each of these has a way to do without it.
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
        // In reconciliation or forecasting mode the certificate label is hidden even when a number
        // was put into it above.
        if (otherMode())
            report->control(kHeading, "lblcertkey").setVisible(false);
        setCaption(*report, kFooter, "Label4", tv::report::productLine(otherMode()));
        report->setCaption(g.FormDisplayName + " \\ " + fiscalYear + " \\ " + g.PeriodText + " \\ " + countyText +
                           " \\ " + districtText);
        // The query is limited to one county_id, so the first row's county can stand for the whole
        // report. County 7 is shown as 07, then two blanks and the name.
        const QString firstCounty = text(shape.value(0, 0, QStringLiteral("county_name")));
        setCaption(*report, kHeading, "Label1",
                   vb::Format(shape.value(0, 0, QStringLiteral("COUNTY_ID")), "00") + "  " + firstCounty);
        // The codes come from the district's own row when the status row is missing.
        setCaption(*report, kHeading, "lblDistrictName", districtText);
        // Without a status row the county code is taken from the global context and the district
        // code from the request, the same values the query used.
        setCaption(*report, kHeading, "lblCountyID",
                   vb::Format(status.isEmpty() ? QVariant(qlonglong(g.CountyID)) : status.value(QStringLiteral("COUNTY_ID")),
                              "00"));
        setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County: ") + firstCounty);
        setCaption(*report, kHeading, "lblDistrictID",
                   status.isEmpty() ? QString::number(request.districtId)
                                    : text(status.value(QStringLiteral("school_district_id"))));
        const QVariant school = status.isEmpty() ? QVariant() : status.value(QStringLiteral("school_id"));
        // School 0 counts as no school, just like an empty value. Otherwise the number is padded
        // to seven digits, 123456 becoming 0123456, and the district line is written again with
        // the school's name added, so this must come after the plain district caption set above.
        if (isEmptyValue(school) || school.toLongLong() == 0) {
            setCaption(*report, kHeading, "lblSchoolID", QString());
        } else {
            setCaption(*report, kHeading, "lblSchoolID", vb::Format(school, "0000000"));
            setCaption(*report, kHeading, "lblDistrictName", districtText + " - " + g.SchoolName);
        }
        // A start that is not from the screen counts as a run. Only the run's branch can fill
        // failure; a preview leaves it empty.
        printOrPreview(*report, !fromScreen, failure);
        // Set even when printing failed. That does no harm, because logRoutineOutcome looks at
        // failure before it uses the count.
        if (!fromScreen)
            printed = rows.recordCount();
    }, &abandoned);
    // Tested before done, because an empty result ends the action normally and would otherwise be
    // logged as a success with 0 records. In a run it reaches the tally as nothing to print, not
    // as a failure.
    if (noRows) {
        if (fromScreen) {
            ShowWaitMsg(QString());
            tv::showMessage(QStringLiteral("No records to print"));
        } else {
            logNoRecords(QStringLiteral("\t-  "));
        }
        return;
    }
    // Only a run gets an outcome line, for example "Number of Record(s) Printed = 14" after the
    // lead.
    if (fromScreen)
        return;
    logRoutineOutcome(QStringLiteral("\t-  "), done, abandoned, failure, printed);
}

// Adds the named columns of the district's attendance row inside the database. The names go into
// the SQL text as they are, so callers must pass fixed column names, and at least one, since an
// empty list would leave nothing between the parentheses.
double districtAdaTotal(const QStringList& columns)
{
    const clsGlobalParam& g = gGlobalParam;
    QStringList terms;
    // A Null in a plain SQL sum makes the whole sum Null. With coalesce, 10.5, Null and 4 give
    // 14.5.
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

// Builds the layout from the member's column list alone, without touching the data. Heading,
// detail and totals each work out their left edges from the same widths, so changing a width in
// the table moves all of them together.
std::unique_ptr<Report> makeSmallSchoolSummaryReport(const QString& designerName)
{
    const SmallSchoolMember* m = memberByDesigner(designerName);
    if (!m)
        return nullptr;
    auto r = std::make_unique<Report>(QLatin1String(m->designer));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = tv::report::addEntryReportHeading(*r);
    // The shared heading's height is where the summary's own lines begin, so they follow if that
    // heading grows.
    const int top = head.height;
    head.addLabel(QStringLiteral("Label1"), {0, top + 40, 6000, 240}, QString()).fixedPitch().bold();
    head.addLabel(QStringLiteral("lblSubTitle"), {0, top + 320, 6000, 240},
                  m->formNo == 111 ? QStringLiteral("Elementary Grade K 8") : QStringLiteral("High Grade 9 - 12"))
        .fixedPitch()
        .bold();
    // x is the running left edge. For the elementary summary the columns start at 0, 1100, 3800,
    // 5000, 7500 and 8800, and x ends at 10700, which becomes the length of the line under the
    // headings.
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
    // Leaves 40 below the line, which itself lies under the tallest heading cell, ending at top +
    // 1120.
    head.height = top + 1300;
    head.addLine(QStringLiteral("lineHead"), {0, top + 1260, x, 0});

    // No keys are named here; the grouping is set by groupBy when the data source is built.
    r->addGroup({}, QStringLiteral("Section6"), 560, QStringLiteral("Section7"), 360);
    Section& group = r->section(QStringLiteral("Section6"));
    group.addField(QStringLiteral("txtCOUNTY_ID"), {0, 40, 600, 220}, QStringLiteral("COUNTY_ID"), QStringLiteral("00"))
        .fixedPitch()
        .bold();
    group.addField(QStringLiteral("txtCOUNTY_NAME"), {700, 40, 5000, 220}, QStringLiteral("COUNTY_NAME")).fixedPitch().bold();
    // The district headings stand over the district's columns where the member prints them.
    int districtLeft = 0;
    int districtNameLeft = 1600;
    // left is advanced with the width of column i before i moves on. In the elementary summary the
    // district code is found at 3800 and the name at 5000. The high school summary has no name
    // column, so the name heading goes where the code column ends, at 1200. Case is ignored
    // because the table spells the code column in two ways.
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
    // Starts again at 0 so that each value lands under its heading.
    x = 0;
    int adaLeft = 0;
    int adaWidth = 0;
    for (const SummaryColumn& c : m->columns) {
        auto& field = detail.addField(QStringLiteral("txt") + QLatin1String(c.field), {x, 40, c.width - 80, 220},
                                      QLatin1String(c.field), QLatin1String(c.format));
        field.fixedPitch().size(8).grow();
        if (c.right)
            field.right();
        // Remembers where the ADA column lies, for the totals below: 7500 in the elementary
        // summary, 6400 in the high school one and 4900 in the continuation one.
        if (QLatin1String(c.field) == QLatin1String(m->adaColumn)) {
            adaLeft = x;
            adaWidth = c.width - 80;
        }
        x += c.width;
    }
    Section& groupFoot = r->section(QStringLiteral("Section7"));
    // The label ends 100 before the figure. Its left edge is 2000 before the ADA column, so at
    // least that much width must come before this column in the table.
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
    // The section is added for every member but has height 0 and no controls when there is no
    // county total, as for the continuation high schools.
    Section& end = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), m->countyTotal ? 360 : 0);
    if (m->countyTotal) {
        end.addLabel(QStringLiteral("lblCountyTotal"), {adaLeft - 2000, 60, 1900, 220}, QStringLiteral("County Total"))
            .fixedPitch()
            .bold()
            .size(8)
            .right();
        // Sums the same column as the group footer, but in the report footer, so it covers all
        // district types together.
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
    // Each column is counted once in the sum, so a new elementary ADA column has to be added to
    // this list to be included.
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

namespace singleform {

void registerSmallSchoolSummaries()
{
    for (const SmallSchoolMember& m : smallSchoolMembers()) {
        // The designer lambda copies the name, since this string ends with each pass of the loop.
        // The print lambda may hold a reference to the member because the table is static and does
        // not change.
        const QString designer = QLatin1String(m.designer);
        tv::report::registerReportDesigner(designer, [designer] { return makeSmallSchoolSummaryReport(designer); });
        registerPrintRoutine(QLatin1String(m.routine), [&m](const PrintRequest& r) { printSmallSchoolSummary(m, r); });
    }
}

} // namespace singleform

} // namespace tv::printing
