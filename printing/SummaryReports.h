#pragma once

#include "printing/ReportModel.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class clsGlobalParam;

namespace tv::printing {

// One column of a summary report: its line name, its total field and the form by which the
// elementary and high-school fields follow from the total:
//   'p' ELEM_/HIGH_ in front (after a leading RES_ or NRES_), 's' Elem/High appended,
//   'S' Elem/HIGH appended, 'c' E/H after "Class", 'e' E/H appended.
struct SummaryColumn {
    const char* line;
    const char* total;
    char form = 'p';
    bool whole = false;  // "#,##0" rather than "#,##0.00"
    const char* elem = nullptr;  // named outright where no form gives them
    const char* high = nullptr;
};

// The elementary, high-school and total field of a column.
QStringList summaryFields(const SummaryColumn& column);

// A field that a detail block shows as text beside its figures: the residence district of a
// row, or the school of a charter block.
struct SummaryText {
    const char* control;
    const char* field;
    const char* format = "";
    int width = 1000;
};

// A summary report as data: its designer's name, the section number of its page line, its
// columns, and the group header's fields (id then name, then any more).
struct SummaryReportSpec {
    QString name;
    int section = 1;
    QVector<SummaryColumn> columns;
    QStringList groupFields;  // shown in the group header Section6 as Text17, Text18, ...
    bool footerLabels = true;  // "E", "H", "T" before the report footer's sums
    QStringList footerCaptions;  // in their place, when the report names its sums
    QVector<SummaryText> detailHead;  // a line above the rows "E", "H", "T"
    QVector<SummaryText> detailTail;  // a line below them
    // One line per record instead: the head texts, then each column's total field; the group
    // footer and the report footer carry the captioned sums, the report footer also the legend.
    bool oneLine = false;
    QString groupHeader = QStringLiteral("Section6");
    QString groupFooter = QStringLiteral("Section7");
    QString subTotal;
    QString grandTotal;
    QStringList legend;
    // One-line reports: a rule above and below each captioned sum line.
    bool ruledTotals = false;
    // The issuing agency's line above label13 in the page footer.
    bool agencyLine = false;
    // The figures' format where it is not "#,##0.00;(#,##0.00)" (whole-number columns keep theirs).
    QString valueFormat;
};

// Builds a summary report: landscape; page header Section1 with the header labels and one heading
// per column; group header Section6; detail Section3 with the rows "E", "H" and "T"; empty group
// footer Section7; page footer Sec45 with "Section n Page %p of %P", the date, lblVersion,
// label13 and the legend; report footer Sect65 with the sums of every detail field. A one-line
// spec prints a line per record instead, with captioned group and grand sums.
std::unique_ptr<tv::report::Report> buildSummaryReport(const SummaryReportSpec& spec);

// A summary report by its designer's name (case ignored); null for a name no summary uses.
std::unique_ptr<tv::report::Report> createSummaryReport(const QString& designerName);

// The form numbers that have a summary, and the tabs and message of a form without one.
bool hasSummary(int formNo);
QString notApplicableEntry(int formNo, const QString& displayName);

// One form's summary over the logon's scope: every pass printed at once, its entries appended to
// the print log ("- Report Printed", "- No Records to Print", "- Not Applicable", "- Print Failed: "
// and why), and what failed told to the run's tally. `mainCopy` is the main window's copy of the
// global context.
void mnuFile_Summary_Print_Click(const QString& formName, const QString& formTitle, const QString& displayName,
                                 const clsGlobalParam& mainCopy);

} // namespace tv::printing
