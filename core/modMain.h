#pragma once

#include <QString>
#include <functional>

class clsGlobalParam;
class clsMyAdoUtils;
namespace tv {
class Connection;
struct CertificateUpgrade;
}

// The raw "Period" setting: "1", "2", "3", or "PY_P2"/"PY_ANNUAL" in prior-year correction mode.
extern QString gPeriodSetting;
// "3.18" for version 3.1.8, shown after "  -  Version  ".
extern QString gVersionText;
// The running process's identifier.
extern qint64 gProcessId;

// Fills gPeriodSetting, ReportPeriod and BasePath of the global context from the settings store. A
// "Period" value other than the five the program writes falls back to period 1 (correction mode
// off) and is reported once.
void ReadSettings();
// Writes "BasePath" and "Period" from the global context and gPeriodSetting.
void SaveSettings();
// Sets PeriodText of the global context from its ReportPeriod ("P-1", "P-2", "Annual", else "") and
// answers it.
QString getPeriodText();

// " Order by " and the table's key columns joined by ", "; "" for a table without a key. An empty
// table name means the context's formname. Reads the shared connection unless one is given.
QString GetSortOrder(const clsGlobalParam& context, const QString& table, tv::Connection* connection = nullptr);

namespace tv {

enum class StartupResult {
    Ready,              // every check passed; the logon form comes next
    FoldersMissing,     // "Import", "Export" or "Help" is missing beside the program
    DatabaseMissing,    // the database file is not there
    DatabaseUnusable,   // empty, damaged, read-only, not a database, or held by another program
    ComponentsMissing,  // a period's component is not configured or cannot be created
};

// The start-up checks after the single-instance test, for the program in `programFolder`:
// folders, database (created from the shipped scripts on a first start with the default path),
// "BasePath", settings, the shared connection (refused when the file is empty, damaged, read-only
// or held by another program) and the components of periods 1 to 3. Every message goes through
// the prompt service; the caller ends the program unless Ready.
StartupResult startUp(const QString& programFolder);

// Certificates an earlier version made in the file the shared connection has just opened (at
// start, or a mode's or a restored file) are brought to this version's order once, so that its
// exports are taken by this version's imports. A failure is reported as any action's is (and
// answers an upgrade that did nothing).
CertificateUpgrade bringOpenedDatabaseToOrder(clsMyAdoUtils& owner);

} // namespace tv

// Releases the single-instance lock; the main window's unload calls it last.
void EndApp();

// The program's entry point, run inside a QApplication: single instance, start-up checks, then
// `showLogon`, which the shell hands in. Answers the process's exit code.
int Main(const std::function<void()>& showLogon);
