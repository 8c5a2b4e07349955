#pragma once

#include "batch/PlacementEstimate.h"
#include "core/clsGlobalParam.h"
#include "shell/RunWindow.h"

// The window of a placement estimate (frmNpsLciEstimate, frmSNFEstimate): Start runs the
// configured estimate over the logon's scope with the LEA's name, the step, the percentage and
// a bar, and ends in the operation log. A window declares only its name, caption and Config:
//
//     frmNpsLciEstimate(const clsGlobalParam& c, QWidget* p)
//         : PlacementEstimateWindow(QStringLiteral("frmNpsLciEstimate"),
//                                   QStringLiteral("NPS/LCI Estimate Reporting"), config(), c, p) {}
class PlacementEstimateWindow : public tv::RunWindow {
    Q_OBJECT

public:
    // `globeParam` is the opener's context (the main window's), copied for the window's life.
    PlacementEstimateWindow(const QString& name, const QString& caption, placement::Config config,
                            const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The progress display at `position` of `count` LEAs: the name, the step, "n %" and the
    // bar's share of 7750 twips.
    virtual void showProgress(int position, int count, const QString& leaName);
    const placement::Config& config() const { return m_config; }

protected:
    void runBatch() override;

private:
    placement::Config m_config;
    clsGlobalParam GlobeParam;
};
