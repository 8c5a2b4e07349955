#pragma once

#include "screens/shared/ResidenceAttendance.h"

// The printed form 47 (rows of AttCoeCHCcSe): one page per district of residence under the
// entry-screen heading and footer, the residence (county as "00", the names as stored) and
// lines in an Elementary and a High School column, printed as stored.
class rptAttCoeCHCcSe : public tv::residence::ResidenceFormReport {
public:
    rptAttCoeCHCcSe();

    static const tv::report::EntryReportForm& form();
    // The row's fields the block prints, in print order.
    static QStringList boundFields();
};
