#pragma once

#include <QList>

#include <functional>

class QShortcut;
class QWidget;

namespace tv {

// The keyboard's way between the pages of a paged window: Ctrl+Tab steps forward (+1), and
// Ctrl+Shift+Tab (which arrives as Ctrl+Shift+Tab or Ctrl+Shift+Backtab) back (-1), from any box
// of the window, a list box that would take the key as a letter typed included.
QList<QShortcut*> addPageKeys(QWidget* window, const std::function<void(int step)>& step);

} // namespace tv
