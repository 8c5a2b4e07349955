#pragma once

#include "printing/ReportModel.h"

// The printed ROC/P district ADA form: one page per ROC/P and participating district, with the
// allocated ADA, under the entry-screen page header (school line shown) and footer.
class rptRocpDistrict : public tv::report::Report {
public:
    rptRocpDistrict();
};
