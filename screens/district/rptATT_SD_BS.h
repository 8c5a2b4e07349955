#pragma once

#include "screens/shared/ResidenceAttendance.h"

#include <QStringList>

// The printed form 22: one block per ATT_SD_BS row, that is per district of residence, each
// on a new page: the residence, then section A and section B in an Elementary and a High
// School column, under the entry-screen page header and footer. A block taller than what a
// page leaves goes on onto the next page; nothing of it is cut off.
class rptATT_SD_BS : public tv::residence::ResidenceFormReport {
public:
    rptATT_SD_BS();

    static const tv::report::EntryReportForm& form();
    // The fields the block prints, in print order: the residence, then the 48 values.
    static QStringList boundFields();
};
