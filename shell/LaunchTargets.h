#pragma once

#include <QString>
#include <functional>

class QWidget;
class clsGlobalParam;

// The dialogs and runs that the main window's tool, report and forecasting commands start, by
// the target's name ("frmRevReport", "frmImport", "frmParam", ...). The command applies its
// guards and afterwards puts the main window right; the target shows itself modally and returns
// when it has closed. A target that is not built says it is not part of this program.
namespace tv {

struct LaunchContext {
    // The main window's own context copy (GlobeParam), or null for targets that read the global
    // context themselves.
    clsGlobalParam* globeParam = nullptr;
    // For the report screen: the menu item that chose the report kind ("mnu_CtyLimits", ...).
    QString reportKind;
    // Owner of the target's window; null while the main window is disabled beneath it.
    QWidget* parent = nullptr;
};

using LaunchTarget = std::function<void(const LaunchContext& context)>;

// Registers (or, with an empty target, removes) a target; answers the previous one.
LaunchTarget registerLaunchTarget(const QString& name, LaunchTarget target);
bool hasLaunchTarget(const QString& name);
// Answers whether the target is built; when it is not, says so first.
bool launchTargetBuilt(const QString& name);
// Runs the target, or says it is not part of this program when none is built. Answers whether it ran.
bool openLaunchTarget(const QString& name, const LaunchContext& context);

} // namespace tv
