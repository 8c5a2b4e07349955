#pragma once

#include <functional>

class QWidget;

namespace tv {

// The one guard every save passes before it writes, whichever bar, menu, tool or closing
// question started it: a figure a box refused was never taken, so a save would store the box's
// earlier value (or 0 under an emptied box) while the user believes the typed one saved. False
// when an enabled box inside `area` holds such a refusal: it is told ("… Nothing was saved.")
// once, and `showBox` brings the box into view with the focus (by default it only takes the focus).
bool figuresTaken(QWidget& area, const std::function<void(QWidget*)>& showBox = {});

} // namespace tv
