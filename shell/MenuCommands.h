#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class frmMain;
class MainMenus;

// Commands of the main window's menus that a higher layer carries out (the certification and
// status prints), registered by item name before a main window exists. A new main window makes
// each registered item run its command with itself; an item without one says "Not yet
// implemented" as before.
namespace tv {

using MenuCommand = std::function<void(frmMain& window)>;

// Registers (or, with an empty command, removes) the command of an item; answers the previous one.
MenuCommand registerMenuCommand(const QString& item, MenuCommand command);
QStringList menuCommandItems();
// Makes the window's items run their registered commands.
void installMenuCommands(frmMain& window, MainMenus& menus);

} // namespace tv
