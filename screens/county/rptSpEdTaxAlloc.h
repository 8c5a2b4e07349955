#pragma once

#include "printing/ReportModel.h"

// The printed special-education tax allocation (form 89): under the entry-screen heading the
// county's special-education taxes (Label10) and the column headings, one line per SELPA row
// (its codes, name, percentage and amount), and at the end the allocated sums and what is left
// unallocated (Label13, Label14); the print routine fills the three labels.
class rptSpEdTaxAlloc : public tv::report::Report {
public:
    rptSpEdTaxAlloc();
};
