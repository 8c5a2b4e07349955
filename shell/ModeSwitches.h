#pragma once

#include <QString>

class frmMain;
class MainMenus;

// The main window's two other modes, each on a database file of its own: forecasting, on one
// copy of the data per forecast year with the state parameters, preloads and SELPA parameters
// frozen beside the edited ones, and reconciliation, on the reconciliation file. Every switch
// re-points the shared connection and logs the user out; the next logon shows the mode. A switch
// refused (a damaged file chosen, Cancel) leaves the user logged on where they were.
class ModeSwitches {
public:
    explicit ModeSwitches(frmMain& window) : m_window(window) {}
    // Makes the four forecast-year items, the three forecasting-parameter items and the
    // reconciliation item run their commands.
    void install(MainMenus& menus);

    // A forecast-year item (0 for FY 2003-2004 .. 3 for FY 2006-2007): enters forecasting on that
    // year's file, leaves it when that year is the one being worked on.
    void mnuFY_Click(int year);
    // Enters, changes or leaves forecasting mode by ForecastYearIndex; with Cancel, returns to
    // certification mode whatever the state. Ends with the logout, unless the switch was refused
    // before anything changed or the working database was found damaged.
    void ToggleForecastingMode(bool Cancel);

    // The three forecasting parameter screens; outside forecasting mode each says where it works.
    void mnuParam_Click();
    void mnuPreload_Click();
    void mnuSelpaParams_Click();

    // Leaves reconciliation mode, or lets the user choose the reconciliation file and enter it.
    void mnuReconciliation_Click();

    // The forecast year whose file the shared connection works on, -1 outside forecasting.
    static int openForecastYear();

private:
    // How a switch into a forecasting year ended: done, refused before anything was closed (the
    // user stays where they were), or failed after, returning to certification mode.
    enum class Switch { Done, Stayed, Failed };
    Switch forecastingPath(int year);
    // Whether the working database a year is built from passes its whole check; else the damaged
    // road is taken (the work is on it) or the refusal told.
    static bool workingSourceSound(const QString& working);
    void certificationPath();
    // Does the open database hold rows for the logon contact?
    bool preloadRowsExist() const;
    bool selpaParamRowsExist() const;
    void openForecastScreen(const QString& target);
    void logout();

    frmMain& m_window;
};
