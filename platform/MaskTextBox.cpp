#include "platform/MaskTextBox.h"

#include <QFocusEvent>
#include <QTimer>

namespace tv {

MaskTextBox::MaskTextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &MaskTextBox::userEdited);
}

void MaskTextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }
    emit gotFocus();
}

} // namespace tv
