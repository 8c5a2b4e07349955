#pragma once

class frmMain;

namespace tv {

// "&Summary": the summaries of the marked forms over the logon's scope (the county for a county
// office, the district for a district), printed at once, with one log at the end.
void mnuNew_SummaryPrint_Click(frmMain& window);

} // namespace tv
