#include "shell/EntryScreens.h"

#include "core/PromptService.h"
#include "screens/district/frmATT_SD.h"

#include <QHash>

namespace tv {

namespace {

// Each host adds one line here. Registration is explicit: an object that registers itself
// from a static library is dropped by the linker when nothing else refers to it.
void registerBuiltInScreens(QHash<QString, EntryScreenOpener>& screens)
{
    screens.insert(QStringLiteral("ATT_SD"), &frmATT_SD::open);
}

QHash<QString, EntryScreenOpener>& registry()
{
    static QHash<QString, EntryScreenOpener> screens = [] {
        QHash<QString, EntryScreenOpener> built;
        registerBuiltInScreens(built);
        return built;
    }();
    return screens;
}

} // namespace

EntryScreenOpener registerEntryScreen(const QString& catalogueName, EntryScreenOpener opener)
{
    const QString key = catalogueName.toUpper();
    EntryScreenOpener previous = registry().value(key);
    if (opener)
        registry().insert(key, std::move(opener));
    else
        registry().remove(key);
    return previous;
}

bool hasEntryScreen(const QString& catalogueName)
{
    return registry().contains(catalogueName.toUpper());
}

bool openEntryScreen(const QString& catalogueName, clsGlobalParam& context, QWidget* parent)
{
    const EntryScreenOpener opener = registry().value(catalogueName.toUpper());
    if (!opener) {
        showNotYetImplemented();
        return false;
    }
    opener(context, parent);
    return true;
}

} // namespace tv
