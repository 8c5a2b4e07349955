#include "shell/frmMain.h"

#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/WorkModes.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "shell/LeaKindSwitches.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/MenuCommands.h"
#include "shell/ModeSwitches.h"
#include "shell/PeriodSwitches.h"
#include "shell/ToolLaunchers.h"
#include "shell/frmAbout.h"
#include "shell/frmLogon.h"
#include "shell/frmNewUser.h"
#include "shell/modShell.h"
#include "platform/Twips.h"
#include "platform/WindowLoss.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString kModule = QStringLiteral("frmMain");
QPointer<frmMain> gMainWindow;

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

struct CategoryRule {
    int userGroup;
    const char* checkedItem;  // nullptr: the group alone decides
    const char* category;
};
// The category a reload lists, by listed group and LEA-kind check mark.
const CategoryRule kReloadCategories[] = {
    {3, "mnuLEA_SD_Attendance", "A"}, {3, "mnuLEA_SD_Revenue", "R"}, {4, nullptr, "CA"},
    {2, "mnuLEA_COE_Attendance", "A"}, {2, "mnuLEA_COE_Revenue", "R"}, {7, nullptr, "T"},
    {5, nullptr, "S"},
};
// The category of the first checked LEA-kind item, in this order.
const CategoryRule kCheckedCategories[] = {
    {0, "mnuLEA_Charter_Attendance", "CA"}, {0, "mnuLEA_COE_Attendance", "A"}, {0, "mnuLEA_SD_Attendance", "A"},
    {0, "mnuLEA_SD_Revenue", "R"},          {0, "mnuTAX_SD", "T"},             {0, "mnuLEA_COE_Revenue", "R"},
    {0, "mnuSELPA", "S"},
};

struct ForecastYear {
    const char* panel;
    const char* item;
};
const ForecastYear kForecastYears[] = {
    {"Forecasting 2003-2004", "mnuFY0"},
    {"Forecasting 2004-2005", "mnuFY1"},
    {"Forecasting 2005-2006", "mnuFY2"},
    {"Forecasting 2006-2007", "mnuFY3"},
};

// LEA selections a logon group leaves behind, cleared at close by its own LEA.
struct SelectionClear {
    int logonGroup;
    const char* sql;
    int clsGlobalParam::*key;
};
const SelectionClear kSelectionClears[] = {
    {3, "update QOR_LEAS set SELECTED='No' WHERE SCHOOL_DISTRICT_ID = ?", &clsGlobalParam::DistrictID},
    {4, "update QOR_LEAS set SELECTED='No' WHERE SCHOOL_ID = ?", &clsGlobalParam::SchoolId},
    {2, "update QOR_LEAS set SELECTED='No' WHERE COUNTY_ID = ?", &clsGlobalParam::CountyID},
};

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    gMainWindow = this;
    // An import's rows are listed as soon as it has written them, beneath its screen still open.
    tv::setStoredRowsChangedHandler([] {
        if (frmMain* main = frmMain::instance())
            main->RefreshTopandBottomGrid(true);
    });
    buildFrame();
    installHandlers();
    Form_Load();
    // The user's first key goes to the LEA grid whatever the group: left to the window, the focus
    // went to the first control enabled when the window came up (for a SELPA user, Select All).
    m_lists->dgLEA()->setFocus(Qt::OtherFocusReason);
}

