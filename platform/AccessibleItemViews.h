#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tv {

// A list or tree view as Qt reads it, but with its current item focused only while the view has
// the keyboard focus: Qt reports the current item of every list and tree focused, so a dialog with
// two lists and a button heard three focused objects once the button had the focus. Nothing else
// of Qt's reading changes, and the views' current items stay as they are. For the accessibility
// factory: the reading for the view `object` asked under `className`, or null for any other.
QAccessibleInterface* itemViewAccessible(const QString& className, QObject* object);

} // namespace tv
