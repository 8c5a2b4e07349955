/*
 * Builds the page header and footer that entry reports share, and lays out a complete entry form
 * from a data description. EntryFormReport first works out the column positions from the widest
 * line, then walks the body once with a running y, placing each line below the one before it. The
 * body's height is known only at the end of that walk, so it is set last, before the footers are
 * added. Control names are part of the contract, because print routines find the labels by name to
 * fill them.
 */
#include "printing/EntryReportLayout.h"

#include "printing/modReports.h"

namespace tv::report {

int entryReportWidth(const Report& report)
{
    return report.page().printableWidth();
}

// Returns the section so that a caller can hide labels or add rows under the last bar. A caller
// that adds rows has to raise the height beyond the 1260 set here.
Section& addEntryReportHeading(Report& report)
{
    const int w = entryReportWidth(report);
    const int half = w / 2;
    Section& s = report.addSection(SectionKind::PageHeader, QStringLiteral("Section1"), 1260);
    const auto label = [&s](const char* name, const QRect& rect, const QString& caption) -> ReportControl& {
        return s.addLabel(QLatin1String(name), rect, caption).fixedPitch().bold();
    };
    label("lblformname", {0, 0, w, 300}, "lblformname").size(10.5).center().grow();
    s.addRect("Shape2", {0, 330, w, 30}, Qt::black, QColor());
    label("lblCountyName", {0, 420, half, 220}, QString());
    label("lblFiscalYear", {half, 420, w - half, 220}, "lblFiscalYear").right();
    // A long district and school name takes the lines it needs; the codes and the rule move down.
    label("lblDistrictName", {0, 660, w - 2200, 220}, QString()).grow();
    label("lblperiod", {w - 2200, 660, 2200, 220}, "lblperiod").right();
    label("Label9", {0, 900, 1000, 220}, "CDS CODE");
    label("lblCountyID", {1050, 900, 350, 220}, QString());
    label("lblDistrictID", {1450, 900, 800, 220}, QString());
    label("lblSchoolID", {2300, 900, 2000, 220}, QString());
    label("lblcertkey", {half, 900, w - half, 220}, QString()).right();
    s.addRect("Shape1", {0, 1170, w, 30}, Qt::black, QColor());
    return s;
}

Section& addEntryReportFooter(Report& report)
{
    const int w = entryReportWidth(report);
    // The lower row at 570 holds three labels: version on the left, page count centred over the
    // full width, date and time on the right. The centred box overlaps the other two, so all three
    // texts have to stay short.
    Section& s = report.addSection(SectionKind::PageFooter, QStringLiteral("Sec45"), 1000);
    s.addRect("Shape6", {0, 0, w, 30}, Qt::black, QColor());
    s.addLabel("Label3", {0, 90, w, 220}, agencyCaption()).fixedPitch().bold();
    s.addLabel("Label4", {0, 330, w, 220}, "Corvenna").fixedPitch().bold();
    s.addLabel("lblVersion", {0, 570, 3000, 220}, "lblVersion").fixedPitch().bold();
    s.addLabel("Label1", {0, 570, w, 220}, "Page %p of %P").fixedPitch().bold().center();
    s.addLabel("Label2", {w - 3600, 570, 3600, 220}, "%d  %T").fixedPitch().bold().right();
    return s;
}

namespace {

const QColor kDark(64, 0, 64);

// The body in twips. The value columns end at the right edge of the last one and stand a
// fixed step apart; the line name and the caption column fill what is left on their left.
constexpr int kLastValueLeft = 8350;
// A step of 2100 with boxes 1872 wide leaves 228 twips between neighbouring value columns.
constexpr int kValueStep = 2100;
constexpr int kValueWidth = 1872;
constexpr int kLineBeforeValues = 1150;
constexpr int kLineWidth = 1000;
constexpr int kCaptionBeforeValues = 1210;
constexpr int kTextLine = 240;
// Fixed-pitch 9 point captions: 44 characters fill a caption column of 5040 twips.
constexpr int kCharsPer5040 = 44;

// Rounds up by character count, not by words. With two value columns the caption is 5040 wide, so
// 44 characters fit a line and a caption of 45 takes (45 + 43) / 44 = 2 lines. An empty caption
// still takes one.
int captionLines(const QString& caption, int captionWidth)
{
    const int perLine = std::max(1, captionWidth * kCharsPer5040 / 5040);
    return std::max(1, int((caption.size() + perLine - 1) / perLine));
}

// Lines of a heading wrapped word by word in a column of that width.
int headingLines(const QString& heading, int width)
{
    const int perLine = std::max(1, width * kCharsPer5040 / 5040);
    int lines = 1;
    int used = 0;
    // A value column of 1872 holds 16 characters. "Annual Average Attendance" puts 6 + 1 + 7 = 14
    // on the first line; the last word would make 25, so it opens a second. A word longer than the
    // line is counted as one line.
    for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int need = used == 0 ? int(word.size()) : used + 1 + int(word.size());
        if (used > 0 && need > perLine) {
            ++lines;
            used = int(word.size());
        } else {
            used = need;
        }
    }
    return lines;
}

// At least one column is assumed, so a form without headings or cells still gets a valid caption
// width.
int columnCount(const EntryReportForm& form)
{
    int n = int(form.columnHeadings.size());
    for (const EntryReportLine& line : form.body)
        n = std::max(n, int(line.cells.size()));
    return std::max(n, 1);
}

} // namespace

