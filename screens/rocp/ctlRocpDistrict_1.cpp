/*
 * Shows one pair of ROC/P and district with its single ADA box, and fills the owner lines when
 * told which codes to show. The constructor builds the controls from layout() and then looks the
 * owner labels up by name. Both setters hand their labels and the stored report year to the shared
 * showOwner helper, so the year has to be set before the codes.
 */
#include "screens/rocp/ctlRocpDistrict_1.h"

#include "screens/rocp/RocpOwnerHeader.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

PageLayout ctlRocpDistrict_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlRocpDistrict_1");
    l.canvas = QSize(10800, 3060);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("ROC/P"), {120, 240, 615, 195}),
        PageField::heading(QStringLiteral("lblROP"), QString(), {5895, 240, 600, 195}),
        PageField::heading(QStringLiteral("lblROPName"), QString(), {6840, 240, 3800, 195}),
        PageField::heading(QStringLiteral("lblFieldsHH"), QStringLiteral("School District"), {120, 600, 1500, 195}),
        PageField::heading(QStringLiteral("lblSD"), QString(), {5895, 600, 600, 195}),
        PageField::heading(QStringLiteral("lblSDName"), QString(), {6840, 600, 3800, 195}),
        PageField::label(QStringLiteral("lblFields"), QStringLiteral("Estimated ROC/P ADA"), {120, 1320, 5805, 300})
            .tip(QStringLiteral("Estimated ROC/P ADA:")),
        PageField::number(QStringLiteral("AllocatedADA"), {6825, 1320, 1500, 300}, QString(),
                          QStringLiteral("#,##0.00; (#,##0.00)"))
            .tip(QStringLiteral("Estimated ROC/P ADA:")),
    };
    return l;
}

ctlRocpDistrict_1::ctlRocpDistrict_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // These names must match the ones given in layout(). When no label answers to a name,
    // qobject_cast yields null, which the alignment loop below skips.
    lblROP = qobject_cast<QLabel*>(control(QStringLiteral("lblROP")));
    lblROPName = qobject_cast<QLabel*>(control(QStringLiteral("lblROPName")));
    lblSD = qobject_cast<QLabel*>(control(QStringLiteral("lblSD")));
    lblSDName = qobject_cast<QLabel*>(control(QStringLiteral("lblSDName")));
    for (QLabel* code : {lblROP, lblSD})
        if (code)
            code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The year is read at the moment the code is set, so a later setReportYear does not refresh a name
// already shown.
void ctlRocpDistrict_1::setROP(const QString& code)
{
    tv::rocp::showOwner(lblROP, lblROPName, tv::rocp::OwnerKind::Rocp, code, m_reportYear);
}

void ctlRocpDistrict_1::setROP_DISTRICT(const QString& code)
{
    tv::rocp::showOwner(lblSD, lblSDName, tv::rocp::OwnerKind::District, code, m_reportYear);
}
