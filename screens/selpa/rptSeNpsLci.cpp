/*
 * Builds the two placement reports of the screen and the layout helpers that the estimate reports
 * share. Static tables describe the lines and columns, and the constructors walk them to add bound
 * controls to report sections. In the block report a running top position passes from helper to
 * helper, each returning where the next part starts, and the final value sets the section height.
 * The summary uses one column table for headings, values and totals, which keeps the three
 * aligned. Registration ties report names to functions that build a new report.
 */
#include "screens/selpa/rptSeNpsLci.h"

#include "printing/EntryReportLayout.h"
#include "printing/SelpaReportFrame.h"
#include "printing/modReports.h"

using namespace tv::report;

namespace tv::report::placements {

namespace {

// Columns of a block, in twips from the left margin.
constexpr int kCaptionWidth = 5300;
constexpr int kNumberLeft = 5400;
constexpr int kNumberWidth = 700;
// The "$" box is 240 wide and ends at 6440, just short of the values at 6450.
constexpr int kDollarLeft = 6200;
constexpr int kValueLeft = 6450;
constexpr int kAmountWidth = 2000;
constexpr int kTextLine = 240;
constexpr int kStep = 300;

} // namespace

// Returns the next free top but leaves the section's height alone, so the caller has to set it
// from the result. Control names are built from the field name, and two lines with the same
// fieldName in one section would therefore share names.
int addBlockLines(Section& d, int top, const BlockLine* lines, int count)
{
    const int w = 10800;
    for (int i = 0; i < count; ++i) {
        const BlockLine& line = lines[i];
        const int height = kTextLine * line.lines;
        // A format marks a numeric value here: it gets the narrow amount width and right
        // alignment, while text runs to the right edge.
        const bool number = line.format != nullptr;
        d.addLabel(QLatin1String(line.captionName), {0, top, kCaptionWidth, height}, QLatin1String(line.caption))
            .fixedPitch()
            .grow();
        // The pointer is dereferenced, so an unnumbered line needs an empty string and not
        // nullptr. The hyphen is dropped from the control name: A-10 gives lblA10.
        if (*line.number)
            d.addLabel(QStringLiteral("lbl") + QString::fromLatin1(line.number).remove(QLatin1Char('-')),
                       {kNumberLeft, top, kNumberWidth, kTextLine}, QLatin1String(line.number))
                .fixedPitch()
                .bold()
                .center();
        if (line.money)
            d.addLabel(QStringLiteral("lblDollar") + QLatin1String(line.fieldName), {kDollarLeft, top, 240, kTextLine},
                       QStringLiteral("$"))
                .fixedPitch()
                .bold();
        auto& value = d.addField(QLatin1String(line.fieldName),
                                 {kValueLeft, top, number ? kAmountWidth : w - kValueLeft, height},
                                 QLatin1String(line.field), number ? QLatin1String(line.format) : QString())
                          .fixedPitch()
                          .grow();
        if (number)
            value.right();
        // Placed by one text line and not by the full height, so where a long caption takes two
        // lines the rule stays close under a value that fills one.
        if (line.rule)
            d.addLine(QStringLiteral("Line") + QLatin1String(line.fieldName),
                      {kValueLeft, top + kTextLine + 20, kAmountWidth, 0});
        // A one-line entry moves down 300 and a two-line entry 300 + 240 = 540, so the gap below
        // the text stays at 60.
        top += kStep + kTextLine * (line.lines - 1);
    }
    return top;
}

// All three controls start hidden, but their space is reserved: the result is top + 360 in either
// case, and the lines below do not move when they are shown. Text8 is created without a column
// name, unlike the fields of a block.
int addSelpaDistrictLine(Section& d, int top, const char* caption)
{
    d.addLabel(QStringLiteral("label21"), {0, top, kCaptionWidth, kTextLine}, QLatin1String(caption))
        .fixedPitch()
        .bold()
        .setVisible(false);
    d.addField(QStringLiteral("Text8"), {kValueLeft, top, kAmountWidth, kTextLine}, QString())
        .fixedPitch()
        .bold()
        .setVisible(false);
    d.addLine(QStringLiteral("Line3"), {0, top + kTextLine + 40, 10800, 0}).setVisible(false);
    return top + kStep + 60;
}

} // namespace tv::report::placements

