/*
 * Runs the infant entitlement calculation over the units found for the logon and reports the
 * outcome in the operation log. runBatch works through them in order, shows the progress before
 * each one and gathers the log text on the way. An error either repeats the same unit or ends the
 * loop, and the text kept in failure then decides how the run closes.
 */
#include "screens/selpa/frmInfantEntitlement.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/modValidationCalculation.h"
#include "screens/selpa/InfantEntitlement.h"
#include "shell/LaunchTargets.h"

#include <QFrame>
#include <QLabel>

namespace {

// One name for the window, the launch target and the module in error reports.
const QString kModule = QStringLiteral("frmInfantEntitlement");
const QString kLineBreak = QStringLiteral("\r\n");

// One watch shared by all windows of this class, made at first use and empty until
// setProgressWatch fills it.
frmInfantEntitlement::ProgressWatch& watchSlot()
{
    static frmInfantEntitlement::ProgressWatch watch;
    return watch;
}

tv::RunWindow::Layout entitlementLayout()
{
    tv::RunWindow::Layout layout;
    layout.size = {9600, 2300};
    layout.status = {120, 360, 7815, 255};
    layout.batchName = {120, 1320, 5400, 255};
    // Ends flush with the track below: 6870 + 1065 and 120 + 7815 are both 7935.
    layout.percent = {6870, 1320, 1065, 255};
    layout.track = {120, 1620, 7815, 255};
    layout.start = {8160, 840, 1215, 435};
    layout.close = {8160, 1440, 1215, 435};
    return layout;
}

} // namespace

// The parameters are copied into the window, so a later change to the caller's object does not
// reach a run.
frmInfantEntitlement::frmInfantEntitlement(const clsGlobalParam& globeParam, QWidget* parent)
    : tv::RunWindow(kModule, QStringLiteral("Infant Entitlement Reporting"), entitlementLayout(), parent),
      GlobeParam(globeParam)
{
}

void frmInfantEntitlement::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        // A launch without parameters falls back on the global ones. The window is a local object
        // and is gone once execDialog returns.
        frmInfantEntitlement window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmInfantEntitlement::setProgressWatch(ProgressWatch watch)
{
    // Replaces the former watch; an empty function turns watching off, as runBatch tests it before
    // the call.
    watchSlot() = std::move(watch);
}

void frmInfantEntitlement::runBatch()
{
    clearProgress();

    tv::RunningScope running(this, true);
    const QVector<infant::EntitlementUnit> units = infant::entitlementUnits(GlobeParam);
    if (units.isEmpty()) {
        // Ended before the message, so the window no longer counts as running while the box is
        // open.
        running.end();
        tv::showMessage(QStringLiteral("Since no SELPA AU is listed for this Logon,cannot calculate Infant Entitlement."));
        return;
    }
    Shape1->show();
    lblBatchName->setText(QStringLiteral("Calculating [Infant Entitlement]"));
    QString lines;
    QString failure;
    const int count = int(units.size());
    // A failure text ends the loop, so the units after the failed one are not started.
    for (int i = 0; i < count && failure.isEmpty(); ++i) {
        const infant::EntitlementUnit& unit = units.at(i);
        lblStatus->setText(unit.name);
        // The current unit is already counted: with four units the first shows 0.25 and the last
        // shows 1 while it is still being calculated. The casts prevent an integer division, which
        // would give 0.
        showShare(double(i + 1) / double(count));
        // The window takes no input during the run: paint the progress now.
        repaint();
        if (watchSlot())
            watchSlot()(lblStatus->text(), lblPercent->text());
        // Added before the calculation, so a unit that fails is listed in the log too, and a retry
        // does not list it twice.
        lines += QLatin1Char('\t') + QStringLiteral("LEA - ") + unit.name + kLineBreak;
        // Left by a break after success or once the error is not to be retried; continue repeats
        // this unit only.
        for (;;) {
            try {
                infant::calculateUnitEntitlement(unit, GlobeParam.ReportYear, GlobeParam.ReportPeriod);
                break;
            } catch (...) {
                // The unit's write is rolled back by now.
                tv::tellIfCalculationNotCreated(std::current_exception());
                const tv::ErrorInfo info =
                    tv::errorFromException(std::current_exception(), kModule, QStringLiteral("InfantEntitlement"));
                if (tv::ReportError(info) == tv::ErrorChoice::Retry)
                    continue;
                // Both the log text and the signal to stop, so it must never be empty. Passing
                // both texts to one arg call keeps a percent sign in a unit's name from being
                // taken for a place marker.
                failure = QStringLiteral("Operation Failed. The infant entitlement of %1 was not calculated and "
                                         "its rows were left as they were: %2")
                              .arg(unit.name, info.description);
                break;
            }
        }
    }
    running.end();
    const QString header = infant::entitlementLogHeader(now()) + kLineBreak + kLineBreak + lines + kLineBreak + kLineBreak;
    // The window says "Stopped" and showCompleted is skipped, but the log still opens with the
    // header and the units reached.
    if (!failure.isEmpty()) {
        lblBatchName->setText(QStringLiteral("Stopped"));
        tv::TransferStatus(header + failure + kLineBreak);
        return;
    }
    showCompleted();
    tv::TransferStatus(header + QStringLiteral("Operation Completed.") + kLineBreak);
}
