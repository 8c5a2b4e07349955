#pragma once

#include "core/ComponentInterface.h"

#include <QString>

class clsGlobalParam;

namespace tv {

// Runs the edit-check component of the current year and period on a form's records: empties
// Error_Log, shows the findings in the edit-check report (or says the data passed), stores them
// in Error_Log and puts the counts and the check time into the screen's context. Answers true
// when no error was found (warnings allowed). When the component cannot be created it says
// "Cannot create validation object", answers false and leaves the context untouched.
// Runs on the shared connection, inside the caller's transaction.
bool Validate(const QString& formName, Recordset& records, clsGlobalParam& context, bool quiet = false,
              ComponentExtras* extras = nullptr);

// Forms whose error count is capped at 1.
bool isErrorCountCapped(const QString& formName);

} // namespace tv
