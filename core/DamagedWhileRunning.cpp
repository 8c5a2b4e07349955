#include "core/DamagedWhileRunning.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseLock.h"
#include "core/PromptService.h"
#include "core/WholeCheck.h"
#include "core/frmWait.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <memory>
#include <sqlite3.h>

namespace tv {

namespace {

// How long a refusal as damaged whose file could not be read waits between its judgements: soon at
// first, then, while another program still holds the file, once a second, however long it takes.
constexpr int kJudgeAgainMs = 100;
constexpr int kJudgeAgainLaterMs = 1000;
constexpr int kSoonJudgements = 5;

struct Ending {
    std::function<void()> end;
    bool begun = false;
    // A refusal as damaged met where the file's own check could not read it (its own connection
    // held the write lock): judged again once the failed action has let go of the file.
    bool unjudged = false;
    QString unjudgedFile;
    QString unjudgedWords;
    int unreadJudgements = 0;
    // Whether its claim was owed a whole check before the refusal, given back once it is found sound.
    bool wasUnchecked = false;
    // What the last judgement of such a refusal found.
    WholeCheck::Verdict judged = WholeCheck::Verdict::Unread;
};

Ending& ending()
{
    static Ending state;
    return state;
}

// The file the work is on, where `file` is it: the working database or the file of the mode it is
// in, claimed here; else empty.
QString workFile(const QString& file)
{
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (!shared || shared->homeFile().isEmpty())
        return {};
    const QString working = shared->databaseFile();
    if (working.isEmpty() || resolvedDatabaseFile(file) != working || !DatabaseLock::heldHere(working))
        return {};
    return working;
}

// The program's connection to `working`, where it is open.
sqlite3* programHandleTo(const QString& working)
{
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (!shared || !shared->isOpen() || shared->databaseFile() != working)
        return nullptr;
    return shared->Conn().handle();
}

// Until a refusal as damaged is judged, the program's connection writes nothing into the file: a
// write after the refusal is refused as one into a read-only database. Its failed action still
// rolls back.
void holdWrites(const QString& working, bool held)
{
    if (sqlite3* db = programHandleTo(working))
        sqlite3_exec(db, held ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
}

// The one end of the work on a damaged file, whichever check found it.
void takeDamagedRoad(const QString& working, const QString& words, bool tell)
{
    Ending& state = ending();
    state.begun = true;
    state.unjudged = false;
    // Marked at once: should the program be killed before it ends, the next start checks anyway.
    if (const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(working))
        claim->markUnchecked();
    // The action that met it unwinds through its own boxes; none of them may come back on every
    // answer, nor be answered by a retry into the damaged file.
    PromptService::askNothingMore(true);
    if (!tell)
        return;
    // Told and ended from the event loop, once the work that met it has let go of the connection,
    // so that no message waits inside a write.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [working, home = sharedAdoUtils()->homeFile(), words] {
            // No wait window of the work stays behind the message.
            ShowWaitMsg(QString());
            PromptService::installed().ask({programTitle(), damagedWhileRunningText(working, words, home),
                                            PromptIcon::Critical, {PromptButton::Ok}, PromptButton::Ok});
            if (const std::function<void()> end = ending().end)
                end();
        },
        Qt::QueuedConnection);
}

void judgeLater()
{
    if (!QCoreApplication::instance())
        return;
    const int wait = ending().unreadJudgements < kSoonJudgements ? kJudgeAgainMs : kJudgeAgainLaterMs;
    QTimer::singleShot(wait, QCoreApplication::instance(), [] {
        judgeUnreadDamage();
        if (ending().unjudged)
            judgeLater();
    });
}

DbError::FileVerdict meetDamage(const QString& file, const QString& words)
{
    Ending& state = ending();
    if (!state.end)
        return DbError::FileVerdict::Unjudged;
    const QString working = workFile(file);
    if (working.isEmpty())
        return DbError::FileVerdict::Unjudged;
    if (state.begun)
        return DbError::FileVerdict::Damaged;
    // SQLite does not say which file of the connection refused: a file attached to it (a chosen
    // file's copy, a file being built) is its caller's to tell. Only the file found damaged by its
    // own check ends the work.
    const WholeCheck own = checkFileWhole(working);
    if (own.damaged()) {
        takeDamagedRoad(working, words, true);
        return DbError::FileVerdict::Damaged;
    }
    if (own.verdict == WholeCheck::Verdict::Sound)
        return DbError::FileVerdict::Sound;
    // Its own connection holds the write lock (a write whose cache spilled into the file, a
    // commit), or another program does: nothing is known until the file can be read. Meanwhile
    // nothing more is written into it, and should the program end or be killed first, the next
    // start checks the whole file.
    const bool waiting = state.unjudged;
    state.unjudged = true;
    state.unjudgedFile = working;
    state.unjudgedWords = words;
    state.unreadJudgements = 0;
    state.judged = WholeCheck::Verdict::Unread;
    if (!waiting) {
        const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(working);
        state.wasUnchecked = claim && claim->uncheckedSinceUncleanEnd();
        if (claim)
            claim->markUnchecked();
        holdWrites(working, true);
        judgeLater();
    }
    return DbError::FileVerdict::Unread;
}

} // namespace

void endWorkWhenDamaged(std::function<void()> end)
{
    ending().end = std::move(end);
    if (!ending().end && ending().unjudged) {
        holdWrites(ending().unjudgedFile, false);
        ending().unjudged = false;
    }
    setDamagedDatabaseHandler(ending().end ? DamagedDatabaseHandler(meetDamage) : DamagedDatabaseHandler());
}