frmMain::~frmMain()
{
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

frmMain* frmMain::instance()
{
    return gMainWindow;
}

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

void frmMain::installHandlers()
{
    struct Handler {
        const char* item;
        void (frmMain::*run)();
    };
    static const Handler handlers[] = {
        {"mnuNew_PrinterSetup", &frmMain::mnuNew_PrinterSetup_Click},
        {"mnuNew_Logout", &frmMain::mnuNew_Logout_Click},
        {"mnuNew_Exit", &frmMain::mnuNew_Exit_Click},
        {"mnuHelp_Help", &frmMain::mnuHelp_Help_Click},
        {"mnuHelp_About", &frmMain::mnuHelp_About_Click},
        {"mnuTools_UserInfo", &frmMain::mnuTools_UserInfo_Click},
        {"mnuTools_ContactInfo", &frmMain::mnuTools_ContactInfo_Click},
    };
    for (const Handler& h : handlers)
        m_menus->setHandler(QLatin1String(h.item), [this, run = h.run] { (this->*run)(); });
    m_periodSwitches->install(*m_menus);
    m_leaKindSwitches->install(*m_menus);
    m_modeSwitches->install(*m_menus);
    m_toolLaunchers->install(*m_menus);
    tv::installMenuCommands(*this, *m_menus);
}

void frmMain::Form_Load()
{
    clsGlobalParam& g = gGlobalParam;
    auto step = [](const std::function<void()>& fn) { tv::runAction(kModule, QStringLiteral("Form_Load"), fn); };
    step([this] { m_panels[0]->setText(QStringLiteral("Tallyvane  -  Version  ") + tv::shownVersionText()); });
    step([&] { m_menus->applyStartupRules(g.LogonUserGroup, g.ReportPeriod); });
    mblnLEABathMode = false;
    step([&] {
        GParam = clsGlobalParam();
        g.CopyTo(GParam);
    });
    step([this] {
        strOpenFormName = QStringLiteral("frmMain");
        OnFormOpen();
    });
    step([this] { checkStartPeriod(); });
    step([this] { RefreshLEAs(); });
    step([this] { RefreshTitle(); });
    tv::runAction(kModule, QStringLiteral("ToggleMenu"), [&] { m_menus->ToggleMenu(g.LogonUserGroup, g.UserGroup); });
    fitMenus();
}

void frmMain::OnFormOpen()
{
    tv::OnFormOpen(GParam);
    m_cmdSelection[2]->show();
    m_cmdSelection[3]->show();
    m_lists->setFormsGridEnabled(false);
    for (QPushButton* b : m_cmdSelection)
        b->setEnabled(false);
    setEnabled(true);
}

void frmMain::checkStartPeriod()
{
    // Exactly one Period item ends up checked; nothing is unchecked, the menu starts clear.
    clsGlobalParam& g = gGlobalParam;
    if (g.ReportPeriod == 1) {
        m_menus->apply(QStringLiteral("mnuPeriod_P1"), MainMenus::Check);
        g.PeriodText = QStringLiteral("P-1");
    } else if (g.ReportPeriod == 2) {
        m_menus->apply(gPeriodSetting == QLatin1String("PY_P2") ? QStringLiteral("mnu_PY_P2") : QStringLiteral("mnuPeriod_P2"),
                       MainMenus::Check);
        g.PeriodText = QStringLiteral("P-2");
    } else {
        m_menus->apply(gPeriodSetting == QLatin1String("PY_ANNUAL") ? QStringLiteral("mnu_PY_Annual")
                                                                   : QStringLiteral("mnuPeriod_Annual"),
                       MainMenus::Check);
        g.PeriodText = QStringLiteral("Annual");
    }
}

QLabel* frmMain::statusPanel(int panel) const
{
    return m_panels[panel - 1];
}

void frmMain::setUserPanel(const QString& userName)
{
    m_panels[1]->setText(userName);
}

bool frmMain::correctionsMode() const
{
    return m_menus->isChecked(QStringLiteral("mnu_PY_P2")) || m_menus->isChecked(QStringLiteral("mnu_PY_Annual"));
}

void frmMain::RefreshTitle()
{
    tv::runAction(kModule, QStringLiteral("RefreshTitle"), [this] {
        const clsGlobalParam& g = gGlobalParam;
        const QString correction = correctionsMode() ? QStringLiteral(" Correction") : QString();
        setWindowTitle(QStringLiteral("Tallyvane MAIN MENU \\ ") + g.FiscalYearText + QStringLiteral(" \\ ") + g.PeriodText +
                       correction);
        if (g.ForecastingMode) {
            if (ForecastYearIndex >= 0 && ForecastYearIndex < 4) {
                m_panels[3]->setText(QLatin1String(kForecastYears[ForecastYearIndex].panel));
                m_menus->apply(QLatin1String(kForecastYears[ForecastYearIndex].item), MainMenus::Check);
            }
        } else if (g.ReconciliationMode) {
            m_panels[3]->setText(QStringLiteral("Reconciliation"));
            m_menus->apply(QStringLiteral("mnuReconciliation"), MainMenus::Check);
        } else {
            m_panels[3]->setText(QStringLiteral("Certification"));
            ModeText.clear();
        }
        fitMenus();
        m_panels[2]->setText(g.FiscalYearText + QStringLiteral("  ") + g.PeriodText + correction);
        m_panels[1]->setText(g.Username);
    });
}

void frmMain::RefreshLEAs()
{
    tv::runAction(kModule, QStringLiteral("RefreshLEAs"), [this] {
        const clsGlobalParam& g = gGlobalParam;
        const QString caption = MainMenus::leaListCaption(g.UserGroup);
        if (!caption.isEmpty())
            m_lblLeaList->setText(caption);
        m_menus->applyLeaListRules(g.UserGroup, g.LogonUserGroup);
        m_lists->refresh_LEA();
    });
}

QString frmMain::listedCategory() const
{
    for (const CategoryRule& r : kReloadCategories) {
        if (r.userGroup != gGlobalParam.UserGroup)
            continue;
        if (!r.checkedItem || m_menus->isChecked(QLatin1String(r.checkedItem)))
            return QLatin1String(r.category);
    }
    return {};
}

void frmMain::RefreshTopandBottomGrid(bool bNoShowMessage)
{
    if (!bNoShowMessage)
        tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    gGlobalParam.CountyID = GParam.CountyID;
    m_lists->syncLeaCorrections();
    RefreshLEAs();
    const QString category = listedCategory();
    if (!category.isEmpty())
        m_lists->refreshForms(category);
    if (SavedLeaPosition > 0 && SavedLeaPosition <= m_lists->leaCount())
        m_lists->moveLeaTo(SavedLeaPosition);
    tv::ShowWaitMsg(QString());
}

void frmMain::Refresh_Forms_By_Category()
{
    for (const CategoryRule& r : kCheckedCategories) {
        if (m_menus->isChecked(QLatin1String(r.checkedItem))) {
            m_lists->refreshForms(QLatin1String(r.category));
            return;
        }
    }
}

void frmMain::DisableFormsGrid()
{
    m_lists->setFormsGridEnabled(false);
    m_cmdSelection[0]->setEnabled(false);
    m_cmdSelection[1]->setEnabled(false);
    tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    EnableMouse(false);
    RefreshTitle();
    MenuUnCheck();
    EnableDisableMenu();
}

void frmMain::EnableMouse(bool enabled)
{
    if (enabled)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    setEnabled(enabled);
}

void frmMain::MenuUnCheck()
{
    for (const QString& item : MainMenus::leaKindItems())
        m_menus->apply(item, MainMenus::Clear);
}

void frmMain::EnableDisableMenu()
{
    fitMenus();
}

void frmMain::fitMenus()
{
    if (!m_menus || !m_lists)
        return;
    const clsGlobalParam& g = gGlobalParam;
    m_menus->fitAvailability({tv::workModeOf(g), g.LogonUserGroup, m_lists->leaCount() > 0});
}

void frmMain::CountyTaxOnlyMenu()
{
    m_menus->CountyTaxOnlyMenu();
}

void frmMain::mnuNew_PrinterSetup_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuNew_PrinterSetup_Click"), [this] { tv::ShowPrinterSetup(this); });
}