namespace {

using tv::report::placements::BlockLine;

// Both formats put negative values in parentheses: -1234 prints as (1,234.00) with this one and as
// (1,234) with kWhole.
const char* const kAmount = "#,##0.00;(#,##0.00)";
const char* const kWhole = "#,##0;(#,##0)";
const char* const kCodes = "[E.C. 56155-56163; 56836.16; 56836.20]";

// The screen's report: one block per placement.
const BlockLine kPlacementLines[] = {
    {"Label1", "Type", "", "txtNpsNpaTypeID", "NpsNpaTypeID", nullptr, false, false, 1},
    {"Label2", "Name", "A-1", "txtName", "Name", nullptr, false, false, 2},
    {"Label3", "Certification Code", "A-2", "txtCode", "Code", nullptr, false, false, 1},
    {"Label4", "LCI Name", "A-3", "txtLCIName", "LCIName", nullptr, false, false, 2},
    {"Label5", "LCI Address", "A-4", "txtLCIAddress", "LCIAddress", nullptr, false, false, 1},
    {"Label6", "LCI City", "A-5", "txtLCICity", "LCICity", nullptr, false, false, 1},
    {"Label7", "LCI State", "A-6", "txtLCIState", "LCIState", nullptr, false, false, 1},
    {"Label8", "LCI Zip", "A-7", "txtLCIZip", "LCIZip", nullptr, false, false, 1},
    {"Label9", "LCI License Number", "A-8", "txtLCILicenseNumber", "LCILicenseNumber", nullptr, false, false, 1},
    {"Label10", "ADA", "A-9", "txtADA", "ADA", kAmount, false, true, 1},
    {"Label11", "Tuition Costs", "A-10", "txtTuitionCosts", "TuitionCosts", kAmount, true, true, 1},
    {"Label12", "Pupil Count", "A-11", "txtPupilCount", "PupilCount", kAmount, false, true, 1},
    {"Label13", "Related Costs", "A-12", "txtRelatedCosts", "RelatedCosts", kWhole, true, true, 1},
};

// Each detail record starts a new page and is kept in one piece, so a placement's block is not
// split.
class rptSeNpsLci : public Report {
public:
    rptSeNpsLci() : Report(QStringLiteral("rptSeNpsLci"))
    {
        addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
        addSelpaReportHeading(*this);
        Section& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
        d.setKeepTogether();
        d.setPageBreak(PageBreak::Before);
        int top = 60;
        d.addLabel(QStringLiteral("lblCodes"), {0, top, 10800, 240}, QLatin1String(kCodes)).fixedPitch().bold().center();
        top += 360;
        top = placements::addSelpaDistrictLine(d, top, "SELPA District");
        top = placements::addBlockLines(d, top, kPlacementLines, int(std::size(kPlacementLines)));
        // Set last, once the helpers have reported where the block ends. The lines start at 780;
        // thirteen of them, two being double, take 3900 + 480 = 4380, so top is 5160 and the
        // height 5280. A line added to the table is thus allowed for without a change here.
        d.height = top + 120;
        addEntryReportFooter(*this);
        addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    }
};

// The screen's summary: one line per placement under the column headings, and the totals.
struct SummaryColumn {
    const char* headingName;
    const char* heading;
    const char* fieldName;
    const char* field;
    // Also decides the layout: with a format the heading and value are right aligned and the value
    // is one line high.
    const char* format;  // nullptr: text
    int left;
    int width;
    // A "$" takes the first 240 twips of the column, and the value gets the rest.
    bool money;
    // A format here is also what gives the column a summed field in the report footer.
    const char* totalFormat;  // nullptr: no total
};

// Walked three times, for headings, detail values and totals, so a change of left or width moves
// all three together. The last column ends at 13000 + 1400 = 14400.
const SummaryColumn kColumns[] = {
    {"lblHead1", "NPS/NPA  Certification code & name", "txtName", "Name", nullptr, 0, 3100, false, nullptr},
    {"lblHead2", "Name & address of LCI/FFH where pupils reside", "txtLCIName", "LCIName", nullptr, 3200, 3300, false,
     nullptr},
    {"lblHead3", "License # of LCI/FFH", "txtLCILicenseNumber", "LCILicenseNumber", nullptr, 6600, 1500, false, nullptr},
    {"lblHead4", "ADA", "txtADA", "ADA", kAmount, 8200, 1200, false, "#,##0.00"},
    {"lblHead5", "NPS tuition costs", "txtTuitionCosts", "TuitionCosts", kWhole, 9750, 1500, true, "#,##0"},
    {"lblHead6", "# of pupils receiving related services", "txtPupilCount", "PupilCount", kWhole, 11350, 1300, false,
     "#,##0"},
    {"lblHead7", "Related services costs", "txtRelatedCosts", "RelatedCosts", kWhole, 13000, 1400, true, "#,##0"},
};

class rptSeNpsLciFormSummary : public Report {
public:
    rptSeNpsLciFormSummary() : Report(QStringLiteral("rptSeNpsLciFormSummary"))
    {
        // Comes first, so that the width asked for below is that of a report already set to
        // landscape.
        setOrientation(2);
        addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
        Section& head = addSelpaReportHeading(*this);
        const int w = entryReportWidth(*this);
        // The column headings go into the section that holds the SELPA heading, below what is
        // already there. Its height is raised afterwards to cover them, by 60 + 1020 + 300 + 60 =
        // 1440 twips in all.
        int top = head.height + 60;
        for (const SummaryColumn& c : kColumns) {
            auto& heading =
                head.addLabel(QLatin1String(c.headingName), {c.left, top, c.width, 960}, QLatin1String(c.heading))
                    .fixedPitch()
                    .bold();
            if (c.format)
                heading.right();
        }
        top += 1020;
        head.addLabel(QStringLiteral("lblCodes"), {0, top, w, 240}, QLatin1String(kCodes)).fixedPitch().bold().center();
        top += 300;
        head.addLine(QStringLiteral("LineHead"), {0, top, w, 0});
        head.height = top + 60;

        // One inch per placement, so that the code, name and address lines fit.
        Section& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 1440);
        d.setKeepTogether();
        for (const SummaryColumn& c : kColumns) {
            // A money value's "$" opens its own column.
            const int left = c.money ? c.left + 240 : c.left;
            if (c.money)
                d.addLabel(QStringLiteral("lblDollar") + QLatin1String(c.fieldName), {c.left, 60, 240, 240},
                           QStringLiteral("$"))
                    .fixedPitch();
            // For tuition costs the "$" stands at 9750 and the value at 9990 with a width of 1260,
            // so its right edge stays at 11250. Text values get a height of 1320, which fits the
            // section below the top margin of 60.
            auto& value = d.addField(QLatin1String(c.fieldName), {left, 60, left == c.left ? c.width : c.width - 240,
                                                                   c.format ? 240 : 1320},
                                     QLatin1String(c.field), c.format ? QLatin1String(c.format) : QString())
                              .fixedPitch();
            // The license number is text without a format, so it needs a test of its own to be
            // right aligned.
            if (c.format || QLatin1String(c.field) == QLatin1String("LCILicenseNumber"))
                value.right();
        }

