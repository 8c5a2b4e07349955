/*
 * Builds the three estimate reports: a county's placements with totals, one LEA's estimate, and a
 * list of LEAs with the SELPA total. The first two feed line tables to the placement helpers,
 * which return the next free top, and set the section height from it. The third places its columns
 * by hand because it prints one line per LEA. No estimate is calculated here: the fields are bound
 * to columns that already hold the results, and the one figure added up is the SELPA total.
 */
#include "screens/selpa/rptSeNpsLci.h"

#include "printing/EntryReportLayout.h"
#include "printing/SelpaReportFrame.h"
#include "printing/modReports.h"

using namespace tv::report;
using tv::report::placements::BlockLine;

namespace {

// Zero and positive values use the first part, negative ones the second: -250 prints as (250.00).
const char* const kAmount = "#,##0.00;(#,##0.00)";

// The county's placements with the estimate's totals. Its line numbers skip A-4.
const BlockLine kReportLines[] = {
    {"Label1", "Type", "", "txtNpsNpaTypeID1", "NpsNpaTypeID1", nullptr, false, false, 1},
    {"Label2", "Name", "A-1", "txtName", "Name", nullptr, false, false, 2},
    {"Label3", "Code", "A-2", "txtCode", "Code", nullptr, false, false, 1},
    {"Label4", "LCI Name", "A-3", "txtLCIName", "LCIName", nullptr, false, false, 2},
    {"Label5", "LCI License Number", "A-5", "txtLCILicenseNumber", "LCILicenseNumber", nullptr, false, false, 1},
    {"Label6", "ADA", "A-6", "txtADA", "ADA", kAmount, false, true, 1},
    {"Label7", "Tuition Costs", "A-7", "txtTuitionCosts", "TuitionCosts", kAmount, false, true, 1},
    {"Label8", "Pupil Count", "A-8", "txtPupilCount", "PupilCount", kAmount, false, true, 1},
    {"Label9", "Related Costs", "A-9", "txtRelatedCosts", "RelatedCosts", kAmount, false, true, 1},
};
// Kept apart from kReportLines so that a rule can be drawn between the two. Both tables go into
// the same section, so captions and fields go on from Label10 and A-10 and must not repeat names
// from the first. The opening total uses "0.00", without a thousands separator: 1234.5 prints as
// 1234.50, where the lines below it would give 1,234.50.
const BlockLine kReportTotals[] = {
    {"Label10", "Total Special Ed NPS ADA", "A-10", "txtTotSpEdADA", "TotSpEdADA", "0.00", false, true, 1},
    {"Label11", "Total Ext Year NPS ADA", "A-11", "txtTotExtYrADA", "TotExtYrADA", kAmount, false, true, 1},
    {"Label12", "Total NPS/LCI ADA", "A-12", "txtToTNpsNPAADA", "ToTNpsNPAADA", kAmount, false, true, 1},
    {"Label13", "Revenue Limit per ADA", "A-13", "txtRevLtPerADA", "RevLtPerADA", kAmount, false, true, 1},
    {"Label14", "Total Transfer Deduction", "A-14", "txtTotTransDed", "TotTransDed", kAmount, false, true, 1},
    {"Label15", "Subtotal of Reimbursed Costs of NPS Services", "A-15", "txtSubTot", "SubTot", kAmount, false, true, 1},
    {"Label16", "Total NPS/NPA State Reimbursement", "A-16", "txtTotalNpsNpa", "TotalNpsNpa", kAmount, false, true, 1},
};

// Every placement repeats the totals under its own lines, since both tables are laid out in the
// detail section.
class rptSeNpsLciReport : public Report {
public:
    rptSeNpsLciReport() : Report(QStringLiteral("rptSeNpsLciReport"))
    {
        addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
        addSelpaReportHeading(*this);
        Section& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
        d.setKeepTogether();
        d.setPageBreak(PageBreak::Before);
        // Reserves the hidden district line first, so the block begins at 60 + 360 = 420 even when
        // the district is not shown.
        int top = placements::addSelpaDistrictLine(d, 60, "SELPA District");
        top = placements::addBlockLines(d, top, kReportLines, int(std::size(kReportLines)));
        // The first table's nine lines, two of them double, end at 420 + 3180 = 3600. The rule
        // goes at 3620 and the totals start at 3720, clear of it.
        d.addLine(QStringLiteral("LineTotals"), {0, top + 20, 10800, 0});
        top = placements::addBlockLines(d, top + 120, kReportTotals, int(std::size(kReportTotals)));
        // Seven totals of 300 bring top to 5820, so the section becomes 5940 high.
        d.height = top + 120;
        addEntryReportFooter(*this);
        addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    }
};

// An LEA's estimate. The captions of are the district ones until the revenue
// routine writes the county office's.
const BlockLine kEstimateLines[] = {
    {"Item60", "ADA", "A-1", "txtA1", "A1", kAmount, false, true, 1},
    {"Item68", "Tuition Costs", "A-2", "txtA2", "A2", kAmount, true, true, 1},
    {"Item76", "Special Ed - Nonpublic, Nonsectarian Schools - [E.C. 56836.16] - Elementary", "A-3", "txtA3", "A3",
     kAmount, false, true, 2},
    {"Item84", "Special Ed - Nonpublic, Nonsectarian Schools - [E.C. 56836.16] - High", "A-4", "txtA4", "A4", kAmount,
     false, true, 2},
    {"Item109", "Extended Year Prog - Nonpublic, Nonsectarian Schools - [E.C. 56836.16] - Elementary", "A-5", "txtA5",
     "A5", kAmount, false, true, 2},
    {"Item117", "Extended Year Prog - Nonpublic, Nonsectarian Schools - [E.C. 56836.16] - High", "A-6", "txtA6", "A6",
     kAmount, false, true, 2},
    {"Item125", "Total Certified NPS/LCI ADA (Sum of A-3 through A-6)", "A-7", "txtA7", "A7", kAmount, false, true, 2},
    {"Item133", "Revenue Limit ", "A-8", "txtA8", "A8", kAmount, true, true, 1},
    {"Item141", "Deduction (A-7 * A-8)", "A-9", "txtA9", "A9", kAmount, true, true, 1},
    {"Item149", "Subtotal of NPS Tuition Costs Reimbursement (A-2 - A-9)", "A-10", "txtA10", "A10", kAmount, true,
     true, 2},
    {"Item157", "Total Reported Related Services Costs", "A-11", "txtA11", "A11", kAmount, true, true, 1},
    {"Item165", "Total NPS/LCI Reimbursement (A-10 + A-11)", "A-12", "txtA12", "A12", kAmount, true, true, 1},
};

// The formulas in the captions are text; nothing here checks them against the values. With tuition
// costs of 50,000, a deduction of 30,000 and related costs of 5,000, the bound columns should
// arrive with 20,000 in A10 and 25,000 in A12 for the print to agree with its captions.
class rptSeNpsLciMainSummary : public Report {
public:
    rptSeNpsLciMainSummary() : Report(QStringLiteral("rptSeNpsLciMainSummary"))
    {
        addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
        addSelpaReportHeading(*this);
        Section& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
        d.setKeepTogether();
        d.setPageBreak(PageBreak::Before);
        // Twelve lines, six of them double, take 3600 + 1440 = 5040 twips, so the result is 5160
        // and the note starts at 5280.
        int top = placements::addBlockLines(d, 120, kEstimateLines, int(std::size(kEstimateLines)));
        top += 120;
        d.addLabel(QStringLiteral("lblNote1"), {0, top, 800, 240}, QStringLiteral("Note:")).fixedPitch().bold();
        d.addLabel(QStringLiteral("lblNote2"), {900, top, 9900, 480},
                   QStringLiteral("This estimate does not include the revenue limit deduction since this LEA is "
                                  "outside the SELPA AU's county"))
            .fixedPitch()
            .grow();
        // The note's text box is 480 high; 600 covers it and leaves 120 below.
        d.height = top + 600;
        addEntryReportFooter(*this);
        addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    }
};

// The SELPA's LEAs, one line each, and the SELPA's total.
class rptSeNpsLciEstimateSummary2 : public Report {
public:
    // Unlike the two reports above, the detail section has no page break, so the LEAs follow one
    // another down the page.
    rptSeNpsLciEstimateSummary2() : Report(QStringLiteral("rptSeNpsLciEstimateSummary2"))
    {
        addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
        Section& head = addSelpaReportHeading(*this);
        const int w = entryReportWidth(*this);
        // The column headings extend the SELPA heading's own section, starting below its present
        // height. The new height, set after the rule is placed, is 60 + 300 + 60 = 420 twips more
        // than before.
        int top = head.height + 60;
        head.addLabel(QStringLiteral("lblHeadCode"), {0, top, 1400, 240}, QStringLiteral("District")).fixedPitch().bold();
        head.addLabel(QStringLiteral("lblHeadName"), {1500, top, 5600, 240}, QStringLiteral("District Name"))
            .fixedPitch()
            .bold();
        head.addLabel(QStringLiteral("lblHeadTotal"), {7600, top, 3200, 240},
                      QStringLiteral("Total NPS/LCI Reimbursement"))
            .fixedPitch()
            .bold()
            .right();
        top += 300;
        head.addLine(QStringLiteral("LineHead"), {0, top, w, 0});
        head.height = top + 60;

        Section& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 360);
        d.addField(QStringLiteral("txtSCHOOL_DISTRICT_ID"), {0, 60, 1400, 240}, QStringLiteral("SCHOOL_DISTRICT_ID"))
            .fixedPitch();
        d.addField(QStringLiteral("txtDistrictName"), {1500, 60, 5600, 240}, QStringLiteral("DistrictName"))
            .fixedPitch();
        // The "$" box ends at 8540 and the amount runs from 8600 to 10800. The heading above ends
        // there as well, at 7600 + 3200, so the right-aligned texts line up.
        d.addLabel(QStringLiteral("lblDollar"), {8300, 60, 240, 240}, QStringLiteral("$")).fixedPitch();
        d.addField(QStringLiteral("txtA12"), {8600, 60, 2200, 240}, QStringLiteral("A12"), QLatin1String(kAmount))
            .fixedPitch()
            .right();

