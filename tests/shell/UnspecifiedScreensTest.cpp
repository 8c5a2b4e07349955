/*
 * Opens five screen names, three as entry screens and two as launch targets, and checks that each
 * answers with a single prompt carrying its title. One count of database changes, taken before the
 * first and compared after the last, shows that none of them wrote.
 */
#include "core/clsGlobalParam.h"
#include "screens/UnspecifiedScreens.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Screens named by the catalogue and the Tools menu whose behaviour is not defined: each says
// so under its name and writes nothing.
TEST(UnspecifiedScreens, EachSaysUnderItsNameThatItIsNotAvailableAndChangesNothing)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    // Has to come before the opens below, which look the screens up by name.
    tv::registerUnspecifiedScreens();
    // SQLite counts the rows changed on this connection since it was opened, so the count is taken
    // after the set-up and only the difference matters.
    const QVariant changesBefore = db.connection().scalar(QStringLiteral("SELECT total_changes()"));
    struct Case {
        const char* name;
        // Chooses the way in: true goes through openLaunchTarget, false through openEntryScreen.
        bool launchTarget;
        const char* screenName;
    };
    const Case cases[] = {
        {"DISTRICTLIMITK12", false, "District Revenue Limit Data"},
        {"CROSSCTYREVLT", false, "Cross-County Revenue Limit ADA"},
        {"SMALL SCHOOL FUNDING MODEL", false, "New Necessary Small School Funding Model selection"},
        {"frmFEFHFundingModel", true, "New Necessary Small School Funding Model selection"},
        {"frmFEFHCountyModel", true, "Necessary Small School Certification Selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.prompts().asked.clear();
        if (c.launchTarget) {
            EXPECT_TRUE(tv::openLaunchTarget(QLatin1String(c.name), tv::LaunchContext{}));
        } else {
            // A new context for each case, so nothing one screen changes in it reaches the next.
            clsGlobalParam context = tvtest::sampleDistrictContext();
            EXPECT_TRUE(tv::openEntryScreen(QLatin1String(c.name), context));
        }
        // Guards the calls to front below, which need a prompt to be there.
        ASSERT_EQ(prompts.prompts().asked.size(), 1);
        EXPECT_EQ(prompts.prompts().asked.front().title, QLatin1String(c.screenName));
        EXPECT_TRUE(prompts.prompts().asked.front().text.startsWith(QLatin1String(c.screenName) +
                                                                      QStringLiteral(" is not available")));
    }
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT total_changes()")), changesBefore);
}

} // namespace
