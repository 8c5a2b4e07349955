#pragma once

#include "printing/ReportModel.h"

// The printed skilled nursing facility placements (form 400): under the SELPA placement heading
// (the SELPA, its administrative unit and the LEA) one block per facility with its lines A-1 to
// A-10 as the screen's page shows them: the facility's name, address, city, state, zip code and
// licence number, then its ADA, special education costs, student count and related costs.
class rptSeSNF : public tv::report::Report {
public:
    rptSeSNF();
};
