#pragma once

// Makes every built entry screen known to the layers below: its host under its catalogue name
// (shell/EntryScreens) and its report under its designer name (printing/modReports), or a
// forecasting or batch screen under its launch target (shell/LaunchTargets); and the log window
// to TransferStatus. The program runs it once at start, before the logon; the tests run it in
// their main().
void registerAllScreens();
