#pragma once

#include "printing/PrintRoutines.h"
#include "printing/ReportModel.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>

namespace tv::printing {

// The rows one entry-screen form prints for one LEA, fiscal year and period, with the LEA's row
// of qor_leas beside them (of the form's year, one row per LEA), as SQL text and bound values.
// The key picks the text (upper-cased); a key without a text of its own gets standardPrintQuery.
// ATTCSBGCOE with selector 2 reads ATTCSBGCOEADA and sets both names to it. Table names are
// checked against the schema; a table that is not there throws.
std::pair<QString, QVariantList> BuildRocpPrintQuery(QString& tableKey, QString& tableName, long reportYear,
                                                     long countyId, long reportPeriod, long districtId,
                                                     long schoolId, bool bLongNames, int printSelector, int taxType);

// Whether the district's property-tax form holds rows of the tax type. Selector 999 answers
// yes without asking the database. With no rows it tells "No records to print" only when the
// tax screen started the print (bPrintFromScreen).
bool HasTaxRows(long countyId, long districtId, long reportYear, long reportPeriod, int taxType, int printSelector);

// The report of one entry-screen form whose rows come from BuildRocpPrintQuery: printed at once
// with a log line in a run (printAtOnce), else previewed; blank (request.blank) with the LEA's
// header (mode 1) or the generic one (mode 0), in a run only.
void PrintEntryScreenReport(const PrintRequest& request);

// The district ROC/P ADA report: one page per ROC/P and participating district.
std::unique_ptr<tv::report::Report> makeRptRocpLocal();

// The district summaries of the necessary small schools (elementary, high, continuation high):
// the district's schools of the kind grouped by county, with ADA totals. PrintOrigin "FORM"
// previews and tells an empty result; otherwise it prints and logs. The district comes with the
// request, everything else from the global context.
void PrintNsesAdaSummary(const PrintRequest& request);
void PrintNshsAdaSummary(const PrintRequest& request);
void PrintNschsAdaSummary(const PrintRequest& request);
std::unique_ptr<tv::report::Report> makeSmallSchoolSummaryReport(const QString& designerName);

// The elementary and high-school ADA of the current district (global context) on its
// attendance form; 0 without a row, a Null column counting 0.
double GetElementaryAdaTotal();
double GetHighAdaTotal();

// The charter county-program attendance form of the current charter school (global context)
// with one block per attendance track, or 0.00 on every track line when it has none. Origin
// (request.origin) "FORM" previews; anything else prints and logs the rows printed. The district
// comes with the request.
void PrintSciCsTrack(const PrintRequest& request);
// The grouping columns of that print, each in single quotes, comma-separated, ending in a blank.
QString GetSciCsFieldList();
std::unique_ptr<tv::report::Report> makeRptSciCsTrack();

// The infant funding reports of a SELPA administrative unit (request: the unit, year, period,
// texts as the caller shows them, form number; printAtOnce for a run, blank with mode 1 for the
// LEA's header or 0 for the generic one): the units transferred in and out, by transfer type,
// the units allocated to and operated by each member district, and the programmatic
// justification of the report year.
void PrintInfantFundingAllocationData(const PrintRequest& request);
void PrintInfantFundingTransfer(const PrintRequest& request);
void PrintInfantFundingJustification(const PrintRequest& request);
// The infant entitlement of each member district of a SELPA unit, with the summary of every
// member and the SELPA total, from the entitlement batch's rows of the year and period. Called by
// the report dialog's run; answers "Report Printed", "No Records to Print" or "Print Failed" in
// request.resultText. The report is the one GetReport gives for request.formName (or tableKey).
void PrintInfantFundingAllocation(const PrintRequest& request);
// The infant reports' designers: the shared heading with the SELPA lines under it.
std::unique_ptr<tv::report::Report> makeInfantReport(const QString& designerName);

// Registers the routines above by name, their designers, and the query and tax-row hooks of
// mPrintForm's special forms.
void registerSingleFormPrints();

} // namespace tv::printing
