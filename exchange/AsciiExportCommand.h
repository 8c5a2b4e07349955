#pragma once

class frmMain;

// File > Export > "&ASCII File": one marked form for the marked LEAs into a file the user names;
// the run's log goes to the operation log window.
namespace tv::exchange {

void registerAsciiExportCommand();
void mnuNew_ExportASCII_Click(frmMain& window);

} // namespace tv::exchange
