/*
 * Lays out a long scrolling page of prior-year figures and controls which boxes can be edited and
 * which header lines show. layout() turns tables of header rows, section headings and value rows
 * into fields, and the constructor then shortens captions that would run into the next one. At run
 * time the ids must be set before ControlHeader(), which looks up names with them and shows the
 * lines that suit the LEA type. SetLEAType() separately opens the new-value boxes whose Tag
 * matches the type. Row numbers come from table order, but the exceptions go by column name.
 */
#include "parameters/ctlPreload_1.h"

#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "platform/ControlTag.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

using tv::PageField;
using tv::PageLayout;
using tv::PairRow;

namespace {

const char* const k2 = "#,##0.00; (#,##0.00)";
const char* const k4 = "#,##0.0000; (#,##0.0000)";
const char* const k6 = "#,##0.000000; (#,##0.000000)";
const char* const k7 = "#,##0.0000000; (#,##0.0000000)";
const char* const kWhole = "#,##0; (#,##0)";
// Rows show every amount in parentheses, positive ones too.
const char* const kMoneyInParentheses = "(#,##0.00)";
const char* const kWholeInParentheses = "(#,##0)";
// Used by A-48 alone; unlike k2 it has no separate form for figures below zero.
const char* const kMoney = "#,##0.00";

// One row. Tool tips left null are the caption; boxTip is both boxes' and, unless captionTip
// says otherwise, the caption's. A caption of width 0 fits its text before the row label.
struct Line {
    // Also the name of the new value's box; the original's box adds "Actual" and the labels carry
    // it after a prefix. The exceptions in layout() compare against this text, so after a renaming
    // here an exception would no longer match and would be skipped silently.
    const char* column;
    const char* caption;
    const char* tag;  // who may edit the New Value
    const char* format = k2;
    int top = 0;
    int newLeft = 8625;
    // Null falls back to the caption in layout(); an empty string would not, as only null is
    // tested.
    const char* boxTip = nullptr;
    const char* captionTip = nullptr;
    bool dollar = false;  // the row holds money: a "$" before its original
    int labelLeft = 6105;
    // Given for A-28, A-46 and A-66, whose long captions get a fixed area of about two lines in
    // place of a size that follows the text.
    int captionWidth = 0;
    int captionHeight = 0;
};

// The caption of A-46 keeps its two phrases apart by a run of blanks, so it wraps between them.
const char* const kExcessGrowth = "@46";

// Rows in order; the row number is the place in this table.
const Line kLines[] = {
    {"PyAmtMeal", "Prior Year Amount Per Pupil Meal - (Meals for Needy)", "3", k4, 1620, 8640,
     "Prior Year Amount Per Pupil Meal:"},
    {"SBEFact", "SBE Factor", "4C", k2, 2280, 8640},
    {"PYP2ADAStudent", "Prior Year Second Principal ADA - (Regular Revenue Limit ADA)", "3", k2, 2760, 8640,
     "Prior Year Second Principal ADA:"},
    {"PYP2ADAAtt",
     "Prior Year P-2 ADA attributable to district resident pupils attending a non-charter school - (ADA "
     "Adjustments)",
     "3", k2, 3180, 8625,
     "Prior Year P-2 ADA attributable to district resident pupils attending a non-charter school.:"},
    {"PYAnnSsHADA", "Prior Year ADA", "4R", k2, 3840, 8625, "Prior Year ADA:"},
    {"PYAnnCerTechH", "Prior Year Number of Certified Teachers", "4R", k2, 4260, 8640,
     "Prior Year Number of Certified Teachers:"},
    {"PYSsAnnADAH", "Prior year Add-on per pupil", "4R", k2, 4680, 8625, "Prior year Add-on per pupil:"},
    {"PYAnnSsADA", "Prior Year ADA", "4R", k2, 5220, 8640, "Prior Year ADA:"},
    {"PYAnnCerTech", "Prior Year Number of Certified Teachers", "4R", k2, 5640, 8625,
     "Prior Year Number of Certified Teachers:"},
    {"PYSsAnnADA", "Prior year Add-on per pupil", "4R", k2, 6060, 8625, "Prior year Add-on per pupil:"},
    {"PYADAP22", "P2 ADA (BTS#1)", "23", k2, 6600, 8625},
    {"PYTotBts2", "Option Two Rate Per Pupil (BTS #2)", "23", k2, 7020, 8625},
    {"P2ROCPADA", "P-2 ROC/P ADA (BTS#1)", "23", k2, 7440, 8640},
    {"PYAdltBaseRevLt", "Prior Year Adult Base Revenue Limit", "3", k2, 8160, 8640,
     "Prior Year Adult Base Revenue Limit:"},
    {"PYAdultCapADA", "Prior Year Adult Cap ADA", "3", k2, 8580},
    {"PYAdultADA", "Actual Annual Adult Program ADA", "3", k2, 9000},
    {"PYPELRAK4", "PY October PELRA K-4 Enrollment", "23", k2, 9540, 8625, "PY October PELRA K-4 Enrollment:"},
    {"PYPELRAK121", "PY October PELRA K-12 Enrollment (County Core Supplement)", "2", k2, 9960},
    {"PYPELRAK122", "PY October PELRA K-12 Enrollment (County Elementary Intensive Reading)", "2", k2, 10380},
    {"PYPELRAK12", "PY October PELRA K-12 Enrollment (School District Core Supplement)", "3", k2, 10920, 8640,
     "PY October PELRA K-12 Enrollment (County Core Supplement)",
     "PY October PELRA K-12 Enrollment (School District Core Supplement)"},
    {"PYPELRAK12L", "PY October PELRA K-12 Enrollment (School District Elementary Intensive Reading)", "3", k2,
     11400},
    {"PYPELRA26", "PY October PELRA 2-6 Enrollment", "23", k2, 11940, 8625, "PY October PELRA 2-6 Enrollment:"},
    {"PYPELRA78", "PY October PELRA 7-8 Enrollment", "23", k2, 12360, 8625, "PY October PELRA 7-8 Enrollment:"},
    {"JuvPYBaseRevLtADA", "Prior Year Base Revenue Limit per ADA - (Juvenile Court Schools)", "2", k2, 13140, 8625,
     "Prior Year Base Revenue Limit per ADA:"},
    {"PYBaseRevLtADA12", "Prior Year Base Revenue Limit per ADA - (Community Schools Grades 7-12)", "2", k2, 13560,
     8625, "Prior Year Base Revenue Limit per ADA:"},
    {"PYBaseRevLimitADA", "Prior Year Base Revenue Limit per ADA - (Community Schools Student Expelled)", "2", k2,
     13980, 8625, "Prior Year Base Revenue Limit per ADA:"},
    {"PYBaseRevLtADA3", "Prior Year Base Revenue Limit per ADA - (Technical, Agri and Natural Resources)", "2", k2,
     14400, 8640, "Prior Year Base Revenue Limit per ADA:"},
    {"PYrevLt",
     "Prior Year Revenue Limit - (Handicapped Adults  [E.C. 14058 and 52570] (TARROW, KESH AND HARROWMERE ONLY))",
     "2", k2, 14820, 8625, "Prior Year Revenue Limit:", nullptr, false, 6105, 5805, 420},
    {"JUVCOLA", "Cost-of-Living Adjustment - (Juvenile Court Schools)", "2", k2, 15300, 8625,
     "Cost-of-Living Adjustment:"},
    {"ActualAnnual199192ADA", "1991-92 Community Schools Grades 7-12 Actual Annual ADA", "2", k2, 15720},
    {"SmallSchoolPursuant", "Prior Year Small School Increase pursuant to E.C. 2550.7", "2", k2, 16320, 8640},
    {"PYBaseRevLtADA11", "Prior Year Base Revenue Limit per ADA - (Direct Services)", "2", k2, 16800, 8640},
    {"PYAnnADA", "Prior Year Annual ADA for Districts Qualifying for Direct Service Status", "2", k2, 17220, 8625,
     "Prior Year Annual ADA for Districts Qualifying for Direct Service Status:"},
    {"PYBaseRevLtADAOt", "Prior Year Base Revenue Limit per ADA - (County School Service Fund)", "2", k2, 17640},
    {"PYAmt", "Prior Year Amount -(Minimum Teacher Salary Adjustment)", "2", k2, 18060, 8625, "Prior Year Amount:",
     nullptr, false, 6120},
    {"PYAmt1", "Prior Year Amount -(Teacher's Retirement Board)", "2", k2, 18480, 8625, "Prior Year Amount:"},
    {"OtherPurposeP1P2", "Other purpose ADA in School Districts and County Offices", "2", k2, 18960},
    {"UnEmploymentIn197576", "1975 - 76 Unemployment Insurance (SD and County Rev Lt)", "23", k2, 19380, 8625,
     nullptr, "1975 - 76 Unemployment Insurance"},
    {"SpEdAdjFactorCtyRevLt", "Statewide Average", "2", k7, 19800},
    {"PriorYearBaseADA", "Prior Year Base(A) ADA", "6", k2, 20460, 8640, "Prior Year Base(A) ADA:"},
    {"PriorYearGrowthFunding", "Prior Year Growth Funding", "6", k2, 20880, 8625, "Prior Year Growth Funding:",
     nullptr, true},
    {"PriorYearExcessGrowthFunding", "Prior Year Excess Growth Funding", "6", k2, 21300, 8640,
     "Prior Year Excess Growth Funding:", nullptr, true},
    {"TotalROCPRevenueReceivedArvWORKSRevenue",
     "Prior Year Total ROC/P Revenue Received  excluding ArvWORKS Revenue", "6", k2, 21720, 8625, nullptr, nullptr,
     true},
    {"PriorYearP2Grades9to12ServedByROCP", "Prior Year P-2 Grades 9 -12 in districts/counties served by the ROC/P",
     "6", k2, 22140, 8625, nullptr, nullptr, false, 6120},
    {"ROCPActFundedADA", "Prior Year  Actual Funded ADA", "6", k2, 22560},
    {"ROCPrevLtExcessGrowthADA", kExcessGrowth, "6", k2, 22920, 8625,
     "Revenue Limit per Excess Growth ADA  (If appropriation permits) Annual only", nullptr, true, 6105, 5805, 420},
    {"ROCPExcessTaxes", "Excess Taxes (County operated ROC/P only)", "6", kMoneyInParentheses, 23340, 8625, nullptr,
     nullptr, true},
    {"ROCPExcessLocalIncomeperADA", "Local Income per ADA", "6", kMoney, 23760, 8625, nullptr, nullptr, true},
    {"SmallROCPFundedADA", "Funded ROC/P ADA (Small ROC/P)", "6", k2, 24240},
    {"ROCPSmallFundedROCPADA", "Funded ROC/P ADA (Small ROC/P) (First year Applicant)", "6", k2, 24660},
    {"SmallROCPRevArvWORKSRevenueIyrApplicant",
     "Prior Year ROC/P Revenue Received excluding ArvWORKS for First year Applicant", "6", k2, 25080, 8640, nullptr,
     nullptr, true},
    {"ADAResCHD", "Base year P-2 ADA for All Charter Districts Residents", "3", k2, 25620},
    {"ADANResCHD", "Base year P-2 ADA for All Charter District Non-Residents", "3", k2, 26040},
    {"PYADA", "Maximum ADA to be Funded - Prior Year P-2 ADA", "3", k2, 26700, 8625,
     "Maximum ADA to be Funded - Prior Year P-2 ADA:"},
    {"PYTotADA", "Prior Year total ADA", "3", k2, 27360, 8625, "Prior Year total ADA:"},
    {"PYBaseRevLtADA", "Prior Year Base Revenue Limit per ADA", "3", k2, 28020, 8625,
     "Prior Year Base Revenue Limit per ADA:"},
    {"SpEdRatio", "Special Education Ratio", "2", k6, 28620},
    {"GrantAwardCapFT", "Grant Award Cap First Time Offenders", "23", k2, 29280, 8625,
     "Grant Award Cap First Time Offenders:"},
    {"GrantAwardCapTY", "Grant Award Cap Transitioning Youth", "23", k2, 29640, 8625,
     "Grant Award Cap Transitioning Youth:"},
    {"GATE1999_00PerADA", "1999-00 Per ADA Amount", "23", k2, 30480},
    {"GATE_PYP2ADA_District", "PY P-2 ADA - District", "23", k2, 30900},
    {"GATE_PYP2ADA_Charter", "PY P-2 ADA - Charter", "23", k2, 31440},
    {"BRLHarrowmereADA", "Base Revenue Limit per ADA for Harrowmere", "3", k2, 32160, 8625, nullptr, nullptr, true},
    {"BRLBrimsolADA", "Base Revenue Limit per ADA for Brimsol", "3", k2, 32580, 8625, nullptr, nullptr, true},
    {"BRLFernhollowADA", "Base Revenue Limit per ADA for Fernhollow", "3", k2, 33000, 8625, nullptr, nullptr, true},
    {"PreloadFactorRevLtAdj",
     "Statewide Average Base Revenue Limit per ADA for high school districts with > 300 units of ADA [E.C. 46611] "
     "for Velloran",
     "3", k2, 33360, 8640, nullptr, nullptr, true, 6105, 5355, 435},
    {"TaxPerADA", "Tax Per ADA", "3", k2, 34200},
    {"CSPStateDistRatio", "State District Ratio for Grades 4 - 8", "3", k4, 34920},
    {"CSPStateDistRatio1to3", "State District Ratio for Grades 1 - 3", "3", k4, 35280},
    {"CSPSPupilEnroll1964", "Pupil enroll 1964", "3", k2, 35640},
    {"PriorYearAddons", "Prior Year AddOns", "3", k2, 36120, 8625, nullptr, nullptr, false, 6120},
    {"P2ContADA", "P-2 Continuation ADA", "3", k2, 36540, 8640},
    {"PYADARl", "ADA Funded through the Revenue Limit [E.C. 42238]", "3", k2, 37080},
    {"PYAdultEntitlement", "Prior Year Adult Entitlement", "3", kWhole, 37620},
    {"ROCPExcessPYRocpReserve", "Prior Year Excess ROC/P reserve (County Operated ROC/P only)", "6",
     kWholeInParentheses, 38100, 8625, nullptr, nullptr, true},
};

struct Section {
    // Given before the shift at the end of layout(): a heading at 25320 or lower down the page
    // ends up 240 twips further down.
    int top;
    const char* caption;
    // Null leaves the heading without a tip; it does not fall back to the caption as a row's tips
    // do.
    const char* toolTip = nullptr;
};

const Section kSections[] = {
    {1320, "School District Meals for Needy Pupil Report"},
    {1920, "Charter ADA Adjustment", "Charter ADA Adjustment"},
    {2520, "School District Revenue Limit ADA Report"},
    {3600, "School District Necessary Small High Schools Allowance Report"},
    // Clear of A-7's boxes, so that it shows whole on one line.
    {4990, "School District Necessary Small Elementary Schools Allowance Report"},
    {6360, "If LEA = County, County BTS Report; If LEA = District, School District BTS Report"},
    {7800, "School District Adult Education Report"},
    {9240, "Supplemental Instruction Report"},
    {12720, "County Special Schools and Classes Report"},
    {16080, "County Revenue Limit Report"},
    {20160, "County Joint Powers or School District ROC/P Revenue Limit Report"},
    {25320, "Charter Revenue Limit Adjustments Report"},
    {26400, "School District Community Day School Funding Report"},
    {27000, "County Office Funds Transfer Report"},
    {27720, "School District Revenue Limit - Calculations"},
    {28320, "County Local Revenue Report"},
    {28965, "High Risk Youth - Funding CAP"},
    {30120, "GATE Calculation Report", "GATE Calculation Report"},
    {31800, "School District Revenue Limit Adjustment", "School District Revenue Limit Adjustment"},
    {33840, "Charter In-Lieu of Property Taxes", "Charter In-Lieu Property School District Level"},
    {34560, "Class Size Penalties"},
    {35880, "School District Revenue Limit", "School District Revenue Limit"},
    {36840, "School District ADA"},
    {37320, "School District Adult Education"},
    {37920, "ROC/P"},
};

// The LEA header: per row its heading, code and name labels, the LEA types that show it.
struct HeaderRow {
    const char* heading;
    const char* code;
    const char* name;
    const char* headingCaption;
    const char* codeCaption;
    const char* nameCaption;
    int top;
    // One digit for each LEA type that shows the row: "234" matches types 2, 3 and 4. Type 0 is
    // handled apart and shows no row.
    const char* types;
};

// The ROC/P row takes the district row's place: the two never show together.
const HeaderRow kHeader[] = {
    {"lblCtyHeader", "lblCtyId", "lblCtyName", "County of Residence", "County Id", "County Name", 120, "2346"},
    {"lblDistHeader", "lblDistId", "lblDistName", "District of Residence", "District Id", "District Name", 400, "234"},
    {"lblSchoolHeader", "lblSchoolId", "lblSchoolName", "School", "School code", "School Name", 680, "4"},
    {"lblROCPHeader", "lblRocpId", "lblRocpName", "ROC/P", "ROC/P Id", "ROC/P Name", 400, "6"},
};

// Only a null pointer selects the fallback.
QString textOr(const char* text, const QString& fallback)
{
    return text ? QString::fromUtf8(text) : fallback;
}

// Returns a pointer into the list, valid until the list changes size, or nullptr when no field has
// the name. layout() uses the result without a test, so the names it asks for must match those
// that PairRow builds.
PageField* fieldNamed(QVector<PageField>& fields, const QString& name)
{
    for (PageField& f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

} // namespace

// Works in three stages whose order matters: header and headings first, then the rows with their
// corrections, and last a shift of everything below A-51. The tops in the tables and in the
// corrections are therefore those before the shift.
PageLayout ctlPreload_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlPreload_1");
    l.canvas = QSize(10440, 39600);
    // The screen enables the boxes by the LEA kind it shows (SetLEAType with the kind).
    l.rule = tv::LeaRule::None;
    // All header rows are laid out, even the two that share a top of 400; ControlHeader() later
    // decides which are visible.
    for (const HeaderRow& h : kHeader) {
        l.fields << PageField::heading(QString::fromLatin1(h.heading), QString::fromLatin1(h.headingCaption),
                                       {240, h.top, 0, 0});
        l.fields << PageField::heading(QString::fromLatin1(h.code), QString::fromLatin1(h.codeCaption),
                                       {4020, h.top, 0, 0});
        l.fields << PageField::heading(QString::fromLatin1(h.name), QString::fromLatin1(h.nameCaption),
                                       {5580, h.top, 0, 0});
    }
    l.fields << PageField::columnHeading(QStringLiteral("lblFields(0)"), QStringLiteral("Original Value"),
                                         {7095, 1200, 0, 0});
    l.fields << PageField::columnHeading(QStringLiteral("lblFields(1)"), QStringLiteral("New Value"), {8880, 1200, 0, 0});
    int n = 0;
    for (const Section& s : kSections) {
        // The "Label5(" prefix matters more than the number: fitCaptions() uses it to pick out the
        // headings.
        ++n;
        l.fields << PageField::heading(QStringLiteral("Label5(%1)").arg(n), QString::fromUtf8(s.caption), {180, s.top, 0, 0})
                        .tip(textOr(s.toolTip, QString()));
    }
    // Starts again from 1 for the rows, as the headings have used the same counter.
    n = 0;
    for (const Line& line : kLines) {
        ++n;
        PairRow row;
        row.label = QStringLiteral("A-%1").arg(n);
        // Compares pointers, not text, which works because the entry of A-46 holds kExcessGrowth
        // itself. The 69 blanks push the second phrase onto the next line of the 5805 twips wide
        // caption.
        row.caption = line.caption == kExcessGrowth
                          ? QStringLiteral("Revenue Limit per Excess Growth ADA") + QString(69, QLatin1Char(' ')) +
                                QStringLiteral("(If appropriation permits) Annual only")
                          : QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.top = line.top;
        row.captionSize = QSize(line.captionWidth, line.captionHeight);
        row.labelLeft = line.labelLeft;
        row.originalLeft = 6960;
        row.newLeft = line.newLeft;
        // Tips fall back in a chain: captionTip, then boxTip, then the caption. A-1 gives only
        // boxTip, so all three controls show it; A-38 gives only captionTip, so its boxes show the
        // full caption while the caption shows the shorter text.
        const QString boxTip = textOr(line.boxTip, row.caption);
        row.newTip = boxTip;
        row.originalTip = boxTip;
        row.captionTip = textOr(line.captionTip, boxTip);
        if (line.dollar)
            row.dollar = QRect(6660, 0, 240, 300);
        row.tabIndex = n;
        QVector<PageField> fields = row.fields();
        // Both pointers lead into fields, so that list must keep its size until it is appended to
        // the page.
        PageField* edited = fieldNamed(fields, row.column);
        PageField* original = fieldNamed(fields, row.column + QStringLiteral("Actual"));
        // SetLEAType() later reads this Tag to decide whether the box opens. The original's Tag
        // below plays no part there, because that method passes over originals.
        edited->tag = QString::fromLatin1(line.tag);
        original->tag = QStringLiteral("elem");

        // Rows that stand a little apart from their neighbours.
        if (row.column == QLatin1String("PYPELRA26"))
            fieldNamed(fields, QStringLiteral("lblFields1_PYPELRA26"))->rect.moveTop(12000);
        // Only the new value moves, 60 twips above the row's top of 13980; the original stays.
        if (row.column == QLatin1String("PYBaseRevLimitADA"))
            edited->rect.moveTop(13920);
        // The new value and the caption go 60 twips below the row's top of 29640, while the
        // original stays. The shift at the end adds another 240 to all of them.
        if (row.column == QLatin1String("GrantAwardCapTY")) {
            edited->rect.moveTop(29700);
            fieldNamed(fields, QStringLiteral("lblFields_GrantAwardCapTY"))->rect.moveTop(29700);
        }
        // Puts the mark at 32640, 60 twips below the row's top of 32580.
        if (row.column == QLatin1String("BRLBrimsolADA"))
            fieldNamed(fields, QStringLiteral("lblDollar_BRLBrimsolADA"))->rect.moveTop(32640);
        // A-53 shows the new value whole and its original with two decimals.
        if (row.column == QLatin1String("ADANResCHD")) {
            // Pattern, decimals and sign are separate settings, so all three change together; the
            // original keeps what PairRow gave it.
            edited->format = QStringLiteral("#,##0");
            edited->decimals = 0;
            edited->allowNegative = false;
        }
        l.fields += fields;
    }
    // A-51's caption takes two lines (cut short to one, it lost its end): what follows it moves
    // down to make room.
    constexpr int kAfterA51 = 25320;
    // A-51 itself, at 25080, lies above the limit and stays. The heading at 25320 moves to 25560
    // and A-52 from 25620 to 25860. The loop covers the whole list, so it has to run after the
    // last row has been added.
    constexpr int kA51Room = 240;
    for (PageField& f : l.fields)
        if (f.rect.top() >= kAfterA51)
            f.rect.translate(0, kA51Room);
    // Grows from 39600 to 39840, so the last row, moved from 38100 to 38340, keeps the same room
    // below it.
    l.canvas.rheight() += kA51Room;
    return l;
}

ctlPreload_1::ctlPreload_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Must wait until the base class has been constructed, since it measures the finished labels.
    fitCaptions();
}

