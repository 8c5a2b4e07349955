#include "shell/PrintMenuCommands.h"

#include "core/ErrorReport.h"
#include "shell/BlankReportsRun.h"
#include "shell/MenuCommands.h"
#include "shell/SummaryPrintRun.h"
#include "shell/frmMain.h"

namespace tv {

void registerPrintMenuCommands()
{
    const struct {
        const char* item;
        void (*command)(frmMain&);
    } commands[] = {{"mnuNew_BlankReports", mnuNew_BlankReports_Click}, {"mnuNew_SummaryPrint", mnuNew_SummaryPrint_Click}};
    for (const auto& c : commands) {
        const QString procedure = QLatin1String(c.item) + QStringLiteral("_Click");
        auto command = c.command;
        registerMenuCommand(QLatin1String(c.item), [procedure, command](frmMain& window) {
            runAction(QStringLiteral("frmMain"), procedure, [&] { command(window); });
        });
    }
}

} // namespace tv
