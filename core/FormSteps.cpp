/*
 * Words the menu steps and reasons shown to a user, from a form's table name or a period number
 * alone, without reading any data. Period 1 means P-1 and 3 means Annual; where a phrase names a
 * period, another number is worded as P-2.
 */
#include "core/FormSteps.h"

#include <QStringList>

namespace tv {

QString checkingSave(const QString& formName)
{
    // The forms whose screens keep Check/Save off and record every save as checked.
    static const QStringList kSavedAsChecked{"GATE",      "EDS_CS",    "ATTCOECCSE",         "TAX",
                                             "TAXMISC",   "ROCPDISTRICT", "ROCPLOCAL",       "ROCPSCHOOLREVLOCAL",
                                             "BRL_SD_CSP_NEW"};
    // The comparison is case-sensitive and the name is upper-cased first, so "Tax" finds "TAX"; an
    // entry added in small letters would never match.
    return kSavedAsChecked.contains(formName.toUpper()) ? QStringLiteral("Save") : QStringLiteral("Check/Save");
}

QString periodStep(int period)
{
    return QStringLiteral("Period > %1")
        .arg(period == 3 ? QStringLiteral("Annual") : period == 1 ? QStringLiteral("P-1") : QStringLiteral("P-2"));
}

QString correctionsModeStep(int period)
{
    if (period == 1)
        return {};
    return QStringLiteral("corrections mode (Period > Corrected > %1)")
        .arg(period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-2"));
}

QString noP1Corrections()
{
    return QStringLiteral("P-1 has no corrections mode (Period > Corrected offers P-2 and Annual), so no export or "
                          "import of this program carries a P-1 form marked as a correction");
}

QString noCorrectionsMode(int period)
{
    if (period == 1)
        return noP1Corrections();
    // Annual (3) would get this P-2 reason too, so ask only for a period the logon has no
    // corrections mode of.
    return QStringLiteral("a SELPA's and a county auditor's logon have no P-2 corrections mode (their logon in it works "
                          "in Annual), so no export of this logon carries a P-2 form marked as a correction");
}

QString clearMarkStep()
{
    // "{save}" is returned as it stands; the caller puts the control's name in its place.
    return QStringLiteral("Open the form and {save} it, which here records it as no correction (its reason and notes "
                          "cleared, as the Correction Reason window's Delete clears them), then export it.");
}

} // namespace tv
