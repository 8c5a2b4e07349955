/*
 * Lays out the cost pool claim report entirely in its constructor, without reading data. The table
 * kLines drives the detail section: a loop turns its entries into a caption, a line number, a
 * bound field and, for money, a rule, while a running top position moves down the block. Hidden
 * controls get their names and places here too, so that another routine can find and show them
 * later. Changing a name in the table therefore affects more than this layout.
 */
#include "screens/selpa/rptSeCostPool.h"

#include "printing/EntryReportLayout.h"
#include "printing/SelpaReportFrame.h"

using namespace tv::report;

namespace {

// The part after the semicolon formats negative values: -1234.5 prints as (1,234.50).
const char* const kAmount = "#,##0.00;(#,##0.00)";

// A line of a claim's block: caption and line-name labels, the value field and, for a money
// line, the rule under it. Lines of the batch's results are hidden until the revenue print
// shows them by these names.
struct BlockLine {
    const char* captionName;
    const char* caption;
    const char* numberName;
    const char* number;
    const char* fieldName;
    const char* field;
    // nullptr leaves the value as it comes. The two date lines have a format but no rule, so a
    // format alone does not mark a money line.
    const char* format;
    // nullptr for a line without a rule. A name here also makes the value narrow and right
    // aligned.
    const char* ruleName;
    bool shown;
};

// Array order is print order. The A-11 entry sets off the results heading in the constructor, so
// it has to stay the first of the hidden lines.
const BlockLine kLines[] = {
    {"Label1A", "NPS Name", "Label1B", "A-1", "txtName", "Name", nullptr, nullptr, true},
    {"Label2A", "NPS Address", "Label2B", "A-2", "txtAddress", "Address", nullptr, nullptr, true},
    {"Label3A", "NPS City", "Label3B", "A-3", "txtCity", "City", nullptr, nullptr, true},
    {"Label4A", "NPS State", "Label4B", "A-4", "txtState", "State", nullptr, nullptr, true},
    {"Label5A", "NPS Zip Code", "Label5B", "A-5", "txtZip", "Zip", nullptr, nullptr, true},
    {"Label6A", "NPS Certification Code", "Label6B", "A-6", "txtLicenseNumber", "LicenseNumber", nullptr, nullptr, true},
    {"Label7A", "Student Birth Date", "Label7B", "A-7", "txtStudentBirthDate", "StudentBirthDate", "mm/dd/yyyy", nullptr,
     true},
    {"Label8A", "Student Placement Date", "Label8B", "A-8", "txtStudentPlacementDate", "StudentPlacementDate",
     "mm/dd/yyyy", nullptr, true},
    {"Label9A", "TOLMERA Student ID", "Label9B", "A-9", "txtTOLMERAStudentID", "TOLMERAStudentID", nullptr, nullptr, true},
    {"Label10A", "Total Nonpublic School Costs for this Student", "Label10B", "A-10", "txtTotalNonPubSinglePlace",
     "TotalNonPubSinglePlace", kAmount, "Line1", true},
    {"label7", "Threshold for Necessary Small SELPAs [E.C. 56836.21(b)(1)]", "label12", "A-11", "Text2",
     "ThreSmallSELPA", kAmount, "Line2", false},
    {"label8", "Threshold for all SELPAs", "label13", "A-12", "Text3", "ThreSmallOtherSELPA", kAmount, "Line3", false},
    {"label10", "Threshold", "label14", "A-13", "Text4", "Thre", kAmount, "Line4", false},
    {"label11", "Excess Cost", "label15", "A-14", "Text5", "ExcessCost", kAmount, "Line5", false},
};

// Columns of a block, in twips from the left margin.
constexpr int kCaptionWidth = 5500;
// The number column runs from 5600 to 6300, leaving 100 twips to the caption on its left and to
// the value on its right.
constexpr int kNumberLeft = 5600;
constexpr int kNumberWidth = 700;
constexpr int kValueLeft = 6400;
constexpr int kAmountWidth = 1900;
// The pitch leaves 60 twips below a text line of 240, room enough for the rule.
constexpr int kStep = 300;
constexpr int kTextHeight = 240;

} // namespace

rptSeCostPool::rptSeCostPool() : Report(QStringLiteral("rptSeCostPool"))
{
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addSelpaReportHeading(*this);
    const int w = entryReportWidth(*this);
    auto& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    d.setKeepTogether();

    // A rule opens each claim's block; the block ends with its last shown line, so the claim
    // form's own print leaves no room for the hidden lines.
    d.addLine(QStringLiteral("LineClaim"), {0, 60, w, 0});
    // The SELPA district of the claim: a column of the revenue print only.
    int top = 180;
    // Label and field are hidden, yet the step below them is taken, so the first claim line stands
    // at 180 + 300 = 480 whether or not they are shown.
    d.addLabel(QStringLiteral("label16"), {0, top, kCaptionWidth, kTextHeight}, QStringLiteral("SELPA District"))
        .fixedPitch()
        .bold()
        .setVisible(false);
    d.addField(QStringLiteral("Text6"), {kValueLeft, top, w - kValueLeft, kTextHeight}, QStringLiteral("SCHOOL_DISTRICT_ID"))
        .fixedPitch()
        .bold()
        .setVisible(false);
    top += kStep;
    for (const BlockLine& line : kLines) {
        // Found by its number text and not by its index. Ten lines from 480 bring top to 3480, the
        // extra 120 puts the heading at 3600, and A-11 itself follows at 3900.
        if (QLatin1String(line.number) == QLatin1String("A-11")) {
            // The batch's results under their own heading.
            top += 120;
            d.addLabel(QStringLiteral("lbl1"), {0, top, kCaptionWidth, kTextHeight},
                       QStringLiteral("Extraordinary Cost Pool Process"))
                .fixedPitch()
                .bold()
                .setVisible(false);
            d.addLabel(QStringLiteral("lbl3"), {kNumberLeft, top, kNumberWidth, kTextHeight}, QStringLiteral("Line"))
                .fixedPitch()
                .bold()
                .center()
                .setVisible(false);
            d.addLabel(QStringLiteral("lbl2"), {kValueLeft, top, kAmountWidth, kTextHeight}, QStringLiteral("Amount"))
                .fixedPitch()
                .bold()
                .right()
                .setVisible(false);
            top += kStep;
        }
        // The rule's name decides, not the format, so the birth and placement dates keep the full
        // width that text values get.
        const bool amount = line.ruleName != nullptr;
        d.addLabel(QLatin1String(line.captionName), {0, top, kCaptionWidth, kTextHeight}, QLatin1String(line.caption))
            .fixedPitch()
            .grow()
            .setVisible(line.shown);
        d.addLabel(QLatin1String(line.numberName), {kNumberLeft, top, kNumberWidth, kTextHeight},
                   QLatin1String(line.number))
            .fixedPitch()
            .bold()
            .center()
            .setVisible(line.shown);
        auto& value = d.addField(QLatin1String(line.fieldName),
                                 {kValueLeft, top, amount ? kAmountWidth : w - kValueLeft, kTextHeight},
                                 QLatin1String(line.field), line.format ? QLatin1String(line.format) : QString())
                          .fixedPitch()
                          .grow()
                          .setVisible(line.shown);
        if (amount) {
            value.right();
            // The rule lies 260 below the line's top, which leaves 40 twips before the next line
            // begins.
            d.addLine(QLatin1String(line.ruleName), {kValueLeft, top + kTextHeight + 20, kAmountWidth, 0})
                .setVisible(line.shown);
        }
        top += kStep;
    }
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
}
