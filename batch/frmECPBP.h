#pragma once

#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The batch window "Extraordinary Cost Pool": Start runs the cost pool over the claims of the
// context's county, report year and period (ExtraordinaryCostPool) with a progress bar, and
// ends in the operation log. A failed run changes no claim and says so in a message and in the
// log.
class frmECPBP : public QDialog {
    Q_OBJECT

public:
    // `globeParam` is the opener's context (the main window's), copied for the window's life.
    explicit frmECPBP(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmECPBP" of the main window's Extraordinary Cost Pool command.
    static void registerScreen();

    // The clock that stamps the log; tests fix it. An empty clock restores the real one.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    void cmdStart_Click();
    void cmdClose_Click();

    // The progress display at `position` of `count` claims: "n %" and the bar's share of 7750.
    void showProgress(int position, int count);
    double barWidthTwips() const { return m_barTwips; }

    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;

private:
    void runBatch();
    void setBarWidth(double twips);

    clsGlobalParam GlobeParam;
    double m_barTwips = 100;
};
