/*
 * Builds report layouts in code and hands them out by designer name. Twenty layouts come from
 * tables of lines that one builder turns into controls; the track, grid and allowance layouts have
 * builders of their own over the same helpers. Data flows one way: a table entry becomes labels
 * and bound fields in a section, a running top in twips moves down past it, and the section gets
 * its final height when the last control is placed. The values come from the bound fields or from
 * labels that start empty; nothing is calculated here. Registration has to run before a report can
 * be asked for by name, and its list of names has to match the ones the lookup knows.
 */
#include "printing/RevReports.h"

#include "printing/EntryReportLayout.h"
#include "printing/modReports.h"

#include <QRegularExpression>
#include <QVector>

namespace tv::printing {

using tv::report::Report;
using tv::report::Section;
using tv::report::SectionKind;

namespace {

// One entry of a line layout, in one of three forms. Code and field both empty make a heading, an
// empty code with a field makes a hidden field, and a code makes a printed line. The builder looks
// at the first character of `field` when the code is empty, so a heading needs "" there and not a
// null pointer.
struct RevLine {
    const char* code;     // "A-1"; empty for a field the layout holds without a line of its own, or
                          // (with an empty field) a heading over the lines that follow
    const char* caption;
    // With `valueLabel` set, addLine never reads this field, since a label takes the place of the
    // bound control.
    const char* field;    // empty with `valueLabel`: the value is a caption written at run time
    const char* dataId;   // the line-item field beside it; empty for none
    const char* valueLabel = nullptr;    // name of the run-time value label
    const char* captionLabel = nullptr;  // name of a caption label written at run time
    // Wins over formatFor when set. Only buildLineLayout passes the whole RevLine to addLine, so
    // in the totals of a track layout or the lines after a grid this member and the two label
    // names have no effect.
    const char* format = nullptr;        // the value's format where the caption does not tell it
};

// A line layout as data. The flags choose what addDetailTop places above the lines, and so where
// the first line starts.
struct RevLayout {
    // Serves as the report's name, as the key makeRevReportLayout compares, and as the name under
    // which the layout is registered.
    const char* name;
    bool schoolFields;   // school_name / school_id with the "School Name" caption
    bool charterNumber;  // lblCharterNumber in the detail band
    bool districtIdLabel;
    bool dataIds;        // a "Data ID" column
    // Printed from top to bottom in this order; the codes are plain text and are not checked
    // against the position.
    QVector<RevLine> lines;
};

#include "printing/RevReportLines.inc"

// The lookup and the registration both walk this list, so a table that is defined but not entered
// here can be neither found nor registered.
const RevLayout* const kLineLayouts[] = {
    &k_rptPers, &k_rptSuppIns1, &k_rptSuppIns2, &k_rptSuppIns3, &k_rptSuppIns4, &k_rptCtySuppIns1, &k_rptCtySuppIns2,
    &k_rptCtySuppInsMbCourt, &k_rptGateProcess, &k_rptRevLtAdj, &k_rptRevLtAdjBrimsol, &k_rptRevLtAdjFernhollow,
    &k_rptRevLtAdjVelloran, &k_rptClassSizePenalty, &k_rptBasicAidSupplementFunding, &k_rptSingleTrackAdj,
    &k_rptChartSuppIns, &k_rptChartSuppIns1, &k_rptBrlSdRlada, &k_rptHighRiskYouthBP,
};

// Columns of a line in twips: caption, line code, value, data id.
constexpr int kCaptionWidth = 5900;
// The columns must not run into each other: captions end at 5900, codes at 6700, values at 8900
// and data ids at 10750, just inside the 10800 that the footers and grids here use as full width.
constexpr int kCodeLeft = 6000;
constexpr int kCodeWidth = 700;
constexpr int kValueLeft = 6750;
constexpr int kValueWidth = 2150;
constexpr int kIdLeft = 9050;
constexpr int kIdWidth = 1700;
// Height of one text row: 260 twips are 13 points, which leaves some air around the 8 point type.
constexpr int kRow = 260;
// 8 point: about 64 characters of a caption fit one line of its column.
constexpr int kCharsPerLine = 64;

// A caption's printed text: blanks collapsed within each part, a "\n" kept as the start of a
// line of its own.
QString captionText(const QString& caption)
{
    // The split comes first because simplified() treats a line break as a blank and would join the
    // parts. "A  B\n C" becomes "A B\nC".
    QStringList parts = caption.split(QLatin1Char('\n'));
    for (QString& part : parts)
        part = part.simplified();
    return parts.join(QLatin1Char('\n'));
}

// Estimates how many rows a caption takes in its column, from the character count and not from
// measured text. A wider font or a narrower caption column needs another kCharsPerLine, or wrapped
// captions run into the line below.
int linesFor(const QString& caption)
{
    int lines = 0;
    // Rounds up, with one row at least for an empty part. The caption of line A-13 in
    // rptBlkFundTrack has 66 characters once its blanks are collapsed: (66 + 63) / 64 gives 2
    // rows. Counting the uncollapsed text would make rows too high.
    for (const QString& part : captionText(caption).split(QLatin1Char('\n')))
        lines += std::max(1, int((part.size() + kCharsPerLine - 1) / kCharsPerLine));
    return lines;
}

// Starts a report with its font and heading. The caller owns the result, adds the detail band next
// and the footers last, through finishShell or by itself when the report footer has content.
std::unique_ptr<Report> revReportShell(const QString& name)
{
    auto report = std::make_unique<Report>(name);
    report->defaultFont.pointSize = 8;
    report->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*report);
    return report;
}

// Closes a layout whose report footer stays empty. Layouts that print totals or a legend there add
// the same two footers themselves, because they need the Section to place controls in.
void finishShell(Report& report, int reportFooterHeight = 0)
{
    tv::report::addEntryReportFooter(report);
    report.addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), reportFooterHeight);
}

