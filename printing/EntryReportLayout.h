#pragma once

#include "printing/ReportModel.h"

namespace tv::report {

// The bands that every entry-screen report shares: the page header `Section1` with the
// identification labels that the print routine fills (lblformname, lblCountyName,
// lblFiscalYear, lblDistrictName, lblperiod, Label9 "CDS CODE", lblCountyID, lblDistrictID,
// lblSchoolID, lblcertkey) between two dark bars, and the page footer `Sec45` (Label3 agency
// line, Label4 product line, lblVersion, "Page %p of %P", "%d  %T"). Half-inch margins; the
// labels are fixed-pitch, 9 point bold, the title 10.5 point.
Section& addEntryReportHeading(Report& report);
Section& addEntryReportFooter(Report& report);

// Width of the body between the margins of an entry-screen report, in twips.
int entryReportWidth(const Report& report);

} // namespace tv::report
