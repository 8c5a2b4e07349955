#pragma once

#include "printing/ReportModel.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace tv::report {

// The bands that every entry-screen report shares: the page header `Section1` with the
// identification labels that the print routine fills (lblformname, lblCountyName,
// lblFiscalYear, lblDistrictName, lblperiod, Label9 "CDS CODE", lblCountyID, lblDistrictID,
// lblSchoolID, lblcertkey) between two dark bars, and the page footer `Sec45` (Label3 agency
// line, Label4 product line, lblVersion, "Page %p of %P", "%d  %T"). Half-inch margins; the
// labels are fixed-pitch, 9 point bold, the title 10.5 point.
Section& addEntryReportHeading(Report& report);
Section& addEntryReportFooter(Report& report);

// lblFiscalYear of a heading that names no LEA (a blank form): the word, and room to write the year in.
inline QString bareFiscalYearCaption()
{
    return QStringLiteral("Fiscal Year:") + QString(8, QChar(0xA0));
}

// Width of the body between the margins of an entry-screen report, in twips.
int entryReportWidth(const Report& report);

// How one value cell of a body line prints.
enum class EntryCell {
    Value,      // the field prints
    Block,      // a dark block, no field
    BlockOver,  // a dark block over a bound (dark) box: the value does not show
    DarkValue,  // the value prints on a dark box
};

struct EntryReportCell {
    EntryCell kind = EntryCell::Value;
    const char* field = "";  // empty: no box in this cell
    const char* format = nullptr;  // the cell's own display format; null: the line's
};

// Line names of the body lines that are not numbered lines.
inline constexpr const char* kEntryHeading = "heading";  // a bold caption across the body
inline constexpr const char* kEntryBar = "bar";          // a dark bar between sections

// One line of an entry form's body: its line name ("A-1"), its caption, one cell per value
// column and the display format of its values.
struct EntryReportLine {
    const char* line;
    const char* caption;
    QVector<EntryReportCell> cells;
    const char* format = nullptr;
};

// A printed entry form declared as data.
struct EntryReportForm {
    QString name;                // the designer's name, "rptATT_SD"
    QStringList columnHeadings;  // over the value columns, on the first line when it is a heading;
                                 // a long one wraps and the line grows to hold it
    QVector<EntryReportLine> body;
    QHash<QString, QString> boxNames;  // fields whose box is not named "txt" + field
};

// An entry form's report: the shared heading and footer around a body of numbered lines, each
// with its caption wrapping in the caption column, its line name, and its value columns
// right-aligned on the right of the page with a rule under each box. Dark blocks cover the
// cells that do not apply.
class EntryFormReport : public Report {
public:
    explicit EntryFormReport(const EntryReportForm& form);

    // The fields the body prints, in print order.
    static QStringList boundFields(const EntryReportForm& form);
};

} // namespace tv::report
