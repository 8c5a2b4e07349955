#pragma once

#include "printing/ReportModel.h"

namespace tv::report {

// The heading of the SELPA placement forms (nonpublic school placements, skilled nursing
// facility placements, cost pool claims): the entry-screen heading (addEntryReportHeading) and,
// under it, the SELPA's name, its administrative unit and the LEA on three captioned lines
// (lblName, lblAu, lblLea), which the print routines fill from the LEA's row, closed by a bar.
Section& addSelpaReportHeading(Report& report);

} // namespace tv::report
