#pragma once

#include "core/clsGlobalParam.h"
#include "shell/RunWindow.h"

// The batch window "Extraordinary Cost Pool": Start runs the cost pool over the claims of the
// context's county, report year and period (ExtraordinaryCostPool) with a progress bar, and
// ends in the operation log. A failed run changes no claim and says so in a message and in the
// log.
class frmECPBP : public tv::RunWindow {
    Q_OBJECT

public:
    // `globeParam` is the opener's context (the main window's), copied for the window's life.
    explicit frmECPBP(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmECPBP" of the main window's Extraordinary Cost Pool command.
    static void registerScreen();

    // The progress display at `position` of `count` claims: "n %" and the bar's share of 7750.
    void showProgress(int position, int count);

protected:
    void runBatch() override;

private:
    clsGlobalParam GlobeParam;
};
