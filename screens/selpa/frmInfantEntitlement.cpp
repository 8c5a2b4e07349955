#include "screens/selpa/frmInfantEntitlement.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "screens/selpa/InfantEntitlement.h"
#include "shell/LaunchTargets.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmInfantEntitlement");
const QString kLineBreak = QStringLiteral("\r\n");
constexpr double kFullBar = 7750;

frmInfantEntitlement::Clock& clockSlot()
{
    static frmInfantEntitlement::Clock clock;
    return clock;
}

frmInfantEntitlement::ProgressWatch& watchSlot()
{
    static frmInfantEntitlement::ProgressWatch watch;
    return watch;
}

QDateTime now()
{
    return clockSlot() ? clockSlot()() : QDateTime::currentDateTime();
}

QLabel* boldLabel(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(tv::twips::toPixels(twips, parent));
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
        QCoreApplication::processEvents();
        tv::ScreenMouseEnabled(true);
    }

private:
    QWidget* m_window;
    bool m_ended = false;
};

} // namespace

frmInfantEntitlement::frmInfantEntitlement(const clsGlobalParam& globeParam, QWidget* parent)
    : QDialog(parent), GlobeParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Infant Entitlement Reporting"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(tv::twips::toPixels(QSize(9600, 2300), this));

    lblStatus = boldLabel(this, QStringLiteral("lblStatus"), {120, 360, 7815, 255});
    lblBatchName = boldLabel(this, QStringLiteral("lblBatchName"), {120, 1320, 5400, 255});
    lblPercent = boldLabel(this, QStringLiteral("lblPercent"), {6870, 1320, 1065, 255});
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setGeometry(tv::twips::toPixels(QRect(120, 1620, 7815, 255), this));
    Shape1 = new QFrame(Picture1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette bar = Shape1->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 0xC0));
    Shape1->setPalette(bar);
    setBarWidth(0);
    Shape1->hide();

    cmdStart = new QPushButton(QStringLiteral("&Start"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(tv::twips::toPixels(QRect(8160, 840, 1215, 435), this));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tv::twips::toPixels(QRect(8160, 1440, 1215, 435), this));
    setTabOrder(cmdStart, cmdClose);
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmInfantEntitlement::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        frmInfantEntitlement window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmInfantEntitlement::setClock(Clock clock)
{
    clockSlot() = std::move(clock);
}

void frmInfantEntitlement::setProgressWatch(ProgressWatch watch)
{
    watchSlot() = std::move(watch);
}

void frmInfantEntitlement::cmdClose_Click()
{
    reject();
}

void frmInfantEntitlement::cmdStart_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdStart_Click"), [this] { runBatch(); });
}

void frmInfantEntitlement::setBarWidth(double twips)
{
    m_barTwips = twips;
    const QRect inside = Picture1->contentsRect();
    Shape1->setGeometry(inside.left(), inside.top(), tv::twips::toPixelsX(twips, this), inside.height());
}

void frmInfantEntitlement::runBatch()
{
    lblStatus->clear();
    lblBatchName->clear();
    lblPercent->clear();
    Shape1->hide();
    setBarWidth(0);

    RunningScope running(this);
    const QVector<infant::EntitlementUnit> units = infant::entitlementUnits(GlobeParam);
    if (units.isEmpty()) {
        running.end();
        tv::showMessage(QStringLiteral("Since no SELPA AU is listed for this Logon,cannot calculate Infant Entitlement."));
        return;
    }
    Shape1->show();
    lblBatchName->setText(QStringLiteral("Calculating [Infant Entitlement]"));
    QString lines;
    QString failure;
    const int count = int(units.size());
    for (int i = 0; i < count && failure.isEmpty(); ++i) {
        const infant::EntitlementUnit& unit = units.at(i);
        const double share = double(i + 1) / double(count);
        lblStatus->setText(unit.name);
        lblPercent->setText(vb::Format(share * 100, QStringLiteral("0")) + QStringLiteral(" %"));
        setBarWidth(share * kFullBar);
        // The window takes no input during the run: paint the progress now.
        repaint();
        if (watchSlot())
            watchSlot()(lblStatus->text(), lblPercent->text());
        lines += QLatin1Char('\t') + QStringLiteral("LEA - ") + unit.name + kLineBreak;
        for (;;) {
            try {
                infant::calculateUnitEntitlement(unit, GlobeParam.ReportYear, GlobeParam.ReportPeriod);
                break;
            } catch (...) {
                const tv::ErrorInfo info =
                    tv::errorFromException(std::current_exception(), kModule, QStringLiteral("InfantEntitlement"));
                if (tv::ReportError(info) == tv::ErrorChoice::Retry)
                    continue;
                failure = QStringLiteral("Operation Failed. The infant entitlement of %1 was not calculated and "
                                         "its rows were left as they were: %2")
                              .arg(unit.name, info.description);
                break;
            }
        }
    }
    running.end();
    const QString header = infant::entitlementLogHeader(now()) + kLineBreak + kLineBreak + lines + kLineBreak + kLineBreak;
    if (!failure.isEmpty()) {
        lblBatchName->setText(QStringLiteral("Stopped"));
        tv::TransferStatus(header + failure + kLineBreak);
        return;
    }
    lblBatchName->setText(QStringLiteral("Completed"));
    setBarWidth(kFullBar);
    lblPercent->setText(QStringLiteral("100 %"));
    tv::TransferStatus(header + QStringLiteral("Operation Completed.") + kLineBreak);
}
