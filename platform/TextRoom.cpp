#include "platform/TextRoom.h"

#include <QTextBoundaryFinder>

namespace tv {

FittedText fitToRoom(const QString& text, int room, bool breakCountsTwo)
{
    FittedText fitted;
    int used = 0;
    int keep = 0;
    while (keep < text.size()) {
        const int width = breakCountsTwo && text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (used + width > room)
            break;
        used += width;
        ++keep;
    }
    // A cut falls between whole characters as the reader sees them: a letter keeps the accents
    // that follow it, a surrogate pair stays whole.
    if (keep > 0 && keep < text.size()) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(keep);
        if (!graphemes.isAtBoundary())
            keep = int(qMax<qsizetype>(0, graphemes.toPreviousBoundary()));
    }
    if (keep == text.size()) {
        fitted.kept = text;
        return fitted;
    }
    fitted.cut = true;
    // The first character left out begins a word only after a blank: then the kept text ends
    // with a whole word; otherwise it goes back to the blank before the word it cut into.
    int end = keep;
    if (!text.at(keep).isSpace()) {
        end = keep;
        while (end > 0 && !text.at(end - 1).isSpace())
            --end;
    }
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end > 0) {
        fitted.kept = text.left(end);
        fitted.atWord = true;
    } else {
        fitted.kept = text.left(keep);
    }
    return fitted;
}

} // namespace tv
