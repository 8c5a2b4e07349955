#pragma once

#include <QString>
#include <QStringList>

class frmMain;
class MainMenus;
namespace tv {
struct LaunchContext;
}

// The commands of the File and Tools menus that start work other parts of the program carry out:
// imports, report screens and runs, the funding model, the batch, the SELPA estimates and the
// upload. Each applies its guards (a printer is installed, the highlighted LEA lies in the logon
// county), opens its target modally over the main window and afterwards puts the main window
// back in a consistent state.
class ToolLaunchers {
public:
    explicit ToolLaunchers(frmMain& window) : m_window(window) {}
    // Makes every launcher item run its command.
    void install(MainMenus& menus);
    // Runs the item's command, as its click does.
    void launch(const QString& item);

    // Every launcher item, and the nine that open the report screen.
    static QStringList items();
    static const QStringList& reportItems();

    // The logon-county refusal.
    static QString otherCountyMessage();

    // One row of the launcher table.
    struct Launcher;

private:
    void run(const Launcher& launcher);
    bool logonCountyGuard();
    void reportScreen(const Launcher& launcher);
    void importAscii(const Launcher& launcher);
    void importCertified(const Launcher& launcher);
    void entryScreenReports(const Launcher& launcher);
    void fundingModel(const Launcher& launcher);
    void plain(const Launcher& launcher);
    void savePositions();
    // Keeps the list positions, then opens the target with the main window disabled beneath it.
    void openOverDisabledWindow(const QString& procedure, const QString& target, const tv::LaunchContext& context);
    // The lists after an import: reloaded, on their first rows, the entry-screen list inactive.
    void afterImport(const QString& procedure, bool secondEnable);

    frmMain& m_window;
};
