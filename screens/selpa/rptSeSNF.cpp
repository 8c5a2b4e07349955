/*
 * Builds the report's sections in the constructor: a heading, one detail block and a footer. A
 * table drives the block; one loop turns each row into its labels, its bound value and, for money,
 * a dollar sign and a rule. A running top coordinate places the rows and finally sets the block's
 * height, so a row added to the table needs no other change here.
 */
#include "screens/selpa/rptSeSNF.h"

#include "printing/EntryReportLayout.h"
#include "printing/SelpaReportFrame.h"

using namespace tv::report;

namespace {

// The part after the semicolon formats negatives, so -1234.5 prints as (1,234.50).
const char* const kAmount = "#,##0.00;(#,##0.00)";

// A line of a facility's block, as the page shows it: caption, line name, value (a money line
// with "$" before it and a rule under it).
struct BlockLine {
    const char* number;
    const char* caption;
    const char* field;
    const char* format;  // null: text
    bool money;
};

// Table order is print order and also numbers the controls: A-8 is the eighth row and yields
// Label8A, Label8B, Label8C and Line8.
const BlockLine kLines[] = {
    {"A-1", "SNF Name", "SNFName", nullptr, false},
    {"A-2", "SNF Address", "SNFAddress", nullptr, false},
    {"A-3", "SNF City", "SNFCity", nullptr, false},
    {"A-4", "SNF State", "SNFState", nullptr, false},
    {"A-5", "SNF Zip Code", "SNFZip", nullptr, false},
    {"A-6", "SNF State License Number", "SNFLicenseNumber", nullptr, false},
    {"A-7", "ADA", "ADA", kAmount, false},
    {"A-8", "Special Education Costs", "SpEdCosts", kAmount, true},
    {"A-9", "Student Count", "StudentCount", "#,##0", false},
    {"A-10", "Related Costs", "RelatedCosts", kAmount, true},
};

// Columns of a block, in twips from the left margin (those of the other placement forms).
constexpr int kCaptionWidth = 5500;
constexpr int kNumberLeft = 5600;
constexpr int kNumberWidth = 700;
constexpr int kValueLeft = 6400;
constexpr int kAmountWidth = 1900;
constexpr int kStep = 300;
constexpr int kTextHeight = 240;

} // namespace

rptSeSNF::rptSeSNF() : Report(QStringLiteral("rptSeSNF"))
{
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addSelpaReportHeading(*this);
    const int w = entryReportWidth(*this);
    auto& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    d.setKeepTogether();
    int top = 60;
    int index = 1;
    for (const BlockLine& line : kLines) {
        const QString n = QString::number(index++);
        // The format also decides the look: with one, the value is 1900 twips wide and
        // right-aligned; without one, it is bold and runs to the right edge.
        const bool amount = line.format != nullptr;
        d.addLabel(QStringLiteral("Label%1A").arg(n), {0, top, kCaptionWidth, kTextHeight}, QLatin1String(line.caption))
            .fixedPitch();
        d.addLabel(QStringLiteral("Label%1B").arg(n), {kNumberLeft, top, kNumberWidth, kTextHeight},
                   QLatin1String(line.number))
            .fixedPitch()
            .bold()
            .center();
        if (line.money)
            d.addLabel(QStringLiteral("Label%1C").arg(n), {kValueLeft - 200, top, 200, kTextHeight}, QStringLiteral("$"))
                .fixedPitch();
        auto& value = d.addField(QStringLiteral("txt%1").arg(QLatin1String(line.field)),
                                 {kValueLeft, top, amount ? kAmountWidth : w - kValueLeft, kTextHeight},
                                 QLatin1String(line.field), amount ? QLatin1String(line.format) : QString())
                          .fixedPitch()
                          .grow();
        if (amount)
            value.right();
        else
            value.bold();
        // The rule falls 260 twips below the row's top, 40 above the next row, because kStep is
        // 300.
        if (line.money)
            d.addLine(QStringLiteral("Line%1").arg(n), {kValueLeft, top + kTextHeight + 20, kAmountWidth, 0});
        top += kStep;
    }
    // After ten rows top is 60 + 10 * 300 = 3060, so the closing line stands at 3120 and the block
    // is 3240 high.
    d.addLine(QStringLiteral("LineEnd"), {0, top + 60, w, 0});
    d.height = top + 180;
    addEntryReportFooter(*this);
}
