#pragma once

#include <functional>

class QWidget;

namespace tv {

// Calls `lost` once, from the event loop, when the window's native window is destroyed from
// outside the program (another client closing it, a desktop that crashed taking it along): the
// program would otherwise run on with no window, holding what it holds. Ends with the window.
void onNativeWindowLost(QWidget* window, std::function<void()> lost);

// Hands a window manager's request to close one of the program's top-level windows to `take`
// before Qt sees it (Qt drops the request for a window a modal window blocks); a request that
// `take` answers true for goes no further. One taker for the program's life.
void onWindowManagerClose(std::function<bool(QWidget*)> take);

} // namespace tv
