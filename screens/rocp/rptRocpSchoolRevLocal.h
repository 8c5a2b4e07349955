#pragma once

#include "printing/ReportModel.h"

// The printed ROC/P and small high school allocation form: one page per ROC/P, participating
// district and small high school, with the ROC/P's total and the school's figures, under the
// entry-screen page header and footer.
class rptRocpSchoolRevLocal : public tv::report::Report {
public:
    rptRocpSchoolRevLocal();
};
