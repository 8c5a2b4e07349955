/*
 * Turns a fixed table of parameters into the page layout that the constructor hands to the base
 * class. layout() walks the table once: each entry fills a PairRow, the PairRow yields that row's
 * labels and boxes, and a few of these are then looked up by name and corrected before they join
 * the page. An entry's place in the table gives its B- number and tab index and is also the key of
 * the exceptions in the loop, in kDollars and in kNegativeRow, so moving or inserting an entry
 * means renumbering those.
 */
#include "parameters/ctlParam_2.h"

using tv::PageField;
using tv::PageLayout;
using tv::PairRow;

namespace {

const char* const k0 = "#,##0";
const char* const kWhole = "0";  // whole numbers without separators
// The part after the semicolon is the form for figures below zero, so -5 reads (5.00). A pattern
// without that part, such as k2Plain, has no separate form for them.
const char* const k2 = "#,##0.00; (#,##0.00)";
const char* const k2Plain = "#,##0.00";
const char* const k4Plain = "#,##0.0000";
const char* const k9Plain = "#,##0.000000000";
const char* const kNegative0 = "#,##0; (#,##0)";

// One row: the digits its boxes take before the point, and whether they carry the word Tags.
struct Line {
    const char* caption;
    // Names the row's fields as well: the new value's box bears the column's name, the original's
    // adds "Actual", and the labels put "lblFields_" or "lblDollar_" before it. layout() relies on
    // these names when it corrects a field.
    const char* column;
    const char* format;
    int integerDigits;
    int top;
    // Defaults to true, so only the entries without Tags spell it out; false makes layout() empty
    // the Tag of both boxes.
    bool tagged = true;
};

// Rows B-1 to B-47 in order; the row number is the place in this table. The column spellings
// are the schema's.
const Line kLines[] = {
    {"Cap Factor - Intensive Reading", "SuppInsFactor1a", k2, 1, 540},
    {"Cap Factor - Intensive Algebra", "SuppInsFactor1b", k2, 1, 960},
    {"Cap Factor - Pupil Promotion and Retention", "SuppInsFactor1c", k2, 1, 1380},
    {"Small District Detertmination - Intensive Algebra", "SuppInsFactor4a", k0, 3, 1800},
    {"Funding Rate per Elementary Class ADA", "CtySpecialClass1", k2, 5, 2280},
    {"Funding Rate per Elementary ADA", "CtySpecialClass2", k2, 4, 2700},
    {"Funding Rate per High ADA", "CtySpecialClass3", k2, 4, 3120},
    {"Proration Factor", "ProFactor", k0, 1, 3540},
    {"Infant Program SDC COLA Rate", "COLASDC", k0, 3, 3960},
    {"Infant Program RSP COLA Rate", "COLARSP", k0, 3, 4380},
    {"Infant Program DIS COLA Rate", "COLADIS", k0, 3, 4800},
    {"Infant Program Aides COLA Rate", "COLAAides", k0, 3, 5220},
    {"Elementary School District Base Revenue Limit Inflation", "ElemInflation", k0, 3, 5640},
    {"Fund Rate - High", "FundRateHigh", k2, 4, 6060},
    {"Fund Rate - Elementary", "FundRateperElem", k2, 5, 6480},
    {"Fund Rate - per Elementary ADA", "FundRateperElemADA", k2, 4, 6900},
    {"High School District Base Revenue Limit Inflation", "HighInflation", k0, 3, 7320},
    {"First Time Offenders Supplemental Academic Hourly Rate - High-Risk Youth", "HRiskAcaPerHrFT", kWhole, 7, 7800,
     false},
    {"First Time Offenders Non-Academic Supervised Hourly Rate - High-Risk Youth", "HRiskNonAcaPerHrFT", kWhole, 7,
     8220, false},
    {"First Time Offenders Cap Amount - High-Risk Youth", "HRiskEnrCapFT", kWhole, 7, 8640, false},
    {"Transitioning Youth Supplemental Academic Hourly Rate - High-Risk Youth", "HRiskAcaPerHrTY", kWhole, 7, 9060,
     false},
    // Two blanks after "Youth", as stored.
    {"Transitioning Youth  Non-Academic Supervised Hourly Rate - High-Risk Youth", "HRiskNonAcaPerHrTY", kWhole, 7,
     9480, false},
    {"Transitioning Youth Cap Amount - High-Risk Youth", "HRiskEnrCapTY", kWhole, 7, 9900, false},
    {"Extraordinary Cost Pool (ECP) Threshold", "OtherSELPAs", k2, 5, 10380},
    {"Necessary Small SELPA ECP Threshold", "ThreSELPa", k0, 1, 10800},
    {"GATE - Statewide per ADA Amount", "GATEStateWidePerADAAmt", k2Plain, 2, 11280},
    {"GATE - Minimum Fund Guarantee for less than 1500 ADA", "GATEMinFundGuarantee", k0, 4, 11700},
    {"Special Adjustment Harrowmere COLA", "BRLHarrowmereCOLA", k0, 3, 12180},
    {"Special Adjustment Brimsol COLA", "BRLBrimsolCOLA", k0, 3, 12600},
    {"Special Adjustment Fernhollow COLA", "BRLFernhollowCOLA", k0, 3, 13020},
    {"Special Adjustment Basic Aid Factor", "BasicAidFactorRevLtAdj", k0, 3, 13440},
    {"Special Adjustment PL 81-874", "PLFactorRevLtAdj", k2Plain, 3, 13860},
    {"Special Adjustment (Minus 100)", "minus100FactorRevLtAdj", kNegative0, 3, 14280},
    {"Prior Year Rate for Olmere, Brackenvale and Sedgefield Only", "PYRate", k2, 5, 14700},
    {"County Adult Education Base Revenue Limit", "AdultEdRate", k2, 4, 15120},
    {"County Revenue Limit - Statewide Average Revenue Limit", "StWideAvgBaseRevLt", k0, 4, 15540},
    {"Class Size Penalties - Grade 4-8 Statewide Average Penalty", "StWideAvgG48Penalty", k2Plain, 2, 16020, false},
    {"Class Size Penalties - Grade 4-8 Statewide ADA Factor", "ADAFactorG48Penalty", k2Plain, 1, 16560, false},
    // Stored as "Materials && Equipment", which the label shows with one ampersand.
    {"SELPA AB602 - Low Incidence Materials & Equipment Rate", "SelpaAB602LowIncidenceRate", k9Plain, 3, 16980,
     false},
    {"SELPA AB602 - PS/RS Necessary Small SELPA ADA Threshold", "SelpaAB602NSSADAThreshold", kWhole, 7, 17400, false},
    {"ROC/P Handicapped - Visually Impaired Rate per ADA", "ROCPHandiVisually", kWhole, 7, 17820, false},
    {"ROC/P Handicapped - DEAF Rate per ADa", "ROCPHandiDEAF", kWhole, 7, 18180, false},
    {"ROC/P Handicapped - Orthopedically Impaired Rate per ADA", "ROCPHandiORTHO", k2, 5, 18600},
    {"Prior Year Base Revenue Limit per ADA Add-On Amount", "PriorYearAddOn", k4Plain, 2, 19020},
    {"Unified School District Base Revenue Limit Inflation", "UnifInflation", k0, 3, 19440},
    {"Educationally Disadvantaged Pupil minimum 1-10 Students - Charter School", "DisAdv1to10", k0, 4, 19920},
    {"Educationally Disadvantaged Pupil minimum 11 or more Students - Charter School", "DisAdv11andmore", k0, 4,
     20400},
};

// The rows that hold money carry a "$" before the original, a little above or below the row
// label (twips).
const struct {
    int row;
    // Added to the mark's top once the row is built: -30 lifts the mark of B-30 by 30 twips, and 0
    // leaves that of B-35 where it is.
    int offset;
} kDollars[] = {{28, 10}, {29, -10}, {30, -30}, {33, 10}, {35, 0}};

// The one row that takes figures below zero.
constexpr int kNegativeRow = 33;

// Returns a reference into the list, good only until the list is resized or replaced. The name
// must be present: running off the end reaches Q_UNREACHABLE(), which is undefined behaviour in a
// release build, so ask only for names that row.fields() creates.
PageField& fieldNamed(QVector<PageField>& fields, const QString& name)
{
    for (PageField& f : fields) {
        if (f.name == name)
            return f;
    }
    Q_UNREACHABLE();
}

} // namespace

