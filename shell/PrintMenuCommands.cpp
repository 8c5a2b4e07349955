/*
 * Ties two menu item names to their click functions through one table; each click runs inside
 * runAction under the item's name plus "_Click", after a mode check where the table asks for one.
 */
#include "shell/PrintMenuCommands.h"

#include "core/ErrorReport.h"
#include "core/WorkModes.h"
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
        const char* certifiedData;  // the name of a run of the certification data only, refused elsewhere
    } commands[] = {{"mnuNew_BlankReports", mnuNew_BlankReports_Click, "Blank Reports"},
                    {"mnuNew_SummaryPrint", mnuNew_SummaryPrint_Click, nullptr}};
    for (const auto& c : commands) {
        const QString procedure = QLatin1String(c.item) + QStringLiteral("_Click");
        // The lambda outlives the table and the loop, so it captures copies and never c itself.
        auto command = c.command;
        const QString certifiedData = c.certifiedData ? QLatin1String(c.certifiedData) : QString();
        registerMenuCommand(QLatin1String(c.item), [procedure, command, certifiedData](frmMain& window) {
            // A null name in the table skips this check, as for mnuNew_SummaryPrint; a refusal
            // ends the click before runAction.
            if (!certifiedData.isEmpty() && !servedInThisMode(certifiedData, ModeBoundWork::CertifiedData))
                return;
            runAction(QStringLiteral("frmMain"), procedure, [&] { command(window); });
        });
    }
}

} // namespace tv
