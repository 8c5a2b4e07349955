#pragma once

#include "core/DatabaseLock.h"

#include <QString>
#include <memory>
#include <optional>

// The one way on that every path which claims a database file offers when another copy holds it:
// a holder that cannot be judged from here is asked about (Retry, Ignore to take it over, or
// Cancel), one that runs is named with Retry and Cancel; never a refusal with no way on.
namespace tv {

enum class HolderAnswer {
    Retry,     // try again as it is
    TakeOver,  // the user has said twice that it no longer writes: try again taking it over
    Cancel,
};

// Asks about a holder that cannot be judged from here (DatabaseHolder::askable), told by `inUse`:
// Retry, Ignore to take its lock over (confirmed once more, told what that does if it still
// writes), or Cancel, which does what `cancelled` says ("end", "go back").
HolderAnswer askAboutHolder(const QString& databaseFile, const QString& inUse, const DatabaseHolder& holder,
                            const QString& cancelled);

// Names a holder that runs, told by `inUse`: true when the user chooses Retry once it has ended.
bool askToRetryHeld(const QString& inUse, const QString& cancelled);

// The claim of a database file for this program (shared when this program holds it already),
// taken with that way on, and in the words `cancelled` gives Cancel. Nothing when the user cancels
// (`refusal` left empty) or when the claim cannot be taken for another reason (`refusal` says why).
std::shared_ptr<DatabaseLock> claimAsking(const QString& databaseFile, QString* refusal,
                                          const QString& cancelled = QStringLiteral("go back"));

} // namespace tv
