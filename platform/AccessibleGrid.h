#pragma once

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QTableView;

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

// Runs `change`, which changes the current row of a focused grid under the keyboard (its mark
// toggled), and tells it as one thing: the row's cells are made afresh and the current one is
// told as a move to it is, so a reader says the row's new state (a reader hears a focus it
// already has no more, nor a cell's name change). Qt's own word on the change is held back.
void tellRowChange(QTableView* view, const std::function<void()>& change);

// Whether the event is one `tellRowChange` holds back.
bool heldBackForRowChange(const QAccessibleEvent* event);

} // namespace tv
