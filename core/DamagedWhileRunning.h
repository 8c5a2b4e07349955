#pragma once

#include <QString>
#include <functional>

namespace tv {

// A working database found damaged while the program runs ends the work, once, with the way back.
//
// From the call on, a statement that the database refuses as damaged on a connection open on the
// file the work is on (the working database the start claimed and checked, or the file of the
// mode the work is in: reconciliation, forecasting) has that file checked whole on a read-only
// connection of its own before anything is said. Found damaged, the file's claim is marked as
// after an unclean end, so that the next opening checks the whole file (the working database's
// next start takes the damaged road with its offer of the newest good backup). From that moment
// nothing more is asked (the failed action's own boxes are answered as Ignore or No unseen, see
// PromptService::askNothingMore), and once the work that met it has returned to the event loop
// the wait window closes, one message names the file, says it is damaged, that nothing more can
// be saved in it and the way back; then `end` ends the program as its Exit does, without the exit
// backup. Found sound, nothing ends: the refusal came from a file attached to the connection (a
// chosen file's private copy, a file being built), and the code that attached it tells it as that
// file's fault. The start's own checks tell of a damaged file before this; a file the work is not
// on (a backup, an import's own connection) is left to its reader. An empty `end` stops the watch.
void endWorkWhenDamaged(std::function<void()> end);

// Whether the work is ending because the working database was found damaged.
bool endingForDamage();

// A start begins with no ending of an earlier run and with its questions asked.
void forgetDamageEnding();

// The message of that ending for `databaseFile`, with the database's own words; where it is the
// file of a mode, `workingDatabase` names the database the next start opens.
QString damagedWhileRunningText(const QString& databaseFile, const QString& words,
                                const QString& workingDatabase = {});

// The program's exit status once its work has ended: one that says the work ended for damage
// (kEndedForDamageStatus) where it did and `status` said nothing else went wrong.
inline constexpr int kEndedForDamageStatus = 3;
int exitStatusAfterWork(int status);

} // namespace tv