QStringList EntryFormReport::boundFields(const EntryReportForm& form)
{
    QStringList fields;
    for (const EntryReportLine& line : form.body) {
        for (const EntryReportCell& cell : line.cells) {
            // Tests the first character, so a cell's field must be an empty string and not null. A
            // field bound in two cells is listed twice.
            if (*cell.field)
                fields << QLatin1String(cell.field);
        }
    }
    return fields;
}

EntryFormReport::EntryFormReport(const EntryReportForm& form) : Report(form.name)
{
    defaultFont.family = QStringLiteral("Courier New");
    defaultFont.fixedPitch = true;
    defaultFont.pointSize = 9;
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addEntryReportHeading(*this);

    const int columns = columnCount(form);
    // Columns are counted back from the fixed last one. Three columns start at 8350 - 2 * 2100 =
    // 4150, which leaves 2940 for the caption and puts the line name at 3000.
    const int firstValueLeft = kLastValueLeft - (columns - 1) * kValueStep;
    const int captionWidth = firstValueLeft - kCaptionBeforeValues;
    const int lineLeft = firstValueLeft - kLineBeforeValues;
    const int ruleRight = kLastValueLeft + kValueWidth;
    const auto valueLeft = [&](int column) { return firstValueLeft + column * kValueStep; };

    Section& body = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    int y = 60;
    int n = 0;
    for (const EntryReportLine& line : form.body) {
        // Counts bars and headings too, so the control names built from 100 + n differ from line
        // to line.
        ++n;
        const QString name = QLatin1String(line.line);
        const QString caption = QLatin1String(line.caption);
        // The line names are C strings; comparing them as text avoids depending on equal pointers.
        if (name == QLatin1String(kEntryBar)) {
            body.addRect(QStringLiteral("Shape%1").arg(100 + n), {0, y + 40, ruleRight, 40}, Qt::black, QColor());
            y += 160;
            continue;
        }
        const int lines = captionLines(caption, captionWidth);
        const int height = lines * kTextLine + 80;
        if (name == QLatin1String(kEntryHeading)) {
            body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, captionWidth, lines * kTextLine}, caption)
                .bold()
                .keepWithNext();
            int tallest = lines;
            // Column headings are placed only when the first body line is a heading. The tallest
            // of them, or the caption if it is taller, decides how far y moves.
            if (n == 1) {
                for (int c = 0; c < form.columnHeadings.size(); ++c) {
                    const QString heading = form.columnHeadings.at(c);
                    const int wrapped = headingLines(heading, kValueWidth);
                    tallest = std::max(tallest, wrapped);
                    body.addLabel(QStringLiteral("lbl") + QString(heading).remove(QLatin1Char(' ')),
                                  {valueLeft(c), y, kValueWidth, wrapped * kTextLine}, heading)
                        .bold()
                        .right();
                }
            }
            y += tallest * kTextLine + 80;
            continue;
        }
        body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, captionWidth, lines * kTextLine}, caption);
        body.addLabel(QStringLiteral("lbl") + QString(name).remove(QLatin1Char('-')),
                      {lineLeft, y, kLineWidth, kTextLine}, name)
            .center();
        // Cells fill the columns from the left; a line with fewer cells leaves the columns on its
        // right empty.
        for (int c = 0; c < line.cells.size(); ++c) {
            const EntryReportCell& cell = line.cells.at(c);
            const int x = valueLeft(c);
            const QString column = QLatin1String(cell.field);
            if (!column.isEmpty()) {
                // A name in boxNames wins over "txt" plus the field, and a cell's own format wins
                // over the line's.
                ReportControl& box = body.addField(form.boxNames.value(column, QStringLiteral("txt") + column),
                                                   {x, y, kValueWidth, kTextLine}, column,
                                                   QLatin1String(cell.format ? cell.format : line.format))
                                         .right();
                if (cell.kind != EntryCell::Value)
                    box.fill(kDark);
            }
            // The block is drawn after the box, so it covers the value.
            if (cell.kind == EntryCell::Block || cell.kind == EntryCell::BlockOver)
                body.addRect(QStringLiteral("Shape%1x%2").arg(100 + n).arg(x), {x, y - 20, kValueWidth, 260}, kDark,
                             QColor());
            // The rule is drawn for cells without a box too. It stays under the first text line
            // even when the caption wraps, because the values stand on that line.
            body.addLine(QStringLiteral("Line%1x%2").arg(100 + n).arg(x), {x, y + 250, kValueWidth, 0}, 10);
        }
        y += height;
    }
    body.height = y + 60;
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
}

} // namespace tv::report
