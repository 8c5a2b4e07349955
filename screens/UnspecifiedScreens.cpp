#include "screens/UnspecifiedScreens.h"

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"

namespace tv {

namespace {

void tellNotAvailable(const QString& screenName)
{
    showMessage(screenName + QStringLiteral(" is not available: what this screen does is not specified."),
                PromptIcon::Information, screenName);
}

} // namespace

void registerUnspecifiedScreens()
{
    // Pairs the key that is registered with the title that the user reads.
    struct EntryName {
        const char* catalogueName;
        const char* screenName;
    };
    // The grid's pause and reload around the opening stay the caller's.
    for (const EntryName e : {EntryName{"DISTRICTLIMITK12", "District Revenue Limit Data"},
                              EntryName{"CROSSCTYREVLT", "Cross-County Revenue Limit ADA"},
                              EntryName{"SMALL SCHOOL FUNDING MODEL",
                                        "New Necessary Small School Funding Model selection"}}) {
        const QString screenName = QLatin1String(e.screenName);
        // The lambda keeps its own copy of the title, as it runs long after the loop variable is
        // gone.
        registerEntryScreen(QLatin1String(e.catalogueName),
                            [screenName](clsGlobalParam&, QWidget*) { tellNotAvailable(screenName); });
    }
    registerLaunchTarget(QStringLiteral("frmFEFHFundingModel"), [](const LaunchContext&) {
        tellNotAvailable(QStringLiteral("New Necessary Small School Funding Model selection"));
    });
    registerLaunchTarget(QStringLiteral("frmFEFHCountyModel"), [](const LaunchContext&) {
        tellNotAvailable(QStringLiteral("Necessary Small School Certification Selection"));
    });
}

} // namespace tv
