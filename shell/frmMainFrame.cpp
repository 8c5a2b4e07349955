// The main window's frame: the menus and lists it holds, its controls at their designed places
// (the lists following the window's size), and the status bar's panels.
#include "shell/frmMain.h"

#include "shell/LeaKindSwitches.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/ModeSwitches.h"
#include "shell/PeriodSwitches.h"
#include "shell/ToolLaunchers.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {

// Designed places of the window's controls, in twips: left, top, width, height.
struct Place {
    int left, top, width, height;
};
const Place kLblLeaList{120, 120, 4935, 255};
const Place kCmdSelection[4] = {{240, 4320, 1215, 315}, {1455, 4320, 1215, 315}, {240, 480, 1215, 315}, {1455, 480, 1215, 315}};
const Place kLblTopCaption{240, 840, 11775, 255};
const Place kDgLEA{240, 1080, 11595, 2640};
const Place kLblEntryScreens{120, 3840, 1335, 255};
const Place kLblBottomCaption{1800, 3840, 9735, 255};
const Place kDgForms{240, 4920, 11535, 2640};
// The client area the window opens with: wide enough for the lists as designed.
constexpr int kDesignedWidth = 12075;
constexpr int kDesignedHeight = 8310;

void place(QWidget* w, const Place& p)
{
    w->setGeometry(tv::twips::toPixels(QRect(p.left, p.top, p.width, p.height), w));
}

const char* const kCaptionWidth = "tvDesignedWidth";

// The client area: controls at their designed places; the lists follow the window's size.
class MainArea : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* leaGrid = nullptr;
    QWidget* formsGrid = nullptr;
    QList<QLabel*> captions;  // the lines above the lists, designed wider than their texts

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A caption ends at the window's edge where the window is narrower than its design (a small
        // screen), never short of its own text.
        for (QLabel* caption : std::as_const(captions))
            caption->resize(std::max(caption->sizeHint().width(),
                                     std::min(caption->property(kCaptionWidth).toInt(), this->width() - caption->x())),
                            caption->height());
        // A minimized or tiny window gives sizes below zero; those steps are left out.
        const int width = tv::twips::fromPixelsX(this->width(), this);
        const int height = tv::twips::fromPixelsY(this->height(), this);
        if (leaGrid && width - 2 * kDgLEA.left > 0)
            place(leaGrid, {kDgLEA.left, kDgLEA.top, width - 2 * kDgLEA.left, kDgLEA.height});
        if (formsGrid) {
            const int formsWidth = width - 2 * kDgForms.left;
            const int formsHeight = height - kDgForms.top - 20;
            place(formsGrid, {kDgForms.left, kDgForms.top, formsWidth > 0 ? formsWidth : kDgForms.width,
                              formsHeight > 0 ? formsHeight : kDgForms.height});
        }
    }
};

} // namespace

void frmMain::buildFrame()
{
    m_menus = new MainMenus(menuBar(), this);
    m_lists = tv::createMainLists(*this);
    m_periodSwitches = std::make_unique<PeriodSwitches>(*this);
    m_leaKindSwitches = std::make_unique<LeaKindSwitches>(*this);
    m_modeSwitches = std::make_unique<ModeSwitches>(*this);
    m_toolLaunchers = std::make_unique<ToolLaunchers>(*this);

    auto* area = new MainArea(this);
    area->setObjectName(QStringLiteral("MainArea"));
    setCentralWidget(area);

    auto label = [area](const QString& text, const char* name, const Place& p, bool bold) {
        auto* l = new QLabel(text, area);
        l->setObjectName(QLatin1String(name));
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        place(l, p);
        // The designed widths were measured for another font; a label never cuts its text.
        if (l->width() < l->sizeHint().width())
            l->resize(l->sizeHint().width(), l->height());
        return l;
    };
    m_lblLeaList = label(QStringLiteral("LEA List"), "lblLeaList", kLblLeaList, true);
    m_lblTopCaption = label(QStringLiteral("Click on the first column of any row to toggle the SELECTION"), "lblTopCaption",
                            kLblTopCaption, false);
    m_lblEntryScreens = label(QStringLiteral("Entry Screens"), "lblEntryScreens", kLblEntryScreens, true);
    m_lblEntryScreens->setToolTip(QStringLiteral("Double click on the Screens names listed below to make changes"));
    m_lblBottomCaption = label(QStringLiteral("You must select an LEA to activate the Entry Screens"), "lblBottomCaption",
                               kLblBottomCaption, false);
    for (QLabel* caption : {m_lblTopCaption, m_lblBottomCaption}) {
        caption->setProperty(kCaptionWidth, caption->width());
        area->captions << caption;
    }
    for (int i = 0; i < 4; ++i) {
        m_cmdSelection[i] = new QPushButton(i % 2 == 0 ? QStringLiteral("Select All") : QStringLiteral("Deselect All"), area);
        m_cmdSelection[i]->setObjectName(QStringLiteral("cmdSelection%1").arg(i));
        // Both lists have a pair of these buttons: heard, each says which list it marks.
        m_cmdSelection[i]->setAccessibleName(m_cmdSelection[i]->text() +
                                             (i < 2 ? QStringLiteral(" Entry Screens") : QStringLiteral(" LEAs")));
        place(m_cmdSelection[i], kCmdSelection[i]);
    }
    area->leaGrid = m_lists->dgLEA();
    area->formsGrid = m_lists->dgForms();
    area->leaGrid->setParent(area);
    area->formsGrid->setParent(area);
    place(area->leaGrid, kDgLEA);
    place(area->formsGrid, kDgForms);
    // Focus order as the window reads from the top: each list's Select All and Deselect All above
    // it, then the list; the LEA list first. (The focus starts on the LEA grid.)
    const QList<QWidget*> order{m_cmdSelection[2], m_cmdSelection[3], area->leaGrid,
                                m_cmdSelection[0], m_cmdSelection[1], area->formsGrid};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // The panels in a row that scrolls sideways where the window is narrower than their texts
    // (at 200 % a small screen has no room for them side by side): a panel never cuts its text.
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("StBarMainPanels"));
    auto* row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(panels);
        m_panels[i]->setObjectName(QStringLiteral("StBarMainPanel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        m_panels[i]->setSizePolicy(i == 2 ? QSizePolicy::MinimumExpanding : QSizePolicy::Minimum,
                                   QSizePolicy::Preferred);
        row->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("StBarMainScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);  // a row of texts, no control
    scroller->setWidget(panels);
    const auto fitHeight = [scroller, panels](int, int max) {
        scroller->setFixedHeight(panels->sizeHint().height() +
                                 (max > 0 ? scroller->horizontalScrollBar()->sizeHint().height() : 0));
    };
    connect(scroller->horizontalScrollBar(), &QScrollBar::rangeChanged, scroller, fitHeight);
    fitHeight(0, 0);
    statusBar()->addWidget(scroller, 1);
    statusBar()->setObjectName(QStringLiteral("StBarMain"));
    statusBar()->setSizeGripEnabled(true);
    auto showDate = [this] { m_panels[4]->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))); };
    showDate();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showDate);
    clock->start(60 * 1000);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The menu bar holds the focus only while a title is lit: it is no control to come back to.
        if (now && isAncestorOf(now) && now != menuBar())
            m_lastFocus = now;
    });

    const QSize client = tv::twips::toPixels(QSize(kDesignedWidth, kDesignedHeight), this);
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
}
