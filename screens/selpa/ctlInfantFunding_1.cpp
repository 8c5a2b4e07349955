/*
 * Describes an entry page as tables and builds its layout from them. kRows gives the lines with
 * their number boxes, kTabOrder the focus order, and layout() joins the two by column name;
 * numberColumns() lists the boxes from the same rows. The constructor passes the finished layout
 * to EntryPage and then watches the exit sentinel, so that focus reaching the end returns to the
 * start.
 */
#include "screens/selpa/ctlInfantFunding_1.h"

#include <QComboBox>
#include <QEvent>

#include <iterator>

using tv::PageField;
using tv::PageLayout;

namespace {

// The part after the semicolon is for negative numbers, which are put in brackets after a leading
// space.
const char* const kFormat = "#,##0.00; (#,##0.00)";

// The box columns' left edges (the Non Severe box of A-2 stands 15 twips further right).
constexpr int kAllocated = 3465;
constexpr int kOperated = 5265;
constexpr int kSevere = 7065;
constexpr int kNonSevere = 8865;

// open decides whether the box takes entries; a closed box is drawn disabled but still has its
// place in the layout and in numberColumns().
struct Box {
    const char* column;
    int left;
    bool open;
    const char* tip;  // null: the row's description and a colon
};

// A row may list fewer than four boxes. The rest are zero-filled, so a null column marks the end,
// and the used boxes must come first with no gap.
struct Row {
    const char* number;
    const char* description;
    int top;
    Box boxes[4];
};

const Row kRows[] = {
    {"A-1", "Special Day Class (1 Aide)", 600,
     {{"InAllocSDC1", kAllocated, false, nullptr},
      {"InOpSDC1", kOperated, false, nullptr},
      {"InSeSDC1", kSevere, true, nullptr},
      {"InNSeSDC1", kNonSevere, true, nullptr}}},
    {"A-2", "Special Day Class (2 Aides)", 1140,
     {{"InAllocSDC2", kAllocated, false, nullptr},
      {"InOpSDC2", kOperated, false, nullptr},
      {"InSeSDC2", kSevere, true, nullptr},
      {"InNSeSDC2", kNonSevere + 15, true, "Special Day Classes 2:"}}},
    {"A-3", "Resource Specialist Programs (1 Aide)", 1620,
     {{"InAllocRs", kAllocated, false, nullptr}, {"InOpRs", kOperated, true, nullptr}}},
    {"A-4", "Designated Instruction & Services", 2130,
     {{"InAllocDIS", kAllocated, false, nullptr}, {"InOpDIS", kOperated, true, nullptr}}},
    {"A-5", "Total", 2640, {{"InAllocTotal", kAllocated, false, nullptr}, {"InOpTotal", kOperated, false, nullptr}}},
    {"A-6", "Certificated", 3600, {{"InDTSCert", kAllocated, true, nullptr}}},
    {"A-7", "Classified", 4020, {{"InDTSClass", kAllocated, true, nullptr}}},
};

const char* const kHeadings[] = {"Available/Allocated", "Operated", "Severe", "Non Severe"};
constexpr int kHeadingLefts[] = {kAllocated, kOperated, kSevere, kNonSevere};

// The page's focus chain: down each column, not across the rows; the grey boxes are passed over.
const char* const kTabOrder[] = {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "InAllocTotal", "InOpSDC1",
                                 "InOpSDC2",    "InSeSDC1",    "InSeSDC2",  "InNSeSDC1",  "InNSeSDC2",    "InOpRs",
                                 "InOpDIS",     "InDTSCert",   "InDTSClass", "InPmtType", "InOpTotal"};

// Compares the text exactly, including case, and returns the position: InAllocSDC1 is 0 and
// InOpTotal 16. A column absent from kTabOrder gives -1, so a new box needs an entry there as
// well.
int tabIndexOf(const char* column)
{
    for (int i = 0; i < int(std::size(kTabOrder)); ++i)
        if (qstrcmp(kTabOrder[i], column) == 0)
            return i;
    return -1;
}

// Shown with one ampersand: the captions are plain text, not access keys.
const char* const kSection = "Designated Instruction & Services Full-Time Equivalent Employees";

} // namespace

