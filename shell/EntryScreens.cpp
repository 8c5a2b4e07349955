/*
 * Keeps one process-wide table from a form's catalogue name to the opener that shows its host.
 * Registration fills the table, and the lookups and the open call read it, so a name finds its
 * host only after it was registered. Names are upper-cased on the way in and on every lookup, so
 * "Abc" and "ABC" share one entry.
 */
#include "shell/EntryScreens.h"

#include "core/clsGlobalParam.h"
#include "core/PromptService.h"
#include "shell/EntryScreenBoxLimits.h"

#include <QHash>
#include <algorithm>

namespace tv {

namespace {

QHash<QString, EntryScreenOpener>& registry()
{
    // Built on the first call, so a registration that runs early still finds a ready table.
    static QHash<QString, EntryScreenOpener> screens;
    return screens;
}

} // namespace

EntryScreenOpener registerEntryScreen(const QString& catalogueName, EntryScreenOpener opener)
{
    const QString key = catalogueName.toUpper();
    // Read before the table changes, so a caller can hand it back later to restore the entry; it
    // is an empty opener when the name was free.
    EntryScreenOpener previous = registry().value(key);
    // The engines read the limits of the screens' boxes from below the shell.
    setEntryBoxLimitsSource(screenBoxLimits);
    if (opener)
        registry().insert(key, std::move(opener));
    else
        registry().remove(key);
    return previous;
}

const EntryScreenDeclaration* entryScreenDeclaration(const QString& catalogueName)
{
    const auto found = registry().constFind(catalogueName.toUpper());
    if (found == registry().cend())
        return nullptr;
    // target() matches the exact stored type: an opener registered as a plain lambda gives null
    // here, even though it opens its screen normally.
    const DeclaredScreenOpener* declared = found->target<DeclaredScreenOpener>();
    return declared ? &declared->declaration() : nullptr;
}

QStringList registeredEntryScreens()
{
    QStringList names = registry().keys();
    std::sort(names.begin(), names.end());
    return names;
}

bool hasEntryScreen(const QString& catalogueName)
{
    return registry().contains(catalogueName.toUpper());
}

bool openEntryScreen(const QString& catalogueName, clsGlobalParam& context, QWidget* parent)
{
    // A copy, so the opener being run stays alive even if its entry is replaced while the screen
    // is open.
    const EntryScreenOpener opener = registry().value(catalogueName.toUpper());
    if (!opener) {
        showNotInThisProgram(context.FormDisplayName);
        return false;
    }
    opener(context, parent);
    return true;
}

} // namespace tv
