/*
 * Runs the extraordinary cost pool from a dialog opened through a registered launch target. A run
 * takes a backup, calculates inside a running scope, then shows and logs the outcome. The
 * calculation reports back through a callback to showProgress, and the text of a database error is
 * held until the running scope has ended.
 */
#include "batch/frmECPBP.h"

#include "batch/ExtraordinaryCostPool.h"
#include "core/DatabaseBackup.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "platform/DbError.h"
#include "shell/LaunchTargets.h"

#include <QFrame>
#include <QLabel>

namespace {

const QString kModule = QStringLiteral("frmECPBP");

} // namespace

frmECPBP::frmECPBP(const clsGlobalParam& globeParam, QWidget* parent)
    : tv::RunWindow(kModule, QStringLiteral("Extraordinary Cost Pool"), framedLayout(false), parent),
      GlobeParam(globeParam)
{
}

void frmECPBP::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        // The window lives on the stack for one launch; without a launch context it copies the
        // global one.
        frmECPBP window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmECPBP::showProgress(int position, int count)
{
    Shape1->show();
    setBatchName(QStringLiteral("Calculating [Extraordinary Cost Pool]"));
    // The cast keeps the fraction: claim 30 of 120 passes 0.25, where integer division would pass
    // 0.
    showShare(double(position) / double(count));
    paintProgress();
}

void frmECPBP::runBatch()
{
    // Each Start repeats the whole run from an empty display.
    clearProgress();

    // A checked backup before the claims are written, or the user's word to go on without.
    QString backupLine;
    // On refusal backupLine already holds the reason, and the log then shows it.
    if (!tv::backupBeforeChange(QStringLiteral("before extraordinary cost pool batch"), &backupLine)) {
        tv::TransferStatus(QStringLiteral("Extraordinary Cost Pool\r\n\r\n") + backupLine
                           + QStringLiteral("\r\n\r\nThe run was not started; no claim was changed.\r\n"));
        return;
    }
    backupLine += QStringLiteral("\r\n");

    tv::RunningScope running(this);
    const ExtraordinaryCostPool::Scope scope{GlobeParam.CountyID, GlobeParam.ReportYear, GlobeParam.ReportPeriod};
    ExtraordinaryCostPool::Outcome outcome;
    QString failure;
    try {
        outcome = ExtraordinaryCostPool::run(tv::sharedConnection(), scope, [this](int position, int count) { showProgress(position, count); });
    } catch (const tv::DbError& e) {
        failure = e.fullReasonText();  // the message says no claim was changed
    } catch (...) {
        // Anything but a database error is passed on after marking the display, so this path
        // writes no log.
        lblBatchName->setText(QStringLiteral("Failed"));
        lblPercent->clear();
        throw;
    }
    // Ended before the message box and the log open.
    running.end();

    if (!failure.isEmpty()) {
        showFailed();
        tv::showMessage(QStringLiteral("The Extraordinary Cost Pool run failed and no claim was changed.\n\n") + failure,
                        tv::PromptIcon::Warning);
        tv::TransferStatus(ExtraordinaryCostPool::failedLog(now(), failure) + backupLine);
        return;
    }
    showCompleted();
    tv::TransferStatus(ExtraordinaryCostPool::completedLog(now(), outcome.leaNames) + backupLine);
}
