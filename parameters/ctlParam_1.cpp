/*
 * Turns a constant table of parameter rows into the layout of one long entry page. layout() begins
 * with the column headings PairRow supplies, then walks the table once, fills a PairRow for each
 * entry and appends the fields it yields. An entry's place in the table becomes its number, which
 * sets the row label, the tab order and several position corrections, so the order of the table
 * matters as much as its content. The constructor only passes the result to tv::EntryPage.
 */
#include "parameters/ctlParam_1.h"

using tv::PageField;
using tv::PageLayout;
using tv::PairRow;

namespace {

// With a single section, a negative figure keeps its minus sign: -1234 shows as -1,234.
const char* const k0 = "#,##0";
// The section after the semicolon is for negative figures: 1234.5 shows as 1,234.50 and -1234.5 as
// (1,234.50). The digit in each of these names is its number of decimals.
const char* const k2 = "#,##0.00; (#,##0.00)";
// Lacks the bracketed section, so negatives show a minus sign. Only A-13 uses it, as only A-14
// uses k4Plain.
const char* const k2Plain = "#,##0.00";
const char* const k3 = "#,##0.000; (#,##0.000)";
const char* const k4 = "#,##0.0000; (#,##0.0000)";
const char* const k4Plain = "#,##0.0000";
const char* const k5 = "#,##0.00000; (#,##0.00000)";
const char* const k8 = "#,##0.00000000; (#,##0.00000000)";

// One row. A caption of width 0 fits its text, wrapping before the row label. Tool tips left
// null are the caption; boxTip is both boxes' and, unless captionTip says otherwise, the caption's.
struct Line {
    const char* caption;
    // Read as Latin-1, while captions and tips are read as UTF-8, so keep column names to plain
    // ASCII.
    const char* column;
    const char* format;
    // In twips, and shared by the whole row; only A-50 gets a separate top for its label, in
    // layout().
    int top;
    // Forms one size with captionHeight, so a row gives both or leaves both at 0: A-1 has 5800 by
    // 300, A-2 has 0 by 0.
    int captionWidth;
    int captionHeight;
    const char* boxTip = nullptr;
    // Changes the tip of the original box alone, leaving the new box and the caption on boxTip or
    // the caption text.
    const char* originalTip = nullptr;
    const char* captionTip = nullptr;
    // Set row by row and not derived from the format: A-8 and A-26 both use k2, but only A-8
    // carries the sign. As the last member it needs the three tips before it written out, as
    // nullptr where there is none.
    bool dollar = false;  // the row holds money: a "$" before its original
};

// Rows in order; the row number is the place in this table.
const Line kLines[] = {
    {"Meals Factor", "MealsFactor", k4, 540, 5800, 300, "Meals Factor:"},
    {"Revenue Limit COLA Factor", "COLA", k4, 960, 0, 0},
    {"Continuation Funding Factor", "FoundFactor", k0, 1380, 5800, 300, "Continuation Funding Factor:"},
    {"Cumulative COLA", "CumCOLA", k4, 1800, 5800, 300, "Cumulative COLA:"},
    {"PERS Rate", "PersRate", k4, 2220, 5800, 300, "PERS Rate:"},
    {"PERS Current Year Rate", "PersCurrentRate", k5, 2640, 0, 0},
    {"PERS Safety Rate", "SftyRate", k4, 3060, 5800, 300, "PERS Safety Rate:"},
    {"Prior Year Funding Rate for districts in BTS #1 Program", "FundRateADA", k2, 3480, 0, 0, nullptr, nullptr,
     nullptr, true},
    {"BTS Inflation Increase", "InflIncrease", k4, 3900, 0, 0, nullptr, "Infaltion Increase:"},
    {"Prior year Funding Rate for districts in BTS #2 Program - Option One", "OptionOneRate", k2, 4320, 0, 0,
     nullptr, nullptr, nullptr, true},
    {"Maximum Adult Revenue Limit", "MaxAdltRevLtFActor", k2, 4740, 5800, 300, "Maximum Adult Revenue Limit:",
     nullptr, nullptr, true},
    {"Adult Education COLA Factor", "COLAPerADA", k4, 5160, 0, 0},
    {"Adult Education COLA per ADA", "AdultEdCOLAFactor", k2Plain, 5580, 0, 0, nullptr,
     "Adult Education COLA Factor:", nullptr, true},
    {"Adult Estimated COLA Adjustment Factor", "EstCOLAAdjFactor", k4Plain, 6000, 0, 0, nullptr,
     "Estimated COLA Adjustment Factor:"},
    {"Adult Allowed Growth Factor", "AllowGthFactor", k3, 6420, 0, 0, nullptr, "Allowed Growth Factor:"},
    {"Adult ZAV Approved Growth ADA", "ZAVApproveGthADA", k0, 6840, 0, 0, nullptr, "ZAV Approved Growth ADA:"},
    {"County Local Revenue - Proration Factor", "ProrationFactor", k0, 7260, 0, 0},
    {"Community Day School Funding Rate", "FundingRate1", k2, 7680, 0, 0, nullptr, "Funding Rate:", nullptr,
     true},
    {"Community Day School Cap Funding Rate", "FundingRate2", k2, 8100, 0, 0, nullptr, nullptr, nullptr,
     true},
    {"Community Day School Days of Operation Factor", "DayOpFactor", k2, 8520, 0, 0, nullptr, nullptr, nullptr,
     true},
    {"Community Day School - 7th and 8th Pupil Hours Incentive Rate", "IncentiveRate", k2, 8940, 0, 0, nullptr,
     nullptr, nullptr, true},
    {"Cap Factor - CORE", "SuppInsFactor1", k2, 9420, 5805, 300, "Cap Factor - CORE:"},
    {"Hours to Calculate Cap", "SuppInsFactor2", k0, 9840, 0, 0},
    {"Maximum Fundable Hours - Supplemental Instruction", "SuppInsFactor3", k0, 10260, 0, 0},
    {"Small District Determination", "SuppInsFactor4", k0, 10680, 5805, 300, "Small District Determination:"},
    {"Regular Hourly Rate - Supplemental Instruction", "SuppInsFactor5", k2, 11100, 0, 0},
    {"Hourly Rate of the Reduction of Small District Funding - CORE", "SuppInsFactor6", k2, 11520, 0, 0,
     "Hourly Rate of the Reduction of Small District Funding:", nullptr,
     "Hourly Rate of the Reduction of Small District Funding - CORE"},
    {"Small District maximum Number of Hours to Receive Minimum Funding Amount - CORE", "SuppInsFactor7", k0, 12000,
     5805, 600, "Small District maximum Number of Hours to Receive Minimum Funding Amount:", nullptr,
     "Small District maximum Number of Hours to Receive Minimum Funding Amount - CORE"},
    {"Small District Minimum Funding Amount - CORE", "SuppInsFactor8", k0, 12480, 5805, 300,
     "Small District Minimum Funding Amount:", nullptr, "Small District Minimum Funding Amount - CORE"},
    {"Proration Factor", "ProOneTimeFactor", k8, 12900, 5805, 300, "Proration Factor:"},
    {"Basic Aid / Guarantee Factor", "BasicAidFactor", k0, 13320, 5805, 300, "Basic Aid / Guarantee Factor:"},
    {"Basic Aid Minimum Guarantee", "BasicAidFactor1", k0, 13740, 5805, 300, "Basic Aid Minimum Guarantee:"},
    {"County Community Day School Statewide Average", "JuvStateAvg", k2, 14220, 0, 0, nullptr, "Statewide Average:"},
    {"County Community Day School Additional Funding Rate", "AddFudnRate", k2, 14640, 0, 0, nullptr,
     "Additional Funding Rate:"},
    {"County Community Day School Additional Funding Multiplication Factor", "CommDaySchlFact", k2, 15060, 0, 0,
     nullptr, "Community Day School Additional Funding Multiplication Factor:"},
    {"Apprentice Program Funding Rate", "AppPgmFactor", k2, 15540, 0, 0, nullptr, "Apperentice Program Factor:"},
    {"Elementary Cap", "ElemCap", k5, 15960, 5805, 300, "Elementary Cap:"},
    {"High Cap", "HighCap", k5, 16380, 5805, 300, "High Cap:"},
    {"Unified Cap", "UnifCap", k3, 16800, 5805, 300, "Unified Cap:"},
    {"All Charter Districts - Statewide Average Revenue Limit for Growth", "StatewideAverageRevenueLimitGrowth", k2,
     17220, 0, 0, nullptr, "Statewide Average Revenue Limit for Growth:"},
    {"ROC/P Statewide Average Revenue Limit per ADA", "EstStateRocp", k2, 17640, 0, 0, nullptr,
     "Statewide Average Revenue Limit per ADA:", nullptr, true},
    {"ROC/P Guaranteed Minimum Growth ADA", "GMinGrthADARocp", k0, 18120, 0, 0, nullptr,
     "Guaranteed Minimum Growth ADA:"},
    {"ROC/P Growth Multiplier", "FundedGrowthROCPFactor", k2, 18540, 0, 0, nullptr, "Funded Growth - ROC/P Factor:"},
    {"ROC/P COLA per ADA", "ROCPRevLtFactor", k2, 18960, 0, 0, nullptr, "COLA per ADA:"},
    {"All Charter Districts - Funding Determination Percent approved by the State Board of Education",
     "FundApproState", k0, 19380, 5805, 360, nullptr,
     "Funding Determination Percent approved by the State Board of Education:"},
    {"Categorical Block Grant General Purpose Funding per ADA for Grades K-3", "GPADAKto3", k0, 19860, 0, 0},
    {"Categorical Block Grant General Purpose Funding per ADA for Grades 4-6", "GPADAG4to6", k0, 20340, 0, 0,
     "General Purpose Funding per ADA for Grades 4-6:", nullptr,
     "Categorical Block Grant  General Purpose Funding per ADA for Grades 4-6:"},
    {"Categorical Block Grant General Purpose Funding per ADA for Grades 7-8", "GPADA7to8", k0, 20820, 0, 0,
     "General Purpose Funding per ADA for Grades 7-8:", nullptr,
     "Categorical Block Grant  General Purpose Funding per ADA for Grades 7-8:"},
    {"Categorical Block Grant General Purpose Funding per ADA for Grades 9-12", "GPADA9to12", k0, 21300, 0, 0,
     "General Purpose Funding per ADA for Grades 9-12:", nullptr,
     "Categorical Block Grant General Purpose Funding per ADA for Grades 9-12:"},
    {"Amount per Educationally Disadvantaged Pupil - Charter School", "AmtPerDisAdvStu", k0, 21720, 0, 0},
    {"General Purpose Funding per ADA for Grades K-3", "BGPADAKto3", k0, 22200, 0, 0},
    {"General Purpose Funding per ADA for Grades 4-6", "BGPADAG4to6", k0, 22680, 0, 0,
     "General Purpose Funding per ADA for Grades 4-6:"},
    {"General Purpose Funding per ADA for Grades 7-8", "BGPADA7to8", k0, 23160, 0, 0,
     "General Purpose Funding per ADA for Grades 7-8:"},
    {"General Purpose Funding per ADA for Grades 9-12", "BGPADA9to12", k0, 23640, 0, 0,
     "General Purpose Funding per ADA for Grades 9-12:"},
};

// Supplies the fallback chain for tips. Only a null pointer selects the fallback; a string that is
// present is used as it stands.
QString textOr(const char* text, const QString& fallback)
{
    return text ? QString::fromUtf8(text) : fallback;
}

} // namespace

