/*
 * Builds a small page of four unit boxes under two header lines, whose wording depends on the
 * direction of a transfer. The row table feeds both layout() and unitColumns(), while the
 * constructor fetches the header labels by name for the setters to write to. setTranType()
 * rewrites the captions, and the two id setters look up names with the school ids and year stored
 * at that time. Ids are read back from the labels, but names are kept in members of their own.
 */
#include "screens/selpa/ctlInfantFunding_3.h"

#include "screens/selpa/InfantLeaNames.h"

#include <QEvent>
#include <QLabel>

using tv::PageField;

namespace {

const char* const kFormat = "#,##0.00; (#,##0.00)";

// caption and tip are separate because C-4 differs: its label shows the long caption, while its
// box has the tip "DIS:". It also has its own captionTop, 2940 against a box top of 2880.
struct Row {
    const char* number;
    const char* column;
    const char* caption;
    const char* tip;
    int top;
    int captionTop;
    int captionWidth;
    int left;
};
const Row kRows[] = {
    {"C-1", "TrSDC1", "Special Day Class (1 Aide)", "Special Day Class (1 Aide):", 1620, 1620, 1860, 7665},
    {"C-2", "TrSDC2", "Special Day Class (2 Aides)", "Special Day Class (2 Aides):", 2040, 2040, 1935, 7665},
    {"C-3", "TrRs", "Resource Specialist Programs (1 Aide)", "Resource Specialist Programs (1 Aide):", 2460, 2460, 2700,
     7665},
    {"C-4", "TrDIS", "Designated Instruction & Services", "DIS:", 2880, 2940, 2385, 7680},
};

} // namespace

tv::PageLayout ctlInfantFunding_3::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_3");
    l.canvas = QSize(10560, 4980);
    l.rule = tv::LeaRule::None;
    // Captures the layout by reference, so each call appends straight to l and the headings keep
    // the order of the calls.
    const auto heading = [&](const char* name, const char* caption, const QRect& r) {
        l.fields.append(PageField::heading(QLatin1String(name), QLatin1String(caption), r));
    };
    heading("lblAU", "SELPA AU", {240, 360, 3400, 195});
    heading("lblAUID", "SELPA AU id", {5040, 360, 1125, 195});
    heading("lblAUName", "SELPA AUName", {6360, 360, 4100, 195});
    heading("lblDist", "SELPA District", {240, 720, 3400, 195});
    heading("lblDistrictID", "SELPA Dist Id", {5040, 720, 1215, 195});
    heading("lblDistrictName", "SELPA DistName", {6360, 720, 4100, 195});
    l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Transfer In Units"),
                                             {7595, 1305, 1640, 195}));
    // Starts at 1 and follows the table, so C-1 to C-4 take tab places 1 to 4.
    int tab = 1;
    for (const Row& r : kRows) {
        const QString caption = QLatin1String(r.caption);
        // The 600 added to the table's width leaves the caption spare room: C-3 gets 3300 and ends
        // at 3480, well short of the line number at 7095.
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(r.number), caption,
                                         {180, r.captionTop, r.captionWidth + 600, 300})
                            .tip(caption + QLatin1Char(':')));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(r.number), QLatin1String(r.number),
                                              {7095, r.top, 300, 195}));
        l.fields.append(PageField::number(QLatin1String(r.column), {r.left, r.top, 1500, 300}, QStringLiteral("high"),
                                          QLatin1String(kFormat))
                            .tip(QLatin1String(r.tip))
                            .tabAt(tab++));
    }
    return l;
}

QStringList ctlInfantFunding_3::unitColumns()
{
    QStringList columns;
    for (const Row& r : kRows)
        columns << QLatin1String(r.column);
    return columns;
}

// The direction captions are not set here: the texts from layout() stand until the host calls
// setTranType() or setLabelCaptions().
ctlInfantFunding_3::ctlInfantFunding_3(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    const auto label = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblAU = label("lblAU");
    lblAUID = label("lblAUID");
    lblAUName = label("lblAUName");
    lblDist = label("lblDist");
    lblDistrictID = label("lblDistrictID");
    lblDistrictName = label("lblDistrictName");
    lblFieldsHE = label("lblFieldsHE");
    exitSentinel()->installEventFilter(this);
}

void ctlInfantFunding_3::setTranType(int type)
{
    m_tranType = type;
    setLabelCaptions();
}

void ctlInfantFunding_3::setLabelCaptions()
{
    // Only 1 means in. The initial 0 and any other value give the outgoing captions, so type 2
    // reads "Receiving SELPA AU" and "Transfer out Units".
    const bool in = m_tranType == 1;
    lblAU->setText(in ? QStringLiteral("Sending SELPA AU") : QStringLiteral("Receiving SELPA AU"));
    lblDist->setText(in ? QStringLiteral("Transferring in SELPA District") : QStringLiteral("Transferring out SELPA District"));
    lblFieldsHE->setText(in ? QStringLiteral("Transfer in Units") : QStringLiteral("Transfer out Units"));
    // Comes after all three texts are set, so whatever reacts to it finds the new captions
    // complete.
    captionsChanged();
}

// The stored name is replaced only when the look-up returns a value; without one the earlier name
// stays until ClearLabelCaptions().
void ctlInfantFunding_3::setAU_ID(const QString& id)
{
    if (const auto name = infant::showLeaName(lblAUID, lblAUName, id, m_auSchoolId, infant::LeaKind::SelpaUnit,
                                              m_reportYear))
        m_auName = *name;
}

// Works like setAU_ID() but with the district's own school id and the Member kind, so the two
// look-ups share nothing but the report year.
void ctlInfantFunding_3::setDISTRICT_ID(const QString& id)
{
    if (const auto name = infant::showLeaName(lblDistrictID, lblDistrictName, id, m_districtSchoolId,
                                              infant::LeaKind::Member, m_reportYear))
        m_districtName = *name;
}

QString ctlInfantFunding_3::AU_ID() const
{
    return lblAUID->text();
}

QString ctlInfantFunding_3::DISTRICT_ID() const
{
    return lblDistrictID->text();
}

// Comes from the member that setAU_ID() fills, not from the label as AU_ID() does.
QString ctlInfantFunding_3::SelpaAuName() const
{
    return m_auName;
}

QString ctlInfantFunding_3::SelpaDistrictName() const
{
    return m_districtName;
}

// Clears the labels and the stored names together, so that neither outlives the other. The
// direction and its captions, the school ids and the year are kept.
void ctlInfantFunding_3::ClearLabelCaptions()
{
    for (QLabel* l : {lblAUID, lblDistrictID, lblAUName, lblDistrictName})
        l->clear();
    m_auName.clear();
    m_districtName.clear();
}

bool ctlInfantFunding_3::eventFilter(QObject* watched, QEvent* event)
{
    // Handled before the base class sees it: the focus goes back to the first field, and true
    // stops the event. All other events take the base class's path.
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn) {
        focusFirstField();
        return true;
    }
    return tv::EntryPage::eventFilter(watched, event);
}
