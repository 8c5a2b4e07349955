#pragma once

#include "screens/shared/ResidenceAttendance.h"

// The printed ADA allocation of form 49 (rows of AttCsBgCoeAda): one page per district of
// residence under the entry-screen heading and footer, the residence (county as "00") and the
// ten grade-span lines in one value column, printed as stored. The heading prints
// its one static title; lblformname is kept, empty and hidden, for the print routine.
class rptAttCoeBgADA : public tv::residence::ResidenceFormReport {
public:
    rptAttCoeBgADA();

    static const tv::report::EntryReportForm& form();
    // The row's fields the block prints, in print order.
    static QStringList boundFields();
};
