#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"
#include "printing/ReportModel.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

// Program-wide print state shared by the print routine, its callers and the choice dialogs.
extern bool bBatchPrint;            // a print run: print directly and log, no preview
extern QString strPrintLog;         // the print run's log; the routine only appends to it
extern bool bPrintFromScreen;       // the print was started by a screen's print command
extern qint16 intCharterPrintChoice;  // 1, 2, or 999 for no choice
extern qint16 intTaxPrintChoice;      // 0, 1, or 999 for cancelled

namespace tv::printing {

// Everything one call of mPrintForm works with; the form hooks read and fill it.
struct PrintJob {
    explicit PrintJob(const clsGlobalParam& context) : gParam(context) {}

    const clsGlobalParam& gParam;
    QString tableName;
    bool bSummary = false;

    // Read from the parameter object at the start.
    QString formName;  // as stored; formKey is its upper case, which every test compares
    QString formKey;
    QString fiscalYearText;  // "Fiscal Year: " and FiscalYearText from its third character on
    QString countyText;      // "County : " and CountyName
    QString districtText;    // "District : " and DistrictName

    std::unique_ptr<tv::report::Report> report;
    Recordset mainRows;
    std::optional<Recordset> statusRow;  // the form's row of LEA_FORMS_STATUS, read once
    QString headingText;                 // the title with the direct-funded line, when it got one
};

// What a form or report brings of its own to the print routine. Every hook is optional; the
// general path runs where one is missing. Hooks are keyed by the upper-cased form name, or
// by the report designer's name for the figure stage (as the routine tells its stages apart).
struct FormPrintHooks {
    // Before the report is chosen (the choice dialogs). False ends the print quietly.
    std::function<bool(PrintJob&)> beforeReport;
    // A report other than GetReport(form name).
    std::function<std::unique_ptr<tv::report::Report>(PrintJob&)> chooseReport;
    // The SQL text and bound values of the main rows, in place of the standard LEA query.
    std::function<std::pair<QString, QVariantList>(PrintJob&)> mainRowsQuery;
    // The form has no main rows: true when the routine should go on to the print stage
    // anyway (after writing its own log line), false to end after the general line.
    std::function<bool(PrintJob&)> onNoRows;
    // Figures that the rows do not carry, written into the bound report.
    std::function<void(PrintJob&)> figures;
    // The whole heading and output of a report with a print path of its own.
    std::function<void(PrintJob&)> printPath;
    // The print stage of a form that prints more than one document.
    std::function<void(PrintJob&)> printStage;
    // The count of the print run's log line, when not NUM_RECORD of the status row.
    std::function<QString(PrintJob&)> countText;
};

void registerFormPrintHooks(const QString& key, FormPrintHooks hooks);
void unregisterFormPrintHooks(const QString& key);
// The hooks under the key (created empty), to add one hook beside those another part set.
FormPrintHooks& formPrintHooks(const QString& key);

// "Certificate Number: " and the number as eight upper-case hexadecimal digits.
QString certificateLabelText(qint32 certificateNumber);

// The SQL of a form's rows for one LEA, fiscal year and period, joined with the LEA's row of
// qor_leas so the heading finds the LEA's names. The table name is checked against the
// schema; the values are bound.
std::pair<QString, QVariantList> standardPrintQuery(const QString& tableName, const clsGlobalParam& gParam);

// The heading of an entry-screen report (common part, direct-funded line, window size, and
// the heading by table kind with its fallback). Throws on a failure the fallback cannot take.
void fillCommonHeading(PrintJob& job);
// The common part alone: title, fiscal year, period, version, certificate visibility and
// product line, window caption.
void fillHeadingCommonPart(PrintJob& job);
// The heading of the class size penalty report, whose rows carry no LEA columns.
void fillClassSizeHeading(PrintJob& job);

// The form's status row (LEA_FORMS_STATUS), read on first use; null when there is none.
const Recordset* statusRowOf(PrintJob& job);

// The print stage: a direct print with its count line in a print run, else the preview.
void printStage(PrintJob& job);

} // namespace tv::printing

// Prints the form of an entry screen for one LEA, fiscal year and period through its report:
// a modal preview from a screen, a direct print with a log line in a print run (bBatchPrint).
void mPrintForm(const clsGlobalParam& gParam, const QString& tableName, bool bSummary);
