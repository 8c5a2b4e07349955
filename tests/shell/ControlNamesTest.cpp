#include "EveryWindow.h"

#include "support/ControlChecks.h"

namespace {

class ControlNamesTest : public shelltest::EveryWindowTest {};

// The fault: a screen reader said "edit" and no more for nearly every figure box, and nothing for
// many tool buttons, lists and grids; and controls a user must use stood outside the Tab order
// with no key of their own, out of reach without a mouse.
TEST_F(ControlNamesTest, EveryWindowHasATitleAndEveryControlANameAndAWayInByKeys)
{
    const Look look = [](QWidget& window, const QString& name) {
        tvtest::expectNamed(window, name);
        tvtest::expectReachable(window, name);
    };
    walkEveryWindow(look);
    // On stored rows too, where controls the empty screens keep grey take input (the track
    // modes of the days-of-operation pages among them).
    walkScreensOnARow(look);
}

} // namespace
