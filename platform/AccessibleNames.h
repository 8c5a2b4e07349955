#pragma once

#include <array>
#include <functional>

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace tv {

// Gives each focusable control placed directly on `surface` the name a screen reader says for
// it, from the captions the user reads beside it: the run of labels just left of it on its line
// (a line's caption and its code, "Kindergarten A-1"), for an option or a check box without a
// text of its own the label just right of it, otherwise the label just above it; then, where
// `isColumnHeading` tells one, the column heading above it ("Kindergarten A-1, Elementary").
// With no caption near, its tool tip names it. The first caption of a control's line becomes its
// buddy. A name set by hand (setAccessibleName) is kept; names given here follow the captions
// each time this runs, so it runs again after captions change.
// A screen reader names a control by the caption it is labelled by (else by its name) and reads
// its description after: the description says what the name holds beyond that caption (a box's
// code and column) and what its tool tip adds; where nothing is left it is the name itself, which
// readers do not repeat and which keeps the tip from being read as news.
void describeBeyondName(QWidget* control);
// What a screen reader says as the control's name: the caption it is labelled by, else its name.
QString spokenName(const QWidget* control);

// Sets the name or description unless the control has it already: Qt tells a reader every
// setting as a change, and a screen that named its controls each time a page was shown flooded
// the reader with hundreds of changes of nothing.
void setAccessibleNameOnce(QWidget* control, const QString& name);
void setAccessibleDescriptionOnce(QWidget* control, const QString& description);

void nameControlsFromCaptions(QWidget* surface, const std::function<bool(const QLabel*)>& isColumnHeading = {});

// Two lists with the buttons that move lines between them (">>", ">", "<", "<<"): each list is
// named by the caption above it and labelled by it, and each button by what it does ("Add all",
// "Add", "Remove", "Remove all"), where its signs alone said nothing to a screen reader.
void nameListPair(QLabel* fromCaption, QWidget* from, QLabel* toCaption, QWidget* to,
                  const std::array<QAbstractButton*, 4>& moves);

} // namespace tv
