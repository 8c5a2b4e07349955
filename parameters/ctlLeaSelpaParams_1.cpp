/*
 * Builds the SELPA parameters page from two constant tables and lets the host fill its header.
 * layout() places the headings, then has PairRow make the fields of each table row and corrects
 * their positions, because the parts of one row stand at slightly different heights. The
 * constructor hands the finished layout to tv::EntryPage. After that the setters find their
 * controls by the names given in layout(), so a name changed there must change in the setter as
 * well.
 */
#include "parameters/ctlLeaSelpaParams_1.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;
using tv::PairRow;

namespace {

// The section after the semicolon formats negative figures: -1234 shows as (1,234). The digit in
// each of these names is its number of decimals.
const char* const k0 = "#,##0; (#,##0)";
const char* const k2 = "#,##0.00; (#,##0.00)";
const char* const k4 = "#,##0.0000; (#,##0.0000)";
const char* const k7 = "#,##0.0000000; (#,##0.0000000)";
const char* const k9 = "#,##0.000000000; (#,##0.000000000)";

// One row, tops in twips as the rows stand: the caption, the row label, the "$" mark (0: none)
// and the two boxes. Tool tips left null are the caption.
struct Line {
    const char* caption;
    const char* column;
    const char* format;
    int integerDigits;  // 0: as many as keep a typed figure exact
    int captionTop;
    int labelTop;
    int dollarTop;
    int originalTop;
    int newTop;
    // Serves both boxes, and the caption too when captionTip is null.
    const char* boxTip = nullptr;
    // Changes the caption's tip alone: on A-22 the boxes say "PS/RS Rate" and the caption "Prior
    // Year PS/RS Rate".
    const char* captionTip = nullptr;
    // A-16 moves its box to 7080. The initialisers go by position, so a row that sets this must
    // spell out both tips first, as nullptr if it has none.
    int originalLeft = 7050;
};

// Rows in order; the row number is the place in this table.
const Line kLines[] = {
    {"Special Day Class (SDC) (1 Aide) Instructional Personnel Service Units (IPSUs)", "InAllocSDC1", k2, 0, 1380,
     1380, 0, 1380, 1380},
    {"Special Day Class (SDC2) (2 Aides) IPSUs", "InAllocSDC2", k2, 0, 1815, 1815, 0, 1815, 1815},
    {"Resource Specialist Programs (RSP) (1 Aide) IPSUs", "InAllocRs", k2, 0, 2250, 2250, 0, 2250, 2250},
    {"Designated Instruction & Services (DIS) IPSUs", "InAllocDIS", k2, 0, 2685, 2685, 0, 2685, 2685},
    {"Total IPSUs", "InAllocTotal", k2, 0, 3195, 3195, 0, 3195, 3195},
    {"Infant Support Services Ratio (SSR)", "SSR", k4, 7, 3600, 3660, 0, 3630, 3630},
    {"Infant Non-Severe Support Services Ratio (NSSSR)", "NSSSR", k4, 7, 4035, 4140, 0, 4065, 4080},
    {"Infant Severe Support Services Ratio (SSSR)", "SSSR", k4, 7, 4455, 4560, 0, 4500, 4500},
    {"Prior Year SDC Base Rate", "SDCrate", k2, 7, 4935, 4935, 4935, 4935, 4935, "Prior Year SDC Base Rate:"},
    {"Prior Year RSP Base Rate", "RSPrate", k2, 7, 5370, 5370, 5370, 5370, 5370, "Prior Year RSP Base Rate:"},
    {"Prior Year DIS Base Rate", "DISrate", k2, 7, 5805, 5805, 5805, 5805, 5805, "Prior Year DIS Base Rate:"},
    {"Prior Year Aide Base Rate", "Aiderate", k2, 7, 6240, 6240, 6240, 6240, 6240, "Prior Year Aide Base Rate:"},
    {"Prior Year SELPA total ADA", "TotalK12ADA", k2, 12, 6960, 6960, 0, 6960, 6960},
    {"Prior Prior Year SELPA total ADA", "TotalADA", k2, 12, 7395, 7380, 0, 7395, 7395},
    {"Statewide Target Rate (STR)", "Str", k9, 3, 7815, 7860, 7850, 7800, 7800},
    {"SELPA Incidence Multiplier (IM)", "IncidenceMultiplier", k9, 12, 8250, 8280, 0, 8265, 8280, nullptr, nullptr,
     7080},
    {"Base", "AllFundsEntitlement", k2, 12, 9000, 9060, 9050, 9000, 9000},
    {"Supplement to Base Rate", "SuppBase", k4, 12, 9375, 9480, 9450, 9405, 9420},
    {"COLA", "COLAperK12ADA", k4, 12, 9795, 9900, 9900, 9840, 9840},
    {"Growth or Declining ADA Adjustment", "DecGrowth", k2, 12, 10200, 10305, 10300, 10245, 10245},
    {"SELPA Base Rate", "BaseRate", k7, 12, 10665, 10740, 10750, 10680, 10680},
    {"PS/RS Rate", "PSRSRate", k7, 12, 11085, 11160, 11200, 11145, 11145, nullptr, "Prior Year PS/RS Rate"},
    {"Low Incidence Disabilities PY December Pupil Count", "LowIncidence", k0, 12, 11520, 11580, 0, 11580, 11580},
    {"Total Apportionment", "Apportionment", k2, 12, 12000, 12075, 12090, 12045, 12045},
    {"NPS/LCI Entitlement", "NPSLCIEntitlement", k2, 12, 12420, 12495, 12490, 12480, 12480},
    {"NPS Extraordinary Cost Pool Entitlement", "NPSECPEntitlement", k2, 12, 12855, 12915, 12900, 12915, 12915,
     nullptr, nullptr, 7050},
    {"2001-02 Supplemental Equilization", "SuppEq200102", k2, 12, 13320, 13380, 0, 13380, 13380},
    {"Supplement Base Rate", "SupplementtoBaseRate", k9, 12, 13800, 13860, 0, 13860, 13860},
};

// The district header: a heading and its value labels on each line.
struct HeaderLine {
    // The control's name in the layout, while headingCaption is the text it shows.
    const char* heading;
    const char* headingCaption;
    int top;
};

const HeaderLine kHeader[] = {
    {"lblFieldsHE(0)", "SELPA County", 240},
    {"lblFieldsHH(0)", "SELPA AU / District", 540},
    {"lblFieldsHH(3)", "SELPA Region", 840},
};

// Returns a pointer into the vector itself, so a change made through it alters the field in place.
// It holds only while the vector is not resized, which is why layout() finishes its corrections
// before appending. The result is null when no field has the name.
PageField* fieldNamed(QVector<PageField>& fields, const QString& name)
{
    for (PageField& f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

} // namespace

PageLayout ctlLeaSelpaParams_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlLeaSelpaParams_1");
    // Has to reach past the last row: the A-28 boxes start at 13860, so a row added below them
    // needs a greater height here.
    l.canvas = QSize(10440, 14220);
    l.rule = tv::LeaRule::None;
    for (const HeaderLine& h : kHeader)
        l.fields << PageField::heading(QString::fromLatin1(h.heading), QString::fromLatin1(h.headingCaption),
                                       {180, h.top, 0, 195});
    // The names run to the page's right edge.
    l.fields << PageField::heading(QStringLiteral("lblCtyId"), QStringLiteral("SELPA County Id"), {3960, 240, 1470, 195})
             << PageField::heading(QStringLiteral("lblCtyName"), QStringLiteral("SELPA County Name"),
                                   {5520, 240, 4800, 195})
             << PageField::heading(QStringLiteral("lblDistId"), QStringLiteral("SELPA District Id"), {3960, 540, 1485, 195})
             << PageField::heading(QStringLiteral("lblDistName"), QStringLiteral("SELPA District Id"),
                                   {5520, 540, 4800, 195})
             << PageField::heading(QStringLiteral("lblSelpaCode"), QStringLiteral("SELPA Region code"),
                                   {3960, 840, 1740, 195});
    // Centred over their boxes, as wide as them: a wider font would cut the text at the edges.
    l.fields << PageField::columnHeading(QStringLiteral("lblFields(0)"), QStringLiteral("Original Value"),
                                         {7050, 960, 1500, 300})
             << PageField::columnHeading(QStringLiteral("lblFields(1)"), QStringLiteral("New Value"),
                                         {8880, 960, 1500, 300});
    // Raised before use, so the first row is A-1. The tests for 13 and 17 put a group heading
    // ahead of those rows; a row inserted higher up in the table means raising these numbers too.
    int n = 0;
    for (const Line& line : kLines) {
        ++n;
        if (n == 13)
            l.fields << PageField::heading(QStringLiteral("lblGroup(0)"), QStringLiteral("SELPA AB 602 Prior Year Values"),
                                           {120, 6600, 0, 195});
        if (n == 17)
            l.fields << PageField::heading(QStringLiteral("lblGroup(1)"), QStringLiteral("State Estimates"),
                                           {120, 8640, 0, 195});
        PairRow row;
        row.label = QStringLiteral("A-%1").arg(n);
        row.caption = QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.integerDigits = line.integerDigits;
        // PairRow takes one top for the row, and the new box's is used, so that box alone needs no
        // correction below. For A-7 the row is built at 4080, then the caption moves to 4035, the
        // row label to 4140 and the original to 4065.
        row.top = line.newTop;
        row.labelTop = line.labelTop;
        row.labelLeft = 6300;
        row.originalLeft = line.originalLeft;
        row.newLeft = 8880;
        // Worked out before the caption's tip, which falls back on it. A-9 has only a boxTip, so
        // "Prior Year SDC Base Rate:" with its colon appears on all three parts.
        const QString boxTip = line.boxTip ? QString::fromUtf8(line.boxTip) : row.caption;
        row.newTip = boxTip;
        row.originalTip = boxTip;
        row.captionTip = line.captionTip ? QString::fromUtf8(line.captionTip) : boxTip;
        // In the gap just before the original, where a wider font cannot run the sign into the
        // row label.
        if (line.dollarTop > 0)
            row.dollar = QRect(6880, 0, 150, 180);
        // Tabbing follows the table order.
        row.tabIndex = n;
        // The names looked up below are a prefix or suffix joined to the column name, and must
        // agree with those PairRow gives its fields. Except for the "$" mark, the results are used
        // without a null test.
        QVector<PageField> fields = row.fields();
        // Each part of the row keeps its own top.
        fieldNamed(fields, QStringLiteral("lblFields_") + row.column)->rect.moveTop(line.captionTop);
        PageField* number = fieldNamed(fields, QStringLiteral("lblFields1_") + row.column);
        // Replaces the whole rectangle, not just the top. The label ends at 6300 + 420 = 6720,
        // short of the "$" at 6880, which itself ends at 7030, before the original box at 7050.
        number->rect = QRect(6300, line.labelTop, 420, 240);
        // Tested for null because a row whose dollarTop is 0 is given no "$" rectangle above.
        if (PageField* dollar = fieldNamed(fields, QStringLiteral("lblDollar_") + row.column))
            dollar->rect.moveTop(line.dollarTop);
        PageField* original = fieldNamed(fields, row.column + QStringLiteral("Actual"));
        original->rect.moveTop(line.originalTop);
        original->tag = QStringLiteral("elem");
        PageField* edited = fieldNamed(fields, row.column);
        edited->tag = QStringLiteral("elem");
        // The total is the save's sum of, never typed.
        if (row.column == QLatin1String("InAllocTotal"))
            edited->disabled();
        // Copies the corrected fields into the page, so a change made to the local vector after
        // this would not reach it.
        l.fields += fields;
    }
    return l;
}

// layout() runs before the base class exists, so it has to be static and work from the tables
// alone.
ctlLeaSelpaParams_1::ctlLeaSelpaParams_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

QLabel* ctlLeaSelpaParams_1::headerLabel(const QString& name) const
{
    // Gives null both for an unknown name and for a control that is not a label.
    return qobject_cast<QLabel*>(control(name));
}

void ctlLeaSelpaParams_1::setCaption(const QString& label, const QString& text)
{
    // A name that matches no label is passed over silently, so a misspelt one shows up only as a
    // caption that never changes.
    if (QLabel* l = headerLabel(label))
        l->setText(text);
}

void ctlLeaSelpaParams_1::setAuCty(int county)
{
    // At least two digits: 7 shows 07, -3 shows -03.
    const QString digits = QStringLiteral("%1").arg(qAbs(county), 2, 10, QLatin1Char('0'));
    // The sign is added apart from the padding, so that it does not take up one of the two digit
    // places. County 0 shows as 00, and 123 keeps its three digits.
    setCaption(QStringLiteral("lblCtyId"), county < 0 ? QLatin1Char('-') + digits : digits);
}

void ctlLeaSelpaParams_1::setAuCtyName(const QString& name)
{
    setCaption(QStringLiteral("lblCtyName"), name);
}

void ctlLeaSelpaParams_1::setDistid(int district)
{
    // Not padded, unlike the county: district 7 shows as 7.
    setCaption(QStringLiteral("lblDistId"), QString::number(district));
}

void ctlLeaSelpaParams_1::setDistName(const QString& name)
{
    setCaption(QStringLiteral("lblDistName"), name);
}

void ctlLeaSelpaParams_1::setSELPAcodeId(const QString& region)
{
    setCaption(QStringLiteral("lblSelpaCode"), region);
}

void ctlLeaSelpaParams_1::setInAllocTotal(double total)
{
    // Only displays the sum it is given; the four IPSU rows above are not added up here, so the
    // host must call this again when they change.
    setValue(QStringLiteral("InAllocTotal"), total);
}
