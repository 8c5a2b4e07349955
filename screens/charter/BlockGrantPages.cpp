/*
 * Gives the block-grant pages their shared row kind, the grey filler cells and the rule that opens
 * or closes boxes by that kind. gRecordType must be set before the rule is applied, since the rule
 * reads it at that moment.
 */
#include "screens/charter/BlockGrantPages.h"

#include "core/BlockGrantRows.h"
#include "core/Utilities.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"

int gRecordType = 0;

namespace blockgrantpages {

QWidget* addPlaceholder(tv::EntryPage* page, const QString& name, const QRect& twips, const QString& tag,
                        const QString& toolTip, int integerDigits, const QString& format)
{
    auto* box = new tv::MaskNumBox(page->canvas());
    box->setObjectName(name);
    box->setDisplayFormat(format);
    box->setIntegerDigits(integerDigits);
    box->setValue(0.0);
    // The text is written out to match the format: "0" for counts, otherwise "0.00".
    box->setText(format == QLatin1String(tv::PageField::kCountFormat) ? QStringLiteral("0") : QStringLiteral("0.00"));
    // Greyed as every disabled box is, so its figure reads as theirs do.
    tv::DisableControl(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setProperty("Tag", tag);
    box->setToolTip(toolTip);
    box->setGeometry(tv::twips::toPixels(twips, page));
    box->show();
    return box;
}

void applyAdaKindRule(tv::EntryPage& page)
{
    if (gRecordType == 0)
        return;
    const bool ada = gRecordType == tv::blockgrant::kResident || gRecordType == tv::blockgrant::kNonResident;
    page.applyTagRule([ada](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // The Tag as a number: "elem", "high;disabled" or an empty Tag is no 1.
        bool isNumber = false;
        // The whole Tag is joined again before it is converted, so "1" matches but "1;disabled"
        // does not.
        const double tag = elements.join(QLatin1Char(';')).trimmed().toDouble(&isNumber);
        if (isNumber && tag == 1)
            return ada;
        // No verdict for other Tags.
        return std::nullopt;
    });
}

} // namespace blockgrantpages
