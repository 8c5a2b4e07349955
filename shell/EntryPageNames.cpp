#include "shell/EntryPage.h"

#include "platform/AccessibleNames.h"

#include <QLabel>

// The names a screen reader gives the boxes, from the captions on their lines and above their columns.

namespace tv {

void EntryPage::nameControls()
{
    nameControlsFromCaptions(m_picChild, [this](const QLabel* label) {
        const auto at = m_declared.constFind(const_cast<QLabel*>(label));
        return at != m_declared.constEnd() && m_layout.fields.at(*at).kind == FieldKind::ColumnHeading;
    });
}

void EntryPage::showEvent(QShowEvent* event)
{
    // Captions change after the page is built (years, the screen's own rules, shared parts added).
    nameControls();
    QWidget::showEvent(event);
}

} // namespace tv
