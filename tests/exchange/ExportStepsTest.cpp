// The step an export's line asks on a form's screen names the control that screen offers: Save
// where its Check/Save is off (its save records the form checked), Check/Save everywhere else.
#include "core/FormSteps.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

#include <gtest/gtest.h>

namespace {

// Every screen the program registers under a catalogue name (the test's main registers them all,
// as the program does at start) is read from its own declaration.
TEST(ExportSteps, EveryDeclaredScreenIsAskedForTheControlItOffers)
{
    int declared = 0;
    for (const QString& name : tv::registeredEntryScreens()) {
        const tv::EntryScreenDeclaration* d = tv::entryScreenDeclaration(name);
        if (!d)
            continue;  // a screen the program says is not available: no line asks a step of it
        ++declared;
        SCOPED_TRACE(name.toStdString());
        bool offered = false;
        for (const tv::EntryButton& b : d->buttons)
            offered = offered || (b.name == QLatin1String("cmdEditCheck") && b.state != tv::EntryButtonState::Never);
        const std::string step = offered ? "Check/Save" : "Save";
        EXPECT_EQ(tv::checkingSave(name).toStdString(), step);
        EXPECT_EQ(tv::checkingSave(d->table).toStdString(), step) << d->table.toStdString();
    }
    // The registry is read, not an empty list.
    EXPECT_GT(declared, 20);
}

}  // namespace