PageLayout ctlInfantFunding_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_1");
    // Wide enough for the Non Severe boxes whole (the A-2 box reaches 10380).
    l.canvas = QSize(10560, 5700);
    l.rule = tv::LeaRule::None;
    // The headings start 150 left of their boxes and are 300 wider, which centres them over the
    // columns: the first spans 3315 to 5115 over a box from 3465 to 4965.
    for (int i = 0; i < 4; ++i)
        l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsH(%1)").arg(i), QLatin1String(kHeadings[i]),
                                                 {kHeadingLefts[i] - 150, 120, 1800, 300}));
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(4)"), QLatin1String(kSection), {180, 3180, 7500, 300})
                        .tip(QLatin1String(kSection) + QLatin1Char(':')));
    // Numbers two series of names at once. The descriptions are lblFields(0) to (6), while the
    // line numbers are lblFieldsH(5) to (11), because 0 to 4 are taken by the column headings and
    // the section heading.
    int row = 0;
    for (const Row& r : kRows) {
        const QString description = QLatin1String(r.description);
        const QString tip = description + QLatin1Char(':');
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(row), description, {180, r.top, 2760, 300})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFieldsH(%1)").arg(5 + row), QLatin1String(r.number),
                                              {3000, r.top, 420, 300}));
        for (const Box& b : r.boxes) {
            if (!b.column)
                break;
            // The same open flag sets both the style text and the disabled() call below, so look
            // and behaviour agree.
            PageField f = PageField::number(QLatin1String(b.column), {b.left, r.top, 1500, 300},
                                            b.open ? QStringLiteral("high") : QStringLiteral("high;disabled"),
                                            QLatin1String(kFormat));
            // A box without its own tip takes the row's: InOpRs shows "Resource Specialist
            // Programs (1 Aide):". Closed boxes get a tab position too.
            f.tip(b.tip ? QLatin1String(b.tip) : tip).tabAt(tabIndexOf(b.column));
            if (!b.open)
                f.disabled();
            l.fields.append(f);
        }
        ++row;
    }
    // Line A-8 holds a list instead of number boxes, so it is added by hand with the next free
    // numbers, 7 and 12. An eighth entry in kRows would collide with both names.
    l.fields.append(PageField::label(QStringLiteral("lblFields(7)"), QStringLiteral("Select Payment Recipient"),
                                     {180, 4680, 2760, 300})
                        .tip(QStringLiteral("Select Payment Recipient:")));
    l.fields.append(PageField::lineNumber(QStringLiteral("lblFieldsH(12)"), QStringLiteral("A-8"), {3000, 4680, 420, 300}));
    l.fields.append(PageField::combo(QStringLiteral("InPmtType"), {3480, 4680, 1455, 315},
                                     {QStringLiteral("SELPA AU"), QStringLiteral("Districts")})
                        .tip(QStringLiteral("Select Payment Recipient:"))
                        .tabAt(tabIndexOf("InPmtType")));
    return l;
}

// Returns the columns row by row, not in tab order, closed boxes included. InPmtType is left out
// because it is not in kRows.
QStringList ctlInfantFunding_1::numberColumns()
{
    QStringList out;
    for (const Row& r : kRows)
        for (const Box& b : r.boxes)
            if (b.column)
                out << QLatin1String(b.column);
    return out;
}

ctlInfantFunding_1::ctlInfantFunding_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Installed after the page's own filter, so it sees the end stop's focus first.
    exitSentinel()->installEventFilter(this);
}

QString ctlInfantFunding_1::InPmtType() const
{
    return fieldText(QStringLiteral("InPmtType"));
}

bool ctlInfantFunding_1::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here, so neither the base filter nor the sentinel handles it.
    // Everything else goes on to the base class, whose own filtering would be lost without that
    // call.
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn) {
        // The page keeps the focus: back to its first open box, and no OnReachEnd.
        focusFirstField();
        return true;
    }
    return tv::EntryPage::eventFilter(watched, event);
}
