#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace tv {

// A window never lies past the edge of the screen it is on: when it shows, or grows (a part that
// opens, a long message), it moves back inside the screen's free area as far as it fits there;
// one larger than that area is brought down to it (fitOnScreen). Installed once for the whole
// program.
void installWindowsOnScreen();

// A window of another kind than a dialog or a main window (the help window) held to the same rule.
void holdOnScreen(QWidget& window);

// The frame the window manager gives the window, or before it has framed it, the frame the style
// draws (a title bar above).
QMargins windowFrameMargins(const QWidget& window);

// Moves a window so that its frame lies inside its screen's free area, as far as it fits; true
// when it moved.
bool keepOnScreen(QWidget& window);

// The largest size a window may take so that its frame fits its screen's free area: the screen it
// opens on (its parent's, or the main screen), less the frame the window manager gives it (before
// that is known, the frame the style draws).
QSize sizeWithinScreen(const QWidget& window);

// A window larger than sizeWithinScreen is brought down to it: one that can be made smaller is
// resized; one that cannot (a fixed size) keeps its content at the size it asked for, in a scroll
// area of its own, so every control stays within reach. True when it changed the window.
bool fitOnScreen(QWidget& window);

// The window with its frame, where it stands on the screen. Qt's own frame geometry is at times
// one pixel wide (a window the window manager framed while Qt read no frame yet): then it is the
// window's geometry with the frame the window system tells.
QRect frameOnScreen(const QWidget& window);

} // namespace tv
