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

// What the required correction dialog was told for a saved form.
struct CorrectionAnswer {
    bool asked = false;  // the dialog was shown
    bool given = false;  // the user gave a reason and a note
    int formNo = 0;
    int reasonCode = 0;
    QString note;
};

// Shows the required correction dialog for a saved form. It only asks: the answer is written by
// RecordCorrectionReason inside the write that follows, so no lock is held while the user thinks.
// Asks nothing when the form has no rows or no change.
CorrectionAnswer PromptCorrectionReason(int recordCount, int fiscalYear, int periodId, int countyId, int districtId,
                                        int schoolId, int formNo, bool changed);

// Writes an answer on the form's status row and counts the LEA's correction mark again; nothing
// when nothing was asked. Runs inside the caller's transaction.
void RecordCorrectionReason(const CorrectionAnswer& answer, int fiscalYear, int periodId, int countyId, int districtId,
                            int schoolId);

// The close of a screen that saved in a correction period, after the reason was asked: writes the
// status row from the context, then the answer on it. A form whose rows were deleted since keeps the
// status row its delete emptied; only the LEA's correction mark is counted again.
void RecordCorrectionAtClose(const clsGlobalParam& context, int recordCount, const CorrectionAnswer& answer);

} // namespace tv