        addEntryReportFooter(*this);
        // This report footer is named Section4, while the other two layouts call theirs Sect65;
        // code that looks a section up by name has to allow for that.
        Section& f = addSection(SectionKind::ReportFooter, QStringLiteral("Section4"), 1200);
        f.addLine(QStringLiteral("LineTotal"), {0, 40, w, 0});
        f.addLabel(QStringLiteral("lblTotal"), {0, 120, 7000, 240}, QStringLiteral("Total SELPA Reimbursement"))
            .fixedPitch()
            .bold();
        f.addLabel(QStringLiteral("lblTotalDollar"), {8300, 120, 240, 240}, QStringLiteral("$")).fixedPitch().bold();
        // Sums the same A12 column that the detail lines print, at the same left edge and width,
        // so the total stands under the amounts. This format has no part for negatives, so a
        // negative total prints with a minus sign and not in parentheses.
        f.addField(QStringLiteral("SumA12"), {8600, 120, 2200, 240}, QStringLiteral("A12"), QStringLiteral("#,##0.00"))
            .fixedPitch()
            .bold()
            .right()
            .sum();
        // The note spans 540 to 1020 and so fits the footer's height of 1200.
        f.addLabel(QStringLiteral("lblNote1"), {0, 540, 800, 240}, QStringLiteral("Note:")).fixedPitch().bold();
        f.addLabel(QStringLiteral("lblNote2"), {900, 540, 9900, 480},
                   QStringLiteral("This estimate does not include revenue limit deductions for LEAs outside your "
                                  "county"))
            .fixedPitch()
            .grow();
    }
};

} // namespace

// Stands outside the unnamed namespace because registerSeNpsLciReports() calls it from another
// source file. The report classes can stay local, as the lambdas here are what creates them.
void registerSeNpsLciEstimateReports()
{
    registerReportDesigner(QStringLiteral("rptSeNpsLciReport"), [] { return std::make_unique<rptSeNpsLciReport>(); });
    registerReportDesigner(QStringLiteral("rptSeNpsLciMainSummary"),
                           [] { return std::make_unique<rptSeNpsLciMainSummary>(); });
    registerReportDesigner(QStringLiteral("rptSeNpsLciEstimateSummary2"),
                           [] { return std::make_unique<rptSeNpsLciEstimateSummary2>(); });
}
