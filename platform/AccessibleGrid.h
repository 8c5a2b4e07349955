#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;

namespace tv {

// A table view as a screen reader reads it: only the columns the screen shows (a hidden key is
// not heard), each cell and header a child whose index in its parent is its place in the list,
// and the view's own parts (its viewport and scroll bars) listed after them, where Qt's reading
// exposed hidden columns and disowned the parts ("indexOfChild Fix my children").
QAccessibleInterface* tableViewAccessible(QObject* object);

// Qt's item views number the cell an event names by their own count of children, hidden columns
// included: the event is made to name the same cell in the reading above (a hidden cell's event
// names the row's first shown cell).
void renumberTableEvent(QAccessibleEvent* event);

} // namespace tv
