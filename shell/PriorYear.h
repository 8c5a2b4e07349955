#pragma once

#include <QString>
#include <QVariantList>

class clsGlobalParam;

// Prior-year correction state shared by the entry screens, the main window and the
// correction reason dialog.
extern bool gPriorYearMode;         // a save happened in correction mode; the screen asks on close
extern qint16 gPyFormNo;            // form whose reason the dialog records
extern QString gPyCorrectionNote;   // stored note shown when the dialog opens
extern qint16 gPyReasonCode;        // stored reason preselected when the dialog opens (0: none)
extern bool gPyPrompted;            // the dialog is required: it cannot be left without a reason

namespace tv {

// True when the period setting marks prior-year correction mode ("PY..." exactly).
bool isCorrectionMode();

// Run at the end of every successful save.
void SetPriorYearMode();

// Shows the required correction dialog for a saved form and then recomputes the LEA's
// correction mark. Answers false (and does nothing) when the form has no rows or no change.
bool PromptCorrectionReason(int recordCount, int fiscalYear, int periodId, int countyId, int districtId,
                            int schoolId, int formNo, bool changed);

// The close of a screen that saved in a correction period: asks the correction reason for the
// form's rows, then writes the status row from the context. A form whose rows were deleted since
// keeps the status row its delete emptied; only the LEA's correction mark is counted again.
void RecordCorrectionAtClose(const clsGlobalParam& context, int recordCount);

} // namespace tv
