#pragma once

#include <QString>

class frmMain;
class MainMenus;

// The Period menu: P-1, P-2, Annual and the prior-year corrected P-2 and Annual. A switch sets
// the period in the global context and in the main window's copy, moves the check mark, saves
// the setting, reloads both lists and checks the components that serve the new period.
class PeriodSwitches {
public:
    struct Choice {
        const char* item;
        int period;
        const char* periodText;
        const char* setting;  // the value of the setting "Period"
        bool corrected;
    };
    static const Choice kChoices[5];

    explicit PeriodSwitches(frmMain& window) : m_window(window) {}
    // Makes the five items run their switch.
    void install(MainMenus& menus);
    // Runs the switch of the item, as its click does.
    void choose(const QString& item);

private:
    void normalSwitch(const Choice& choice);
    void correctedSwitch(const Choice& choice);
    void setPeriod(const Choice& choice);

    frmMain& m_window;
};