void frmMain::mnuNew_Logout_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuNew_Logout_Click"), [this] {
        tv::ShowWaitMsg(QStringLiteral("Logging Out..."));
        tv::Time_Process();
        tv::ShowWaitMsg(QString());
        LogoutText = QStringLiteral("LogOut");
        close();
    });
}

void frmMain::mnuNew_Exit_Click()
{
    close();
}

void frmMain::mnuHelp_Help_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuHelp_Help_Click"),
                  [] { tv::ShowHelpKeyword(tv::kHelpFileMain, QStringLiteral("Main Menu")); });
}

void frmMain::mnuHelp_About_Click()
{
    tv::runAction(kModule, QStringLiteral("mnuHelp_About_Click"), [this] {
        frmAbout about(this);
        tv::PromptService::instance().execDialog(about);
    });
}

void frmMain::mnuTools_UserInfo_Click()
{
    frmNewUser::mnuTools_UserInfo_Click(GParam, this);
}

void frmMain::mnuTools_ContactInfo_Click()
{
    frmNewUser::mnuTools_ContactInfo_Click(GParam, m_lists->currentLea(), this);
}

void frmMain::mnuLEA_SD_Attendance_Click()
{
    m_leaKindSwitches->choose(QStringLiteral("mnuLEA_SD_Attendance"));
}

