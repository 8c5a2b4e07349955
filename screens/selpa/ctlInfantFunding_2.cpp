/*
 * Builds a fixed entry page from static tables and shows one district's id and name above its unit
 * boxes. layout() turns the tables into page fields, and unitColumns() walks the same row table,
 * so the list of columns follows the boxes. The constructor then finds the finished controls by
 * name and closes the tab order into a ring. The school id and report year have to be set before
 * setDISTRICT_ID, whose look-up reads both at the moment of the call.
 */
#include "screens/selpa/ctlInfantFunding_2.h"

#include "screens/selpa/InfantLeaNames.h"

#include <QEvent>
#include <QLabel>

using tv::PageField;

namespace {

// Two sections split at the semicolon, in the usual way of number pictures: the second one puts
// negative amounts in parentheses.
const char* const kFormat = "#,##0.00; (#,##0.00)";
// Indexed by a column's place in Row::columns, so the fourth entry, 8895, belongs to P2 operated.
constexpr int kColumnLefts[] = {3840, 5520, 7200, 8895};

// The first null ends a row: both loops over columns stop there, so a name placed after a null
// would get no box and no entry in unitColumns().
struct Row {
    const char* number;
    const char* caption;
    int top;
    const char* columns[4];  // P1 allocated, P1 operated, P2 allocated, P2 operated; B-7 and B-8 only the first
};

const Row kRows[] = {
    {"B-1", "Special Day Class (1 Aide) Severe", 1200,
     {"P1AllocSDC1Se", "P1AllocSDC1SeOp", "P2AllocSDC1Se", "P2AllocSDC1SeOp"}},
    {"B-2", "Special Day Class (2 Aides) Severe", 1608,
     {"P1AllocSDC2Se", "P1AllocSDC2SeOp", "P2AllocSDC2Se", "P2AllocSDC2SeOp"}},
    {"B-3", "Special Day Class (1 Aide) Non-Severe", 2016,
     {"P1AllocSDC1NSe", "P1AllocSDC1NSeOp", "P2AllocSDC1NSe", "P2AllocSDC1NSeOp"}},
    {"B-4", "Special Day Class (2 Aides) Non-Severe", 2424,
     {"P1AllocSDC2Nse", "P1AllocSDC2NseOp", "P2AllocSDC2Nse", "P2AllocSDC2NseOp"}},
    {"B-5", "Resource Specialist Programs (1 Aide)", 2832,
     {"P1AllocResSplt", "P1AllocResSpltOp", "P2AllocResSplt", "P2AllocResSpltOp"}},
    {"B-6", "Designated Instruction & Services", 3240, {"P1AllocDIS", "P1AllocDISOp", "P2AllocDIS", "P2AllocDISOp"}},
    {"B-7", "Certificated", 4080, {"InDTSCert", nullptr, nullptr, nullptr}},
    {"B-8", "Classified", 4500, {"InDTSClass", nullptr, nullptr, nullptr}},
};

struct Heading {
    const char* name;
    const char* caption;
    const char* tip;
    int left;
};
// In order of position on the page, which is why Label4 precedes Label3. The constructor finds the
// labels by these names and passes over one it cannot find.
const Heading kHeadings[] = {{"Label1", "P1 Allocated Units", "Allocated Units:", 3795},
                             {"Label2", "P1 Operated Units", "Operated Units:", 5483},
                             {"Label4", "P2 Allocated Units", "Allocated Units:", 7155},
                             {"Label3", "P2 Operated Units", "Operated Units:", 8858}};

const char* const kSection = "Designated Instruction & Services Full-Time Equivalent Employees";

} // namespace

