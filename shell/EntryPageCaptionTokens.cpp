/*
 * Rebuilds each caption holding a "$" from the layout's declared text, not from what the control
 * shows, so the tokens are still there when another report year is applied.
 */
#include "shell/EntryPage.h"

#include "core/FiscalYearText.h"

#include <QAbstractButton>
#include <QLabel>

// Captions holding year tokens show the years of the report year.

namespace tv {

void EntryPage::applyCaptionTokens(int reportYear)
{
    for (QWidget* control : m_controls) {
        const PageField& f = m_layout.fields.at(m_declared.value(control));
        if (!f.caption.contains(QLatin1Char('$')))
            continue;
        const QString text = ReplaceFYTexts(f.caption, reportYear);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* check = qobject_cast<QAbstractButton*>(control))
            check->setText(text);
    }
    // Box names are drawn from these captions, so they follow last.
    nameControls();
}

} // namespace tv
