#pragma once

#include <QString>

class clsGlobalParam;

namespace tv {

// The three modes the program works in, each on a database file of its own.
enum class WorkMode { Certification, Forecasting, Reconciliation };

// Work that only some modes serve. The main window greys its items by this rule, and the work
// refuses by it wherever it is started from.
enum class ModeBoundWork {
    CertifiedData,          // imports, exports, the upload and the certification prints
    Forecasting,            // entering or leaving forecasting
    Reconciliation,         // entering or leaving reconciliation
    ForecastingParameters,  // the state parameters, preloads and SELPA parameters of a forecast
};

WorkMode workModeOf(const clsGlobalParam& context);
// The mode of the program's global context.
WorkMode currentWorkMode();

bool modeServes(WorkMode mode, ModeBoundWork work);

// Why `what` cannot be done in `mode`, with the step that leads to a mode that serves it; empty
// when the mode serves it.
QString modeRefusal(const QString& what, ModeBoundWork work, WorkMode mode);

// True when the current mode serves the work; otherwise shows the refusal and answers false.
bool servedInThisMode(const QString& what, ModeBoundWork work);

} // namespace tv
