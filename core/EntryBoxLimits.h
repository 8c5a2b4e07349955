#pragma once

#include <QHash>
#include <QString>
#include <functional>

// What an entry screen's numeric boxes take from the user, by the column each box is bound to,
// so that figures coming from a file meet the same limits as typed ones.
namespace tv {

struct EntryBoxLimit {
    int integerDigits = 7;     // digits before the point
    int decimals = 2;          // digits after it
    bool allowNegative = true;
    bool typed = true;         // the user types into the box (not a box the screen fills itself)
};

// The numeric boxes of the form's entry screen, keyed by upper-case column; empty when the form
// has no screen whose pages can be read. Read from the pages' declared layouts: no widget is
// made, so any thread may ask.
QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName);

// Where the limits are read from: the entry screens' declared pages, which the shell installs as
// the screens register themselves (shell/EntryScreens.h). Unset: no form has limits.
using EntryBoxLimitsSource = std::function<QHash<QString, EntryBoxLimit>(const QString& catalogueName)>;
void setEntryBoxLimitsSource(EntryBoxLimitsSource source);

// What the box makes of a figure as a table stores it (a whole number or a double): the box never
// holds a negative where it takes none, a figure past its digits before the point, nor, where the
// user types into it, more decimals than it rounds a typed figure to. The one rule every way in
// holds a figure to; an infinity or NaN lies past every box's digits.
enum class BoxFault { None, Negative, Digits, Decimals };
BoxFault entryBoxFault(const EntryBoxLimit& limit, qint64 whole);
BoxFault entryBoxFault(const EntryBoxLimit& limit, double real);
// The reason for a fault other than None, quoting the figure as `quoted` (the text a file holds,
// or the stored value written exactly).
QString entryBoxFaultText(BoxFault fault, const EntryBoxLimit& limit, const QString& quoted);

// Whether a double has more decimals than `decimals`: what round(x, decimals) <> x tells in
// SQLite. A figure with no fraction, or too large to hold one, keeps its value.
bool roundsAway(double x, int decimals);

} // namespace tv