// The detail band's top: school caption and fields, charter number, "Data ID" heading. Answers
// the first free top.
int addDetailTop(Section& s, const RevLayout& l)
{
    // School, charter number and district label share one row. With any of them the lines start at
    // 60 + 260 + 60 = 380, a "Data ID" heading moves that to 680, and with no flag set it stays at
    // 60.
    int top = 60;
    if (l.schoolFields) {
        // The supplemental-program layouts (those with data ids) show the school only for a
        // direct-funded charter school; the charter-only layouts always.
        const bool shown = !l.dataIds;
        // Hidden controls are still created, so that code which knows their names can show them.
        // The row is reserved either way, and showing them later moves nothing.
        s.addLabel("lblSName", {0, top, 1300, kRow}, "School Name").bold().setVisible(shown);
        s.addField("txtSid", {1350, top, 1000, kRow}, "school_id", "0000000").setVisible(shown);
        s.addField("txtSName", {2400, top, 4500, kRow}, "school_name").setVisible(shown);
    }
    if (l.charterNumber) {
        s.addLabel("lblCharterCaption", {7000, top, 1900, kRow}, "Charter Number:").bold().right();
        s.addLabel("lblCharterNumber", {kIdLeft, top, kIdWidth, kRow}, QString()).bold();
    }
    if (l.districtIdLabel)
        s.addLabel("lblDID", {0, top, 3000, kRow}, QString()).bold();
    // Advances once for the whole row, however many of the three flags are set.
    if (l.schoolFields || l.charterNumber || l.districtIdLabel)
        top += kRow + 60;
    if (l.dataIds) {
        s.addLabel("lblDataIdHeading", {kIdLeft, top, kIdWidth, kRow}, "Data ID").bold().underline();
        top += kRow + 40;
    }
    return top;
}

// Chooses the number format by the wording of the caption: "Factor" or "Ratio", in upper or lower
// case, gives five decimals, anything else two, and negatives go in parentheses. "State Proration
// Factor" gets five. Rewording a caption can therefore change how its value prints;
// RevLine::format overrides this where the caption misleads.
QString formatFor(const QString& caption)
{
    return caption.contains(QLatin1String("Factor"), Qt::CaseInsensitive) ||
                   caption.contains(QLatin1String("Ratio"), Qt::CaseInsensitive)
               ? QStringLiteral("#,##0.00000;(#,##0.00000)")
               : QStringLiteral("#,##0.00;(#,##0.00)");
}

// Places one printed line at `top` and answers the top for the next: a one-row caption moves it by
// 260 + 50 = 310, a two-row caption by 570. `controlSuffix` goes into the names of the caption,
// code and rule, so it must differ between the lines of a section; code A-1 gives lblA1, lblCodeA1
// and lnA1.
int addLine(Section& s, int top, const QString& code, const QString& caption, const QString& field, const QString& dataId,
            const QString& controlSuffix, const RevLine* line = nullptr)
{
    // A caption written at run time gets room for two lines (the longest rate caption wraps).
    const int height = (line && line->captionLabel ? 2 : linesFor(caption)) * kRow;
    // A caption label with a name of its own can be found under that name and rewritten. The
    // table's caption is still put in as its first text.
    const QString captionName = line && line->captionLabel ? QLatin1String(line->captionLabel) : QStringLiteral("lbl") + controlSuffix;
    s.addLabel(captionName, {0, top, kCaptionWidth, height}, captionText(caption));
    s.addLabel(QStringLiteral("lblCode") + controlSuffix, {kCodeLeft, top, kCodeWidth, kRow}, code).bold();
    // The value is either an empty label to be filled by name or a control bound to a field, never
    // both.
    if (line && line->valueLabel) {
        s.addLabel(QLatin1String(line->valueLabel), {kValueLeft, top, kValueWidth, kRow}, QString()).right();
    } else {
        // The dot of a qualified field name is replaced in the control's name only; the binding
        // keeps the name as given.
        QString box = QStringLiteral("txt") + QString(field).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (s.findControl(box))  // a field every track shows
            box += QLatin1Char('_') + controlSuffix;
        s.addField(box, {kValueLeft, top, kValueWidth, kRow}, field,
                   line && line->format ? QLatin1String(line->format) : formatFor(caption))
            .right();
    }
    // The rule sits 10 twips above the bottom of the first row, under the value, even where the
    // caption wraps to more rows.
    s.addLine(QStringLiteral("ln") + controlSuffix, {kValueLeft, top + kRow - 10, kValueWidth, 0}, 8);
    // The data id serves as both control name and bound field. An empty one leaves the column
    // blank, as in the track and grid layouts, which pass none.
    if (!dataId.isEmpty())
        s.addField(QStringLiteral("txt") + dataId, {kIdLeft, top, kIdWidth, kRow}, dataId);
    return top + height + 50;
}

