#pragma once

#include <QString>

// The steps a line may ask of the user on a form's screen, in the words of the control that
// screen offers.
namespace tv {

// "Save" for a form whose screen has no Check/Save of its own (its save records the form checked),
// "Check/Save" for every other form; by the form's table name, any letter case.
QString checkingSave(const QString& formName);

// The Period menu's mode of a period outside corrections: "Period > P-1", "Period > P-2" or
// "Period > Annual".
QString periodStep(int period);

// The corrections mode of a period as the Period menu offers it: "corrections mode (Period >
// Corrected > P-2)", or "... > Annual)"; empty for P-1, which has none.
QString correctionsModeStep(int period);

// Why no export or import carries a P-1 form marked as a correction.
QString noP1Corrections();

// Why no export of this logon carries a form of the period marked as a correction, where the logon
// has no corrections mode of it (correctionsModeOffered): P-1's words, or a SELPA's and a county
// auditor's of P-2.
QString noCorrectionsMode(int period);

// The step that mends such a mark: the form's save, where no corrections mode is offered, records
// it as no correction ("{save}" stands for the control that saves it checked).
QString clearMarkStep();

} // namespace tv
