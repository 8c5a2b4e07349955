#pragma once

#include <QString>
#include <functional>

namespace tv {

// A working database found damaged while the program runs ends the work, once, with the way back.
//
// From the call on, the first statement that the database refuses because the working database
// (the file the start claimed and checked) is damaged leaves that file's claim marked as after an
// unclean end, so that the next start checks the whole file and takes the damaged road with its
// offer of the newest good backup. From that moment nothing more is asked (the failed action's
// own boxes are answered as Ignore or No unseen, see PromptService::askNothingMore), and once the
// work that met it has returned to the event loop one message names the file, says it is damaged,
// that nothing more can be saved in it and what the next start offers; then `end` ends the
// program as its Exit does, without the exit backup. The start's own checks tell of a damaged file
// before this; a file that is not the working database (a backup, an import, a mode's file) is
// left to its reader. An empty `end` stops the watch.
void endWorkWhenDamaged(std::function<void()> end);

// Whether the work is ending because the working database was found damaged.
bool endingForDamage();

// A start begins with no ending of an earlier run and with its questions asked.
void forgetDamageEnding();

// The message of that ending for `databaseFile`, with the database's own words.
QString damagedWhileRunningText(const QString& databaseFile, const QString& words);

} // namespace tv