// Turns a table into a finished report: shell, detail band with its top, the lines in table order,
// then the footers. A new Report is built on each call, so a caller may change its copy freely.
std::unique_ptr<Report> buildLineLayout(const RevLayout& l)
{
    auto report = revReportShell(QLatin1String(l.name));
    Section& s = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    // The break follows the detail band, so each record starts on a page of its own.
    s.setPageBreak(tv::report::PageBreak::After);
    int top = addDetailTop(s, l);
    // A note that one layout alone carries. The comma keeps the step of 300 twips under the same
    // condition as the label, so in the other layouts the first line does not move.
    if (QLatin1String(l.name) == QLatin1String("rptSuppIns3"))
        s.addLabel("Label10", {0, top, kCaptionWidth, kRow}, "(Exclude direct funded charter enrollment)").italic(), top += kRow + 40;
    int heading = 0;
    for (const RevLine& line : l.lines) {
        const QString code = QLatin1String(line.code);
        // This test has to come before the one for an empty code alone, which would otherwise take
        // a heading for a hidden field with no name.
        if (code.isEmpty() && !*line.field) {
            s.addLabel(QStringLiteral("lblHeading%1").arg(++heading), {0, top + 60, kCaptionWidth, kRow},
                       QString::fromUtf8(line.caption))
                .bold()
                .size(9);
            // 60 twips of space above the heading, its row, and 60 below: 380 in all.
            top += kRow + 120;
            continue;
        }
        // `top` stays where it is, so a hidden field leaves no gap and the next line takes the
        // same place. Its control does claim the name txt plus field, so a later line on that
        // field gets a suffixed name from addLine.
        if (code.isEmpty()) {
            // Held by the layout for its formulas; not printed as a line.
            s.addField(QStringLiteral("txt") + QLatin1String(line.field), {kValueLeft, top, kValueWidth, kRow}, QLatin1String(line.field))
                .setVisible(false);
            continue;
        }
        // The code without its hyphen is the suffix, A-1 giving A1, so two lines of one layout
        // must not share a code.
        top = addLine(s, top, code, QString::fromUtf8(line.caption), QLatin1String(line.field), QLatin1String(line.dataId),
                      QString(code).remove(QLatin1Char('-')), &line);
    }
    // The band was added with height 0 because its length is known only after the last line; 100
    // twips are left below it.
    s.height = top + 100;
    finishShell(*report);
    return report;
}

// Track layouts: the lines of track A, repeated for tracks B to E with the track's letter in
// codes and formulas and its suffix (1 to 4) on the fields; fields that name the track carry
// its letter instead, and fields shared by every track keep their name.
struct TrackLine {
    const char* caption;
    // Written as track A's name; trackField derives the other four from it.
    const char* field;
};

// Maps track A's field name to the one for `track`, 0 to 4 for A to E. For track 2,
// TrackACharterADA becomes TrackCCharterADA and GKto3 becomes GKto32, while taxperada stays as it
// is.
QString trackField(const QString& field, int track)
{
    const QChar letter = QChar('A' + track);
    // Tested first, so that these names change their letter and do not get a number as well. The
    // six characters skipped are "TrackA".
    if (field.startsWith(QLatin1String("TrackA")))
        return QStringLiteral("Track") + letter + field.mid(6);
    if (field == QLatin1String("taxperada") || track == 0)
        return field;
    // The number is the zero-based track: B has 1 and E has 4.
    return field + QString::number(track);
}

// Moves the line references in a caption to another track: "(A-10 * A-11)" on track 4 reads "(E-10
// * E-11)". The word boundary and the digits keep other text such as "K-3" untouched. The caption
// comes by value because replace() changes it in place.
QString trackCaption(QString caption, int track)
{
    const QChar letter = QChar('A' + track);
    return caption.replace(QRegularExpression(QStringLiteral("\\bA-(\\d+)")), QString(letter) + QStringLiteral("-\\1"));
}

// Builds the same lines five times over in one detail band, with the totals after track E.
// `secondPartAt` is the zero-based index of the line that gets the second part caption above it;
// -1 matches no line and leaves that caption out.
std::unique_ptr<Report> buildTrackLayout(const QString& name, const QVector<TrackLine>& lines, const QStringList& partCaptions,
                                         int secondPartAt, const QVector<RevLine>& totals)
{
    auto report = revReportShell(name);
    Section& s = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    s.setPageBreak(tv::report::PageBreak::After);
    // Used for its flags only. With no data ids, addDetailTop leaves the school fields visible.
    const RevLayout top{"", true, true, false, false, {}};
    int y = addDetailTop(s, top);
    for (int t = 0; t < 5; ++t) {
        const QChar letter = QChar('A' + t);
        s.addLabel(QStringLiteral("lblTrack") + letter, {0, y, 3000, kRow}, QStringLiteral("Track ") + letter).bold().size(9);
        y += kRow + 40;
        for (int i = 0; i < lines.size(); ++i) {
            if (i == 0 || i == secondPartAt) {
                s.addLabel(QStringLiteral("lblPart%1%2").arg(letter).arg(i), {0, y, kCaptionWidth, kRow},
                           partCaptions.value(i == 0 ? 0 : 1)).bold().underline();
                y += kRow + 20;
            }
            // The code comes from the position in the table. Inserting a line renumbers those
            // after it, but not the references written inside the captions, which then have to be
            // changed by hand.
            const QString code = QString(letter) + QStringLiteral("-") + QString::number(i + 1);
            // No RevLine is passed, so the value's format follows the caption's wording and each
            // value is a bound field.
            y = addLine(s, y, code, trackCaption(QString::fromUtf8(lines[i].caption), t), trackField(QLatin1String(lines[i].field), t),
                        {}, QString(code).remove(QLatin1Char('-')));
        }
        y += 120;
    }
    // The totals are not tied to a track: their captions and fields are used as written, without
    // trackCaption or trackField.
    for (const RevLine& line : totals)
        y = addLine(s, y, QLatin1String(line.code), QString::fromUtf8(line.caption), QLatin1String(line.field), {},
                    QString(QLatin1String(line.code)).remove(QLatin1Char('-')));
    s.height = y + 100;
    finishShell(*report);
    return report;
}

