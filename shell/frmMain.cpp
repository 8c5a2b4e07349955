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
#include "platform/WindowLoss.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmMain");
QPointer<frmMain> gMainWindow;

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

    // A logout asked for once the working database was found damaged ends the program instead, as
    // the damage's message says.
    const bool logout = LogoutText == QLatin1String("LogOut");
    LogoutText.clear();
    if (logout && !tv::endingForDamage()) {
        // The connection stays open on the database of the current mode.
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
