#pragma once

#include <QRect>

class QWidget;

namespace tv {

// A dialog never lies past the edge of the screen it is on: when it shows, or grows (a part that
// opens, a long message), it moves back inside the screen's free area as far as it fits there.
// Installed once for the whole program.
void installWindowsOnScreen();

// Moves a window so that its frame lies inside its screen's free area, as far as it fits; true
// when it moved.
bool keepOnScreen(QWidget& window);

// The window with its frame, where it stands on the screen. Qt's own frame geometry is at times
// one pixel wide (a window the window manager framed while Qt read no frame yet): then it is the
// window's geometry with the frame the window system tells.
QRect frameOnScreen(const QWidget& window);

} // namespace tv