std::unique_ptr<Report> buildBlkFundTrack()
{
    // The captions refer to lines by place, A-13 being the thirteenth entry, TotCatADAFund. Only
    // track A is written out; the names starting with TrackA must keep that prefix, or trackField
    // appends a number instead of changing the letter.
    static const QVector<TrackLine> lines = {
        {"Kindergarten and Grades 1-3 Charter ADA", "GKto3"},
        {"General Purpose Funding per ADA for Grades K-3", "BGPADAKto3"},
        {"Total Grades K-3 Funding (A-1 * A-2)", "TotGKto3Fund"},
        {"Grades 4-6 Charter ADA", "G4to6ADA"},
        {"General Purpose Funding per ADA for Grades 4-6", "BGPADAG4to6"},
        {"Total Grades 4-6 Funding (A-4 * A-5)", "TotG4to6"},
        {"Grades 7-8 Charter ADA", "G7to8"},
        {"General Purpose Funding per ADA for Grades 7-8", "BGPADA7to8"},
        {"Total Grades 7-8 Funding (A-7 * A-8)", "TotG7to8"},
        {"Grades 9-12 Charter ADA", "G9to12"},
        {"General Purpose Funding per ADA for Grades 9-12", "BGPADA9to12"},
        {"Total Grades 9-12 Funding (A-10 * A-11)", "TotG9to12"},
        {"Total General Purpose Entitlement Funding                   (A-3 + A-6 + A-9 + A-12)", "TotCatADAFund"},
        {"Taxes per ADA (Not applicable for COE Charter)", "taxperada"},
        {"Total Charter ADA (Not applicable for COE Charter)", "TrackACharterADA"},
        {"Total In Lieu of Property Taxes (If A-13 > A-16, A-16; else A-16 = A-13)", "ActinLieuPropTax"},
        {"Total State Aid Portion of General Purpose Entitlement   (A-13 - A-16)", "TotStAidBG"},
        {"Charter School Operating Less than 175 Days Factor", "TrackA175Adj"},
        {"Total State Aid Adjustment (A-17 * A-18)", "TrackA175AdjBG"},
        {"Total In Lieu of Property Taxes Adjustment (A-16 * A-18)", "TrackATax"},
    };
    return buildTrackLayout(QStringLiteral("rptBlkFundTrack"), lines,
                            {QStringLiteral("General Purpose Entitlement"), QStringLiteral("Local Revenue (In Lieu of Property Taxes)")},
                            13,
                            {{"F-1", "In Lieu of Property Taxes  Adjustment                           (A-20 + B-20 + C-20 + D-20 + E-20)",
                              "GrandTrackTax", ""},
                             {"F-2", "Total State Aid Adjustment (A-19 + B-19 + C-19 + D-19 + E-19)", "GrandTotStAidBG", ""}});
}

// The categorical block grant by track, with fifteen lines in a single part. Many field names are
// the same as in rptBlkFundTrack, but the rates are others: GPADAKto3 here, BGPADAKto3 there.
std::unique_ptr<Report> buildCatBlkFundTrack()
{
    static const QVector<TrackLine> lines = {
        {"Kindergarten and Grades 1-3 Charter ADA", "GKto3"},
        {"Categorical Block Grant Funding per ADA for Grades K-3", "GPADAKto3"},
        {"Total Grades K-3 Funding (A-1 * A-2)", "TotGKto3Fund"},
        {"Grades 4-6 Charter ADA", "G4to6ADA"},
        {"Categorical Block Grant Funding per ADA for Grades 4-6", "GPADAG4to6"},
        {"Total Grades 4-6 Funding (A-4 * A-5)", "TotG4to6"},
        {"Grades 7-8 Charter ADA", "G7to8"},
        {"Categorical Block Grant Funding per ADA for Grades 7-8", "GPADA7to8"},
        {"Total Grades 7-8 Funding (A-7 * A-8)", "TotG7to8"},
        {"Grades 9-12 Charter ADA", "G9to12"},
        {"Categorical Block Grant Funding per ADA for Grades 9-12", "GPADA9to12"},
        {"Total Grades 9-12 Funding (A-10 * A-11)", "TotG9to12"},
        {"Total Categorical per ADA Block Grant Funding (A-3 + A-6 +A-9 + A-12)", "TotCatADAFund"},
        {"Charter School Operating Less than 175 Days Factor", "TrackA175Adj"},
        {"Total Categorical Block Grant Adjustment                 (A-13 * A-14)", "TrackA175AdjBG"},
    };
    return buildTrackLayout(QStringLiteral("rptCatBlkFundTrack"), lines, {QStringLiteral("Categorical per ADA Block Grant Funding")}, -1,
                            {{"F-1", "Categorical Block Grant Adjustment                       (A-15 + B-15 + C-15 + D-15 + E-15 )",
                              "StTotCatBlkFund", ""}});
}

