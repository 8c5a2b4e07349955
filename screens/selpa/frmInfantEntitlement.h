#pragma once

#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// "Infant Entitlement Reporting": Start turns the infant allocation rows of every SELPA unit in
// the logon's reach into entitlement rows, one unit at a time, each in its own transaction, with
// the unit's name and progress on show, and ends in the operation log. A unit that fails is put
// back and reported; Retry runs it again, Ignore ends the run, whose log then says it failed.
class frmInfantEntitlement : public QDialog {
    Q_OBJECT

public:
    explicit frmInfantEntitlement(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmInfantEntitlement" of Tools > Calculate SELPA > Infant Entitlement.
    static void registerScreen();

    // The clock that stamps the log; tests fix it. An empty clock restores the real one.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    // Called after each unit's progress is shown, before it is worked on (tests watch it).
    using ProgressWatch = std::function<void(const QString& unit, const QString& percent)>;
    static void setProgressWatch(ProgressWatch watch);

    void cmdStart_Click();
    void cmdClose_Click();
    double barWidthTwips() const { return m_barTwips; }

    QLabel* lblStatus = nullptr;
    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void runBatch();
    void setBarWidth(double twips);

    clsGlobalParam GlobeParam;
    double m_barTwips = 0;
};