// Compares each caption or heading with the next one down and cuts it to a single line when the
// two would overlap. It works on the real geometry of the widgets, so the outcome depends on the
// font in use.
void ctlPreload_1::fitCaptions()
{
    // The captions and headings down the left of the rows, top to bottom.
    QList<QLabel*> left;
    for (QWidget* w : Controls()) {
        auto* label = qobject_cast<QLabel*>(w);
        // The prefixes leave out the column headings, "lblFields(0)" and "lblFields(1)", and the
        // row labels, "lblFields1_...", which do not stand in this left-hand column.
        if (label && (label->objectName().startsWith(QLatin1String("lblFields_")) ||
                      label->objectName().startsWith(QLatin1String("Label5("))))
            left << label;
    }
    // The loop below takes the next element as the neighbour underneath, which holds only once the
    // labels are sorted by height.
    std::sort(left.begin(), left.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    // A caption that would wrap into the line below it (A-51 stands just above a heading) shows
    // one line, cut short; its tool tip holds the whole text.
    for (int i = 0; i + 1 < left.size(); ++i) {
        QLabel* caption = left.at(i);
        // QRect::bottom() is top + height - 1: a label at y 100 that is 40 high ends at 139, so a
        // neighbour at 139 or more leaves it alone and one at 130 gets it cut. A label that does
        // not wrap is skipped.
        if (!caption->wordWrap() || caption->geometry().bottom() <= left.at(i + 1)->y())
            continue;
        // Wrapping goes off first, so that the shortened text stays on one line; the width is kept
        // and the height shrinks to that of one line.
        caption->setWordWrap(false);
        caption->setText(caption->fontMetrics().elidedText(caption->text(), Qt::ElideRight, caption->width()));
        caption->resize(caption->width(), caption->fontMetrics().height());
    }
}

// Decides anew for each bound box whether it can be edited. A box opens only if it holds a new
// value, disableAll is false and its Tag fits the LEA type; originals stay closed in every case.
// With type 3, Tags "3" and "23" open while "2", "4C", "4R" and "6" stay closed. With type 0 no
// Tag matches, so the whole page is closed.
void ctlPreload_1::SetLEAType(const clsGlobalParam&, int leaType, bool disableAll, bool isRegularSchool)
{
    const QString code = QString::number(leaType);
    for (QWidget* box : tv::boundControls(Controls())) {
        // Closed unless a rule below opens it, so an original or a box under disableAll needs no
        // branch of its own.
        bool open = false;
        if (!disableAll && tv::pairSide(box) == tv::PairSide::New) {
            const QString tag = tv::controlTag(box);
            // Type 4 needs its own test, because a search for "4" would open "4C" and "4R"
            // together. A regular school opens "4R" only, other schools "4C" only, and
            // isRegularSchool has no effect for the other types.
            if (leaType == 4)
                open = (tag == QLatin1String("4C") && !isRegularSchool) || (tag == QLatin1String("4R") && isRegularSchool);
            else
                open = tag.contains(code);  // "23" holds the county office and the district
        }
        // Each box is set one way or the other, so nothing remains from an earlier call with
        // another type.
        if (open)
            tv::EnableControl(box);
        else
            tv::DisableControl(box);
    }
}

// Acts on the page as a whole. Qt then enables the children again except those that were disabled
// in their own right.
void ctlPreload_1::ctlPreload_1_Enable()
{
    setEnabled(true);
}

// Disabling the page disables its children with it, whatever state SetLEAType() chose for them.
void ctlPreload_1::ctlPreload_1_Disable()
{
    setEnabled(false);
}

// Gives nullptr when the name belongs to no control or to one that is not a label; callers test
// for it.
QLabel* ctlPreload_1::headerLabel(const QString& name) const
{
    return qobject_cast<QLabel*>(control(name));
}

// Does nothing when the label is missing. The label is resized to the new text, since a longer
// name would otherwise be clipped at the old width.
void ctlPreload_1::setCaption(const QString& label, const QString& text)
{
    if (QLabel* l = headerLabel(label)) {
        l->setText(text);
        l->adjustSize();
    }
}

// Stores the id for the next ControlHeader() and shows it with at least two digits, so 7 reads
// "07". Setting an id does not refresh the names.
void ctlPreload_1::setCtyId(int id)
{
    m_ctyId = id;
    setCaption(QStringLiteral("lblCtyId"), QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')));
}

void ctlPreload_1::setDistid(int id)
{
    m_distId = id;
    setCaption(QStringLiteral("lblDistId"), QString::number(id));
}

// Pads to seven digits, so 1234 reads "0001234"; the query gets the plain number from m_schoolId.
void ctlPreload_1::setSchoolId(int id)
{
    m_schoolId = id;
    setCaption(QStringLiteral("lblSchoolId"), QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0')));
}

// Used by ControlHeader() for type 6 only, where it takes the place of the district id in the
// query.
void ctlPreload_1::setRocppId(int id)
{
    m_rocpId = id;
    setCaption(QStringLiteral("lblRocpId"), QString::number(id));
}

// The sole source of the county name for type 6, whose query does not read it. For types 2, 3 and
// 4 a row found by ControlHeader() replaces this text.
void ctlPreload_1::setCtyName(const QString& name)
{
    setCaption(QStringLiteral("lblCtyName"), name);
}

// Fills in the names for the stored ids and the given year, then shows the header rows that belong
// to the type. Call it after the id setters and after setCtyName(), because a found LEA overwrites
// the county name. Type 0 runs no query and hides the whole header.
void ctlPreload_1::ControlHeader(int leaType, int reportYear)
{
    // Other types leave both the texts and the visibility of the header as they were.
    if (leaType != 0 && leaType != 2 && leaType != 3 && leaType != 4 && leaType != 6)
        return;
    if (leaType == 6) {
        const tv::Recordset rs = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 6 AND SCHOOL_DISTRICT_ID = ? "
                           "AND FISCAL_YEAR = ? ORDER BY COUNTY_ID"),
            {m_rocpId, reportYear});
        // No match empties the name, so that of an ROC/P shown earlier cannot stay behind.
        setCaption(QStringLiteral("lblRocpName"), rs.eof() ? QString() : rs.value(0).toString());
    } else if (leaType != 0) {
        QString sql = QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME, SCHOOL_NAME FROM qor_leas WHERE ");
        // The values are bound by position, so their order has to follow the question marks:
        // county, district, then the school for type 4 only, and the year last.
        QVariantList values{m_ctyId, m_distId};
        if (leaType == 4) {
            sql += QStringLiteral("LEA_TYPE = 4 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");
            values << m_schoolId;
        } else {
            // Types 2 and 3 share this condition, so either kind of row can answer for either
            // type; the ids decide which LEA is meant.
            sql += QStringLiteral("(LEA_TYPE = 2 OR LEA_TYPE = 3) AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?");
        }
        // Only the first row is read. If a type 2 and a type 3 row both match, the order makes it
        // the type 2 one, and within a type the lowest SCHOOL_ID.
        sql += QStringLiteral(" AND FISCAL_YEAR = ? ORDER BY LEA_TYPE, SCHOOL_ID");
        values << reportYear;
        const tv::Recordset rs = clsDataAccess().GetRecordset(sql, values);
        // Names of another LEA never stay: what is not found shows empty. The county name the
        // screen set stays when the LEA is not found.
        if (!rs.eof())
            setCaption(QStringLiteral("lblCtyName"), rs.value(0).toString());
        setCaption(QStringLiteral("lblDistName"), rs.eof() ? QString() : rs.value(1).toString());
        // Set for types 2 and 3 as well, although the school row is visible for type 4 only.
        setCaption(QStringLiteral("lblSchoolName"), rs.eof() ? QString() : rs.value(2).toString());
    }
    const QString type = QString::number(leaType);
    for (const HeaderRow& h : kHeader) {
        // Type 6, for example, shows the county and ROC/P rows and hides district and school, so
        // the two rows at the same height do not overlap.
        const bool shown = leaType != 0 && QString::fromLatin1(h.types).contains(type);
        for (const char* name : {h.heading, h.code, h.name}) {
            if (QLabel* l = headerLabel(QString::fromLatin1(name)))
                l->setVisible(shown);
        }
    }
}

// Lets the base class handle the event first and returns its answer unchanged; the scrolling is a
// side effect and never consumes the event.
bool ctlPreload_1::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = tv::EntryPage::eventFilter(watched, event);
    // Entering A-1, the first row, brings the canvas back to its top.
    if (event->type() == QEvent::FocusIn && watched == field(QStringLiteral("PyAmtMeal")))
        vScroll()->setValue(0);
    return handled;
}
