#pragma once

#include <functional>

class QWidget;

namespace tv {

// Calls `lost` once, from the event loop, when the window's native window is destroyed from
// outside the program (another client closing it, a desktop that crashed taking it along): the
// program would otherwise run on with no window, holding what it holds. Ends with the window.
void onNativeWindowLost(QWidget* window, std::function<void()> lost);

} // namespace tv