        addEntryReportFooter(*this);
        Section& totals = addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 600);
        totals.addLine(QStringLiteral("LineTotals"), {0, 40, w, 0});
        totals.addLabel(QStringLiteral("lblTotals"), {0, 120, 3000, 240}, QStringLiteral("TOTALS")).fixedPitch().bold();
        for (const SummaryColumn& c : kColumns) {
            if (!c.totalFormat)
                continue;
            const int left = c.money ? c.left + 240 : c.left;
            if (c.money)
                totals.addLabel(QStringLiteral("lblTotalDollar") + QLatin1String(c.fieldName), {c.left, 120, 240, 240},
                                QStringLiteral("$"))
                    .fixedPitch()
                    .bold();
            // Bound to the same column as the detail value and marked as a sum. The width is what
            // remains after the "$": 13000 + 1400 - 13240 = 1160 for related costs.
            totals
                .addField(QStringLiteral("Sum") + QLatin1String(c.field), {left, 120, c.left + c.width - left, 240},
                          QLatin1String(c.field), QLatin1String(c.totalFormat))
                .fixedPitch()
                .bold()
                .right()
                .sum();
        }
    }
};

} // namespace

// Defined in rptSeNpsLciEstimate.cpp. The shared header does not declare it, so this declaration
// has to keep the same signature or the link fails.
void registerSeNpsLciEstimateReports();

// One call registers all five placement layouts, two here and three through the function above.
// The lambdas create a report when they are called, not at registration.
void registerSeNpsLciReports()
{
    registerReportDesigner(QStringLiteral("rptSeNpsLci"), [] { return std::make_unique<rptSeNpsLci>(); });
    registerReportDesigner(QStringLiteral("rptSeNpsLciFormSummary"),
                           [] { return std::make_unique<rptSeNpsLciFormSummary>(); });
    registerSeNpsLciEstimateReports();
}