PageLayout ctlParam_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlParam_1");
    // Must reach below the last row. A-54 starts at 23640, which leaves 900 twips, so rows added
    // at the end need a taller canvas.
    l.canvas = QSize(10800, 24540);
    l.rule = tv::LeaRule::Words;
    // An assignment, so it has to stand before the loop; placed after it, it would discard the
    // rows already added.
    l.fields = PairRow::headings();
    int n = 0;
    for (const Line& line : kLines) {
        // Raised before use, so the first row is A-1. The tests on n below pick rows by place:
        // inserting a row in the table renumbers those after it, and the numbers in these tests
        // must then be raised to match.
        ++n;
        PairRow row;
        row.label = QStringLiteral("A-%1").arg(n);
        row.caption = QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.top = line.top;
        // Passed on even when it is 0 by 0, the case in which the caption is fitted to its text.
        row.captionSize = QSize(line.captionWidth, line.captionHeight);
        // From A-22 on the row label and both boxes stand 5 twips further right.
        const int shift = n >= 22 ? 5 : 0;
        row.labelLeft = 6100 + shift;
        // Tied to the "$" rectangle set further down, which starts at 6700 plus the same shift and
        // is 120 wide. It therefore ends just where this box begins: 6820 for A-8, 6825 for A-41.
        // Moving one means moving the other.
        row.originalLeft = 6820 + shift;
        row.newLeft = 8440 + shift;
        // Rows that stand a little apart from their group.
        if (n == 42)
            row.originalLeft = 6840;
        // These corrections come after the general positions because they overwrite them: A-49 and
        // A-53 go from 6105 to 6120, just as A-42 above has its original box moved from 6825 to
        // 6840.
        if (n == 49 || n == 53)
            row.labelLeft = 6120;
        // The boxes keep the row's own top of 21720. The figure is absolute, so it has to be
        // changed by hand if A-50 moves in the table.
        if (n == 50)
            row.labelTop = 21780;  // its boxes stand 60 twips above its labels
        // Settled first, since the other two tips fall back on it. A-1 gives only a boxTip, so
        // "Meals Factor:" goes to both boxes and the caption.
        const QString boxTip = textOr(line.boxTip, row.caption);
        row.newTip = boxTip;
        // On A-18 this is "Funding Rate:", while the new box and the caption, having no tip of
        // their own, show the full caption text.
        row.originalTip = textOr(line.originalTip, boxTip);
        // Falls back on the box tip and not directly on the caption. A-27 to A-29 therefore repeat
        // their caption text as captionTip, to keep the "- CORE" ending that their box tips leave
        // out.
        row.captionTip = textOr(line.captionTip, boxTip);
        // In the gap between the row label and the original, where a wider font cannot run the
        // sign into the label.
        if (line.dollar)
            row.dollar = QRect(6700 + shift, 0, 120, 300);
        // Follows the row number, so reordering the table reorders the tabbing as well.
        row.tabIndex = n;
        // Comes last because the fields are made from the row as it is now; a member set after
        // this call would have no effect on the page.
        l.fields += row.fields();
    }
    return l;
}

// The layout is complete before the base class is constructed, so layout() can draw only on the
// tables above and not on the page object.
ctlParam_1::ctlParam_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