// The track ADA worksheet: per track a grid of grade spans by the columns A to G, and a total
// row of the computed totals with the ratio in column D.
std::unique_ptr<Report> buildAdaTrack()
{
    // Read side by side with `formulas` by column number. The loops run to a fixed 7, so a new
    // column needs an entry in both arrays and a new loop limit. The formulas are printed text;
    // the cells show bound fields.
    static const char* const headings[] = {"Total Reported ADA", "Total Reported Classroom based ADA",
                                           "Total Non Classroom based ADA", "Non Classroom based ADA Adjustment Factor",
                                           "Non Classroom based ADA Adjustment", "Total Adjusted Non Classroom based ADA",
                                           "Total Adjusted ADA"};
    static const char* const formulas[] = {"", "", "C = (A-B)", "(Sum of B / Sum of A)", "E = (C*D)", "", "F = (B+E)"};
    // The row's caption and the middle part of its field names, to which the column letter and the
    // track number are added.
    static const char* const rows[][2] = {{"Kindergarten", "KinderADA"}, {"Grades 1 - 3", "G1to3ADA"}, {"Grades 4 - 6", "G4to6ADA"},
                                          {"Grades 7 - 8", "G7to8ADA"}, {"Grades 9 - 12", "G9to12ADA"}};
    auto report = revReportShell(QStringLiteral("rptADATrack"));
    Section& s = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    s.setPageBreak(tv::report::PageBreak::After);
    const RevLayout top{"", true, true, false, false, {}};
    int y = addDetailTop(s, top);
    // The caption column and seven cells take 1500 + 7 * 1300 = 10600 twips, so there is room for
    // no further column at this cell width.
    constexpr int rowCaption = 1500;
    constexpr int cell = 1300;
    for (int t = 0; t < 5; ++t) {
        const QChar letter = QChar('A' + t);
        // Track A's fields have no number; B to E have 1 to 4, as in trackField.
        const QString suffix = t == 0 ? QString() : QString::number(t);
        s.addLabel(QStringLiteral("lblTrack") + letter, {0, y, 3000, kRow}, QStringLiteral("Track ") + letter).bold().size(9);
        y += kRow + 40;
        for (int c = 0; c < 7; ++c) {
            const QChar col = QChar('A' + c);
            // Four rows are set aside for a heading, since the long ones wrap several times in a
            // cell 1260 twips wide. The formula has the two rows below.
            const QRect r(rowCaption + c * cell, y, cell - 40, 4 * kRow);
            s.addLabel(QStringLiteral("lblHead%1%2").arg(col).arg(t), r,
                       QString(col) + QStringLiteral("\n") + QLatin1String(headings[c]))
                .bold()
                .center()
                .size(7);
            if (*formulas[c])
                s.addLabel(QStringLiteral("lblFormula%1%2").arg(col).arg(t), {r.left(), y + 4 * kRow, cell - 40, 2 * kRow},
                           QLatin1String(formulas[c]))
                    .center()
                    .size(7);
        }
        // Skips the four heading rows and two formula rows, 6 * 260 + 40 = 1600 twips, also where
        // a column has no formula, so the grid starts level.
        y += 6 * kRow + 40;
        for (const auto& row : rows) {
            s.addLabel(QStringLiteral("lbl%1%2").arg(QLatin1String(row[1])).arg(t), {0, y, rowCaption, kRow}, QLatin1String(row[0]));
            for (int c = 0; c < 7; ++c) {
                // Column letter, row name, track number: column C of grades 1 to 3 on track C (t =
                // 2) is CG1to3ADA2.
                const QString field = QString(QChar('A' + c)) + QLatin1String(row[1]) + suffix;
                s.addField(QStringLiteral("txt") + field, {rowCaption + c * cell, y, cell - 60, kRow}, field,
                           c == 3 ? QStringLiteral("0.000") : QStringLiteral("#,##0.00"))
                    .right();
            }
            y += kRow;
        }
        s.addLabel(QStringLiteral("lblTotal%1").arg(t), {0, y, rowCaption, kRow}, QStringLiteral("Total")).bold();
        for (int c = 0; c < 7; ++c) {
            const QChar col = QChar('A' + c);
            // No total field is bound for column E, and its cell in the total row stays blank.
            if (col == QLatin1Char('E'))
                continue;
            // Column D of track B, for example, is DTot1.
            const QString field = QString(col) + QStringLiteral("Tot") + suffix;
            s.addField(QStringLiteral("txt") + field, {rowCaption + c * cell, y, cell - 60, kRow}, field,
                       col == QLatin1Char('D') ? QStringLiteral("0.000") : QStringLiteral("#,##0.00"))
                .right()
                .bold();
        }
        y += kRow + 200;
    }
    // A track takes 3660 twips: 300 for its title, 1600 for the headings, 1300 for five rows and
    // 460 for the total. With the top at 380, the band comes to 18780.
    s.height = y + 100;
    finishShell(*report);
    return report;
}

// The necessary small school allowance: its schools in the detail, the funding totals in the
// report footer with the data ids of lines B-1 to B-6.
std::unique_ptr<Report> buildBrlSdNshs()
{
    // Unlike the line layouts, the detail has no page break, so the schools follow one another and
    // the totals come once, after the last.
    auto report = revReportShell(QStringLiteral("rptBrlSdNshs"));
    Section& s = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), 2 * kRow + 40);
    s.addField("txtschool_name", {0, 0, 3600, kRow}, "school_name");
    s.addField("txttype", {3650, 0, 500, kRow}, "type").center();
    s.addField("txtPYAnnSsHADA", {4200, 0, 1500, kRow}, "PYAnnSsHADA", "#,##0.00").right();
    s.addField("txtSsADA", {5750, 0, 1500, kRow}, "SsADA", "#,##0.00").right();
    s.addField("txtSsHighAllow1", {7300, 0, 1700, kRow}, "SsHighAllow1", "#,##0").right();
    s.addField("txtSsHighAllow", {9050, 0, 1700, kRow}, "SsHighAllow", "#,##0").right();
    tv::report::addEntryReportFooter(*report);
    // Added here and not through finishShell, because the totals are placed in this section.
    Section& f = report->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    int y = 120;
    f.addLabel("lblTotalsHeading", {0, y, 10800, kRow}, "School District Necessary Small School Allowance Funding Totals").bold().size(9);
    y += kRow + 80;
    // The prior year column runs from 4550 to 6650, between the codes, which end at 4500 in this
    // footer, and the current year's values at 6750.
    f.addLabel("lblPyHeading", {kValueLeft - 2200, y, 2100, kRow}, "Prior Year").bold().right();
    f.addLabel("lblCyHeading", {kValueLeft, y, kValueWidth, kRow}, "Current Year").bold().right();
    f.addLabel("lblIdHeading", {kIdLeft, y, kIdWidth, kRow}, "Data ID").bold().underline();
    y += kRow + 40;
    struct Total {
        const char* code;
        const char* caption;
        // Name of the label for the prior year's amount, not a field; null where the line has one
        // amount only.
        const char* py;
        const char* cy;
    };
    static const Total totals[] = {
        {"B-1", "Necessary Small Elementary School ADA", "lblPyElemADA", "lblCyElemADA"},
        {"B-2", "Necessary Small High School ADA", "lblPyHighADA", "lblCyHighADA"},
        {"B-3", "Necessary Small Elementary School Allowance", "FET", "FETC"},
        {"B-4", "Necessary Small High School Allowance", "FHT", "FHTC"},
        {"B-5", "Total Necessary Small School Allowance       (B-3 + B-4)", "GT", "GTC"},
        {"B-6", "Total District Funding for Necessary Small Schools (Greater of Prior Year (B-5) or Current Year (B-5))",
         nullptr, "TRTotal"},
    };
    // Counts from 1, so the n-th entry has lblLineN, lblCodeN and lblDataIdN, and lblDataId1
    // belongs to B-1.
    int i = 1;
    for (const Total& t : totals) {
        const int height = 2 * kRow;
        f.addLabel(QStringLiteral("lblLine%1").arg(i), {0, y, 3800, height}, QLatin1String(t.caption));
        f.addLabel(QStringLiteral("lblCode%1").arg(i), {3850, y, 650, kRow}, QLatin1String(t.code)).bold();
        if (t.py)
            f.addLabel(QLatin1String(t.py), {kValueLeft - 2200, y, 2100, kRow}, QString()).right();
        // The amounts are labels created without text. The names in the table are the only handle
        // on them, so renaming one also breaks the code that fills it.
        f.addLabel(QLatin1String(t.cy), {kValueLeft, y, kValueWidth, kRow}, QString()).right();
        f.addLabel(QStringLiteral("lblDataId%1").arg(i), {kIdLeft, y, kIdWidth, kRow}, QString());
        y += height + 40;
        ++i;
    }
    f.height = y + 100;
    return report;
}

