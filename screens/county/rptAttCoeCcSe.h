#pragma once

#include "screens/shared/ResidenceAttendance.h"

// The printed form 23 (rows of AttCoeCcSe): one page per district of residence under the
// entry-screen heading and footer, the residence (county as "00", the names as stored) and
// lines in an Elementary and a High School column, printed as stored.
class rptAttCoeCcSe : public tv::residence::ResidenceFormReport {
public:
    rptAttCoeCcSe();

    static const tv::report::EntryReportForm& form();
    // The row's fields the block prints, in print order.
    static QStringList boundFields();
};
