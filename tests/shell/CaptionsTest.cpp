#include "EveryWindow.h"

#include "support/UserSteps.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class CaptionsTest : public shelltest::EveryWindowTest {};

// Every caption whole, at every scale the suite runs this at: labels such as form 93's "School
// District", the report dialogs' program names, grid headers, every tab of the State Parameters'
// strip, form 21's A-16 caption beside its line code, and each button of a multi-row screen's
// record bar ("Add New" beside ">|"), wide enough for its caption and clear of its neighbours.
TEST_F(CaptionsTest, NoWindowOrPageCutsACaption)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectReadable(window, name); });
}

// Texts apart wherever they sit: form 47's district-of-residence code ("72620") beside the
// district's name, and form 23's page the same.
TEST_F(CaptionsTest, NoTwoTextsStandOverEachOther)
{
    const auto look = [](QWidget& window, const QString& name) { tvtest::expectTextsClear(window, name); };
    walkEveryWindow(look);
    walkScreensOnARow(look);
}

// With every LEA named as long as names run (90 characters), each window opens on its screen: a
// title that carries the names never widens an entry screen, a note or a report dialog past what
// its own layout needs, and a short box is widened by its title no further than its screen. At
// 200 % (640 x 512 on this screen) the entry screens (740 x 520) and the main window open at the
// screen's size, and every control stays within reach, scrolled to where it is cut. The
// residence names and the SELPA's are whole wherever the window leaves them room.
TEST_F(CaptionsTest, WithLongNamesEveryWindowOpensOnItsScreenAndNamesAreWholeWhereThereIsRoom)
{
    // Measured on the screen the suite gives these runs; the offscreen platform's own is narrower.
    if (QGuiApplication::primaryScreen()->geometry().width() * QGuiApplication::primaryScreen()->devicePixelRatio() < 1024)
        GTEST_SKIP() << "run on a screen of 1280 x 1024 by the captions entries";
    giveLeasLongNames();
    const auto look = [](QWidget& window, const QString& name) {
        // The walk itself widens each screen by half, as a user drags its edge.
        if (!name.contains(QLatin1String(" widened"))) {
            shelltest::expectOnItsScreen(window, name);
            shelltest::expectEveryControlWithinReach(window, name);
        }
        shelltest::expectNamesWholeWhereRoom(window, name);
    };
    walkEveryWindow(look);
    walkScreensOnARow(look);
}

} // namespace