bool endingForDamage()
{
    return ending().begun;
}

void forgetDamageEnding()
{
    if (ending().unjudged)
        holdWrites(ending().unjudgedFile, false);
    ending().begun = false;
    ending().unjudged = false;
    PromptService::askNothingMore(false);
}

bool endWorkForDamageFound(const QString& databaseFile, const QString& words, bool tell)
{
    const QString working = workFile(databaseFile);
    if (working.isEmpty())
        return false;
    Ending& state = ending();
    if (state.begun)
        return true;
    if (!state.end) {
        // No work under way to end (the start's own steps): the next start checks the whole file.
        if (const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(working))
            claim->markUnchecked();
        return true;
    }
    takeDamagedRoad(working, words, tell);
    return true;
}

WholeCheck::Verdict judgeUnreadDamage()
{
    Ending& state = ending();
    if (state.begun)
        return WholeCheck::Verdict::Damaged;
    if (!state.unjudged)
        return state.judged;
    // Still inside the failed action's transaction: its lock is not gone yet.
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (shared && shared->isOpen() && shared->Conn().transactionDepth() > 0)
        return WholeCheck::Verdict::Unread;
    const QString working = state.end ? workFile(state.unjudgedFile) : QString();
    if (working.isEmpty()) {
        // The work is on another file now, or the watch is off: nothing of it is judged here, and
        // its claim stays owed the whole check.
        state.unjudged = false;
        state.judged = WholeCheck::Verdict::Unread;
        return state.judged;
    }
    const WholeCheck own = checkFileWhole(working);
    if (own.damaged()) {
        takeDamagedRoad(working, state.unjudgedWords, true);
        return WholeCheck::Verdict::Damaged;
    }
    state.judged = own.verdict;
    if (own.verdict != WholeCheck::Verdict::Sound) {
        ++state.unreadJudgements;
        return own.verdict;
    }
    state.unjudged = false;
    if (const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(working); claim && !state.wasUnchecked)
        claim->markChecked();
    holdWrites(working, false);
    return own.verdict;
}

WholeCheck::Verdict verdictAfterRefusal(const DbError& refusal, Connection& connection)
{
    switch (refusal.fileVerdict()) {
    case DbError::FileVerdict::Sound:
        return WholeCheck::Verdict::Sound;
    case DbError::FileVerdict::Damaged:
        return WholeCheck::Verdict::Damaged;
    case DbError::FileVerdict::Unread:
        if (connection.transactionDepth() > 0)
            return WholeCheck::Verdict::Unread;
        return judgeUnreadDamage();
    case DbError::FileVerdict::Unjudged:
        break;
    }
    // Nobody watched the connection's file: its own check, once the action has let go of it.
    if (ending().begun && !workFile(connection.path()).isEmpty())
        return WholeCheck::Verdict::Damaged;
    if (!connection.isOpen() || connection.transactionDepth() > 0)
        return WholeCheck::Verdict::Unread;
    return checkFileWhole(connection.path()).verdict;
}

QString damagedWhileRunningText(const QString& databaseFile, const QString& words, const QString& workingDatabase)
{
    const std::optional<BackupEntry> good = newestGoodBackup(databaseFile);
    const bool modeFile = !workingDatabase.isEmpty() && workingDatabase != databaseFile;
    QString wayBack;
    if (!modeFile)
        wayBack = good ? QStringLiteral("The next start checks the file and offers the newest good backup in its "
                                        "place:\n%1\nmade %2 before %3.")
                             .arg(QDir::toNativeSeparators(good->path), backupTimeText(*good), good->cameBefore())
                       : listBackups(databaseFile).isEmpty()
                           ? QStringLiteral("The next start checks the file and tells the way on: there is no backup "
                                            "of it.")
                           : QStringLiteral("The next start checks the file and tells the way on: no backup of it "
                                            "passes its check.");
    else
        // The start opens the working database; the mode's file waits for its next opening.
        wayBack = QStringLiteral("The next start opens the working database\n%1\nThis file is checked when it is "
                                 "opened again, and refused while it is found damaged.%2")
                      .arg(QDir::toNativeSeparators(workingDatabase),
                           good ? QStringLiteral(" Its newest good backup is\n%1\nmade %2 before %3.")
                                      .arg(QDir::toNativeSeparators(good->path), backupTimeText(*good),
                                           good->cameBefore())
                           : listBackups(databaseFile).isEmpty() ? QStringLiteral(" There is no backup of it.")
                                                                 : QStringLiteral(" No backup of it passes its check."));
    return QStringLiteral("The database file\n%1\nis damaged (the database says: %2), so nothing more can be saved in "
                          "it. The program ends now; what was not saved before is lost.\n%3")
        .arg(QDir::toNativeSeparators(databaseFile), words, wayBack);
}

QString nothingTakenText()
{
    return QStringLiteral("Nothing of it was taken, and the working database is unchanged.");
}

QString damagedFileRefusalText(const QString& kind, const QString& file, const QString& words,
                               const QString& soundCopy)
{
    return QStringLiteral("The %1\n%2\nis damaged (the database says: %3).\n%4 %5")
        .arg(kind, QDir::toNativeSeparators(file), words, nothingTakenText(), soundCopy);
}

int exitStatusAfterWork(int status)
{
    return status == 0 && endingForDamage() ? kEndedForDamageStatus : status;
}

} // namespace tv
