#include "EveryWindow.h"

#include "support/ControlChecks.h"

namespace {

class ControlNamesTest : public shelltest::EveryWindowTest {};

// The fault: a screen reader said "edit" and no more for nearly every figure box, and nothing for
// many tool buttons, lists and grids; and controls a user must use stood outside the Tab order
// with no key of their own, out of reach without a mouse.
TEST_F(ControlNamesTest, EveryWindowHasATitleAndEveryControlANameAndAWayInByKeys)
{
    walkEveryWindow([](QWidget& window, const QString& name) {
        tvtest::expectNamed(window, name);
        tvtest::expectReachable(window, name);
    });
}

} // namespace