// The basic aid supplement calculation, landscape: one group per county and set of factors,
// one line per district of residence, the revenue total and the legend in the report footer.
std::unique_ptr<Report> buildBasicAidSupplementCalculation()
{
    auto report = std::make_unique<Report>(QStringLiteral("rptBasicAidSupplementCalculation"));
    report->defaultFont.pointSize = 8;
    // Set before the heading is added and the width is read, as both calls work on the report as
    // it stands at that moment.
    report->setOrientation(2);
    report->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*report);
    const int w = tv::report::entryReportWidth(*report);
    // The factors are part of the group key, so the values in the header hold for each district
    // line under it. A change in any of the four fields starts a new header.
    tv::report::GroupLevel& g = report->addGroup({"county_id", "ConstantFactor", "DeficitFactor1", "DeficitFactor2"},
                                                 QStringLiteral("Section4"), 0, QStringLiteral("Section5"), 120);
    // Still written to after the detail section has been added, so adding a section must not move
    // the earlier ones in memory.
    Section& h = *g.header;
    int y = 80;
    struct Factor {
        const char* code;
        const char* caption;
        const char* field;
    };
    static const Factor factors[] = {{"A-1", "Percent Factor", "ConstantFactor"},
                                     {"A-2", "Deficit Factor - I", "DeficitFactor1"},
                                     {"A-3", "Deficit Factor - II", "DeficitFactor2"}};
    for (const Factor& f : factors) {
        h.addLabel(QStringLiteral("lbl") + QLatin1String(f.field), {0, y, 2600, kRow}, QLatin1String(f.caption));
        h.addLabel(QStringLiteral("lblCode") + QLatin1String(f.field), {2650, y, 600, kRow}, QLatin1String(f.code)).bold();
        h.addField(QStringLiteral("txt") + QLatin1String(f.field), {3300, y, 1400, kRow}, QLatin1String(f.field), "0.00000").right();
        y += kRow;
    }
    y += 120;
    struct Column {
        const char* heading;
        const char* field;
        int width;
        const char* format;
    };
    // One table drives both the headings in the group header and the cells in the detail, which
    // keeps them aligned. The widths add up to 14400 twips.
    static const Column columns[] = {
        {"County", "RES_COUNTY_ID", 700, "00"},
        {"District", "RES_SCHOOL_DISTRICT_ID", 900, ""},
        {"District of Residence", "Res_School_District_Name", 3400, ""},
        {"A", "PYBaseRevenueLimitADA", 1350, "#,##0.00"},
        {"B", "BasRevLtInfltimesPercent", 1350, "#,##0.00"},
        {"C", "RegularADA", 1250, "#,##0.00"},
        {"D", "NpsLciAda", 1250, "#,##0.00"},
        {"E", "ExtYearADA", 1250, "#,##0.00"},
        {"F", "TotalADA", 1250, "#,##0.00"},
        {"G", "BasicAidChoiceRevenue", 1700, "#,##0.00"},
    };
    Section& d = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), kRow + 40);
    int x = 0;
    for (const Column& c : columns) {
        // A column counts as a number if it has a format other than "00". The county id is a code
        // and stays left-aligned like the texts.
        const bool number = *c.format && QLatin1String(c.format) != QLatin1String("00");
        auto& head = h.addLabel(QStringLiteral("lblHead") + QLatin1String(c.field), {x, y, c.width - 60, kRow}, QLatin1String(c.heading)).bold();
        if (number)
            head.right();
        auto& cell = d.addField(QStringLiteral("txt") + QLatin1String(c.field), {x, 0, c.width - 60, kRow}, QLatin1String(c.field),
                                QLatin1String(c.format));
        if (number)
            cell.right();
        // After the loop `x` is the right edge of the last column, 14400, and the footer's total
        // is placed from there.
        x += c.width;
    }
    h.addLabel("lblDataIdCaption", {w - 1200, 80, 1200, kRow}, "Data ID").bold().underline();
    h.height = y + kRow + 60;
    tv::report::addEntryReportFooter(*report);
    Section& f = report->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    y = 120;
    // 1700 is the width of the last column, repeated here as a number, so the total stands under
    // the revenue at 12700. Changing that width in the table means changing these positions too.
    f.addLabel("lblTotalRevenue", {x - 1700 - 2400, y, 2300, kRow}, "Total Revenue :").bold().right();
    // Bound to the same field as the last detail column, but summed, and under a name of its own
    // so that it does not clash with that column's control.
    f.addField("txtTotalRevenue", {x - 1700, y, 1640, kRow}, "BasicAidChoiceRevenue", "#,##0.00").right().bold().sum();
    // The total line's data id, under the total (the columns fill the page's width).
    f.addLabel("lblDataIDCaption", {x - 1700 - 2400, y + kRow, 2300, kRow}, "Data ID :").right();
    f.addLabel("lblDataID", {x - 1700, y + kRow, 1640, kRow}, QString()).right();
    y += 2 * kRow + 200;
    // Fixed text, to be kept in step by hand with the columns table and with the factor codes A-1
    // to A-3 in the group header.
    static const char* const legend[] = {
        "A : Base Revenue Limit of the district of residence",
        "B : Col. A rate * Factor A-1 (70%) * Factor A-2 (Deficit Factor I) * Factor A-3 (Deficit Factor  II)",
        "C : Adjusted Regular P-2 ADA",
        "D : Adjusted NPS/LCI Annual ADA",
        "E : Adjusted Extended Year Annual ADA",
        "F : Total Adjusted ADA - Sum of Columns C through E",
        "G : Total Revenue Adjustment (B * F)",
    };
    int i = 1;
    for (const char* line : legend) {
        f.addLabel(QStringLiteral("lblLegend%1").arg(i++), {0, y, w, kRow}, QLatin1String(line));
        y += kRow;
    }
    f.height = y + 100;
    return report;
}

