#pragma once

#include "batch/PlacementEstimateWindow.h"

// The SELPA tool "SNF Estimate": the placement estimate over the skilled nursing facility
// placements (SeSNF) into SeSNFEstimateReport: per LEA the special education costs less its SNF
// ADA (ATT_SD) times its revenue limit per ADA (FundsTr.TotNpsLciTrans1), plus related costs.
class frmSNFEstimate : public PlacementEstimateWindow {
    Q_OBJECT

public:
    explicit frmSNFEstimate(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmSNFEstimate" of the main window's SNF Estimate command.
    static void registerScreen();

    static placement::Config estimateConfig();
};
