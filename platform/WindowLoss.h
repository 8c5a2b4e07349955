#pragma once

#include <functional>

class QWidget;

namespace tv {

// Calls `lost`, from the event loop, for each of the program's top-level windows whose native
// window is destroyed from outside the program (another client closing it, a desktop that crashed
// taking it along): the program would otherwise run on with a window nobody can see or close,
// holding what it holds. One handler for the program's life.
void onNativeWindowLost(std::function<void(QWidget*)> lost);

// Whether the window's native window was destroyed from outside and not made anew since.
bool isNativeWindowLost(const QWidget* window);

// Gives a lost window a native window anew and shows it: a window whose close was refused (a
// save that failed, a question that needs its answer) is where the user can work in it again.
void renewLostWindow(QWidget* window);

// Hands a window manager's request to close one of the program's top-level windows to `take`
// before Qt sees it (Qt drops the request for a window a modal window blocks); a request that
// `take` answers true for goes no further. One taker for the program's life.
void onWindowManagerClose(std::function<bool(QWidget*)> take);

} // namespace tv
