#pragma once

#include "platform/ComponentInterface.h"

#include <QString>

class clsGlobalParam;

namespace tv {

// What an edit check found. The caller shows it (ShowEditCheckResult) once the action that ran
// the check has committed, so no report or "passed" message speaks for a save that was refused.
struct EditCheckResult {
    bool ran = false;     // false: the component could not be created and nothing was checked
    bool passed = false;  // no error found (warnings allowed)
    Recordset findings;   // what the edit-check report lists; empty when the data passed
};

// Runs the edit-check component of the current year and period on a form's records: empties
// Error_Log, stores the findings there and puts the counts and the check time into the screen's
// context. Shows nothing. When the component cannot be created the result has not run and the
// context is untouched. Runs on the shared connection, inside the caller's transaction.
EditCheckResult Validate(const QString& formName, Recordset& records, clsGlobalParam& context,
                         ComponentExtras* extras = nullptr);

// Forms whose error count is capped at 1.
bool isErrorCountCapped(const QString& formName);

} // namespace tv
