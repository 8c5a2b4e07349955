#pragma once

#include "GridsTestSupport.h"
#include "support/ScreenFixture.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace shelltest {

// Opens every window a user meets, in turn, at 96 DPI with the program's fonts over the sample
// database, and hands each (each page of a paged one) to `look` with a name that says which:
// the main window over every LEA list (and in correction mode), every entry screen as the main window opens it on each
// of its pages, as it opens and widened by half, the parameter screens (so too), the report
// dialogs, the print preview, the contact editor, the note and correction-reason windows, the
// transfer dialog with its FTP settings shown, the import and export dialogs, and the Add New
// Record dialog of every screen that has Add New.
// The catalogue's LEA for a form (by its catalogue name): the first kind that enters it.
tvtest::FormContext contextFor(tv::Connection& c, const QString& catalogueName);
// The context with the names its county, district and school have in the database.
void takeStoredNames(tv::Connection& c, clsGlobalParam& context);

// The window as it opens fits the free area of the screen it opens on, at 200 % too.
void expectOnItsScreen(QWidget& window, const QString& name);
// Every button and every control the focus can reach lies whole inside the window, or inside a
// scroll area that lies whole inside it (and so on up), so the user can reach it.
void expectEveryControlWithinReach(QWidget& window, const QString& name);
// Every residence name of the window is whole, or cut only where its line reaches the edge of the
// view; a cut name is then a Tab stop whose hint and name for a screen reader are the whole name.
void expectNamesWholeWhereRoom(QWidget& window, const QString& name);

class EveryWindowTest : public GridsTest {
public:
    using Look = std::function<void(QWidget& window, const QString& name)>;

protected:
    void walkEveryWindow(const Look& look);
    // Names every LEA of the database as long as names run (90 characters, each beginning with
    // its own name), before the walk logs on; the screens' contexts carry the names stored.
    void giveLeasLongNames();
    // The entry screens alone, as the walk above opens them from the logged-on main window; each
    // is named "form <catalogue name>", with " page N" and " widened" as above, and its Add New
    // Record dialog "form <catalogue name>, Add New Record".
    void walkEntryScreens(frmMain& main, const Look& look);
    // After the walk over every window (from its main window): the screens whose lines show the
    // codes and names of a row's LEAs, each opened on a row of the sample, named as the walk names
    // them with " on a row", and the screens that other screens open.
    void walkScreensOnARow(const Look& look);
    // One entry screen, opened from the main window over the context given, as the walk above
    // looks at it.
    void lookAtEntryScreen(frmMain& main, const QString& name, clsGlobalParam context, const Look& look);
    // A screen another one opens (a launch target such as "frmAttCoeBgADA"), over the context given.
    void lookAtLaunchedScreen(frmMain& main, const QString& target, const clsGlobalParam& context, const Look& look);

private:
    // The screen being opened; a form this program does not build shows no window and leaves its
    // look queued for the next.
    struct Opening {
        QString name;
        bool opened = false;
        bool queued = false;
    };
    void lookAtOpened(const QString& name, const std::function<void()>& open, const Look& look);
    std::shared_ptr<Opening> m_opening = std::make_shared<Opening>();
};

} // namespace shelltest
