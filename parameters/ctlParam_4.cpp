/*
 * Builds a page of 24 rows in two groups from a table and hands it to the base class in the
 * constructor. Here boxes, row labels and captions have separate tops, so layout() gives the
 * PairRow the first two and afterwards moves the finished caption and "$" mark, which it finds by
 * name. The place in the table gives the C- number, the tab index and the point where the second
 * group's heading goes in, so an entry added to the first group shifts all three.
 */
#include "parameters/ctlParam_4.h"

using tv::PageField;
using tv::PageLayout;
using tv::PairRow;

namespace {

const char* const k0 = "#,##0";
const char* const k2 = "#,##0.00; (#,##0.00)";
// Figures below zero take the second part of the pattern, so -0.05 reads (0.0500). k0 is the one
// pattern here without such a part.
const char* const k4 = "#,##0.0000; (#,##0.0000)";
const char* const k5 = "#,##0.00000; (#,##0.00000)";
const char* const k8 = "#,##0.00000000; (#,##0.00000000)";
const char* const k9 = "#,##0.000000000; (#,##0.000000000)";

// One row: the top of its boxes, of its row label ("$" mark) and of its caption.
struct Line {
    const char* caption;
    const char* column;
    const char* format;
    int top;
    // C-2 shows why there are three tops: its boxes stand at 936, its row label at 972 and its
    // caption at 960.
    int labelTop;
    // Not passed to the PairRow; layout() moves the finished caption label to this height.
    int captionTop;
    // True for C-3, C-4 and C-7 only; without it the row gets no rectangle for a mark.
    bool dollar = false;
};

// Rows C-1 to C-24 in order. The first six stand as they were drawn; from C-7 on the labels
// stand 60 twips below the boxes, 480 twips a row. The column spellings are the schema's
// ("Defict", "FActor").
const Line kLines[] = {
    {"Hourly Rate of the Reduction of Small District Funding - Intensive Algebra", "SuppInsFactor6Intensive", k2, 480,
     540, 540},
    {"Small District maximum Number of Hours to Receive Minimum Funding Amount - Intensive Algebra",
     "SuppInsFactor7Intensive", k0, 936, 972, 960},
    {"Small District Minimum Funding Amount - Intensive Algebra", "SuppInsFactor8Intensive", k0, 1635, 1650, 1620,
     true},
    {"Hourly Rate of the Reduction of Small District Funding - Reading", "SuppInsFactor6Reading", k2, 2085, 2070, 2040,
     true},
    {"Small District Maximum Number of Hours to Receive Minimum Funding Amount - Reading", "SuppInsFactor7Reading", k0,
     2550, 2505, 2520},
    {"Small District Minimum Funding Amount - Reading", "SuppInsFactor8Reading", k0, 3240, 3180, 3180},
    {"BTS COLA", "BTSCola", k4, 4080, 4140, 4140, true},
    {"Restoration Factor", "RestorationFactor", k2, 4560, 4620, 4620},
    {"County Revenue Limit - Deficit Factor - I", "CtyRevLtCOLADeficitFactor", k5, 5040, 5100, 5100},
    {"County Revenue Limit - Deficit Factor - II", "CtyRevLtCOLADeficitFactor1", k5, 5520, 5580, 5580},
    {"District Revenue Limit Calculations - Deficit Factor - I", "RevCalcDeficitFactor1", k5, 6000, 6060, 6060},
    {"District Revenue Limit Calculations - Deficit Factor - II", "RevCalcDeficitFactor2", k5, 6480, 6540, 6540},
    {"District Revenue Limit Calculations COLA", "RevLtCalcCOLA", k4, 6960, 7020, 7020},
    {"District Revenue Limit - Deficit Factor - I", "DistRevLtDeficitFactor1", k5, 7440, 7500, 7500},
    {"District Revenue Limit - Deficit Factor - II", "DistRevLtDeficitFactor2", k5, 7920, 7980, 7980},
    {"Court Order Deficit Factor - I", "CourtOrderDefictFactor1", k5, 8400, 8460, 8460},
    {"Court Order Deficit Factor - II", "CourtOrderDefictFactor2", k5, 8880, 8940, 8940},
    {"Adult Estimated Adjustment Factor", "EstAdjFActor", k8, 9360, 9420, 9420},
    {"District Community Day School - Deficit Factor - I", "AeSdDeficitFactor1", k5, 9840, 9900, 9900},
    {"District Community Day School - Deficit Factor - II", "AeSdDeficitFactor2", k5, 10320, 10380, 10380},
    {"Half the Value of Elementary Cap Factor", "ElemHalfCap", k5, 10800, 10860, 10860},
    {"Half the Value of High Cap Factor", "HighHalfCap", k5, 11280, 11340, 11340},
    {"Half the Value of Unified Cap Factor", "UnifHalfCap", k5, 11760, 11820, 11820},
    {"ROC/P Estimated Adjustment Factor", "ROCPEstAdjFActor", k9, 12240, 12300, 12300},
};

// The "$" mark stands 30 twips below its row label.
constexpr int kDollarOffset = 30;

// Searches by exact name and returns a reference into the list, which a change in the list's size
// makes invalid. A missing name ends in Q_UNREACHABLE(), undefined behaviour in a release build,
// so the caller must know that the field exists.
PageField& fieldNamed(QVector<PageField>& fields, const QString& name)
{
    for (PageField& f : fields) {
        if (f.name == name)
            return f;
    }
    Q_UNREACHABLE();
}

} // namespace

PageLayout ctlParam_4::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlParam_4");
    // C-24 has its boxes at 12240, so 660 twips remain from there to the bottom edge; rows added
    // at the end need more height.
    l.canvas = QSize(10800, 12900);
    l.frameTop = 120;
    l.rule = tv::LeaRule::Words;
    l.fields = PairRow::headings();
    int n = 0;
    for (const Line& line : kLines) {
        // At 7 the heading joins the list ahead of the fields of C-7; its top of 3600 lies between
        // the boxes of C-6 (3240) and of C-7 (4080).
        ++n;
        // The second group's heading, between C-6 and C-7.
        if (n == 7)
            l.fields << PageField::heading(QStringLiteral("lblFields(2)"), QStringLiteral("Others"),
                                           {180, 3600, 1245, 300});
        PairRow row;
        row.label = QStringLiteral("C-%1").arg(n);
        row.caption = QString::fromUtf8(line.caption);
        row.column = QString::fromLatin1(line.column);
        row.format = QString::fromLatin1(line.format);
        row.top = line.top;
        row.labelTop = line.labelTop;
        row.labelLeft = 6105;
        row.originalLeft = 6840;
        row.newLeft = 8460;
        // In the gap between the row label and the original, where a wider font cannot run the
        // sign into the label.
        if (line.dollar)
            row.dollar = QRect(6705, 0, 135, 300);
        row.tabIndex = n;

        // Holds this row's fields only, so the corrections below cannot touch another row; they
        // must be done before the list is copied into the page.
        QVector<PageField> fields = row.fields();
        fieldNamed(fields, QStringLiteral("lblFields_") + row.column).rect.moveTop(line.captionTop);
        // The same flag that gave the row its rectangle guards the lookup, since a row without a
        // mark may have no such label to find.
        if (line.dollar)
            fieldNamed(fields, QStringLiteral("lblDollar_") + row.column).rect.translate(0, kDollarOffset);
        l.fields += fields;
    }
    return l;
}

ctlParam_4::ctlParam_4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
