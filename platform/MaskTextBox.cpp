#include "platform/MaskTextBox.h"

#include "platform/SelectOnFocus.h"

namespace tv {

MaskTextBox::MaskTextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &MaskTextBox::userEdited);
}

void MaskTextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAllOnFocus(*this, *event);
    emit gotFocus();
}

} // namespace tv