tv::PageLayout ctlInfantFunding_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_2");
    l.canvas = QSize(10560, 4980);
    // Every unit box is tagged "high": an LEA of district type "Elem" finds them all closed.
    l.rule = tv::LeaRule::ClosingWords;
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsHH"), QStringLiteral("SELPA District"), {240, 360, 1740, 195}));
    l.fields.append(PageField::heading(QStringLiteral("lblDistrictID"), QStringLiteral("District id"), {5040, 360, 1100, 195}));
    l.fields.append(
        PageField::heading(QStringLiteral("lblDistrictName"), QStringLiteral("District Name"), {6240, 360, 4200, 195}));
    // Each heading starts 45 left of its table value: Label1 runs from 3750 to 5430 and so
    // overhangs its box (3840 to 5340) by 90 on both sides.
    for (const Heading& h : kHeadings)
        // Two lines where the caption is wider than its column.
        l.fields.append(PageField::columnHeading(QLatin1String(h.name), QLatin1String(h.caption), {h.left - 45, 700, 1680, 460})
                            .tip(QLatin1String(h.tip)));
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(1515)"), QLatin1String(kSection), {180, 3720, 9000, 195})
                        .tip(QLatin1String(kSection) + QLatin1Char(':')));
    // Runs on across the rows and grows only when a box is made, so there are no gaps: B-1 takes 0
    // to 3, B-6 ends at 23, B-7 is 24 and B-8 is 25.
    int tab = 0;
    for (const Row& r : kRows) {
        const QString caption = QLatin1String(r.caption);
        const QString tip = caption + QLatin1Char(':');
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(r.number), caption, {180, r.top, 3165, 300}).tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(r.number), QLatin1String(r.number),
                                              {3375, r.top, 300, 195}));
        for (int c = 0; c < 4 && r.columns[c]; ++c)
            l.fields.append(PageField::number(QLatin1String(r.columns[c]), {kColumnLefts[c], r.top, 1500, 300},
                                              QStringLiteral("high"), QLatin1String(kFormat))
                                .tip(tip)
                                .tabAt(tab++));
    }
    return l;
}

// Has to walk the table exactly as layout() does, since the result is promised in tab order.
QStringList ctlInfantFunding_2::unitColumns()
{
    QStringList columns;
    for (const Row& r : kRows)
        for (int c = 0; c < 4 && r.columns[c]; ++c)
            columns << QLatin1String(r.columns[c]);
    return columns;
}

ctlInfantFunding_2::ctlInfantFunding_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    lblDistrictID = qobject_cast<QLabel*>(control(QStringLiteral("lblDistrictID")));
    lblDistrictName = qobject_cast<QLabel*>(control(QStringLiteral("lblDistrictName")));
    for (const Heading& h : kHeadings)
        if (auto* heading = qobject_cast<QLabel*>(control(QLatin1String(h.name)))) {
            heading->setWordWrap(true);
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        }
    // The entry stop comes after B-8: Tab from there passes it (the host presses Tab on its
    // OnEnter) and the end stop, which sends the focus back to B-1.
    const QList<QWidget*> order = tabOrder();
    // last() needs a list that is not empty, so a page without tab stops keeps its default order.
    if (!order.isEmpty()) {
        setTabOrder(order.last(), entrySentinel());
        setTabOrder(entrySentinel(), exitSentinel());
    }
    // Qt calls the filter installed last first, and this runs after the base constructor has
    // finished.
    exitSentinel()->installEventFilter(this);
}

// Changing the school id or the report year afterwards does not refresh the labels; the id has to
// be set again.
void ctlInfantFunding_2::setDISTRICT_ID(const QString& id)
{
    infant::showLeaName(lblDistrictID, lblDistrictName, id, m_districtSchoolId, infant::LeaKind::Member, m_reportYear);
}

// The label is the only store of the id, so this is empty after ClearLabelCaptions().
QString ctlInfantFunding_2::DISTRICT_ID() const
{
    return lblDistrictID->text();
}

QString ctlInfantFunding_2::districtName() const
{
    return lblDistrictName->text();
}

// Only the shown texts go: the stored school id and report year stay and serve the next look-up.
void ctlInfantFunding_2::ClearLabelCaptions()
{
    lblDistrictID->clear();
    lblDistrictName->clear();
}

bool ctlInfantFunding_2::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so neither the end stop nor the base filter handles the
    // focus that has already been sent on to the first field.
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn) {
        focusFirstField();
        return true;
    }
    return tv::EntryPage::eventFilter(watched, event);
}
