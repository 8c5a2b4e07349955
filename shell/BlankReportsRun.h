#pragma once

class frmMain;

namespace tv {

// "&Blank Reports": every marked form printed empty with its header filled for every marked LEA,
// or, with no LEA marked, once with a bare header (programs only); the log names the LEAs and
// forms selected and, below them, any form that could not be printed.
void mnuNew_BlankReports_Click(frmMain& window);

} // namespace tv
