#include "batch/PlacementEstimateWindow.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double kFullBar = 7750;
constexpr int kLabelHeight = 255;

PlacementEstimateWindow::Clock& clockSlot()
{
    static PlacementEstimateWindow::Clock clock;
    return clock;
}

QDateTime now()
{
    return clockSlot() ? clockSlot()() : QDateTime::currentDateTime();
}

QRect twipsRect(int left, int top, int width, int height, const QWidget* reference)
{
    return tv::twips::toPixels(QRect(left, top, width, height), reference);
}

QLabel* label(QWidget* parent, const QString& name, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont font = l->font();
    font.setBold(bold);
    l->setFont(font);
    return l;
}

// The window is disabled under the wait pointer for the length of the run.
class RunningScope {
public:
    explicit RunningScope(QWidget* window) : m_window(window)
    {
        m_window->setEnabled(false);
        tv::ScreenMouseEnabled(false);
    }
    ~RunningScope() { end(); }
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_window->setEnabled(true);
        tv::ScreenMouseEnabled(true);
    }

private:
    QWidget* m_window;
    bool m_ended = false;
};

} // namespace

PlacementEstimateWindow::PlacementEstimateWindow(const QString& name, const QString& caption,
                                                 placement::Config config, const clsGlobalParam& globeParam,
                                                 QWidget* parent)
    : QDialog(parent), m_name(name), m_config(std::move(config)), GlobeParam(globeParam)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(tv::twips::toPixels(QSize(9450, 2595), this));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 0, 8090, 2535, this));

    lblStatus = label(Frame1, QStringLiteral("lblStatus"), false);
    lblStatus->setGeometry(twipsRect(120, 1680, 3975, kLabelHeight, this));
    lblBatchName = label(Frame1, QStringLiteral("lblBatchName"), true);
    // "Calculating [NPS/LCI Estimate]" is wider than the label's 1935 twips: the label grows to
    // its text instead of cutting it.
    lblBatchName->setGeometry(twipsRect(120, 1980, 1935, kLabelHeight, this));
    lblBatchName->setMinimumSize(lblBatchName->size());
    lblPercent = label(Frame1, QStringLiteral("lblPercent"), true);
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPercent->setGeometry(twipsRect(6870, 1980, 1065, kLabelHeight, this));

    Picture1 = new QFrame(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(1);
    Picture1->setGeometry(twipsRect(120, 2220, 7815, 170, this));
    Shape1 = new QFrame(Picture1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette bar = Shape1->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 0xC0));
    Shape1->setPalette(bar);
    setBarWidth(100);
    Shape1->hide();

    cmdStart = new QPushButton(QStringLiteral("&Start"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(twipsRect(8160, 1560, 1215, 435, this));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsRect(8160, 2100, 1215, 435, this));
    setTabOrder(cmdStart, cmdClose);

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void PlacementEstimateWindow::setClock(Clock clock)
{
    clockSlot() = std::move(clock);
}

void PlacementEstimateWindow::cmdClose_Click()
{
    reject();
}

void PlacementEstimateWindow::cmdStart_Click()
{
    tv::runAction(m_name, QStringLiteral("cmdStart_Click"), [this] { runEstimate(); });
}

void PlacementEstimateWindow::setBarWidth(double twips)
{
    m_barTwips = twips;
    const QRect inside = Picture1->contentsRect();
    Shape1->setGeometry(inside.left(), inside.top(), tv::twips::toPixelsX(twips, this),
                        tv::twips::toPixelsY(135, this));
}

void PlacementEstimateWindow::showProgress(int position, int count, const QString& leaName)
{
    const double share = double(position) / double(count);
    Shape1->show();
    lblStatus->setText(leaName);
    lblBatchName->setText(m_config.stepCaption);
    lblBatchName->adjustSize();
    lblPercent->setText(vb::Format(share * 100, QStringLiteral("0")) + QStringLiteral(" %"));
    setBarWidth(share * kFullBar);
    // The window is disabled and no events are handled during the run: paint now.
    lblStatus->repaint();
    lblBatchName->repaint();
    lblPercent->repaint();
    Picture1->repaint();
}

void PlacementEstimateWindow::runEstimate()
{
    RunningScope running(this);
    const placement::Scope scope = placement::Scope::of(GlobeParam);
    const QVector<placement::Lea> leas = placement::scopeLeas(scope);
    if (leas.isEmpty()) {
        running.end();
        tv::showMessage(QStringLiteral("Since no Selpa is listed for this Logon,cannot do estimation."));
        return;
    }

    QString failure;
    QStringList reached;
    try {
        reached = placement::run(m_config, scope, leas, [this](int position, int count, const QString& name) {
                      showProgress(position, count, name);
                  }).leaNames;
    } catch (const placement::RunError& e) {
        failure = e.failure();
        reached = e.leaNames();
    }
    running.end();

    if (!failure.isEmpty()) {
        lblBatchName->setText(QStringLiteral("Failed"));
        lblBatchName->adjustSize();
        lblPercent->clear();
        Shape1->hide();
        tv::showMessage(QStringLiteral("The estimate failed and no estimate was changed.\n\n") + failure,
                        tv::PromptIcon::Warning);
        tv::TransferStatus(placement::failedLog(m_config, now(), reached, failure));
        return;
    }
    lblBatchName->setText(QStringLiteral("Completed"));
    lblBatchName->adjustSize();
    setBarWidth(kFullBar);
    lblPercent->setText(QStringLiteral("100 %"));
    tv::TransferStatus(placement::completedLog(m_config, now(), reached));
}
