#pragma once

#include "core/AppInfo.h"

#include <QString>
#include <functional>

// Program-wide texts shared by the logon screen, the contact editor and the main window.

// How the contact editor opens: "New User", "Edit" or "ImportContact".
extern QString strUserMode;
// The contact the editor has just added; the next logon screen chooses it and empties this.
extern QString strNewContactName;
// The form being opened for the form-open service: "frmMain", "New User" or "Update User".
extern QString strOpenFormName;
// "LogOut" while the Logout command closes the main window, empty at every other time.
extern QString LogoutText;
// The forecast year chosen last (0 for FY 2003-2004 .. 3 for FY 2006-2007).
extern int ForecastYearIndex;

namespace tv {

// Ends the program's event loop. Tests replace the handler so that nothing ends the process.
void endProgram();
using EndProgramHandler = std::function<void()>;
// Installs the handler; returns the previous one. An empty handler restores the default.
EndProgramHandler setEndProgramHandler(EndProgramHandler handler);

// The version text shown on the logon screen, the about box and the status bar: the one start-up
// built, or the program's own when start-up has not run.
QString shownVersionText();

} // namespace tv
