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

// Why `text` is not a figure the box takes ("… is negative, and …"); empty when it is one.
// The text is the plain form a file carries: digits, an optional sign and point.
QString entryBoxRefusal(const EntryBoxLimit& limit, const QString& text);

} // namespace tv
