#include "EveryWindow.h"

#include "support/UserSteps.h"

namespace {

class CaptionsTest : public shelltest::EveryWindowTest {};

// Before, texts were cut: form 93 read "School Distric", report dialogs cut program names until
// several read alike, grid headers and the State Parameters' tabs lost their ends.
TEST_F(CaptionsTest, NoWindowOrPageCutsACaption)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectReadable(window, name); });
}

} // namespace
