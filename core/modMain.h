#pragma once

// The program's start and end: the single instance, the start-up checks and the logon handed in.

// The period setting and a table's sort order have headers of their own, read through this one too.
#include "core/PeriodSettings.h"
#include "core/SortOrder.h"

#include <QString>
#include <functional>

class clsMyAdoUtils;
namespace tv {
struct CertificateUpgrade;
}

// "3.18" for version 3.1.8, shown after "  -  Version  ".
extern QString gVersionText;
// The running process's identifier.
extern qint64 gProcessId;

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
