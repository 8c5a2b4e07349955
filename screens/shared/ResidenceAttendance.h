#pragma once

#include "printing/EntryReportLayout.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenDeclaration.h"

#include <QSize>
#include <QString>
#include <QVector>

// What the attendance screens kept per district of residence share (forms 22 and 25): the same
// columns, Tags and tab order on two pages ("Regular ADA": the residence and lines;
// "ROC/P, Adult and Other ADA": lines B-1 to B-7), the same host declaration on the entry-screen
// host, and a printed form of one block per residence row. Each screen gives its own table,
// captions, positions and help topics.
namespace tv::residence {

// How a screen places and words one numbered line of a page. Which columns, Tags and tab
// positions the line has is shared.
struct LinePlace {
    QString caption;
    int top = 0;                    // the boxes
    QString boxTip;                 // empty: the caption
    QString captionTip;             // empty: the boxes' tip
    int labelTop = -1;              // the caption and the line number; -1: the boxes' top
    QSize captionSize{5805, 420};   // the caption wraps inside it
    int codeLeft = 6105;            // the line number
    int elemLeft = 6825;
    int elemTop = -1;               // -1: top
    int highLeft = 8445;
    int highTop = -1;               // -1: top
    QString highTag;                // empty: the shared Tag
};

// A page as a screen lays it out: its name, canvas and frame top, the labels that are no
// line (residence lines, headings), and its lines in line order (17 on page 1, 7 on page 2).
struct PagePlan {
    QString name;
    QSize canvas;
    int frameTop = 0;
    QVector<PageField> labels;
    QVector<LinePlace> lines;
};

// Page 1: lines, the Elementary column taking tab positions 1 to 17 and the High
// School column 18 to 34; enabled by grade codes against the row's grade span.
PageLayout regularAdaPage(const PagePlan& plan);
// Page 2: lines B-1 to B-7; Elementary B-1 to B-6 and High School B-6 are never enabled, and
// B-7 holds whole counts.
PageLayout otherAdaPage(const PagePlan& plan);

// The declaration both hosts share: the table's rows of the LEA, one per district of
// residence, added through frmNewRec and stepped through with the move buttons; calculated,
// edit-checked and printed under the table's name; the bar and menus of the basic-aid choice
// screen. The pages come from the screen.
EntryScreenDeclaration declaration(const QString& module, const QString& table, const QVector<EntryPageEntry>& pages);

// The captions of the printed form, in print order.
struct ReportCaptions {
    const char* regularHeading;
    const char* regular[13];
    const char* extendedHeading;
    const char* extended[4];
    const char* occupational;  // B-1
    const char* adultsHeading;
    const char* adults[4];    // B-2 to B-5
    const char* totals;       // B-6
    const char* enrollment;   // B-7
};

// The printed form's body lines: the shared columns, covered cells and formats, with the
// screen's captions.
QVector<report::EntryReportLine> reportBody(const ReportCaptions& captions);

// Where the residence lines stand at the top of a printed block.
struct ResidenceBlock {
    int countyTop;
    int districtTop;
};

// The printed form: one block per row, on a page of its own, the residence above the lines of
// the form; a block taller than what a page leaves goes on onto the next page, nothing of it
// cut off.
class ResidenceFormReport : public report::EntryFormReport {
public:
    ResidenceFormReport(const report::EntryReportForm& form, const ResidenceBlock& residence);

    // The fields the block prints, in print order: the residence, then the form's values.
    static QStringList boundFields(const report::EntryReportForm& form);
};

} // namespace tv::residence
