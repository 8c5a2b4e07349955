/*
 * Builds nine numbered lines of hour counts, with Elementary and High School cells that differ in
 * tag, tab number and whether they are open. layout() turns the cells that have a column name into
 * fields, which the base class receives before the constructor's body runs. The constructor then
 * makes the heading bold and adds closed boxes by hand where a High School cell has no column.
 * Both steps read the same kLines table, so a line's position, format and tip agree between fields
 * and placeholders.
 */
#include "screens/charter/ctlSciCs_3.h"

#include "core/Utilities.h"
#include "platform/ControlTag.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"

#include <QLabel>

using tv::PageField;

namespace {

// The two box columns, in twips. kHighLeft also places the constructor's placeholders, which keeps
// them in line with the bound boxes.
constexpr int kElemLeft = 6825;
constexpr int kHighLeft = 8445;
constexpr const char* kHours = "#,##0";
// The second section shows negatives in parentheses; kHours has no such section.
constexpr const char* kSigned = "#,##0;(#,##0)";

// One box of a line. The tag and the open flag are set separately: C-6 Elementary carries the tag
// "high" and is closed by its flag, not by its tag.
struct Cell {
    const char* column;  // empty: a placeholder of the High School column
    const char* tag;
    // The open cells run down Elementary first (12 to 16 for C-1 to C-5), then down High School
    // (21 to 23 for C-1 to C-3, then 24 for C-9).
    int tab;
    bool open;
};

// Both cells share the line's top and format. captionHeight comes last so that rows with a
// one-line caption can leave it out.
struct Line {
    const char* number;
    int top;
    const char* caption;
    const char* format;
    Cell elem;
    Cell high;
    int captionHeight = 0;  // 0: one line of text
};

// C-5 binds the column of the low test score (the form's box name bound a column that does not
// exist) and takes the test's name form 21's page gives it. C-6 High shows its stored column,
// closed: the form had an unbound cell there.
const Line kLines[] = {
    {"C-1", 1140, "Grades K - 12 Core Instruction", kHours,
     {"GradesKto12CoreInstructionElementary", "elem", 12, true}, {"GradesKto12CoreInstructionHigh", "high", 21, true}},
    {"C-2", 1560, "Grades 7 - 12 Remedial Instruction", kHours,
     {"Grades712RemedialInstructionElementary", "elem", 13, true}, {"Grades712RemedialInstructionHigh", "high", 22, true}},
    {"C-3", 2040, "Grades 2 - 9 for Pupils Retained / Recommended for Retention", kSigned,
     {"ELEM_SUMMERSCHL_RET_7TO9", "elem", 14, true}, {"HIGH_SUMMERSCHL_RET_7TO9", "high", 23, true}, 300},
    {"C-4", 2460, "Grades 2 - 6 Pupils At Risk of Retention", kSigned, {"ELEM_SUMMERSCHL_RET_2TO6", "P2", 15, true},
     {"", "disabled;high", 38, false}},
    {"C-5", 2940, "Grades 2 - 6 Low VESK Score", kSigned, {"ELEM_SUMMERSCHL_VESK_2TO6", "P2", 16, true},
     {"", "disabled;high", 39, false}},
    {"C-6", 3420, "Grades K - 4 Elementary Intensive Reading", kHours,
     {"GradesK4IntensiveReadingElementary", "high", 17, false}, {"GradesK4IntensiveReadingHigh", "high", 36, false}},
    {"C-7", 3840, "Grades 7 - 8 Intensive Algebra Instruction Academies Program", kSigned,
     {"ELEM_SUMMERSCHL_7TO8_INT_PGM", "elem", 18, false}, {"", "disabled;high", 46, false}, 300},
    {"C-8", 4380, "Total Supplemental Instructional Hours", kSigned, {"ELEM_SUPPL_INS_HR_TOT", "elem", 19, false},
     {"HIGH_SUPPL_INS_HR_TOT", "high", 47, false}},
    {"C-9", 5220, "Apprentice Hours Pursuant to Section 3074 of the Labor Code  (60-Minute Clock Hours [E.C. 8152])",
     kHours, {"ApprenticeHoursPursuantElementary", "elem;disabled", 20, false},
     {"ApprenticeHoursPursuantHigh", "high", 24, true}, 540},
};

// Shared by layout() and the placeholders, so a closed box shows the same tip as the rest of its
// line. C-3 alone gets a colon.
QString tipOf(const Line& line)
{
    const QString caption = QString::fromLatin1(line.caption);
    return QLatin1String(line.number) == QLatin1String("C-3") ? caption + QLatin1Char(':') : caption;
}

} // namespace

