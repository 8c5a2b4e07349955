#include "shell/PriorYear.h"

#include "core/clsDataAccess.h"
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
    return gPeriodSetting.left(2) == QLatin1String("PY");
}

void SetPriorYearMode()
{
    gPriorYearMode = isCorrectionMode();
}

bool PromptCorrectionReason(int recordCount, int fiscalYear, int periodId, int countyId, int districtId,
                            int schoolId, int formNo, bool changed)
{
    if (recordCount == 0 || !changed)
        return false;
    Recordset status = clsDataAccess().GetRecordset(
        "SELECT PY_FORMS_CORRECTED, PY_CORRECTION_NOTE, PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE county_id = ? "
        "AND school_district_id = ? AND fiscal_year = ? AND period_id = ? AND SCHOOL_ID = ? AND Form_no = ?",
        {countyId, districtId, fiscalYear, periodId, schoolId, formNo});
    if (!status.eof() && status.value("PY_FORMS_CORRECTED").toString() == QLatin1String("Yes")) {
        gPyCorrectionNote = status.value("PY_CORRECTION_NOTE").toString();
        gPyReasonCode = qint16(status.value("PY_REASON_CODE").toInt());
    }
    gPyFormNo = qint16(formNo);
    gPyPrompted = true;
    QApplication::restoreOverrideCursor();
    frmCORRECTION_REASON::showFor(formNo, /*required=*/true);
    gPyPrompted = false;
    RecountLeaCorrection(fiscalYear, periodId, countyId, districtId, schoolId);
    return true;
}

void RecountLeaCorrection(int fiscalYear, int periodId, int countyId, int districtId, int schoolId)
{
    Connection& c = sharedConnection();
    const int corrected = c.scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE PY_FORMS_CORRECTED = 'Yes' "
                                   "AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                   "AND PERIOD_ID = ? AND SCHOOL_ID = ?",
                                   {fiscalYear, countyId, districtId, periodId, schoolId})
                              .toInt();
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = ? WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? "
              "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
              {corrected > 0 ? "Yes" : "No", fiscalYear, countyId, districtId, schoolId});
}

} // namespace tv
