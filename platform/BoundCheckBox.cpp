/*
 * Translates the check state to the column values 0, 1 and 2 and back, and reports focus and the
 * user's clicks.
 */
#include "platform/BoundCheckBox.h"

namespace tv {

BoundCheckBox::BoundCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // setCheckState does not emit clicked, so setValue raises no userEdited.
    connect(this, &QCheckBox::clicked, this, &BoundCheckBox::userEdited);
}

int BoundCheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void BoundCheckBox::setValue(int value)
{
    if (value == 2) {
        setTristate(true);
        setCheckState(Qt::PartiallyChecked);
    } else {
        // The user toggles between on and off only; grayed comes from code.
        setTristate(false);
        // A value other than 1 and 2 shows as unchecked: setValue(7) reads back as 0.
        setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void BoundCheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    emit gotFocus();
}

} // namespace tv
