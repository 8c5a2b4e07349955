/*
 * Keeps print routines in one table under their names and runs the one that a screen or a report
 * run asks for. A routine has to be registered before callPrintRoutine names it; otherwise the
 * call reports a missing layout and answers false. What a routine needs travels in a PrintRequest,
 * while globals carry the print's origin and whether a preview was shown.
 */
#include "printing/PrintRoutines.h"

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "printing/mPrintForm.h"
#include "printing/RunTally.h"

#include <QHash>

QString PrintOrigin;
bool bPreviewShown = false;

namespace tv::printing {

namespace {

QHash<QString, PrintRoutine>& routines()
{
    // Built on the first call, so a registration made during static initialisation in another
    // source file finds the table ready.
    static QHash<QString, PrintRoutine> all;
    return all;
}

// Names compare without regard to case, as the designers' names do.
QString key(const QString& name)
{
    return name.toUpper();
}

} // namespace

ScreenPrintScope::ScreenPrintScope()
{
    bPrintFromScreen = true;
    PrintOrigin = QStringLiteral("Form");
}

ScreenPrintScope::~ScreenPrintScope()
{
    PrintOrigin.clear();
    bPrintFromScreen = false;
}

PrintRoutine registerPrintRoutine(const QString& name, PrintRoutine routine)
{
    // Read before the table changes; an unknown name gives an empty routine, which can be passed
    // back later to remove the entry again.
    PrintRoutine previous = routines().value(key(name));
    if (routine)
        routines().insert(key(name), std::move(routine));
    else
        routines().remove(key(name));
    return previous;
}

bool hasPrintRoutine(const QString& name)
{
    return routines().contains(key(name));
}

bool callPrintRoutine(const QString& name, const PrintRequest& request)
{
    // A copy, so the routine may replace or remove its own entry while it runs.
    const PrintRoutine routine = routines().value(key(name));
    if (!routine) {
        // A run completes the LEA line it started instead of stopping for a message per LEA.
        const QString title = request.context ? request.context->FormDisplayName : QString();
        if (request.printAtOnce)
            logNoPrintedLayout(QStringLiteral("\t- "), title);
        else
            tv::showNoPrintedLayout(title);
        return false;
    }
    routine(request);
    return true;
}

PrintRequest formPrintRequest(const clsGlobalParam& context, const QString& tableKey)
{
    PrintRequest request;
    request.countyId = context.CountyID;
    request.countyName = context.CountyName;
    request.districtId = context.DistrictID;
    request.districtName = context.DistrictName;
    request.schoolId = context.SchoolId;
    request.schoolName = context.SchoolName;
    request.reportYear = context.ReportYear;
    request.fiscalYearText = context.FiscalYearText;
    request.reportPeriod = context.ReportPeriod;
    request.periodText = context.PeriodText;
    request.formNo = context.FormNo;
    request.formName = context.formname;
    request.formDisplayName = context.FormDisplayName;
    request.formDisplayTitle = context.FormDisplayTitle;
    request.tableKey = tableKey;
    request.origin = QStringLiteral("FORM");
    // Only the address is kept: the request must not outlive the caller's context.
    request.context = &context;
    return request;
}

} // namespace tv::printing
