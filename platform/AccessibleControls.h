#pragma once

#include <functional>

class QWidget;

namespace tv {

// What screen readers hear of the controls whose Qt reading misleads them, for the whole program:
// a pick list is named by its caption (its accessible name or the label it is the buddy of) and
// tells its entry as its value, where Qt on Linux names it by the entry chosen; a page tab is
// focused only while its tab bar has the focus, where Qt reports the current tab focused always;
// a date box reports the date it shows, nothing while it is empty, where Qt read its mask ("//").
// A table view shows a reader only the columns the screen shows (see AccessibleGrid.h); a list or
// tree reports its current item focused only while it has the focus (see AccessibleItemViews.h).
// A key or click announces one focus change, the last it made, for the widget that holds the
// focus then (a page's stops, a tab bar or an option the focus only passed are not told); a
// widget that hands its focus on never reports itself focused. Installed once, after the
// application object exists.
void installAccessibleControls();

// Runs `work` (a box selecting its text as it takes the focus) without telling a screen reader the
// selections and caret moves it makes: the focus told next says the box's text and selection.
void withoutTellingSelection(const std::function<void()>& work);

// The property of a label that shows news of a control beside it (why a figure was refused): a
// screen reader reads it as a notification, which it speaks as it is shown, where it said
// nothing of a tip.
inline constexpr char kNotificationProperty[] = "tvNotification";

// The property of a widget that passes the focus straight on (a page's start and end stops): its
// taking the focus is no announcement, and it never reports itself focused.
inline constexpr char kSilentFocusProperty[] = "tvSilentFocus";

// The property of a page of a window's page picker: the first control the focus reaches on it
// carries "<page's name> page" after its own description while it has the focus, where a reader
// says it once after the control; the page itself is only a container (a reader said nothing of a page's
// own name).
inline constexpr char kPageProperty[] = "tvPage";

// The property of a box whose line's caption labels another box of the line first (a QLabel*):
// a screen reader hears that caption as this box's label too, and its description says the rest
// of its name (its code and column), where it said the whole name before.
inline constexpr char kLineCaptionProperty[] = "tvLineCaption";
// Whether the control's reading takes the caption above as its label.
bool takesLineCaption(const QWidget* control);

// The property of a pick list whose accessible name says the entry it shows besides its caption
// ("Select Track, Track B"): it is labelled by no caption, whose text a reader would say in place
// of the name, and it tells each pick as a change of its value (the entry's place in the list),
// which Orca speaks with the name. Orca drops a pick list's name changes, and finds no chosen
// entry in a Qt list, so a pick told otherwise was never heard.
inline constexpr char kNamedByEntryProperty[] = "tvNamedByEntry";

// The property of an option button that holds the label of its group's question (a QLabel*): a
// screen reader hears the question as the option's label.
inline constexpr char kQuestionProperty[] = "tvQuestion";

} // namespace tv
