#pragma once

#include "core/clsGlobalParam.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class MainMenus;
class PeriodSwitches;
class LeaKindSwitches;
class ModeSwitches;
class ToolLaunchers;

namespace tv {
class MainLists;
}

// The main window: the hub once a user has logged on. This is its frame: the menus fitted to the
// logon group, the places of the two lists, caption and status bar, resize, and the close by
// Logout, Exit or the close box. The lists, the menu tree and the mode switches live in their
// own classes.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window while it exists.
    static frmMain* instance();

    // The main window's own copy of the global context, taken at its start: the logon LEA and,
    // after a period switch, the period. Dialogs opened from the menus work on it.
    clsGlobalParam GParam;
    // True while the LEA list's select-all or deselect-all walks its rows.
    bool mblnLEABathMode = false;

    MainMenus& menus() const { return *m_menus; }
    tv::MainLists& lists() const { return *m_lists; }
    PeriodSwitches& periodSwitches() const { return *m_periodSwitches; }
    LeaKindSwitches& leaKindSwitches() const { return *m_leaKindSwitches; }
    ModeSwitches& modeSwitches() const { return *m_modeSwitches; }
    ToolLaunchers& toolLaunchers() const { return *m_toolLaunchers; }

    // Panels 1 to 5 of StBarMain: title and version, user, year and period, mode, date.
    QLabel* statusPanel(int panel) const;
    void setUserPanel(const QString& userName);
    QLabel* lblLeaList() const { return m_lblLeaList; }
    QLabel* lblTopCaption() const { return m_lblTopCaption; }
    QLabel* lblEntryScreens() const { return m_lblEntryScreens; }
    QLabel* lblBottomCaption() const { return m_lblBottomCaption; }
    // Items 0 "Select All" and 1 "Deselect All" of the entry-screen list, 2 and 3 of the LEA list.
    QPushButton* cmdSelection(int index) const { return m_cmdSelection[index]; }

    // True while either "&Corrected" item of the Period menu is checked.
    bool correctionsMode() const;

    void RefreshTitle();
    // Caption and menu states of the listed LEA kind, then the LEA list itself.
    void RefreshLEAs();
    // Both lists again from the database, the LEA list back on SavedLeaPosition.
    void RefreshTopandBottomGrid(bool bNoShowMessage);
    // The entry-screen list for the category of the first checked LEA-kind item.
    void Refresh_Forms_By_Category();
    // Category of the listed kind: by UserGroup and the checked item ("A", "R", "CA", "T", "S").
    QString listedCategory() const;
    void DisableFormsGrid();
    void EnableMouse(bool enabled);
    void MenuUnCheck();
    void EnableDisableMenu();
    // Every menu item's availability from the mode, the logon group and the LEA list, as they are
    // now: at the start, whenever they change, and whenever the window is enabled again.
    void fitMenus();
    void CountyTaxOnlyMenu();

    void mnuNew_PrinterSetup_Click();
    void mnuNew_Logout_Click();
    void mnuNew_Exit_Click();
    void mnuHelp_Help_Click();
    void mnuHelp_About_Click();
    void mnuTools_UserInfo_Click();
    void mnuTools_ContactInfo_Click();
    // Called by the certified-data import when it closes, for the list that is checked.
    void mnuLEA_SD_Attendance_Click();
    void mnuLEA_Charter_Attendance_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildFrame();
    void Form_Load();
    void OnFormOpen();
    void checkStartPeriod();
    void installHandlers();
    void Form_Unload();

    MainMenus* m_menus = nullptr;
    std::unique_ptr<tv::MainLists> m_lists;
    std::unique_ptr<PeriodSwitches> m_periodSwitches;
    std::unique_ptr<LeaKindSwitches> m_leaKindSwitches;
    std::unique_ptr<ModeSwitches> m_modeSwitches;
    std::unique_ptr<ToolLaunchers> m_toolLaunchers;
    QLabel* m_panels[5] = {};
    QLabel* m_lblLeaList = nullptr;
    QLabel* m_lblTopCaption = nullptr;
    QLabel* m_lblEntryScreens = nullptr;
    QLabel* m_lblBottomCaption = nullptr;
    QPushButton* m_cmdSelection[4] = {};
    bool m_unloaded = false;
    QPointer<QWidget> m_lastFocus;  // the window's control that last had the keyboard focus
};
