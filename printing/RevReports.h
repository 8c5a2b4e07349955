#pragma once

#include "platform/Recordset.h"
#include "printing/PrintRoutines.h"
#include "printing/ReportModel.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace tv::printing {

// The revenue and estimate reports of the report dialog: one report for one LEA, printed or
// previewed. Answers "Report Printed", "No Records to Print", "" (a district-only title for
// another district), "<title>: no printed layout in this program" or "Print Failed: " and why (a
// step failed and the user did not retry it); what failed is told to the run's tally.
QString mPrintRevReport(const PrintRequest& request);

// The layout a listed title selects (upper-cased, untrimmed); for the three district-only
// titles only with that district's code (from the settings). Empty: ask GetReport for the key.
// `districtOnly` tells that the title was one of those, so that no key lookup follows.
QString revReportLayoutForTitle(const QString& title, long leaCode, bool* districtOnly = nullptr);

// The select list over an ADA allocation table: the group totals are computed in a subquery and
// the ratios over it, since a select cannot use its own aliases. `totals` and `ratios` both end
// in ", " so that " * from" follows.
struct AdaSummaryQuery {
    QString totals;  // "(AKinderADA+...) as ATOT, ..."; empty for a table without totals
    QString ratios;  // "(case when ATOT>0 ...) as DTOT, ..."
    bool known = false;
};
AdaSummaryQuery BuildAdaSummaryQuery(const QString& tableName);

// The report's data for a key: query text with bound values, checked against the result tables.
struct RevReportQuery {
    QString sql;
    QVariantList params;
    bool charterRow = false;
};
// Throws tv::report::ReportError for a key that is no known result table of this database.
RevReportQuery revReportQuery(const PrintRequest& request, const QString& layoutName);

// The district ratio of the county-program ADA keys ("ADASCICS", "ADASCICSN"): classroom-based over
// reported ADA of the school, rounded to three decimals; empty for another key or a Null ratio.
QString adaScicsRatio(const PrintRequest& request);

// The result tables a report key may name.
bool isRevResultTable(const QString& key);

// Caption stages that read more than the report's row.
void SetRlAdaTotals(tv::report::Report& report, const Recordset& rows);
void SetNshsAllowanceTotals(tv::report::Report& report, long leaCode, long fiscalYear, long periodId);

// The routine's own copies of the LEA, which the charter stage may replace.
struct RevLea {
    QString name;
    long code = 0;
    long school = 0;
};
// District, county and district-code captions of the page header ("CS_BA" keeps its layout's
// district code; the test keeps case).
void writeDistrictHeader(tv::report::Report& report, const PrintRequest& request, const QString& upperKey, const RevLea& lea);
// The high-risk youth rates of the report year's state parameters.
void writeHighRiskYouth(tv::report::Report& report, const PrintRequest& request);
// The charter number of an open charter school: Section4 for the county-program ADA and in-lieu
// keys, Section3 for the rest.
void writeCharterNumber(tv::report::Report& report, const PrintRequest& request, const QString& upperKey, const RevLea& lea);

// The revenue layouts built from their line tables, by designer name; nullptr for another name.
std::unique_ptr<tv::report::Report> makeRevReportLayout(const QString& designerName);

void registerRevReports();

} // namespace tv::printing
