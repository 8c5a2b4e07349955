#pragma once

#include "core/EditCheck.h"

class clsGlobalParam;

namespace tv {

// Tells the user what an edit check found: "Cannot create validation object" when it could not
// run, otherwise (unless quiet) the edit-check report over its findings or "The data has passed
// the edit check process". Call it after the action that ran the check has committed.
void ShowEditCheckResult(const EditCheckResult& result, const clsGlobalParam& context, bool quiet = false);

} // namespace tv
