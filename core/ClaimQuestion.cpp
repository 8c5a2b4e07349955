/*
 * Claims a database for this copy and, while another holder is in the way, asks the user what to
 * do. claimAsking tries the lock, turns a refusal into a question and loops on the answer; a
 * holder that is askable goes through askAboutHolder, any other through askToRetryHeld, which
 * offers no take-over. The loop has no limit of its own: it ends with the lock, a failure that
 * names no holder, or Cancel.
 */
#include "core/ClaimQuestion.h"

#include "core/AppInfo.h"
#include "core/PromptService.h"

#include <QDir>
#include <QSysInfo>

namespace tv {

namespace {

// Why the holder of a lock file cannot be judged from here, and the way on.
QString whyAsked(const QString& lockFile, const DatabaseHolder& holder, const QString& cancelled)
{
    // `cancelled` is worded to follow "to": "quit" gives ", or Cancel to quit." This ends every
    // text below, so those stop without a full stop.
    const QString cancel = QStringLiteral(", or Cancel to %1.").arg(cancelled);
    // Its process was read: what waits is the take-over another copy has begun.
    if (!holder.guard.isEmpty()) {
        const QString named =
            holder.inOtherProcessSpace()
                ? QStringLiteral("names the process %1 in another process namespace of this machine, whose lock was "
                                 "let go")
                      .arg(holder.process)
            : holder.elsewhere() ? QStringLiteral("names the machine %1, whose lock was let go").arg(holder.machine)
                                 : QStringLiteral("names the process %1 of this machine, which has ended").arg(holder.process);
        return QStringLiteral("\nIts lock file\n%1\n%2; another copy of the program is taking that lock over, as "
                              "its guard file\n%3\nsays.\nChoose Retry in a moment, Ignore to take the lock over")
                   .arg(lockFile, named, QDir::toNativeSeparators(holder.guard))
               + cancel;
    }
    // Tested before elsewhere(), so a holder for which both are true gets the text with its
    // process and namespace, not the one that names a machine.
    if (holder.inOtherProcessSpace())
        return QStringLiteral("\nIts lock file\n%1\nnames the process %2 in another process namespace of this machine "
                              "(%3, a container or sandbox); from here it cannot be seen whether the program still runs "
                              "there.\nChoose Retry once it has ended there, Ignore to take its lock over")
                   .arg(lockFile)
                   .arg(holder.process)
                   .arg(holder.processSpace)
               + cancel;
    if (holder.elsewhere()) {
        // Cloned machines often share a host name: told apart by their machine ids.
        const QString machine = holder.machine == QSysInfo::machineHostName()
                                    ? QStringLiteral("%1 with the machine id %2, another machine than this one of "
                                                     "the same name")
                                          .arg(holder.machine, holder.machineId)
                                    : holder.machine;
        return QStringLiteral("\nIts lock file\n%1\nnames the machine %2; from here it cannot be seen whether the "
                              "program still runs there.\nChoose Retry once it has ended on %3, Ignore to take its "
                              "lock over")
                   .arg(lockFile, machine, holder.machine)
               + cancel;
    }
    // Reached only without a guard and when the holder is neither in another namespace nor
    // elsewhere. An unreadable one is told apart first, so that no process number is shown for it.
    const QString named = holder.unreadable()
                              ? QStringLiteral("names no holder that can be read")
                              : QStringLiteral("names the process %1 of this machine, whose state cannot be read here")
                                    .arg(holder.process);
    return QStringLiteral("\nIts lock file\n%1\n%2.\nChoose Retry once that program has ended, Ignore to take its "
                          "lock over")
               .arg(lockFile, named)
           + cancel;
}

} // namespace

// A take-over needs two answers: Ignore to the first question, then Yes to the second, which
// spells out the damage two writers can do. Nothing is taken here; the answer only tells
// claimAsking how to go on.
HolderAnswer askAboutHolder(const QString& databaseFile, const QString& inUse, const DatabaseHolder& holder,
                            const QString& cancelled)
{
    const QString lockFile = QDir::toNativeSeparators(DatabaseLock::lockFileOf(databaseFile));
    const PromptButton first = PromptService::instance().ask({programTitle(),
                                                              inUse + whyAsked(lockFile, holder, cancelled),
                                                              PromptIcon::Warning,
                                                              {PromptButton::Retry, PromptButton::Ignore, PromptButton::Cancel},
                                                              PromptButton::Retry});
    if (first == PromptButton::Retry)
        return HolderAnswer::Retry;
    // Any answer but Retry and Ignore counts as Cancel, so an unexpected one never leads to a
    // take-over.
    if (first != PromptButton::Ignore)
        return HolderAnswer::Cancel;
    const PromptButton sure = PromptService::instance().ask(
        {programTitle(),
         QStringLiteral("If the program on %1 is still writing to the database, taking its lock over lets two copies "
                        "write to it at once: the changes of one can be lost and the file damaged.\nTake the lock "
                        "over only when the program has ended on %1. Take it over now?")
             .arg(holder.machine.isEmpty() ? QStringLiteral("another machine") : holder.machine),
         PromptIcon::Question,
         {PromptButton::Yes, PromptButton::No},
         PromptButton::No});
    // Declining goes back to Retry, not Cancel: the claim is tried again without a take-over, and
    // an askable holder still there is asked about anew.
    return sure == PromptButton::Yes ? HolderAnswer::TakeOver : HolderAnswer::Retry;
}

bool askToRetryHeld(const QString& inUse, const QString& cancelled)
{
    return PromptService::instance().ask(
               {programTitle(),
                inUse + QStringLiteral("\nClose that program and choose Retry, or Cancel to %1.").arg(cancelled),
                PromptIcon::Warning,
                {PromptButton::Retry, PromptButton::Cancel},
                PromptButton::Retry})
           == PromptButton::Retry;
}

// On a null result `refusal` tells the two ends apart: empty after Cancel, filled when the lock
// failed without a holder. It must point to a string, as it is cleared first.
std::shared_ptr<DatabaseLock> claimAsking(const QString& databaseFile, QString* refusal, const QString& cancelled)
{
    refusal->clear();
    std::optional<DatabaseHolder> takeOver;
    for (;;) {
        std::optional<DatabaseHolder> holder;
        QString failure;
        if (std::shared_ptr<DatabaseLock> lock = DatabaseLock::acquire(databaseFile, &holder, &failure, takeOver))
            return lock;
        // The consent counts for one try. Say the user agreed to take over from process 41 and
        // that try is refused because of process 57: without the reset, a later Retry would still
        // carry the consent for 41.
        takeOver.reset();
        // With no holder there is nobody to ask about, so the reason goes to the caller.
        if (!holder) {
            *refusal = QStringLiteral("The database %1 cannot be used: %2.")
                           .arg(QDir::toNativeSeparators(resolvedDatabaseFile(databaseFile)), failure);
            return nullptr;
        }
        const QString inUse = databaseInUseText(resolvedDatabaseFile(databaseFile), *holder);
        if (!holder->askable()) {
            if (!askToRetryHeld(inUse, cancelled))
                return nullptr;
            continue;
        }
        switch (askAboutHolder(databaseFile, inUse, *holder, cancelled)) {
        case HolderAnswer::Cancel:
            return nullptr;
        case HolderAnswer::TakeOver:
            // Copied, since `holder` is made afresh in each round. The break leaves just the
            // switch, and the loop goes on to acquire with it.
            takeOver = holder;
            break;
        case HolderAnswer::Retry:
            break;
        }
    }
}

} // namespace tv
