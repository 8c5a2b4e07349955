#pragma once

#include "printing/ReportModel.h"

// The page with which a county office certifies the schools of its county that meet the
// criteria to be funded as necessary small schools. Its opener (the funding model screen) sets
// the labels: fiscal year, county and district, codes, period, the school list and the contact.
// Portrait.
class rptNSSCertPage : public tv::report::Report {
public:
    rptNSSCertPage();
};
