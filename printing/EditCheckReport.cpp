#include "printing/EditCheckReport.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "printing/rptErrorLog.h"

namespace tv {

void ShowEditCheckResult(const EditCheckResult& result, const clsGlobalParam& context, bool quiet)
{
    if (!result.ran) {
        showMessage(QStringLiteral("Cannot create validation object"), PromptIcon::Warning);
        return;
    }
    if (quiet)
        return;
    // The user reads and closes what follows: the normal pointer, not the hourglass.
    ScreenMouseEnabled(true);
    if (result.findings.isEmpty())
        showMessage(QStringLiteral("The data has passed the edit check process"));
    else
        rptErrorLog::Preview(context, result.findings);
}

} // namespace tv