PageLayout ctlParam_2::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlParam_2");
    // The last row, B-47, has its top at 20400, which leaves 780 twips for its boxes and the
    // margin; a row added below it needs a taller canvas.
    l.canvas = QSize(10800, 21180);
    l.frameTop = 120;
    l.rule = tv::LeaRule::Words;
    l.fields = PairRow::headings();
    int n = 0;
    for (const Line& line : kLines) {
        ++n;
        PairRow row;
        row.label = QStringLiteral("B-%1").arg(n);
        row.caption = QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.integerDigits = line.integerDigits;
        row.top = line.top;
        row.labelLeft = 6105;
        row.originalLeft = 6825;
        row.newLeft = 8445;
        // The first rows, and the fund rates, tell their boxes' meaning with a colon.
        if (n <= 8 || (n >= 14 && n <= 16)) {
            // B-8, for example, gets "Proration Factor:" on its caption and on both boxes.
            const QString tip = row.caption + QLatin1Char(':');
            row.captionTip = row.originalTip = row.newTip = tip;
        }
        // Rows that stand a little apart from their group.
        if (n == 27)
            row.labelLeft = 6120;
        if (n == 42)
            row.labelTop = 18240;  // its boxes stand 60 twips above its labels
        if (n == 43)
            row.originalLeft = 6840;
        for (const auto& mark : kDollars) {
            // In the gap between the row label and the original, where a wider font cannot run
            // the sign into the label.
            if (mark.row == n)
                row.dollar = QRect(6705, mark.offset, 120, 300);
        }
        row.tabIndex = n;

        QVector<PageField> fields = row.fields();
        // Both references point into fields, so nothing may be added to or removed from that list
        // until the row is finished.
        PageField& original = fieldNamed(fields, row.column + QStringLiteral("Actual"));
        PageField& edited = fieldNamed(fields, row.column);
        // Both boxes get the setting, false as well as true, so whatever PairRow chose is
        // overwritten and B-33 alone allows a minus.
        for (PageField* box : {&original, &edited})
            box->allowNegative = n == kNegativeRow;
        if (!line.tagged)
            original.tag = edited.tag = QString();
        // Only the caption moves, to 3480, which is 60 twips above the row's top of 3540; moveTop
        // keeps its size and left edge.
        if (n == 8)
            fieldNamed(fields, QStringLiteral("lblFields_ProFactor")).rect.moveTop(3480);
        // The original of B-23 goes to 9840 while its new value stays with the row's top of 9900.
        if (n == 23)
            original.rect.moveTop(9840);
        // Here y holds the offset from kDollars, not a place on the page. Zero covers rows without
        // a mark as well as B-35, and both skip the lookup, because fieldNamed() must not be asked
        // for a label that the row may not have.
        if (row.dollar.top() != 0)
            fieldNamed(fields, QStringLiteral("lblDollar_") + row.column).rect.translate(0, row.dollar.top());
        l.fields += fields;
    }
    return l;
}

// layout() is static, so it can run before the base class that it feeds has been built.
ctlParam_2::ctlParam_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
