#pragma once

#include "batch/RevenueBatch.h"
#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
namespace tv {
class MaskNumBox;
}

// The batch window "Calculate Revenue Limit ": the revenue limits of every LEA of one kind in the
// user's scope in one run, with progress, abort between steps, and the operation log at the end.
// The run stays on the window's thread and yields to window events between steps; each LEA is one
// transaction, so an abort or a failure leaves that LEA's old results and keeps those finished.
class frmBatch : public QDialog {
    Q_OBJECT

public:
    explicit frmBatch(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmBatch" of the main window's batch command.
    static void registerScreen();

    // Tests replace the calculation and the log's clock; empty restores the defaults.
    static void setCalculator(revenue::Calculator calculator);
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    // Called at every yield of a run (tests press Abort or close the window from here).
    static void setYieldProbe(std::function<void(frmBatch&)> probe);

    void Form_Load();
    void SetControls();
    void cmdStart_Click();
    void cmdAbort_Click();
    void cmdDelete_Click();
    void cmdTax_Click();
    void cmdClose_Click();

    bool running() const { return m_running; }
    bool abortRequested() const { return mAbort; }
    double barWidthTwips() const { return m_barTwips; }
    // The run's context as the last run left it; the global context is never written by a run.
    const clsGlobalParam& runContext() const { return GParam; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboBatch = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdTax = nullptr;
    QGroupBox* Frame2 = nullptr;
    tv::MaskNumBox* txtLocRev = nullptr;
    tv::MaskNumBox* txtMisc = nullptr;
    tv::MaskNumBox* txtTotCharter = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    // The tax boxes' keys: Enter moves on; the charter box's own rules for a wholly selected text and "-".
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Answers whether the window may close now (Form_QueryUnload).
    bool queryUnload();
    bool startChecks();
    void refuse(bool enableTax);
    // The district or county office sequence of the chosen type.
    void runSequence();
    void yieldToWindow();
    void setBarWidth(double twips);
    void setWindowHeightTwips(int twips);
    QString batchType() const;
    // Asked once the run has stopped at a request and rolled the LEA back: true ends the run.
    bool confirmStop();

    clsGlobalParam GlobeParam;
    clsGlobalParam GParam;
    clsGlobalParam mBatchParam;
    bool mAbort = false;
    // A click of Abort or a close during a run only records the request; its question waits
    // until the run holds no transaction.
    enum class StopRequest { None, Abort, Close };
    StopRequest m_stopRequest = StopRequest::None;
    bool m_running = false;
    bool m_closeAfterRun = false;
    double m_barTwips = 0;
};
