/*
 * Decides whether a kind of work may run in a mode, and words the refusal when it may not. The yes
 * or no and the reason given come from the same row of one table. servedInThisMode reads the mode
 * from the global context's flags on each call, asks modeRefusal for its text and takes empty text
 * as permission, so a refusal must never be empty.
 */
#include "core/WorkModes.h"

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"

namespace tv {

namespace {

struct ServedRule {
    ModeBoundWork work;
    bool certification, forecasting, reconciliation;
    // Completes a sentence in modeRefusal, which adds the full stop, so the text starts with a
    // verb and ends without one.
    const char* served;  // why, after "it "
};
const ServedRule kServed[] = {
    {ModeBoundWork::CertifiedData, true, false, false, "works in certification mode only"},
    {ModeBoundWork::Forecasting, true, true, false, "starts from certification mode"},
    {ModeBoundWork::Reconciliation, true, false, true, "starts from certification mode"},
    {ModeBoundWork::ForecastingParameters, false, true, false, "works in forecasting mode only"},
};

const ServedRule& ruleOf(ModeBoundWork work)
{
    for (const ServedRule& r : kServed)
        if (r.work == work)
            return r;
    // Work without a row of its own is treated as CertifiedData, which certification mode alone
    // serves. Putting another row first would change this fallback.
    return kServed[0];
}

QString modeName(WorkMode mode)
{
    switch (mode) {
    case WorkMode::Forecasting: return QStringLiteral("forecasting mode");
    case WorkMode::Reconciliation: return QStringLiteral("reconciliation mode");
    case WorkMode::Certification: break;
    }
    return QStringLiteral("certification mode");
}

} // namespace

WorkMode workModeOf(const clsGlobalParam& context)
{
    // Forecasting is tested first, so it wins if both flags are set.
    if (context.ForecastingMode)
        return WorkMode::Forecasting;
    if (context.ReconciliationMode)
        return WorkMode::Reconciliation;
    return WorkMode::Certification;
}

WorkMode currentWorkMode()
{
    return workModeOf(gGlobalParam);
}

bool modeServes(WorkMode mode, ModeBoundWork work)
{
    const ServedRule& r = ruleOf(work);
    switch (mode) {
    case WorkMode::Forecasting: return r.forecasting;
    case WorkMode::Reconciliation: return r.reconciliation;
    case WorkMode::Certification: break;
    }
    return r.certification;
}

QString modeRefusal(const QString& what, ModeBoundWork work, WorkMode mode)
{
    if (modeServes(mode, work))
        return {};
    QString text = what + QStringLiteral(" cannot be used in ") + modeName(mode) + QStringLiteral(": it ") +
                   QLatin1String(ruleOf(work).served) + QStringLiteral(".");
    const bool toForecasting = work == ModeBoundWork::ForecastingParameters;
    if (mode == WorkMode::Forecasting)
        text += QStringLiteral(" To leave forecasting mode, choose the checked year under Tools > Forecasting again.");
    if (mode == WorkMode::Reconciliation)
        text += QStringLiteral(" To leave reconciliation mode, choose Tools > Reconciliation again.");
    // Forecasting mode serves this work and has returned above, so two modes remain. From
    // reconciliation the user reads two steps, leaving and "Then" choosing a year; from
    // certification only the second.
    if (toForecasting)
        text += mode == WorkMode::Reconciliation
                    ? QStringLiteral(" Then, to enter forecasting mode, choose a year under Tools > Forecasting.")
                    : QStringLiteral(" To enter forecasting mode, choose a year under Tools > Forecasting.");
    return text;
}

bool servedInThisMode(const QString& what, ModeBoundWork work)
{
    const QString refusal = modeRefusal(what, work, currentWorkMode());
    if (refusal.isEmpty())
        return true;
    showMessage(refusal, PromptIcon::Information);
    return false;
}

} // namespace tv
