#pragma once

#include <QString>

class frmMain;
class MainMenus;

// The LEA menu: which kind of LEA the LEA list shows, and with it the category of entry screens
// offered. A switch sets UserGroup of the global context (LogonUserGroup stays), checks its item
// and reloads both lists.
class LeaKindSwitches {
public:
    struct Kind {
        const char* item;
        int userGroup;
        bool refusedInCorrectedP2;  // SELPA and Taxes have no P-2 corrections
    };
    static const Kind kKinds[7];

    explicit LeaKindSwitches(frmMain& window) : m_window(window) {}
    void install(MainMenus& menus);
    // Runs the switch of the item, as its click does.
    void choose(const QString& item);

private:
    void run(const Kind& kind);

    frmMain& m_window;
};
