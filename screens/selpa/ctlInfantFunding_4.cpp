#include "screens/selpa/ctlInfantFunding_4.h"

#include "platform/MaskMemoBox.h"

#include <QEvent>

namespace {

const char* const kCaption = "Justification for Redistribution of Units";
const QString kColumn = QStringLiteral("Justification");

} // namespace

tv::PageLayout ctlInfantFunding_4::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_4");
    l.canvas = QSize(8640, 3840);
    l.rule = tv::LeaRule::None;
    l.fields.append(tv::PageField::heading(QStringLiteral("lblFields(1001)"), QLatin1String(kCaption), {180, 300, 0, 0})
                        .tip(QLatin1String(kCaption) + QLatin1Char(':')));
    l.fields.append(tv::PageField::memo(kColumn, {120, 720, 8055, 1155}, kMaxTyped));
    return l;
}

ctlInfantFunding_4::ctlInfantFunding_4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Installed after the page's own filter, so it sees the end stop's focus first.
    exitSentinel()->installEventFilter(this);
}

tv::MaskMemoBox* ctlInfantFunding_4::txtJustification() const
{
    return qobject_cast<tv::MaskMemoBox*>(field(kColumn));
}

QString ctlInfantFunding_4::Justification() const
{
    return fieldText(kColumn);
}

void ctlInfantFunding_4::setJustification(const QString& text)
{
    setFieldText(kColumn, text);
}

bool ctlInfantFunding_4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn) {
        // Tab from the memo comes back to it; the host never moves on from this page.
        focusFirstField();
        return true;
    }
    return tv::EntryPage::eventFilter(watched, event);
}
