#include "batch/frmECPBP.h"

#include "batch/ExtraordinaryCostPool.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/DbError.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "shell/LaunchTargets.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmECPBP");
const QString kCalculating = QStringLiteral("Calculating [Extraordinary Cost Pool]");
constexpr double kFullBar = 7750;
// Labels carry no height of their own in the layout: one line of bold 8-point text.
constexpr int kLabelHeight = 255;

frmECPBP::Clock& clockSlot()
{
    static frmECPBP::Clock clock;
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

QLabel* boldLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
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

frmECPBP::frmECPBP(const clsGlobalParam& globeParam, QWidget* parent) : QDialog(parent), GlobeParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Extraordinary Cost Pool"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(tv::twips::toPixels(QSize(9450, 2595), this));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 0, 8090, 2535, this));

    lblBatchName = boldLabel(Frame1, QStringLiteral("lblBatchName"));
    // The caption "Calculating [Extraordinary Cost Pool]" is wider than the label's 1935 twips:
    // the label grows to its text instead of cutting it.
    lblBatchName->setGeometry(twipsRect(120, 1980, 1935, kLabelHeight, this));
    lblBatchName->setMinimumSize(lblBatchName->size());
    lblPercent = boldLabel(Frame1, QStringLiteral("lblPercent"));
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

void frmECPBP::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        frmECPBP window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmECPBP::setClock(Clock clock)
{
    clockSlot() = std::move(clock);
}

void frmECPBP::cmdClose_Click()
{
    reject();
}

void frmECPBP::cmdStart_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdStart_Click"), [this] { runBatch(); });
}

void frmECPBP::setBarWidth(double twips)
{
    m_barTwips = twips;
    const QRect inside = Picture1->contentsRect();
    Shape1->setGeometry(inside.left(), inside.top(), tv::twips::toPixelsX(twips, this),
                        tv::twips::toPixelsY(135, this));
}

void frmECPBP::showProgress(int position, int count)
{
    const double share = double(position) / double(count);
    Shape1->show();
    lblBatchName->setText(kCalculating);
    lblBatchName->adjustSize();
    lblPercent->setText(vb::Format(share * 100, QStringLiteral("0")) + QStringLiteral(" %"));
    setBarWidth(share * kFullBar);
    // The window is disabled and no events are handled during the run: paint now.
    lblBatchName->repaint();
    lblPercent->repaint();
    Picture1->repaint();
}

void frmECPBP::runBatch()
{
    // Each Start repeats the whole run from an empty display.
    lblBatchName->clear();
    lblPercent->clear();
    Shape1->hide();
    setBarWidth(100);

    RunningScope running(this);
    const ExtraordinaryCostPool::Scope scope{GlobeParam.CountyID, GlobeParam.ReportYear, GlobeParam.ReportPeriod};
    ExtraordinaryCostPool::Outcome outcome;
    QString failure;
    try {
        outcome = ExtraordinaryCostPool::run(scope, [this](int position, int count) { showProgress(position, count); });
    } catch (const tv::DbError& e) {
        failure = e.fullText();
    } catch (...) {
        lblBatchName->setText(QStringLiteral("Failed"));
        lblPercent->clear();
        throw;
    }
    running.end();

    if (!failure.isEmpty()) {
        lblBatchName->setText(QStringLiteral("Failed"));
        lblBatchName->adjustSize();
        lblPercent->clear();
        Shape1->hide();
        tv::showMessage(QStringLiteral("The Extraordinary Cost Pool run failed and no claim was changed.\n\n") + failure,
                        tv::PromptIcon::Warning);
        tv::TransferStatus(ExtraordinaryCostPool::failedLog(now(), failure));
        return;
    }
    lblBatchName->setText(QStringLiteral("Completed"));
    lblBatchName->adjustSize();
    setBarWidth(kFullBar);
    lblPercent->setText(QStringLiteral("100 %"));
    tv::TransferStatus(ExtraordinaryCostPool::completedLog(now(), outcome.leaNames));
}
