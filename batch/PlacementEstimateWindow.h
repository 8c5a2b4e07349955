#pragma once

#include "batch/PlacementEstimate.h"
#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The window of a placement estimate (frmNpsLciEstimate, frmSNFEstimate): Start runs the
// configured estimate over the logon's scope with the LEA's name, the step, the percentage and
// a bar, and ends in the operation log. A window declares only its name, caption and Config:
//
//     frmNpsLciEstimate(const clsGlobalParam& c, QWidget* p)
//         : PlacementEstimateWindow(QStringLiteral("frmNpsLciEstimate"),
//                                   QStringLiteral("NPS/LCI Estimate Reporting"), config(), c, p) {}
class PlacementEstimateWindow : public QDialog {
    Q_OBJECT

public:
    // `globeParam` is the opener's context (the main window's), copied for the window's life.
    PlacementEstimateWindow(const QString& name, const QString& caption, placement::Config config,
                            const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The clock that stamps the logs of every estimate window; tests fix it. Empty: the real one.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    void cmdStart_Click();
    void cmdClose_Click();

    // The progress display at `position` of `count` LEAs: the name, the step, "n %" and the
    // bar's share of 7750 twips.
    virtual void showProgress(int position, int count, const QString& leaName);
    double barWidthTwips() const { return m_barTwips; }
    const placement::Config& config() const { return m_config; }

    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;

private:
    void runEstimate();
    void setBarWidth(double twips);

    QString m_name;
    placement::Config m_config;
    clsGlobalParam GlobeParam;
    double m_barTwips = 100;
};