// A grid layout: column headings over value columns, one row per line with its caption.
struct GridRow {
    QString caption;
    // The n-th field goes under the n-th heading.
    QStringList fields;
};

// Shared by the three grid layouts. `after` holds ordinary lines printed below the grid, `legend`
// goes to the report footer, and `topFields` is a flat list of caption and field in turn. Any of
// these may be empty, and `formulas` may be shorter than `headings`.
std::unique_ptr<Report> buildGrid(const QString& name, const QStringList& headings, const QStringList& formulas,
                                  const QVector<GridRow>& rows, const QVector<RevLine>& after, const QStringList& legend,
                                  const QStringList& topFields, bool charterSchool = true)
{
    auto report = revReportShell(name);
    Section& s = report->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    s.setPageBreak(tv::report::PageBreak::After);
    // The charter grids show the school and its charter number; a district's grid neither.
    const RevLayout top{"", charterSchool, charterSchool, false, false, {}};
    int y = addDetailTop(s, top);
    // Takes two entries at a time; a last one without a partner is ignored. An empty caption
    // leaves the left side blank but the field still gets a row of its own.
    for (int i = 0; i + 1 < topFields.size(); i += 2) {
        s.addLabel(QStringLiteral("lblTop%1").arg(i), {0, y, 1800, kRow}, topFields[i]).bold();
        s.addField(QStringLiteral("txt") + topFields[i + 1], {1850, y, 4000, kRow}, topFields[i + 1]);
        y += kRow;
    }
    const int captionWidth = 2800;
    // Shares the 8000 twips beside the captions evenly: 2000 each for four columns, 1600 for five,
    // 1333 for six. The maximum avoids dividing by zero when there are no headings.
    const int cell = (10800 - captionWidth) / std::max<int>(1, int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        s.addLabel(QStringLiteral("lblHead%1").arg(c), {captionWidth + c * cell, y, cell - 40, 4 * kRow}, headings[c])
            .bold()
            .center()
            .size(7);
        // value() answers an empty string past the end of the list, so the indexing below is
        // reached only where the entry exists.
        if (!formulas.value(c).isEmpty())
            s.addLabel(QStringLiteral("lblFormula%1").arg(c), {captionWidth + c * cell, y + 4 * kRow, cell - 40, kRow}, formulas[c])
                .center()
                .size(7);
    }
    y += 5 * kRow + 40;
    int r = 0;
    for (const GridRow& row : rows) {
        s.addLabel(QStringLiteral("lblRow%1").arg(r++), {0, y, captionWidth - 60, kRow}, row.caption);
        // A row shorter than the headings leaves its last cells blank. The format is taken from
        // the column's heading, not from the row's caption.
        for (int c = 0; c < row.fields.size(); ++c)
            // A factor column keeps its five decimals, as a factor line does.
            s.addField(QStringLiteral("txt") + row.fields[c], {captionWidth + c * cell, y, cell - 80, kRow}, row.fields[c],
                       formatFor(headings.value(c)))
                .right();
        y += kRow + 20;
    }
    y += 120;
    for (const RevLine& line : after)
        y = addLine(s, y, QLatin1String(line.code), QString::fromUtf8(line.caption), QLatin1String(line.field), {},
                    QString(QLatin1String(line.code)).remove(QLatin1Char('-')));
    s.height = y + 100;
    tv::report::addEntryReportFooter(*report);
    Section& f = report->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    // Without a legend the footer keeps height 0. Otherwise an entry takes two rows, so four
    // entries give 120 + 4 * 520 = 2200 twips.
    int fy = legend.isEmpty() ? 0 : 120;
    for (int i = 0; i < legend.size(); ++i) {
        f.addLabel(QStringLiteral("lblLegend%1").arg(i), {0, fy, 10800, 2 * kRow}, legend[i]);
        fy += 2 * kRow;
    }
    f.height = fy;
    return report;
}

// Days operated by track, with one more row for a single track. The leading letter of a field is
// the track here, ANormal to EPenalty, whereas in rptADATrack it is the column. The heading
// "Adjustment Factor" gives column D five decimals and the others have two.
std::unique_ptr<Report> buildTrackPenalty()
{
    QVector<GridRow> rows;
    for (QChar t : QStringLiteral("ABCDE"))
        rows.append({QStringLiteral("Multi Track - Track ") + t,
                     {QString(t) + "Normal", QString(t) + "Actual", QString(t) + "DiffOp", QString(t) + "Penalty"}});
    rows.append({QStringLiteral("Single Track"), {"SingleNormal", "SingleActual", "SingleDiffOp", "SinglePenalty"}});
    return buildGrid(QStringLiteral("rptTrackPenalty"),
                     {"A\nMinimum School days Title V Sec. 11960", "B\nActual Days Operated", "C\nDays Under-Operated",
                      "D\nAdjustment Factor"},
                     {"", "", "C = (A-B)", "D = (C/A)"}, rows, {}, {}, {});
}

