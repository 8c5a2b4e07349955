#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

// Checks of the controls a user meets in a window, one control at a time, shared by the walks
// over every window.
namespace tvtest {

// What the checks say a control is: its object name, or its class where it has none.
std::string controlId(const QWidget& control);

// Each control of a window that takes the focus and is shown there, the window too where it
// takes the focus; the parts of a composite control (the box inside a combo box, the scroll
// bars of a list) are the composite's, not controls of their own.
void forEachFocusableControl(QWidget& window, const std::function<void(QWidget& control)>& check);

// Each control shown in a window, whether or not it takes the focus, the composites' parts left
// to the composite as above.
void forEachShownControl(QWidget& window, const std::function<void(QWidget& control)>& check);

// What a screen reader says a control is: its name through the accessibility interface.
QString accessibleName(QWidget& control);

// A window as a screen reader meets it: the window has a title, and every focusable control an
// accessible name.
void expectNamed(QWidget& window, const QString& name);

// A window as a user without a mouse meets it: from where the window puts the focus, Tab or
// Shift+Tab reaches every control a user must use there, or the control answers to a key: its own
// access key, that of the label it is the buddy of, or a key of its own that the help lists; a tab
// bar Ctrl+Tab turning its pages, an option the arrows from another of its group. Labels, disabled
// and read-only controls, one-page tab bars, boxes out of sight and a page picker's tabs-or-list
// switch are none a user must reach.
void expectReachable(QWidget& window, const QString& name);

} // namespace tvtest
