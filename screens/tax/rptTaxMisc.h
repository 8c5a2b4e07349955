#pragma once

#include "screens/shared/ResidenceAttendance.h"

#include <QStringList>

// The printed form 30: one block per TaxMisc row, each on a new page: the county and district
// of residence, then.
class rptTaxMisc : public tv::residence::ResidenceFormReport {
public:
    rptTaxMisc();

    static const tv::report::EntryReportForm& form();
};
