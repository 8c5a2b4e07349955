#include "EveryWindow.h"

#include "support/UserSteps.h"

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

} // namespace
