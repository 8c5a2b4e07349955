/*
 * Lays out three ADA boxes and the owner lines of a ROC/P and district pair, and opens or closes
 * the two ArvWORKS boxes by report period. A-2 and A-3 are bound to the row shown, while A-1
 * passes through the ArvWORKSADA accessors because its value belongs to the ROC/P and not to the
 * pair. The owner setters use the stored report year, which therefore has to be set first.
 */
#include "screens/rocp/ctlRocpLocal_1.h"

#include "core/clsGlobalParam.h"
#include "screens/rocp/RocpOwnerHeader.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kFormat = QStringLiteral("#,##0.00");
// The name serves as the column name in layout() and as the key for value(), setValue() and
// setFieldEnabled(), so these uses must stay the same text.
const QString kApproved = QStringLiteral("ArvWORKSADA");
const QString kActual = QStringLiteral("ArvWorksADAActual");

} // namespace

PageLayout ctlRocpLocal_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlRocpLocal_1");
    l.canvas = QSize(9570, 4785);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::label(QStringLiteral("lblFields(1)"), QStringLiteral("Approved ROC/P ArvWORKS ADA"),
                         {180, 600, 2520, 195}),
        PageField::lineNumber(QStringLiteral("lblFields1(1)"), QStringLiteral("A-1"), {6255, 600, 300, 195}),
        // Filled and stored by the host: the binding leaves Tag "I" alone.
        PageField::number(kApproved, {6720, 600, 1500, 300}, QStringLiteral("I"), kFormat).tabAt(1),
        PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("ROC/P"), {180, 1440, 600, 195}),
        PageField::heading(QStringLiteral("lblROP"), QString(), {5160, 1440, 600, 195}),
        PageField::heading(QStringLiteral("lblROPName"), QString(), {6105, 1440, 3200, 195}),
        PageField::heading(QStringLiteral("lblFieldsHH"), QStringLiteral("School District"), {180, 1800, 1400, 195}),
        PageField::heading(QStringLiteral("lblSD"), QString(), {5160, 1800, 600, 195}),
        PageField::heading(QStringLiteral("lblSDName"), QString(), {6105, 1800, 3200, 195}),
        PageField::heading(QStringLiteral("lblFields(2)"), QStringLiteral("School District ROC/P ADA"),
                           {180, 2940, 5415, 195}),
        PageField::lineNumber(QStringLiteral("lblFields1(2)"), QStringLiteral("A-2"), {6255, 2940, 300, 195}),
        PageField::number(QStringLiteral("EstAnnADA"), {6720, 2880, 1500, 300}, QString(), kFormat)
            .tip(QStringLiteral("School District ROC/P ADA"))
            .tabAt(2),
        PageField::heading(QStringLiteral("lblFields(3)"), QStringLiteral("School District ROC/P ArvWORKS ADA "),
                           // Wider than drawn: the bold caption does not fit 2895 twips in our font.
                           {180, 3420, 5415, 195}),
        PageField::lineNumber(QStringLiteral("lblFields1(3)"), QStringLiteral("A-3"), {6255, 3420, 300, 195}),
        PageField::number(kActual, {6720, 3360, 1500, 300}, QString(), kFormat)
            .tip(QStringLiteral("School District ROC/P ArvWORKS ADA"))
            .tabAt(3),
    };
    return l;
}

ctlRocpLocal_1::ctlRocpLocal_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The lookups depend on the names given in layout(); a name that finds no label leaves a null
    // pointer.
    lblROP = qobject_cast<QLabel*>(control(QStringLiteral("lblROP")));
    lblROPName = qobject_cast<QLabel*>(control(QStringLiteral("lblROPName")));
    lblSD = qobject_cast<QLabel*>(control(QStringLiteral("lblSD")));
    lblSDName = qobject_cast<QLabel*>(control(QStringLiteral("lblSDName")));
    for (QLabel* code : {lblROP, lblSD})
        if (code)
            code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The base rule runs first, so the period has the last word on these two boxes. Period 3 enables
// A-1 and A-3, while period 1 or 2 disables both; A-2 is left as the base set it. Both states are
// set on each call, so a later call in another period corrects an earlier one.
void ctlRocpLocal_1::SetLEAType(const clsGlobalParam& context)
{
    tv::EntryPage::SetLEAType(context);
    const bool annual = gGlobalParam.ReportPeriod == 3;
    setFieldEnabled(kApproved, annual);
    setFieldEnabled(kActual, annual);
}

void ctlRocpLocal_1::setROP(const QString& code)
{
    tv::rocp::showOwner(lblROP, lblROPName, tv::rocp::OwnerKind::Rocp, code, m_reportYear);
}

void ctlRocpLocal_1::setROP_DISTRICT(const QString& code)
{
    tv::rocp::showOwner(lblSD, lblSDName, tv::rocp::OwnerKind::District, code, m_reportYear);
}

// The host reads A-1 here when it saves, since the binding does not carry the box into the pair's
// row.
double ctlRocpLocal_1::ArvWORKSADA() const
{
    return value(kApproved);
}

// The host calls this for each row it shows; without it A-1 would keep the figure of the ROC/P
// shown before.
void ctlRocpLocal_1::setArvWORKSADA(double v)
{
    setValue(kApproved, v);
}