tv::PageLayout ctlSciCs_3::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlSciCs_3");
    l.canvas = QSize(10800, 7200);
    l.rule = tv::LeaRule::Words;
    QVector<PageField>& f = l.fields;
    f << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336})
      // Two lines of text: a wrapping caption, set bold by the page.
      << PageField::label(QStringLiteral("lblFieldsH1501"),
                          QStringLiteral("Supplemental Instructional Hours - Summer School/Before School/ After "
                                         "School/Saturday/Intersession"),
                          {180, 540, 5835, 480})
      << PageField::heading(QStringLiteral("lblFieldsH1504"), QStringLiteral("Apprentice Program"), {180, 4800, 0, 0});
    for (const Line& line : kLines) {
        const QString number = QString::fromLatin1(line.number);
        const QString tip = tipOf(line);
        f << PageField::label(QStringLiteral("lblFields") + number, QString::fromLatin1(line.caption),
                              {180, line.top, 5805, line.captionHeight})
                 .tip(tip)
          << PageField::lineNumber(QStringLiteral("lblFields1") + number, number,
                                   {number == QLatin1String("C-8") ? 6240 : 6255, line.top, 300, 195});
        for (const bool high : {false, true}) {
            const Cell& cell = high ? line.high : line.elem;
            // A cell without a column name gets no field here. Its place stays empty until the
            // constructor puts a closed box there, so a new cell of this kind also needs a
            // placeholder call.
            if (!*cell.column)
                continue;
            PageField box = PageField::number(QLatin1String(cell.column), {high ? kHighLeft : kElemLeft, line.top, 1500, 300},
                                              QLatin1String(cell.tag), QLatin1String(line.format), 0);
            box.tip(tip).tabAt(cell.tab);
            // Closing comes on top of whatever the tag does, so a cell with open set to false
            // starts disabled under any tag.
            if (!cell.open)
                box.disabled();
            f << box;
        }
    }
    return l;
}

ctlSciCs_3::ctlSciCs_3(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The label is looked up by the object name given in layout(); if the two names drift apart,
    // the heading silently stays in normal weight. The font is copied first so that its family and
    // size are kept.
    if (auto* heading = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH1501")))) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    // The placeholders are no fields of the page: the binding never sees them.
    auto placeholder = [this](const char* name, const Line& line) {
        // The canvas is the Qt parent and deletes the box with the page; the ST pointers do not
        // own it.
        auto* box = new tv::MaskNumBox(canvas());
        box->setObjectName(QLatin1String(name));
        box->setDisplayFormat(QLatin1String(line.format));
        box->setDecimals(0);
        tv::setControlTag(box, QStringLiteral("disabled;high"));
        box->setToolTip(tipOf(line));
        // These boxes bypass the layout, so their twips are converted to pixels here.
        box->setGeometry(tv::twips::toPixels(QRect(kHighLeft, line.top, 1500, 300), this));
        // Neither Tab nor a click can bring the focus into a placeholder.
        box->setFocusPolicy(Qt::NoFocus);
        DisableControl(box);
        box->show();
        return box;
    };
    // The indexes count from zero: 3 is C-4, 4 is C-5 and 6 is C-7. A row inserted above them in
    // kLines shifts them, and the boxes would then land on the wrong lines.
    ST1 = placeholder("ST1", kLines[3]);
    ST3 = placeholder("ST3", kLines[4]);
    ST6 = placeholder("ST6", kLines[6]);
}
