#pragma once

#include "printing/ReportModel.h"

// The printed extraordinary cost pool claims (form 100): under the SELPA placement heading one
// block per claim with the school and the student (A-1 to A-10, dates as MM/dd/yyyy). The
// threshold and excess-cost lines and the SELPA district of each claim are part of
// the layout but hidden; the revenue report routine shows them when it prints the claims with
// the cost pool batch's results.
class rptSeCostPool : public tv::report::Report {
public:
    rptSeCostPool();
};
