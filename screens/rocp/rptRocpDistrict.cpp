/*
 * Builds a fixed report layout in the constructor: the sections are added from top to bottom, and
 * the labels and fields go into the Detail section. Shared helpers add the page heading and footer
 * between the report header and the report footer. No data is read here; each field names the
 * column it is to show.
 */
#include "screens/rocp/rptRocpDistrict.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

rptRocpDistrict::rptRocpDistrict() : Report(QStringLiteral("rptRocpDistrict"))
{
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addEntryReportHeading(*this);
    auto& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 1746);
    d.setKeepTogether().setPageBreak(PageBreak::Before);
    // Positions are those of the frame, which starts 144 twips further left than the form's.
    d.addLabel(QStringLiteral("Label5"), {36, 255, 2840, 300}, QStringLiteral("ROC/P NAME")).fixedPitch().bold().grow();
    d.addField(QStringLiteral("txtROP"), {3136, 255, 1904, 300}, QStringLiteral("ROP")).fixedPitch().bold().right().grow();
    d.addField(QStringLiteral("txtROPNAME"), {5152, 255, 4784, 300}, QStringLiteral("ROPNAME")).fixedPitch().bold().grow();
    d.addLabel(QStringLiteral("Label6"), {36, 615, 2840, 300}, QStringLiteral("ROC/P DISTRICT")).fixedPitch().bold().grow();
    // The format has one part for positive numbers and one for negatives: 12 prints as 12, and -12
    // as (12).
    d.addField(QStringLiteral("txtROP_DISTRICT"), {3136, 615, 1900, 300}, QStringLiteral("ROP_DISTRICT"),
               QStringLiteral("0;(0)"))
        .fixedPitch()
        .bold()
        .right()
        .grow();
    d.addField(QStringLiteral("txtROPDISTNAME"), {5152, 615, 4780, 300}, QStringLiteral("ROPDISTNAME"))
        .fixedPitch()
        .bold()
        .grow();
    d.addLabel(QStringLiteral("Label7"), {36, 1335, 5000, 300}, QStringLiteral("Allocated ADA")).fixedPitch().grow();
    d.addField(QStringLiteral("txtAllocatedADA"), {6016, 1335, 1900, 300}, QStringLiteral("AllocatedADA"),
               QStringLiteral("#,##0.00;(#,##0.00)"))
        .fixedPitch()
        .right()
        .grow();
    // The rule lies on the bottom edge of the figure above it, 1335 + 300 = 1635, so the two must
    // be moved together.
    d.addLine(QStringLiteral("Line1"), {6016, 1635, 1900, 0});
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
}
