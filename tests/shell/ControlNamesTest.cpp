#include "EveryWindow.h"

#include "support/ControlChecks.h"

namespace {

class ControlNamesTest : public shelltest::EveryWindowTest {};

// Before, a screen reader said "edit" and no more for nearly every figure box, and nothing for
// many tool buttons, lists and grids.
TEST_F(ControlNamesTest, EveryWindowHasATitleAndEveryFocusableControlAName)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectNamed(window, name); });
}

} // namespace
