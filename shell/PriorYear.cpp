/*
 * Asks for the reason of a prior-year correction and stores it in two separate steps, joined by a
 * CorrectionAnswer. PromptCorrectionReason puts the stored note and code of a form already marked
 * as corrected into the globals and shows the dialog; RecordCorrectionReason or
 * RecordCorrectionAtClose later writes what was answered and recounts the LEA's mark. The globals
 * are one set for the whole program, so they describe one form at a time.
 */
#include "shell/PriorYear.h"

#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "shell/frmCORRECTION_REASON.h"

#include <QApplication>

bool gPriorYearMode = false;
qint16 gPyFormNo = 0;
QString gPyCorrectionNote;
qint16 gPyReasonCode = 0;
bool gPyPrompted = false;

namespace tv {

bool isCorrectionMode()
{
    // A setting shorter than two letters is compared whole and gives false; letter case counts.
    return gPeriodSetting.left(2) == QLatin1String("PY");
}

void SetPriorYearMode()
{
    gPriorYearMode = isCorrectionMode();
}

CorrectionAnswer PromptCorrectionReason(int recordCount, int fiscalYear, int periodId, int countyId, int districtId,
                                        int schoolId, int formNo, bool changed)
{
    CorrectionAnswer answer;
    // The default answer has asked false, so RecordCorrectionReason then writes nothing at all.
    if (recordCount == 0 || !changed)
        return answer;
    Recordset status = clsDataAccess().GetRecordset(
        "SELECT PY_FORMS_CORRECTED, PY_CORRECTION_NOTE, PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE county_id = ? "
        "AND school_district_id = ? AND fiscal_year = ? AND period_id = ? AND SCHOOL_ID = ? AND Form_no = ?",
        {countyId, districtId, fiscalYear, periodId, schoolId, formNo});
    if (!status.eof() && isCorrection(status.value("PY_FORMS_CORRECTED"))) {
        gPyCorrectionNote = status.value("PY_CORRECTION_NOTE").toString();
        gPyReasonCode = qint16(status.value("PY_REASON_CODE").toInt());
    }
    gPyFormNo = qint16(formNo);
    // Stands only while this dialog is open, so that one opened in another way is not taken as
    // required.
    gPyPrompted = true;
    QApplication::restoreOverrideCursor();
    answer = frmCORRECTION_REASON::askRequired(formNo);
    gPyPrompted = false;
    return answer;
}

void RecordCorrectionReason(const CorrectionAnswer& answer, int fiscalYear, int periodId, int countyId, int districtId,
                            int schoolId)
{
    if (!answer.asked)
        return;
    if (answer.given)
        frmCORRECTION_REASON::storeReason(answer.formNo, answer.reasonCode, answer.note);
    // Runs also when the dialog was shown but no reason was given.
    RecountLeaCorrection(fiscalYear, periodId, countyId, districtId, schoolId);
}

void RecordCorrectionAtClose(const clsGlobalParam& context, int recordCount, const CorrectionAnswer& answer)
{
    if (recordCount == 0) {
        // No row is left to describe: a status written now would say the deleted form was saved.
        RecountLeaCorrection(context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                             context.SchoolId);
        return;
    }
    // The status row first: the reason marks it, and a new row starts unmarked.
    UpdateCOEFormsStatus(context, false);
    RecordCorrectionReason(answer, context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                           context.SchoolId);
}

} // namespace tv
