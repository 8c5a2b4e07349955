#pragma once

class QFocusEvent;
class QLineEdit;

namespace tv {

// Selects the box's whole text as it takes the focus. A mouse click places the caret after the
// focus event, so on a click the text is selected once more when the click is done.
void selectAllOnFocus(QLineEdit& box, const QFocusEvent& event);

} // namespace tv
