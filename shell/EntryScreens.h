#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class clsGlobalParam;

// Host forms of the entry screens, by the form's catalogue name (FORM_NAME, case ignored).
// The main window opens a form through here; a name without a host says the screen is not part of this program.
// The screens register themselves at start through registerAllScreens() (screens/ScreenRegistry.h),
// so this layer never names a screen.
namespace tv {

// Opens the host modally with the context copy prepared by the main window; answers when the
// screen has closed.
using EntryScreenOpener = std::function<void(clsGlobalParam& context, QWidget* parent)>;

struct EntryScreenDeclaration;

// An opener that also tells its host's declaration, so that the screen's pages can be read
// without opening it. EntryScreen::opener<Host>() makes one for every host that has a
// formDeclaration().
struct DeclaredScreenOpener {
    void (*open)(clsGlobalParam& context, QWidget* parent);
    const EntryScreenDeclaration& (*declaration)();
    void operator()(clsGlobalParam& context, QWidget* parent) const { open(context, parent); }
};

// The declaration of the host registered under the name; nullptr when there is none or its
// opener does not tell it.
const EntryScreenDeclaration* entryScreenDeclaration(const QString& catalogueName);

// Registers (or, with an empty opener, removes) a host; answers the previous one.
EntryScreenOpener registerEntryScreen(const QString& catalogueName, EntryScreenOpener opener);

bool hasEntryScreen(const QString& catalogueName);
// The upper-cased catalogue names that have a host, sorted.
QStringList registeredEntryScreens();

// Opens the form's host, or says it is not part of this program when none is built. Answers whether a
// host was opened.
bool openEntryScreen(const QString& catalogueName, clsGlobalParam& context, QWidget* parent = nullptr);

} // namespace tv
