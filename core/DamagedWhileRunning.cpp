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
#include <memory>

namespace tv {

namespace {

struct Ending {
    std::function<void()> end;
    bool begun = false;
};

Ending& ending()
{
    static Ending state;
    return state;
}

void meetDamage(const QString& file, const QString& words)
{
    Ending& state = ending();
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (state.begun || !state.end || !shared || shared->homeFile().isEmpty())
        return;
    // The file the work is on: the working database, or the file of the mode it is in.
    const QString working = shared->databaseFile();
    if (working.isEmpty() || resolvedDatabaseFile(file) != working)
        return;
    const std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(working);
    if (!claim)
        return;
    // SQLite does not say which file of the connection refused: a file attached to it (a chosen
    // file's copy, a file being built) is its caller's to tell. Only the file found damaged by its
    // own check ends the work; a file that cannot be read now is left to the caller as well.
    const WholeCheck own = checkFileWhole(working);
    if (!own.damaged())
        return;
    state.begun = true;
    // Marked at once: should the program be killed before it ends, the next start checks anyway.
    claim->markUnchecked();
    // The action that met it unwinds through its own boxes; none of them may come back on every
    // answer, nor be answered by a retry into the damaged file.
    PromptService::askNothingMore(true);
    // Told and ended from the event loop, once the work that met it has let go of the connection,
    // so that no message waits inside a write.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [working, home = shared->homeFile(), words] {
            // No wait window of the work stays behind the message.
            ShowWaitMsg(QString());
            PromptService::installed().ask({programTitle(), damagedWhileRunningText(working, words, home),
                                            PromptIcon::Critical, {PromptButton::Ok}, PromptButton::Ok});
            if (const std::function<void()> end = ending().end)
                end();
        },
        Qt::QueuedConnection);
}

} // namespace

void endWorkWhenDamaged(std::function<void()> end)
{
    ending().end = std::move(end);
    setDamagedDatabaseHandler(ending().end ? meetDamage : std::function<void(const QString&, const QString&)>());
}

bool endingForDamage()
{
    return ending().begun;
}

void forgetDamageEnding()
{
    ending().begun = false;
    PromptService::askNothingMore(false);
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
                       : QStringLiteral("The next start checks the file and tells the way on: no backup of it passes "
                                        "its check.");
    else
        // The start opens the working database; the mode's file waits for its next opening.
        wayBack = QStringLiteral("The next start opens the working database\n%1\nThis file is checked when it is "
                                 "opened again, and refused while it is found damaged.%2")
                      .arg(QDir::toNativeSeparators(workingDatabase),
                           good ? QStringLiteral(" Its newest good backup is\n%1\nmade %2 before %3.")
                                      .arg(QDir::toNativeSeparators(good->path), backupTimeText(*good),
                                           good->cameBefore())
                                : QStringLiteral(" No backup of it passes its check."));
    return QStringLiteral("The database file\n%1\nis damaged (the database says: %2), so nothing more can be saved in "
                          "it. The program ends now; what was not saved before is lost.\n%3")
        .arg(QDir::toNativeSeparators(databaseFile), words, wayBack);
}

int exitStatusAfterWork(int status)
{
    return status == 0 && endingForDamage() ? kEndedForDamageStatus : status;
}

} // namespace tv
