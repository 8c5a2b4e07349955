#include "shell/LaunchTargets.h"

#include "core/PromptService.h"
#include "shell/EntryScreenReportRun.h"
#include "shell/frmMain.h"
#include "shell/frmRevReport.h"

#include <QHash>

namespace tv {

namespace {

// Each target adds one line here. Registration is explicit: an object that registers itself
// from a static library is dropped by the linker when nothing else refers to it.
void registerBuiltInTargets(QHash<QString, LaunchTarget>& built)
{
    // The run reads the marks of the main window's lists and prints on its context copy.
    built.insert(QStringLiteral("PrintEntryScreenReports"), [](const LaunchContext&) {
        if (frmMain* window = frmMain::instance())
            PrintEntryScreenReports(*window);
    });
    built.insert(QStringLiteral("frmRevReport"), [](const LaunchContext& launch) {
        const clsGlobalParam& context = launch.globeParam ? *launch.globeParam : gGlobalParam;
        frmRevReport dialog(context, launch.reportKind, launch.parent);
        PromptService::instance().execDialog(dialog);
    });
}

QHash<QString, LaunchTarget>& registry()
{
    static QHash<QString, LaunchTarget> targets = [] {
        QHash<QString, LaunchTarget> built;
        registerBuiltInTargets(built);
        return built;
    }();
    return targets;
}

} // namespace

LaunchTarget registerLaunchTarget(const QString& name, LaunchTarget target)
{
    LaunchTarget previous = registry().value(name);
    if (target)
        registry().insert(name, std::move(target));
    else
        registry().remove(name);
    return previous;
}

bool hasLaunchTarget(const QString& name)
{
    return registry().contains(name);
}

bool launchTargetBuilt(const QString& name)
{
    if (hasLaunchTarget(name))
        return true;
    showNotInThisProgram();
    return false;
}

bool openLaunchTarget(const QString& name, const LaunchContext& context)
{
    const LaunchTarget target = registry().value(name);
    if (!target) {
        showNotInThisProgram();
        return false;
    }
    target(context);
    return true;
}

} // namespace tv
