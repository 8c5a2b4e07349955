#pragma once

#include "printing/ReportModel.h"

// The printed form 28: the LEA's answer on line A-1 ("YES" or "No" from the print query) and,
// for a county office printing its own form, the participating charter schools in SchoolsList
// (filled by the print stage of the charter list). Shared entry-screen heading and footer.
class rptGATE : public tv::report::Report {
public:
    rptGATE();
};
