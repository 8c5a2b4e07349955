#pragma once

#include "printing/ReportModel.h"

// The printed small high school ROC/P form: one page per ROC/P, participating district and
// small high school, with the school's four figures, in the ROC/P page frame (no school line).
class rptRocpSchool : public tv::report::Report {
public:
    rptRocpSchool();
};
