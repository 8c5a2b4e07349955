/*
 * Builds a page of eighteen rows from a table and passes it to the base class in the constructor.
 * Each entry becomes a PairRow whose fields go to the page as they come, with no correction by
 * name afterwards. The D- number and the tab index both follow from the entry's place in the
 * table, so the order of the entries matters.
 */
#include "parameters/ctlParam_3.h"

using tv::PageLayout;
using tv::PairRow;

namespace {

const char* const kFactor = "#,##0.000000000";
const char* const kPercent = "#,##0.000";

struct Line {
    const char* caption;
    const char* column;
    int top;
    // Stands last so that entries can leave it out; D-18 alone names another pattern.
    const char* format = kFactor;
};

// Rows D-1 to D-18 in order. BlkFundStateProrationFActor is spelt with a capital A, as its column is.
const Line kLines[] = {
    {"Adult Education", "AeSdStateProrationFactor", 540},
    {"Basic Aid Guarantee Adjustment", "BAidGAdjStateProrationFactor", 960},
    {"Charter Block Grant Fund", "BlkFundStateProrationFActor", 1380},
    {"Charter Categorial Block Grant Fund", "CatBlkFundStateProrationFactor", 1800},
    {"Community Day School", "CdsStateProrationFactor", 2280},
    {"Charter Revenue Limit Adjustment", "CharterRevLtAdjStateProrationFactor", 2700},
    {"Funds Transfer", "FundsTrStateProrationFactor", 3120},
    {"Supplemental Instruction - CORE", "CoreSuppInsStateProrationFactor", 3540},
    {"Supplemental Instruction - Elementary Intensive Reading", "ElemIntensiveSuppInsStateProrationFactor", 3960},
    {"Supplemental Instruction - Remedial Program", "RemedialSuppInsStateProrationFactor", 4380},
    {"Supplemental Instruction - Grades 2-9 PPR", "PupilPromoStateProrationFactor", 4800},
    {"Supplemental Instruction - Grades 2-6 At Risk and Low STAR", "PupilPromoStateProrationFactor1", 5280},
    {"Supplemental Instruction - Intensive Algebra", "IntensiveAlgebraStateProrationFactor", 5820},
    {"Handicapped ROC/P", "HandicappedROCPSftyStateProrationFactor", 6240},
    {"GATE", "GATEDeficitFactor", 6720},
    {"PERS Current Rate for Marbrook", "PersCurrentRateMb", 7200},
    {"PERS Current Rate for Quellport", "PersCurrentRateQuellport", 7680},
    {"Community Day School additional percentage increase for cap funding", "PercentIncrease", 8160, kPercent},
};

} // namespace

PageLayout ctlParam_3::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlParam_3");
    // D-18 has its top at 8160, so 540 twips remain from there to the bottom edge; a further row
    // needs a taller canvas.
    l.canvas = QSize(10800, 8700);
    l.rule = tv::LeaRule::Words;
    l.fields = PairRow::headings();
    // Raised before use, so rows count from 1 and the new values take tab indexes 19 (D-1) to 36
    // (D-18).
    int n = 0;
    for (const Line& line : kLines) {
        ++n;
        // Made afresh for each entry, so nothing set for one row, such as the shifted original of
        // D-1, carries over to the next.
        PairRow row;
        row.label = QStringLiteral("D-%1").arg(n);
        row.caption = QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.top = line.top;
        row.labelLeft = 6105;
        // The D-1 original stands 15 twips right of the others.
        row.originalLeft = n == 1 ? 6840 : 6825;
        row.newLeft = 8445;
        // The originals come first in the stored tab order, but they never take the focus.
        row.tabIndex = 18 + n;
        l.fields += row.fields();
    }
    return l;
}

ctlParam_3::ctlParam_3(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
