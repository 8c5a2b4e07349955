/*
 * Keeps one process-wide table of commands by item name; a window's items get handlers only for
 * names registered when it is installed.
 */
#include "shell/MenuCommands.h"

#include "shell/MainMenus.h"
#include "shell/frmMain.h"

#include <QHash>

namespace tv {

namespace {

QHash<QString, MenuCommand>& commands()
{
    // Built on first use, so registrations during another source file's static initialisation find
    // it ready.
    static QHash<QString, MenuCommand> table;
    return table;
}

} // namespace

MenuCommand registerMenuCommand(const QString& item, MenuCommand command)
{
    // Empty if the item had none, so registering the answer again restores the earlier state.
    MenuCommand previous = commands().value(item);
    if (command)
        commands().insert(item, std::move(command));
    else
        commands().remove(item);
    return previous;
}

QStringList menuCommandItems()
{
    return commands().keys();
}

void installMenuCommands(frmMain& window, MainMenus& menus)
{
    for (auto it = commands().constBegin(); it != commands().constEnd(); ++it) {
        if (!menus.has(it.key()))
            continue;
        const QString item = it.key();
        frmMain* w = &window;
        // Looked up at the click, so a command registered for a while (a test's) takes its place.
        menus.setHandler(item, [w, item] {
            // A copy, so a running command may replace or remove its own entry; once removed, a
            // click does nothing.
            const MenuCommand command = commands().value(item);
            if (command)
                command(*w);
        });
    }
}

} // namespace tv
