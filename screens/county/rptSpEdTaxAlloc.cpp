/*
 * Builds a columnar report in code: a page heading with column captions, one detail line per row,
 * and a closing section with sums. The column positions are worked out once, from the right edge
 * of the page, and reused by all three parts, so that captions, figures and sums stand under one
 * another. Some labels are created without text and are found by name when the print routine fills
 * them, so their names must not change.
 */
#include "screens/county/rptSpEdTaxAlloc.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

namespace {

const QString kPercent = QStringLiteral("#,##0.000000000");
const QString kAmount = QStringLiteral("#,##0.00");

// Column lefts and widths, in twips.
constexpr int kCdsLeft = 0;
constexpr int kNameLeft = 2100;
constexpr int kPercentWidth = 1900;
constexpr int kAmountWidth = 2000;

} // namespace

rptSpEdTaxAlloc::rptSpEdTaxAlloc() : Report(QStringLiteral("rptSpEdTaxAlloc"))
{
    defaultFont.family = QStringLiteral("Courier New");
    defaultFont.fixedPitch = true;
    defaultFont.pointSize = 9;
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = addEntryReportHeading(*this);
    const int w = entryReportWidth(*this);
    // The figures are placed from the right edge and the name column absorbs the rest. With a
    // width of 10000 the amounts start at 8000 and the percentages at 8000 - 200 - 1900 = 5900,
    // which leaves the name field 5900 - 2100 - 100 = 3700.
    const int amountLeft = w - kAmountWidth;
    const int percentLeft = amountLeft - 200 - kPercentWidth;

    // The added lines start below the shared heading, so its height has to be read before it is
    // changed further down.
    int y = head.height + 60;
    head.addLabel(QStringLiteral("Label8"), {0, y, percentLeft + kPercentWidth, 240},
                  QStringLiteral("Total County Special Education Taxes"))
        .bold();
    // The format is set on the label itself because it has no bound field.
    head.addLabel(QStringLiteral("Label10"), {amountLeft, y, kAmountWidth, 240}, QString()).right().setFormat(kAmount);
    y += 360;
    head.addLabel(QStringLiteral("Label5"), {kCdsLeft, y, 2000, 240}, QStringLiteral("CDS CODE")).bold();
    head.addLabel(QStringLiteral("Label6"), {kNameLeft, y, percentLeft - kNameLeft, 240}, QStringLiteral("SELPA AU")).bold();
    head.addLabel(QStringLiteral("Label7"), {percentLeft, y, kPercentWidth, 240}, QStringLiteral("% Allocated")).bold().right();
    head.addLabel(QStringLiteral("Label11"), {amountLeft, y, kAmountWidth, 240}, QStringLiteral("Amount in $")).bold().right();
    y += 280;
    head.addRect(QStringLiteral("Shape5"), {0, y, w, 30}, Qt::black, QColor());
    // The steps of 60, 360 and 280 put the rule 700 twips below the shared heading. Adding 90
    // covers the rule's 30 and leaves a gap of 60 before the first detail line.
    head.height = y + 90;

    Section& body = addSection(SectionKind::Detail, QStringLiteral("Section3"), 320);
    body.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), {kCdsLeft, 40, 800, 240},
                  QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("00"));
    // Zero-padded to seven digits, so 12345 prints as 0012345, directly to the right of the
    // two-digit code under the one CDS CODE caption.
    body.addField(QStringLiteral("txtSCHOOL_ID"), {kCdsLeft + 800, 40, 1100, 240}, QStringLiteral("SCHOOL_ID"),
                  QStringLiteral("0000000"));
    body.addField(QStringLiteral("txtResSchoolDistName"), {kNameLeft, 40, percentLeft - kNameLeft - 100, 240},
                  QStringLiteral("ResSchoolDistName"));
    body.addField(QStringLiteral("txtTaxPer"), {percentLeft, 40, kPercentWidth, 240}, QStringLiteral("TaxPer"), kPercent)
        .right();
    body.addField(QStringLiteral("txtTaxAmount"), {amountLeft, 40, kAmountWidth, 240}, QStringLiteral("TaxAmount"),
                  kAmount)
        .right();

    addEntryReportFooter(*this);

    Section& totals = addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    totals.addRect(QStringLiteral("Shape65"), {0, 60, w, 30}, Qt::black, QColor());
    totals.addLabel(QStringLiteral("Label12"), {0, 180, percentLeft - 100, 240}, QStringLiteral("Percentage Allocated")).bold();
    // Bound to the same field as the detail column, but marked as a sum, so the report adds up the
    // printed rows itself.
    totals.addField(QStringLiteral("txtSumTaxPer"), {percentLeft, 180, kPercentWidth, 240}, QStringLiteral("TaxPer"), kPercent)
        .right()
        .sum();
    totals.addField(QStringLiteral("txtSumTaxAmount"), {amountLeft, 180, kAmountWidth, 240}, QStringLiteral("TaxAmount"),
                    kAmount)
        .right()
        .sum();
    totals.addLabel(QStringLiteral("Label15"), {0, 480, percentLeft - 100, 240}, QStringLiteral("Percentage Unallocated"))
        .bold();
    totals.addLabel(QStringLiteral("Label13"), {percentLeft, 480, kPercentWidth, 240}, QString()).right();
    totals.addLabel(QStringLiteral("Label14"), {amountLeft, 480, kAmountWidth, 240}, QString()).right();
    // Set once the contents are known: the last line ends at 480 + 240 = 720, which leaves 60
    // below it.
    totals.height = 780;
}
