#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The work modes a screen is walked in besides certification, each entered from the main window's
// Tools menu as a user enters it: reconciliation on a copy of the working file whose figures
// differ from it, chosen in its file dialog; forecasting on the year's file the program builds.
namespace walk {

// The Tools menu items that enter a mode the walk covers ("mnuReconciliation", "mnuFY0").
QStringList modeItems();

// Chooses the mode's menu item in the logged-on main window; the mode change logs the user out.
// `folder` is the working file's folder (the forecast years' files go there), `workingFile` the
// file the reconciled copy is made of; `progress` hears of each part of the opening done before
// the menu item is chosen (the reconciled copy made, its figures changed). Empty when the mode is
// on, else what went wrong.
QString enterMode(const QString& item, const QString& folder, const QString& workingFile,
                  const std::function<void(const QString&)>& progress);

// True while a mode other than certification is on.
bool inOtherMode();

} // namespace walk
