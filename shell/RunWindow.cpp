/*
 * Builds the window that starts a batch and shows its progress. The constructor lays out the parts
 * from a Layout in twips; Start enters cmdStart_Click, which runs the subclass's runBatch through
 * runAction. The batch reports through showShare, showCompleted or showFailed, and calls
 * paintProgress to have the changes drawn while no events are handled. A RunningScope held over
 * the run keeps the window disabled.
 */
#include "shell/RunWindow.h"

#include "core/ErrorReport.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tv {

namespace {

// One clock for the whole program, built on first use, so setClock also reaches windows that are
// already open.
RunClock& runClock()
{
    static RunClock clock;
    return clock;
}

QLabel* runLabel(QWidget* parent, const QString& name, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QPushButton* runButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

RunningScope::RunningScope(QWidget* window, bool flushOnEnd) : m_window(window), m_flushOnEnd(flushOnEnd)
{
    m_window->setEnabled(false);
    ScreenMouseEnabled(false);
}

void RunningScope::end()
{
    if (m_ended)
        return;
    // Set before the events are pumped, so that an end() called from one of them returns at once;
    // the destructor after an explicit end() likewise does nothing.
    m_ended = true;
    m_window->setEnabled(true);
    if (m_flushOnEnd)
        tv::pumpEvents();
    ScreenMouseEnabled(true);
}

ProgressTrack makeProgressTrack(QWidget* parent, const QRect& place, const QWidget* reference)
{
    ProgressTrack parts;
    parts.track = new QFrame(parent);
    parts.track->setObjectName(QStringLiteral("Picture1"));
    parts.track->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    parts.track->setLineWidth(1);
    parts.track->setGeometry(twips::toPixels(place, reference));
    // A child of the track, so its geometry counts from the track's corner and it is clipped
    // there; the caller gives it its size.
    parts.bar = new QFrame(parts.track);
    parts.bar->setObjectName(QStringLiteral("Shape1"));
    // Without this a plain frame does not fill itself with its palette's Window colour, and the
    // bar would not be seen.
    parts.bar->setAutoFillBackground(true);
    QPalette colours = parts.bar->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 0xC0));
    parts.bar->setPalette(colours);
    return parts;
}

RunWindow::Layout RunWindow::framedLayout(bool withStatus)
{
    Layout layout;
    layout.size = {9450, 2595};
    layout.framed = true;
    if (withStatus)
        layout.status = {120, 1680, 3975, 255};
    layout.boldStatus = false;
    layout.batchName = {120, 1980, 1935, 255};
    // "Calculating [...]" is wider than the label: the label grows to its text instead of cutting it.
    layout.growBatchName = true;
    layout.percent = {6870, 1980, 1065, 255};
    // The track ends at the same right edge as the percent label: 120 + 7815 = 6870 + 1065 = 7935.
    // Its 7815 also has to hold the 7750 of kFullBar.
    layout.track = {120, 2220, 7815, 170};
    layout.barHeight = 135;
    layout.firstBar = 100;
    layout.start = {8160, 1560, 1215, 435};
    layout.close = {8160, 2100, 1215, 435};
    return layout;
}

RunWindow::RunWindow(const QString& name, const QString& caption, const Layout& layout, QWidget* parent)
    : QDialog(parent), m_barHeight(layout.barHeight), m_firstBar(layout.firstBar),
      m_growBatchName(layout.growBatchName)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(twips::toPixels(layout.size, this));

    QWidget* holder = this;
    if (layout.framed) {
        Frame1 = new QGroupBox(this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        Frame1->setGeometry(twips::toPixels(QRect(0, 0, 8090, 2535), this));
        holder = Frame1;
    }
    if (!layout.status.isEmpty()) {
        lblStatus = runLabel(holder, QStringLiteral("lblStatus"), layout.boldStatus);
        lblStatus->setGeometry(twips::toPixels(layout.status, this));
    }
    lblBatchName = runLabel(holder, QStringLiteral("lblBatchName"), true);
    lblBatchName->setGeometry(twips::toPixels(layout.batchName, this));
    // adjustSize in setBatchName can then widen the label but not shrink it below its laid-out
    // size.
    if (m_growBatchName)
        lblBatchName->setMinimumSize(lblBatchName->size());
    lblPercent = runLabel(holder, QStringLiteral("lblPercent"), true);
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPercent->setGeometry(twips::toPixels(layout.percent, this));

    const ProgressTrack progress = makeProgressTrack(holder, layout.track, this);
    Picture1 = progress.track;
    Shape1 = progress.bar;
    // Reads Picture1 and Shape1, so it comes after both are set.
    setBarWidth(m_firstBar);
    // Nothing in this class shows the bar again: setBarWidth, showShare and showCompleted only
    // size it, so a batch has to show Shape1 itself.
    Shape1->hide();

    cmdStart = runButton(this, QStringLiteral("cmdStart"), QStringLiteral("&Start"));
    cmdStart->setGeometry(twips::toPixels(layout.start, this));
    cmdClose = runButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdClose->setGeometry(twips::toPixels(layout.close, this));
    setTabOrder(cmdStart, cmdClose);

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void RunWindow::setClock(Clock clock)
{
    runClock().set(std::move(clock));
}

QDateTime RunWindow::now()
{
    return runClock().now();
}

void RunWindow::cmdClose_Click()
{
    reject();
}

void RunWindow::cmdStart_Click()
{
    runAction(objectName(), QStringLiteral("cmdStart_Click"), [this] { runBatch(); });
}

void RunWindow::setBarWidth(double width)
{
    m_barTwips = width;
    // contentsRect leaves out the sunken edge, so the bar starts inside it; a bar height of 0
    // fills the track.
    const QRect inside = Picture1->contentsRect();
    const int height = m_barHeight > 0 ? twips::toPixelsY(m_barHeight, this) : inside.height();
    Shape1->setGeometry(inside.left(), inside.top(), twips::toPixelsX(width, this), height);
}

void RunWindow::setBatchName(const QString& text)
{
    lblBatchName->setText(text);
    if (m_growBatchName)
        lblBatchName->adjustSize();
}

// A share of 0.5 gives "50 %" and a bar of 3875 twips. The share is not clamped, so the caller
// keeps it between 0 and 1.
void RunWindow::showShare(double share)
{
    lblPercent->setText(vb::Format(share * 100, QStringLiteral("0")) + QStringLiteral(" %"));
    setBarWidth(share * kFullBar);
}

void RunWindow::paintProgress()
{
    // repaint draws at once, where update would wait for the event loop.
    if (lblStatus)
        lblStatus->repaint();
    lblBatchName->repaint();
    lblPercent->repaint();
    Picture1->repaint();
}

void RunWindow::clearProgress()
{
    if (lblStatus)
        lblStatus->clear();
    lblBatchName->clear();
    lblPercent->clear();
    Shape1->hide();
    setBarWidth(m_firstBar);
}

void RunWindow::showCompleted()
{
    setBatchName(QStringLiteral("Completed"));
    setBarWidth(kFullBar);
    lblPercent->setText(QStringLiteral("100 %"));
}

// The status line's text and the bar's width stay as they were; clearProgress resets both.
void RunWindow::showFailed()
{
    setBatchName(QStringLiteral("Failed"));
    lblPercent->clear();
    Shape1->hide();
}

} // namespace tv
