#include "shell/EveryWindow.h"

#include "support/UserSteps.h"

namespace {

class CaptionsUnderWindowManagerTest : public shelltest::EveryWindowTest {};

// The same look as offscreen, where a window manager places and sizes the windows.
TEST_F(CaptionsUnderWindowManagerTest, NoWindowOrPageCutsACaption)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectReadable(window, name); });
}

TEST_F(CaptionsUnderWindowManagerTest, NoTwoTextsStandOverEachOther)
{
    const auto look = [](QWidget& window, const QString& name) { tvtest::expectTextsClear(window, name); };
    walkEveryWindow(look);
    walkScreensOnARow(look);
}

} // namespace
