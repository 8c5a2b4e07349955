#pragma once

#include <QString>

class QComboBox;

namespace tv {

// A text that does not fit its box ends in an ellipsis instead of being cut off mid-letter: the
// chosen entry of a pick list (a disabled one included, where no tip or scrolling shows the
// rest). Installed once for the whole program, after the application object exists.
void installElidedTexts();

// The text a pick list shows of its chosen entry: whole where it fits, else cut with "…".
QString shownText(const QComboBox& box);

} // namespace tv
