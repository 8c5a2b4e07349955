#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tv {

// The clock that stamps a run's log; tests fix it. An empty clock is the real one.
class RunClock {
public:
    using Function = std::function<QDateTime()>;
    void set(Function clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

private:
    Function m_clock;
};

// The window is disabled under the wait pointer for the length of a run. With `flushOnEnd` the
// events queued during the run are handled before the pointer comes back.
class RunningScope {
public:
    explicit RunningScope(QWidget* window, bool flushOnEnd = false);
    ~RunningScope() { end(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    void end();

private:
    QWidget* m_window;
    bool m_flushOnEnd;
    bool m_ended = false;
};

// A sunken track (Picture1) holding the run's blue bar (Shape1), at `place` (twips of `reference`).
struct ProgressTrack {
    QFrame* track = nullptr;
    QFrame* bar = nullptr;
};
ProgressTrack makeProgressTrack(QWidget* parent, const QRect& place, const QWidget* reference);

// A run window: Start runs the window's batch, Close closes it; a status line, the batch's name,
// "n %" and a bar growing to 7750 twips show how far the run is; the run ends in the operation
// log. A window gives its layout and its batch:
//
//     frmECPBP(const clsGlobalParam& c, QWidget* p)
//         : RunWindow(QStringLiteral("frmECPBP"), QStringLiteral("Extraordinary Cost Pool"),
//                     framedLayout(false), p) {}
//     void runBatch() override;
class RunWindow : public QDialog {
    Q_OBJECT

public:
    // Where the parts sit, in twips.
    struct Layout {
        QSize size;
        bool framed = false;  // the labels and the bar sit in the group box Frame1
        QRect status;         // empty: no status line
        bool boldStatus = true;
        QRect batchName;
        bool growBatchName = false;  // the batch name's label grows to its text
        QRect percent;
        QRect track;
        int barHeight = 0;  // 0: the track's inside
        double firstBar = 0;
        QRect start;
        QRect close;
    };
    // The batch windows' framed layout, with or without the status line.
    static Layout framedLayout(bool withStatus);

    static constexpr double kFullBar = 7750;

    // The clock that stamps the logs of every run window; tests fix it. Empty: the real one.
    using Clock = RunClock::Function;
    static void setClock(Clock clock);

    void cmdStart_Click();
    void cmdClose_Click();
    double barWidthTwips() const { return m_barTwips; }

    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;  // null when the layout is not framed
    QLabel* lblStatus = nullptr;  // null without a status line
    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;

protected:
    RunWindow(const QString& name, const QString& caption, const Layout& layout, QWidget* parent);

    // What Start runs, inside the error handling of cmdStart_Click.
    virtual void runBatch() = 0;

    static QDateTime now();
    void setBarWidth(double width);
    void setBatchName(const QString& text);
    // "n %" and the bar at `share` (0 to 1) of the run.
    void showShare(double share);
    // The window is disabled and handles no events during the run: paints the progress now.
    void paintProgress();
    // An empty display: no text, the bar hidden at its first width.
    void clearProgress();
    void showCompleted();
    void showFailed();

private:
    int m_barHeight;
    double m_firstBar;
    bool m_growBatchName;
    double m_barTwips = 0;
};

} // namespace tv
