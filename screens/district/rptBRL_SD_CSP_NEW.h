#pragma once

#include "printing/ReportModel.h"

// The printed class size penalties form (24), landscape: the entry-screen heading with the column
// headings of the class blocks (1 to 5 for classes of the full second period, 6 to 11 for less
// than the full second period), and a body of fixed-pitch labels that the print routine fills with
// the calculation: the excluded necessary small schools, the kindergarten and grades 1-3 class
// lines and totals, their excess enrollment calculation, and the grades 4-8 average enrollment.
class rptBRL_SD_CSP_NEW : public tv::report::Report {
public:
    rptBRL_SD_CSP_NEW();
    // Makes the designer known to the report look-up.
    static void registerDesigner();
};
