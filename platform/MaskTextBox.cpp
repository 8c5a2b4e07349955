#include "platform/MaskTextBox.h"

#include "platform/AccessibleControls.h"
#include "platform/SelectOnFocus.h"

namespace tv {

MaskTextBox::MaskTextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &MaskTextBox::userEdited);
}

void MaskTextBox::focusInEvent(QFocusEvent* event)
{
    // The selections of taking the focus are told with the focus (see selectAllOnFocus).
    withoutTellingSelection([&] {
        QLineEdit::focusInEvent(event);
        selectAllOnFocus(*this, *event);
    });
    emit gotFocus();
}

} // namespace tv
