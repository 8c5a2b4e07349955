#pragma once

#include <QString>

namespace tv {

// What of a text put into a box fits the room left in it: the one rule for every way a text box
// takes text from the user (typing, pasting, dropping). A text that does not fit is cut after
// its last whole word that fits, where a word fits; else after the last character that fits,
// a character being what the reader sees as one (a letter with its combining accents, a
// surrogate pair): kept whole or not at all.
struct FittedText {
    QString kept;
    bool cut = false;     // some of the text was left out
    bool atWord = false;  // and it was cut at the end of a word
};

// `room` counts characters as the box stores them: where `breakCountsTwo`, a line break is two.
FittedText fitToRoom(const QString& text, int room, bool breakCountsTwo = false);

} // namespace tv