void frmMain::mnuLEA_Charter_Attendance_Click()
{
    m_leaKindSwitches->choose(QStringLiteral("mnuLEA_Charter_Attendance"));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // The day's work is kept at its first Exit; a user who will not end without a backup stays.
        // A lost window cannot stay, nor ask: there is nothing left to go on in.
        // A damaged file keeps no backup: the next start offers the newest good one instead.
        if (LogoutText != QLatin1String("LogOut") && !tv::endingForDamage()
            && !tv::backupAtFirstExitOfDay(!tv::isNativeWindowLost(this))) {
            event->ignore();
            return;
        }
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Enabled again at the end of a run or a modal window: the items follow the state, never the
    // window's enabling.
    if (event->type() == QEvent::EnabledChange && isEnabled())
        fitMenus();
    // Disabling the window for a piece of work takes the keyboard focus from it; enabled again,
    // the control that had it (the LEA grid when that one cannot) takes it back, so the user's
    // next key goes on where it was.
    if (event->type() != QEvent::EnabledChange || !isEnabled() || !isVisible())
        return;
    if (QWidget* now = QApplication::focusWidget(); now && isAncestorOf(now))
        return;
    QWidget* back = m_lastFocus && m_lastFocus->isEnabled() && m_lastFocus->isVisible() ? m_lastFocus.data()
                                                                                       : m_lists->dgLEA();
    back->setFocus(Qt::OtherFocusReason);
}

void frmMain::Form_Unload()
{
    const QString procedure = QStringLiteral("Form_Unload");
    // Nothing more is written into a damaged file.
    if (!tv::endingForDamage())
        tv::runAction(kModule, procedure, [this] {
            tv::Connection& db = tv::sharedConnection();
            tv::Transaction transaction(db);
            for (const SelectionClear& c : kSelectionClears)
                if (c.logonGroup == GParam.LogonUserGroup)
                    db.execute(QLatin1String(c.sql), {GParam.*c.key});
            db.execute(QStringLiteral("update ZAV_VELK_FORMS set SELECTED='No'"));
            transaction.commit();
        });
    tv::pumpEvents();
    tv::unloadAllForms(this);

    if (LogoutText == QLatin1String("LogOut")) {
        // The connection stays open on the database of the current mode.
        LogoutText.clear();
        tv::showLogon();
        return;
    }
    tv::pumpEvents();
    EndApp();
    tv::pumpEvents();
    tv::runAction(kModule, procedure, [this] {
        m_lists->detach();
        if (gAdoUtils) {
            gAdoUtils->CloseConn();
            gAdoUtils.reset();
        }
    });
    tv::endProgram();
}
