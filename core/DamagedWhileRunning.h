#pragma once

#include "core/WholeCheck.h"
#include "platform/DbError.h"

#include <QString>
#include <functional>

namespace tv {

class Connection;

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
// file's fault. Where the check cannot read the file (the refusing connection holds the write
// lock: a write whose cache spilled into the file, a commit; another program's lock), the file is
// judged again once the failed action has let go of it, and again until it can be read, however
// long: from the event loop, before the failed action's error box, or where its caller asks
// (verdictAfterRefusal); found damaged then, the work ends the same way. Until it is judged the
// program's connection writes nothing into it (a write is refused as one into a read-only file)
// and its claim is marked as after an unclean end, so that a start after a kill checks it whole.
// The refusal carries what was found (DbError::fileVerdict). The start's own checks tell of a
// damaged file before this; a file the work is not on (a backup, an import's own connection) is
// left to its reader. An empty `end` stops the watch.
void endWorkWhenDamaged(std::function<void()> end);

// Another check found the file the work is on damaged (the backup's check of its copy): the work
// ends as for a refused statement; without `tell` (nobody is there to read it) without the
// message. Answers whether `databaseFile` is that file; a file the work is not on is left to the
// caller. Without the watch (the start's own steps) the claim is marked so that the next opening
// checks the whole file, and nothing more.
bool endWorkForDamageFound(const QString& databaseFile, const QString& words, bool tell = true);

// Judges now a refusal as damaged whose file could not be read when it was met, unless the
// program's connection still holds its transaction: Damaged (the work ends), Sound, or Unread
// (not yet known). Answers the last judgement where none waits.
WholeCheck::Verdict judgeUnreadDamage();

// The verdict on the file `connection` is open on, for a refusal as damaged that reached its
// caller once the failed action let go of the file: the one the refusal carries, judged again
// where the file could not be read then, or the file's own check where nobody watched it. Unread
// is never a verdict of soundness: only Sound lets a caller tell the refusal as another file's.
WholeCheck::Verdict verdictAfterRefusal(const DbError& refusal, Connection& connection);

// Whether the work is ending because the working database was found damaged.
bool endingForDamage();

// A start begins with no ending of an earlier run and with its questions asked.
void forgetDamageEnding();

// The message of that ending for `databaseFile`, with the database's own words; where it is the
// file of a mode, `workingDatabase` names the database the next start opens.
QString damagedWhileRunningText(const QString& databaseFile, const QString& words,
                                const QString& workingDatabase = {});

// What every refusal of a damaged file the user chose says after naming it: that nothing of it
// was taken and the working database is unchanged. The way to a sound copy follows it.
QString nothingTakenText();

// The refusal of a damaged file the user chose, a reconciliation or forecasting file among them:
// `kind` ("reconciliation file") and the file, the database's words, nothingTakenText, and
// `soundCopy`, the way to a sound copy. It ends nothing.
QString damagedFileRefusalText(const QString& kind, const QString& file, const QString& words,
                               const QString& soundCopy);

// The program's exit status once its work has ended: one that says the work ended for damage
// (kEndedForDamageStatus) where it did and `status` said nothing else went wrong.
inline constexpr int kEndedForDamageStatus = 3;
int exitStatusAfterWork(int status);

} // namespace tv
