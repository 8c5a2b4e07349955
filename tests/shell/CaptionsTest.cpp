#include "EveryWindow.h"

#include "support/UserSteps.h"

namespace {

class CaptionsTest : public shelltest::EveryWindowTest {};

// The fault: texts were cut: form 93 read "School Distric", report dialogs cut program names until
// several read alike, grid headers lost their ends, the State Parameters' strip scrolled its first
// or last tab out of view, and form 21's A-16 caption ran into its line code.
TEST_F(CaptionsTest, NoWindowOrPageCutsACaption)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectReadable(window, name); });
}

// The fault: form 47's district-of-residence code ran into the district's name ("72620" half covered
// by "Tallyvane Union High"), and form 23's page left the same gap.
TEST_F(CaptionsTest, NoTwoTextsStandOverEachOther)
{
    const auto look = [](QWidget& window, const QString& name) { tvtest::expectTextsClear(window, name); };
    walkEveryWindow(look);
    walkScreensOnARow(look);
}

} // namespace
