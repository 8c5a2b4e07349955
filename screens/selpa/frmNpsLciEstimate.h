#pragma once

#include "batch/PlacementEstimateWindow.h"

// The SELPA tool "NPS/LCI Estimate": the placement estimate over the nonpublic school and agency
// placements (SeNpsLci) into SeNpsLciEstimateReport, which the NPS/LCI estimate reports print.
class frmNpsLciEstimate : public PlacementEstimateWindow {
    Q_OBJECT

public:
    explicit frmNpsLciEstimate(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmNpsLciEstimate" of the main window's NPS/LCI Estimate command.
    static void registerScreen();

    static placement::Config estimateConfig();
};
