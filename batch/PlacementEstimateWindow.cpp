/*
 * Takes one placement estimate from the scope query to the operation log. runBatch reads the LEAs
 * of the logon's scope, hands them with the window's Config to placement::run, and showProgress
 * repaints the window each time the run calls back. Success and failure both end in a log entry
 * that names the LEAs reached.
 */
#include "batch/PlacementEstimateWindow.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"

#include <QFrame>
#include <QLabel>

PlacementEstimateWindow::PlacementEstimateWindow(const QString& name, const QString& caption,
                                                 placement::Config config, const clsGlobalParam& globeParam,
                                                 QWidget* parent)
    : tv::RunWindow(name, caption, framedLayout(true), parent), m_config(std::move(config)), GlobeParam(globeParam)
{
}

void PlacementEstimateWindow::showProgress(int position, int count, const QString& leaName)
{
    Shape1->show();
    lblStatus->setText(leaName);
    setBatchName(m_config.stepCaption);
    // The share counts LEAs taken up: the second of four shows 0.5, and the last shows 1 while it
    // is still being calculated. runBatch starts no run over an empty list, so count is at least
    // 1.
    showShare(double(position) / double(count));
    paintProgress();
}

void PlacementEstimateWindow::runBatch()
{
    tv::RunningScope running(this);
    const placement::Scope scope = placement::Scope::of(GlobeParam, clsGlobalParam::global());
    tv::Connection& connection = tv::sharedConnection();
    const QVector<placement::Lea> leas = placement::scopeLeas(connection, scope);
    if (leas.isEmpty()) {
        running.end();
        tv::showMessage(QStringLiteral("Since no Selpa is listed for this Logon,cannot do estimation."));
        return;
    }

    QString failure;
    QStringList reached;
    try {
        reached = placement::run(connection, m_config, scope, leas, [this](int position, int count, const QString& name) {
                      showProgress(position, count, name);
                  }).leaNames;
    } catch (const placement::RunError& e) {
        failure = e.failure();
        reached = e.leaNames();
    }
    // Ended by hand ahead of the message box and the final display.
    running.end();

    if (!failure.isEmpty()) {
        showFailed();
        tv::showMessage(QStringLiteral("The estimate failed and no estimate was changed.\n\n") + failure,
                        tv::PromptIcon::Warning);
        tv::TransferStatus(placement::failedLog(m_config, now(), reached, failure));
        return;
    }
    showCompleted();
    tv::TransferStatus(placement::completedLog(m_config, now(), reached));
}
