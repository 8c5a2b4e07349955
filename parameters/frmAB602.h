#pragma once

#include "core/clsGlobalParam.h"
#include "parameters/AB602Estimate.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tv {
class MaskNumBox;
}

// The tool "AB 602 Estimate": one SELPA unit picked from the logon's list, its sixteen inputs on
// three tabs, Start storing and calculating its AB602 row of the year and period (ab602::run)
// and showing the run's log, Delete removing that row.
class frmAB602 : public QDialog {
    Q_OBJECT

public:
    explicit frmAB602(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // The launch target "frmAB602" of the main window's AB 602 Estimate command.
    static void registerScreen();

    // The clock that stamps the log; tests fix it. An empty clock restores the real one.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    void cmdStart_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    // The box of row A-n (1 to 16).
    tv::MaskNumBox* box(int row) const { return m_boxes.at(row - 1); }

    QLabel* Label23 = nullptr;
    QComboBox* dcoSelpa = nullptr;
    QTabWidget* STab = nullptr;
    tv::MaskNumBox* GTMaskNum1 = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillPicker();
    void dcoSelpa_Change();
    void runEstimate();
    bool chosen(ab602::Unit& unit) const;
    ab602::Scope scope() const;
    void zeroFirstEight();
    // Moves from box `index` to the next (or previous) open box, turning its tab to the front.
    bool stepFrom(int index, bool forward);
    void focusBox(int index);

    clsGlobalParam GlobeParam;
    std::array<tv::MaskNumBox*, ab602::kInputCount> m_boxes{};
};
