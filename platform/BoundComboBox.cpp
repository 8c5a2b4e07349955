/*
 * Selects an item by its text and reports the user's choices and typing through one signal,
 * userEdited.
 */
#include "platform/BoundComboBox.h"

#include <QLineEdit>

namespace tv {

BoundComboBox::BoundComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &BoundComboBox::userEdited);
}

void BoundComboBox::setBoundText(const QString& text)
{
    const int index = findText(text, Qt::MatchFixedString);
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (isEditable()) {
        // Clearing the index also empties the edit text, so the text is set after it.
        setCurrentIndex(-1);
        setEditText(text);
    } else {
        setCurrentIndex(-1);
    }
}

void BoundComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (isEditable() && lineEdit()) {
        lineEdit()->selectAll();
        // Typed text counts as a user edit too; connect once the line edit exists.
        if (!lineEdit()->property("tvBound").toBool()) {
            // The mark keeps the next focus from connecting again, which would emit userEdited
            // twice for one keystroke.
            lineEdit()->setProperty("tvBound", true);
            connect(lineEdit(), &QLineEdit::textEdited, this, &BoundComboBox::userEdited);
        }
    }
    emit gotFocus();
}

} // namespace tv