std::unique_ptr<Report> buildAdaCsBa()
{
    const QStringList cols = {"A", "B", "C", "D", "E", "F"};
    // Makes a row's six field names by putting the column letter before the name: "SpEdADA" gives
    // ASpEdADA to FSpEdADA.
    auto row = [&](const QString& caption, const QString& name) {
        GridRow r{caption, {}};
        for (const QString& c : cols)
            r.fields << c + name;
        return r;
    };
    return buildGrid(QStringLiteral("rptADACsBa"),
                     {"A\nTotal Reported ADA", "B\nTotal Reported Classroom based ADA", "C\nTotal Non Classroom based ADA",
                      "D\nNon Classroom based ADA Adjustment", "E\nTotal Adjusted Non Classroom based ADA", "F\nTotal Adjusted ADA"},
                     {"", "", "C = (A-B)", "", "E = (C*D)", "F = (B+E)"},
                     {row("A-1", "ADA"), row("A-2", "SpEdADA"), row("A-3", "ExtYrADA")}, {},
                     {"Legend:", "A-1 Regular ADA Total",
                      "A-2 Special Ed-Nonpublic, Nonsectarian Schools/Licensed Children's Institutions ADA per E.C. 56836.16 "
                      "reported in Regular ADA Total",
                      "A-3 Extended Year ADA Total"},
                     {"County name", "res_county_name", "", "res_county_id", "District Name", "Res_School_District_Name", "",
                      "res_school_district_id"});
}

std::unique_ptr<Report> buildHandicappedRocp()
{
    QVector<GridRow> rows = {
        {"A  Visually Handicapped Persons (A-1 to A-5)", {"VAda", "VRate", "VAmt", "VExp", "VTot"}},
        {"B  DEAF (B-1 to B-5)", {"DAda", "DRate", "DAmt", "DExp", "DTot"}},
        {"C  Orthopedically Handicapped (C-1 to C-5)", {"OAda", "ORate", "OAmt", "OExp", "OTot"}},
    };
    // The list of formulas is empty because the headings already spell them out, in terms of row
    // A. Of the three lines below, the proration factor alone gets five decimals, by its caption.
    auto report = buildGrid(QStringLiteral("rptHandicappedRocpProcess"),
                            {"ADA", "Rate", "Amount (A-1 * A-2)", "Expenses (Annual Only)",
                             "Total (For P1 and P2 = A-3; Annual = Lesser of A-3 or A-4)"},
                            {}, rows,
                            {{"C-6", "State Proration Factor", "StateProrationFactor", ""},
                             {"C-7", "Handicapped ROCP Total (A-5 + B-5 + C-5)", "BAdj", ""},
                             {"C-8", "Adjusted Handicapped ROCP Total (C-6 * C-7)", "HRocpTot", ""}},
                            {}, {}, false);
    return report;
}

} // namespace

// Builds the layout for a designer name, compared without regard to case, and gives it to the
// caller to own. The report carries the spelling used here, not the caller's. A new layout with
// its own builder needs a branch here and an entry in registerRevReports.
std::unique_ptr<Report> makeRevReportLayout(const QString& designerName)
{
    for (const RevLayout* l : kLineLayouts)
        if (designerName.compare(QLatin1String(l->name), Qt::CaseInsensitive) == 0)
            return buildLineLayout(*l);
    if (designerName.compare(QLatin1String("rptBlkFundTrack"), Qt::CaseInsensitive) == 0)
        return buildBlkFundTrack();
    if (designerName.compare(QLatin1String("rptCatBlkFundTrack"), Qt::CaseInsensitive) == 0)
        return buildCatBlkFundTrack();
    if (designerName.compare(QLatin1String("rptADATrack"), Qt::CaseInsensitive) == 0)
        return buildAdaTrack();
    if (designerName.compare(QLatin1String("rptBrlSdNshs"), Qt::CaseInsensitive) == 0)
        return buildBrlSdNshs();
    if (designerName.compare(QLatin1String("rptBasicAidSupplementCalculation"), Qt::CaseInsensitive) == 0)
        return buildBasicAidSupplementCalculation();
    if (designerName.compare(QLatin1String("rptTrackPenalty"), Qt::CaseInsensitive) == 0)
        return buildTrackPenalty();
    if (designerName.compare(QLatin1String("rptADACsBa"), Qt::CaseInsensitive) == 0)
        return buildAdaCsBa();
    if (designerName.compare(QLatin1String("rptHandicappedRocpProcess"), Qt::CaseInsensitive) == 0)
        return buildHandicappedRocp();
    // An unknown name is no error here: the caller gets null and has to test for it.
    return nullptr;
}

// Makes the layouts and the print routine known to the report and print code. Nothing is built
// yet; a layout is made when its designer function is called.
void registerRevReports()
{
    QStringList names;
    for (const RevLayout* l : kLineLayouts)
        names << QLatin1String(l->name);
    // The layouts with builders of their own, spelled out a second time. A name missing here is
    // not registered, and one without a branch in makeRevReportLayout would be registered but
    // yield null.
    names << QStringLiteral("rptBlkFundTrack") << QStringLiteral("rptCatBlkFundTrack") << QStringLiteral("rptADATrack")
          << QStringLiteral("rptBrlSdNshs") << QStringLiteral("rptBasicAidSupplementCalculation")
          << QStringLiteral("rptTrackPenalty") << QStringLiteral("rptADACsBa") << QStringLiteral("rptHandicappedRocpProcess");
    // The name is captured by value, since the list is gone once this function returns while the
    // designer function lives on.
    for (const QString& name : names)
        tv::report::registerReportDesigner(name, [name] { return makeRevReportLayout(name); });
    registerPrintRoutine(QStringLiteral("mPrintRevReport"), [](const PrintRequest& r) { mPrintRevReport(r); });
}

} // namespace tv::printing
