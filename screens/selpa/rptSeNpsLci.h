#pragma once

#include "printing/ReportModel.h"

// The placement layouts, all under the SELPA placement heading (lblName, lblAu, lblLea):
//  - rptSeNpsLci: the screen's report, one block per placement on a page of its own;
//  - rptSeNpsLciFormSummary: the screen's summary, landscape, one line per placement and TOTALS;
//  - rptSeNpsLciReport: the county's placements with the estimate's totals, one block each;
//  - rptSeNpsLciMainSummary: an LEA's estimate as twelve numbered lines;
//  - rptSeNpsLciEstimateSummary2: the SELPA's LEAs with their reimbursement and the SELPA total.
// The revenue report routine shows the SELPA district (Text8, label21, Line3) where it prints
// them for a county, and sets the estimate's line captions and notes.
void registerSeNpsLciReports();

namespace tv::report::placements {

// One numbered line of a placement block.
struct BlockLine {
    const char* captionName;  // the caption's control
    const char* caption;
    const char* number;  // empty: a line without number
    const char* fieldName;
    const char* field;
    const char* format;  // nullptr: text
    bool money;          // a "$" stands left of the value
    bool rule;           // a thin line under the value
    int lines;           // text lines the value may take
};

// Adds the lines to a block from `top` down; answers the top below the last line.
int addBlockLines(Section& block, int top, const BlockLine* lines, int count);
// The SELPA district of a county-wide print (hidden until the revenue routine shows it).
int addSelpaDistrictLine(Section& block, int top, const char* caption);

} // namespace tv::report::placements
